/*
 * Checks how MarchaAccess decides whether a player may start a match, with the server link, the
 * club answer and the date replaced by plain fields of a fixture. A question goes out through the
 * send callback into server.sent; the test then plays the server by handing a reply to receive,
 * and looks at the callback's result and at the states collected in infos. When the server can't
 * be reached, a send fails or no answer comes in time, the decision falls to a count kept in a
 * file in a temporary directory. Time passes only when a test steps the clock, so waits take no
 * real time.
 */
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QTemporaryDir>

#include "marcha/marcha_access.h"
#include "platform/frame_clock.h"
#include "platform/ini_settings.h"

// Today's MARCHA REAL access: the device count on a date the test sets, the server's answers
// matched to their own questions, and the waits on the frame clock.
namespace {

using marcha::AccessInfo;
using marcha::MarchaAccess;

// Two separate ways to fail: with reachable false no question is sent at all, while with send_ok
// false the message is recorded in sent and then reported as not sent.
struct FakeServer {
    bool reachable = true;
    bool send_ok = true;
    QList<QJsonObject> sent;
};

// access is declared last so that it is destroyed first, while the clock and the fields its
// callbacks read still exist.
class Access : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::FrameClock clock;
    FakeServer server;
    bool club = false;
    QDate day{2027, 1, 1};
    QList<AccessInfo> infos;
    std::unique_ptr<MarchaAccess> access;

    // A test may call this again to change the settings. The MarchaAccess is replaced, but the
    // count file, the clock, the date and the collected infos carry over.
    void make(MarchaAccess::Settings settings = {})
    {
        access = std::make_unique<MarchaAccess>();
        access->daily_path = dir.filePath("marcha_daily.cfg");
        // Reads day at each call, so a test moves to the next date by changing the field.
        access->today = [this] { return day; };
        access->setup({[this] { return server.reachable; },
                       [this](const QJsonObject& m) {
                           server.sent << m;
                           return server.send_ok;
                       }},
                      [this] { return club; }, &clock, settings);
        QObject::connect(access.get(), &MarchaAccess::changed,
                         [this](const AccessInfo& i) { infos << i; });
    }
    void SetUp() override { make(); }

    // One start; nullopt while its answer is still awaited.
    std::optional<bool> start()
    {
        // The callback writes to this local by reference, so use start() just where the answer
        // comes before request_start returns: server out of reach, unlimited play or a failed
        // send. Tests that wait for a reply keep their own variable.
        std::optional<bool> out;
        access->request_start([&out](bool ok) { out = ok; });
        return out;
    }
    QString path() const { return dir.filePath("marcha_daily.cfg"); }
};

TEST(AccessLabels, FreeInfoByMatchesLeft)
{
    const QString note3 = QStringLiteral(
        "Membros do Club VELDOR jogam sem limite. Sem Club: 3 partidas por dia para experimentar.");
    // shown_left is what must be displayed: a left of -2 is shown as 0 and gives the same texts as
    // 0. The note takes its number from limit, as the row with 5 shows, and changes to another
    // text once nothing is left.
    struct Case {
        int left, limit;
        bool can_play;
        int shown_left;
        QString label, note;
    } cases[] = {
        {3, 3, true, 3, "3 PARTIDAS GRÁTIS HOJE", note3},
        {1, 3, true, 1, "1 PARTIDA GRÁTIS HOJE", note3},
        {0, 3, false, 0, "PARTIDAS GRÁTIS DE HOJE JÁ USADAS",
         "Volte amanhã para mais partidas grátis, ou assine o Club VELDOR para jogar sem limite."},
        {-2, 3, false, 0, "PARTIDAS GRÁTIS DE HOJE JÁ USADAS",
         "Volte amanhã para mais partidas grátis, ou assine o Club VELDOR para jogar sem limite."},
        {5, 5, true, 5, "5 PARTIDAS GRÁTIS HOJE",
         "Membros do Club VELDOR jogam sem limite. Sem Club: 5 partidas por dia para experimentar."},
    };
    for (const Case& c : cases) {
        const AccessInfo i = MarchaAccess::free_info(c.left, c.limit);
        EXPECT_EQ(i.can_play, c.can_play) << c.left;
        EXPECT_EQ(i.left.value_or(-1), c.shown_left) << c.left;
        EXPECT_EQ(i.label, c.label) << c.left;
        EXPECT_EQ(i.note, c.note) << c.left;
        EXPECT_FALSE(i.unlimited);
    }
}

