// An invitation through two whole stages against the real stand-in: the inviter's page shows
// the link of the server's code, a new player whose device holds that code creates an account
// with it and is counted on the page, and the friend's first purchase brings the inviter the
// notice of the reward and the Club days.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "account/account_service.h"
#include "hub/main_hub.h"
#include "platform/data_dir.h"
#include "platform/ini_settings.h"
#include "social/friends_ref_screen.h"
#include "social/invite_link.h"
#include "social/social_ui.h"
#include "stage/stage.h"
#include "standin/standin_server.h"
#include "standin_two_stages.h"

namespace stage::testing {
namespace {

constexpr char PASSWORD[] = "segredo123";
constexpr char ANA[] = "ana.convida@veldor.test";
constexpr char BIA[] = "bia.convidada@veldor.test";

class ReferralOnTwoStages : public StandinTwoStagesTest {
protected:
    std::unique_ptr<ClientRoot>& ana = first;
    std::unique_ptr<ClientRoot>& bia = second;

    static void forget_sessions()
    {
        for (const char* name : {"account_session.cfg", "guest_session.cfg"})
            QFile::remove(platform::DataDir::file(QString::fromLatin1(name)));
    }
    // The desktop build's invitation links over this device's data folder.
    std::unique_ptr<ClientRoot> device()
    {
        return StandinTwoStagesTest::device([](account::AccountService::Options& o) {
            social::InviteLink::Settings links;
            links.site = QStringLiteral("https://rivoru.exemplo.com/");
            o.invites = social::InviteLink(links).hooks();
        });
    }
    static QLabel* page_label(stage::ClientRoot& c, const char* name)
    {
        for (QLabel* l : c.stage()->findChildren<QLabel*>(QString::fromLatin1(name)))
            if (l->isVisible()) return l;
        return nullptr;
    }
};

TEST_F(ReferralOnTwoStages, AFriendCreatedWithTheCodeIsCountedAndItsPurchaseRewardsTheInviter)
{
    ana = device();
    ana->account->sign_up(ANA, PASSWORD, QStringLiteral("Ana_Convida"));
    ASSERT_TRUE(frames_until([&] { return ana->account->has_profile(); }));

    // The inviter's page: the server's code in the link, nobody invited yet.
    ana->social_ui->open_ref();
    ASSERT_TRUE(
        frames_until([&] { return page_label(*ana, social::FriendsRefScreen::LINK_NAME); }));
    const QString link =
        page_label(*ana, social::FriendsRefScreen::LINK_NAME)->property("link").toString();
    const auto found = QRegularExpression("\\?convite=([A-HJ-NP-Z2-9]{7})$").match(link);
    ASSERT_TRUE(found.hasMatch()) << link.toStdString();
    const QString code = found.captured(1);
    EXPECT_TRUE(page_label(*ana, social::FriendsRefScreen::STATS_NAME)
                    ->text()
                    .startsWith("Amigos que entraram pelo seu link: 0"));

    // A new player's device holds the code (a browser took it from the link).
    forget_sessions();
    {
        platform::IniSettings f = platform::IniSettings::user_file("convite.cfg");
        ASSERT_TRUE(f.set_value("convite", "code", code));
        ASSERT_TRUE(f.set_value("convite", "at", QDateTime::currentSecsSinceEpoch()));
    }
    bia = device();
    EXPECT_EQ(bia->account->invite_code(), code);
    ASSERT_TRUE(frames_until([&] { return bia->stage()->hub->notice_title() == "VOCÊ FOI CONVIDADO!"; }));
    bia->account->sign_up(BIA, PASSWORD, QStringLiteral("Bia_Convidada"));
    ASSERT_TRUE(frames_until([&] { return bia->account->has_profile(); }));
    // With the profile made the code is spent.
    EXPECT_EQ(bia->account->invite_code(), QString());
    EXPECT_FALSE(QFile::exists(platform::DataDir::file("convite.cfg")));

    // Ana opens the page again: Bia is counted.
    ana->social_ui->open_ref();
    ASSERT_TRUE(frames_until([&] {
        QLabel* stats = page_label(*ana, social::FriendsRefScreen::STATS_NAME);
        return stats && stats->text().startsWith("Amigos que entraram pelo seu link: 1");
    }));

    // Bia's first purchase: the home notice of the reward and the days on Ana's stage.
    ana->social_ui->hide_ui();
    EXPECT_FALSE(ana->stage()->hub->club_active());
    ASSERT_TRUE(server->game().record_payment(BIA, QStringLiteral("club_monthly")));
    ASSERT_TRUE(frames_until([&] { return ana->stage()->hub->notice_title() == "PRESENTE DO CONVITE"; }));
    EXPECT_EQ(ana->stage()->hub->notice_text(),
              QStringLiteral("Um amigo que você convidou apoiou o jogo: você ganhou 30 dias de "
                             "Club VELDOR!"));
    EXPECT_TRUE(frames_until([&] { return ana->stage()->hub->club_active(); }));
}

}  // namespace
}  // namespace stage::testing
