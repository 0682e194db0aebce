#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>

#include "platform/canvas_layer.h"

class QGraphicsOpacityEffect;
class QLabel;
class QPushButton;

namespace social {

// The minimised administrator chat, node "DirectChatPill": the "CHAT EXCLUSIVO" button with
// the crown in a corner of the screen, on its own layer beside the window's, and the red
// unread badge on its top-right corner. While something is unread the button pulses.
class DirectChatPill : public platform::CanvasLayer {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "DirectChatPill";
    inline static constexpr char BUTTON_NAME[] = "DirectChatPillButton";
    inline static constexpr char BADGE_NAME[] = "DirectChatPillBadge";
    inline static constexpr char TEXT[] = "CHAT EXCLUSIVO";
    inline static constexpr char TIP[] = "Chat exclusivo · conversa com o administrador";

    explicit DirectChatPill(QWidget* parent, const QImage& crown);

    QPushButton* button() const { return _button; }
    QLabel* badge() const { return _badge; }

    // The text size on a screen of `screen`.
    static int font_px(QSizeF screen);
    // Where the pill of `pill` size sits; `community` is the community button's rectangle
    // when it shows, else empty.
    static QRectF placement(QSizeF screen, QRectF community, QSizeF pill);
    // The pill's opacity at `ms` milliseconds with `unread` messages.
    static double pulse(int unread, double ms);

    // One frame: the size, place, badge and pulse.
    void refresh(int unread, double ms, QRectF community);

signals:
    void pressed();

private:
    QPushButton* _button = nullptr;
    QLabel* _badge = nullptr;
    QGraphicsOpacityEffect* _fade = nullptr;
    int _px = 0;
};

}  // namespace social
