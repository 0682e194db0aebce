/*
 * Tests the quota messages for analysis and training, whose types begin with their kind. One set
 * of Numbers is reused in a state, a grant and a denial, so the same fields are checked in each.
 * Optional parts are left out when unset, and the last test pins that.
 */
#include "protocol/quotas.h"

#include "reader_cases.h"

namespace protocol_test {
namespace {

using namespace protocol::quotas;

TEST(QuotaWire, ReadersTakeWhatTheWritersWriteAndRefuseBrokenCopies)
{
    const Numbers day{false, 2, 3, "2026-01-02T00:00:00Z"};
    Request asked{"analysis", QStringLiteral("ab12"), QStringLiteral("ranked")};
    // State and grant share one struct, so each has its own named writer, passed here without a
    // lambda. A denial for a spent quota carries the numbers; one for a missing login has none and
    // must read back so.
    check({
        {"analysis_state",
         write_state(State{"analysis", day}),
         round_trip(read_state, write_state),
         {wrong_type("analysis_granted"), wrong_type("ranked_state"), without("used"),
          with("limit", "3", "text")}},
        {"train_granted",
         write_granted(State{"train", day}),
         round_trip(read_granted, write_granted),
         {wrong_type("train_state"), without("resets_at"), with("unlimited", 0, "a number")}},
        {"spent quota",
         write(Denied{"train", "quota", "Acabou.", day}),
         round_trip(read_denied, [](const Denied& d) { return write(d); }),
         {wrong_type("train_granted"), without("code"), with("used", "2", "text")}},
        {"refusal",
         write(Denied{"analysis", "auth_required", "Entre.", std::nullopt}),
         round_trip(read_denied, [](const Denied& d) { return write(d); }),
         {without("message")}},
        {"request",
         write(asked),
         round_trip(read_request, [](const Request& r) { return write(r); }),
         {wrong_type("analysis_status"), with("mode", 4, "a number"),
          with("match_id", QJsonValue(), "null")}},
        {"analysis_record",
         write(Record{{{"moves", 40}}}),
         round_trip(read_record, [](const Record& r) { return write(r); }),
         {wrong_type("analysis_request"), without("summary"), with("summary", "x", "text")}},
    });
}

TEST(QuotaWire, EachKindHasItsOwnTypes)
{
    EXPECT_EQ(type(TRAIN, REQUEST), QStringLiteral("train_request"));
    EXPECT_EQ(kind_of(QStringLiteral("train_status")), QStringLiteral("train"));
    EXPECT_EQ(kind_of(QStringLiteral("analysis_record")), QStringLiteral("analysis"));
    // An unknown prefix gives an empty kind, not a failure, so a caller has to test for it.
    EXPECT_TRUE(kind_of(QStringLiteral("store_get")).isEmpty());
    EXPECT_EQ(wire(write(Request{"train", std::nullopt, std::nullopt})),
              R"({"type":"train_request"})");
}

}  // namespace
}  // namespace protocol_test
