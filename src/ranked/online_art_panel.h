#pragma once

#include <QImage>
#include <QPainter>
#include <QList>
#include <QPointF>
#include <QPushButton>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace ranked {

class RankedUi;

// The queue lobby's painted desktop panel (node `OnlineArtPanel`): the two family tabs, the
// title, one card per open rhythm and the back plate, over the 1122 × 965 panel picture. Its
// hit areas never act by themselves: they press the lobby's real buttons by name, and only
// while those are enabled, so the lobby keeps every rule.
class OnlineArtPanel : public QWidget {
    Q_OBJECT

public:
    inline static constexpr char ART_PATH[] = "ranked/art/online_panel.png";

    explicit OnlineArtPanel(QWidget* parent = nullptr);

    void setup(RankedUi* owner);
    void layout(const QSize& viewport);

    double k = 1.0;
    QPointF origin;
    // The hovered hit's name ("queue_0".."queue_3", "tab_l", "tab_r", "invite", "back"), or "".
    QString hover;

    // Where the i-th of n open cards lies, as an offset from the first slot (reference units).
    static QPointF slot_offset(int i, int n);
    QPushButton* hit(const QString& name) const;
    QList<QPushButton*> queue_hits() const { return _queue; }
    // The notice line as drawn, and whether it is the gold connecting text.
    QString notice_text(bool* connecting = nullptr) const;
    // How often the panel was drawn afresh (frames in between only copy the last drawing).
    int redraws() const { return _redraws; }
    // Where the panel covers what lies under it with no see-through pixel (parent's
    // coordinates); empty while hidden or before the drawing for the current size exists.
    QRect opaque_rect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* _make_hit(const QString& name);
    void _press_queue(int i);
    void _place(QPushButton* b, const QRectF& ref);
    const QImage& _picture();
    QString _state_key() const;
    void _paint_panel(QPainter& p);
    QSize _drawn_pixels() const;
    QPointF _drawn_at() const;

    RankedUi* _owner = nullptr;
    QImage _art;
    QImage _drawn;
    QRect _drawn_core;  // the drawing's opaque middle, in its pixels
    QString _drawn_key;
    int _redraws = 0;
    QList<QPushButton*> _queue;
    QPushButton* _tab_l = nullptr;
    QPushButton* _tab_r = nullptr;
    QPushButton* _invite = nullptr;
    QPushButton* _back = nullptr;
};

}  // namespace ranked
