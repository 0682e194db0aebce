// The store writes usage records and new guests in batches: a burst of them all lands, within
// the row caps, and a clean stop writes what was still waiting.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <vector>

#include "server_fixture.h"
#include "standin/store.h"
#include "standin_client.h"

using standin_test::Ws;

namespace {

class StandinStoreTest : public standin_test::ServerFixture {};

// A burst of interface records from one guest link, the whole burst answered by a pong.
void burst(Ws& ws, int count)
{
    for (int i = 0; i < count; ++i)
        ws.send({{"type", "ui_event"}, {"name", QStringLiteral("evento_%1").arg(i)}});
    ws.send({{"type", "ping"}});
}

}  // namespace

TEST_F(StandinStoreTest, ABurstOfRecordsAllLandsWithinTheRowCap)
{
    struct Case {
        const char* name;
        int sent;
        int cap;
        int kept;
    };
    const Case cases[] = {
        {"under the cap", 300, 20000, 300},
        {"over the cap: the newest stay", 300, 120, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tune = [&c](standin::StandinConfig& config) {
            config.limits.ui_burst = 1000;
            config.limits.ui_per_minute = 0;
            config.limits.ui_max_rows = c.cap;
        };
        restart();
        const int before = server->store().ui_record_count(QStringLiteral("ui_event"));
        Ws ws;
        ASSERT_TRUE(ws.open(server->game().url()));
        ASSERT_FALSE(ws.ask({{"type", "guest_auth"}, {"token", ""}}, "guest_state").isEmpty());
        burst(ws, c.sent);
        ASSERT_FALSE(ws.wait("pong").isEmpty());
        const QStringList kept = server->store().ui_records(QStringLiteral("ui_event"));
        ASSERT_EQ(int(kept.size()), std::min(c.cap, before + c.sent));
        // Oldest first, and the last one sent is the last kept.
        EXPECT_TRUE(kept.last().contains(QStringLiteral("evento_%1").arg(c.sent - 1)))
            << kept.last().toStdString();
        EXPECT_TRUE(kept.first().contains(QStringLiteral("evento_%1").arg(c.sent - c.kept)))
            << kept.first().toStdString();
    }
}

TEST_F(StandinStoreTest, AGuestMadeInABurstIsKnownAtOnceAndAfterARestart)
{
    // Twenty guests at once; each comes back with its token, on this server and the next.
    tune = [](standin::StandinConfig& c) { c.limits.guest_new_burst = 100; };
    restart();
    std::vector<std::unique_ptr<Ws>> links;
    for (int i = 0; i < 20; ++i) links.push_back(link());
    for (auto& ws : links) ws->send({{"type", "guest_auth"}, {"token", ""}});
    QStringList tokens, names;
    for (auto& ws : links) {
        const QJsonObject state = ws->wait(QStringLiteral("guest_state"));
        ASSERT_FALSE(state.isEmpty());
        tokens << state.value("token").toString();
        names << state.value("nickname").toString();
    }
    EXPECT_EQ(server->store().guest_count(), 20);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (round == 1) {
            links.clear();
            restart();
        }
        for (int i = 0; i < int(tokens.size()); ++i) {
            auto ws = link();
            const QJsonObject again =
                ws->ask({{"type", "guest_auth"}, {"token", tokens[i]}}, "guest_state");
            EXPECT_EQ(again.value("nickname").toString(), names[i]) << i;
            EXPECT_EQ(again.value("token").toString(), tokens[i]) << i;
        }
    }
}

TEST(StandinStoreBatch, ACleanStopWritesWhatWasStillWaiting)
{
    QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        standin::Store store;
        ASSERT_TRUE(store.open(dir.path()));
        // No event loop turns here: only the stop can write these.
        for (int i = 0; i < 50; ++i)
            store.add_ui_record(QStringLiteral("ui_event"), QStringLiteral("r%1").arg(i), 1, 0);
        store.add_tracking(QStringLiteral("{\"e\":[]}"), 1);
        store.add_guest(QStringLiteral("d1"), QStringLiteral("Convidado1234"), 1);
        EXPECT_EQ(store.waiting_usage(), 52);
    }
    standin::Store reopened;
    ASSERT_TRUE(reopened.open(dir.path()));
    const QStringList records = reopened.ui_records(QStringLiteral("ui_event"));
    ASSERT_EQ(records.size(), 50);
    EXPECT_EQ(records.first(), QStringLiteral("r0"));
    EXPECT_EQ(records.last(), QStringLiteral("r49"));
    EXPECT_EQ(reopened.tracking_count(), 1);
    EXPECT_EQ(reopened.guest_nickname(QStringLiteral("d1")), QStringLiteral("Convidado1234"));
}

TEST(StandinStoreBatch, ReadsAndWritesOfOneStatementInterleave)
{
    // Prepared once and run again: a read left unfinished must not hold back the writes after
    // it, and every run sees the values bound for it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    standin::Store store;
    ASSERT_TRUE(store.open(dir.path()));
    for (int i = 0; i < 5; ++i) {
        const QString id = QStringLiteral("u%1").arg(i);
        standin::Store::User u;
        u.id = id;
        u.email = id + QStringLiteral("@exemplo.com");
        u.provider = QStringLiteral("email");
        u.created_at = i;
        ASSERT_EQ(store.create_user(u), standin::Store::Write::Ok);
        ASSERT_TRUE(store.user_by_id(id).has_value());
        EXPECT_EQ(store.user_by_email(u.email)->id, id);
        EXPECT_FALSE(store.user_by_id(id + QStringLiteral("x")).has_value());
        EXPECT_EQ(store.create_user(u), standin::Store::Write::Taken);
    }
    ASSERT_TRUE(store.delete_user(QStringLiteral("u2")));
    EXPECT_FALSE(store.user_by_id(QStringLiteral("u2")).has_value());
    store.close();
    // Everything written reached the file.
    standin::Store reopened;
    ASSERT_TRUE(reopened.open(dir.path()));
    EXPECT_TRUE(reopened.user_by_id(QStringLiteral("u4")).has_value());
    EXPECT_FALSE(reopened.user_by_id(QStringLiteral("u2")).has_value());
}

TEST(StandinStoreBatch, TheLogIsCopiedBackOffTheGameThread)
{
    // SQLite no longer copies the log on a commit; if the store's own copier stopped
    // working, the log would grow by every row ever written.
    QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString log = QDir(dir.path()).filePath(QStringLiteral("standin.sqlite-wal"));
    const QString body(8 * 1024, QLatin1Char('x'));
    qint64 largest = 0;
    {
        standin::Store store;
        ASSERT_TRUE(store.open(dir.path()));
        for (int round = 0; round < 40; ++round) {
            for (int i = 0; i < 64; ++i) store.add_tracking(body, round);
            ASSERT_TRUE(store.checkpoint_now());
            largest = std::max(largest, QFileInfo(log).size());
        }
    }
    // Forty rounds of half a megabyte each.
    EXPECT_LT(largest, 4 * 1024 * 1024);
    standin::Store reopened;
    ASSERT_TRUE(reopened.open(dir.path()));
    EXPECT_EQ(reopened.tracking_count(), 40 * 64);
}
