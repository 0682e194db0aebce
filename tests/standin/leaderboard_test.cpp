// The standings boards on the stand-in: built from the ranked standings and the four-seat
// places it recorded itself, ordered by score rate, placed from five games, with the asker's
// own line; an unknown board is refused.
#include <gtest/gtest.h>

#include <QJsonArray>

#include "server_fixture.h"
#include "standin/leaderboard_service.h"
#include "standin/party_records.h"
#include "standin/standings.h"

namespace {

using standin_test::Ws;

// Fixture for the board tests. Players come in through real sign-up and links, while their results
// are written straight into the server's records, so no game has to be played to shape a board.
class Boards : public standin_test::ServerFixture {
protected:
    // Signs up, authenticates and names a player, and hands the id back through user_id because
    // results are stored under it. The e-mail is derived from the nickname, so two members of one
    // test need different nicknames. A caller that drops the returned link still leaves the
    // account behind to be ranked.
    std::unique_ptr<Ws> member(const QString& nickname, QString* user_id)
    {
        const auto session = sign_up(nickname.toLower() + QStringLiteral("@exemplo.com"));
        *user_id = session.body.value("user").toObject().value("id").toString();
        auto ws = link();
        ws->ask({{"type", "acct_auth"}, {"access_token", text(session.body, "access_token")}},
                "acct_state");
        ws->ask({{"type", "acct_create_profile"}, {"nickname", nickname}}, "acct_state");
        return ws;
    }
    // Stores a complete standing rather than adding one game, and derives matches so that it
    // always equals the sum of the three results. A failed ASSERT here leaves only this helper;
    // the calling test runs on.
    void standing(const QString& user_id, int league, int pl, int w, int l, int d)
    {
        standin::Standing s;
        s.league = league;
        s.pl = pl;
        s.wins = w;
        s.losses = l;
        s.draws = d;
        s.matches = w + l + d;
        ASSERT_TRUE(server->game().standings().put(user_id, "ranked_3min", s));
    }
    // The link decides who is asking, and so whose line appears under "me".
    static QJsonObject board(Ws& ws, const char* id)
    {
        return ws.ask({{"type", "leaderboard_get"}, {"board", id}}, "leaderboard");
    }
    // Keeps the order of the rows, so comparing the list checks the ranking as well as who is on
    // it.
    static QStringList names(const QJsonObject& b)
    {
        QStringList out;
        for (const QJsonValue& r : b.value("rows").toArray())
            out << r.toObject().value("nickname").toString();
        return out;
    }
};

TEST_F(Boards, ChessRowsByRateFromFiveGamesWithTheOwnLine)
{
    QString ana, bruno, caio, duda, edu;
    auto a = member("Ana", &ana);
    auto b = member("Bruno", &bruno);
    auto c = member("Caio", &caio);
    member("Duda", &duda);
    member("Edu", &edu);
    standing(ana, 4, 35, 4, 1, 0);    // 80 %
    standing(bruno, 2, 10, 2, 1, 2);  // 60 %, five games
    // Draws count half: Edu has (5 + 1) / 10 and Bruno (2 + 1) / 5, both 60 %. They share a league
    // and Edu has fewer pl, so pl does not settle the tie.
    standing(edu, 2, 0, 5, 3, 2);     // 60 %, ten games: before Bruno
    standing(duda, 0, 0, 0, 5, 0);    // 0 %
    standing(caio, 1, 50, 3, 0, 0);   // three games: not placed

    const QJsonObject seen = board(*c, "ranked_3min");
    EXPECT_TRUE(seen.value("available").toBool());
    EXPECT_EQ(seen.value("board").toString(), "ranked_3min");
    EXPECT_EQ(seen.value("min_matches").toInt(), 5);
    EXPECT_EQ(names(seen), (QStringList{"Ana", "Edu", "Bruno", "Duda"}));
    const QJsonObject first = seen.value("rows").toArray()[0].toObject();
    EXPECT_EQ(first.value("pos").toInt(), 1);
    EXPECT_EQ(first.value("user_id").toString(), ana);
    EXPECT_EQ(first.value("league").toInt(), 4);
    EXPECT_EQ(first.value("pl").toInt(), 35);
    EXPECT_EQ(first.value("wins").toInt(), 4);
    EXPECT_EQ(first.value("losses").toInt(), 1);
    EXPECT_DOUBLE_EQ(first.value("rate").toDouble(), 80.0);
    const QJsonObject caio_me = seen.value("me").toObject();
    // Position 0 marks a player who is not placed yet; with three of five games played, two are
    // missing, and the results so far are still reported.
    EXPECT_EQ(caio_me.value("pos").toInt(), 0);
    EXPECT_EQ(caio_me.value("missing").toInt(), 2);
    EXPECT_EQ(caio_me.value("wins").toInt(), 3);

    const QJsonObject bruno_me = board(*b, "ranked_3min").value("me").toObject();
    EXPECT_EQ(bruno_me.value("pos").toInt(), 3);
    EXPECT_DOUBLE_EQ(bruno_me.value("rate").toDouble(), 60.0);
    EXPECT_EQ(bruno_me.value("draws").toInt(), 2);
    EXPECT_EQ(bruno_me.value("missing").toInt(), 0);

    // Another rhythm has none of it; a player with no games there lacks all five.
    const QJsonObject other = board(*a, "ranked_10min");
    EXPECT_TRUE(other.value("rows").toArray().isEmpty());
    EXPECT_EQ(other.value("me").toObject().value("missing").toInt(), 5);
}

TEST_F(Boards, FourSeatBoardsCountFirstPlacesAsWinsAndHaveNoLeague)
{
    QString ana, bia;
    auto a = member("Ana", &ana);
    member("Bia", &bia);
    standin::PartyRecords& records = server->game().party_records();
    // Only a first place is a win: three firsts in six games make 3 wins, 3 losses and 50 %. Bia's
    // four in five make 80 % and put her ahead.
    for (int place : {1, 1, 2, 4, 1, 3}) records.add(ana, "xeque", place);
    for (int place : {1, 1, 1, 1, 2}) records.add(bia, "xeque", place);
    records.add(ana, "marcha", 1);

    const QJsonObject xeque = board(*a, "xeque");
    EXPECT_TRUE(xeque.value("available").toBool());
    EXPECT_EQ(names(xeque), (QStringList{"Bia", "Ana"}));
    const QJsonObject row = xeque.value("rows").toArray()[1].toObject();
    EXPECT_FALSE(row.contains("league"));
    EXPECT_EQ(row.value("wins").toInt(), 3);
    EXPECT_EQ(row.value("losses").toInt(), 3);
    EXPECT_DOUBLE_EQ(row.value("rate").toDouble(), 50.0);
    EXPECT_EQ(xeque.value("me").toObject().value("pos").toInt(), 2);

    const QJsonObject marcha = board(*a, "marcha");
    // A known board with nobody placed is still available, unlike an unknown one; Ana's single
    // game leaves four missing.
    EXPECT_TRUE(marcha.value("available").toBool());
    EXPECT_TRUE(marcha.value("rows").toArray().isEmpty());
    EXPECT_EQ(marcha.value("me").toObject().value("missing").toInt(), 4);
}

TEST_F(Boards, AnUnknownBoardIsRefusedAndAGuestHasNoOwnLine)
{
    QString ana;
    auto a = member("Ana", &ana);
    for (const char* id : {"ranked_1min", "", "XEQUE"}) {
        const QJsonObject refused = board(*a, id);
        // The default of true makes a reply without the field fail the check.
        EXPECT_FALSE(refused.value("available").toBool(true)) << id;
        EXPECT_EQ(refused.value("error").toString(), "unknown_board") << id;
        EXPECT_TRUE(refused.value("rows").toArray().isEmpty());
    }
    auto guest = account(QStringLiteral("convidado@exemplo.com"));
    const QJsonObject seen = board(*guest, "ranked_5min");
    EXPECT_TRUE(seen.value("available").toBool());
    // Tests for the key itself, since toObject() would give an empty object for a missing line
    // too.
    EXPECT_FALSE(seen.contains("me"));
}

}  // namespace

