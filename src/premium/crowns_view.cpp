/*
 * Turns the wallet's stored crowns message into a CrownsView and words the Portuguese texts that
 * present it. read() passes the message through the protocol's reader and returns a plain value;
 * the text helpers are static and work from their arguments alone, so no call depends on an
 * earlier one.
 */
#include "premium/crowns_view.h"

#include <QDateTime>
#include <QTimeZone>

#include "player/wallet.h"
#include "platform/shown_time.h"

namespace premium {

namespace {

QString plural(int n)
{
    return n == 1 ? QString() : QStringLiteral("s");
}

}  // namespace

CrownsView CrownsView::read(const QJsonObject& s)
{
    CrownsView v;
    v.empty = s.isEmpty();
    if (v.empty) return v;
    // The wallet may hold only a balance from a purchase answer, kept before any state came.
    QJsonObject message = s;
    // The type is written into a copy, so even a bare balance is read as a state message and the
    // caller's object stays as it was.
    message.insert(protocol::TYPE, QString(protocol::crowns::STATE));
    const auto state = protocol::crowns::read_state(message);
    // A broken state shows as an economy switched off; the wallet logs what was wrong.
    if (!state) return v;
    // Assigns the protocol part only, so empty keeps the value set above.
    static_cast<protocol::crowns::State&>(v) = *state;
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
    // The bonuses fall on days 3 and 7 of a cycle that restarts every week. A streak of 4 gives p
    // = 4 and 3 days left to the 7-day bonus; 10 gives p = 3 and 4 days left; 0 counts 3 days to
    // the first bonus.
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
    // Leftover seconds are dropped and minutes padded: 3900 gives "1h05", 59 gives "0h00".
    return QStringLiteral("%1h%2").arg(seconds / 3600).arg((seconds % 3600) / 60, 2, 10, QLatin1Char('0'));
}

QString CrownsView::when(const QString& at)
{
    // Sixteen characters reach just as far as the minutes of an ISO stamp.
    if (at.size() < 16) return {};
    QDateTime t = QDateTime::fromString(at.left(19), Qt::ISODate);
    if (!t.isValid()) return {};
    // Labels the parsed clock reading as UTC without shifting it; fractions and any zone suffix
    // were already cut off by left(19).
    t.setTimeZone(QTimeZone::utc());
    const QDateTime local = platform::shown_time(t);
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
