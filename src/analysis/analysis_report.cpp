/*
 * Converts analysed moves, player summaries and whole reports to JSON and back, and computes one
 * colour's summary from a list of moves. AnalysisReport nests the other two: its to_dict calls
 * theirs, and its from_dict rebuilds them the same way. Reading is tolerant, with missing or
 * wrongly typed values becoming defaults instead of errors, so a caller cannot tell a damaged
 * field from a default one. Stored summaries are read back as they are and not recomputed from the
 * moves. A key changed in a to_dict must change in the matching from_dict as well.
 */
#include "analysis/analysis_report.h"

#include <QJsonArray>
#include <cmath>
#include <vector>

#include "analysis/analysis_config.h"

namespace analysis {

namespace {

int whole(const QJsonValue& v)
{
    const double d = v.toDouble();
    return std::isfinite(d) ? int(d) : 0;
}

QJsonObject score(const AnalysedMove::Score& s)
{
    return {{QStringLiteral("cp"), s.cp}, {QStringLiteral("mate"), s.mate}};
}

AnalysedMove::Score score_of(const QJsonValue& v)
{
    const QJsonObject o = v.toObject();
    return {whole(o.value(QStringLiteral("cp"))), whole(o.value(QStringLiteral("mate")))};
}

// The classes that can supply a player's best moment; summarize() puts a further condition on
// "best".
bool is_moment_class(const QString& c)
{
    return c == u"legendary" || c == u"brilliant" || c == u"best" || c == u"excellent";
}

}  // namespace

QJsonObject AnalysedMove::to_dict() const
{
    return {
        {QStringLiteral("ply"), ply},
        {QStringLiteral("uci"), uci},
        {QStringLiteral("san"), san},
        {QStringLiteral("color"), color},
        {QStringLiteral("fen_before"), fen_before},
        {QStringLiteral("fen_after"), fen_after},
        {QStringLiteral("best"), best},
        {QStringLiteral("best_san"), best_san},
        {QStringLiteral("pv"), QJsonArray::fromStringList(pv)},
        {QStringLiteral("eval_before"), score(eval_before)},
        {QStringLiteral("eval_after"), score(eval_after)},
        {QStringLiteral("win_before"), win_before},
        {QStringLiteral("win_after"), win_after},
        {QStringLiteral("loss"), loss},
        {QStringLiteral("class"), move_class},
        {QStringLiteral("mate_in"), mate_in},
        {QStringLiteral("marked"), marked},
        {QStringLiteral("in_book"), in_book},
        {QStringLiteral("signed_before"), signed_before},
        {QStringLiteral("signed_after"), signed_after},
        {QStringLiteral("text_before"), text_before},
        {QStringLiteral("text_after"), text_after},
    };
}

AnalysedMove AnalysedMove::from_dict(const QJsonObject& d)
{
    AnalysedMove m;
    m.ply = whole(d.value(QStringLiteral("ply")));
    m.uci = d.value(QStringLiteral("uci")).toString();
    m.san = d.value(QStringLiteral("san")).toString();
    m.color = d.value(QStringLiteral("color")).toString();
    m.fen_before = d.value(QStringLiteral("fen_before")).toString();
    m.fen_after = d.value(QStringLiteral("fen_after")).toString();
    m.best = d.value(QStringLiteral("best")).toString();
    m.best_san = d.value(QStringLiteral("best_san")).toString();
    // An element that is not a string becomes an empty string, so the later moves of the line keep
    // their positions.
    for (const QJsonValue& v : d.value(QStringLiteral("pv")).toArray()) m.pv.append(v.toString());
    m.eval_before = score_of(d.value(QStringLiteral("eval_before")));
    m.eval_after = score_of(d.value(QStringLiteral("eval_after")));
    // 50 is an even chance and matches the default of the struct; a fallback to 0 would read as a
    // lost position.
    m.win_before = d.value(QStringLiteral("win_before")).toDouble(50.0);
    m.win_after = d.value(QStringLiteral("win_after")).toDouble(50.0);
    m.loss = d.value(QStringLiteral("loss")).toDouble();
    // The key is "class", a reserved word in C++, hence the different field name.
    m.move_class = d.value(QStringLiteral("class")).toString();
    m.mate_in = whole(d.value(QStringLiteral("mate_in")));
    m.marked = d.value(QStringLiteral("marked")).toBool();
    m.in_book = d.value(QStringLiteral("in_book")).toBool();
    m.signed_before = d.value(QStringLiteral("signed_before")).toDouble();
    m.signed_after = d.value(QStringLiteral("signed_after")).toDouble();
    m.text_before = d.value(QStringLiteral("text_before")).toString();
    m.text_after = d.value(QStringLiteral("text_after")).toString();
    return m;
}

QJsonObject PlayerSummary::to_dict() const
{
    QJsonObject c;
    for (auto it = counts.begin(); it != counts.end(); ++it) c.insert(it.key(), it.value());
    return {
        {QStringLiteral("accuracy"), accuracy},    {QStringLiteral("counts"), c},
        {QStringLiteral("best_moment"), best_moment}, {QStringLiteral("critical"), critical},
        {QStringLiteral("moves"), moves},
    };
}

PlayerSummary PlayerSummary::from_dict(const QJsonObject& d)
{
    PlayerSummary s;
    s.accuracy = d.value(QStringLiteral("accuracy")).toDouble(100.0);
    // The configured classes drive the loop, not the stored keys: a class absent from the
    // dictionary gets 0, and a stored class that is not configured is dropped.
    for (const auto& c : AnalysisConfig::CLASSES) {
        const QString id = QString::fromUtf8(c.id.data(), qsizetype(c.id.size()));
        s.counts.insert(id, whole(d.value(QStringLiteral("counts")).toObject().value(id)));
    }
    // whole() would turn a missing value into 0, which reads as a ply; -1 stands for no such move.
    s.best_moment = int(d.value(QStringLiteral("best_moment")).toDouble(-1));
    s.critical = int(d.value(QStringLiteral("critical")).toDouble(-1));
    s.moves = whole(d.value(QStringLiteral("moves")));
    return s;
}

// Makes one pass over the moves of both colours and skips the other side's. Both moments are
// stored as a ply, not as an index into the list. A colour without moves keeps -1 for both and 0
// for every class.
PlayerSummary AnalysisReport::summarize(const QList<AnalysedMove>& moves, const QString& color)
{
    PlayerSummary s;
    // Every class is entered up front, so one that never occurs still appears with 0.
    for (const auto& c : AnalysisConfig::CLASSES) {
        s.counts.insert(QString::fromUtf8(c.id.data(), qsizetype(c.id.size())), 0);
    }
    std::vector<double> losses;
    std::vector<double> befores;
    // With this start, a move needs a gain above -1, that is win_after above 49, to become the
    // best moment. A brilliant move that leaves the mover at 40 has a gain of -10 and is passed
    // over.
    double best_gain = -1.0;
    bool best_is_plain = false;
    double worst_loss = -1.0;
    for (const AnalysedMove& m : moves) {
        if (m.color != color) continue;
        ++s.moves;
        // The two lists run in parallel, one entry per move in game order, and must grow together
        // because accuracy() receives them as a pair.
        losses.push_back(m.loss);
        befores.push_back(m.win_before);
        s.counts[m.move_class] += 1;
        if (is_moment_class(m.move_class)) {
            const double gain = m.win_after - 50.0;
            // A plain best move is a moment only while nothing finer has been found; among
            // plain best moves the larger gain wins, so a mating move beats a quiet first one.
            const bool plain = m.move_class == u"best";
            const bool may = !plain || ((s.best_moment < 0 || best_is_plain) && m.loss == 0.0);
            // A finer move must still beat the gain so far. After a plain best move at win_after
            // 70 (gain 20), a brilliant one at 65 (gain 15) changes nothing, while one at 75 takes
            // over and from then on shuts out plain best moves. On equal gains the earlier move
            // stays.
            if (may && gain > best_gain) {
                s.best_moment = m.ply;
                best_gain = gain;
                best_is_plain = plain;
            }
        }
        // Strictly greater keeps the first of equal losses: 3, 12, 12 picks the second move. Since
        // the start value is -1, a player whose losses are all 0 gets the first move as critical,
        // not -1.
        if (m.loss > worst_loss) {
            s.critical = m.ply;
            worst_loss = m.loss;
        }
    }
    s.accuracy = AnalysisConfig::accuracy(losses, befores);
    return s;
}

QJsonObject AnalysisReport::to_dict() const
{
    QJsonArray list;
    for (const AnalysedMove& m : moves) list.append(m.to_dict());
    return {
        {QStringLiteral("moves"), list},
        {QStringLiteral("players"),
         QJsonObject{{QStringLiteral("w"), white.to_dict()}, {QStringLiteral("b"), black.to_dict()}}},
        {QStringLiteral("mode"), mode},
        {QStringLiteral("human_color"), human_color},
        {QStringLiteral("result"), result},
        {QStringLiteral("engine"), engine},
        {QStringLiteral("depth"), depth},
        {QStringLiteral("total"), total},
        {QStringLiteral("partial"), partial},
        {QStringLiteral("start_fen_approx"), start_fen_approx},
    };
}

AnalysisReport AnalysisReport::from_dict(const QJsonObject& d)
{
    AnalysisReport r;
    for (const QJsonValue& v : d.value(QStringLiteral("moves")).toArray()) {
        // Elements that are not objects are skipped, so the list can be shorter than the stored
        // one; total is read separately and is not adjusted to it.
        if (v.isObject()) r.moves.append(AnalysedMove::from_dict(v.toObject()));
    }
    const QJsonObject players = d.value(QStringLiteral("players")).toObject();
    // A missing player yields an empty object, from which from_dict builds a summary with accuracy
    // 100, zero counts and no moments.
    r.white = PlayerSummary::from_dict(players.value(QStringLiteral("w")).toObject());
    r.black = PlayerSummary::from_dict(players.value(QStringLiteral("b")).toObject());
    r.mode = d.value(QStringLiteral("mode")).toString();
    r.human_color = d.value(QStringLiteral("human_color")).toString();
    r.result = d.value(QStringLiteral("result")).toString();
    r.engine = d.value(QStringLiteral("engine")).toString();
    r.depth = whole(d.value(QStringLiteral("depth")));
    r.total = whole(d.value(QStringLiteral("total")));
    r.partial = d.value(QStringLiteral("partial")).toBool();
    r.start_fen_approx = d.value(QStringLiteral("start_fen_approx")).toBool();
    return r;
}

}  // namespace analysis
