// The four-seat routing and the table services on their own, with fake tables and a fake
// account: no stage.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <memory>

#include "party/party_screen.h"
#include "ranked/ranked_controller.h"
#include "stage/party_router.h"
#include "stage/table_services.h"
#include "stage_fixture.h"

namespace stage::testing {
namespace {

// A table screen whose state the test sets.
class SeatTable : public party::PartyScreen {
public:
    bool open_flag = false;
    bool is_open() const override { return open_flag; }
    void close_screen() override { open_flag = false; }
    void start_online(const QJsonObject&) override {}
    void on_party_message(const QJsonObject&) override {}
    void online_lost(const QString&) override {}
    void start_game() override {}
};

class PartyRouterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        account.profile = true;
        account.link = true;
        ranked.kind = QStringLiteral("ranked");
        casual.kind = QStringLiteral("casual");
        router.setup({&account, nullptr, nullptr, nullptr, nullptr, &ranked, &casual},
                     {[this] { return mode; }, [] { return false; },
                      [this](const QString& game) -> QObject* {
                          if (game == QLatin1String("marcha")) return &marcha;
                          if (game == QLatin1String("xeque")) return &xeque;
                          return nullptr;
                      },
                      {}});
    }

    QString mode = QStringLiteral("home");
    FakeAccount account;
    ranked::RankedController ranked;
    ranked::RankedController casual;
    SeatTable marcha;
    SeatTable xeque;
    PartyRouter router;
};

// A table still shown after a lost link asks once for its seat, and only once the account is
// back with a profile on a ready server.
TEST_F(PartyRouterTest, TheSeatIsAskedOnceWhenTheAccountIsBackAfterALostLink)
{
    marcha.online = true;
    marcha.room_id = QStringLiteral("mesa1");
    xeque.online = false;  // a local table has no seat to ask for
    xeque.room_id = QStringLiteral("mesa2");

    account.set_server_ready(true);
    router.ask_party_seat_after_reconnect();
    EXPECT_TRUE(account.sent.isEmpty()) << "no link was lost";

    router.link_lost();
    account.set_server_ready(false);
    router.ask_party_seat_after_reconnect();
    account.set_server_ready(true);
    account.profile = false;
    router.ask_party_seat_after_reconnect();
    EXPECT_TRUE(account.sent.isEmpty()) << "not back yet";

    account.profile = true;
    router.ask_party_seat_after_reconnect();
    ASSERT_EQ(account.sent.size(), 1);
    EXPECT_EQ(account.sent[0].value("type").toString(), "party_resume");
    EXPECT_EQ(account.sent[0].value("room_id").toString(), "mesa1");
    router.ask_party_seat_after_reconnect();
    EXPECT_EQ(account.sent.size(), 1) << "asked once per loss";
}

// The voice belongs to the chess match of the mode being played, else to an open online
// four-seat game with at least two people still seated.
TEST_F(PartyRouterTest, TheVoiceContextFollowsTheMatchBeingPlayed)
{
    const QVariantMap human{{"user_id", "u"}};
    const QVariantMap gone{{"user_id", "u"}, {"left", true}};
    const QVariantMap bot{{"user_id", ""}};
    struct Case {
        const char* name;
        QString mode;
        QString ranked_match;
        QString casual_match;
        bool table_online;
        bool table_open;
        QVariantList players;
        QString kind;  // empty: no voice
        QString match_id;
    };
    const QList<Case> cases{
        {"RankedMatch", "ranked", "r1", "", true, true, {human, human}, "ranked", "r1"},
        {"CasualMatch", "casual", "", "c1", false, false, {}, "casual", "c1"},
        {"RankedMatchSeenFromCasual", "casual", "r1", "", false, false, {}, "", ""},
        {"TwoPeople", "home", "", "", true, true, {human, bot, human, bot}, "marcha", "m1"},
        {"OnePerson", "home", "", "", true, true, {human, bot, bot, bot}, "", ""},
        {"OneLeft", "home", "", "", true, true, {human, gone, bot, bot}, "", ""},
        {"LocalTable", "home", "", "", false, true, {human, human}, "", ""},
        {"ClosedTable", "home", "", "", true, false, {human, human}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mode = c.mode;
        ranked.match_id = c.ranked_match;
        casual.match_id = c.casual_match;
        marcha.online = c.table_online;
        marcha.open_flag = c.table_open;
        marcha.mode = QStringLiteral("game");
        marcha.room_id = QStringLiteral("m1");
        marcha.players = c.players;
        const QVariantMap ctx = router.voice_context();
        EXPECT_EQ(ctx.value("kind").toString(), c.kind);
        EXPECT_EQ(ctx.value("match_id").toString(), c.match_id);
        EXPECT_EQ(router.party_in_match(), c.table_online && c.table_open);
    }
}

// Without its services (no queue screen, no voice, no history) a table's requests do nothing
// and it is told the online queue is unavailable.
TEST(TableServicesTest, WithoutServicesTheTablesAreToldNo)
{
    TableServices tables;
    tables.setup(TableServices::Services{});
    EXPECT_FALSE(tables.table_choice(QStringLiteral("xeque")));
    EXPECT_EQ(tables.table_queue(QStringLiteral("xeque")), "Indisponível.");
    EXPECT_FALSE(tables.has_profile());
    EXPECT_FALSE(tables.send_server({{"type", "party_queue"}}));
    EXPECT_TRUE(tables.add_history_entry({{"game", "xeque"}}).isEmpty());
    EXPECT_FALSE(tables.table_voice().ready);
    EXPECT_FALSE(tables.show_result(QStringLiteral("victory"), 0, {}));
    EXPECT_FALSE(tables.result_overlay_showing());
    EXPECT_FALSE(tables.table_chat().bound());
    tables.voice_press();
    tables.cover_home(true);
    tables.table_player_card().close();
    EXPECT_EQ(tables.frame_clock(), nullptr);
}

}  // namespace
}  // namespace stage::testing
