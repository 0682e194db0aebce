// Two players become friends through the whole program against the real stand-in process: one
// finds the other by nickname and asks, the other answers on the request card, both lists show
// the other online, and when one of them plays a casual game against the computer the other's
// list says so.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QScreen>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "account/account_service.h"
#include "account/account_ui.h"
#include "friends/friends_service.h"
#include "hub/main_hub.h"
#include "hub/menu_entry.h"
#include "platform/data_dir.h"
#include "ranked/online_art_panel.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "social/friends_request_card.h"
#include "social/social_ui.h"
#include "stage/stage.h"
#include "two_devices.h"

namespace {

using account::e2e::Player;
using account::e2e::TwoDevices;
using stage::Stage;

constexpr Player ANA{"ana.amiga@veldor.test", "Ana_Amiga"};
constexpr Player BETO{"beto.amigo@veldor.test", "Beto_Amigo"};

class FriendsE2E : public TwoDevices {
protected:
    void SetUp() override
    {
        // Nothing of an earlier test's devices (a stored session above all) reaches these.
        QDir(platform::DataDir::path()).removeRecursively();
        // A lone player meets the computer at once, and the computer plays quickly.
        qputenv("VELDOR_STANDIN_AI_WAIT_MS", "300");
        qputenv("VELDOR_STANDIN_START_MS", "0");
        qputenv("VELDOR_STANDIN_AI_LEVEL", "easy");
        start_devices();
    }
    void TearDown() override
    {
        TwoDevices::TearDown();
        for (const char* name :
             {"VELDOR_STANDIN_AI_WAIT_MS", "VELDOR_STANDIN_START_MS", "VELDOR_STANDIN_AI_LEVEL"})
            qunsetenv(name);
    }

