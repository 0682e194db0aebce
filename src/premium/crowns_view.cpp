#include "premium/crowns_view.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTimeZone>

#include "player/wallet.h"

namespace premium {

namespace {

int int_of(const QJsonObject& o, const char* key, int fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isDouble() ? v.toInt(fallback) : fallback;
}

QString plural(int n)
{
    return n == 1 ? QString() : QStringLiteral("s");
}

}  // namespace

CrownsView CrownsView::read(const QJsonObject& s)
{
    CrownsView v;
    v.empty = s.isEmpty();
    v.available = s.value(QStringLiteral("available")).toBool(false);
    v.balance = s.value(QStringLiteral("balance")).toInteger(0);
    v.streak = int_of(s, "streak", 0);
    v.daily_claimed = s.value(QStringLiteral("daily_claimed")).toBool(false);
    const QJsonObject r = s.value(QStringLiteral("rules")).toObject();
    v.rules = {int_of(r, "win", 10),      int_of(r, "play", 3),
               int_of(r, "daily", 10),    int_of(r, "streak3", 20),
               int_of(r, "streak7", 50),  int_of(r, "min_moves", 5),
               int_of(r, "match_cap", 150), int_of(r, "club_bonus_pct", 25)};
    for (const QJsonValue& m : s.value(QStringLiteral("missions")).toArray()) {
        if (!m.isObject()) continue;
        const QJsonObject o = m.toObject();
        v.missions.append({o.value(QStringLiteral("id")).toString(),
                           o.value(QStringLiteral("title")).toString(),
                           o.value(QStringLiteral("done")).toBool(false),
                           int_of(o, "reward", 0),
                           o.value(QStringLiteral("progress")).toDouble(0),
                           o.value(QStringLiteral("target")).toDouble(1)});
    }
    v.resets_in_s = int_of(s, "resets_in_s", 0);
    v.match_cap = int_of(s, "match_cap", 150);
    v.match_today = int_of(s, "match_today", 0);
    for (const QJsonValue& g : s.value(QStringLiteral("recent")).toArray()) {
        if (!g.isObject()) continue;
        const QJsonObject o = g.toObject();
        v.recent.append({o.value(QStringLiteral("label")).toString(),
                         o.value(QStringLiteral("at")).toString(),
                         o.value(QStringLiteral("delta")).toInteger(0)});
    }
    return v;
}

int CrownsView::missions_done() const
{
    int n = 0;
    for (const Mission& m : missions) n += m.done ? 1 : 0;
    return n;
}

QString CrownsView::streak_text(int streak, bool daily_claimed)
{
    const QString days = streak == 0 ? QStringLiteral("Sem sequência ainda")
                                     : QStringLiteral("%1 dia%2 seguido%2")
                                           .arg(streak)
                                           .arg(plural(streak));
    const QString daily = daily_claimed ? QStringLiteral("Entrada do dia: recebida ✓")
                                        : QStringLiteral("Entrada do dia: entre amanhã de novo");
    return days + QStringLiteral("  ·  ") + daily;
}

QString CrownsView::next_bonus_text(int streak, const Rules& rules)
{
    const int p = streak % 7;
    if (p == 0 && streak > 0) return QStringLiteral("Bônus de 7 dias recebido! A sequência continua.");
    const bool short_run = p < 3;
    const int left = (short_run ? 3 : 7) - p;
    return QStringLiteral("Faltam %1 dia%2 para o bônus de +%3 (%4 dias seguidos)")
        .arg(left)
        .arg(plural(left))
        .arg(short_run ? rules.streak3 : rules.streak7)
        .arg(short_run ? 3 : 7);
}

QString CrownsView::earning_note(const Rules& rules)
{
    QString note = QStringLiteral(
                       "Valem partidas online contra outra pessoa (Casual e Ranqueada, a partir "
                       "de %1 lances de cada lado) e mesas de XEQUE e MARCHA REAL jogadas até o "
                       "fim. Até %2 Coroas por dia vindas de partidas.")
                       .arg(rules.min_moves)
                       .arg(rules.match_cap);
    if (rules.club_bonus_pct > 0)
        note += QStringLiteral(" Club VELDOR: +%1% nas Coroas de partida.").arg(rules.club_bonus_pct);
    return note;
}

QString CrownsView::hours_minutes(int seconds)
{
    return QStringLiteral("%1h%2").arg(seconds / 3600).arg((seconds % 3600) / 60, 2, 10, QLatin1Char('0'));
}

QString CrownsView::when(const QString& at)
{
    if (at.size() < 16) return {};
    QDateTime t = QDateTime::fromString(at.left(19), Qt::ISODate);
    if (!t.isValid()) return {};
    t.setTimeZone(QTimeZone::utc());
    // Brasília keeps UTC-3 all year.
    const QDateTime local = t.addSecs(-3 * 3600);
    return QStringLiteral("%1/%2 %3:%4")
        .arg(local.date().day(), 2, 10, QLatin1Char('0'))
        .arg(local.date().month(), 2, 10, QLatin1Char('0'))
        .arg(local.time().hour(), 2, 10, QLatin1Char('0'))
        .arg(local.time().minute(), 2, 10, QLatin1Char('0'));
}

QString CrownsView::signed_amount(qint64 delta)
{
    return delta > 0 ? QStringLiteral("+") + player::Wallet::fmt(delta) : player::Wallet::fmt(delta);
}

}  // namespace premium
