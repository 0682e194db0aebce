// Whole games through a network that delays, loses and cuts: 200 ± 50 ms each way, a chunk in
// twenty late by a retransmission, and a 3 s cut every 10 s. Two scripted players finish a
// casual match against the stand-in and a private-room game against the room server; every
// move lands once, nobody loses on time because of the cuts, and each state the client
// shows puts both clocks within 100 ms of the server's own.

#include <QJsonDocument>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "../ranked/match_rig.h"
#include "../rooms/session_fixture.h"
#include "fault_proxy/fault_proxy.h"

namespace {

using ranked_test::Client;

// Blackburne's trap, fourteen plies to a mate by Black.
constexpr const char* TRAP[][2] = {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"},
                                   {"f1", "c4"}, {"c6", "d4"}, {"f3", "e5"}, {"d8", "g5"},
                                   {"e5", "f7"}, {"g5", "g2"}, {"h1", "f1"}, {"g2", "e4"},
                                   {"c4", "e2"}, {"d4", "f3"}};
constexpr int PLIES = int(std::size(TRAP));
const QStringList TRAP_SAN = {"e4", "e5", "Cf3", "Cc6", "Bc4", "Cd4", "Cxe5",
                              "Dg5", "Cxf7", "Dxg2", "Tf1", "Dxe4+", "Be2", "Cf3#"};
// A person looks at the board before moving; the answer of the last move has long arrived.
constexpr qint64 THINK_MS = 1100;

faultnet::Faults bad_network()
{
    return {.delay_ms = 200, .jitter_ms = 50, .loss = 0.05, .loss_hold_ms = 250};
}

chess::Cell cell(const char* name)
{
    return {name[0] - 'a', 8 - (name[1] - '0')};
}

QString through(const QString& url, quint16 port)
{
    QUrl u(url);
    u.setPort(port);
    return u.toString();
}

class BadNetworkMatch : public ranked_test::MatchRig {
protected:
    faultnet::FaultProxy proxy;
    QElapsedTimer real;

    void SetUp() override
    {
        MatchRig::SetUp();
        // The server's clocks run on real time here: the cuts must cost what they cost.
        real.start();
        server->game().matches().now_ms = [this] { return 1000 + real.elapsed(); };
        ASSERT_TRUE(proxy.listen(QStringLiteral("127.0.0.1"), quint16(server->game().port())));
        adjust_options = [this](account::AccountService::Options& o) {
            o.server_url = through(o.server_url, proxy.port());
        };
    }
    int server_ply(const QString& id)
    {
        const standin::ChessMatch* m = server->game().matches().match(id);
        return m ? m->rules.ply : -1;
    }
    qint64 server_remaining(const QString& id, char color)
    {
        auto& engine = server->game().matches();
        const standin::ChessMatch* m = engine.match(id);
        return m ? m->remaining(color, engine.now_ms()) : -1;
    }
};

TEST_F(BadNetworkMatch, ACasualMatchThroughCutsLandsEveryMoveOnceAndKeepsTheClocks)
{
    Client& a = guest();
    Client& b = guest();
    proxy.set_faults(bad_network());
    auto [w, bl] = pair(a, b, "casual_3min");
    ASSERT_TRUE(w && bl);
    const QString id = w->casual.match_id;
    proxy.cut_every(10000, 3000);

    // Each state a client shows is compared with the server's clocks at that instant.
    qint64 worst = 0;
    int samples = 0;
    for (Client* c : {w, bl}) {
        QObject::connect(&c->casual, &ranked::RankedController::state_changed, [&, c] {
            if (!c->casual.in_match() || c->casual.clock.active.isEmpty()) return;
            // A state the opponent's next move overtook on the way shows a position the server
            // has left; its clocks are compared when they are current.
            if (server_ply(id) != c->casual.rules.ply) return;
            for (char color : {chess::WHITE, chess::BLACK}) {
                const qint64 server = server_remaining(id, color);
                if (server < 0) return;
                const QString key = color == chess::WHITE ? "w" : "b";
                worst = std::max(worst, std::abs(c->casual.clock.remaining_ms(key) - server));
            }
            ++samples;
        });
    }

    int attempts = 0;
    qint64 turn_seen_at = -1;
    int turn_ply = -1;
    const bool done = frames_until([&] {
        if (!w->results.empty() && !bl->results.empty()) return true;
        const int ply = w->casual.rules.ply;
        if (ply >= PLIES) return false;
        Client& mover = ply % 2 == 0 ? *w : *bl;
        if (mover.casual.rules.ply != ply || !mover.casual.can_interact()) return false;
        if (turn_ply != ply) {
            turn_ply = ply;
            turn_seen_at = real.elapsed();
        }
        // A refused move (no link yet, or one dropped with a notice) is tried again.
        if (real.elapsed() - turn_seen_at < THINK_MS || mover.casual.pending) return false;
        if (mover.casual.request_move(cell(TRAP[ply][0]), cell(TRAP[ply][1]))) {
            turn_seen_at = real.elapsed() + 5000;
        } else {
            turn_seen_at = real.elapsed() - THINK_MS + 300;
        }
        ++attempts;
        return false;
    }, 150000);
    ASSERT_TRUE(done) << "ply " << w->casual.rules.ply << " / " << bl->casual.rules.ply
                      << " after " << attempts << " attempts";
    proxy.cut_every(0, 0);

    EXPECT_EQ(w->casual.san_log, TRAP_SAN);
    EXPECT_EQ(bl->casual.san_log, TRAP_SAN);
    for (Client* c : {w, bl}) {
        ASSERT_EQ(c->results.size(), 1u);
        EXPECT_EQ(c->results[0].value("reason").toString(), "mate")
            << QJsonDocument(c->results[0]).toJson().toStdString();
    }
    EXPECT_EQ(bl->results[0].value("outcome").toString(), "win");
    EXPECT_GT(samples, PLIES);
    EXPECT_LE(worst, 100) << samples << " states compared";
}

class BadNetworkRoom : public rooms_test::SessionFixture {
protected:
    faultnet::FaultProxy proxy;

