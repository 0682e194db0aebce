#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTemporaryDir>

#include "../standin/standin_client.h"
#include "platform/ini_settings.h"
#include "standin/standin_server.h"
#include "telemetry/app_track.h"
#include "telemetry/screen_tracker.h"
#include "telemetry/web_track.h"

namespace {

using telemetry::AppTrack;

// Owns all the state that the tracker's callbacks read, so the tracker must not outlive it.
// TearDown() therefore deletes the tracker while the clocks still exist.
class AppTrackTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<standin::StandinServer> server;
    // Milliseconds for the tracker's monotonic clock; step() moves it. The wall clock below it is
    // in seconds and moves only when a test changes it, so time away from the app can pass without
    // any update.
    qint64 mono_ms = 1000;
    qint64 wall_s = 1'800'000'000;
    std::unique_ptr<AppTrack> owned;
    AppTrack* track = nullptr;

    void SetUp() override { QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false")); }
    void TearDown() override
    {
        // The facade holds this pointer in static state, so it is cleared before the tracker is
        // deleted and cannot carry over into the next test.
        telemetry::WebTrack::set_app_track(nullptr);
        owned.reset();
    }

    void start_server()
    {
        standin::StandinConfig c = standin::StandinConfig::defaults();
        // Port 0 lets the system pick a free port, so parallel runs do not collide. The real
        // address is then read from the running server with game().url().
        c.game_port = 0;
        c.auth_port = 0;
        c.data_dir = dir.filePath(QStringLiteral("server"));
        c.password_iterations = 1;
        server = std::make_unique<standin::StandinServer>(c);
        ASSERT_TRUE(server->start());
    }
    AppTrack::Options options(const QString& server_url) 
    {
        AppTrack::Options o;
        o.platform = QStringLiteral("linux");
        o.server_url = server_url;
        // Reads the member at each call rather than copying it, so a later change to mono_ms or
        // wall_s is seen by a tracker that is already set up.
        o.now_ms = [this] { return mono_ms; };
        o.wall_s = [this] { return wall_s; };
        o.window_size = [] { return QSize(1920, 1080); };
        o.lang = QStringLiteral("pt");
        o.os = QStringLiteral("6");
        o.version = QStringLiteral("0.38");
        // The file lives in the fixture's temporary directory: it survives repeated make() calls
        // within a test, but no other test sees it.
        o.visitor_file = dir.filePath(QString::fromLatin1(AppTrack::VISITOR_FILE));
        // Without its own timer the tracker advances only through step(), which keeps the batch
        // delays exact.
        o.own_timer = false;
        return o;
    }
    // May be called again in the same test: the new tracker replaces and deletes the old one, so
    // pointers or references taken from the old one are dead afterwards. With no address the
    // tracker queues records but sends nothing.
    void make(const QString& server_url = {})
    {
        owned = std::make_unique<AppTrack>();
        owned->setup(options(server_url));
        track = owned.get();
    }
    void step(double seconds)
    {
        // The clock moves before the update, so whatever the tracker stamps during that update
        // carries the new time. The product is cut to whole milliseconds, so 0.06 s adds 60.
        mono_ms += qint64(seconds * 1000);
        track->update(seconds);
    }
    QList<QJsonObject> batches()
    {
        QList<QJsonObject> out;
        // One object per request body, in the order the store returns them. A body that is not a
        // JSON object becomes an empty object and still counts towards the size.
        for (const QString& body : server->store().tracking_bodies())
            out << QJsonDocument::fromJson(body.toUtf8()).object();
        return out;
    }
    bool wait_idle()
    {
        return standin_test::spin_until([this] { return !track->in_flight(); });
    }
    static QJsonObject rec(const char* kind, const QString& n = {})
    {
        QJsonObject r{{"k", kind}};
        // An empty name leaves the key out altogether, which differs from sending "n" as an empty
        // string.
        if (!n.isEmpty()) r["n"] = n;
        return r;
    }
};

// The scheme maps wss to https and ws to http, host and port are kept, and path and query give way
// to /t. Surrounding spaces are ignored. Another scheme, an empty text or a missing host gives an
// empty address.
TEST(AppTrackUrl, ComesFromTheGameServerAddress)
{
    const std::pair<const char*, const char*> rows[] = {
        {"wss://jogo.exemplo.com/ws", "https://jogo.exemplo.com/t"},
        {"  ws://127.0.0.1:18080  ", "http://127.0.0.1:18080/t"},
        {"ws://host:1/a/b?c=d", "http://host:1/t"},
        {"https://jogo.exemplo.com", ""},
        {"", ""},
        {"ws://", ""},
    };
    for (const auto& [in, out] : rows)
        EXPECT_EQ(AppTrack::track_url_from(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST_F(AppTrackTest, KeepsOnlyTheNewest200RecordsWhileItCannotSend)
{
    make();  // no server address: nothing is ever sent
    // The 249 pushes and the automatic "load" make 250 records, so the oldest 50 fall out: the
    // "load" and numbers 2 to 50.
    for (int i = 2; i <= 250; ++i) track->push(rec("hb", QString::number(i)));
    step(10);
    ASSERT_EQ(track->queue().size(), AppTrack::QUEUE_LIMIT);
    // Record 1 was the visit's "load"; records 51 to 250 remain.
    EXPECT_EQ(track->queue().first().value("n").toString(), QStringLiteral("51"));
    EXPECT_EQ(track->queue().last().value("n").toString(), QStringLiteral("250"));
}

TEST_F(AppTrackTest, DropsARepeatedScreenAndFillsAClickFromTheLastOne)
{
    make();
    track->push(rec("screen", QStringLiteral("Home (Início)")));
    track->push(rec("screen", QStringLiteral("Home (Início)")));
    // The empty "s" is filled in from the last screen. The empty record pushed next is ignored,
    // which is why the queue holds three records and not four.
    track->push({{"k", "click"}, {"n", ""}, {"id", "PlayButton"}, {"s", ""}});
    track->push({});
    const auto& q = track->queue();
    ASSERT_EQ(q.size(), 3);  // load, screen, click
    EXPECT_EQ(q.at(2).value("s").toString(), QStringLiteral("Home (Início)"));
    // Leaving adds an "exit" record that names the last button and the last screen. The click had
    // no text, so its id stands in "b".
    track->app_paused();
    EXPECT_EQ(track->queue().last().value("k").toString(), QStringLiteral("exit"));
    EXPECT_EQ(track->queue().last().value("b").toString(), QStringLiteral("PlayButton"));
    EXPECT_EQ(track->queue().last().value("s").toString(), QStringLiteral("Home (Início)"));
}

TEST_F(AppTrackTest, SendsBatchesOf40ThenTheRestWithTheFirstCarryingTheVisit)
{
    start_server();
    make(server->game().url());
    // With the "load" already queued this makes 95 records, which go out as 40 + 40 + 15. The
    // pushes do not lengthen the short delay that "load" armed.
    for (int i = 0; i < 94; ++i) track->push(rec("hb", QString::number(i)));
    ASSERT_EQ(track->queue().size(), 95);
    EXPECT_DOUBLE_EQ(track->batch_timer(), AppTrack::FAST_DELAY_S);  // armed by "load"
    step(0.06);
    ASSERT_TRUE(wait_idle());
    // The follow-up waits 0.3 s after the previous request completed.
    EXPECT_DOUBLE_EQ(track->batch_timer(), AppTrack::FOLLOW_UP_DELAY_S);
    step(0.2);
    EXPECT_EQ(batches().size(), 1);
    // 0.2 s left about 0.1 s of the follow-up delay, so 0.11 s carries it past zero and the second
    // batch leaves.
    step(0.11);
    ASSERT_TRUE(wait_idle());
    step(0.31);
    ASSERT_TRUE(wait_idle());
    const QList<QJsonObject> got = batches();
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0]["e"].toArray().size(), 40);
    EXPECT_EQ(got[1]["e"].toArray().size(), 40);
    EXPECT_EQ(got[2]["e"].toArray().size(), 15);
    EXPECT_TRUE(got[0].contains("u") && got[0].contains("d"));
    EXPECT_FALSE(got[1].contains("u") || got[1].contains("d"));
    const QJsonObject d = got[0]["d"].toObject();
    EXPECT_EQ(d["w"].toInt(), 1920);
    EXPECT_EQ(d["app"].toString(), QStringLiteral("linux"));
    EXPECT_EQ(got[0]["u"].toObject()["fb"], QJsonValue(false));
    EXPECT_EQ(got[0]["e"].toArray().first().toObject()["k"].toString(), QStringLiteral("load"));
    for (const QJsonObject& b : got) {
        EXPECT_TRUE(AppTrack::is_valid_id(b["sid"].toString()));
        EXPECT_TRUE(AppTrack::is_valid_id(b["vid"].toString()));
        EXPECT_EQ(b["sid"], got[0]["sid"]);
    }
    EXPECT_TRUE(track->queue().isEmpty());
}

TEST_F(AppTrackTest, ARecordPushedDuringARequestArmsTheLongTimer)
{
    start_server();
    make(server->game().url());
    step(0.06);
    ASSERT_TRUE(track->in_flight());
    track->push(rec("screen", QStringLiteral("Ligas")));
    // The "load" is still on its way here, so the new record starts the long delay. Completion
    // must not replace a running timer with the 0.3 s follow-up, which the check for more than 3.9
    // s below would reveal.
    EXPECT_DOUBLE_EQ(track->batch_timer(), AppTrack::BATCH_DELAY_S);
    ASSERT_TRUE(wait_idle());
    EXPECT_GT(track->batch_timer(), 3.9);  // left as it was
    step(4.1);
    ASSERT_TRUE(wait_idle());
    EXPECT_EQ(batches().size(), 2);
}

TEST_F(AppTrackTest, AnInvalidVisitorIdIsReplacedAndSaved)
{
    const QString file = dir.filePath(QString::fromLatin1(AppTrack::VISITOR_FILE));
    const QString valid = QString(32, u'7');
    // The cases are no id, capital letters, 31 characters, a letter outside hexadecimal, and a
    // good one: an id is exactly 32 lowercase hexadecimal digits.
    for (const QString& stored : {QString(), QStringLiteral("ABCDEF0123456789ABCDEF0123456789"),
                                  QString(31, u'a'), QString(32, u'g'), valid}) {
        // Each make() saves an id, so without this removal the first case, which stores nothing,
        // would be the only one to start clean.
        QFile::remove(file);
        if (!stored.isEmpty()) platform::IniSettings(file).set_value("track", "vid", stored);
        make();
        const QString vid = track->ids()["vid"].toString();
        EXPECT_TRUE(AppTrack::is_valid_id(vid)) << stored.toStdString();
        // Checks both directions at once: a valid id must be kept and any other must be replaced.
        EXPECT_EQ(vid == stored, stored == valid) << stored.toStdString();
        EXPECT_EQ(platform::IniSettings(file).string_value("track", "vid"), vid);
        EXPECT_NE(track->ids()["sid"].toString(), vid);
    }
}

TEST_F(AppTrackTest, LeavingAndComingBack)
{
    start_server();
    make(server->game().url());
    step(0.06);
    ASSERT_TRUE(wait_idle());
    const QString first_sid = track->ids()["sid"].toString();

    // A pause sends "exit" at once; a second pause (a cancelled close) sends nothing more.
    track->app_paused();
    ASSERT_TRUE(wait_idle());
    track->app_paused();
    ASSERT_TRUE(wait_idle());
    ASSERT_EQ(batches().size(), 2);
    EXPECT_EQ(batches()[1]["e"].toArray().first().toObject()["k"].toString(), QStringLiteral("exit"));

    // Back within 30 minutes: the same visit.
    wall_s += 1800;
    track->app_resumed();
    EXPECT_EQ(track->queue().last()["k"].toString(), QStringLiteral("back"));
    EXPECT_EQ(track->ids()["sid"].toString(), first_sid);

    // Back after more: a new visit whose first batch carries the origin again.
    track->app_paused();
    ASSERT_TRUE(wait_idle());
    wall_s += 1801;
    track->app_resumed();
    EXPECT_NE(track->ids()["sid"].toString(), first_sid);
    EXPECT_EQ(track->queue().last()["k"].toString(), QStringLiteral("load"));
    EXPECT_EQ(track->queue().last()["t"].toDouble(), 0.0);
    step(0.06);
    ASSERT_TRUE(wait_idle());
    const QJsonObject last = batches().last();
    EXPECT_TRUE(last.contains("d"));
    EXPECT_EQ(last["sid"].toString(), track->ids()["sid"].toString());
}

TEST_F(AppTrackTest, HeartbeatAndLoadTime)
{
    make();
    // 2345 ms is reported as 2.3 s, with one decimal. The second done() adds no record.
    mono_ms += 2345;
    track->done();
    track->done();
    int loads = 0;
    for (const QJsonObject& r : track->queue())
        if (r["k"] == "load" && r["n"] == "done") {
            ++loads;
            EXPECT_DOUBLE_EQ(r["v"].toDouble(), 2.3);
        }
    EXPECT_EQ(loads, 1);
    // 599 steps give 59.9 s, just short of the 60 s period, and the extra 0.11 s passes it despite
    // rounding. The 2345 ms added by hand do not count: the clock already stands 62.245 s after
    // set-up when no heartbeat is expected yet.
    for (int i = 0; i < 599; ++i) step(0.1);
    EXPECT_NE(track->queue().last()["k"].toString(), QStringLiteral("hb"));
    step(0.11);
    EXPECT_EQ(track->queue().last()["k"].toString(), QStringLiteral("hb"));
}

TEST_F(AppTrackTest, ScreensAndPressesReachTheStandInThroughTheFacade)
{
    start_server();
    telemetry::AppTrack::set_platform(QStringLiteral("linux"));
    make(server->game().url());
    // Must come before the screen tracker runs, since its records reach the app tracker only
    // through the facade.
    telemetry::WebTrack::set_app_track(track);
    QWidget root;
    auto* play = new QPushButton(QStringLiteral("JOGAR"), &root);
    root.show();
    std::optional<QString> page = QStringLiteral("main");
    telemetry::ScreenTracker tracker;
    telemetry::ScreenTracker::StageView view;
    view.hub_page = [&] { return page; };
    view.root = &root;
    view.manual = true;
    tracker.setup(view, nullptr);
    // A label is reported at its third computation, so three updates of 0.4 s put the screen
    // record ahead of the click.
    for (int i = 0; i < 3; ++i) tracker.update(0.4);
    play->click();
    step(4.1);
    ASSERT_TRUE(wait_idle());
    telemetry::AppTrack::reset_platform();
    QStringList kinds;
    // Flattens all batches into one list, so the check covers the order of the records and not how
    // they were split into requests.
    for (const QJsonObject& b : batches())
        for (const QJsonValue& r : b["e"].toArray())
            kinds << r["k"].toString() + QLatin1Char(':') + r["n"].toString() + QLatin1Char(':') +
                         r["s"].toString();
    EXPECT_EQ(kinds, QStringList({"load:start:", "screen:Home (Início):", "click:JOGAR:Home (Início)"}));
}

}  // namespace
