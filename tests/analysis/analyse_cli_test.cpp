/*
 * Tests the command-line analysis at three levels: reading a stored game in its various forms,
 * turning a finished report into text, and running the whole command by its exit code. The reading
 * cases are a table of file contents, each written to a temporary file and read back with a game
 * index. Only the last test needs a real engine, and it is skipped where none is installed.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <string>

#include "analysis/analyse_cli.h"
#include "analysis/analyzer.h"
#include "analysis/engine_pool.h"
#include "engine_test_support.h"

// The command-line analysis: the stored files it reads, and a whole run.
namespace analysis {
namespace {

// Four half-moves ending in mate by Black, with the human playing Black; the tests rely on both
// the length and the colour.
const QJsonObject RECORD{{"mode", "bot"},
                         {"human_color", "b"},
                         {"player_name", "Ana"},
                         {"opponent_name", "BOT Rui"},
                         {"moves", QJsonArray{"f2f3", "e7e5", "g2g4", "d8h4"}},
                         {"result", "win"},
                         {"finished", true}};

struct FileCase {
    const char* name;
    QByteArray content;
    int index;
    bool ok;
    const char* error;  // part of the message when refused
};

class CliFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(CliFiles, ReadsEveryStoredForm)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("game.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().content);
    // Closing flushes the buffered bytes; read_record() gets only the path and could otherwise
    // find the file incomplete.
    file.close();
    QString error;
    const auto record = AnalyseCli::read_record(path, GetParam().index, &error);
    EXPECT_EQ(record.has_value(), GetParam().ok) << error.toStdString();
    if (record) {
        EXPECT_EQ(record->moves.size(), 4);
        EXPECT_EQ(record->human_color, QStringLiteral("b"));
    } else {
        EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().error))) << error.toStdString();
    }
}

// Anything but an array is written as an object, so a plain number or text would come out as an
// empty one.
QByteArray json(const QJsonValue& v)
{
    return v.isArray() ? QJsonDocument(v.toArray()).toJson() : QJsonDocument(v.toObject()).toJson();
}

// The index counts games, not array entries: of the three entries before RECORD in
// HistorySecondGame only one is counted, so index 1 reaches RECORD. HistoryTooShort asks for index
// 3 where there is a single game, and the message names how many there are. BadStart is refused
// for its start position, not for its empty move list, while NoMoves has no list at all. The
// lambda turns the case names into test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Forms, CliFiles,
    ::testing::Values(
        FileCase{"Record", json(RECORD), 0, true, ""},
        FileCase{"HistoryEntry", json(QJsonObject{{"mode_id", "chess"}, {"record", RECORD}}), 0, true, ""},
        FileCase{"StoredReport", json(QJsonObject{{"record", RECORD}, {"report", QJsonObject{}}}), 0, true, ""},
        FileCase{"HistorySecondGame",
                 json(QJsonArray{QJsonObject{{"mode_id", "xeque"}}, 7,
                                 QJsonObject{{"record", QJsonObject{{"moves", QJsonArray{}}}}},
                                 QJsonObject{{"record", RECORD}}}),
                 1, true, ""},
        FileCase{"HistoryTooShort", json(QJsonArray{QJsonObject{{"record", RECORD}}}), 3, false, "1 partidas"},
        FileCase{"TornFile", QByteArray("{\"moves\": [\"e2e4\""), 0, false, "não é um arquivo JSON"},
        FileCase{"NoMoves", json(QJsonObject{{"mode", "bot"}}), 0, false, "não tem os lances"},
        FileCase{"BadStart", json(QJsonObject{{"moves", QJsonArray{}}, {"start_fen", "zz"}}), 0, false,
                 "posição inicial"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cli, MissingFileAndBadOptions)
{
    QString error;
    EXPECT_FALSE(AnalyseCli::read_record(QStringLiteral("/nao/existe.json"), 0, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("não encontrado")));
    const QString veldor = QStringLiteral("veldor");
    // The exit code is 2 for a command line that can't be used and 1 for a file that can't be
    // found. x.json is not created here, yet the calls naming it give 2, so the options are judged
    // before the file is opened.
    EXPECT_EQ(AnalyseCli::run({veldor, QStringLiteral("--analyse")}), 2);
    EXPECT_EQ(AnalyseCli::run({veldor, QStringLiteral("--analyse"), QStringLiteral("x.json"),
                               QStringLiteral("--engines"), QStringLiteral("9")}),
              2);
    EXPECT_EQ(AnalyseCli::run({veldor, QStringLiteral("--analyse"), QStringLiteral("x.json"),
                               QStringLiteral("--bogus")}),
              2);
    EXPECT_EQ(AnalyseCli::run({veldor, QStringLiteral("--analyse"), QStringLiteral("/nao/existe.json")}), 1);
}

TEST(Cli, ReportTextNamesTheColoursAndTheClasses)
{
    const MatchRecord record = MatchRecord::from_dict(RECORD);
    AnalysisReport report;
    report.engine = QStringLiteral("Motor");
    report.depth = 9;
    report.total = 4;
    AnalysedMove m;
    // Plies count from 0, so 3 is Black's second move: 3 / 2 + 1 = 2, and the odd ply gives the
    // dots in 2... Dh4#.
    m.ply = 3;
    m.color = QStringLiteral("b");
    m.san = QStringLiteral("Dh4#");
    m.move_class = QStringLiteral("best");
    m.text_before = QStringLiteral("-M1");
    m.text_after = QStringLiteral("-M1");
    report.moves = {m};
    // Black's summary is filled from the same moves before the text is made; a single best move
    // gives 100.0%.
    report.black = AnalysisReport::summarize(report.moves, QStringLiteral("b"));
    const QString text = AnalyseCli::report_text(record, report);
    EXPECT_TRUE(text.contains(QStringLiteral("Brancas: BOT Rui   Pretas: Ana"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2... Dh4#"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("MELHOR LANCE")));
    EXPECT_TRUE(text.contains(QStringLiteral("PRETAS: precisão 100.0% em 1 lances")));
}

TEST(Cli, AnalysesAStoredGameWithTheInstalledEngine)
{
    if (test::stockfish_path().isEmpty()) GTEST_SKIP() << "no Stockfish installed";
    // The engine's path reaches run() through the environment, where it stays set for the rest of
    // the process.
    qputenv("VELDOR_STOCKFISH", test::stockfish_path().toUtf8());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("game.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(json(RECORD));
    file.close();
    EXPECT_EQ(AnalyseCli::run({QStringLiteral("veldor"), QStringLiteral("--analyse"), path,
                               QStringLiteral("--depth"), QStringLiteral("6"), QStringLiteral("--engines"),
                               QStringLiteral("2"), QStringLiteral("--json")}),
              0);
}

}  // namespace
}  // namespace analysis
