/*
 * Covers the crowns, pass, tourn, tev and creator messages together. The first test fills each
 * state with nested and optional values and sends it through its writer and reader; the second
 * feeds nearly empty messages to the readers and checks the defaults they fill in. Because absent
 * fields are tolerated in states, the states' broken copies rely on wrong types instead of removed
 * keys. The last test checks the form of creator codes.
 */
#include <QJsonArray>

#include "protocol/creator.h"
#include "protocol/crowns.h"
#include "protocol/pass.h"
#include "protocol/tev.h"
#include "protocol/tourn.h"
#include "reader_cases.h"

namespace protocol_test {
namespace {

TEST(EconomyWire, FullRecordsReadBackToThemselves)
{
    namespace crowns = protocol::crowns;
    namespace pass = protocol::pass;
    namespace tourn = protocol::tourn;
    namespace tev = protocol::tev;
    namespace creator = protocol::creator;

    crowns::State cs;
    cs.balance = 42;
    cs.streak = 3;
    cs.missions = {{"win2", "Vença 2 partidas", false, 15, 1, 2}};
    // Amounts are signed: a win adds 10 and a shop purchase takes 300.
    cs.recent = {{"Vitória", "2027-01-01T12:00:00Z", 10}, {"Loja", "2027-01-01T12:01:00Z", -300}};
    pass::State ps;
    ps.available = true;
    ps.name = "Temporada 1";
    ps.xp_boost_ends_in_s = 600;
    // Level 31 has no first reward, so an absent reward must come back absent and not as an empty
    // one.
    ps.rewards = {{1, pass::Reward{50, {}, {}, "50 coroas"},
                   pass::Reward{0, "emote_eu_vi", "emote", "Eu vi"}, false},
                  {31, std::nullopt, pass::Reward{100, {}, {}, "100 coroas"}, true}};
    tourn::State ts;
    ts.game = "xeque";
    ts.available = true;
    ts.top = {{1, "ana", 9, 500, "u1"}};
    // A present me with no value in its first place differs from having no me at all, and both
    // forms must survive reading.
    ts.me = tourn::Me{std::nullopt, 0, 0, 0, 0};
    tev::State es;
    es.available = true;
    tev::Event e;
    e.id = "t1";
    e.name = "Copa";
    // Two rounds. In the first, ana beats bia and caio advances against an empty seat; in the
    // second the two meet and the winner is still open. Both kinds of gap, a missing player and a
    // missing winner, are kept.
    e.bracket = {{{QString("ana"), QString("bia"), QString("ana"), true},
                  {QString("caio"), std::nullopt, QString("caio"), false}},
                 {{QString("ana"), QString("caio"), std::nullopt, true}}};
    es.events = {e};
    es.joined_id = "t1";
    creator::State crs;
    crs.available = true;
    crs.message = "ok";
    crs.linked = creator::Link{"Lia", "LIA10", "2027-01-31T00:00:00Z"};
    crs.just_linked = "Lia";
    crs.gift = 50;

    // tourn_get checks the value as well as the type: "marcha" is read, while "chess" is refused
    // although it is text.
    check({
        {"crowns_state", crowns::write(cs),
         round_trip(crowns::read_state, [](const crowns::State& s) { return crowns::write(s); }),
         {with("rules", 3, "a number"), with("streak", "x", "text")}},
        {"crowns_reward", crowns::write(crowns::Reward{13, {"Vitória +10", "Passe +30 XP"}, 55}),
         round_trip(crowns::read_reward, [](const crowns::Reward& r) { return crowns::write(r); }),
         {without("gained"), with("lines", QJsonArray{1}, "numbers")}},
        {"pass_state", pass::write(ps),
         round_trip(pass::read_state, [](const pass::State& s) { return pass::write(s); }),
         {wrong_type("crowns_state")}},
        {"tourn_state", tourn::write(ts),
         round_trip(tourn::read_state, [](const tourn::State& s) { return tourn::write(s); }),
         {wrong_type("tourn_get")}},
        {"tourn_get", tourn::write(tourn::Get{"marcha"}),
         round_trip(tourn::read_get, [](const tourn::Get& g) { return tourn::write(g); }),
         {without("game"), with("game", "chess", "another game")}},
        {"tev_state", tev::write(es),
         round_trip(tev::read_state, [](const tev::State& s) { return tev::write(s); }),
         {wrong_type("tev_list")}},
        {"tev_join", tev::write(tev::Join{"COPA1"}),
         round_trip(tev::read_join, [](const tev::Join& j) { return tev::write(j); }),
         {without("code"), with("code", 5, "a number")}},
        {"creator_state", creator::write(crs),
         round_trip(creator::read_state,
                    [](const creator::State& s) { return creator::write(s); }),
         {wrong_type("creator_error")}},
        {"creator_set", creator::write(creator::Set{"LIA10"}),
         round_trip(creator::read_set, [](const creator::Set& s) { return creator::write(s); }),
         {without("code")}},
    });
}

TEST(EconomyWire, AbsentFieldsTakeTheirDefaults)
{
    // A list entry that is no object is dropped and the rest is kept, unlike a top-level field
    // such as streak, where a wrong type refuses the whole state.
    const auto c = protocol::crowns::read_state(
        {{"type", "crowns_state"}, {"available", true}, {"balance", 5},
         {"missions", QJsonArray{3, QJsonObject{{"id", "m"}}}}});
    ASSERT_TRUE(c) << c.error();
    EXPECT_EQ(c->rules.min_moves, 5);
    EXPECT_EQ(c->match_cap, 150);
    ASSERT_EQ(c->missions.size(), 1);  // the number is skipped
    // A mission that gives only its id gets a target of 1.
    EXPECT_EQ(c->missions[0].target, 1);
    // A state of its type alone: an economy switched off, with no balance.
    const auto bare = protocol::crowns::read_state({{"type", "crowns_state"}});
    ASSERT_TRUE(bare) << bare.error();
    EXPECT_FALSE(bare->available);
    EXPECT_EQ(bare->balance, 0);
    EXPECT_EQ(bare->rules.club_bonus_pct, 25);

    const auto p = protocol::pass::read_state({{"type", "pass_state"}, {"levels", 40}});
    ASSERT_TRUE(p) << p.error();
    EXPECT_FALSE(p->available);
    // The wire key levels fills main_levels, and the fields not sent keep their defaults.
    EXPECT_EQ(p->main_levels, 40);
    EXPECT_EQ(p->xp_per_level, 150);
    EXPECT_EQ(p->xp_rules.mission, 50);

    // A me that is text reads as no me, and the state is still accepted.
    const auto t = protocol::tourn::read_state({{"type", "tourn_state"}, {"me", "x"}});
    ASSERT_TRUE(t) << t.error();
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(t->rules.prizes, (QList<int>{500, 300, 200, 100}));
    EXPECT_FALSE(t->me.has_value());

    // An error without a message still gets a text that can be shown to the player.
    const auto e = protocol::tev::read_error({{"type", "tev_error"}});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->message, QStringLiteral("Não foi possível entrar."));
}

TEST(EconomyWire, CreatorCodes)
{
    struct Case {
        const char* code;
        bool ok;
    };
    // Three characters are enough and two are not; the 21 letters from A to U are too many. Lower
    // case, a hyphen and an accented capital are refused. The last code is three characters once
    // decoded from UTF-8, so it fails for its letter and not for its length.
    for (const Case& c : {Case{"ABC", true}, Case{"LIA2027", true}, Case{"AB", false},
                          Case{"ABCDEFGHIJKLMNOPQRSTU", false}, Case{"abc", false},
                          Case{"AB-C", false}, Case{"ÁBC", false}})
        EXPECT_EQ(protocol::creator::is_code(QString::fromUtf8(c.code)), c.ok) << c.code;
}

}  // namespace
}  // namespace protocol_test
