// The administrator chat through the whole program against a real stand-in: the team opens
// a chat with a signed-in player and sends a gift; the window comes over the home, the player
// answers by typing, minimises it with a click to the pill beside the community button, and
// clicks the pill to come back. The crowns reach the player's wallet once.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "account/account_service.h"
#include "account/account_ui.h"
#include "friends/admin_chat_service.h"
#include "player/wallet.h"
#include "social/direct_chat_backdrop.h"
#include "social/direct_chat_pill.h"
#include "social/direct_chat_ui.h"
#include "stage/stage.h"
#include "standin/standin_server.h"
#include "standin_stage_fixture.h"

namespace {

using social::DirectChatUi;

class DirectChatE2E : public stage::testing::StandinStageTest {
protected:
    standin::DchatService::Reply op(const char* action, const QJsonObject& body = {})
    {
        return server->game().admin_chat().control(QString::fromLatin1(action),
                                                   client->account->user_id(), body);
    }
};

TEST_F(DirectChatE2E, TheTeamsChatComesOverTheHomeAndThePlayerAnswersAndMinimises)
{
    if (client->account_ui->isVisible()) client->account_ui->hide_ui();
    client->account->sign_up(QStringLiteral("rui.chat@exemplo.com"), QStringLiteral("senha-forte-1"),
                            QStringLiteral("Rui_Chat"));
    ASSERT_TRUE(frames_until([&] { return client->account->has_profile(); }));
    if (client->account_ui->isVisible()) client->account_ui->hide_ui();
    DirectChatUi* chat = client->direct_chat;
    ASSERT_TRUE(frames_until([&] { return !client->wallet->crowns_state().isEmpty(); }));
    const qint64 before = client->wallet->balance();

    ASSERT_EQ(op("open").status, 200);
    ASSERT_EQ(op("message", {{"id", 9},
                             {"text", "Bem-vindo! Um presente."},
                             {"gift", QJsonObject{{"kind", "crowns"}, {"amount", 50}}}})
                  .status,
              200);
    ASSERT_TRUE(frames_until([&] { return chat->is_open() && chat->row_count() == 1; }));
    ASSERT_TRUE(frames_until([&] { return client->wallet->balance() == before + 50; }));
    // The same gift again credits nothing.
    EXPECT_TRUE(op("message", {{"id", 9},
                               {"text", "Bem-vindo! Um presente."},
                               {"gift", QJsonObject{{"kind", "crowns"}, {"amount", 50}}}})
                    .body.value("repeated")
                    .toBool());

    // The player types an answer and presses Enter; it shows once the server echoes it.
    QLineEdit* field = chat->input();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Obrigado pelo presente!"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(field->text().isEmpty());
    ASSERT_TRUE(frames_until([&] { return chat->row_count() == 2; }));

    // The close button, clicked where the player sees it, minimises to the pill.
    click(chat->window()->findChild<QPushButton*>(QString::fromLatin1(DirectChatUi::CLOSE_NAME)));
    ASSERT_TRUE(chat->minimized());
    frames_until([] { return false; }, 100);
    QPushButton* pill = chat->pill()->button();
    ASSERT_TRUE(pill->isVisible());
    const auto* community = stage->findChild<QWidget*>(QStringLiteral("CommunityButton"));
    if (community && community->isVisible()) {
        const QRect c(community->mapTo(stage, QPoint(0, 0)), community->size());
        const QRect p(pill->mapTo(stage, QPoint(0, 0)), pill->size());
        EXPECT_EQ(p.bottom() + 1, c.top() - 10);
        EXPECT_EQ(p.right(), c.right());
    }
    ASSERT_EQ(op("message", {{"text", "Mais uma coisa..."}}).status, 200);
    ASSERT_TRUE(frames_until([&] { return chat->unread() == 1; }));
    EXPECT_FALSE(chat->is_open());
    click(pill);
    ASSERT_TRUE(frames_until([&] { return chat->is_open() && chat->row_count() == 3; }));
    EXPECT_EQ(client->wallet->balance(), before + 50);
}

}  // namespace
