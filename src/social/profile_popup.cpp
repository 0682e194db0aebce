/*
 * Joins the state of a player card, its drawing and the services behind it. Calls such as `hover`
 * and `toggle` go to the state object; its `opened` and `changed` signals come back to `_show`,
 * which places and refreshes the view, while `closed` hides the view. Questions leave through the
 * friends service, and its answers are routed into the state. The frame clock drives the state's
 * delays and supplies the time, which reads 0 until a clock is set.
 */
#include "social/profile_popup.h"

#include <cmath>

#include "account/account_service.h"
#include "friends/friends_service.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "social/player_card_state.h"
#include "social/player_card_view.h"
#include "ui_kit/esc_stack.h"

namespace social {

ProfilePopup::ProfilePopup(QWidget* parent)
    : platform::CanvasLayer(platform::LAYER_PLAYER_CARD, parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    _state = new PlayerCardState(this);
    // Both callbacks look at `_account` and `_friends` when they are called, so the services may
    // be bound after construction; while one is absent, its callback answers false.
    _state->has_profile = [this] { return _account && _account->has_profile(); };
    _state->ask = [this](const QString& uid, const QString& mode) {
        return _friends && _friends->ask_card(uid, mode);
    };
    _view = new PlayerCardView(*_state, this);
    _view->now_ms = [this] { return _now_ms(); };
    _view->hide();
    connect(_state, &PlayerCardState::opened, this, &ProfilePopup::_show);
    connect(_state, &PlayerCardState::changed, this, &ProfilePopup::_show);
    connect(_state, &PlayerCardState::closed, _view, &QWidget::hide);
    connect(_view, &PlayerCardView::pointer_entered, _state, &PlayerCardState::pointer_entered);
    connect(_view, &PlayerCardView::pointer_left, _state, &PlayerCardState::pointer_left);
    connect(_view, &PlayerCardView::button_pressed, this, &ProfilePopup::_press_button);
    ui_kit::EscStack::register_member(this, {.esc_open = [this] { return is_open(); },
                                             .esc_close = [this] { close(); }});
}

ProfilePopup::~ProfilePopup() = default;

void ProfilePopup::bind(account::AccountService* account)
{
    _account = account;
}

void ProfilePopup::bind_friends(friends::FriendsService* service)
{
    if (_friends) disconnect(_friends, nullptr, this, nullptr);
    _friends = service;
    if (!service) return;
    connect(service, &friends::FriendsService::card_arrived, _state,
            &PlayerCardState::card_arrived);
    connect(service, &friends::FriendsService::ok, _state,
            [this](const QString&, const QString& uid, const QString& relation) {
                _state->ok_arrived(uid, relation);
            });
    connect(service, &friends::FriendsService::error, _state,
            [this](const QString& code, const QString& message, const QString&) {
                _state->error_arrived(code, message);
            });
}

void ProfilePopup::set_clock(platform::FrameClock* clock)
{
    // Without this a second clock would add its ticks to the first one's, and the delays would run
    // down too fast.
    if (_clock) disconnect(_clock, nullptr, this, nullptr);
    _clock = clock;
    if (clock) connect(clock, &platform::FrameClock::ticked, this, &ProfilePopup::_tick);
}

qint64 ProfilePopup::_now_ms() const
{
    return _clock ? qint64(std::llround(_clock->elapsed() * 1000.0)) : 0;
}

void ProfilePopup::hover(const QString& key, const QVariantMap& info, const QRect& rect)
{
    _state->hover(key, info, rect);
}

void ProfilePopup::unhover(const QString& key)
{
    _state->unhover(key);
}

void ProfilePopup::toggle(const QString& key, const QVariantMap& info, const QRect& rect)
{
    _state->toggle(key, info, rect, _now_ms());
}

void ProfilePopup::close()
{
    _state->close();
}

bool ProfilePopup::is_open() const
{
    // `isHidden` reads the view's own hide flag, so the answer does not turn on whether its
    // parents are on screen.
    return _state->is_open() && !_view->isHidden();
}

QRect ProfilePopup::card_rect() const
{
    return _view->geometry();
}

void ProfilePopup::resizeEvent(QResizeEvent* event)
{
    platform::CanvasLayer::resizeEvent(event);
    // A window that changes size places the open card again, at the new scale.
    if (is_open()) _show();
}

void ProfilePopup::_tick(double dt)
{
    _state->tick(dt);
    // The loading dots move.
    if (_state->is_open() && _state->state() == PlayerCardState::State::Loading) _view->update();
}

void ProfilePopup::_show()
{
    // `changed` leads here too, and a change in a closed state must not bring the view back.
    if (!_state->is_open()) return;
    const QRect global = _state->anchor();
    // The anchor comes in global coordinates while the card is placed in this layer's. Only the
    // corner is mapped, since moving the origin leaves the size alone.
    const QRect anchor(mapFromGlobal(global.topLeft()), global.size());
    const QRect r = PlayerCardState::place(anchor, size(), _state->full_height());
    if (_view->geometry() != r) _view->setGeometry(r);
    _view->refresh();
    _view->show();
    _view->raise();
    if (isHidden()) show();
}

void ProfilePopup::_press_button()
{
    const QJsonObject msg = _state->button_message();
    // The state builds the message; when it is empty, or no service is bound, the press sends
    // nothing.
    if (!msg.isEmpty() && _friends) _friends->send(msg);
}

}  // namespace social
