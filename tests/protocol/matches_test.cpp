/*
 * Tests the match messages shared by the ranked and casual families. The family is no key of its
 * own: the writer joins it with the message's name into the type, and the reader splits it off
 * again into kind. The first test round-trips and damages each message, and the others check the
 * splitting and the default promotion.
 */
#include "protocol/matches.h"

#include <QJsonArray>

#include "reader_cases.h"

namespace protocol_test {
namespace {

using namespace protocol::matches;

// Naming T selects one overload of write, which round_trip could not deduce from the bare name.
template <class T>
auto writer()
{
    return [](const T& r) { return write(r); };
}

TEST(MatchWire, ReadersTakeWhatTheWritersWriteAndRefuseBrokenCopies)
{
    // The league change goes from 40 to 60, a gain of 20, and carries the stats as a free JSON
    // object. A ranked result without stats is refused, while the casual one below has no league
    // change and must read back without it.
    MatchResult ranked{
        "ranked",
        "ab12",
        "ranked_5min",
        "RÁPIDA",
        "win",
        "mate",
        "Xeque-mate",
        33,
        true,
        LeagueChange{40, 60, 20, 2, 2, false, false, 50, false, "", QJsonObject{{"pl", 60}}}};
    MatchResult casual{"casual",           "cd34", "casual_10min", "NORMAL",    "draw", "agreement",
                       "Empate combinado", 12,     true,           std::nullopt};
    // wrong_type is tried with a known family and another message, such as ranked_cancel, and with
    // an unknown family, such as match_queue. Squares must be two whole numbers on the board, so 8
    // and 4.5 are both refused here.
    check({
        {"queue",
         write(Queue{"ranked", "ranked_5min"}),
         round_trip(read_queue, writer<Queue>()),
         {wrong_type("ranked_cancel"), wrong_type("match_queue"), without("mode"),
          with("mode", 5, "a number")}},
        {"queued",
         write(Queued{"casual", "casual_3min"}),
         round_trip(read_queued, writer<Queued>()),
         {wrong_type("casual_queue"), without("mode")}},
        {"found",
         write(Found{"casual", "ab12", "casual_5min", "RÁPIDA", "b", {{"nickname", "Iara"}}}),
         round_trip(read_found, writer<Found>()),
         {wrong_type("casual_state"), without("opponent"), with("you", "white", "not a colour"),
          with("opponent", "Iara", "text")}},
        {"move",
         write(Move{"ranked", "ab12", {4, 6}, {4, 4}, 'Q'}),
         round_trip(read_move, writer<Move>()),
         {wrong_type("ranked_resign"), without("from"), without("match_id"),
          with("to", QJsonArray{4, 8}, "off the board"),
          with("to", QJsonArray{4.5, 4}, "a fraction"),
          with("from", QJsonArray{4, 6, 0}, "three numbers"), with("from", "e2", "a name"),
          with("promotion", "K", "a king"), with("promotion", QJsonValue(), "null")}},
        {"ranked result",
         write(ranked),
         round_trip(read_result, writer<MatchResult>()),
         {wrong_type("ranked_state"), without("outcome"), without("stats"),
          with("outcome", "won", "unknown"), with("plies", "33", "text")}},
        {"casual result",
         write(casual),
         round_trip(read_result, writer<MatchResult>()),
         {without("saved"), with("reason", 0, "a number")}},
        {"rematch status",
         write(RematchStatus{"casual", "cd34", true, false, false, false, ""}),
         round_trip(read_rematch_status, writer<RematchStatus>()),
         {wrong_type("casual_rematch"), without("theirs"), with("closed", "no", "text")}},
        {"error",
         write(Error{"ranked", "bad_mode", "Este ritmo não está disponível."}),
         round_trip(read_error, writer<Error>()),
         {wrong_type("acct_error"), without("code")}},
    });
}

TEST(MatchWire, TypesAreTheFamilyAndWhatTheyAre)
{
    EXPECT_EQ(type(RANKED, QUEUE), QStringLiteral("ranked_queue"));
    EXPECT_EQ(type(CASUAL, REMATCH_STATUS), QStringLiteral("casual_rematch_status"));
    // Only the first underscore divides the type, so draw_offer stays whole. An unknown family or
    // a family with nothing after it gives no result.
    const auto s = split(QStringLiteral("casual_draw_offer"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->kind, QStringLiteral("casual"));
    EXPECT_EQ(s->what, QStringLiteral("draw_offer"));
    EXPECT_FALSE(split(QStringLiteral("match_found")));
    EXPECT_FALSE(split(QStringLiteral("ranked")));
}

TEST(MatchWire, AMoveWithoutPromotionPromotesToAQueen)
{
    // Leaving promotion out gives a queen, but the cases above refuse a null or a king: the
    // default covers a missing key, not a bad one.
    const auto m = read_move({{"type", "casual_move"},
                              {"match_id", "x"},
                              {"from", QJsonArray{0, 1}},
                              {"to", QJsonArray{0, 0}}});
    ASSERT_TRUE(m) << m.error();
    EXPECT_EQ(m->promotion, 'Q');
    EXPECT_EQ(m->kind, QStringLiteral("casual"));
    EXPECT_EQ(wire(write(Move{"casual", "x", {0, 1}, {0, 0}, 'N'})),
              R"({"from":[0,1],"match_id":"x","promotion":"N","to":[0,0],"type":"casual_move"})");
}

}  // namespace
}  // namespace protocol_test
