// Two friends write to each other through the whole program against the real stand-in
// process: one opens the conversation from the friends list and sends, the other's mail button
// lights, the inbox leads to the message, reading it clears the badge for good, and the reply
// reaches the first player's open conversation.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

#include "account/account_service.h"
#include "account/account_ui.h"
#include "friends/dm_service.h"
#include "friends/friends_service.h"
#include "hub/main_hub.h"
#include "hub/menu_entry.h"
#include "social/friends_dm_bubbles.h"
#include "social/friends_dm_screen.h"
#include "social/friends_inbox_screen.h"
#include "social/social_ui.h"
#include "stage/stage.h"
#include "two_devices.h"
#include "ui_kit/hud_button.h"

namespace {

using account::e2e::Player;
using account::e2e::TwoDevices;
using social::DmBubbles;
using social::FriendsDmScreen;
using stage::Stage;

constexpr Player ANA{"ana.carta@veldor.test", "Ana_Carta"};
constexpr Player BETO{"beto.carta@veldor.test", "Beto_Carta"};

class DmE2E : public TwoDevices {
protected:
    void SetUp() override { start_devices(); }

    static QWidget* friend_row(stage::ClientRoot& c, const char* nickname)
    {
        for (QWidget* r : c.stage()->findChildren<QWidget*>(QStringLiteral("FriendRow"))) {
            auto* name = r->findChild<QAbstractButton*>(QStringLiteral("FriendName"));
            if (r->isVisible() && name && name->text() == QLatin1String(nickname)) return r;
        }
        return nullptr;
    }
    static ui_kit::HudButton* mail(stage::ClientRoot& c)
    {
        return shown<ui_kit::HudButton>(c.stage(), "MailTopButton");
    }
    static QStringList bodies(stage::ClientRoot& c)
    {
        QStringList out;
        if (DmBubbles* b = shown<DmBubbles>(c.stage(), DmBubbles::NAME))
            for (int i = 0; i < b->count(); ++i)
                out << (b->bubble(i).own ? "eu: " : "outro: ") + b->bubble(i).message.body;
        return out;
    }
    static QLineEdit* field(stage::ClientRoot& c) { return shown<QLineEdit>(c.stage(), FriendsDmScreen::INPUT_NAME); }
    void write(stage::ClientRoot& c, const QString& text)
    {
        ASSERT_TRUE(frames_until([&] { return field(c) && field(c)->isEnabled(); }));
        click(c, field(c));
        QTest::keyClicks(field(c), text);
        click(c, button(c.social_ui->panel(), QStringLiteral("ENVIAR")));
    }
};

TEST_F(DmE2E, AMessageLightsTheMailButtonAndReadingItClearsIt)
{
    sign_up(*ana, ANA);
    sign_up(*beto, BETO);
    ASSERT_TRUE(
        frames_until([&] { return ana->account->has_profile() && beto->account->has_profile(); }));
    pass_first_rival();
    const QString ana_id = ana->account->user_id();
    const QString beto_id = beto->account->user_id();
    // Friends first (their own end-to-end test walks that path).
    QSignalSpy asked(ana->friends_service, &friends::FriendsService::ok);
    ASSERT_TRUE(ana->friends_service->act(QStringLiteral("request"), beto_id));
    ASSERT_TRUE(frames_until([&] { return !asked.isEmpty(); }));
    QSignalSpy accepted(beto->friends_service, &friends::FriendsService::ok);
    ASSERT_TRUE(beto->friends_service->act(QStringLiteral("accept"), ana_id));
    ASSERT_TRUE(frames_until([&] { return !accepted.isEmpty(); }));

    // Ana opens the conversation from her list and writes.
    click(*ana, ana->stage()->hub->menu_entry(QStringLiteral("AMIGOS")));
    // The list follows the acceptance at once; Beto's row is a friend's once it offers a message.
    ASSERT_TRUE(frames_until([&] {
        QWidget* row = friend_row(*ana, BETO.nickname);
        return row && button(row, QStringLiteral("MENSAGEM"));
    }));
    click(*ana, button(friend_row(*ana, BETO.nickname), QStringLiteral("MENSAGEM")));
    ASSERT_EQ(ana->social_ui->screen(), "dm");
    write(*ana, QStringLiteral("Oi Beto, bora jogar?"));
    // It shows once the server sent it back, and the field empties then.
    ASSERT_TRUE(frames_until([&] {
        return bodies(*ana) == QStringList{"eu: Oi Beto, bora jogar?"};
    })) << bodies(*ana).join('|').toStdString();
    EXPECT_EQ(field(*ana)->text(), "");

    // Beto's mail button lights; the inbox leads to the message.
    ASSERT_TRUE(frames_until([&] { return mail(*beto) && mail(*beto)->badge() == 1; }));
    click(*beto, mail(*beto));
    QWidget* row = nullptr;
    ASSERT_TRUE(frames_until([&] {
        row = shown(beto->stage(), QStringLiteral("InboxRow_%1").arg(ana_id).toLatin1().constData());
        return row != nullptr;
    }));
    EXPECT_TRUE(button(row, QStringLiteral("ABRIR")));
    click(*beto, button(row, QStringLiteral("ABRIR")));
    ASSERT_TRUE(
        frames_until([&] { return bodies(*beto) == QStringList{"outro: Oi Beto, bora jogar?"}; }));
    ASSERT_TRUE(frames_until([&] { return mail(*beto) && mail(*beto)->badge() == 0; }));

    // He answers; Ana's open conversation shows it and her badge stays dark.
    write(*beto, QStringLiteral("Bora! Em 5 minutos."));
    ASSERT_TRUE(frames_until([&] {
        return bodies(*ana) ==
               QStringList({"eu: Oi Beto, bora jogar?", "outro: Bora! Em 5 minutos."});
    })) << bodies(*ana).join('|').toStdString();
    EXPECT_EQ(ana->stage()->hub->unread_messages(), 0);

    // The read marks reached the server: leaving and asking again counts nothing.
    click(*beto, shown(beto->stage(), social::SocialUi::BACK_NAME));
    ASSERT_EQ(beto->social_ui->screen(), "inbox");
    ASSERT_TRUE(frames_until(
        [&] { return shown(beto->stage(), social::FriendsInboxScreen::EMPTY_NAME) != nullptr; }));
    EXPECT_EQ(beto->stage()->hub->unread_messages(), 0);
    click(*ana, shown(ana->stage(), social::SocialUi::BACK_NAME));
    ASSERT_TRUE(frames_until([&] { return friend_row(*ana, BETO.nickname) != nullptr; }));
    // Two messages in the stored thread, seen from either side.
    ana->dm_service->open(beto_id);
    ASSERT_TRUE(frames_until([&] { return !ana->dm_service->loading(); }));
    EXPECT_EQ(ana->dm_service->messages().size(), 2);
    EXPECT_EQ(ana->friends_service->total_unread(), 0);
}

}  // namespace