    static QWidget* panel(Stage& s)
    {
        QWidget* p = s.social_ui->panel();
        return p && p->isVisible() && p->objectName() == QLatin1String(social::SocialUi::PANEL_NAME)
                   ? p
                   : nullptr;
    }
    // The player's row on the friends screen on show.
    static QWidget* row(Stage& s, const char* nickname)
    {
        QWidget* p = panel(s);
        if (!p) return nullptr;
        for (QWidget* r : p->findChildren<QWidget*>(QStringLiteral("FriendRow"))) {
            auto* name = r->findChild<QAbstractButton*>(QStringLiteral("FriendName"));
            if (r->isVisible() && name && name->text() == QLatin1String(nickname)) return r;
        }
        return nullptr;
    }
    static QString status(Stage& s, const char* nickname)
    {
        QWidget* r = row(s, nickname);
        auto* label = r ? r->findChild<QLabel*>(QStringLiteral("FriendStatus")) : nullptr;
        return label ? label->text() : QString();
    }
    void open_friends(Stage& s)
    {
        click(s, s.hub->menu_entry(QStringLiteral("AMIGOS")));
        ASSERT_TRUE(frames_until([&] { return panel(s) != nullptr; }, 5000))
            << "account screen open: " << s.account_ui->is_open();
    }
    void close_friends(Stage& s)
    {
        ASSERT_TRUE(frames_until(
            [&] {
                if (!panel(s)) return true;
                for (QWidget* back :
                     s.findChildren<QWidget*>(QString::fromLatin1(social::SocialUi::BACK_NAME))) {
                    if (!back->isVisible()) continue;
                    click(s, back);
                    break;
                }
                return false;
            },
            5000));
    }
};

TEST_F(FriendsE2E, AFriendFoundByNicknameAcceptsAndSeesTheOtherPlaying)
{
    sign_up(*ana, ANA);
    sign_up(*beto, BETO);
    ASSERT_TRUE(
        frames_until([&] { return ana->account->has_profile() && beto->account->has_profile(); }));
    ASSERT_NO_FATAL_FAILURE(pass_first_rival());
    // Both asked for their (empty) lists in the background before opening anything.
    ASSERT_TRUE(frames_until(
        [&] { return ana->friends_service->has_list() && beto->friends_service->has_list(); }));

    // Ana searches for Beto by nickname and asks.
    ASSERT_NO_FATAL_FAILURE(open_friends(*ana));
    QLineEdit* field = panel(*ana)->findChild<QLineEdit*>(QStringLiteral("FriendSearch"));
    ASSERT_TRUE(field);
    ASSERT_NO_FATAL_FAILURE(click(*ana, field));
    QTest::keyClicks(field, QStringLiteral("  Beto_Am "));
    ASSERT_NO_FATAL_FAILURE(click(*ana, button(panel(*ana), QStringLiteral("BUSCAR"))));
    ASSERT_TRUE(frames_until([&] { return row(*ana, BETO.nickname) != nullptr; }));
    EXPECT_EQ(ana->friends_service->last_query(), QStringLiteral("Beto_Am"));
    ASSERT_NO_FATAL_FAILURE(click(*ana, button(row(*ana, BETO.nickname), QStringLiteral("ADICIONAR"))));
    ASSERT_TRUE(frames_until([&] { return status(*ana, BETO.nickname) == "pedido enviado"; }))
        << status(*ana, BETO.nickname).toStdString();

    // Beto's device shows the request card over the home; he accepts there.
    social::FriendsRequestCard* card = nullptr;
    ASSERT_TRUE(frames_until([&] {
        card = beto->findChild<social::FriendsRequestCard*>(
            QString::fromLatin1(social::FriendsRequestCard::NODE_NAME));
        return card && card->isVisible();
    }));
    EXPECT_EQ(card->user_id(), ana->account->user_id());
    ASSERT_NO_FATAL_FAILURE(click(*beto, button(card, QStringLiteral("ACEITAR"))));

    // Each list shows the other online.
    ASSERT_NO_FATAL_FAILURE(close_friends(*ana));
    ASSERT_NO_FATAL_FAILURE(open_friends(*ana));
    ASSERT_TRUE(frames_until([&] { return status(*ana, BETO.nickname) == "Online"; }))
        << status(*ana, BETO.nickname).toStdString();
    ASSERT_NO_FATAL_FAILURE(open_friends(*beto));
    ASSERT_TRUE(frames_until([&] { return status(*beto, ANA.nickname) == "Online"; }))
        << status(*beto, ANA.nickname).toStdString();
    ASSERT_NO_FATAL_FAILURE(close_friends(*beto));

    // Beto plays a casual game; the stand-in's computer takes him on at once.
    ASSERT_NO_FATAL_FAILURE(click(*beto, beto->hub->menu_entry(QStringLiteral("JOGAR ONLINE"))));
    ASSERT_TRUE(frames_until([&] { return beto->modes().mode() == QLatin1String("casual_lobby"); }, 5000));
    ranked::OnlineArtPanel* lobby = beto->casual_ui->art_panel();
    ASSERT_TRUE(lobby && lobby->isVisible());
    ASSERT_TRUE(frames_until([&] {
        QPushButton* q = beto->casual_ui->button(QStringLiteral("Queue_casual_5min"));
        return q && q->isEnabled() && lobby->hit("queue_1") && lobby->hit("queue_1")->isEnabled();
    }));
    ASSERT_NO_FATAL_FAILURE(click(*beto, lobby->hit("queue_1")));
    ASSERT_TRUE(frames_until([&] { return beto->casual->in_match(); }));

    // Ana's open list follows him into the match.
    ASSERT_TRUE(frames_until([&] { return status(*ana, BETO.nickname) == "Em partida"; }))
        << status(*ana, BETO.nickname).toStdString();
    EXPECT_EQ(ana->friends_service->presence_of(beto->account->user_id()),
              QStringLiteral("in_match"));
}

}  // namespace

