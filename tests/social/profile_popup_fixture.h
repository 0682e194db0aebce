#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QWidget>
#include <memory>

#include "../friends/friends_account.h"
#include "friends/friends_service.h"
#include "online/session.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "social/player_card_state.h"
#include "social/player_card_view.h"
#include "social/profile_popup.h"

// The player card on a window of its own, fed the server's replies through a session and the
// real friends service; the account is a fake that records what is sent and the frame clock
// is stepped by hand.
namespace profile_popup_test {

using State = social::PlayerCardState::State;

inline QVariantMap rival_info(const QString& uid = QStringLiteral("u-rival"))
{
    return {{"user_id", uid},          {"bot", false},
            {"mode", "ranked_5min"},   {"mode_label", "RANQUEADO · 5 MIN"},
            {"name", "Rival"},         {"subtitle", "PRETAS"},
            {"badge", ""},             {"title", ""},
            {"frame", "liga"}};
}

inline QJsonObject card_reply(const QString& uid, const QString& relation, bool ready,
                              int wins = 0, int losses = 0, int draws = 0)
{
    QJsonObject card{{"nickname", "Rival do Norte"}, {"relation", relation},
                     {"stats_ready", ready},         {"badge", ""},
                     {"title", ""},                  {"frame", "liga"}};
    if (ready) card.insert("stats", QJsonObject{{"wins", wins}, {"losses", losses}, {"draws", draws}});
    return {{"type", "social_card"}, {"user_id", uid}, {"missing", false}, {"card", card}};
}

class ProfilePopupTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { platform::Fonts::apply(); }

    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(1280, 720);
        window->show();
        friends.setup(session, &account);
        account.sign_in_as(QStringLiteral("me"));
        QCoreApplication::processEvents();
        popup = new social::ProfilePopup(window.get());
        popup->bind(&account);
        popup->bind_friends(&friends);
        popup->set_clock(&clock);
        QCoreApplication::processEvents();
        account.sent.clear();
    }
    void TearDown() override { window.reset(); }

    // Frames of 1/60 s up to `seconds` (the last one shorter), as the stage's clock ticks.
    void wait(double seconds)
    {
        const double frame = 1.0 / 60;
        while (seconds > 1e-9) {
            const double d = std::min(frame, seconds);
            clock.step(d);
            seconds -= d;
        }
    }
    // A plate's rectangle on the window, in global coordinates as the strips hand it over.
    QRect plate(const QRect& local) const
    {
        return {window->mapToGlobal(local.topLeft()), local.size()};
    }
    void deliver(const QJsonObject& msg) { session.deliver(msg); }
    int sent_of(const QString& type) const
    {
        int n = 0;
        for (const QJsonObject& m : account.sent)
            if (m.value("type").toString() == type) ++n;
        return n;
    }
    const social::PlayerCardState& state() const { return popup->state(); }
    void enter_card()
    {
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(popup->view(), &e);
    }
    void leave_card()
    {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(popup->view(), &e);
    }
    void click_button()
    {
        const QRect b = popup->view()->button_rect();
        ASSERT_FALSE(b.isEmpty());
        QTest::mouseClick(popup->view(), Qt::LeftButton, {}, b.center());
    }

    friends::testing::FriendsAccount account;
    online::Session session;
    friends::FriendsService friends;
    platform::FrameClock clock;
    std::unique_ptr<QWidget> window;
    social::ProfilePopup* popup = nullptr;
};

}  // namespace profile_popup_test
