/*
 * Tests the cosmetics messages: a full Look, a Change that may name only some slots, and the error
 * for a refused one. A slot left out of a Change stays as worn, so the tests follow that absence
 * through writing, reading and applied_to.
 */
#include "protocol/looks.h"

#include "reader_cases.h"

namespace protocol_test {
namespace {

using namespace protocol::looks;

TEST(LooksWire, ReadersTakeWhatTheWritersWriteAndRefuseBrokenCopies)
{
    Change change;
    change.title = QStringLiteral("estrategista");
    change.frame = QStringLiteral("elo_madeira");
    // read_change also takes an optional output pointer, so a lambda reduces it to the single
    // argument round_trip passes. A null badge is refused: only a missing key means no change.
    check({
        {"acct_set_cosmetics",
         write(change),
         round_trip([](const QJsonObject& m) { return read_change(m); },
                    [](const Change& c) { return write(c); }),
         {wrong_type("acct_state"), without("type"), with("title", 7, "a number"),
          with("badge", QJsonValue(), "null")}},
        {"cosmetics",
         write(Look{"archer", "", "estrategista", "liga"}),
         round_trip(read_look, [](const Look& l) { return write(l); }),
         {without("frame"), with("avatar_id", true, "a flag")}},
        {"acct_cosmetics_error",
         write(CosmeticsError{"not_owned", "Item bloqueado.", "title"}),
         round_trip(read_cosmetics_error, [](const CosmeticsError& e) { return write(e); }),
         {wrong_type("acct_cosmetics_saved"), without("code"), with("message", 1)}},
    });
}

TEST(LooksWire, AChangeSendsOnlyTheSlotsAskedFor)
{
    Change change;
    change.avatar_id = QStringLiteral("archer");
    EXPECT_EQ(wire(write(change)), R"({"avatar_id":"archer","type":"acct_set_cosmetics"})");
    const Look worn{"warrior", "b1", "t1", "liga"};
    EXPECT_EQ(change.applied_to(worn), (Look{"archer", "b1", "t1", "liga"}));
}

TEST(LooksWire, ARefusedChangeNamesTheFirstSlotThatIsNotText)
{
    // The object stores frame before title, since its keys are sorted, yet title is reported: the
    // reader goes by its own slot order.
    QLatin1StringView bad;
    const auto refused = read_change(
        {{"type", "acct_set_cosmetics"}, {"avatar_id", "archer"}, {"title", 3}, {"frame", false}},
        &bad);
    EXPECT_FALSE(refused);
    EXPECT_EQ(QString(bad), QStringLiteral("title"));
}

}  // namespace
}  // namespace protocol_test