namespace {

// A request pops up over the other's home and stays there; both lists follow each step at once,
// long before their twenty-second refresh, and the new friends see each other online.
TEST_F(FriendsE2E, ARequestPopsUpAndBothListsFollowEveryStepAtOnce)
{
    sign_up(*ana, ANA);
    sign_up(*beto, BETO);
    ASSERT_TRUE(
        frames_until([&] { return ana->account->has_profile() && beto->account->has_profile(); }));
    ASSERT_NO_FATAL_FAILURE(pass_first_rival());
    ASSERT_TRUE(frames_until(
        [&] { return ana->friends_service->has_list() && beto->friends_service->has_list(); }));

    // Ana asks from the search results, then goes back to her list.
    ASSERT_NO_FATAL_FAILURE(open_friends(*ana));
    QLineEdit* field = panel(*ana)->findChild<QLineEdit*>(QStringLiteral("FriendSearch"));
    ASSERT_TRUE(field);
    ASSERT_NO_FATAL_FAILURE(click(*ana, field));
    QTest::keyClicks(field, QStringLiteral("Beto_Amigo"));
    ASSERT_NO_FATAL_FAILURE(click(*ana, button(panel(*ana), QStringLiteral("BUSCAR"))));
    ASSERT_TRUE(frames_until([&] { return row(*ana, BETO.nickname) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(click(*ana, button(row(*ana, BETO.nickname), QStringLiteral("ADICIONAR"))));
    ASSERT_TRUE(frames_until([&] { return status(*ana, BETO.nickname) == "pedido enviado"; }));
    ASSERT_NO_FATAL_FAILURE(click(*ana, button(panel(*ana), QStringLiteral("VOLTAR PARA A LISTA"))));
    QElapsedTimer on_list;
    on_list.start();
    ASSERT_TRUE(frames_until([&] { return status(*ana, BETO.nickname) == "aguardando resposta"; }, 3000))
        << status(*ana, BETO.nickname).toStdString();

    // Beto, on his home, gets the card over it; it is still there well after its first seconds.
    social::FriendsRequestCard* card = nullptr;
    ASSERT_TRUE(frames_until([&] {
        card = beto->findChild<social::FriendsRequestCard*>(
            QString::fromLatin1(social::FriendsRequestCard::NODE_NAME));
        return card && card->isVisible();
    }));
    EXPECT_EQ(beto->modes().mode(), QStringLiteral("home"));
    frames_until([] { return false; }, 3500);
    ASSERT_TRUE(card && card->isVisible()) << "the card went before its time";
    QAbstractButton* accept_on_card = button(card, QStringLiteral("ACEITAR"));
    ASSERT_TRUE(accept_on_card);
    const QPoint on_card = accept_on_card->mapTo(beto.get(), accept_on_card->rect().center());
    QWidget* under = beto->childAt(on_card);
    EXPECT_TRUE(under == accept_on_card || accept_on_card->isAncestorOf(under)) << "the card is covered";
    if (!qEnvironmentVariableIsEmpty("VELDOR_RENDER_DIR"))
        beto->screen()->grabWindow(beto->winId()).save(QDir(qEnvironmentVariable("VELDOR_RENDER_DIR")).filePath("request_card_over_home.png"));

    // He opens his friends instead: the request is there; he accepts it in his list.
    ASSERT_NO_FATAL_FAILURE(open_friends(*beto));
    QElapsedTimer beto_list;
    beto_list.start();
    ASSERT_TRUE(frames_until([&] { return status(*beto, ANA.nickname) == "novo pedido"; }, 3000));
    ASSERT_NO_FATAL_FAILURE(click(*beto, button(row(*beto, ANA.nickname), QStringLiteral("ACEITAR"))));
    // His list moves at once: Ana among the friends, online, and the request gone.
    ASSERT_TRUE(frames_until([&] { return status(*beto, ANA.nickname) == "Online"; }, 8000))
        << status(*beto, ANA.nickname).toStdString();
    EXPECT_LT(beto_list.elapsed(), qint64(social::SocialUi::REFRESH_S * 1000) - 2000);
    EXPECT_FALSE(button(panel(*beto), QStringLiteral("RECUSAR")));
    for (QLabel* l : panel(*beto)->findChildren<QLabel*>())
        EXPECT_FALSE(l->isVisible() && l->text().startsWith(QStringLiteral("Você ainda não tem amigos")));
    EXPECT_EQ(beto->friends_service->presence_of(ana->account->user_id()), QStringLiteral("online"));

    // Ana's open list follows too, without her asking again.
    ASSERT_TRUE(frames_until([&] { return status(*ana, BETO.nickname) == "Online"; }, 8000))
        << status(*ana, BETO.nickname).toStdString();
    EXPECT_LT(on_list.elapsed(), qint64(social::SocialUi::REFRESH_S * 1000) - 2000);
    EXPECT_EQ(ana->friends_service->presence_of(beto->account->user_id()), QStringLiteral("online"));
}

}  // namespace
