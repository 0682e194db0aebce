// The match clocks over a slow network: two real clients reach the stand-in through a proxy
// that holds every byte 200 ± 50 ms each way, and what each screen shows is held against the
// server's own clocks at the same instant.

#include <QElapsedTimer>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "fault_proxy/fault_proxy.h"
#include "match_rig.h"
#include "standin/chess_match.h"

namespace ranked_test {
namespace {

class ClockTransitRig : public MatchRig {
protected:
    faultnet::FaultProxy proxy;
    QElapsedTimer real;
    int states[2] = {0, 0};

    void SetUp() override
    {
        MatchRig::SetUp();
        // The server's real clock, far from the clients' so only a measured offset maps it.
        real.start();
        server->game().matches().now_ms = [this] { return 40'000'000 + real.elapsed(); };
        ASSERT_TRUE(proxy.listen(QStringLiteral("127.0.0.1"), quint16(server->game().port())));
        proxy.set_faults({.delay_ms = 200, .jitter_ms = 50});
        adjust_options = [this](account::AccountService::Options& o) {
            o.server_url = QStringLiteral("ws://127.0.0.1:%1").arg(proxy.port());
        };
    }

    // The largest gap, over `ms` of frames, between what either screen shows for either side
    // and the server's clock read at the same instant.
    qint64 worst_gap(Client& w, Client& b, int ms)
    {
        const QString id = w.casual.match_id;
        qint64 worst = 0;
        frames_until(
            [&] {
                const standin::ChessMatch* m = server->game().matches().match(id);
                if (!m) return true;
                const qint64 now = server->game().matches().now_ms();
                for (Client* c : {&w, &b})
                    for (const char color : {chess::WHITE, chess::BLACK}) {
                        const qint64 shown = c->casual.clock.remaining_ms(QString(QChar(color)));
                        worst = std::max(worst, std::abs(shown - m->remaining(color, now)));
                    }
                return false;
            },
            ms);
        return worst;
    }

    void count_states(Client& w, Client& b)
    {
        using C = ranked::RankedController;
        QObject::connect(&w.casual, &C::state_changed, [this] { ++states[0]; });
        QObject::connect(&b.casual, &C::state_changed, [this] { ++states[1]; });
    }
};

TEST_F(ClockTransitRig, BothClocksStayWithinATenthOfASecondOfTheServerThroughDelayAndResync)
{
    Client& a = guest();
    Client& b = guest();
    auto [w, bl] = pair(a, b, "casual_3min");
    count_states(*w, *bl);
    ASSERT_EQ(w->casual.clock.active, "w");
    EXPECT_LE(worst_gap(*w, *bl, 1500), 100) << "White's clock running";

    // Black's clock runs after the move; the state that says so spent ~200 ms on the way.
    ASSERT_TRUE(play("casual", *w, *bl, "e2", "e4"));
    EXPECT_EQ(w->casual.clock.active, "b");
    EXPECT_LE(worst_gap(*w, *bl, 1500), 100) << "Black's clock running";

    // A cut: both links drop, come back and sync again while Black's clock runs on.
    ASSERT_EQ(proxy.open_connections(), 2);
    proxy.cut(1500);
    const auto resyncing = [&] { return w->casual.resync_pending && bl->casual.resync_pending; };
    ASSERT_TRUE(frames_until(resyncing));
    ASSERT_TRUE(frames_until(
        [&] { return !w->casual.resync_pending && !bl->casual.resync_pending; }, 30000));
    const int before[2] = {states[0], states[1]};
    ASSERT_TRUE(frames_until([&] { return states[0] > before[0] && states[1] > before[1]; }));
    EXPECT_EQ(bl->casual.clock.active, "b");
    EXPECT_LE(worst_gap(*w, *bl, 1500), 100) << "after the resync";
}

}  // namespace
}  // namespace ranked_test
