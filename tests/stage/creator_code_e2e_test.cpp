// A creator code brought in a page address, on a device whose player already has an account:
// signing in links the creator at the real stand-in, pays the gift, forgets the code, and the
// creator panel opened from the home shows whom the player supports.
#include <QDateTime>
#include <QFile>
#include <QLabel>

#include "account/account_service.h"
#include "hub/crowns_entry.h"
#include "hub/main_hub.h"
#include "platform/data_dir.h"
#include "platform/ini_settings.h"
#include "player/wallet.h"
#include "premium/creator_ui.h"
#include "premium/crowns_doors.h"
#include "standin_stage_fixture.h"

namespace stage::testing {
namespace {

constexpr int START = 1500;
constexpr char EMAIL[] = "fa.criador@veldor.test";
constexpr char PASSWORD[] = "segredo123";

class CreatorCodeOnStage : public StandinStageTest {};

TEST_F(CreatorCodeOnStage, ACodeKeptOnTheDeviceLinksTheCreatorAtTheNextSignIn)
{
    ASSERT_TRUE(server->game().creators().add_creator(QStringLiteral("LIA10"), QStringLiteral("Lia")));
    server->game().shop().start_balance = START;
    client->account->sign_up(QString::fromLatin1(EMAIL), QString::fromLatin1(PASSWORD),
                            QStringLiteral("Fa_Criador"));
    ASSERT_TRUE(frames_until([&] { return client->wallet->balance() == START; }));
    const QString user = client->account->user_id();
    client->account->sign_out();
    ASSERT_TRUE(frames_until([&] { return !client->account->has_profile(); }));

    // What the page address left on the device.
    {
        platform::IniSettings f = platform::IniSettings::user_file("criador.cfg");
        ASSERT_TRUE(f.set_value("criador", "code", "LIA10"));
        ASSERT_TRUE(f.set_value("criador", "at", QDateTime::currentSecsSinceEpoch()));
    }
    client->account->sign_in(QString::fromLatin1(EMAIL), QString::fromLatin1(PASSWORD));
    ASSERT_TRUE(frames_until([&] { return client->wallet->balance() == START + 100; }));
    const QJsonObject linked = server->game().creators().state(user).value("linked").toObject();
    EXPECT_EQ(linked.value("code").toString(), QStringLiteral("LIA10"));
    EXPECT_FALSE(QFile::exists(platform::DataDir::file("criador.cfg")));

    premium::CrownsDoors& doors = hub::crowns_doors(*stage->hub);
    doors.open_panel();
    doors.open_creator();
    QLabel* current = nullptr;
    ASSERT_TRUE(frames_until([&] {
        current = doors.creator_panel()->findChild<QLabel*>(QStringLiteral("CreatorCurrent"));
        return current != nullptr;
    }));
    EXPECT_EQ(current->text(), QStringLiteral("VOCÊ APOIA: LIA (LIA10)"));

    // Another sign-in sends no code: the gift stays the one.
    client->account->sign_out();
    ASSERT_TRUE(frames_until([&] { return !client->account->has_profile(); }));
    client->account->sign_in(QString::fromLatin1(EMAIL), QString::fromLatin1(PASSWORD));
    ASSERT_TRUE(frames_until([&] { return client->wallet->balance() == START + 100; }));
    frames_until([] { return false; }, 300);
    EXPECT_EQ(client->wallet->balance(), START + 100);
}

}  // namespace
}  // namespace stage::testing