TEST_F(Access, DeviceCountThreeStartsADayThenTheNextDayAgain)
{
    server.reachable = false;
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(start(), std::optional<bool>(true));
        EXPECT_EQ(MarchaAccess::local_used_today(path(), day), i);
    }
    // The fourth start is refused and must not be counted, so the file still says 3.
    EXPECT_EQ(start(), std::optional<bool>(false));
    EXPECT_EQ(infos.last().label, QStringLiteral("PARTIDAS GRÁTIS DE HOJE JÁ USADAS"));
    EXPECT_EQ(MarchaAccess::local_used_today(path(), day), 3);
    // With the server out of reach, nothing may even be attempted over the link.
    EXPECT_TRUE(server.sent.isEmpty());
    // The file still holds yesterday's 3, which doesn't count for the new date; the first start of
    // the day brings the count to 1 and not to 4.
    day = day.addDays(1);
    access->refresh();
    EXPECT_EQ(infos.last().label, QStringLiteral("3 PARTIDAS GRÁTIS HOJE"));
    EXPECT_EQ(start(), std::optional<bool>(true));
    EXPECT_EQ(MarchaAccess::local_used_today(path(), day), 1);
}

TEST_F(Access, DeviceFileReadingAndWriting)
{
    platform::IniSettings file(path());
    // A day without its count counts one; another day counts nothing.
    file.set_value("daily", "day", "2027-01-01");
    // An unrelated section, there to show that writing the count keeps the rest of the file.
    file.set_value("outro", "chave", 7);
    EXPECT_EQ(MarchaAccess::local_used_today(path(), day), 1);
    EXPECT_EQ(MarchaAccess::local_used_today(path(), day.addDays(1)), 0);
    EXPECT_EQ(MarchaAccess::local_used_today(dir.filePath("nenhum.cfg"), day), 0);
    // The day without a count was read as 1, so consuming one more must write 2.
    MarchaAccess::local_consume(path(), day);
    // A second object is opened so that the values come from the file and not from what the first
    // one holds in memory.
    platform::IniSettings again(path());
    EXPECT_EQ(again.int_value("daily", "used"), 2);
    EXPECT_EQ(again.int_value("outro", "chave"), 7);  // other content kept
    MarchaAccess::local_consume(path(), day);
    EXPECT_TRUE(MarchaAccess::local_played_today(path(), day));

    // The tutorial flag: missing means unseen; marking keeps it.
    const QString tut = dir.filePath("marcha.cfg");
    EXPECT_FALSE(MarchaAccess::tutorial_seen(tut));
    MarchaAccess::mark_tutorial_seen(tut);
    EXPECT_TRUE(MarchaAccess::tutorial_seen(tut));
}

TEST_F(Access, ClubAndTestPhaseNeedNoCount)
{
    server.reachable = false;
    club = true;
    // Five starts are more than the daily three, and the count must still be 0 afterwards:
    // unlimited play spends nothing.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(start(), std::optional<bool>(true));
    EXPECT_EQ(infos.last().label, QStringLiteral("CLUB VELDOR · PARTIDAS ILIMITADAS"));
    EXPECT_TRUE(infos.last().unlimited);
    EXPECT_EQ(MarchaAccess::local_used_today(path(), day), 0);
    // Club is switched off first, so that the unlimited access below can come from the test phase
    // setting alone.
    club = false;
    make({.test_phase_unlimited = true});
    EXPECT_EQ(start(), std::optional<bool>(true));
    EXPECT_EQ(infos.last().label, QStringLiteral("FASE DE TESTES · PARTIDAS LIVRES"));
    EXPECT_EQ(MarchaAccess::local_used_today(path(), day), 0);
}

