/*
 * Sends the account and bot messages through their writers and readers: each sample is written,
 * read and written again, then damaged one field at a time to see it refused. The round trip
 * compares JSON with JSON, so a second test pins the exact text and which keys are null or
 * missing. Full states come from signed_in(), and a State with only needs_nickname set stands for
 * the one without a profile.
 */
#include "protocol/account.h"

#include "reader_cases.h"

namespace protocol_test {
namespace {

using namespace protocol::account;

State signed_in()
{
    State s;
    // The last field is empty, and the shape test below expects it on the wire as a null
    // nickname_next_change_at, not as an empty string.
    s.profile = Profile{"Heron", "jogando", "archer", "http://x/avatar?u=1&v=2", ""};
    s.cosmetics = {"archer", "", "estrategista", "elo_madeira"};
    s.ranked = {{"ranked_5min", QJsonObject{{"league", 2}, {"pl", 40}}}};
    s.persistent = true;
    s.ranked_modes = {"ranked_5min"};
    s.casual_modes = {"casual_5min", "casual_10min"};
    s.entitlements = {{"club", false}};
    s.bots = {true, {"madeira"}, ""};
    return s;
}

TEST(AccountWire, ReadersTakeWhatTheWritersWriteAndRefuseBrokenCopies)
{
    State fresh;
    // With no profile the writer still sends the key, as null. The cases below refuse a copy that
    // lacks it, so null means no profile while a missing key means a broken message.
    fresh.needs_nickname = true;
    GuestState guest{false, "Convidado1234", "abc", {"casual_5min"}, true};
    check({
        {"acct_state",
         write(signed_in()),
         round_trip(read_state, [](const State& s) { return write(s); }),
         {wrong_type("guest_state"), without("cosmetics"), without("needs_nickname"),
          with("profile", "Heron", "text"), with("ranked_modes", QJsonArray{1}, "numbers"),
          with("bots", QJsonObject{{"available", true}}, "half"),
          with("entitlements", QJsonArray{}, "a list")}},
        {"acct_state without a profile",
         write(fresh),
         round_trip(read_state, [](const State& s) { return write(s); }),
         {without("profile"), without("persistent")}},
        {"guest_state",
         write(guest),
         round_trip(read_guest_state, [](const GuestState& g) { return write(g); }),
         {wrong_type("acct_state"), without("token"), with("account", 1, "a number")}},
        {"acct_error",
         write(Error{"nickname_cooldown", "Espere.", "2026-01-01T00:00:00Z"}),
         round_trip(read_error, [](const Error& e) { return write(e); }),
         {wrong_type("error"), without("message"), with("next_change_at", 5, "a number")}},
        {"bot_progress",
         write(BotProgress{true, {"madeira", "pedra"}, "pedra"}),
         round_trip(read_bot_progress, [](const BotProgress& p) { return write(p); }),
         {wrong_type("bot_error"), without("defeated"), with("new_bot", 3, "a number")}},
        {"bot_error",
         write(BotError{"not_mate", "Não foi mate.", "pedra"}),
         round_trip(read_bot_error, [](const BotError& e) { return write(e); }),
         {wrong_type("bot_progress"), without("code")}},
    });
}

TEST(AccountWire, TheShapesTheClientReads)
{
    State fresh;
    fresh.needs_nickname = true;
    const QJsonObject none = write(fresh);
    EXPECT_TRUE(none.value("profile").isNull());
    EXPECT_FALSE(none.contains("cosmetics"));
    EXPECT_EQ(wire(none.value("bots").toObject()),
              R"({"available":false,"defeated":[],"new_bot":null})");
    const QJsonObject state = write(signed_in());
    EXPECT_TRUE(state.value("profile").toObject().value("nickname_next_change_at").isNull());
    EXPECT_FALSE(state.value("bots").toObject().contains("type"));

    // Only a nickname refusal says when the name may change again.
    EXPECT_EQ(
        wire(write(Error{"nickname_taken", "Em uso.", ""})),
        R"({"code":"nickname_taken","message":"Em uso.","next_change_at":null,"type":"acct_error"})");
    // The third field is empty here as well, yet the key is gone: the code decides whether
    // next_change_at is written, not its value.
    EXPECT_EQ(wire(write(Error{"auth_required", "Entre.", ""})),
              R"({"code":"auth_required","message":"Entre.","type":"acct_error"})");
    // With account true, the token and the other empty text are left out, though a guest copy
    // without its token is refused above.
    EXPECT_EQ(wire(write(GuestState{true, "", "", {}, false})),
              R"({"account":true,"casual_modes":[],"leagues_preview":false,"type":"guest_state"})");
    // RANKED_MODES serves twice, as the message type and as the key of the list.
    EXPECT_EQ(wire(write_modes(RANKED_MODES, {"ranked_3min"})),
              R"({"ranked_modes":["ranked_3min"],"type":"ranked_modes"})");
}

}  // namespace
}  // namespace protocol_test
