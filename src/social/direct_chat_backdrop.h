#pragma once

#include <QImage>

#include "platform/canvas_layer.h"

namespace social {

// The administrator chat's ground, node "DirectChatWindow": the dim over the whole screen and
// the framed art fitted by DirectChatLayout, on the chat's own layer. The landscape art is
// read once; the portrait art is made from it the first time a portrait screen needs it. A
// press on the dim (outside the art) is reported, for the pop-ups to close.
class DirectChatBackdrop : public platform::CanvasLayer {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "DirectChatWindow";
    inline static constexpr char FRAME_ART[] = "social/art/dchat/frame.png";

    explicit DirectChatBackdrop(QWidget* parent);

    // The art as read (a plain frame when the file is missing).
    const QImage& landscape() const { return _landscape; }
    // The portrait art, made on first use.
    const QImage& portrait_art();
    // The portrait art made from a landscape art.
    static QImage portrait_from(const QImage& landscape);

signals:
    void dim_pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage _landscape;
    QImage _portrait;
};

}  // namespace social
