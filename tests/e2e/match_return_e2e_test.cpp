// A ranked player whose link breaks and stays down past the grace comes back to the real
// stand-in process: the game's own client (account service, board, match controllers) asks
// for the match again and shows how it ended, as the player would have seen it live.

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include "../ranked/match_rig.h"
#include "fault_proxy/fault_proxy.h"
#include "ranked/ranked_ui.h"
#include "ui_kit/desk_art_modal.h"
#include "standin_process.h"

namespace {

using ranked_test::Client;

constexpr int GRACE_MS = 3000;
constexpr const char* PASSWORD = "segredo123";

class MatchReturn : public ::testing::Test {
protected:
    QTemporaryDir home;
    QTemporaryDir config_dir;
    account::e2e::StandinProcess standin;
    faultnet::FaultProxy proxy;
    platform::FrameClock clock;
    std::vector<std::unique_ptr<Client>> clients;

    void SetUp() override
    {
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        QFile config(config_dir.filePath(QStringLiteral("test.cfg")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("[auth]\npassword_iterations=1\n[limits]\nmatch_grace_ms=%1\n")
                         .arg(GRACE_MS)
                         .toUtf8());
        config.close();
        qputenv("VELDOR_STANDIN_START_MS", "0");
        qputenv("VELDOR_STANDIN_AI_WAIT_MS", "600000");
        const bool started = standin.start(0, 0, {QStringLiteral("--config"), config.fileName()});
        qunsetenv("VELDOR_STANDIN_START_MS");
        qunsetenv("VELDOR_STANDIN_AI_WAIT_MS");
        ASSERT_TRUE(started);
        ASSERT_TRUE(proxy.listen(QStringLiteral("127.0.0.1"), quint16(standin.game_port())));
    }
    void TearDown() override
    {
        clients.clear();
        standin.stop();
    }

    Client& player(const QString& email, const QString& nickname, bool through_proxy)
    {
        for (const char* name : {"guest_session.cfg", "account_session.cfg"})
            QFile::remove(platform::DataDir::file(QString::fromLatin1(name)));
        clients.push_back(std::make_unique<Client>());
        Client& c = *clients.back();
        account::AccountService::Options o = standin.client_options();
        if (through_proxy) {
            QUrl u(o.server_url);
            u.setPort(proxy.port());
            o.server_url = u.toString();
        }
        c.account.setup(o, &clock);
        c.ranked.setup(c.account.session(), &c.account, &c.board);
        c.casual.setup(c.account.session(), &c.account, &c.board);
        c.matches.setup(c.account.session(), {&c.ranked, &c.casual});
        c.account.sign_up(email, PASSWORD, nickname);
        EXPECT_TRUE(frames_until([&] { return c.account.has_profile(); })) << email.toStdString();
        return c;
    }
    bool frames_until(const std::function<bool()>& done, int timeout_ms = 20000)
    {
        return test_support::frames_until(clock, done, timeout_ms);
    }
    bool play(Client& mover, Client& other, const char* from, const char* to)
    {
        const int ply = mover.ranked.rules.ply;
        if (!mover.ranked.request_move({from[0] - 'a', 8 - (from[1] - '0')},
                                       {to[0] - 'a', 8 - (to[1] - '0')}))
            return false;
        return frames_until([&] {
            return mover.board.move_count == ply + 1 && other.board.move_count == ply + 1;
        });
    }
};

TEST_F(MatchReturn, APlayerBackAfterLosingTheSeatSeesTheResultOfTheMatch)
{
    Client& away = player(QStringLiteral("ana@veldor.com"), QStringLiteral("Ana"), true);
    Client& there = player(QStringLiteral("beto@veldor.com"), QStringLiteral("Beto"), false);
    away.ranked.queue(QStringLiteral("ranked_10min"));
    ASSERT_TRUE(frames_until([&] { return away.ranked.searching; }));
    there.ranked.queue(QStringLiteral("ranked_10min"));
    ASSERT_TRUE(frames_until([&] {
        return away.ranked.status == "playing" && there.ranked.status == "playing";
    }));
    const QString id = away.ranked.match_id;
    Client& white = away.ranked.human_color == chess::WHITE ? away : there;
    Client& black = &white == &away ? there : away;
    ASSERT_TRUE(play(white, black, "e2", "e4"));
    ASSERT_TRUE(play(black, white, "e7", "e5"));

    // The network breaks for longer than the grace: the seat is lost while the link is down.
    proxy.cut(GRACE_MS + 3000);
    ASSERT_TRUE(frames_until([&] { return !there.results.empty(); }, GRACE_MS + 10000));
    EXPECT_EQ(there.results.back().value("outcome").toString(), QStringLiteral("win"));
    EXPECT_TRUE(away.results.empty());

    // The match screens of the one who is away, as the desktop shows them.
    qputenv("VELDOR_END_PAUSE", "0");
    QWidget window;
    window.resize(1280, 720);
    auto* screens = new ranked::RankedUi(&window);
    screens->kind = QStringLiteral("ranked");
    screens->stage.phone = [] { return false; };
    screens->stage.mode = [] { return QStringLiteral("ranked"); };
    screens->setup(&away.account, &away.ranked);
    window.show();
    screens->resize(window.size());

    // Back on the network, the client asks for its match and is told how it ended.
    ASSERT_TRUE(frames_until([&] { return !away.results.empty(); }, 30000));
    const QJsonObject shown = away.results.back();
    EXPECT_FALSE(shown.value("unknown").toBool());
    EXPECT_EQ(shown.value("match_id").toString(), id);
    EXPECT_EQ(shown.value("outcome").toString(), QStringLiteral("loss"));
    EXPECT_EQ(shown.value("reason").toString(), QStringLiteral("abandon"));
    EXPECT_EQ(away.ranked.last_result.value("outcome").toString(), QStringLiteral("loss"));
    EXPECT_EQ(away.ranked.status, QStringLiteral("finished"));
    EXPECT_TRUE(away.board.game_over);
    EXPECT_EQ(away.board.status, QStringLiteral("DERROTA"));
    // The standing the result card shows is the account's new one.
    EXPECT_TRUE(shown.value("stats").isObject());
    EXPECT_EQ(away.results.size(), 1u);
    // The result card, not the notice of a match that vanished.
    ASSERT_TRUE(frames_until([&] { return screens->screen == QLatin1String("result"); }, 3000));
    EXPECT_TRUE(screens->desk_modal()->is_open());
    EXPECT_EQ(screens->button(QStringLiteral("ClosedBack")), nullptr);
    qunsetenv("VELDOR_END_PAUSE");
}

}  // namespace
