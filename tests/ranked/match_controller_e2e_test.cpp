#include <QSignalSpy>

#include "match_rig.h"

namespace ranked_test {
namespace {

TEST_F(MatchRig, TwoPlayersPlayARankedGameToMateAndTheLeagueSurvivesARestart)
{
    Client& a = player("alfa@veldor.com", "Alfa");
    Client& b = player("beta@veldor.com", "Beta");
    auto [w, bl] = pair(a, b, "ranked_5min");
    const QString k = "ranked";
    EXPECT_EQ(w->ranked.opponent.value("nickname").toString(), bl == &a ? "Alfa" : "Beta");
    EXPECT_EQ(w->board.status, QStringLiteral("SUA VEZ"));
    EXPECT_EQ(bl->board.status, QStringLiteral("VEZ DO ADVERSÁRIO"));
    EXPECT_TRUE(bl->board.board_flipped());
    // Out of turn and illegal moves never leave the client.
    EXPECT_FALSE(bl->ranked.request_move({4, 1}, {4, 3}));
    EXPECT_FALSE(w->ranked.request_move({4, 6}, {4, 3}));
    EXPECT_TRUE(w->ranked.legal_from({4, 1}).empty());
    EXPECT_EQ(w->ranked.legal_from({6, 7}).size(), 2u);
    // Fool's mate, the first move through the board's own clicks.
    w->board.click_cell({5, 6});
    w->board.click_cell({5, 5});
    ASSERT_TRUE(frames_until([&] { return bl->board.move_count == 1; }));
    EXPECT_TRUE(w->ranked.request_move({4, 6}, {4, 4}) == false);  // not White's turn now
    ASSERT_TRUE(play(k, *bl, *w, "e7", "e5"));
    ASSERT_TRUE(play(k, *w, *bl, "g2", "g4"));
    ASSERT_TRUE(bl->ranked.request_move({3, 0}, {7, 4}));
    ASSERT_TRUE(frames_until([&] { return !w->results.empty() && !bl->results.empty(); }));
    EXPECT_EQ(w->ranked.san_log, (QStringList{"f3", "e5", "g4", "Dh4#"}));
    EXPECT_EQ(bl->ranked.san_log, w->ranked.san_log);
    EXPECT_EQ(bl->board.status, QStringLiteral("VITÓRIA"));
    EXPECT_EQ(w->board.status, QStringLiteral("DERROTA"));
    EXPECT_TRUE(w->board.game_over);
    EXPECT_EQ(bl->results[0].value("outcome").toString(), "win");
    EXPECT_EQ(bl->results[0].value("pl_change").toInt(), 10);  // a short match counts half
    EXPECT_FALSE(w->ranked.in_match());
    EXPECT_FALSE(w->ranked.can_interact());
    // The board holds the final position: the queen on h4.
    EXPECT_EQ(w->board.pieces.at({7, 4}).code(), "bQ");

    // The stand-in restarts on the same port; the winner's link comes back by itself and the
    // account state still holds the points.
    Client& winner = *bl;
    restart_server();
    ASSERT_TRUE(frames_until([&] {
        return winner.account.server_ready() &&
               winner.account.ranked().value("ranked_5min").toMap().value("pl").toInt() == 10;
    }, 30000));
    EXPECT_EQ(winner.account.ranked().value("ranked_5min").toMap().value("wins").toInt(), 1);
}

TEST_F(MatchRig, CasualDrawByAgreementThenARematchWithColoursSwapped)
{
    Client& a = guest();
    Client& b = guest();
    auto [w, bl] = pair(a, b, "casual_10min");
    const QString k = "casual";
    EXPECT_FALSE(w->casual.can_offer_draw());  // two plies first
    ASSERT_TRUE(play(k, *w, *bl, "e2", "e4"));
    ASSERT_TRUE(play(k, *bl, *w, "e7", "e5"));
    EXPECT_TRUE(w->casual.can_offer_draw());
    QSignalSpy declined(&w->casual, &ranked::RankedController::draw_declined);
    w->casual.offer_draw();
    ASSERT_TRUE(frames_until([&] { return bl->casual.draw_from_opponent(); }));
    EXPECT_FALSE(bl->casual.can_offer_draw());
    EXPECT_FALSE(w->casual.draw_from_opponent());
    bl->casual.answer_draw(false);
    ASSERT_TRUE(frames_until([&] { return declined.count() == 1 && w->casual.draw_offer.isEmpty(); }));
    bl->casual.offer_draw();
    ASSERT_TRUE(frames_until([&] { return w->casual.draw_from_opponent(); }));
    w->casual.answer_draw(true);
    ASSERT_TRUE(frames_until([&] { return !w->results.empty() && !bl->results.empty(); }));
    EXPECT_EQ(w->results[0].value("outcome").toString(), "draw");
    EXPECT_EQ(w->board.status, QStringLiteral("EMPATE"));

    const QString first = w->casual.match_id;
    QSignalSpy changed(&bl->casual, &ranked::RankedController::rematch_changed);
    w->casual.request_rematch();
    ASSERT_TRUE(frames_until([&] { return bl->casual.rematch.theirs; }));
    EXPECT_TRUE(w->casual.rematch.mine);
    bl->casual.request_rematch();
    ASSERT_TRUE(frames_until([&] {
        return w->casual.match_id != first && bl->casual.match_id != first &&
               w->casual.status == "playing" && bl->casual.status == "playing";
    }));
    EXPECT_EQ(w->casual.human_color, chess::BLACK);
    EXPECT_EQ(bl->casual.human_color, chess::WHITE);
    EXPECT_TRUE(w->casual.san_log.isEmpty());
    EXPECT_FALSE(w->casual.rematch.mine);
    EXPECT_EQ(w->board.move_count, 0);
    EXPECT_FALSE(w->board.game_over);
    // The ranked controller never took part.
    EXPECT_TRUE(w->ranked.match_id.isEmpty());
    EXPECT_EQ(w->ranked.status, QString());
}

TEST_F(MatchRig, AGuestAskingForRankedIsToldToSignIn)
{
    Client& g = guest();
    g.ranked.queue("ranked_5min");
    ASSERT_TRUE(frames_until([&] { return !g.problems.empty(); }));
    EXPECT_EQ(g.problems[0], QStringLiteral("Entre na sua conta para jogar partidas ranqueadas."));
    EXPECT_FALSE(g.ranked.searching);
    EXPECT_TRUE(g.ranked.queue_mode.isEmpty());
    EXPECT_FALSE(g.casual.searching);  // the casual instance heard nothing it should take
}

TEST_F(MatchRig, APlayerAloneMeetsTheComputerAndPlaysToAResult)
{
    Client& g = guest();
    g.casual.queue("casual_5min");
    ASSERT_TRUE(frames_until([&] { return g.casual.searching; }));
    advance_server(standin::MatchEngine::Settings{}.ai_wait_ms);
    ASSERT_TRUE(frames_until([&] { return g.casual.status == "playing"; }));
    EXPECT_TRUE(g.casual.opponent.value("nickname").toString().endsWith(ranked::RankedController::AI_TAG));
    EXPECT_TRUE(g.casual.opponent.value("ai").toBool());
    // Our side plays its first legal move each turn; the computer answers until the end or
    // twenty moves, then we resign.
    while (g.casual.in_match() && g.casual.rules.ply < 40) {
        ASSERT_TRUE(frames_until([&] { return g.casual.can_interact() || !g.casual.in_match(); }, 30000));
        if (!g.casual.in_match()) break;
        const auto moves = g.casual.rules.legal_moves();
        ASSERT_FALSE(moves.empty());
        const int ply = g.casual.rules.ply;
        ASSERT_TRUE(g.casual.request_move(moves.front().from, moves.front().to));
        // A pawn reaching the last rank opens the picker first.
        if (!g.casual.promotion_choices.empty()) { ASSERT_TRUE(g.casual.promote('Q')); }
        ASSERT_TRUE(frames_until([&] { return g.casual.rules.ply > ply || !g.casual.in_match(); }, 30000));
    }
    if (g.casual.in_match()) g.casual.resign();
    ASSERT_TRUE(frames_until([&] { return !g.results.empty(); }));
    EXPECT_FALSE(g.results[0].value("outcome").toString().isEmpty());
    EXPECT_GT(g.casual.san_log.size(), 2);
}

TEST_F(MatchRig, AFallenFlagEndsTheGameOnTheServersWord)
{
    Client& a = guest();
    Client& b = guest();
    auto [w, bl] = pair(a, b, "casual_3min");
    ASSERT_TRUE(play("casual", *w, *bl, "d2", "d4"));
    // Black thinks for the whole three minutes; the client only shows it.
    advance_server(179'000);
    ASSERT_TRUE(play("casual", *bl, *w, "d7", "d5"));
    EXPECT_EQ(w->casual.clock.remaining_ms("b"), 1000);
    EXPECT_EQ(ranked::ClockState::format(w->casual.clock.remaining_ms("b")), "00:01");
    advance_server(181'000);
    ASSERT_TRUE(frames_until([&] { return !w->results.empty() && !bl->results.empty(); }));
    EXPECT_EQ(w->results[0].value("reason").toString(), "timeout");
    EXPECT_EQ(w->results[0].value("outcome").toString(), "loss");
    EXPECT_EQ(bl->results[0].value("outcome").toString(), "win");
}

TEST_F(MatchRig, AMoveTheServerRefusesIsSilentAndFreesTheBoard)
{
    Client& a = guest();
    Client& b = guest();
    auto [w, bl] = pair(a, b, "casual_5min");
    // A move the client would not send, sent anyway: the server refuses it.
    w->casual.pending = true;
    w->account.send_server({{"type", "casual_move"}, {"match_id", w->casual.match_id},
                            {"from", QJsonArray{4, 6}}, {"to", QJsonArray{4, 2}}, {"promotion", "Q"}});
    ASSERT_TRUE(frames_until([&] { return !w->casual.pending; }));
    EXPECT_TRUE(w->problems.empty());
    EXPECT_EQ(w->board.move_count, 0);
    EXPECT_TRUE(w->casual.can_interact());
    ASSERT_TRUE(play("casual", *w, *bl, "e2", "e4"));
}

TEST_F(MatchRig, ADroppedLinkComesBackAndResyncsTheLogAndClocks)
{
    Client& a = player("gama@veldor.com", "Gama");
    Client& b = player("delta@veldor.com", "Delta");
    auto [w, bl] = pair(a, b, "ranked_10min");
    const QString k = "ranked";
    ASSERT_TRUE(play(k, *w, *bl, "e2", "e4"));
    ASSERT_TRUE(play(k, *bl, *w, "c7", "c5"));
    const QString id = w->ranked.match_id;
    // White's link drops; Black's screen hears that White is away.
    server->game().matches().drop_link(id, 0);
    ASSERT_TRUE(frames_until([&] { return w->ranked.resync_pending; }));
    ASSERT_EQ(w->problems.size(), 1u);
    EXPECT_EQ(w->problems[0], ranked::RankedController::RECONNECTING_TEXT);
    ASSERT_TRUE(frames_until([&] {
        return !bl->ranked.white.value("connected").toBool(true);
    }));
    // White is to move, so White's clock runs on the server while the link is down.
    advance_server(20'000);
    ASSERT_TRUE(frames_until([&] { return !w->ranked.resync_pending && w->account.server_ready() &&
                                          bl->ranked.white.value("connected").toBool(); }, 30000));
    ASSERT_TRUE(frames_until([&] { return w->ranked.clock.white_ms <= 580'000; }));
    EXPECT_EQ(w->ranked.clock.white_ms, 580'000);
    EXPECT_EQ(w->ranked.clock.active, "w");
    EXPECT_EQ(w->ranked.rules.ply, 2);
    // The log had both moves already, so nothing is lost; the next move extends it.
    ASSERT_TRUE(play(k, *w, *bl, "g1", "f3"));
    EXPECT_EQ(w->ranked.san_log, (QStringList{"e4", "c5", "Cf3"}));
    EXPECT_TRUE(w->ranked.can_interact() == false);
}

}  // namespace
}  // namespace ranked_test
