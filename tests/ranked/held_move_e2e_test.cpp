// A move made while the game link is down, through a real stand-in and a cutting proxy: held
// and drawn like a premove, sent once when the link is back on the same position, else dropped
// with a notice. Nothing is lost or doubled, and no board shows a move the server did not take.

#include <QJsonArray>
#include <algorithm>

#include "fault_proxy/fault_proxy.h"
#include "match_rig.h"
#include "online/server_link.h"
#include "ranked/online_texts.h"
#include "standin/chess_match.h"

namespace ranked_test {
namespace {

chess::Cell sq(const char* name)
{
    return {name[0] - 'a', 8 - (name[1] - '0')};
}

class HeldMoveRig : public MatchRig {
protected:
    faultnet::FaultProxy proxy;
    Client* mover = nullptr;
    Client* other = nullptr;
    std::vector<QJsonObject> mover_errors;

    void SetUp() override
    {
        MatchRig::SetUp();
        ASSERT_TRUE(proxy.listen(QStringLiteral("127.0.0.1"), quint16(server->game().port())));
    }
    void TearDown() override { clients.clear(); }

    // A casual match of a guest whose link runs through the proxy against one on a direct
    // link, brought to the proxied guest's move.
    void start_match()
    {
        adjust_options = [this](account::AccountService::Options& o) {
            o.server_url = QStringLiteral("ws://127.0.0.1:%1").arg(proxy.port());
        };
        Client& a = guest();
        adjust_options = nullptr;
        Client& b = guest();
        pair(a, b, QStringLiteral("casual_5min"));
        mover = &a;
        other = &b;
        if (a.casual.human_color == chess::BLACK) {
            ASSERT_TRUE(play(QStringLiteral("casual"), b, a, "e2", "e4"));
        }
        QObject::connect(&a.account.session().link(), &online::ServerLink::message,
                         [this](const QJsonObject& m) {
                             if (m.value("type").toString() == "casual_error") mover_errors.push_back(m);
                         });
    }
    bool white() const { return mover->casual.human_color == chess::WHITE; }
    const chess::Rules& server_rules() const
    {
        return server->game().matches().match(mover->casual.match_id)->rules;
    }
    // The proxy cuts the mover's link for `ms`; returns once the mover knows.
    bool cut(int ms)
    {
        proxy.cut(ms);
        return frames_until([&] { return mover->casual.resync_pending; });
    }
    void click(const char* from, const char* to)
    {
        mover->board.click_cell(sq(from));
        mover->board.click_cell(sq(to));
    }
    bool back_and_resynced()
    {
        return frames_until([&] {
            return mover->account.online_ready() && !mover->casual.resync_pending &&
                   !mover->board.premove_held;
        }, 30000);
    }
    // A little more time on both links, for anything late (a second send, its refusal).
    void settle() { frames_until([] { return false; }, 600); }
    // The link comes back, both boards reach `count` moves, and anything late has arrived.
    bool lands_on_both_boards(int count)
    {
        if (!back_and_resynced()) return false;
        const bool both = frames_until([&] {
            return mover->board.move_count == count && other->board.move_count == count;
        });
        settle();
        return both;
    }
    int notices() const
    {
        return int(std::count(mover->problems.begin(), mover->problems.end(),
                              ranked::OnlineTexts::MOVE_NOT_SENT));
    }
};

TEST_F(HeldMoveRig, AMoveMadeWhileTheLinkIsDownIsShownAsPremoveAndSentOnceWhenItIsBack)
{
    start_match();
    const int ply = mover->casual.rules.ply;
    const char* from = white() ? "d2" : "d7";
    const char* to = white() ? "d4" : "d5";
    // Premoves switched off do not hide it: it is the player's move waiting, not a premove.
    mover->board.set_premove_enabled(false);
    ASSERT_TRUE(cut(3000));
    click(from, to);
    EXPECT_TRUE(mover->board.premove_held);
    EXPECT_EQ(mover->board.premove_from, sq(from));
    EXPECT_EQ(mover->board.premove_to, sq(to));
    // Not played on any board, nor on the server.
    EXPECT_EQ(mover->board.pieces.at(sq(from)).kind, 'P');
    EXPECT_TRUE(mover->board.pieces.at(sq(to)).empty());
    EXPECT_EQ(mover->board.move_count, ply);
    EXPECT_EQ(other->board.move_count, ply);
    EXPECT_EQ(server_rules().ply, ply);

    ASSERT_TRUE(lands_on_both_boards(ply + 1));
    EXPECT_EQ(server_rules().ply, ply + 1);
    EXPECT_EQ(server_rules().board.at(sq(to)).kind, 'P');
    EXPECT_TRUE(mover_errors.empty()) << "a second send was refused";
    for (Client* c : {mover, other}) {
        EXPECT_EQ(c->board.move_count, ply + 1);
        EXPECT_EQ(c->board.pieces.at(sq(to)).kind, 'P');
        EXPECT_TRUE(c->board.pieces.at(sq(from)).empty());
    }
    EXPECT_EQ(mover->board.premove_from, chess::EMPTY);
    EXPECT_EQ(notices(), 0);
    // The match goes on: the opponent answers and the mover moves again as usual.
    ASSERT_TRUE(play("casual", *other, *mover, white() ? "g8" : "g1", white() ? "f6" : "f3"));
    ASSERT_TRUE(play("casual", *mover, *other, white() ? "c2" : "c7", white() ? "c4" : "c5"));
}

TEST_F(HeldMoveRig, ANewMoveReplacesTheHeldOneAndOnlyItIsPlayed)
{
    start_match();
    const int ply = mover->casual.rules.ply;
    ASSERT_TRUE(cut(3000));
    click(white() ? "d2" : "d7", white() ? "d4" : "d5");
    ASSERT_TRUE(mover->board.premove_held);
    click(white() ? "g1" : "g8", white() ? "f3" : "f6");
    EXPECT_EQ(mover->board.premove_from, sq(white() ? "g1" : "g8"));
    EXPECT_EQ(mover->board.premove_to, sq(white() ? "f3" : "f6"));

    ASSERT_TRUE(back_and_resynced());
    ASSERT_TRUE(frames_until([&] { return other->board.move_count == ply + 1; }));
    settle();
    EXPECT_EQ(server_rules().ply, ply + 1);
    EXPECT_EQ(server_rules().board.at(sq(white() ? "f3" : "f6")).kind, 'N');
    EXPECT_EQ(server_rules().board.at(sq(white() ? "d2" : "d7")).kind, 'P');
    EXPECT_EQ(other->board.pieces.at(sq(white() ? "f3" : "f6")).kind, 'N');
    EXPECT_TRUE(mover_errors.empty());
    EXPECT_EQ(notices(), 0);
}

TEST_F(HeldMoveRig, AHeldMoveWhoseMatchEndedMeanwhileIsDroppedWithTheNotice)
{
    start_match();
    const int ply = mover->casual.rules.ply;
    const QString id = mover->casual.match_id;
    // A long cut: the mover's own clock runs out on the server while the link is down.
    ASSERT_TRUE(cut(4000));
    click(white() ? "d2" : "d7", white() ? "d4" : "d5");
    ASSERT_TRUE(mover->board.premove_held);
    advance_server(301'000);
    ASSERT_TRUE(frames_until([&] { return !other->results.empty(); }));
    EXPECT_EQ(other->results[0].value("outcome").toString(), "win");

    ASSERT_TRUE(frames_until([&] { return notices() == 1 && !mover->results.empty(); }, 30000));
    settle();
    EXPECT_EQ(notices(), 1);
    EXPECT_FALSE(mover->board.premove_held);
    EXPECT_EQ(mover->board.premove_from, chess::EMPTY);
    EXPECT_NE(mover->results[0].value("outcome").toString(), "win");
    EXPECT_EQ(server->game().matches().match(id)->rules.ply, ply);
    EXPECT_EQ(mover->board.move_count, ply);
    EXPECT_EQ(other->board.move_count, ply);
    EXPECT_TRUE(mover_errors.empty()) << "nothing was sent";
}

TEST_F(HeldMoveRig, AMoveSwallowedByTheCutIsSentAgainOnce)
{
    start_match();
    const int ply = mover->casual.rules.ply;
    const char* from = white() ? "e2" : "e7";
    const char* to = white() ? "e4" : "e5";
    // The move leaves the client but the proxy holds it, and the cut then loses it.
    proxy.stall(3000);
    click(from, to);
    ASSERT_TRUE(mover->casual.pending);
    EXPECT_FALSE(mover->board.premove_held);
    frames_until([] { return false; }, 200);
    proxy.cut(1500);
    ASSERT_TRUE(frames_until([&] { return mover->casual.resync_pending; }));
    EXPECT_TRUE(mover->board.premove_held);  // unanswered: shown as waiting again
    EXPECT_EQ(server_rules().ply, ply);

    ASSERT_TRUE(lands_on_both_boards(ply + 1));
    EXPECT_EQ(server_rules().ply, ply + 1);
    EXPECT_TRUE(mover_errors.empty());
    EXPECT_EQ(notices(), 0);
}

}  // namespace
}  // namespace ranked_test
