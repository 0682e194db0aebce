#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace profile {

// A square holder showing the player's picture inside one frame, for the frame gallery and
// the profile page's detail box. The picture is node "FramePic". Art frames (and the league
// frame when its art is packaged) are drawn around a smaller picture so their ornament fits
// the holder; the drawn frames sit on the picture itself.
class FramePreview : public QWidget {
    Q_OBJECT

public:
    static constexpr char PICTURE_NAME[] = "FramePic";

    FramePreview(const QString& frame_id, const QImage& picture, const QString& league, int side,
                 QWidget* parent = nullptr);

    QString frame_id() const { return _frame_id; }
    void set_picture(const QImage& picture);
    QImage picture() const { return _picture; }
    // Where the picture lies in the holder.
    QRect picture_rect() const;
    // The art drawn around the picture ("elo_*", "m_*"), empty when a frame widget is used.
    QString art_id() const { return _art_id; }
    QWidget* frame_widget() const { return _frame; }
    QWidget* picture_widget() const { return _pic; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class FramePicture;
    QString _frame_id;
    QString _league;
    QString _art_id;
    QImage _picture;
    QWidget* _pic = nullptr;
    QPointer<QWidget> _frame;
    QWidget* _art_layer = nullptr;
};

}  // namespace profile
