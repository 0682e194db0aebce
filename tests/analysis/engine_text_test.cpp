/*
 * Checks, row by row, how an engine's info lines are read and how outgoing text is cleaned or
 * refused. The functions are static and work on text alone, so no process or event loop is needed
 * and the rows do not depend on each other. There are two kinds of protection: one_line() alters a
 * text and lets it through, while the checks in Engine turn down an unfit text as a whole.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "analysis/engine.h"
#include "analysis/engine_transport.h"
#include "analysis/uci_info.h"

namespace analysis {
namespace {

// ---- info lines ------------------------------------------------------------------------

struct InfoCase {
    const char* name;
    const char* line;
    // Says whether the line counts as a search result. It is separate from what can be read: the
    // progress line has depth 5 but no score or pv, so it parses and still does not qualify.
    bool qualifies;
    // The values stand in the order depth, cp, mate, multipv, pv. A field that the line lacks
    // keeps its default, which is 1 for multipv and zero or empty for the others.
    UciInfo parsed;
};

class UciInfoTable : public ::testing::TestWithParam<InfoCase> {};

TEST_P(UciInfoTable, ReadsTheLine)
{
    const InfoCase& c = GetParam();
    const QString line = QString::fromUtf8(c.line);
    EXPECT_EQ(UciInfo::qualifies(line), c.qualifies);
    // Parsing is tried on rejected lines too, so it must cope with text such as "info depth",
    // where the number is missing.
    const UciInfo info = UciInfo::parse(line);
    // The fields are compared one by one, so a failure shows which of them is wrong.
    EXPECT_EQ(info.depth, c.parsed.depth);
    EXPECT_EQ(info.cp, c.parsed.cp);
    EXPECT_EQ(info.mate, c.parsed.mate);
    EXPECT_EQ(info.multipv, c.parsed.multipv);
    EXPECT_EQ(info.pv, c.parsed.pv);
}

// Everything after pv belongs to the pv, even a keyword: "info score cp 10 pv e2e4 depth" gives
// the moves e2e4 and depth, and the depth stays 0. Unreadable numbers, as in "depth x", also leave
// 0. A negative mate means that the side to move is being mated, and doubled spaces add no empty
// words.
INSTANTIATE_TEST_SUITE_P(
    Lines, UciInfoTable,
    ::testing::Values(
        InfoCase{"Centipawns",
                 "info depth 12 seldepth 18 multipv 1 score cp 34 nodes 9000 nps 1 hashfull 3 "
                 "tbhits 0 time 40 pv e2e4 e7e5 g1f3",
                 true,
                 {12, 34, 0, 1, {"e2e4", "e7e5", "g1f3"}}},
        InfoCase{"MateForTheSideToMove",
                 "info depth 3 score mate 2 pv a1a8 g8h7 h1h7",
                 true,
                 {3, 0, 2, 1, {"a1a8", "g8h7", "h1h7"}}},
        InfoCase{"MatedSideIsNegative",
                 "info depth 4 score mate -1 pv h7h6",
                 true,
                 {4, 0, -1, 1, {"h7h6"}}},
        InfoCase{"BoundWordsPassedOver",
                 "info depth 9 score cp -15 upperbound nodes 100 pv d7d5",
                 true,
                 {9, -15, 0, 1, {"d7d5"}}},
        InfoCase{"MultipvIndex",
                 "info depth 8 multipv 3 score cp 5 pv c2c4 e7e5",
                 true,
                 {8, 5, 0, 3, {"c2c4", "e7e5"}}},
        InfoCase{
            "DepthZeroMateReportIgnored", "info depth 0 score mate 0", false, {0, 0, 0, 1, {}}},
        InfoCase{
            "InfoStringIgnored", "info string NNUE evaluation enabled", false, {0, 0, 0, 1, {}}},
        InfoCase{"ProgressLineIgnored",
                 "info depth 5 currmove e2e4 currmovenumber 1",
                 false,
                 {5, 0, 0, 1, {}}},
        InfoCase{"KeywordWithoutValueKeepsDefault",
                 "info score cp 10 pv e2e4 depth",
                 true,
                 {0, 10, 0, 1, {"e2e4", "depth"}}},
        InfoCase{"TrailingDepthWithoutValue", "info depth", false, {0, 0, 0, 1, {}}},
        InfoCase{"UnreadableNumberKeepsDefault",
                 "info depth x score cp y pv a2a3",
                 true,
                 {0, 0, 0, 1, {"a2a3"}}},
        InfoCase{
            "ExtraSpaces", "info  depth 2  score cp 7 pv  b1c3", true, {2, 7, 0, 1, {"b1c3"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- one command per line --------------------------------------------------------------

struct LineCase {
    const char* name;
    QString text;
    // As long as the input in each row, since a control or separator character is replaced by one
    // space and not removed.
    QString sent;
};

class OneLineTable : public ::testing::TestWithParam<LineCase> {};

TEST_P(OneLineTable, NoSecondCommand)
{
    EXPECT_EQ(EngineTransport::one_line(GetParam().text), GetParam().sent);
}

// The last row passes a length of 10 because the text holds a NUL, which would otherwise end it.
// Its literal is split in two because "\01" would be read as a single octal escape. The rows with
// U+2028 and U+0085 cover line separators beyond "\r" and "\n".
INSTANTIATE_TEST_SUITE_P(
    Texts, OneLineTable,
    ::testing::Values(LineCase{"Plain", "go depth 3", "go depth 3"},
                      LineCase{"NewLine", "position startpos\nquit", "position startpos quit"},
                      LineCase{"CarriageReturn", "isready\r\nquit\r", "isready  quit "},
                      LineCase{"LineSeparator", QStringLiteral("stop\u2028quit"), "stop quit"},
                      LineCase{"NextLineControl", QStringLiteral("stop\u0085quit"), "stop quit"},
                      LineCase{"TabAndNul",
                               QString::fromUtf8("go\tdepth\0"
                                                 "1",
                                                 10),
                               "go depth 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- outside text the driver refuses ---------------------------------------------------

struct AcceptCase {
    // The struct serves both the go lines and the FEN table further down.
    const char* name;
    QString text;
    bool accepted;
};

class GoLineTable : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(GoLineTable, OnlyGoWords)
{
    EXPECT_EQ(Engine::acceptable_go(GetParam().text), GetParam().accepted);
}

// A move is accepted only after searchmoves: "go depth 3 searchmoves e2e4 e7e8q" passes and "go
// e2e4" does not. A line that does not begin with go is refused even when it is a valid UCI
// command.
INSTANTIATE_TEST_SUITE_P(
    Lines, GoLineTable,
    ::testing::Values(AcceptCase{"Depth", "go depth 12", true},
                      AcceptCase{"Nodes", "go nodes 20000", true},
                      AcceptCase{"Movetime", "go movetime 100", true},
                      AcceptCase{"Clock", "go wtime 1000 btime 900 winc 10 binc 10", true},
                      AcceptCase{"Searchmoves", "go depth 3 searchmoves e2e4 e7e8q", true},
                      AcceptCase{"NotAGo", "setoption name Hash value 1", false},
                      AcceptCase{"SmuggledCommand", "go depth 5\nquit", false},
                      AcceptCase{"MoveOutsideSearchmoves", "go e2e4", false},
                      AcceptCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct OptionCase {
    const char* name;
    QString option;
    QString value;
    bool accepted;
};

class OptionTable : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionTable, OnlyOptionsThisProgramSets)
{
    // Name and value are judged together, so a known option is still refused when its value is
    // unfit.
    EXPECT_EQ(Engine::acceptable_option(GetParam().option, GetParam().value), GetParam().accepted);
}

// A space alone does not condemn a name, as Skill Level passes. "Hash value 1" is refused because
// it would carry a value of its own into the setoption line. In a value, a space is refused, and
// so is a path, which holds neither a space nor a line break.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionTable,
    ::testing::Values(OptionCase{"Hash", "Hash", "16", true},
                      OptionCase{"SkillLevel", "Skill Level", "20", true},
                      OptionCase{"LimitStrength", "UCI_LimitStrength", "true", true},
                      OptionCase{"DebugLogRefused", "Debug Log File", "x", false},
                      OptionCase{"NameCarryingValue", "Hash value 1", "2", false},
                      OptionCase{"ValueWithSpace", "UCI_Elo", "1500 x", false},
                      OptionCase{"ValueWithLineBreak", "UCI_Elo", "1500\nquit", false},
                      OptionCase{"ValueWithPath", "Hash", "/tmp/x", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OptionText, ValuesAsTheEngineReadsThem)
{
    // UCI check options are written as true or false, so a boolean must not be turned into 1 or 0.
    EXPECT_EQ(Engine::option_text(true), "true");
    EXPECT_EQ(Engine::option_text(false), "false");
    EXPECT_EQ(Engine::option_text(1320), "1320");
    EXPECT_EQ(Engine::option_text(QStringLiteral("16")), "16");
}

class FenTable : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(FenTable, StrictReaderDecides)
{
    // The returned text is what counts, not the input. An empty result means that the position was
    // refused.
    const QString sent = Engine::engine_fen(GetParam().text);
    EXPECT_EQ(!sent.isEmpty(), GetParam().accepted) << sent.toStdString();
    // These checks run on accepted rows as well, so a position that passes must come back without
    // its line break.
    EXPECT_FALSE(sent.contains(u'\n') || sent.contains(u'\r'));
    EXPECT_FALSE(sent.contains(QStringLiteral("quit")));
}

// A trailing "\r" is dropped and the position accepted, but "\nquit" after the same position
// refuses the whole text and does not cut it at the break. The board without kings is well formed
// and still refused, so more than the syntax is checked.
INSTANTIATE_TEST_SUITE_P(
    Fens, FenTable,
    ::testing::Values(
        AcceptCase{"Start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", true},
        AcceptCase{"TrailingCarriageReturn", "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1\r", true},
        AcceptCase{"SecondCommand", "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1\nquit", false},
        AcceptCase{"SecondCommandAfterSpace", "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1 \nquit", false},
        AcceptCase{"NoKings", "8/8/8/8/8/8/8/8 w - - 0 1", false},
        AcceptCase{"Garbage", "hello", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the form is judged, since no position is passed in: two squares and, for a promotion, a
// lower-case piece letter. The board has no rank 9, and UCI writes castling as a king move such as
// e1g1, so "O-O" is refused.
TEST(MoveText, UciMovesOnly)
{
    EXPECT_TRUE(Engine::acceptable_move("e2e4"));
    EXPECT_TRUE(Engine::acceptable_move("a7a8n"));
    EXPECT_FALSE(Engine::acceptable_move("e2e4\nquit"));
    EXPECT_FALSE(Engine::acceptable_move("e9e4"));
    EXPECT_FALSE(Engine::acceptable_move("O-O"));
}

}  // namespace
}  // namespace analysis
