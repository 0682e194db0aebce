/*
 * Checks when hub::AppUpdate offers a new build, what its dialog says and when the dialog comes
 * back. The fixture supplies the clock, the date, the opener for addresses and a file in a
 * temporary folder, so a test moves time by assigning a member and reads opened addresses from a
 * list. Most tests pass a reply straight to take_reply() and look at the dialog counter; the last
 * one lets setup() ask a local server. The platform must be chosen before make(), which copies it
 * into the options.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QTemporaryDir>

#include "../standin/standin_client.h"
#include "platform/ini_settings.h"
#include "standin/standin_server.h"
#include "hub/app_update.h"

namespace {

using hub::AppUpdate;

QJsonObject rec(int latest, int min, const char* url = "https://loja.exemplo.com/veldor",
                const char* name = nullptr)
{
    QJsonObject r{{"latest", latest}, {"min", min}, {"url", url}};
    if (name) r["name"] = name;
    return r;
}

TEST(AppUpdateDecide, ComparesTheBuildWithTheRecord)
{
    // The installed build is 5. With latest 7 a minimum of 5 is still met, so the update is
    // optional; a minimum of 6 is not, so it is required. The plain http row has those same
    // required numbers and still yields nothing, because of its address.
    const std::tuple<const char*, QJsonObject, const char*> rows[] = {
        {"newer", rec(7, 5), "optional"},
        {"too old", rec(7, 6), "required"},
        {"current", rec(5, 5), ""},
        {"plain http", rec(7, 6, "http://loja.exemplo.com"), ""},
        {"no url", QJsonObject{{"latest", 9}, {"min", 9}}, ""},
        {"missing codes", QJsonObject{{"url", "https://x"}}, ""},
        {"min only", QJsonObject{{"min", 6}, {"url", "https://x"}}, "required"},
    };
    for (const auto& [name, record, want] : rows)
        EXPECT_EQ(AppUpdate::decide(5, record), QString::fromLatin1(want)) << name;
}

// The scheme turns from wss to https or from ws to http, the path and outer spaces go and the port
// stays; an http address gives an empty base.
TEST(AppUpdateBase, ComesFromTheGameServerAddress)
{
    EXPECT_EQ(AppUpdate::http_base("wss://jogo.exemplo.com/ws"), QStringLiteral("https://jogo.exemplo.com"));
    EXPECT_EQ(AppUpdate::http_base(" ws://127.0.0.1:18080 "), QStringLiteral("http://127.0.0.1:18080"));
    EXPECT_EQ(AppUpdate::http_base("http://jogo"), QString());
}

class AppUpdateTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QDate today{2026, 12, 31};
    QStringList opened;
    double now = 1'800'000'000;
    QString platform = QStringLiteral("android");
    std::unique_ptr<AppUpdate> update;
    int shown = 0;

    void make(const QString& server_url = {})
    {
        update = std::make_unique<AppUpdate>();
        QObject::connect(update.get(), &AppUpdate::dialog_shown, [this] { ++shown; });
        AppUpdate::Options o;
        o.platform = platform;
        o.server_url = server_url;
        o.nag_file = dir.filePath(QString::fromLatin1(AppUpdate::NAG_FILE));
        // The lambdas read the members at call time, so a later change to now or today takes
        // effect without another make().
        o.now_s = [this] { return now; };
        o.today = [this] { return today; };
        o.open_url = [this](const QUrl& u) {
            opened << u.toString();
            return true;
        };
        update->setup(o);
    }
    void reply(const QJsonObject& body)
    {
        update->take_reply(200, QJsonDocument(body).toJson());
    }
    // Needs a dialog that already exists, since it is dereferenced; the result is null when no
    // button has that name.
    QAbstractButton* button(const char* name) const
    {
        for (QAbstractButton* b : update->dialog()->buttons())
            if (b->objectName() == QLatin1String(name)) return b;
        return nullptr;
    }
};

TEST_F(AppUpdateTest, AnOptionalUpdateIsOfferedOnceADayPerBuild)
{
    make();
    reply({{"android", rec(7, 5, "https://loja.exemplo.com/veldor", "1.4")}});
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(update->dialog()->objectName(), QStringLiteral("AppUpdateDialog"));
    EXPECT_EQ(update->dialog()->text(),
              QStringLiteral("Saiu uma versão nova do VELDOR Rivoru (1.4).\n\n"
                             "Toque em ATUALIZAR para baixar e instalar."));
    EXPECT_TRUE(button("AppUpdateLater")->isVisibleTo(update->dialog()));
    platform::IniSettings nag(dir.filePath("app_update.cfg"));
    EXPECT_EQ(nag.int_value("nag", "code"), 7);
    EXPECT_EQ(nag.string_value("nag", "day"), QStringLiteral("2026-12-31"));

    // The nag file now holds build 7 and 2026-12-31, and this reply matches both; changing either
    // one brings the dialog back.
    reply({{"android", rec(7, 5)}});
    EXPECT_EQ(shown, 1);  // same build, same day
    reply({{"android", rec(8, 5)}});
    EXPECT_EQ(shown, 2);  // a newer build
    today = today.addDays(1);
    reply({{"android", rec(8, 5)}});
    EXPECT_EQ(shown, 3);  // the next day
    button("AppUpdateConfirm")->click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://loja.exemplo.com/veldor")});
}

TEST_F(AppUpdateTest, ARequiredUpdateKeepsComingBack)
{
    make();
    reply({{"android", rec(7, 6)}});
    ASSERT_EQ(shown, 1);
    EXPECT_TRUE(update->required());
    EXPECT_FALSE(button("AppUpdateLater")->isVisibleTo(update->dialog()));
    EXPECT_TRUE(update->dialog()->text().startsWith(
        QStringLiteral("Saiu uma versão nova do VELDOR Rivoru e esta não funciona mais.")));
    // A required update leaves no record of the day, so the once-a-day limit cannot hold it back.
    EXPECT_FALSE(QFile::exists(dir.filePath("app_update.cfg")));
    update->dialog()->reject();
    standin_test::spin_until([this] { return shown == 2; }, 1000);
    EXPECT_EQ(shown, 2);
    button("AppUpdateConfirm")->click();
    standin_test::spin_until([this] { return shown == 3; }, 1000);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(opened.size(), 1);
    update->dialog()->hide();  // the system put it away
    update->foregrounded();
    EXPECT_EQ(shown, 4);
    // A condition that stays false runs the event loop for the whole 100 ms, which gives a second
    // reopening the chance to be counted.
    standin_test::spin_until([] { return false; }, 100);
    EXPECT_EQ(shown, 4);  // each closing brings it back once
}

TEST_F(AppUpdateTest, RepliesThatOfferNothing)
{
    make();
    // The body alone would be a required update; the status 500 rules it out.
    update->take_reply(500, QJsonDocument(QJsonObject{{"android", rec(7, 6)}}).toJson());
    update->take_reply(200, "no json");
    reply({{"windows", rec(7, 6)}});  // another platform's member only
    reply({{"android", "7"}});
    reply({{"android", rec(7, 6, "http://loja.exemplo.com")}});
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(update->dialog(), nullptr);
}

TEST_F(AppUpdateTest, WithoutAPlatformThereIsNoCheck)
{
    platform.clear();
    make();
    reply({{"", rec(7, 6)}});
    update->foregrounded();
    EXPECT_EQ(shown, 0);
}

TEST_F(AppUpdateTest, AsksTheStandInAndChecksAgainAfterSixHours)
{
    QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
    standin::StandinConfig c = standin::StandinConfig::defaults();
    // Port 0 lets the system pick a free port, so the address is read from the server after
    // start().
    c.game_port = 0;
    c.auth_port = 0;
    c.data_dir = dir.filePath("server");
    c.password_iterations = 1;
    standin::StandinServer server(c);
    ASSERT_TRUE(server.start());
    server.game().set_app_version({{"linux", rec(9, 1, "https://loja.exemplo.com/linux")}});
    platform = QStringLiteral("linux");
    make(server.game().url());
    ASSERT_TRUE(standin_test::spin_until([this] { return shown == 1; }));
    EXPECT_EQ(update->record()["latest"].toInt(), 9);
    // Back in the foreground: within 6 hours nothing; after them a new check.
    server.game().set_app_version({{"linux", rec(10, 1, "https://loja.exemplo.com/linux")}});
    // 3 hours are 10800 s, under the limit of 21600 s. The later step brings the total to 21601 s,
    // just past it.
    now += 3 * 3600;
    update->foregrounded();
    standin_test::spin_until([] { return false; }, 200);
    EXPECT_EQ(update->record()["latest"].toInt(), 9);
    now += 3 * 3600 + 1;
    update->foregrounded();
    // Build 10 differs from the 9 already offered, so the once-a-day limit does not hold it back
    // on the same date.
    ASSERT_TRUE(standin_test::spin_until([this] { return shown == 2; }));
    EXPECT_EQ(update->record()["latest"].toInt(), 10);
}

}  // namespace
