/*
 * Tests the ladder of bots read from a JSON catalog, from loading to the move a bot answers. The
 * ladder is static state replaced by BotLadder::reload, so tests that look bots up first load the
 * catalog they need, packaged or written to a temporary folder. Engine settings are turned into
 * UCI options and a go line, and an engine result plus a draw into a random, weaker or best move.
 * Crowns, which follow a bot's place in the ladder, and the Portuguese reward labels come last.
 */
#include "bot/bot_ladder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <random>

#include "../platform/qt_print.h"
#include "bot/bot_crowns.h"
#include "bot/bot_ladder_ui.h"
#include "league/catalog.h"
#include "platform/asset_locator.h"

namespace bot {
namespace {

using analysis::EngineLine;
using analysis::EngineMove;

// Puts a catalog file in a temporary assets folder and loads the ladder from it; the
// packaged catalog comes back afterwards.
class CatalogFixture : public ::testing::Test {
protected:
    // The ladder is shared by the whole process, so a fixture left in place would leak into later
    // tests.
    void TearDown() override { BotLadder::reload(platform::AssetLocator()); }

    // Returns void because the ASSERT macros need it. A failed one leaves this helper only, and
    // the calling test goes on.
    void load_bytes(const QByteArray& bytes)
    {
        ASSERT_TRUE(_dir.isValid());
        ASSERT_TRUE(QDir(_dir.path()).mkpath(QStringLiteral("bot")));
        QFile file(_dir.filePath(BotLadder::CATALOG_PATH.toString()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
        // Closed before the reload so that the bytes have reached the file when it is read.
        file.close();
        BotLadder::reload(platform::AssetLocator({_dir.path()}));
    }
    void load(const QJsonObject& root) { load_bytes(QJsonDocument(root).toJson()); }
    // Loads from a folder without the catalog, so it has to come before any load_bytes in the same
    // test.
    void load_missing() { BotLadder::reload(platform::AssetLocator({_dir.path()})); }

    QTemporaryDir _dir;
};

// ---- the packaged catalog --------------------------------------------------------------

TEST(PackagedLadder, HoldsElevenBotsInLeagueOrder)
{
    BotLadder::reload(platform::AssetLocator());
    const QStringList ids = BotLadder::ids();
    // Stops here on a wrong count, which keeps ids[i] in range below.
    ASSERT_EQ(ids.size(), league::Catalog::COUNT);
    for (int i = 0; i < league::Catalog::COUNT; ++i) {
        const QString id = league::Catalog::IDS[std::size_t(i)].toString();
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(ids[i], id);
        EXPECT_EQ(BotLadder::index_of(id), i);
        const auto entry = BotLadder::entry(id);
        ASSERT_TRUE(entry);
        EXPECT_TRUE(entry->name.startsWith(QStringLiteral("BOT ")));
        EXPECT_FALSE(entry->title.isEmpty());
        EXPECT_FALSE(entry->description.isEmpty());
        EXPECT_EQ(entry->league, id);
        // Each reward id derives from its bot's id, as in madeira_reward.
        EXPECT_EQ(entry->reward, (QJsonObject{{"type", "avatar"}, {"id", id + "_reward"}}));
        EXPECT_TRUE(QStringList({"easy", "medium", "hard", "expert"}).contains(entry->fallback));
        // Every rung names its own search length; none falls back to the default.
        EXPECT_TRUE(BotLadder::bot(id).value("engine").toObject().contains("go"));
    }
    EXPECT_EQ(BotLadder::bot("madeira").value("name").toString(), QStringLiteral("BOT MADEIRA"));
    EXPECT_EQ(BotLadder::bot("grande_mestre").value("name").toString(),
              QStringLiteral("BOT GRANDE MESTRE"));
}

// ---- reading fixtures ------------------------------------------------------------------

TEST_F(CatalogFixture, AbsentFieldsTakeTheirDefaults)
{
    // The entry has an id and nothing else, so the values checked below are the reader's own
    // defaults.
    load(QJsonObject{{"bots", QJsonArray{QJsonObject{{"id", "solo"}}}}});
    const auto entry = BotLadder::entry("solo");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, QStringLiteral("BOT"));
    EXPECT_EQ(entry->title, QString());
    EXPECT_EQ(entry->description, QString());
    // Without a league the bot's own id is used.
    EXPECT_EQ(entry->league, QStringLiteral("solo"));
    EXPECT_EQ(entry->fallback, QStringLiteral("easy"));
    EXPECT_EQ(entry->think_ms, 0);
    EXPECT_TRUE(entry->reward.isEmpty());
    EXPECT_TRUE(BotLadder::reward("solo").isEmpty());
    EXPECT_EQ(entry->engine.multipv, 1);
    EXPECT_FALSE(entry->engine.elo);
    EXPECT_EQ(entry->engine.skill, 20);
    EXPECT_EQ(entry->engine.random_chance, 0.0);
    EXPECT_FALSE(entry->engine.has_error);
    EXPECT_EQ(entry->engine.error_max_loss, 100);
    EXPECT_EQ(BotLadder::go_command("solo"), QStringLiteral("go movetime 100"));
    // Compared as a whole, so this also proves that UCI_Elo is absent when no elo is set.
    const BotLadder::Options expected{
        {"Hash", 16}, {"MultiPV", 1}, {"UCI_LimitStrength", false}, {"Skill Level", 20}};
    EXPECT_EQ(BotLadder::uci_options("solo"), expected);
}

TEST_F(CatalogFixture, EntriesWithoutAnIdOrRepeatedAreLeftOut)
{
    // Seven items leave two. Dropped are an object without an id, a numeric id, an empty id, a
    // bare string and the second a. The string b does not block the object b after it, and index 1
    // for b shows that positions are counted after the dropping.
    load(QJsonObject{{"bots", QJsonArray{
                                  QJsonObject{{"id", "a"}, {"name", "BOT A"}},
                                  QJsonObject{{"name", "BOT SEM ID"}},
                                  QJsonObject{{"id", 7}},
                                  QJsonObject{{"id", ""}},
                                  QString("b"),
                                  QJsonObject{{"id", "b"}},
                                  QJsonObject{{"id", "a"}, {"name", "BOT OUTRO"}},
                              }}});
    EXPECT_EQ(BotLadder::ids(), QStringList({"a", "b"}));
    EXPECT_EQ(BotLadder::bots().size(), 2);
    EXPECT_EQ(BotLadder::index_of("b"), 1);
    EXPECT_EQ(BotLadder::bot("a").value("name").toString(), QStringLiteral("BOT A"));
}

struct BrokenCase {
    const char* name;
    const char* bytes;  // null: no file at all
};

// Without this overload gtest would print the parameter as raw bytes. It has to share the struct's
// namespace to be found.
void PrintTo(const BrokenCase& c, std::ostream* os)
{
    *os << c.name;
}

// CatalogFixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class BrokenCatalog : public CatalogFixture, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenCatalog, GivesAnEmptyLadder)
{
    const BrokenCase& c = GetParam();
    // A null pointer means no file and an empty string a file of zero bytes, two different ways to
    // fail.
    if (c.bytes) {
        load_bytes(QByteArray(c.bytes));
    } else {
        load_missing();
    }
    EXPECT_TRUE(BotLadder::ids().isEmpty());
    EXPECT_TRUE(BotLadder::bots().isEmpty());
    EXPECT_FALSE(BotLadder::is_bot_id("madeira"));
    EXPECT_EQ(BotLadder::index_of("madeira"), -1);
    EXPECT_TRUE(BotLadder::bot("madeira").isEmpty());
    EXPECT_FALSE(BotLadder::entry("madeira"));
    // A bot that is not in the loaded ladder is worth nothing, even one the packaged catalog
    // names.
    EXPECT_EQ(BotCrowns::for_bot("madeira"), 0);
}

// Some rows are broken JSON, others valid JSON of the wrong shape: a top-level array, no bots key,
// or bots as an object. Each must give the same empty ladder, with no half-read entry from
// CutShort.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenCatalog,
    ::testing::Values(BrokenCase{"Missing", nullptr}, BrokenCase{"Empty", ""},
                      BrokenCase{"NotJson", "bots: [madeira]"},
                      BrokenCase{"CutShort", R"({"bots": [{"id": "madeira"},)"},
                      BrokenCase{"TopLevelArray", R"([{"id": "madeira"}])"},
                      BrokenCase{"NoBots", R"({"ladder": [{"id": "madeira"}]})"},
                      BrokenCase{"BotsNotAnArray", R"({"bots": {"id": "madeira"}})"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- engine settings -> UCI options and go line ----------------------------------------

struct EngineCase {
    const char* name;
    const char* engine;  // the entry's `engine` object as JSON
    BotLadder::Options options;
    const char* go;
};

void PrintTo(const EngineCase& c, std::ostream* os)
{
    *os << c.name;
}

class EngineSettings : public ::testing::TestWithParam<EngineCase> {};

TEST_P(EngineSettings, BecomeOptionsAndGoLine)
{
    const EngineCase& c = GetParam();
    const QJsonObject entry{{"engine", QJsonDocument::fromJson(c.engine).object()}};
    const LadderEngine engine = BotLadder::engine_settings(entry);
    EXPECT_EQ(BotLadder::uci_options_for(engine), c.options);
    EXPECT_EQ(BotLadder::go_command_for(engine), QString::fromUtf8(c.go));
}

// Out-of-range numbers are pulled to the nearest limit: elo 1000 to 1320 and 4000 to 3190, skill
// 25 to 20 and -4 to 0. Once elo is set, skill stays at 20, even where the row says 3. depth and
// nodes each win over movetime, and with no search limit the line is movetime 100. Fractions are
// cut, not rounded, so 2.7 becomes 2, and a number in quotes counts as absent.
INSTANTIATE_TEST_SUITE_P(
    Rows, EngineSettings,
    ::testing::Values(
        EngineCase{
            "NoEngineObject",
            "{}",
            {{"Hash", 16}, {"MultiPV", 1}, {"UCI_LimitStrength", false}, {"Skill Level", 20}},
            "go movetime 100"},
        EngineCase{"EloBelowTheFloor",
                   R"({"elo": 1000})",
                   {{"Hash", 16},
                    {"MultiPV", 1},
                    {"UCI_LimitStrength", true},
                    {"UCI_Elo", 1320},
                    {"Skill Level", 20}},
                   "go movetime 100"},
        EngineCase{"EloAboveTheCeiling",
                   R"({"elo": 4000, "skill": 3, "multipv": 4})",
                   {{"Hash", 16},
                    {"MultiPV", 4},
                    {"UCI_LimitStrength", true},
                    {"UCI_Elo", 3190},
                    {"Skill Level", 20}},
                   "go movetime 100"},
        EngineCase{
            "SkillAboveTwenty",
            R"({"skill": 25})",
            {{"Hash", 16}, {"MultiPV", 1}, {"UCI_LimitStrength", false}, {"Skill Level", 20}},
            "go movetime 100"},
        EngineCase{"SkillBelowZero",
                   R"({"skill": -4, "go": {"movetime": 250}})",
                   {{"Hash", 16}, {"MultiPV", 1}, {"UCI_LimitStrength", false}, {"Skill Level", 0}},
                   "go movetime 250"},
        EngineCase{
            "DepthWinsOverMovetime",
            R"({"go": {"depth": 12, "movetime": 500}})",
            {{"Hash", 16}, {"MultiPV", 1}, {"UCI_LimitStrength", false}, {"Skill Level", 20}},
            "go depth 12"},
        EngineCase{
            "NodesWinOverMovetime",
            R"({"go": {"nodes": 30000, "movetime": 500}})",
            {{"Hash", 16}, {"MultiPV", 1}, {"UCI_LimitStrength", false}, {"Skill Level", 20}},
            "go nodes 30000"},
        EngineCase{
            "RealNumbersAreWrittenWhole",
            R"({"multipv": 2.7, "go": {"depth": 7.9}})",
            {{"Hash", 16}, {"MultiPV", 2}, {"UCI_LimitStrength", false}, {"Skill Level", 20}},
            "go depth 7"},
        EngineCase{
            "NonNumbersAreAbsent",
            R"({"elo": "2000", "go": {"depth": "9"}})",
            {{"Hash", 16}, {"MultiPV", 1}, {"UCI_LimitStrength", false}, {"Skill Level", 20}},
            "go movetime 100"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the final choice ------------------------------------------------------------------

struct PickCase {
    const char* name;
    double random_chance;
    bool has_error;
    // Stacked on random_chance: with 0.1 and 0.2, draws from 0.1 up to 0.3 go to a weaker move.
    double error_chance;
    int max_loss;
    // Keyed by line number, with 1 as the reference that losses are measured from.
    QMap<int, EngineLine> lines;
    QStringList legal;
    // Passed in instead of drawn, which lets a case sit right beside a boundary.
    double r;
    const char* kind;
    QStringList allowed;  // the moves that kind may answer
};

void PrintTo(const PickCase& c, std::ostream* os)
{
    *os << c.name;
}

class FinalChoice : public ::testing::TestWithParam<PickCase> {};

TEST_P(FinalChoice, FollowsTheDraw)
{
    const PickCase& c = GetParam();
    LadderEngine engine;
    engine.random_chance = c.random_chance;
    engine.has_error = c.has_error;
    engine.error_chance = c.error_chance;
    engine.error_max_loss = c.max_loss;
    const EngineMove result{QStringLiteral("e2e4"), c.lines, 40};
    // Several generator states: the kind never depends on them, only the uniform choice.
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        std::mt19937 rng(seed);
        const LadderPick pick = BotLadder::pick_for(engine, result, c.legal, c.r, rng);
        EXPECT_EQ(pick.kind, QString::fromUtf8(c.kind));
        EXPECT_TRUE(c.allowed.contains(pick.move)) << pick.move.toStdString();
    }
}

// In each line the first number is a centipawn score and the second a mate distance, where 0 means
// no mate.
const QMap<int, EngineLine> LINES{
    {1, {50, 0, "e2e4", 10}},   // the best line
    {2, {20, 0, "d2d4", 10}},   // 30 below: inside max_loss 100
    {3, {-40, 0, "g1f3", 10}},  // 90 below: inside
    {4, {-80, 0, "b1c3", 10}},  // 130 below: outside
    {5, {45, 0, "e2e4", 10}},   // the best move again: never a weaker choice
};
// a2a3 and h2h4 appear in no engine line, so a random move can come from outside the analysis.
const QStringList LEGAL{"e2e4", "d2d4", "g1f3", "b1c3", "a2a3", "h2h4"};

// The draw is compared strictly: 0.05 is random, 0.1 already weaker, 0.2999 still weaker and
// 0.3001 the engine's move. With no legal moves the random share is passed over, and 0.05 gives a
// weaker move. The engine's move is also the answer when the weaker pool is empty: under a limit
// of 10 the closest other move loses 30. Mates compare by score: 3 and 5 moves give 99997 and
// 99995, a loss of 2, while 900 centipawns lie far outside 100.
INSTANTIATE_TEST_SUITE_P(
    Draws, FinalChoice,
    ::testing::Values(
        PickCase{"BelowRandomChanceIsRandom", 0.1, true, 0.2, 100, LINES, LEGAL, 0.05, "random",
                 LEGAL},
        PickCase{"AtRandomChanceIsSuboptimal",
                 0.1,
                 true,
                 0.2,
                 100,
                 LINES,
                 LEGAL,
                 0.1,
                 "suboptimal",
                 {"d2d4", "g1f3"}},
        PickCase{"JustBelowBothChancesIsSuboptimal",
                 0.1,
                 true,
                 0.2,
                 100,
                 LINES,
                 LEGAL,
                 0.2999,
                 "suboptimal",
                 {"d2d4", "g1f3"}},
        PickCase{"AboveBothChancesIsTheEngine",
                 0.1,
                 true,
                 0.2,
                 100,
                 LINES,
                 LEGAL,
                 0.3001,
                 "engine",
                 {"e2e4"}},
        PickCase{
            "HighDrawIsTheEngine", 0.1, true, 0.2, 100, LINES, LEGAL, 0.95, "engine", {"e2e4"}},
        PickCase{"NoLegalListSkipsTheRandomMove",
                 0.1,
                 true,
                 0.2,
                 100,
                 LINES,
                 {},
                 0.05,
                 "suboptimal",
                 {"d2d4", "g1f3"}},
        PickCase{"NoErrorObjectIsTheEngine",
                 0.0,
                 false,
                 0.0,
                 100,
                 LINES,
                 LEGAL,
                 0.0,
                 "engine",
                 {"e2e4"}},
        PickCase{"TightMaxLossEmptiesThePool",
                 0.0,
                 true,
                 0.5,
                 10,
                 LINES,
                 LEGAL,
                 0.1,
                 "engine",
                 {"e2e4"}},
        PickCase{"WithoutLineOneIsTheEngine",
                 0.0,
                 true,
                 0.5,
                 100,
                 {{2, {20, 0, "d2d4", 10}}},
                 LEGAL,
                 0.1,
                 "engine",
                 {"e2e4"}},
        PickCase{"SingleLineIsTheEngine",
                 0.0,
                 true,
                 0.5,
                 100,
                 {{1, {50, 0, "e2e4", 10}}},
                 LEGAL,
                 0.1,
                 "engine",
                 {"e2e4"}},
        PickCase{"SlowerMateIsWithinReach",
                 0.0,
                 true,
                 0.5,
                 100,
                 {{1, {0, 3, "e2e4", 9}}, {2, {0, 5, "d2d4", 9}}, {3, {900, 0, "g1f3", 9}}},
                 LEGAL,
                 0.1,
                 "suboptimal",
                 {"d2d4"}},
        PickCase{"LaterMateAgainstScoresHigher",
                 0.0,
                 true,
                 0.5,
                 100,
                 {{1, {0, -2, "e2e4", 9}}, {2, {0, -5, "d2d4", 9}}, {3, {0, -1, "g1f3", 9}}},
                 LEGAL,
                 0.1,
                 "suboptimal",
                 {"d2d4", "g1f3"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineScore, MatesOutrankEveryCentipawnScore)
{
    EXPECT_EQ(BotLadder::line_score({35, 0, "e2e4", 1}), 35);
    // A mate in n scores 100000 - n, so a quicker mate is worth more.
    EXPECT_EQ(BotLadder::line_score({0, 1, "e2e4", 1}), 99999);
    EXPECT_EQ(BotLadder::line_score({0, -1, "e2e4", 1}), -99999);
    // Being mated scores -100000 + n, so a later mate is better: 4 moves give -99996, above the
    // -99999 of 1 move.
    EXPECT_EQ(BotLadder::line_score({0, -4, "e2e4", 1}), -99996);
}

TEST_F(CatalogFixture, PickDrawsFromTheGivenGenerator)
{
    // A chance of 1.0 makes the random branch certain, so the move depends on the generator alone.
    load(QJsonObject{
        {"bots", QJsonArray{QJsonObject{{"id", "always_random"},
                                        {"engine", QJsonObject{{"random_chance", 1.0}}}}}}});
    const EngineMove result{QStringLiteral("e2e4"), LINES, 40};
    // Equal seeds give equal sequences, so the two picks agree round after round as long as pick
    // takes its randomness from the generator passed in.
    std::mt19937 a(42);
    std::mt19937 b(42);
    for (int i = 0; i < 20; ++i) {
        const LadderPick first = BotLadder::pick("always_random", result, LEGAL, a);
        EXPECT_EQ(first.kind, QStringLiteral("random"));
        EXPECT_EQ(BotLadder::pick("always_random", result, LEGAL, b), first);
    }
    // An id outside the ladder has no chances: the engine's move.
    std::mt19937 c(1);
    EXPECT_EQ(BotLadder::pick("nope", result, LEGAL, c),
              (LadderPick{QStringLiteral("e2e4"), QStringLiteral("engine")}));
}

// ---- crowns and reward label -----------------------------------------------------------

TEST(BotCrownsTest, FiftyThenTwentyFiveMorePerRung)
{
    // Crowns follow the place in the ladder, so the packaged one has to be loaded.
    BotLadder::reload(platform::AssetLocator());
    // The rule is 50 + 25 * index: ferro at 1 gives 75, ouro at 4 gives 150 and challenger at 10
    // gives 300.
    EXPECT_EQ(BotCrowns::for_bot("madeira"), 50);
    EXPECT_EQ(BotCrowns::for_bot("ferro"), 75);
    EXPECT_EQ(BotCrowns::for_bot("ouro"), 150);
    EXPECT_EQ(BotCrowns::for_bot("challenger"), 300);
    // easy is a fallback level, not a ladder id, so it earns nothing.
    EXPECT_EQ(BotCrowns::for_bot("easy"), 0);
    EXPECT_EQ(BotCrowns::for_bot(""), 0);
}

struct RewardCase {
    const char* name;
    const char* reward;
    // In the rows below it shortens the text for an unknown avatar, while known ones keep their
    // full name.
    bool short_form;
    const char* text;
};

void PrintTo(const RewardCase& c, std::ostream* os)
{
    *os << c.name;
}

class RewardLabel : public ::testing::TestWithParam<RewardCase> {};

TEST_P(RewardLabel, Reads)
{
    const RewardCase& c = GetParam();
    const QJsonObject reward = QJsonDocument::fromJson(c.reward).object();
    // The dash in the last rows is not ASCII, so the text has to be read as UTF-8.
    EXPECT_EQ(BotLadderUi::reward_text(reward, c.short_form), QString::fromUtf8(c.text));
}

// A known id is not enough: warrior under type theme gives the dash, as does an empty reward. An
// avatar with an unknown id still gets a text that announces it for later.
INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardLabel,
    ::testing::Values(
        RewardCase{"Warrior", R"({"type": "avatar", "id": "warrior"})", false, "Avatar Guerreiro"},
        RewardCase{"ArcherShort", R"({"type": "avatar", "id": "archer"})", true, "Avatar Arqueira"},
        RewardCase{"Mage", R"({"type": "avatar", "id": "mage"})", false, "Avatar Mago"},
        RewardCase{"Paladin", R"({"type": "avatar", "id": "paladin"})", false, "Avatar Paladino"},
        RewardCase{"LadderAvatar", R"({"type": "avatar", "id": "madeira_reward"})", false,
                   "Avatar Rei de Madeira"},
        RewardCase{"LadderAvatarShort", R"({"type": "avatar", "id": "challenger_reward"})", true,
                   "Avatar O Desafiante"},
        RewardCase{"UnknownAvatar", R"({"type": "avatar", "id": "someday"})", false,
                   "Avatar exclusivo (em breve)"},
        RewardCase{"UnknownAvatarShort", R"({"type": "avatar", "id": "someday"})", true,
                   "Avatar em breve"},
        RewardCase{"OtherType", R"({"type": "theme", "id": "warrior"})", false, "—"},
        RewardCase{"Empty", "{}", true, "—"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bot
