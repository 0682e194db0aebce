/*
 * Keeps summaries of analysed games, newest first, in one JSON file and the full reports as
 * separate files in a folder. `record` drives the writing: it sums the game up, stores the report,
 * trims both lists, saves, signals the change and passes the summary to the server when it can. A
 * summary points to its report by the plain file name in `report_file`, which readers resolve
 * through `_report_path`. `mistakes` goes back from the summaries to the stored reports to collect
 * moves for training.
 */
#include "analysis/analysis_history.h"

#include "chess/notation.h"

#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <cmath>

#include "account/account_service.h"
#include "analysis/analysis_config.h"
#include "analysis/analysis_report.h"
#include "analysis/json_file.h"
#include "platform/data_dir.h"
#include "protocol/quotas.h"

namespace analysis {

namespace {

// The order is a priority: `mistakes` uses up a game's allowance with the first class before it
// looks at the next.
const QStringList& mistake_classes()
{
    static const QStringList classes{QStringLiteral("blunder"), QStringLiteral("missed"),
                                     QStringLiteral("mistake"), QStringLiteral("inaccuracy")};
    return classes;
}

// Rounds to the nearest multiple of `step`: 3.14159 with step 0.1 gives 3.1, up to the usual
// binary error.
double rounded(double value, double step)
{
    return std::round(value / step) * step;
}

QString key(const char* k)
{
    return QString::fromLatin1(k);
}

}  // namespace

AnalysisHistory::AnalysisHistory(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    _now = [] { return QDateTime::currentSecsSinceEpoch(); };
    set_paths(platform::DataDir::file(QString::fromLatin1(FILE_NAME)),
              platform::DataDir::file(QString::fromLatin1(FOLDER_NAME)));
}

void AnalysisHistory::set_paths(const QString& file, const QString& folder)
{
    _path = file;
    _folder = folder;
    // Whatever was in memory is dropped without being saved; the list then mirrors the new file.
    entries = {};
    // Only objects: every reader indexes the summaries' fields.
    for (const QJsonValue& v : JsonFile::load_array(_path)) {
        if (v.isObject()) entries.append(v);
    }
}

// Counts the queens, rooks, bishops and knights of both colours, 14 at the normal start. Few
// pieces outrank the move count, so an early mass exchange at ply 15 is already "end". An empty
// FEN has no pieces and also gives "end".
QString AnalysisHistory::phase_of(int ply, const QString& fen)
{
    int pieces = 0;
    for (const QChar c : fen.section(u' ', 0, 0)) {
        const QChar lower = c.toLower();
        if (lower == u'q' || lower == u'r' || lower == u'b' || lower == u'n') ++pieces;
    }
    if (pieces <= 6) return QStringLiteral("end");
    return ply < 20 ? QStringLiteral("opening") : QStringLiteral("middle");
}

QJsonObject AnalysisHistory::summarize(const MatchRecord& record, const QJsonObject& report_dict,
                                       qint64 now)
{
    const AnalysisReport report = AnalysisReport::from_dict(report_dict);
    // A missing colour and an empty one differ: missing means the player had White, empty means a
    // local game.
    const QString color = report_dict.contains(key("human_color"))
                              ? report_dict.value(key("human_color")).toString()
                              : QStringLiteral("w");
    // A local game (no colour) is summed up by White's figures, and both colours' moves count.
    const PlayerSummary& player = report.player(color.isEmpty() ? QStringLiteral("w") : color);
    QJsonObject counts;
    for (const auto& c : AnalysisConfig::CLASSES) {
        const QString id = QString::fromUtf8(c.id.data(), qsizetype(c.id.size()));
        counts.insert(id, player.counts.value(id));
    }
    QJsonArray moves;
    QJsonObject phases{{key("opening"), 0}, {key("middle"), 0}, {key("end"), 0}};
    for (const AnalysedMove& m : report.moves) {
        // Moves of both colours are kept here; only the phase counts below are limited to the
        // player's own.
        moves.append(QJsonObject{{key("u"), m.uci},
                                 {key("c"), m.move_class},
                                 {key("l"), rounded(m.loss, 0.1)},
                                 {key("b"), m.best}});
        if ((color.isEmpty() || m.color == color) && mistake_classes().contains(m.move_class)) {
            const QString phase = phase_of(m.ply, m.fen_before);
            phases.insert(phase, phases.value(phase).toInt() + 1);
        }
    }
    QJsonArray marked;
    for (int m : record.marked) marked.append(m);
    return {
        {key("match_id"), record.match_id},
        {key("mode"), record.mode},
        {key("played_at"), record.started_at},
        {key("analyzed_at"), now},
        {key("color"), color},
        {key("result"), record.result},
        {key("accuracy"), rounded(player.accuracy, 0.01)},
        {key("counts"), counts},
        {key("critical_ply"), player.critical},
        {key("best_ply"), player.best_moment},
        {key("moves"), moves},
        {key("engine"), report.engine},
        {key("depth"), report.depth},
        {key("marked"), marked},
        {key("phases"), phases},
        {key("opponent"), record.opponent_name},
        {key("plies"), int(record.moves.size())},
    };
}

// Returns the bare file name for the summary, or an empty string when nothing was stored.
QString AnalysisHistory::_write_report(const MatchRecord& record, const QJsonObject& report,
                                       qint64 at)
{
    if (_folder.isEmpty() || !QDir().mkpath(_folder)) return {};
    const QJsonObject content{{key("record"), record.to_dict()}, {key("report"), report}};
    // The name joins the time and a random number below 100000, so two reports in the same second
    // rarely clash. A clash draws again, up to 20 times; a failed save ends the attempt at once.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QString name =
            QStringLiteral("%1_%2.json").arg(at).arg(QRandomGenerator::global()->bounded(100000));
        const QString path = QDir(_folder).filePath(name);
        if (QFileInfo::exists(path)) continue;
        return JsonFile::save(path, QJsonDocument(content)) ? name : QString();
    }
    return {};
}

