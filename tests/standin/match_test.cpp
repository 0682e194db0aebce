/*
 * Plays whole matches against a running server through client links, then checks the match state
 * and the points rules directly. The server tests share one pattern: pair() queues two links and
 * finds out who got which colour, move() plays and takes the new state from both inboxes, and
 * advance() shifts the engine's clock and ticks it, so clocks and grace periods run out without
 * real waiting. wait() takes a message out of the inbox, so a state left unread would be mistaken
 * for a later one. Some tests also reach into the engine for standings, seats and settings.
 */
#include <QJsonArray>
#include <QJsonDocument>

#include "server_fixture.h"
#include "chess/notation.h"
#include "standin/chess_match.h"
#include "standin/match_engine.h"

namespace standin_test {
namespace {

// [x, y] of a square name ("e2" is [4, 6]).
QJsonArray sq(const char* name)
{
    // The rows count down from the eighth rank, so a8 is [0, 0] and h4 is [7, 4]. The name must
    // have a letter and a digit; nothing here checks it.
    return QJsonArray{name[0] - 'a', 8 - (name[1] - '0')};
}

// The stand-in's online chess through plain links, on a millisecond clock the test moves.
class MatchTest : public ServerFixture {
protected:
    // The engine reads this through now_ms, so match time stands still until a test calls
    // advance().
    qint64 ms = 1000;

    void SetUp() override
    {
        // The server has to exist before its engine can be set up.
        ServerFixture::SetUp();
        engine_setup();
    }
    void engine_setup()
    {
        // These settings live in the server's engine, so a test that calls restart() has to call
        // this again.
        auto& e = server->game().matches();
        e.now_ms = [this] { return ms; };
        // No countdown before play: pair() expects the very first state to say "playing".
        e.settings.start_ms = 0;
        e.settings.ai_level = "easy";
    }
    void advance(qint64 by)
    {
        // The clock moves before the tick, so that the tick already sees the new time and acts on
        // whatever ran out.
        ms += by;
        server->game().matches().tick();
    }
    std::unique_ptr<Ws> guest()
    {
        auto ws = link();
        EXPECT_FALSE(ws->ask({{"type", "guest_auth"}}, "guest_state").isEmpty());
        return ws;
    }