    void SetUp() override
    {
        SessionFixture::SetUp();
        ASSERT_TRUE(proxy.listen(QStringLiteral("127.0.0.1"), quint16(server->url().port())));
    }
    std::unique_ptr<rooms_test::Player> player_through_proxy(const char* name)
    {
        return std::make_unique<rooms_test::Player>(
            through(endpoint(), proxy.port()), dir.filePath(QString::fromLatin1(name) + ".cfg"));
    }
};

TEST_F(BadNetworkRoom, ARoomGameThroughCutsLandsEveryMoveOnce)
{
    auto white = player_through_proxy("white");
    auto black = player_through_proxy("black");
    proxy.set_faults(bad_network());
    seat_both(*white, *black);
    proxy.cut_every(10000, 3000);

    QElapsedTimer t;
    t.start();
    qint64 last = 0;
    qint64 turn_seen_at = -1;
    int turn_ply = -1;
    int clicks = 0;
    bool over = false;
    while (t.elapsed() < 150000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
        const qint64 now = t.elapsed();
        for (auto* p : {white.get(), black.get()}) p->session->advance(double(now - last) / 1000.0);
        last = now;
        if (white->board.game_over && black->board.game_over) {
            over = true;
            break;
        }
        const int ply = white->board.move_count;
        if (ply >= PLIES) continue;
        rooms_test::Player& mover = ply % 2 == 0 ? *white : *black;
        if (mover.board.move_count != ply || !mover.session->can_interact() ||
            mover.session->pending)
            continue;
        if (turn_ply != ply) {
            turn_ply = ply;
            turn_seen_at = now;
        }
        if (now - turn_seen_at < THINK_MS) continue;
        mover.play(TRAP[ply][0], TRAP[ply][1]);
        ++clicks;
        turn_seen_at = now;  // if the move did not leave, the player tries again later
    }
    proxy.cut_every(0, 0);
    ASSERT_TRUE(over) << "moves " << white->board.move_count << " / " << black->board.move_count
                      << " after " << clicks << " tries";
    EXPECT_EQ(white->board.move_count, PLIES);
    EXPECT_EQ(black->board.move_count, PLIES);
    EXPECT_EQ(white->session->revision, black->session->revision);
    // The mating knight stands on f3 on both boards.
    EXPECT_EQ(white->board.pieces.at(cell("f3")).code(), "bN");
    EXPECT_EQ(black->board.pieces.at(cell("f3")).code(), "bN");
}

}  // namespace