TEST_F(Boards, ABoardIsBuiltOnceUntilAResultLands)
{
    // Asked again and again, a board is served as it was built; a new result builds it once
    // more.
    QString ana, bruno;
    auto a = member("Ana", &ana);
    member("Bruno", &bruno);
    standing(ana, 4, 35, 4, 1, 0);
    standing(bruno, 2, 10, 1, 4, 0);
    standin::LeaderboardService& boards = server->game().leaderboard();
    // Counts are compared with this starting value, so earlier builds do not matter.
    const int built = boards.builds();
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(names(board(*a, "ranked_3min")), QStringList({"Ana", "Bruno"}));
    EXPECT_EQ(boards.builds(), built + 1);

    // Replaces Bruno's 1 win in 5 with 12 in 13, about 92 %, which passes Ana's 80 %.
    standing(bruno, 2, 10, 12, 1, 0);  // a result lands
    EXPECT_EQ(names(board(*a, "ranked_3min")), QStringList({"Bruno", "Ana"}));
    EXPECT_EQ(names(board(*a, "ranked_3min")), QStringList({"Bruno", "Ana"}));
    EXPECT_EQ(boards.builds(), built + 2);

    // The four-seat boards follow their own places.
    board(*a, "xeque");
    // Taken after the first request, which may itself have built the board.
    const int tables = boards.builds();
    board(*a, "xeque");
    EXPECT_EQ(boards.builds(), tables);
    // One game is too few to place Ana, so the rows stay empty, yet the new record alone causes a
    // rebuild.
    ASSERT_TRUE(server->game().party_records().add(ana, "xeque", 1));
    board(*a, "xeque");
    EXPECT_EQ(boards.builds(), tables + 1);
}