QString AnalysisHistory::_report_path(const QJsonObject& summary) const
{
    const QString name = summary.value(key("report_file")).toString();
    // The list is a file on disk: a name in it must not lead out of the reports folder.
    if (name.isEmpty() || !platform::DataDir::is_plain_name(name) || _folder.isEmpty()) return {};
    return QDir(_folder).filePath(name);
}

// Relies on the newest-first order: the first MAX_REPORTS summaries with a report keep it, while
// older ones lose the file but stay in the list.
void AnalysisHistory::_prune()
{
    int kept = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QJsonObject summary = entries[i].toObject();
        if (!summary.contains(key("report_file"))) continue;
        const QString path = _report_path(summary);
        // An empty name marks a report that couldn't be written, so it must not use up a place.
        if (summary.value(key("report_file")).toString().isEmpty()) continue;
        if (++kept <= MAX_REPORTS) continue;
        // A name that `_report_path` rejects deletes nothing; only the reference goes.
        if (!path.isEmpty()) QFile::remove(path);
        summary.remove(key("report_file"));
        // `summary` is a copy, so the change has to be written back into the array.
        entries[i] = summary;
    }
}

void AnalysisHistory::record(const MatchRecord& record, const QJsonObject& report,
                             account::AccountService* account)
{
    if (report.isEmpty()) return;
    const qint64 now = _now();
    QJsonObject summary = summarize(record, report, now);
    // Copied before `report_file` is added, as that name means something only on this device.
    const QJsonObject sent = summary;
    summary.insert(key("report_file"), _write_report(record, report, now));
    entries.prepend(summary);
    while (entries.size() > MAX_SUMMARIES) entries.removeLast();
    // Has to run before the save, or the file would still name reports that were just deleted.
    _prune();
    JsonFile::save(_path, QJsonDocument(entries));
    // Sent after the save, so a listener finds memory and disk already updated.
    emit changed();
    // Without an account, a profile or a ready server the summary stays local; this method doesn't
    // queue it for later.
    if (account && account->has_profile() && account->server_ready()) {
        account->send_server(protocol::quotas::write(protocol::quotas::Record{sent}));
    }
}

