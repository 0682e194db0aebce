#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "hub/design_box.h"

class QLabel;
class QPushButton;

namespace profile {
class TitleTag;
}
namespace emote {
class EmoteFx;
}

namespace hub {

// The round portrait of the look detail panel, node "DetailPortrait": its picture scaled to
// cover and cut by a soft circle, greyed when the item is locked.
class DetailPortrait : public QWidget {
    Q_OBJECT

public:
    explicit DetailPortrait(QWidget* parent = nullptr);
    void set_picture(const QImage& picture);
    void set_grey(bool grey);
    QImage picture() const { return _picture; }
    bool grey() const { return _grey; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage _picture;
    QImage _cached;
    bool _grey = false;
};

// A portrait inside a frame, node "Preview": the frame preview of the panel's frame slot.
class FramePreview : public QWidget {
    Q_OBJECT

public:
    FramePreview(const QString& frame_id, const QString& league_id, QWidget* parent = nullptr);
    void set_picture(const QImage& picture, bool grey);
    QString frame_id() const { return _frame_id; }
    QImage picture() const { return _picture; }
    bool grey() const { return _grey; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString _frame_id;
    QImage _picture;
    bool _grey = false;
    QWidget* _frame = nullptr;
};

// The parts of the look detail panel (node "AvatarDetail"); the profile page fills them.
class LookDetail : public DesignBox {
    Q_OBJECT

public:
    static constexpr QRgb LOCKED = 0xe89a7a;
    static constexpr QRgb IN_USE = 0x49d17a;
    static constexpr QRgb GOLD = 0xf4ce7f;
    static constexpr QSizeF DESIGN{640, 330};
    static constexpr QRectF PORTRAIT{30, 40, 138, 138};
    static constexpr QRectF WORDS{200, 20, 420, 220};
    static constexpr QRectF BUTTON{200, 256, 320, 58};

    explicit LookDetail(QWidget* parent = nullptr);

    DetailPortrait* pic = nullptr;
    QWidget* ring = nullptr;
    QLabel* title = nullptr;
    QLabel* origin = nullptr;
    QLabel* status = nullptr;
    QLabel* brief = nullptr;
    QWidget* frame_slot = nullptr;
    QPushButton* apply = nullptr;
    QPointer<profile::TitleTag> title_tag;
    QPointer<emote::EmoteFx> emote_fx;

    void set_status(const QString& text, QRgb colour);
    void set_button(const QString& text, bool enabled, bool visible = true);
    // With an empty id: the round portrait and its ring. Else the frame preview of `fid`
    // with `picture` inside, greyed and dimmed when locked.
    void show_frame(const QString& fid, const QImage& picture, bool locked,
                    const QString& league_id);
    FramePreview* preview() const { return _preview; }
    // The title's size: 28 px down to 16 px until it fits the words column.
    void fit_title();
    QString status_colour() const { return _status_colour; }

private:
    FramePreview* _preview = nullptr;
    QString _status_colour;
    bool _slot_dimmed = false;
};

}  // namespace hub
