/*
 * Turns plain values such as league numbers, seconds and result fields into the Portuguese texts
 * and colours of the online screens. The functions keep no state and depend on their arguments and
 * the constant tables alone, so they can be called in any order. Several of them bring
 * out-of-range input back into range before using it.
 */
#include "ranked/online_texts.h"

#include <algorithm>

#include "ranked/ranked_controller.h"

namespace ranked {

namespace {

// Indexed by league number in step with `ACCENTS`. Both hold eleven entries, and the clamps to
// 0..10 as well as the checks for 9 and 10 in `progress_line` rely on that count and order.
const QString LEAGUES[] = {
    QStringLiteral("Madeira"), QStringLiteral("Ferro"),   QStringLiteral("Bronze"),
    QStringLiteral("Prata"),   QStringLiteral("Ouro"),    QStringLiteral("Platina"),
    QStringLiteral("Esmeralda"), QStringLiteral("Diamante"), QStringLiteral("Mestre"),
    QStringLiteral("Grande Mestre"), QStringLiteral("Challenger")};
constexpr QRgb ACCENTS[] = {0xb07a44, 0xa9b1b6, 0xc98a4a, 0xd3dbe0, 0xf4ce7f, 0x86dccf,
                            0x68d48a, 0x94c9ff, 0xc99bff, 0xff9b8f, 0xffd76a};

const QColor ERROR_RED(0xff, 0x9a, 0x82);
const QColor GOLD(0xf7, 0xd2, 0x7a);
const QColor LIGHT_GREY(0xc9, 0xcd, 0xd4);

}  // namespace

QList<ModeInfo> OnlineTexts::modes(const QString& kind)
{
    // Any kind other than "casual" counts as ranked. The ids are built from the family and the
    // minutes, such as "casual_5min".
    const QString k = kind == QLatin1String("casual") ? kind : QStringLiteral("ranked");
    return {{k + QStringLiteral("_3min"), QStringLiteral("RELÂMPAGO"), 3},
            {k + QStringLiteral("_5min"), QStringLiteral("RÁPIDA"), 5},
            {k + QStringLiteral("_10min"), QStringLiteral("NORMAL"), 10},
            {k + QStringLiteral("_20min"), QStringLiteral("CONVENCIONAL"), 20}};
}

ModeInfo OnlineTexts::mode_info(const QString& kind, const QString& id)
{
    const QList<ModeInfo> all = modes(kind);
    for (const ModeInfo& m : all)
        if (m.id == id) return m;
    // An id of the other family is not found either: "ranked_10min" looked up under "casual" gives
    // the casual 5-minute row.
    return all.at(DEFAULT_ROW);
}

QString OnlineTexts::league_name(int league)
{
    return LEAGUES[std::clamp(league, 0, 10)];
}

QColor OnlineTexts::league_accent(int league)
{
    return QColor(ACCENTS[std::clamp(league, 0, 10)]);
}

QString OnlineTexts::league_line(int league, int pl)
{
    return QStringLiteral("%1 — %2/100 PL").arg(league_name(league).toUpper()).arg(pl);
}

QString OnlineTexts::search_hint(const QString& base, int secs)
{
    if (secs < 8) return base;
    // The two texts take turns every 4 seconds: the base text from 8 to 11, the hint from 12 to
    // 15, the base text again from 16.
    return (secs / 4) % 2 == 0 ? base : HINT;
}

QString OnlineTexts::elapsed(qint64 secs)
{
    // Negative times count as 0. Minutes are not split into hours, so 75 gives "1:15" and 3605
    // gives "60:05".
    secs = std::max<qint64>(0, secs);
    return QStringLiteral("%1:%2").arg(secs / 60).arg(secs % 60, 2, 10, QLatin1Char('0'));
}

QString OnlineTexts::search_mode_line(const QString& kind, const ModeInfo& mode)
{
    if (kind == QLatin1String("casual"))
        return QStringLiteral("CASUAL · %1 · %2 min").arg(mode.name).arg(mode.minutes);
    return QStringLiteral("%1 · %2 min").arg(mode.name).arg(mode.minutes);
}

QString OnlineTexts::countdown(qint64 starts_in_ms, qint64 elapsed_ms)
{
    const qint64 remaining = std::max<qint64>(0, starts_in_ms - elapsed_ms);
    if (remaining <= 0) return {};
    // Adding 999 before the division rounds up: 3800 ms left shows 4, and the last millisecond
    // still shows 1, so a zero is never displayed.
    return QStringLiteral("Começa em %1…").arg((remaining + 999) / 1000);
}

QString OnlineTexts::progress_line(const QJsonObject& r, bool short_form)
{
    Q_UNUSED(short_form);  // only the short form is shown
    const int lg = r.value(QStringLiteral("league_after")).toInt();
    const int pl = r.value(QStringLiteral("pl_after")).toInt();
    const int places = r.value(QStringLiteral("challenger_slots")).toInt();
    const QString top = places > 0 ? QStringLiteral("Top %1").arg(places) : QStringLiteral("os melhores");
    // The top two leagues have their own wording, since no ordinary promotion follows them. Fields
    // absent from the result read as 0.
    if (lg >= 10) return QStringLiteral("%1 / 100 PL · Challenger (%2)").arg(pl).arg(top);
    // Must be tested before the general case for league 9, which would otherwise say that 0 PL are
    // lacking.
    if (lg == 9 && pl >= 100) return QStringLiteral("100 / 100 PL · esperando vaga no Challenger");
    if (lg == 9)
        return QStringLiteral("%1 / 100 PL · faltam %2 para disputar o Challenger").arg(pl).arg(100 - pl);
    // League 4 with 37 PL gives "37 / 100 PL · faltam 63 para Platina". A negative league counts
    // as 0, so the next one named is Ferro.
    return QStringLiteral("%1 / 100 PL · faltam %2 para %3")
        .arg(pl)
        .arg(100 - pl)
        .arg(league_name(std::max(0, lg) + 1));
}

QString OnlineTexts::pl_change(int change)
{
    if (change == 0) return QStringLiteral("0 PL");
    // Only the plus sign is added by hand, as a negative number brings its own minus: 15 gives
    // "+15 PL" and -12 gives "-12 PL".
    return QStringLiteral("%1%2 PL").arg(change > 0 ? QStringLiteral("+") : QString()).arg(change);
}

OnlineTexts::RematchRow OnlineTexts::rematch_row(const Rematch& r, const QString& opponent,
                                                 bool has_match_id)
{
    const QString opp = opponent.isEmpty() ? QStringLiteral("o adversário") : opponent;
    RematchRow row;
    // The order decides when several flags are set. Closed beats everything, and if both sides
    // have asked, the row falls through to the player's own request and offers to cancel it.
    if (r.closed) {
        row = {QStringLiteral("REVANCHE"),
               r.message.isEmpty() ? QStringLiteral("A revanche não está mais disponível.") : r.message,
               ERROR_RED, false};
    } else if (r.theirs && !r.mine) {
        row = {QStringLiteral("ACEITAR REVANCHE"), QStringLiteral("%1 quer revanche!").arg(opp), GOLD};
    } else if (r.mine) {
        row = {QStringLiteral("CANCELAR PEDIDO"),
               QStringLiteral("Aguardando %1 aceitar a revanche…").arg(opp), LIGHT_GREY};
    } else if (r.declined) {
        row = {QStringLiteral("PEDIR REVANCHE"), QStringLiteral("%1 recusou a revanche.").arg(opp),
               ERROR_RED};
    } else {
        row = {QStringLiteral("PEDIR REVANCHE"), QString(), GOLD};
    }
    // Applied last, so a missing match id disables the button in every state while its texts stay.
    if (!has_match_id) row.enabled = false;
    return row;
}

}  // namespace ranked