bool AnalysisHistory::has_report(const QJsonObject& summary) const
{
    // Checks only that the file exists. One with broken content passes here, yet `load_report`
    // returns an empty map for it.
    const QString path = _report_path(summary);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QVariantMap AnalysisHistory::load_report(const QJsonObject& summary) const
{
    const QString path = _report_path(summary);
    if (path.isEmpty()) return {};
    const std::optional<QJsonObject> stored = JsonFile::load_object(path);
    if (!stored || !stored->value(key("report")).isObject()) return {};
    const MatchRecord record = MatchRecord::from_dict(stored->value(key("record")).toObject());
    // Through the typed form: plies and mate counts come back as whole numbers.
    QJsonObject report = stored->value(key("report")).toObject();
    QJsonArray moves;
    for (const QJsonValue& v : report.value(key("moves")).toArray()) {
        // Rows that aren't objects are dropped, so later readers can index every move's fields.
        if (v.isObject()) moves.append(AnalysedMove::from_dict(v.toObject()).to_dict());
    }
    report.insert(key("moves"), moves);
    return {{key("record"), record.to_dict()}, {key("report"), report}};
}

// Goes from the newest game to the oldest until `limit` moves are found, with at most
// MOVES_PER_GAME from one game. An empty `phase` accepts all phases.
QJsonArray AnalysisHistory::mistakes(int limit, const QString& phase) const
{
    QJsonArray out;
    for (const QJsonValue& v : entries) {
        if (out.size() >= limit) break;
        const QJsonObject summary = v.toObject();
        const QVariantMap loaded = load_report(summary);
        // Games whose report was pruned or can't be read are passed over and cost nothing of the
        // limit.
        if (loaded.isEmpty()) continue;
        const QJsonObject report = loaded.value(key("report")).toJsonObject();
        const QString color = report.contains(key("human_color"))
                                  ? report.value(key("human_color")).toString()
                                  : QStringLiteral("w");
        const QJsonArray moves = report.value(key("moves")).toArray();
        int first_ply = 0;
        if (!moves.isEmpty()) {
            const QJsonObject first = moves.first().toObject();
            const auto pos = chess::Notation::from_fen(first.value(key("fen_before")).toString().toStdString());
            // The distance between the position's own ply and the recorded one, for games that
            // began from a set position. It stays 0 when the FEN can't be parsed.
            if (pos) first_ply = std::max(0, pos->ply - first.value(key("ply")).toInt());
        }
        int taken = 0;
        // Classes form the outer loop, so a late blunder is taken before an early inaccuracy.
        for (const QString& cls : mistake_classes()) {
            for (const QJsonValue& mv : moves) {
                // Leaves only the inner loop; the remaining classes then stop at their first move
                // for the same reason.
                if (taken >= MOVES_PER_GAME || out.size() >= limit) break;
                QJsonObject m = mv.toObject();
                if (m.value(key("class")).toString() != cls) continue;
                // In a local game, where the colour is empty, both sides' moves qualify.
                if (!color.isEmpty() && m.value(key("color")).toString() != color) continue;
                const int ply = m.value(key("ply")).toInt();
                if (!phase.isEmpty() && phase_of(ply, m.value(key("fen_before")).toString()) != phase) continue;
                // The real move number, also for a game recorded from a position.
                m.insert(key("move_no"), (first_ply + ply) / 2 + 1);
                m.insert(key("source"), summary.value(key("opponent")).toString());
                out.append(m);
                ++taken;
            }
        }
    }
    return out;
}

}  // namespace analysis
