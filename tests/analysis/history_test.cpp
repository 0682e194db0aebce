/*
 * Runs both histories against real files in a temporary folder that each test gets fresh.
 * MatchHistory takes game records or the entries of other modes. AnalysisHistory reduces a report
 * to a summary, keeps the summaries in one file and the full reports in a folder beside it, and
 * can send the summary through an account. Limits are checked by adding more than is kept and then
 * loading the same path into a second object. Damaged content is written to a history file before
 * set_file_path or set_paths loads it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "account/account_service.h"
#include "analysis/analysis_history.h"
#include "analysis/analysis_report.h"
#include "analysis/match_history.h"

// The match history and the analysis history: what they keep, what they drop, and how they
// survive damaged files.
namespace analysis {
namespace {

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces what the file held. The QFile closes as the function returns, so a history that loads
// the path next sees all the bytes. A failed ASSERT leaves only this helper, not the test.
void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The same started gives an equal record, which the repeat test relies on, while another value
// makes a distinct game. It also comes back as played_at in analysis summaries, so tests use it to
// identify a game.
MatchRecord game(qint64 started, const QString& mode = QStringLiteral("bot"))
{
    MatchRecord r;
    r.mode = mode;
    r.human_color = QStringLiteral("w");
    r.player_name = QStringLiteral("Ana");
    r.opponent_name = QStringLiteral("BOT Rui");
    r.moves = {QStringLiteral("e2e4"), QStringLiteral("e7e5")};
    r.marked = {1};
    r.result = QStringLiteral("win");
    r.started_at = started;
    r.finished_at = started + 60;
    r.finished = true;
    return r;
}

class HistoryTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// ---- match history ------------------------------------------------------------------------

TEST_F(HistoryTest, ChessEntryHasExactlyItsKeysAndRepeatsAreStoredOnce)
{
    MatchHistory h;
    h.set_file_path(file("match_history.json"));
    QSignalSpy changed(&h, &MatchHistory::changed);
    const QJsonObject first = h.add(game(100));
    EXPECT_EQ(first.keys().size(), 13);
    EXPECT_EQ(first.value("ruleset_version").toString(), QStringLiteral("chess-fide-1"));
    EXPECT_EQ(first.value("record").toObject().size(), 14);
    EXPECT_EQ(first.value("plies").toInt(), 2);
    const QByteArray stored = read(h.file_path());
    EXPECT_EQ(h.add(game(100)), first);  // the older entry, nothing written
    EXPECT_EQ(read(h.file_path()), stored);
    EXPECT_EQ(changed.count(), 1);
    // A record without moves is refused with an empty object.
    MatchRecord empty = game(200);
    empty.moves.clear();
    EXPECT_TRUE(h.add(empty).isEmpty());
    EXPECT_EQ(h.entries().size(), 1);
    EXPECT_FALSE(QFile::exists(h.file_path() + QStringLiteral(".tmp")));
}

TEST_F(HistoryTest, KeepsTheSixtyNewestAndOtherModesBeside)
{
    MatchHistory h;
    h.set_file_path(file("match_history.json"));
    // started runs from 1 to 61, one game more than is kept. The newest goes in front, so game 1
    // is the one dropped and the list ends with 2.
    for (int i = 1; i <= 61; ++i) h.add(game(i));
    EXPECT_EQ(h.entries().size(), 60);
    EXPECT_EQ(h.entries().first().toObject().value("started_at").toInt(), 61);
    EXPECT_EQ(h.entries().last().toObject().value("started_at").toInt(), 2);
    MatchHistory again;
    again.set_file_path(h.file_path());
    EXPECT_EQ(again.entries(), h.entries());

    // This entry shares started_at 61 with the newest chess game and still isn't taken for a
    // repeat. It has no chess record inside, so record_of yields nothing for it.
    const QJsonObject xeque{{"mode_id", "xeque"}, {"ruleset_version", "3"}, {"mode", "xeque"},
                            {"result", "win"}, {"started_at", 61}, {"data", QJsonObject{{"rounds", 4}}}};
    EXPECT_EQ(h.add_entry(xeque), xeque);
    EXPECT_EQ(h.entries().first().toObject(), xeque);
    EXPECT_FALSE(MatchHistory::record_of(xeque));
    const auto record = MatchHistory::record_of(h.entries().at(1).toObject());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->moves, game(61).moves);
    EXPECT_EQ(record->marked, QList<int>{1});
}

TEST_F(HistoryTest, AddEntryRefusals)
{
    MatchHistory h;
    h.set_file_path(file("match_history.json"));
    const QJsonObject good{{"mode_id", "marcha_real"}, {"ruleset_version", "marcha-real-13"},
                           {"mode", "marcha"}, {"result", "abandon"}, {"started_at", 5}};
    // Each pass drops one key from a valid entry, so that key alone explains the refusal.
    for (const char* k : {"mode_id", "ruleset_version", "mode", "result", "started_at"}) {
        QJsonObject missing = good;
        missing.remove(QString::fromLatin1(k));
        EXPECT_TRUE(h.add_entry(missing).isEmpty()) << k;
    }
    QJsonObject zero = good;
    zero.insert("started_at", 0);
    EXPECT_TRUE(h.add_entry(zero).isEmpty());
    QJsonObject empty_result = good;
    empty_result.insert("result", "");
    EXPECT_TRUE(h.add_entry(empty_result).isEmpty());
    // Chess games enter through add, which builds their entry from a record; add_entry turns the
    // chess id away.
    QJsonObject chess = good;
    chess.insert("mode_id", "chess");
    EXPECT_TRUE(h.add_entry(chess).isEmpty());
    EXPECT_FALSE(h.add_entry(good).isEmpty());
}

TEST_F(HistoryTest, OldEntriesForeignElementsAndATornFile)
{
    const QString path = file("match_history.json");
    // The first element has no mode_id and is read as chess with the chess ruleset. The 7 and the
    // "x" are skipped, and the xeque element gets no ruleset made up for it.
    write(path, R"([{"mode":"bot","started_at":1}, 7, "x", {"mode_id":"xeque","mode":"xeque","started_at":2}])");
    MatchHistory h;
    h.set_file_path(path);
    ASSERT_EQ(h.entries().size(), 2);
    EXPECT_EQ(h.entries()[0].toObject().value("mode_id").toString(), QStringLiteral("chess"));
    EXPECT_EQ(h.entries()[0].toObject().value("ruleset_version").toString(), QStringLiteral("chess-fide-1"));
    EXPECT_EQ(h.entries()[1].toObject().value("ruleset_version").toString(), QString());

    // A file cut short mid-write is kept aside, and the next game does not overwrite it.
    const QByteArray torn = R"([{"mode_id":"chess","mode":"bot","started_at":1},{"mode_id":"ch)";
    write(path, torn);
    MatchHistory after;
    after.set_file_path(path);
    // The first element of the torn file is complete, yet it isn't salvaged: broken JSON discards
    // the whole list.
    EXPECT_TRUE(after.entries().isEmpty());
    after.add(game(9));
    const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("match_history.json.broken-*")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(read(dir.filePath(aside.first())), torn);
    EXPECT_EQ(after.entries().size(), 1);
}

TEST(MatchHistoryNames, ModesAndResults)
{
    EXPECT_EQ(MatchHistory::mode_name(QStringLiteral("ranked")), QStringLiteral("Ranqueada"));
    EXPECT_EQ(MatchHistory::mode_name(QStringLiteral("marcha")), QStringLiteral("Marcha Real"));
    // An unknown mode is returned as it came. For result names, the local mode takes precedence
    // over the result, so w and win read the same there.
    EXPECT_EQ(MatchHistory::mode_name(QStringLiteral("outro")), QStringLiteral("outro"));
    EXPECT_EQ(MatchHistory::result_name(QStringLiteral("w"), QStringLiteral("local")), QStringLiteral("PARTIDA LOCAL"));
    EXPECT_EQ(MatchHistory::result_name(QStringLiteral("win"), QStringLiteral("local")), QStringLiteral("PARTIDA LOCAL"));
    EXPECT_EQ(MatchHistory::result_name(QString(), QStringLiteral("bot")), QStringLiteral("PARTIDA"));
    EXPECT_EQ(MatchHistory::result_name(QStringLiteral("abandon"), QStringLiteral("xeque")), QStringLiteral("ABANDONADA"));
    EXPECT_EQ(MatchHistory::result_name(QStringLiteral("draw"), QStringLiteral("bot")), QStringLiteral("EMPATE"));
}

// ---- analysis history ---------------------------------------------------------------------

AnalysedMove mv(int ply, const char* color, const char* cls, const char* fen)
{
    AnalysedMove m;
    m.ply = ply;
    m.uci = QStringLiteral("e2e4");
    m.color = QString::fromLatin1(color);
    m.move_class = QString::fromLatin1(cls);
    // The QByteArray makes == compare text, where two char pointers would compare addresses.
    // 33.333 has more decimals than a summary keeps, so its rounding to 33.3 can be seen.
    m.loss = cls == QByteArray("blunder") ? 33.333 : 0.04;
    m.fen_before = QString::fromLatin1(fen);
    m.best = QStringLiteral("d2d4");
    return m;
}

const char* OPENING = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const char* ENDGAME = "4k3/8/8/8/8/8/4q3/QRRNN1K1 w - - 0 40";  // six: q Q R R N N

// Both colours are summarised whichever side is human; color only tells AnalysisHistory whose
// figures to pick, and an empty one stands for a local game.
QJsonObject report_of(const QList<AnalysedMove>& moves, const QString& color = QStringLiteral("w"))
{
    AnalysisReport r;
    r.moves = moves;
    r.white = AnalysisReport::summarize(moves, QStringLiteral("w"));
    r.black = AnalysisReport::summarize(moves, QStringLiteral("b"));
    r.human_color = color;
    r.engine = QStringLiteral("Stockfish");
    r.depth = 14;
    r.total = int(moves.size());
    return r.to_dict();
}

// Keeps outgoing messages in sent and reports each one as delivered. set controls the profile and
// the link separately, and has_profile needs both.
class FakeAccount : public account::AccountService {
public:
    void set(bool profile, bool ready)
    {
        _profile = profile ? QJsonObject{{"nickname", "Ana"}} : QJsonObject{};
        _user_id = QStringLiteral("u1");
        _server_ready = ready;
        _socket_open = ready;
    }
    bool has_profile() const override { return !_profile.isEmpty() && _server_ready; }
    bool send_server(const QJsonObject& msg) override
    {
        sent.append(msg);
        return true;
    }
    QList<QJsonObject> sent;
};

class AnalysisHistoryTest : public HistoryTest {
protected:
    void SetUp() override
    {
        h.set_paths(file("analysis_history.json"), file("analysis_reports"));
        // The lambda reads now on each call, so a test moves the clock by changing the member.
        h.set_clock([this] { return now; });
    }
    QStringList report_files() const
    {
        return QDir(file("analysis_reports")).entryList({QStringLiteral("*.json")}, QDir::Files);
    }
    qint64 now = 1767000000;
    AnalysisHistory h;
};

TEST_F(AnalysisHistoryTest, SummaryOfTheGame)
{
    const QJsonObject report =
        report_of({mv(0, "w", "best", OPENING), mv(1, "b", "blunder", OPENING), mv(2, "w", "blunder", ENDGAME)});
    // Only White's moves are judged here: Black's blunder at ply 1 has the same loss, yet
    // critical_ply is 2, the blunder count is 1 and the opening phase stays at 0. The moves array
    // still holds all three plies, while plies is 2 because it follows the game's own move list.
    const QJsonObject s = AnalysisHistory::summarize(game(100), report, now);
    EXPECT_EQ(s.size(), 17);
    EXPECT_EQ(s.value("played_at").toInt(), 100);
    EXPECT_EQ(s.value("analyzed_at").toInteger(), now);
    EXPECT_EQ(s.value("color").toString(), QStringLiteral("w"));
    EXPECT_EQ(s.value("counts").toObject().size(), 10);
    EXPECT_EQ(s.value("counts").toObject().value("blunder").toInt(), 1);
    EXPECT_EQ(s.value("critical_ply").toInt(), 2);
    EXPECT_EQ(s.value("moves").toArray().size(), 3);
    EXPECT_DOUBLE_EQ(s.value("moves").toArray()[1].toObject().value("l").toDouble(), 33.3);
    EXPECT_EQ(s.value("phases").toObject(), (QJsonObject{{"opening", 0}, {"middle", 0}, {"end", 1}}));
    EXPECT_EQ(s.value("plies").toInt(), 2);
    EXPECT_EQ(s.value("marked").toArray(), QJsonArray{1});

    // A local game: no colour, White's figures, both colours' mistakes.
    MatchRecord local = game(100, QStringLiteral("local"));
    local.human_color.clear();
    const QJsonObject l = AnalysisHistory::summarize(local, report_of(report_of({}).isEmpty() ? QList<AnalysedMove>{} :
        QList<AnalysedMove>{mv(0, "w", "best", OPENING), mv(1, "b", "blunder", OPENING)}, QString()), now);
    EXPECT_EQ(l.value("color").toString(), QString());
    // Black's blunder is missing from the counts, which are White's, but does appear under opening
    // in the phases.
    EXPECT_EQ(l.value("counts").toObject().value("best").toInt(), 1);
    EXPECT_EQ(l.value("counts").toObject().value("blunder").toInt(), 0);
    EXPECT_EQ(l.value("phases").toObject().value("opening").toInt(), 1);
}

struct PhaseCase {
    int ply;
    const char* fen;
    const char* phase;
};

TEST(AnalysisPhase, CountsQueensRooksBishopsAndKnights)
{
    // The rows pin two boundaries. Six pieces make it the end even at ply 5, so the piece count
    // outranks the ply. With seven or more, ply 19 is still the opening and ply 20 is the middle.
    for (const PhaseCase& c : {PhaseCase{5, ENDGAME, "end"},
                               PhaseCase{5, "4k3/8/8/8/8/8/4q3/QRRNNBK1 w - - 0 40", "opening"},
                               PhaseCase{20, "4k3/8/8/8/8/8/4q3/QRRNNBK1 w - - 0 40", "middle"},
                               PhaseCase{19, OPENING, "opening"}, PhaseCase{60, "8/8/8/8/8/8/8/K6k w - - 0 1", "end"}}) {
        EXPECT_EQ(AnalysisHistory::phase_of(c.ply, QString::fromLatin1(c.fen)), QString::fromLatin1(c.phase))
            << c.fen << " at " << c.ply;
    }
}

TEST_F(AnalysisHistoryTest, KeepsTwentyReportsAndFiftySummaries)
{
    const QJsonObject report = report_of({mv(0, "w", "best", OPENING)});
    // Game 21 pushes out the report of game 1 but not its summary, which stays last in the list
    // and loses its report_file key.
    for (int i = 1; i <= 21; ++i) {
        ++now;
        h.record(game(i), report);
    }
    EXPECT_EQ(report_files().size(), 20);
    int named = 0;
    for (const QJsonValue& v : h.entries) named += v.toObject().contains("report_file") ? 1 : 0;
    EXPECT_EQ(named, 20);
    EXPECT_FALSE(h.entries.last().toObject().contains("report_file"));
    EXPECT_FALSE(h.has_report(h.entries.last().toObject()));
    EXPECT_TRUE(h.has_report(h.entries.first().toObject()));
    // Thirty more games make 51, so now the oldest summary goes too and game 2 becomes the last.
    for (int i = 22; i <= 51; ++i) h.record(game(i), report);
    EXPECT_EQ(h.entries.size(), 50);
    EXPECT_EQ(h.entries.last().toObject().value("played_at").toInt(), 2);
    AnalysisHistory again;
    again.set_paths(h.file_path(), h.folder());
    EXPECT_EQ(again.entries, h.entries);
}

TEST_F(AnalysisHistoryTest, StoredReportComesBackAndForeignFilesDoNot)
{
    const QJsonObject report = report_of({mv(0, "w", "best", OPENING), mv(1, "b", "mistake", OPENING)});
    h.record(game(100), report);
    const QJsonObject summary = h.entries.first().toObject();
    const QVariantMap loaded = h.load_report(summary);
    ASSERT_FALSE(loaded.isEmpty());
    EXPECT_EQ(MatchRecord::from_dict(loaded.value("record").toJsonObject()).moves, game(100).moves);
    const AnalysisReport back = AnalysisReport::from_dict(loaded.value("report").toJsonObject());
    EXPECT_EQ(back.moves.size(), 2);
    EXPECT_EQ(back.moves[1].ply, 1);

    QJsonObject outside = summary;
    // This file does exist, one level above the report folder, so a missing file can't explain the
    // refusal: the name must not lead out of the folder.
    outside.insert("report_file", "../analysis_history.json");
    EXPECT_FALSE(h.has_report(outside));
    EXPECT_TRUE(h.load_report(outside).isEmpty());
    const QString path = QDir(h.folder()).filePath(summary.value("report_file").toString());
    // Valid JSON isn't enough: the top level must be an object, and in the next case report must
    // be one too.
    write(path, "[1, 2]");
    EXPECT_TRUE(h.load_report(summary).isEmpty());
    write(path, R"({"record": {}, "report": 3})");
    EXPECT_TRUE(h.load_report(summary).isEmpty());
}

TEST_F(AnalysisHistoryTest, MistakesTakeThreePerGameByClassAndPhase)
{
    // An older game with five blunders and a newer one with a blunder and a mistake in the end.
    h.record(game(1), report_of({mv(0, "w", "blunder", OPENING), mv(2, "w", "blunder", OPENING),
                                 mv(4, "w", "mistake", OPENING), mv(6, "w", "blunder", OPENING),
                                 mv(8, "w", "blunder", OPENING), mv(10, "w", "blunder", OPENING),
                                 mv(11, "b", "blunder", OPENING)}));
    h.record(game(2), report_of({mv(0, "w", "inaccuracy", ENDGAME), mv(2, "w", "blunder", ENDGAME)}));
    const QJsonArray all = h.mistakes(10);
    // Two come from the newer game and three from the older one. Class outranks ply within a game,
    // so the older game gives its blunders at plies 0, 2 and 6 and the mistake at ply 4 is passed
    // over.
    ASSERT_EQ(all.size(), 5);
    EXPECT_EQ(all[0].toObject().value("ply").toInt(), 2);  // newest game, blunder first
    EXPECT_EQ(all[1].toObject().value("class").toString(), QStringLiteral("inaccuracy"));
    for (int i = 2; i < 5; ++i) EXPECT_EQ(all[i].toObject().value("class").toString(), QStringLiteral("blunder"));
    // White's plies are even, so the move number is 6 / 2 + 1 = 4.
    EXPECT_EQ(all[4].toObject().value("move_no").toInt(), 4);  // ply 6
    EXPECT_EQ(all[0].toObject().value("source").toString(), QStringLiteral("BOT Rui"));
    EXPECT_EQ(h.mistakes(10, QStringLiteral("end")).size(), 2);
    EXPECT_EQ(h.mistakes(1).size(), 1);
}

TEST_F(AnalysisHistoryTest, SendsTheSummaryOnlyWithAProfileAndALink)
{
    FakeAccount account;
    const QJsonObject report = report_of({mv(0, "w", "best", OPENING)});
    // A link without a profile, and then a profile without a link, both store the summary but send
    // nothing. The third record sends only its own summary; the two held back earlier don't
    // follow.
    account.set(false, true);
    h.record(game(1), report, &account);
    account.set(true, false);
    h.record(game(2), report, &account);
    EXPECT_TRUE(account.sent.isEmpty());
    EXPECT_EQ(h.entries.size(), 2);
    account.set(true, true);
    h.record(game(3), report, &account);
    ASSERT_EQ(account.sent.size(), 1);
    EXPECT_EQ(account.sent[0].value("type").toString(), QStringLiteral("analysis_record"));
    const QJsonObject sent = account.sent[0].value("summary").toObject();
    // report_file names a file in the local report folder, so it is left out of what is sent.
    EXPECT_FALSE(sent.contains("report_file"));
    EXPECT_EQ(sent.value("played_at").toInt(), 3);
}

TEST_F(AnalysisHistoryTest, TornHistoryIsKeptAsideAndForeignElementsSkipped)
{
    write(h.file_path(), R"([{"mode":"bot","played_at":5}, 4, [1], {"mode":"ranked","played_at":6}])");
    // Setting the same path again makes the history load the file that was just written there.
    h.set_paths(h.file_path(), h.folder());
    EXPECT_EQ(h.entries.size(), 2);
    write(h.file_path(), R"([{"mode":"bot","played_at":5},{"mo)");
    h.set_paths(h.file_path(), h.folder());
    EXPECT_TRUE(h.entries.isEmpty());
    h.record(game(1), report_of({mv(0, "w", "best", OPENING)}));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("analysis_history.json.broken-*")}).size(), 1);
    EXPECT_TRUE(h.load_report({}).isEmpty());
    h.record(game(2), QJsonObject{});  // an empty report is not stored
    EXPECT_EQ(h.entries.size(), 1);
}

}  // namespace
}  // namespace analysis
