/*
 * Builds the invitation card with a real invitation service between a session and a recording
 * account. Messages given to the session pass through the service to the card, and answers come
 * back as messages recorded by the account. Time moves only when a test steps the clock. Window,
 * layout and card can be rebuilt at another size within one test, while the session, account and
 * service stay the same.
 */
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QWidget>
#include <memory>

#include "../friends/friends_account.h"
#include "friends/invite_service.h"
#include "friends_hub_fixture.h"
#include "online/session.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "social/invite_ui.h"
#include "ui_kit/mobile_layout.h"

// The invitation card on a window of its own, fed the server's messages through a session and
// the real invitations channel; the account is a fake that records what is sent.
namespace invite_test {

inline QJsonObject person(const char* uid, const char* nick)
{
    // An empty QJsonValue is JSON null, so "avatar_url" is present but holds no address.
    return {{"user_id", uid}, {"nickname", nick}, {"avatar_id", "warrior"},
            {"avatar_url", QJsonValue()}, {"badge", ""}, {"frame", "liga"}};
}

// An invitation as the server writes it; `role` is the receiving player's.
inline QJsonObject invite(const char* id, const char* role, const char* status = "pending",
                          qint64 left_ms = 60'000)
{
    // "expires_in_ms" is the time left, not a moment, so no shared clock with the server is
    // needed. It is a double because JSON numbers are.
    return {{"id", id},
            {"role", role},
            {"from", person("ana", "Ana Beatriz")},
            {"to", person("me", "Eu")},
            {"status", status},
            {"expires_in_ms", double(left_ms)},
            {"game", "chess"},
            {"mode_name", "Rápida"},
            {"minutes", 5}};
}

inline QJsonObject about(const char* type, const QJsonObject& invite)
{
    return {{"type", type}, {"invite", invite}};
}

class InviteCardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::Fonts::apply(); }

    void SetUp() override { make(QSize(1920, 1080), false); }

    void make(QSize size, bool phone)
    {
        // The old card goes before the window it was set up on is replaced.
        card.reset();
        window = friends_hub_test::ground_window(size);
        layout = friends_hub_test::test_layout(phone);
        // Made once and kept when make() runs again, so it is set up on the session a single time.
        if (!service) {
            service = std::make_unique<friends::InviteService>();
            service->setup(session, &account);
        }
        window->show();
        card = std::make_unique<social::InviteUI>();
        // The lambda reads in_match at each call, so a test can change it after the card is built.
        card->setup(service.get(), &account, friends_hub_test::avatar_picture,
                    [this] { return in_match; }, {nullptr, &clock, layout.get()}, window.get());
        account.sign_in_as("me");
        // Drops whatever signing in may have sent, so tests count their own messages.
        account.sent.clear();
        QCoreApplication::processEvents();
    }

    void deliver(const QJsonObject& msg) { session.deliver(msg); }
    void step(double seconds, double delta = 0.05)
    {
        // Every tick is a full `delta`, so a time that is no multiple of it runs over: 0.12 s
        // makes three ticks of 0.05, which is 0.15 s.
        for (double t = 0; t < seconds - 1e-9; t += delta) clock.step(delta);
    }
    QString text(const char* name) const
    {
        // Several labels may share a name; the first one not hidden within the window is read, and
        // with none the text is empty.
        for (QLabel* l : window->findChildren<QLabel*>(QString::fromLatin1(name)))
            if (l->isVisibleTo(window.get())) return l->text();
        return {};
    }
    QAbstractButton* button(const char* name) const
    {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>(QString::fromLatin1(name)))
            if (b->isVisibleTo(window.get())) return b;
        return nullptr;
    }
    QStringList types_sent() const { return account.types_sent(); }

    online::Session session;
    friends::testing::FriendsAccount account;
    platform::FrameClock clock;
    bool in_match = false;
    std::unique_ptr<friends::InviteService> service;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<ui_kit::MobileLayout> layout;
    // Last declared, first destroyed: the card goes before the layout, window, service and clock
    // it was given.
    std::unique_ptr<social::InviteUI> card;
};

}  // namespace invite_test
