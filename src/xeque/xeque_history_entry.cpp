/*
 * Turns a match into the JSON object kept in the history, reading the final state from the rules
 * and the rest from HistoryMatch. The player is seat 0, whose placement is worked out once and
 * then written in that seat's row, in `data` and at the top level, so the three agree.
 */
#include "xeque/xeque_history_entry.h"

#include <QJsonArray>
#include <QVariantMap>

#include "xeque/rules.h"

namespace xeque {

int history_placement(const Rules& rules, const QString& result)
{
    // With seats 0, 2 and 3 alive, an abandon places the player third. A player already out keeps
    // the placement from the rules.
    if (result == QLatin1String("abandon") && rules.alive(0)) {
        return int(rules.alive_seats().size());
    }
    return rules.placement(0);
}

QJsonObject history_entry(const HistoryMatch& m)
{
    // `rules` is null by default and must be set before the call.
    const Rules& g = *m.rules;
    const auto name = [&g](int s) { return QString::fromStdString(g.names()[s]); };
    const int placement = history_placement(g, m.result);
    QJsonArray final_rows;
    for (int s = 0; s < SEATS; ++s) {
        bool bot = s != 0;
        // Offline, seats 1 to 3 are bots. Online, the table's entry decides, and a seat without an
        // entry or without a `bot` value counts as a bot.
        if (m.online) {
            const QVariantMap entry = s < m.players.size() ? m.players[s].toMap() : QVariantMap{};
            bot = entry.value(QStringLiteral("bot"), true).toBool();
        }
        final_rows.append(QJsonObject{
            {QStringLiteral("seat"), s},
            {QStringLiteral("name"), name(s)},
            {QStringLiteral("lives"), g.lives()[s]},
            {QStringLiteral("placement"), s == 0 ? placement : g.placement(s)},
            {QStringLiteral("eliminated_round"), g.eliminated_round()[s]},
            {QStringLiteral("bot"), bot},
        });
    }
    // A negative winner means none, and its name is then written as an empty string.
    const int winner = g.winner();
    const QJsonObject data{
        {QStringLiteral("rounds"), g.round_no()},
        {QStringLiteral("placement"), placement},
        {QStringLiteral("winner_player_id"), winner},
        {QStringLiteral("winner_name"), winner >= 0 ? name(winner) : QString()},
        {QStringLiteral("final"), final_rows},
    };
    const bool abandon = m.result == QLatin1String("abandon");
    return QJsonObject{
        {QStringLiteral("mode_id"), QStringLiteral("xeque")},
        {QStringLiteral("ruleset_version"), QStringLiteral("3")},
        {QStringLiteral("mode"), QStringLiteral("xeque")},
        {QStringLiteral("online"), m.online},
        {QStringLiteral("room_id"), m.online ? m.room_id : QString()},
        {QStringLiteral("result"), m.result},
        {QStringLiteral("reason"), abandon ? QStringLiteral("abandono") : QStringLiteral("xeque-mate")},
        {QStringLiteral("player"), QStringLiteral("Você")},
        {QStringLiteral("opponent"), QStringLiteral("%1, %2 e %3").arg(name(1), name(2), name(3))},
        {QStringLiteral("started_at"), m.started_at},
        {QStringLiteral("finished_at"), m.finished_at},
        {QStringLiteral("duration_s"), m.duration_s},
        {QStringLiteral("players"), 4},
        {QStringLiteral("placement"), placement},
        {QStringLiteral("plies"), g.round_no()},
        {QStringLiteral("data"), data},
    };
}

}  // namespace xeque