TEST_F(Access, RefreshShowsCheckingThenTheServersState)
{
    struct Case {
        QJsonObject reply;
        QString label;
        bool unlimited;
    } cases[] = {
        {{{"type", "marcha_state"}, {"used", 1}, {"limit", 3}}, "2 PARTIDAS GRÁTIS HOJE", false},
        {{{"type", "marcha_state"}, {"unlimited", true}, {"free_for_all", true}},
         "FASE DE TESTES · PARTIDAS LIVRES", true},
        {{{"type", "marcha_state"}, {"unlimited", true}}, "CLUB VELDOR · PARTIDAS ILIMITADAS", true},
        {{{"type", "marcha_state"}, {"used", 9}, {"limit", 3}}, "PARTIDAS GRÁTIS DE HOJE JÁ USADAS",
         false},
        // A server without a count: the device's.
        {{{"type", "marcha_state"}, {"code", "not_configured"}}, "3 PARTIDAS GRÁTIS HOJE", false},
    };
    // Replies that have a count are shown as limit minus used: 3 - 1 leaves 2, and 3 - 9 falls
    // below zero and shows as used up. For unlimited replies, free_for_all decides between the
    // test phase label and the club label. The not_configured reply falls back to the device,
    // which has spent nothing and so shows 3.
    for (const Case& c : cases) {
        infos.clear();
        bool done = false;
        access->refresh([&done] { done = true; });
        // Exactly one state, the checking one, may be published before the reply. ASSERT protects
        // the access to infos[0] below.
        ASSERT_EQ(infos.size(), 1);
        EXPECT_TRUE(infos[0].checking);
        EXPECT_EQ(infos[0].label, QStringLiteral("VERIFICANDO ACESSO…"));
        EXPECT_EQ(server.sent.last().value("type").toString(), QStringLiteral("marcha_status"));
        EXPECT_FALSE(done);
        access->receive(c.reply);
        EXPECT_TRUE(done);
        EXPECT_EQ(infos.last().label, c.label);
        EXPECT_EQ(infos.last().unlimited, c.unlimited);
    }
    EXPECT_EQ(infos.last().note, QStringLiteral("Membros do Club VELDOR jogam sem limite. Sem Club: "
                                                "3 partidas por dia para experimentar."));
}

TEST_F(Access, StartAnswersFromTheServer)
{
    // A refusal with not_configured isn't final: the device decides instead, grants the start and
    // counts it, leaving 3 - 1 = 2. The other replies leave the device's count at 0, since the
    // server has decided. A refusal by limit also holds when the test phase setting is on.
    struct Case {
        const char* name;
        bool test_phase;
        QJsonObject reply;
        bool granted;
        int device_used;  // the device count afterwards
        QString label;
    } cases[] = {
        {"granted", false, {{"type", "marcha_granted"}, {"used", 2}, {"limit", 3}}, true, 0,
         "1 PARTIDA GRÁTIS HOJE"},
        {"granted without numbers", false, {{"type", "marcha_granted"}}, true, 0,
         "2 PARTIDAS GRÁTIS HOJE"},
        {"denied", false, {{"type", "marcha_denied"}, {"code", "limit"}}, false, 0,
         "PARTIDAS GRÁTIS DE HOJE JÁ USADAS"},
        {"denied during the test phase", true,
         {{"type", "marcha_denied"}, {"code", "limit"}, {"unlimited", true}}, false, 0,
         "PARTIDAS GRÁTIS DE HOJE JÁ USADAS"},
        {"not configured", false, {{"type", "marcha_denied"}, {"code", "not_configured"}}, true, 1,
         "2 PARTIDAS GRÁTIS HOJE"},
    };
    for (const Case& c : cases) {
        // Each case starts without a count file, so that a start counted by one can't change the
        // label of the next.
        QFile::remove(path());
        make({.test_phase_unlimited = c.test_phase});
        std::optional<bool> got;
        access->request_start([&got](bool ok) { got = ok; });
        // The caller must hear nothing until the reply is handed in.
        EXPECT_EQ(got, std::nullopt) << c.name;
        EXPECT_EQ(server.sent.last().value("type").toString(), QStringLiteral("marcha_start"));
        access->receive(c.reply);
        EXPECT_EQ(got, std::optional<bool>(c.granted)) << c.name;
        EXPECT_EQ(MarchaAccess::local_used_today(path(), day), c.device_used) << c.name;
        EXPECT_EQ(infos.last().label, c.label) << c.name;
    }
}

