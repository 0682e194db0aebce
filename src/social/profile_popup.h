#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariantMap>

#include "platform/canvas_layer.h"

namespace account {
class AccountService;
}
namespace friends {
class FriendsService;
}
namespace platform {
class FrameClock;
}

namespace social {

class PlayerCardState;
class PlayerCardView;

// The player card over the match screens, node `ProfilePopup`, on its own layer: a small card
// about one player of the match with the score in the mode and a friendship button. The match
// screens call `hover`, `unhover`, `toggle` and `close` with their key, the player's info and
// the on-screen rectangle (global coordinates) of the plate or seat; the four-seat tables call
// the same four. It asks the server through the friends service, whose `social_` channel
// brings the answers, and counts its delays on the shared frame clock.
//
// An Escape-stack member while it is open; Escape closes it.
class ProfilePopup : public platform::CanvasLayer {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "ProfilePopup";

    explicit ProfilePopup(QWidget* parent = nullptr);
    ~ProfilePopup() override;

    // The account decides whether a question can go out at all (a profile).
    void bind(account::AccountService* account);
    // The family's channel: the questions go out and the answers come back through it.
    void bind_friends(friends::FriendsService* friends);
    void set_clock(platform::FrameClock* clock);

    Q_INVOKABLE void hover(const QString& key, const QVariantMap& info, const QRect& rect);
    Q_INVOKABLE void unhover(const QString& key);
    Q_INVOKABLE void toggle(const QString& key, const QVariantMap& info, const QRect& rect);
    Q_INVOKABLE void close();
    bool is_open() const;

    const PlayerCardState& state() const { return *_state; }
    PlayerCardView* view() const { return _view; }
    // The card's rectangle in this layer.
    QRect card_rect() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _tick(double dt);
    void _show();
    void _press_button();
    qint64 _now_ms() const;

    QPointer<account::AccountService> _account;
    QPointer<friends::FriendsService> _friends;
    QPointer<platform::FrameClock> _clock;
    PlayerCardState* _state = nullptr;
    PlayerCardView* _view = nullptr;
};

}  // namespace social