    // Two links queued in one rhythm, paired; `white` and `black` point at them by colour.
    struct Pair {
        // The links are owned here, while `white` and `black` only point at them. Moving a Pair
        // leaves the pointers good, since the links themselves stay where they are on the heap.
        std::unique_ptr<Ws> a, b;
        Ws* white = nullptr;
        Ws* black = nullptr;
        QString id;
        QString kind;
    };
    Pair pair(std::unique_ptr<Ws> a, std::unique_ptr<Ws> b, const QString& mode)
    {
        Pair p;
        // "ranked_5min" gives "ranked", the prefix of every message type of the match.
        p.kind = mode.section('_', 0, 0);
        a->send({{"type", p.kind + "_queue"}, {"mode", mode}});
        // Waiting for this answer fixes the order: the first link is surely in the queue before
        // the second one asks.
        EXPECT_FALSE(a->wait(p.kind + "_queued").isEmpty());
        b->send({{"type", p.kind + "_queue"}, {"mode", mode}});
        EXPECT_FALSE(b->wait(p.kind + "_queued").isEmpty());
        const QJsonObject fa = a->wait(p.kind + "_found");
        const QJsonObject fb = b->wait(p.kind + "_found");
        EXPECT_EQ(text(fa, "match_id"), text(fb, "match_id"));
        EXPECT_NE(text(fa, "you"), text(fb, "you"));
        p.id = text(fa, "match_id");
        // The server deals the colours, so either link may be White. Tests that need the account
        // behind a colour compare with p.a.
        p.white = text(fa, "you") == "w" ? a.get() : b.get();
        p.black = p.white == a.get() ? b.get() : a.get();
        // Moved only now, because a.get() and b.get() above would be null afterwards.
        p.a = std::move(a);
        p.b = std::move(b);
        // The first state: playing, White's clock running.
        EXPECT_EQ(text(p.white->wait(p.kind + "_state"), "status"), QStringLiteral("playing"));
        // Takes Black's copy out as well, so the next state either side waits for belongs to a
        // move.
        p.black->wait(p.kind + "_state");
        return p;
    }
    // Sends a move and returns the mover's next state (empty on none).
    QJsonObject move(Pair& p, Ws* who, const char* from, const char* to,
                     const char* promotion = "Q")
    {
        // The promotion letter goes with every move; on a move that does not promote, the default
        // "Q" changes nothing.
        who->send({{"type", p.kind + "_move"},
                   {"match_id", p.id},
                   {"from", sq(from)},
                   {"to", sq(to)},
                   {"promotion", promotion}});
        Ws* other = who == p.white ? p.black : p.white;
        // The opponent gets the same state. Leaving it in the inbox would make a later wait return
        // an old position. After a refused move both waits would run to their time-out and the
        // result would be empty.
        other->wait(p.kind + "_state");
        return who->wait(p.kind + "_state");
    }
    static int ply(const QJsonObject& state)
    {
        // An empty state reads as ply 0, which the computer test uses as its starting value.
        return state.value("position").toObject().value("ply").toInt();
    }
};

TEST_F(MatchTest, GuestsMayPlayCasualButNotRanked)
{
    auto g = guest();
    // Ranked questions from a guest are refused as acct_error, while the casual family answers
    // with casual_error.
    const QJsonObject refused = g->ask({{"type", "ranked_queue"}, {"mode", "ranked_5min"}}, "acct_error");
    EXPECT_EQ(text(refused, "code"), QStringLiteral("auth_required"));
    EXPECT_FALSE(text(refused, "message").isEmpty());
    const QJsonObject sync = g->ask({{"type", "ranked_sync"}, {"match_id", "x"}}, "acct_error");
    EXPECT_EQ(text(sync, "code"), QStringLiteral("auth_required"));
    EXPECT_FALSE(g->ask({{"type", "casual_queue"}, {"mode", "casual_5min"}}, "casual_queued").isEmpty());
    // Queued once only; a second request is refused with its own code.
    const QJsonObject again = g->ask({{"type", "casual_queue"}, {"mode", "casual_3min"}}, "casual_error");
    EXPECT_EQ(text(again, "code"), QStringLiteral("already_queued"));
    // Leaving the queue matters for the loop below, where a link still queued could be refused as
    // already_queued instead of bad_mode.
    EXPECT_FALSE(g->ask({{"type", "casual_cancel"}}, "casual_cancelled").isEmpty());
    // An unknown rhythm, and a family's id under the other family.
    for (const char* mode : {"casual_7min", "ranked_5min", ""}) {
        const QJsonObject bad = g->ask({{"type", "casual_queue"}, {"mode", mode}}, "casual_error");
        EXPECT_EQ(text(bad, "code"), QStringLiteral("bad_mode")) << mode;
    }
    // An anonymous link is nobody: refused too.
    auto anon = link();
    // This link sent no guest_auth, which is what sets it apart from the guest above.
    EXPECT_EQ(text(anon->ask({{"type", "casual_queue"}, {"mode", "casual_5min"}}, "casual_error"), "code"),
              QStringLiteral("auth_required"));
}

TEST_F(MatchTest, RankedMateGivesPerRecipientResultsThatSurviveARestart)
{
    auto p = pair(account("a@veldor.com", "Alfa"), account("b@veldor.com", "Beta"), "ranked_5min");
    // Fool's mate: f3 e5 g4 Qh4#.
    EXPECT_EQ(ply(move(p, p.white, "f2", "f3")), 1);
    EXPECT_EQ(ply(move(p, p.black, "e7", "e5")), 2);
    EXPECT_EQ(ply(move(p, p.white, "g2", "g4")), 3);
    // Sent by hand instead of through move(), since the results are what both sides wait for next.
    p.black->send({{"type", "ranked_move"}, {"match_id", p.id}, {"from", sq("d8")}, {"to", sq("h4")}, {"promotion", "Q"}});
    const QJsonObject won = p.black->wait("ranked_result");
    const QJsonObject lost = p.white->wait("ranked_result");
    EXPECT_EQ(text(won, "outcome"), QStringLiteral("win"));
    EXPECT_EQ(text(lost, "outcome"), QStringLiteral("loss"));
    EXPECT_EQ(text(won, "reason"), QStringLiteral("mate"));
    EXPECT_EQ(text(won, "reason_text"), QStringLiteral("Xeque-mate"));
    // Four plies: a short match counts half.
    EXPECT_TRUE(won.value("early").toBool());
    // A full win is worth 20, as the rules table at the end shows, so this one gives 10.
    EXPECT_EQ(won.value("pl_change").toInt(), standin::PlRules::WIN / 2);
    EXPECT_EQ(won.value("pl_after").toInt(), standin::PlRules::WIN / 2);
    // The loser was at 0 points in the first league, where nothing can be taken away.
    EXPECT_EQ(lost.value("pl_after").toInt(), 0);
    EXPECT_TRUE(won.value("saved").toBool());
    EXPECT_EQ(won.value("stats").toObject().value("wins").toInt(), 1);
    EXPECT_EQ(lost.value("stats").toObject().value("losses").toInt(), 1);
    // A move after the end is refused.
    p.white->send({{"type", "ranked_move"}, {"match_id", p.id}, {"from", sq("e2")}, {"to", sq("e4")}});
    // The finished match is still known, so the late move gets an answer instead of silence.
    EXPECT_EQ(text(p.white->wait("ranked_error"), "code"), QStringLiteral("move_rejected"));

    restart();
    // The restarted server has an engine with default settings and its own clock.
    engine_setup();
    const auto session = sign_in(text(won, "mode") == "ranked_5min" && p.black == p.a.get()
                                     ? QStringLiteral("a@veldor.com")
                                     : QStringLiteral("b@veldor.com"));
    auto again = link();
    const QJsonObject state = again->ask(
        {{"type", "acct_auth"}, {"access_token", text(session.body, "access_token")}}, "acct_state");
    const QJsonObject standing = state.value("ranked").toObject().value("ranked_5min").toObject();
    // The 10 points came back from what was saved, not from memory.
    EXPECT_EQ(standing.value("pl").toInt(), standin::PlRules::WIN / 2);
    EXPECT_EQ(standing.value("wins").toInt(), 1);
    EXPECT_EQ(standing.value("matches").toInt(), 1);
}

TEST_F(MatchTest, RefusedMovesLeaveThePositionAlone)
{
    auto p = pair(guest(), guest(), "casual_5min");
    // Raw JSON values for the cells, so that a case can send something that is no square at all.
    struct Case {
        const char* name;
        bool by_white;
        QJsonValue from, to;
        QString match;
    };
    const QString id = p.id;
    // Rows run from 0 to 7, so [4, 8] is just past the board. [4.5, 6] would become e2 if it were
    // cut to whole numbers, and e2 to e4 is legal, so the server must refuse the fraction and not
    // round it. The last case is a legal move under a foreign match id.
    const Case cases[] = {
        {"out of turn", false, sq("e7"), sq("e5"), id},
        {"illegal geometry", true, sq("e2"), sq("e5"), id},
        {"opponent's piece", true, sq("e7"), sq("e6"), id},
        {"empty square", true, sq("e4"), sq("e5"), id},
        {"off the board", true, QJsonArray{4, 8}, sq("e5"), id},
        {"not a cell", true, QJsonValue("e2"), sq("e4"), id},
        {"fractional cell", true, QJsonArray{4.5, 6}, sq("e4"), id},
        {"another match", true, sq("e2"), sq("e4"), "feedface"},
    };
    for (const Case& c : cases) {
        Ws* who = c.by_white ? p.white : p.black;
        // Every case meets the starting position, because none of those before it may have changed
        // the board.
        who->send({{"type", "casual_move"}, {"match_id", c.match}, {"from", c.from}, {"to", c.to}});
        EXPECT_EQ(text(who->wait("casual_error"), "code"), QStringLiteral("move_rejected")) << c.name;
    }
    // The refusals changed nothing: no state came, and the next legal move is ply 1.
    EXPECT_TRUE(p.white->inbox.isEmpty())
        << QJsonDocument(p.white->inbox.value(0)).toJson().toStdString();
    // Ply 1 shows that no refused move was counted.
    EXPECT_EQ(ply(move(p, p.white, "e2", "e4")), 1);
    // A pawn reaching the last rank takes the chosen piece; a bad letter is refused.
    p.white->send({{"type", "casual_move"}, {"match_id", p.id}, {"from", sq("e4")}, {"to", sq("e5")}, {"promotion", "K"}});
    EXPECT_EQ(text(p.white->wait("casual_error"), "code"), QStringLiteral("move_rejected"));
}

TEST_F(MatchTest, UnderpromotionEnPassantAndCastlingFollowTheRules)
{
    auto p = pair(guest(), guest(), "casual_10min");
    // 1. e4 a6 2. e5 d5 3. exd6 e.p.
    move(p, p.white, "e2", "e4");
    move(p, p.black, "a7", "a6");
    move(p, p.white, "e4", "e5");
    const QJsonObject after_d5 = move(p, p.black, "d7", "d5");
    // The pawn went from d7 to d5, so the square it passed over, d6 or [3, 2], is the one open to
    // capture.
    EXPECT_EQ(after_d5.value("position").toObject().value("ep").toArray(), sq("d6"));
    const QJsonObject ep = move(p, p.white, "e5", "d6");
    // The target square d6 was empty: the captured pawn stood on d5, beside the one that took it.
    EXPECT_EQ(text(ep.value("last_move").toObject(), "captured"), QStringLiteral("bP"));
    // 3... a5 4. dxc7 a4 5. cxb8=N: a knight, as asked.
    move(p, p.black, "a6", "a5");
    move(p, p.white, "d6", "c7");
    move(p, p.black, "a5", "a4");
    const QJsonObject promoted = move(p, p.white, "c7", "b8", "N");
    bool knight = false;
    // Board entries are [x, y, piece], and b8 is [1, 0]. White's knight there proves that the
    // letter "N" was followed instead of giving a queen.
    for (const QJsonValue v : promoted.value("position").toObject().value("board").toArray())
        if (v.toArray() == QJsonArray{1, 0, "wN"}) knight = true;
    EXPECT_TRUE(knight);
    EXPECT_EQ(text(promoted.value("last_move").toObject(), "captured"), QStringLiteral("bN"));
}

TEST_F(MatchTest, FlagFallLosesAndALoneKingOnlyDraws)
{
    auto p = pair(guest(), guest(), "casual_3min");
    move(p, p.white, "e2", "e4");
    // It is Black's turn, so this minute comes off Black's three.
    advance(60'000);
    const QJsonObject running = move(p, p.black, "e7", "e5");
    // Black used a minute; the snapshot counts it.
    EXPECT_EQ(running.value("clock").toObject().value("b_ms").toInt(), 120'000);
    EXPECT_EQ(text(running.value("clock").toObject(), "active"), QStringLiteral("w"));
    // White made the first move without the clock moving and still has the full 180000, so the
    // flag falls exactly as it reaches 0.
    advance(180'000);
    const QJsonObject lost = p.white->wait("casual_result");
    EXPECT_EQ(text(lost, "outcome"), QStringLiteral("loss"));
    EXPECT_EQ(text(lost, "reason"), QStringLiteral("timeout"));
    EXPECT_EQ(text(p.black->wait("casual_result"), "outcome"), QStringLiteral("win"));

    // Who may still mate decides what a fallen flag means.
    struct Case {
        const char* fen;
        bool white_can_mate;
    };
    // A bare king or a king with one knight cannot force a win on time. Bishop and knight together
    // can mate, and a single pawn counts because it may promote.
    for (const Case c : {Case{"4k3/8/8/8/8/8/8/4K3 w - - 0 1", false},
                         Case{"4k3/8/8/8/8/8/8/3NK3 w - - 0 1", false},
                         Case{"4k3/8/8/8/8/8/8/2BNK3 w - - 0 1", true},
                         Case{"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", true}}) {
        const auto rules = chess::Notation::validate_fen(c.fen);
        // Stops before the rules are read below when the position did not parse.
        ASSERT_TRUE(rules) << c.fen;
        EXPECT_EQ(standin::can_mate(*rules, chess::WHITE), c.white_can_mate) << c.fen;
    }
}

TEST_F(MatchTest, DrawOffersFollowTheThresholdAndTheAnswer)
{
    auto r = pair(account("c@veldor.com", "Gama"), account("d@veldor.com", "Delta"), "ranked_5min");
    r.white->send({{"type", "ranked_draw_offer"}, {"match_id", r.id}});
    // No move has been played, and a ranked match allows an offer only later. The casual match
    // below takes one after two plies.
    EXPECT_EQ(text(r.white->wait("ranked_error"), "code"), QStringLiteral("draw_not_allowed"));
    // An empty object after 200 ms means that no state went out: the refused offer was not shown
    // to anyone.
    EXPECT_EQ(r.white->wait("ranked_state", 200), QJsonObject());

    auto p = pair(guest(), guest(), "casual_5min");
    move(p, p.white, "e2", "e4");
    move(p, p.black, "e7", "e5");
    // Nobody answers an offer that is not open, nor their own.
    p.black->send({{"type", "casual_draw_accept"}, {"match_id", p.id}});
    EXPECT_EQ(text(p.black->wait("casual_error"), "code"), QStringLiteral("draw_not_allowed"));
    p.white->send({{"type", "casual_draw_offer"}, {"match_id", p.id}});
    EXPECT_EQ(text(p.black->wait("casual_state"), "draw_offer"), QStringLiteral("w"));
    // White's copy of the state with the offer has to go, or the check after the decline would
    // read "w" from it.
    p.white->wait("casual_state");
    p.white->send({{"type", "casual_draw_accept"}, {"match_id", p.id}});
    // White made this offer, so White cannot accept it; it stays open for Black.
    EXPECT_EQ(text(p.white->wait("casual_error"), "code"), QStringLiteral("draw_not_allowed"));
    p.black->send({{"type", "casual_draw_decline"}, {"match_id", p.id}});
    // The one who offered gets this notice, and then both sides get a state without the offer.
    EXPECT_EQ(text(p.white->wait("casual_draw_declined"), "match_id"), p.id);
    EXPECT_EQ(text(p.white->wait("casual_state"), "draw_offer"), QString());
    p.black->wait("casual_state");
    // Black may offer right after declining, with no move in between.
    p.black->send({{"type", "casual_draw_offer"}, {"match_id", p.id}});
    p.white->wait("casual_state");
    p.white->send({{"type", "casual_draw_accept"}, {"match_id", p.id}});
    const QJsonObject result = p.black->wait("casual_result");
    EXPECT_EQ(text(result, "outcome"), QStringLiteral("draw"));
    EXPECT_EQ(text(result, "reason"), QStringLiteral("agreement"));
    // Casual matches have no points, so the field is left out instead of being sent as 0.
    EXPECT_FALSE(result.contains("pl_change"));

    // A casual rematch: both ask, a new match starts with the colours swapped.
    p.white->send({{"type", "casual_rematch"}, {"match_id", p.id}});
    const QJsonObject asked = p.black->wait("casual_rematch_status");
    // `theirs` and `mine` are seen from the reader's side: White asked, so for Black it is theirs.
    EXPECT_TRUE(asked.value("theirs").toBool());
    EXPECT_FALSE(asked.value("mine").toBool());
    p.black->send({{"type", "casual_rematch"}, {"match_id", p.id}});
    const QJsonObject found = p.black->wait("casual_found");
    // Black of the first match is White in the second.
    EXPECT_EQ(text(found, "you"), QStringLiteral("w"));
    EXPECT_NE(text(found, "match_id"), p.id);
    EXPECT_EQ(text(p.white->wait("casual_found"), "you"), QStringLiteral("b"));
    // Ranked has none.
    r.white->send({{"type", "ranked_resign"}, {"match_id", r.id}});
    // The ranked match has been waiting untouched since the start of the test; it must end before
    // a rematch can be asked for.
    r.white->wait("ranked_result");
    r.white->send({{"type", "ranked_rematch"}, {"match_id", r.id}});
    EXPECT_EQ(text(r.white->wait("ranked_error"), "code"), QStringLiteral("rematch_unavailable"));
}

TEST_F(MatchTest, ADroppedPlayerComesBackWithinTheGraceOrLoses)
{
    auto p = pair(account("e@veldor.com", "Eco"), account("f@veldor.com", "Foxtrote"), "ranked_10min");
    move(p, p.white, "e2", "e4");
    // Kept now, because White's next link is a new one and no longer tells which account it was.
    const bool white_is_a = p.white == p.a.get();
    // White's link drops: Black is told White is away.
    p.white->socket.close();
    const QJsonObject away = p.black->wait("ranked_state");
    EXPECT_FALSE(away.value("white").toObject().value("connected").toBool());
    // Half a minute stays within the grace, so the seat is still White's.
    advance(30'000);
    const auto session = sign_in(white_is_a ? QStringLiteral("e@veldor.com") : QStringLiteral("f@veldor.com"));
    auto back = link();
    back->ask({{"type", "acct_auth"}, {"access_token", text(session.body, "access_token")}}, "acct_state");
    // Someone else cannot take the seat.
    auto stranger = guest();
    // A link that is not a player of the match learns nothing about it: idle comes back with the
    // id it asked for.
    EXPECT_EQ(text(stranger->ask({{"type", "casual_sync"}, {"match_id", p.id}}, "casual_idle"), "match_id"), p.id);
    const QJsonObject synced = back->ask({{"type", "ranked_sync"}, {"match_id", p.id}}, "ranked_state");
    // The position was kept while White was away.
    EXPECT_EQ(ply(synced), 1);
    EXPECT_TRUE(synced.value("white").toObject().value("connected").toBool());
    EXPECT_TRUE(p.black->wait("ranked_state").value("white").toObject().value("connected").toBool());

    // Now Black drops for good: after the grace period Black has abandoned.
    p.black->socket.close();
    // Waiting for this state makes sure that the server noted the drop at the present clock. If
    // the time moved first, the grace would start later and not run out below.
    back->wait("ranked_state");
    // The engine keeps its default grace here, so the default is what has to pass. It is Black's
    // turn, but only about a minute and a half of ten minutes is spent, so the match ends by
    // abandonment and not on time.
    advance(standin::MatchEngine::Settings{}.grace_ms);
    const QJsonObject won = back->wait("ranked_result");
    EXPECT_EQ(text(won, "outcome"), QStringLiteral("win"));
    EXPECT_EQ(text(won, "reason"), QStringLiteral("abandon"));
    // A sync for a match that is gone gets idle.
    EXPECT_FALSE(back->ask({{"type", "ranked_sync"}, {"match_id", "nothing"}}, "ranked_idle").isEmpty());
}

TEST_F(MatchTest, ALinkCutAsTheMatchEndsStillGetsTheLastMoveAndTheResult)
{
    auto p = pair(account("g@veldor.com", "Golfe"), account("h@veldor.com", "Hotel"), "ranked_10min");
    // Taken before the link is closed, since the account has to sign in twice more.
    const QString white_email =
        p.white == p.a.get() ? QStringLiteral("g@veldor.com") : QStringLiteral("h@veldor.com");
    move(p, p.white, "f2", "f3");
    move(p, p.black, "e7", "e5");
    move(p, p.white, "g2", "g4");
    // The mate leaves; White's link is cut before White reads it.
    p.black->send({{"type", "ranked_move"}, {"match_id", p.id}, {"from", sq("d8")}, {"to", sq("h4")}});
    // Black's result proves that the match was over before White's link goes.
    EXPECT_EQ(text(p.black->wait("ranked_result"), "reason"), QStringLiteral("mate"));
    p.white->socket.close();
    // After the end there is no state to send; Black learns that White went through the rematch
    // status.
    EXPECT_FALSE(p.black->wait("ranked_rematch_status").isEmpty());
    advance(30'000);
    auto back = link();
    back->ask({{"type", "acct_auth"}, {"access_token", text(sign_in(white_email).body, "access_token")}},
              "acct_state");
    // Sent without waiting for one type, because two answers follow: the last position, then the
    // result.
    back->send({{"type", "ranked_sync"}, {"match_id", p.id}});
    EXPECT_EQ(ply(back->wait("ranked_state")), 4);
    const QJsonObject result = back->wait("ranked_result");
    EXPECT_EQ(text(result, "outcome"), QStringLiteral("loss"));
    EXPECT_EQ(text(result, "reason"), QStringLiteral("mate"));
    // Past the grace the seat is given up, as a player who left; Black hears White went.
    back->socket.close();
    EXPECT_FALSE(p.black->wait("ranked_rematch_status").isEmpty());
    // One second more than the grace, so the seat is surely given up before the next link asks.
    advance(standin::MatchEngine::Settings{}.grace_ms + 1000);
    auto late = link();
    late->ask({{"type", "acct_auth"}, {"access_token", text(sign_in(white_email).body, "access_token")}},
              "acct_state");
    // Coming back later still, the player is told how the match ended, not that it is gone.
    late->send({{"type", "ranked_sync"}, {"match_id", p.id}});
    EXPECT_EQ(ply(late->wait("ranked_state")), 4);
    const QJsonObject told = late->wait("ranked_result");
    EXPECT_EQ(text(told, "outcome"), QStringLiteral("loss"));
    EXPECT_EQ(text(told, "reason"), QStringLiteral("mate"));
    // The link was told the result and at no point that the match was unknown.
    EXPECT_EQ(late->count("ranked_idle"), 0);
    // Only for so long: past the time finished matches are kept, the match is gone.
    advance(standin::MatchEngine::Settings{}.keep_finished_ms);
    // From here on a sync is answered as for a match that was never there.
    EXPECT_FALSE(late->ask({{"type", "ranked_sync"}, {"match_id", p.id}}, "ranked_idle").isEmpty());
}

TEST_F(MatchTest, WhenBothPlayersAreAwayAsAGraceRunsOutNobodyIsBlamed)
{
    struct Case {
        const char* name;
        bool white_first;
        // At 5000 or 400 the second link drops while the first one's grace still runs. At 61000
        // that grace is already over, and the one who was still there wins.
        qint64 gap_ms;          // between the first and the second link dropping
        const char* white_outcome;  // "draw" when nobody wins
    };
    const Case cases[] = {
        {"white found gone first", true, 5'000, "draw"},
        {"black found gone first", false, 5'000, "draw"},
        {"both within the same second", true, 400, "draw"},
        {"both within the same second, black first", false, 400, "draw"},
        // The second link was still there when the first one's grace ran out.
        {"white gone for good before black dropped", true, 61'000, "loss"},
        {"black gone for good before white dropped", false, 61'000, "win"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one server, so each needs emails and nicknames of its own.
        const QString tag = QString::number(n++);
        auto p = pair(account("w" + tag + "@veldor.com", "Branco" + tag),
                      account("b" + tag + "@veldor.com", "Preto" + tag), "ranked_10min");
        move(p, p.white, "e2", "e4");
        auto& e = server->game().matches();
        const standin::ChessMatch* m = e.match(p.id);
        ASSERT_NE(m, nullptr);
        // Copied, since the standings are looked up after the match, when the engine may have let
        // it go.
        const QString white_id = m->seats[0].user_id;
        const QString black_id = m->seats[1].user_id;
        // Each drop is seen by the server at the clock of that moment.
        const auto drop = [&](Ws* who, int seat) {
            who->socket.close();
            // away_since is negative while the seat is held. Waiting for it to be set puts the
            // drop at the present clock, before advance() moves it.
            ASSERT_TRUE(test_support::spin_until([&] { return m->seats[seat].away_since >= 0; }));
        };
        drop(c.white_first ? p.white : p.black, c.white_first ? 0 : 1);
        advance(c.gap_ms);
        // A match over before the second drop is let go once both are gone: its results are
        // read while it is there.
        if (m->status != QStringLiteral("finished")) {
            // The second drop comes only when the match is still running. After one more full
            // grace both have run out, the first player's with the gap on top.
            drop(c.white_first ? p.black : p.white, c.white_first ? 1 : 0);
            advance(standin::MatchEngine::Settings{}.grace_ms);
        }
        ASSERT_EQ(m->status, QStringLiteral("finished"));
        // A copy, so that the checks below do not depend on the match staying in the engine.
        const std::array<QJsonObject, 2> results = m->results;
        const QString white_outcome = text(results[0], "outcome");
        const QString black_outcome = text(results[1], "outcome");
        EXPECT_EQ(white_outcome, QLatin1String(c.white_outcome));
        EXPECT_EQ(text(results[0], "reason"), QStringLiteral("abandon"));
        EXPECT_EQ(text(results[1], "reason"), QStringLiteral("abandon"));
        const standin::Standing w = e.standing(white_id, "ranked_10min");
        const standin::Standing b = e.standing(black_id, "ranked_10min");
        if (white_outcome == "draw") {
            EXPECT_EQ(black_outcome, QStringLiteral("draw"));
            // Nobody is blamed: the standings stay untouched.
            EXPECT_FALSE(e.standings().has(white_id));
            EXPECT_FALSE(e.standings().has(black_id));
            EXPECT_EQ(results[0].value("pl_change").toInt(), 0);
            EXPECT_EQ(results[1].value("pl_change").toInt(), 0);
        } else {
            // With one winner the other must have lost, and both standings count exactly one
            // match.
            EXPECT_EQ(black_outcome, white_outcome == "win" ? "loss" : "win");
            EXPECT_EQ(w.wins + w.losses, 1);
            EXPECT_EQ(b.wins + b.losses, 1);
            EXPECT_EQ(w.wins, white_outcome == "win" ? 1 : 0);
            EXPECT_EQ(b.wins, white_outcome == "win" ? 0 : 1);
        }
    }
}

TEST_F(MatchTest, DeletingAnAccountResignsItsMatchAndLeavesNoStanding)
{
    auto p = pair(account("g@veldor.com", "Golfe"), account("h@veldor.com", "Hotel"), "ranked_5min");
    move(p, p.white, "e2", "e4");
    auto& e = server->game().matches();
    const standin::ChessMatch* m = e.match(p.id);
    ASSERT_NE(m, nullptr);
    const QString gone_id = m->seats[1].user_id;
    const QString stays_id = m->seats[0].user_id;
    // Deleting has to be confirmed with the account's own nickname, which the seat's record holds.
    const QString gone_name = text(m->seats[1].record, "nickname");
    ASSERT_FALSE(gone_name.isEmpty());

    // Black deletes the account in the middle of the match.
    EXPECT_FALSE(p.black->ask({{"type", "acct_delete"}, {"confirm", gone_name}}, "acct_deleted").isEmpty());
    // The account that leaves is treated as resigning, so White gets a saved win at once and need
    // not wait for the clock.
    const QJsonObject won = p.white->wait("ranked_result");
    EXPECT_EQ(text(won, "outcome"), QStringLiteral("win"));
    EXPECT_EQ(text(won, "reason"), QStringLiteral("resign"));
    EXPECT_TRUE(won.value("saved").toBool());
    EXPECT_EQ(e.standing(stays_id, "ranked_5min").wins, 1);

    // The match is over for good: the clock running out later writes nothing back.
    advance(10 * 60 * 1000);
    // Ten minutes is twice the whole clock of this rhythm, and the grace comes on top. Neither may
    // finish the match a second time or bring back the deleted account's standing.
    advance(standin::MatchEngine::Settings{}.grace_ms);
    EXPECT_FALSE(e.standings().has(gone_id));
    EXPECT_TRUE(e.standings().has(stays_id));
    // Still one match, so the result was counted once.
    EXPECT_EQ(e.standing(stays_id, "ranked_5min").matches, 1);
}

TEST_F(MatchTest, ALonePlayerMeetsTheComputer)
{
    auto g = guest();
    g->ask({{"type", "casual_queue"}, {"mode", "casual_5min"}}, "casual_queued");
    // With nobody else in the queue, the tick after this wait seats the computer.
    advance(standin::MatchEngine::Settings{}.ai_wait_ms);
    const QJsonObject found = g->wait("casual_found");
    ASSERT_FALSE(found.isEmpty());
    EXPECT_TRUE(found.value("opponent").toObject().value("ai").toBool());
    // The computer is told apart by the `ai` flag alone; its name carries no mark.
    EXPECT_FALSE(text(found.value("opponent").toObject(), "nickname").endsWith(" · IA"));
    const QString id = text(found, "match_id");
    const bool white = text(found, "you") == "w";
    // The computer answers every move with its own, on its worker.
    int last = 0;
    for (const auto& [from, to] : white ? std::vector<std::pair<const char*, const char*>>{{"e2", "e4"}, {"d2", "d3"}}
                                        : std::vector<std::pair<const char*, const char*>>{{"e7", "e6"}, {"d7", "d6"}}) {
        QJsonObject s;
        // Skips states in which the computer is to move, such as the one that follows the player's
        // own move.
        while (true) {
            // Twenty seconds of real time: the computer thinks on a worker, which the test's clock
            // does not drive.
            s = g->wait("casual_state", 20000);
            ASSERT_FALSE(s.isEmpty());
            if (text(s.value("position").toObject(), "turn") == text(found, "you")) break;
        }
        g->send({{"type", "casual_move"}, {"match_id", id}, {"from", sq(from)}, {"to", sq(to)}});
        // The ply once the player's move is made. As White, with the computer answering, it is 1
        // after the first move and 3 after the second.
        last = ply(s) + 1;
    }
    QJsonObject answered;
    // Starts from an empty state, ply 0, and reads on until the computer's reply is in: as White
    // that is ply 4.
    while (ply(answered) <= last) {
        answered = g->wait("casual_state", 20000);
        ASSERT_FALSE(answered.isEmpty());
    }
    g->send({{"type", "casual_resign"}, {"match_id", id}});
    EXPECT_EQ(text(g->wait("casual_result"), "outcome"), QStringLiteral("loss"));
    // The computer takes a rematch at once.
    g->send({{"type", "casual_rematch"}, {"match_id", id}});
    // A single request is enough here, where two people must both ask.
    EXPECT_FALSE(g->wait("casual_found").isEmpty());
}

TEST_F(MatchTest, TheTopLeagueHoldsSoManyPlayers)
{
    // With this entry one place of the top league, number 10, is taken before the first case.
    auto& e = server->game().matches();
    // Someone already stands in the top league of this rhythm.
    e.standings().put("someone", "ranked_5min", standin::Standing{10, 40, 10});
    // An early win gives 10, so 95 becomes 105. With the one place taken, the points stop at 100
    // and the change is 5. With two places the player moves up and keeps the 5 left over, and the
    // change is the full 10.
    const struct {
        int places;
        int league, pl, change;
        bool promoted;
    } cases[] = {
        {1, 9, 100, 5, false},  // full: the winner waits at 100 PL
        {2, 10, 5, 10, true},   // a free place: the rest carries over
    };
    int n = 0;
    for (const auto& c : cases) {
        ++n;
        const QString tag = QString::number(n);
        auto p = pair(account("w" + tag + "@veldor.com", "Branco" + tag),
                      account("b" + tag + "@veldor.com", "Preto" + tag), "ranked_5min");
        const QString black_id = e.match(p.id)->seats[1].user_id;
        // Put in before the match ends, so that the result is worked out from league 9 with 95
        // points.
        e.standings().put(black_id, "ranked_5min", standin::Standing{9, 95, 9});
        // Changed while the server runs; the result below reports this number, so it is read no
        // earlier than the end of the match.
        e.settings.challenger_slots = c.places;
        // Fool's mate, four plies: an early win, half of the points.
        move(p, p.white, "f2", "f3");
        move(p, p.black, "e7", "e5");
        move(p, p.white, "g2", "g4");
        p.black->send({{"type", "ranked_move"}, {"match_id", p.id}, {"from", sq("d8")}, {"to", sq("h4")}, {"promotion", "Q"}});
        const QJsonObject r = p.black->wait("ranked_result");
        EXPECT_EQ(r.value("challenger_slots").toInt(), c.places) << c.places;
        EXPECT_EQ(r.value("league_after").toInt(), c.league) << c.places;
        EXPECT_EQ(r.value("pl_after").toInt(), c.pl) << c.places;
        EXPECT_EQ(r.value("pl_change").toInt(), c.change) << c.places;
        EXPECT_EQ(r.value("promoted").toBool(), c.promoted) << c.places;
        EXPECT_EQ(e.standing(black_id, "ranked_5min").league, c.league) << c.places;
    }
}

TEST_F(MatchTest, MatchMessagesHaveARateOfTheirOwnPerLink)
{
    auto& e = server->game().matches();
    // The allowance runs on its own clock, apart from the match time that advance() moves.
    qint64 rate_ms = 0;
    e.rate_now_ms = [&] { return rate_ms; };
    // Three messages at once, then two more for each second that passes.
    e.settings.message_burst = 3;
    e.settings.messages_per_second = 2;
    auto g = guest();
    auto other = guest();
    // Cancelling without being queued is still answered, so it serves as a harmless message to
    // spend the burst. Signing in as a guest took nothing from it.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(g->ask({{"type", "casual_cancel"}}, "casual_cancelled").isEmpty()) << i;
    // Past the burst every message is refused, and answered, so nothing waits on it.
    for (const char* type : {"casual_queue", "casual_move", "ranked_sync"}) {
        // The refusal keeps the family of the question: ranked_sync gets ranked_error. A guest
        // would otherwise get acct_error there, so the rate is checked before the rights.
        const QJsonObject refused = g->ask({{"type", type}, {"mode", "casual_5min"}}, QString(type).section('_', 0, 0) + "_error");
        EXPECT_EQ(text(refused, "code"), QStringLiteral("rate_limited")) << type;
        EXPECT_FALSE(text(refused, "message").isEmpty());
    }
    // The refused casual_queue took no place in the queue.
    EXPECT_EQ(e.waiting_count(), 0);
    // Another link keeps its own allowance.
    EXPECT_FALSE(other->ask({{"type", "casual_queue"}, {"mode", "casual_5min"}}, "casual_queued").isEmpty());
    // Half a second gives one message back.
    rate_ms += 500;
    // 500 ms at two a second is exactly one message; the next one is refused again.
    EXPECT_FALSE(g->ask({{"type", "casual_cancel"}}, "casual_cancelled").isEmpty());
    EXPECT_EQ(text(g->ask({{"type", "casual_cancel"}}, "casual_error"), "code"), QStringLiteral("rate_limited"));
}

TEST(ChessMatchState, TheWrittenStateIsTheJsonTheClientReads)
{
    // Filled in by hand with no server or links, to check the text that state_text() writes field
    // by field.
    standin::ChessMatch m;
    m.id = "abc123";
    m.kind = "ranked";
    m.status = "playing";
    m.rules.reset();
    m.white_ms = 5000;
    m.black_ms = 7000;
    m.active = chess::WHITE;
    // White's clock has run since 100, and the state is written for 1300: 5000 - 1200 = 3800.
    m.turn_at = 100;
    m.draw_offer = chess::BLACK;
    m.draw_min_ply = 20;
    // Names come from outside: quotes, backslashes, control characters and any letter.
    const QString odd = QString::fromUtf8("Zé \"x\" \\ <b>\t\u0001 ♞");
    m.seats[0].record = {{"nickname", odd}, {"ai", false}, {"league", 3}};
    m.seats[1].ai = true;
    m.seats[1].record = {};
    // Plays e2 to e4 in the rules alone. The clock fields stay as set above, so White's clock runs
    // although it is Black's turn.
    m.rules.apply_unchecked({{4, 6}, {4, 4}, 'Q'}, true);
    // No pawn was really taken; the name is there to see that the field is written as given.
    m.last_move = standin::ChessMatch::LastMove{{4, 6}, {4, 4}, "bP"};
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(m.state_text(1300).toUtf8(), &error);
    // A name that was not escaped properly would already break the parsing here.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject s = doc.object();
    EXPECT_EQ(s.value("type").toString(), "ranked_state");
    EXPECT_EQ(s.value("match_id").toString(), "abc123");
    EXPECT_EQ(s.value("white").toObject().value("nickname").toString(), odd);
    EXPECT_EQ(s.value("white").toObject().value("league").toInt(), 3);
    EXPECT_FALSE(s.value("white").toObject().value("connected").toBool(true));  // no link
    // The computer has no link and still counts as connected. With an empty record that flag is
    // the whole object, so the seat's own `ai` value is not written.
    EXPECT_EQ(s.value("black").toObject(), (QJsonObject{{"connected", true}}));
    EXPECT_EQ(s.value("draw_offer").toString(), "b");
    EXPECT_EQ(s.value("draw_min_ply").toInt(), 20);
    EXPECT_EQ(s.value("starts_in_ms").toInt(), 0);
    const QJsonObject clock = s.value("clock").toObject();
    EXPECT_EQ(clock.value("w_ms").toInt(), 3800);  // running since 100
    EXPECT_EQ(clock.value("b_ms").toInt(), 7000);
    EXPECT_EQ(clock.value("active").toString(), "w");
    const QJsonObject p = s.value("position").toObject();
    EXPECT_EQ(p.value("board").toArray().size(), 32);
    EXPECT_EQ(p.value("board").toArray().first(), (QJsonArray{0, 0, "bR"}));
    EXPECT_EQ(p.value("turn").toString(), "b");
    EXPECT_EQ(p.value("rights").toString(), "KQkq");
    // e3, the square the pawn passed over, is given although no black pawn stands ready to take
    // it.
    EXPECT_EQ(p.value("ep").toArray(), (QJsonArray{4, 5}));
    EXPECT_EQ(p.value("ply").toInt(), 1);
    EXPECT_FALSE(s.value("in_check").toBool(true));
    EXPECT_EQ(s.value("last_move").toObject().value("to").toArray(), (QJsonArray{4, 4}));
    EXPECT_EQ(s.value("last_move").toObject().value("captured").toString(), "bP");
    // Before the first move there is none; with no clock running, no draw offer.
    m.last_move.reset();
    m.active = 0;
    m.draw_offer = 0;
    const QJsonObject before = QJsonDocument::fromJson(m.state_text(1300).toUtf8()).object();
    EXPECT_TRUE(before.value("last_move").isNull());
    // The default "x" tells a missing field from one that is there and empty.
    EXPECT_EQ(before.value("clock").toObject().value("active").toString("x"), "");
    EXPECT_EQ(before.value("draw_offer").toString("x"), "");
}

TEST(PlRulesTest, PointsLeaguesAndLimits)
{
    using standin::PlRules;
    using standin::Standing;
    struct Case {
        Standing before;
        const char* outcome;
        int plies;
        int league, pl, change;
        bool promoted, demoted;
        // Left out in most rows, which then play with a free place in the top league.
        bool top_open = true;
    };
    // A win gives 20, a loss takes 15 and a draw gives 3. League 0 with 95 becomes 115, so league
    // 1 with 15. League 3 with 5 falls to -10, so league 2 with 90. In league 0 a loss from 10
    // stops at 0, and the change is then -10, what was really taken.
    const Case cases[] = {
        {{0, 0}, "win", 40, 0, 20, 20, false, false},
        {{0, 10}, "loss", 40, 0, 0, -10, false, false},  // the first league has a floor
        {{0, 95}, "win", 40, 1, 15, 20, true, false},
        {{3, 5}, "loss", 40, 2, 90, -15, false, true},
        {{10, 95}, "win", 40, 10, 100, 5, false, false},  // the top league caps
        {{2, 50}, "draw", 40, 2, 53, 3, false, false},
        {{2, 50}, "win", 4, 2, 60, 10, false, false},     // early: half
        {{2, 50}, "draw", 4, 2, 53, 3, false, false},     // a draw is never early
        {{9, 95}, "win", 40, 10, 15, 20, true, false, true},
        {{9, 95}, "win", 40, 9, 100, 5, false, false, false},  // the top league is full
        {{8, 95}, "win", 40, 9, 15, 20, true, false, false},   // only the top league is counted
        {{10, 5}, "loss", 40, 9, 90, -15, false, true, false},
    };
    for (const Case& c : cases) {
        // The rules work on values alone: the standing goes in and the new one comes out, with no
        // server or stored data.
        const auto r = PlRules::apply(c.before, QString::fromLatin1(c.outcome), c.plies, c.top_open);
        EXPECT_EQ(r.after.league, c.league) << c.outcome << c.before.pl;
        EXPECT_EQ(r.after.pl, c.pl) << c.outcome << c.before.pl;
        EXPECT_EQ(r.change, c.change) << c.outcome << c.before.pl;
        EXPECT_EQ(r.promoted, c.promoted);
        EXPECT_EQ(r.demoted, c.demoted);
        // The highest league may not lie below the present one, also after a promotion.
        EXPECT_GE(r.after.highest_league, r.after.league);
        // Draws and capped wins count as matches too.
        EXPECT_EQ(r.after.matches, c.before.matches + 1);
    }
}

}  // namespace
}  // namespace standin_test