TEST_F(Access, AStatusAnswerNeverEndsAStartQuestion)
{
    // The lobby's refresh and the queue screen's start go out together.
    access->refresh();
    std::optional<bool> got;
    access->request_start([&got](bool ok) { got = ok; });
    // Both questions must have gone out; the second may neither replace the first nor wait for it.
    ASSERT_EQ(server.sent.size(), 2);
    // This reply updates the shown state to none left, yet the start goes on waiting for a granted
    // or denied reply.
    access->receive({{"type", "marcha_state"}, {"used", 3}, {"limit", 3}});
    EXPECT_EQ(got, std::nullopt);  // still waiting for its own answer
    EXPECT_EQ(infos.last().label, QStringLiteral("PARTIDAS GRÁTIS DE HOJE JÁ USADAS"));
    access->receive({{"type", "marcha_denied"}, {"used", 3}, {"limit", 3}, {"code", "limit"}});
    EXPECT_EQ(got, std::optional<bool>(false));
    EXPECT_EQ(MarchaAccess::local_used_today(path(), day), 0);
    // A start answer does not end a status question either; a late one is dropped.
    bool refreshed = false;
    access->refresh([&refreshed] { refreshed = true; });
    // No start is pending any more, so this grant belongs to no question and must leave the status
    // question open.
    access->receive({{"type", "marcha_granted"}});
    EXPECT_FALSE(refreshed);
    access->receive({{"type", "marcha_state"}, {"used", 0}});
    EXPECT_TRUE(refreshed);
}

TEST_F(Access, NoAnswerWithinSixSecondsOrAFailedSendFallsBackToTheDevice)
{
    std::optional<bool> got;
    access->request_start([&got](bool ok) { got = ok; });
    // 59 steps of 0.1 make 5.9 seconds, just short of the limit. The 60th brings the sum to about
    // 6, and the further 0.01 makes up for rounding in the added fractions.
    for (int i = 0; i < 59; ++i) clock.step(0.1);
    EXPECT_EQ(got, std::nullopt);
    clock.step(0.1);
    clock.step(0.01);
    EXPECT_EQ(got, std::optional<bool>(true));
    // The device granted the start, so it also has to count it.
    EXPECT_EQ(MarchaAccess::local_used_today(path(), day), 1);
    // The server's answer after the wait changes nothing.
    access->receive({{"type", "marcha_denied"}, {"code", "limit"}});
    // Still 3 - 1 = 2: the late refusal neither takes back the start nor changes what is shown.
    EXPECT_EQ(infos.last().label, QStringLiteral("2 PARTIDAS GRÁTIS HOJE"));

    // A failed send goes to the device at once, without a step of the clock, and brings its count
    // to 2.
    server.send_ok = false;
    EXPECT_EQ(start(), std::optional<bool>(true));
    EXPECT_EQ(MarchaAccess::local_used_today(path(), day), 2);
    // A lost link ends what it carried.
    server.send_ok = true;
    bool refreshed = false;
    access->refresh([&refreshed] { refreshed = true; });
    // Losing the link must call the callback of the open question, or a screen waiting for it
    // would hang until the time limit; afterwards nothing may be left waiting.
    access->link_lost();
    EXPECT_TRUE(refreshed);
    EXPECT_FALSE(access->waiting());
}

}  // namespace
