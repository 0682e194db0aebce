/*
 * Turns stored match entries, held as JSON objects, into the texts, colours and action flags that
 * a history list draws. The filter table drives both the choice of entries and the icon lookup,
 * since its ids are compared with an entry's "mode". An entry that passes the filter goes through
 * the row builder, which fills the desk fields and then the compact ones from the same values,
 * asking the supplied links about the analysis of chess games. Fitting a label to its width is a
 * separate step that needs only text, sizes and a font source. Nothing here keeps state between
 * calls.
 */
#include "hub/history_rows.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "analysis/match_history.h"

namespace hub {

namespace {

QString str(const QJsonObject& o, const char* key)
{
    // A missing key and a value of another type both give an empty string, so callers test only
    // for emptiness.
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
}

int num(const QJsonObject& o, const char* key, int fallback = 0)
{
    // JSON numbers arrive as doubles, and a fraction is cut off, not rounded. The fallback covers
    // a missing or non-numeric value, not a stored 0.
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isDouble() ? int(v.toDouble()) : fallback;
}

// A game's length in moves, as the analysis report counts it, not in plies.
QString moves_text(int plies)
{
    // An odd ply count rounds up because a half-finished move still counts: 41 plies give 21
    // moves, 40 give 20. A negative count becomes 0.
    const int moves = (std::max(0, plies) + 1) / 2;
    return moves == 1 ? QStringLiteral("1 lance") : QStringLiteral("%1 lances").arg(moves);
}

// The accuracy as the report prints it, so 99,8% is never rounded up to a perfect 100%.
QString accuracy_text(double accuracy)
{
    // QString::number writes a dot whatever the locale, so the comma is put in by hand: 87.5 gives
    // "87,5%".
    return QString::number(std::clamp(accuracy, 0.0, 100.0), 'f', 1).replace(u'.', u',') + u'%';
}

}  // namespace

const std::array<HistoryFilter, 7>& HistoryRows::filters()
{
    // The ids must equal the "mode" values stored in the entries, otherwise a tab stays empty and
    // its games fall back to the general icon.
    static const std::array<HistoryFilter, 7> table{{
        {"all", "TODAS", "ico_todas"},
        {"bot", "COMPUTADOR", "ico_computador"},
        {"casual", "ONLINE", "ico_online"},
        {"ranked", "RANQUEADAS", "ico_ranqueada"},
        {"local", "LOCAL", "ico_local"},
        {"marcha", "MARCHA REAL", "ico_marcha"},
        {"xeque", "XEQUE", "ico_xeque"},
    }};
    return table;
}

QString HistoryRows::EMPTY_TEXT()
{
    return QStringLiteral(
        "Nenhuma partida aqui ainda. As partidas terminadas (contra o computador, online, "
        "ranqueadas, locais, da Marcha Real e do Xeque) aparecem neste histórico; as de xadrez "
        "ficam prontas para analisar.");
}

QString HistoryRows::QUOTA_TIP()
{
    return QStringLiteral("Usa uma análise da cota do dia (Club: ilimitado)");
}

bool HistoryRows::passes(const QJsonObject& entry, const QString& filter)
{
    // The test reads "mode", not "mode_id". An entry without a mode therefore shows under "all"
    // but under none of the other tabs.
    return filter == QLatin1String("all") || str(entry, "mode") == filter;
}

QList<QJsonObject> HistoryRows::pick(const QJsonArray& entries, const QString& filter)
{
    QList<QJsonObject> out;
    for (const QJsonValue& v : entries)
        if (v.isObject() && passes(v.toObject(), filter)) out.append(v.toObject());
    return out;
}

QString HistoryRows::icon_for(const QString& mode)
{
    // An unknown or empty mode matches no filter and takes the general icon below.
    for (const HistoryFilter& f : filters())
        if (mode == QLatin1String(f.id) && mode != QLatin1String("all"))
            return QString::fromLatin1(f.icon);
    return QStringLiteral("ico_todas");
}

QString HistoryRows::date_text(const QJsonObject& entry, const QTimeZone& zone)
{
    qint64 t = qint64(entry.value(QStringLiteral("finished_at")).toDouble());
    // A finish time that is missing, zero or negative falls back to the start time. If that is
    // missing too, the date shown is the epoch, 01/01/1970 00:00 in UTC.
    if (t <= 0) t = qint64(entry.value(QStringLiteral("started_at")).toDouble());
    if (t < 0) t = 0;
    const QDateTime at = QDateTime::fromSecsSinceEpoch(t, zone);
    const QDate d = at.date();
    const QTime h = at.time();
    return QString::asprintf("%02d/%02d/%d %02d:%02d", d.day(), d.month(), d.year(), h.hour(),
                             h.minute());
}

HistoryRow HistoryRows::row(const QJsonObject& e, const HistoryLinks& links, const QTimeZone& zone)
{
    using analysis::MatchHistory;
    HistoryRow r;
    r.entry = e;
    const QString mode_id = str(e, "mode_id");
    const QString mode = str(e, "mode");
    const QString result = str(e, "result");
    const QString opponent = str(e, "opponent");
    const QString colour = str(e, "color");
    const bool local = mode == QLatin1String("local");
    const bool xeque = mode_id == QLatin1String("xeque");
    // An entry with no mode_id counts as chess, so it gets the record lookup and the analysis
    // actions.
    r.chess = mode_id.isEmpty() || mode_id == QLatin1String(MatchHistory::CHESS);
    const bool win = result == QLatin1String("win");
    // A local game has both sides at one device, so neither result marks it as lost; it is dimmed
    // instead.
    r.lost = (result == QLatin1String("loss") || result == QLatin1String("abandon")) && !local;
    r.dimmed = result == QLatin1String("draw") || local;
    r.result = MatchHistory::result_name(result, mode);
    r.result_colour = win ? 0xff6fe07a : r.lost ? 0xffff5b5b : 0xfff3d27e;
    const QString mode_name = MatchHistory::mode_name(mode);
    r.bot = mode == QLatin1String("bot");
    r.mode_line = r.bot ? QStringLiteral("CONTRA COMPUTADOR") : mode_name.toUpper();
    r.icon = icon_for(mode);
    r.name_line = !opponent.isEmpty() && !local ? QStringLiteral("vs  ") + opponent : mode_name;
    r.date = date_text(e, zone);
    const int plies = num(e, "plies");
    const QJsonObject data = e.value(QStringLiteral("data")).toObject();
    const QJsonArray crowned = data.value(QStringLiteral("crowned")).toArray();
    const int crowned_a = crowned.size() > 0 ? int(crowned.at(0).toDouble()) : 0;
    const int crowned_b = crowned.size() > 1 ? int(crowned.at(1).toDouble()) : 0;
    // The ply count stands in for the rounds only when "data" lacks the key; a key holding a
    // non-number gives 0.
    const int rounds = data.contains(QStringLiteral("rounds")) ? num(data, "rounds") : plies;
    const int placement = num(e, "placement");
    const int players = num(e, "players", 4);
    const QString side = colour == QLatin1String("b") ? QStringLiteral("Pretas")
                                                      : QStringLiteral("Brancas");
    if (r.chess) {
        r.pawn_icon = colour == QLatin1String("b") ? QStringLiteral("ico_peao_preto")
                                                   : QStringLiteral("ico_peao_branco");
        r.info = QStringLiteral("%1   ·   %2").arg(moves_text(plies), side);
        r.record = MatchHistory::record_of(e);
        // Calling an empty std::function throws, so each link is tested first. The order matters:
        // the summary needs the record, and the report check needs the summary.
        if (r.record && links.summary_for) r.summary = links.summary_for(*r.record);
        r.has_summary = !r.summary.isEmpty();
        r.can_review = r.has_summary && links.has_report && links.has_report(r.summary);
        // This does not depend on a summary, so a row can offer both the stored report and an
        // analysis.
        r.can_analyze = r.record && r.record->moves.size() >= 2;
        if (r.has_summary) {
            const double accuracy = r.summary.value(QStringLiteral("accuracy")).toDouble();
            r.precision = QStringLiteral("precisão ") + accuracy_text(accuracy);
        }
    } else if (xeque) {
        r.info = QStringLiteral("%1 rodadas   ·   %2º de %3").arg(rounds).arg(placement).arg(players);
    } else {
        r.info = QStringLiteral("%1 jogadas   ·   coroados %2 x %3").arg(plies).arg(crowned_a).arg(crowned_b);
    }

    // The compact form.
    r.head = r.result + QStringLiteral("  ·  ") + mode_name;
    if (r.chess) {
        if (!opponent.isEmpty() && !local) r.head += QStringLiteral("  ·  vs ") + opponent;
        r.head_colour = win ? 0xff8fe08a : result == QLatin1String("loss") ? 0xfff2a070 : 0xfff4ce7f;
        QString side_part;
        if (!colour.isEmpty())
            side_part = QStringLiteral("  ·  de ") +
                        (colour == QLatin1String("w") ? QStringLiteral("Brancas")
                                                      : QStringLiteral("Pretas"));
        // The three texts go in through one arg call, so a percent sign inside one of them is not
        // taken as a placeholder. An empty side part simply leaves the line shorter.
        r.lines << QStringLiteral("%1  ·  %2%3").arg(r.date, moves_text(plies), side_part);
        if (r.has_summary)
            r.lines << QStringLiteral("Analisada · precisão ") +
                           accuracy_text(r.summary.value(QStringLiteral("accuracy")).toDouble());
    } else {
        if (!opponent.isEmpty()) r.head += QStringLiteral("  ·  vs ") + opponent;
        r.head_colour = win ? 0xff8fe08a : r.lost || result == QLatin1String("abandon") ? 0xfff2a070 : 0xfff4ce7f;
        if (xeque) {
            // Minutes are not split into hours and seconds are padded to two digits: 125 gives
            // "2:05" and 3725 gives "62:05".
            const int duration = std::max(0, num(e, "duration_s"));
            r.lines << QStringLiteral("%1  ·  %2 rodadas  ·  %3º de %4  ·  %5:%6 min")
                           .arg(r.date)
                           .arg(rounds)
                           .arg(placement)
                           .arg(players)
                           .arg(duration / 60)
                           .arg(duration % 60, 2, 10, QLatin1Char('0'));
            r.lines << QStringLiteral("Modo de blefe · sem análise de lances");
        } else {
            const QString ally = str(e, "ally");
            // The ally's name goes in last, so no later arg call can replace something like "%1"
            // inside it.
            r.lines << QStringLiteral("%1  ·  %2 jogadas  ·  coroados %3 x %4%5")
                           .arg(r.date)
                           .arg(plies)
                           .arg(crowned_a)
                           .arg(crowned_b)
                           .arg(ally.isEmpty() ? QString() : QStringLiteral("  ·  aliado ") + ally);
            r.lines << QStringLiteral("Modo de cartas · sem análise de lances");
        }
    }
    return r;
}

// Shrinking comes before cutting, so text is lost only once the smallest size is still too wide.
// The font callback runs again for each size tried.
HistoryRows::Fit HistoryRows::fit(const QString& text, double width, int px, int min_px,
                                  const std::function<QFont(int)>& font)
{
    const double room = width - 4;
    int size = px;
    double wide = QFontMetricsF(font(size)).horizontalAdvance(text);
    while (size > min_px && wide > room) wide = QFontMetricsF(font(--size)).horizontalAdvance(text);
    if (wide <= room) return {size, text};
    // The longest start (of two characters or more) that fits with the dots, else one
    // character. A longer start is never narrower, so it is found by halving the range
    // instead of measuring every length from the whole text down.
    const QFontMetricsF m(font(size));
    const QString dots = QStringLiteral("…");
    // One character is kept even if it does not fit with the dots, so a very narrow label still
    // shows something.
    qsizetype keep = 1;
    // With 10 characters of which 6 fit, mid goes 6 (fits), 8 and 7 (too wide), and keep stays at
    // 6.
    for (qsizetype lo = 2, hi = text.size(); lo <= hi;) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (m.horizontalAdvance(text.left(mid) + dots) <= room) {
            keep = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // Trimming and dropping one final comma keep the dots against the last word: "Silva, " becomes
    // "Silva…".
    QString cut = text.left(keep).trimmed();
    if (cut.endsWith(QLatin1Char(','))) cut.chop(1);
    return {size, cut + dots};
}

}  // namespace hub
