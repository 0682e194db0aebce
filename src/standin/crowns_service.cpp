/*
 * Turns judged match results into crowns, daily entries, streaks, missions, pass XP and tournament
 * points, and reports the account's standing. `settle` does it all in one transaction, opened by a
 * row for the account and match that stops a second payment. Crowns pass through CrownsLedger,
 * whose causes carry the match key or the day number, and the day's tallies live in the econ
 * tables. What was won is gathered in a Gains and pushed only after the commit. `state` rebuilds
 * the client's view from the same tables, both when asked and after a gain.
 */
#include "standin/crowns_service.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QTimeZone>
#include <QSqlQuery>
#include <QVariant>
#include <iterator>

#include "protocol/crowns.h"
#include "standin/crowns_ledger.h"
#include "standin/log.h"
#include "standin/pass_service.h"
#include "standin/tourn_service.h"

namespace standin {

namespace crowns = protocol::crowns;

namespace {

// One entry of the mission pool: `kind` is matched against a result by `advances`, `target` is how
// many such results finish it, and `reward` is paid in crowns.
struct MissionRow {
    const char* id;
    const char* title;
    const char* kind;
    int target;
    int reward;
};

// The draw works by position, so reordering, adding or removing rows changes the missions of the
// current day too. A mission drawn that way has no econ_mission row if the day's rows were already
// written, and its progress then stays at 0.
constexpr MissionRow POOL[] = {
    {"play3", "Jogue 3 partidas online", "play", 3, 20},
    {"play5", "Jogue 5 partidas online", "play", 5, 35},
    {"win1", "Vença 1 partida online", "win", 1, 15},
    {"win3", "Vença 3 partidas online", "win", 3, 40},
    {"chess2", "Jogue 2 partidas de xadrez online", "chess", 2, 20},
    {"xeque1", "Jogue uma mesa de XEQUE até o fim", "xeque", 1, 25},
    {"marcha1", "Jogue uma mesa de MARCHA REAL até o fim", "marcha", 1, 25},
};

// A "play" mission counts each result and a "win" mission only victories. Any other kind is
// compared with the game's name, so a chess win can advance "play3", "win1" and "chess2" together.
bool advances(const CrownsService::Mission& m, const JudgedResult& r)
{
    if (m.kind == QLatin1String("play")) return true;
    if (m.kind == QLatin1String("win")) return r.win;
    return m.kind == r.game;
}

}  // namespace

QString EconomyContext::iso(qint64 s)
{
    return QDateTime::fromSecsSinceEpoch(s, QTimeZone::utc()).toString(Qt::ISODate);
}

CrownsService::CrownsService(EconomyContext& context, PassService& pass, TournService& tourn)
    : _context(context), _pass(pass), _tourn(tourn)
{
}

// Creates the tables if they are missing. Their primary keys matter to the rest of the code: the
// INSERT OR IGNORE statements and the streak's ON CONFLICT rely on them to find a row that already
// exists.
chess::Result<bool> CrownsService::open()
{
    QSqlDatabase db = _context.db();
    QSqlQuery q(db);
    const bool made =
        db.isOpen() &&
        q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS econ_settled (user_id TEXT NOT NULL, "
                              "match_key TEXT NOT NULL, PRIMARY KEY (user_id, match_key))")) &&
        q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS econ_day (user_id TEXT NOT NULL, day "
                              "INTEGER NOT NULL, match_crowns INTEGER NOT NULL DEFAULT 0, daily "
                              "INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (user_id, day))")) &&
        q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS econ_streak (user_id TEXT PRIMARY "
                              "KEY, last_day INTEGER NOT NULL, streak INTEGER NOT NULL)")) &&
        q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS econ_mission (user_id TEXT NOT NULL, "
                              "day INTEGER NOT NULL, id TEXT NOT NULL, progress INTEGER NOT NULL "
                              "DEFAULT 0, done INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (user_id, "
                              "day, id))"));
    if (!made) return chess::Result<bool>::failure("cannot create the earning tables");
    return true;
}

QList<QLatin1StringView> CrownsService::prefixes() const
{
    return {crowns::PREFIX};
}

// A request without a profile still returns true, so it counts as handled although no reply goes
// out.
bool CrownsService::answer(const Call& call)
{
    if (call.type != crowns::GET) return false;
    // Without an account nothing is answered, as before the economy.
    if (call.has_profile()) call.reply(state(call.link.user_id));
    return true;
}

// Nothing is stored by the draw, so `settle`, `_missions` and `state` can each call it and get the
// same list for the same account and day.
QList<CrownsService::Mission> CrownsService::missions_of(const QString& user_id, qint64 day)
{
    // Three different missions a day, the same on every ask: drawn from the account and day.
    const QByteArray seed =
        QCryptographicHash::hash((user_id + QLatin1Char(':') + QString::number(day)).toUtf8(),
                                 QCryptographicHash::Sha256);
    QList<int> left;
    for (int i = 0; i < int(std::size(POOL)); ++i) left.append(i);
    QList<Mission> out;
    for (int i = 0; i < 3; ++i) {
        // Each hash byte picks from what is left, and takeAt removes the pick, so no mission comes
        // twice. A first byte of 200 gives 200 % 7 = 4, which is "chess2"; a second byte of 10
        // gives 10 % 6 = 4, which is now "xeque1". The cast to quint8 keeps bytes above 127 from
        // becoming negative indexes.
        const MissionRow& m = POOL[left.takeAt(quint8(seed[i]) % left.size())];
        out.append(Mission{QLatin1String(m.id), QString::fromUtf8(m.title),
                           QLatin1String(m.kind), m.target, m.reward});
    }
    return out;
}

// Writes the day's mission rows with their default progress of 0. `settle` only updates these
// rows, so they must exist before it counts a result.
bool CrownsService::_missions(QSqlDatabase& db, const QString& user_id, qint64 day)
{
    QSqlQuery* qp = nullptr;
    for (const Mission& m : missions_of(user_id, day)) {
        qp = &_context.sql(
            "INSERT OR IGNORE INTO econ_mission (user_id, day, id) VALUES (?, ?, ?)");
        qp->addBindValue(user_id);
        qp->addBindValue(day);
        qp->addBindValue(m.id);
        if (!qp->exec()) return false;
    }
    return true;
}

// Pays the daily entry and any streak bonus once a day. It needs the econ_day row that `settle`
// inserts earlier: switching `daily` from 0 to 1 is the test for the first time, and later calls
// that day change no row and return true. False means the whole settlement must be rolled back.
bool CrownsService::_daily(QSqlDatabase& db, const QString& user_id, qint64 day, qint64 now,
                           Gains& gains)
{
    const crowns::Rules& r = _context.settings.crowns;
    QSqlQuery* qp = nullptr;
    qp = &_context.sql("UPDATE econ_day SET daily = 1 WHERE user_id = ? AND day = ? AND "
                             "daily = 0");
    qp->addBindValue(user_id);
    qp->addBindValue(day);
    if (!qp->exec()) return false;
    if (qp->numRowsAffected() != 1) return true;  // taken today already
    qp = &_context.sql("SELECT last_day, streak FROM econ_streak WHERE user_id = ?");
    qp->addBindValue(user_id);
    if (!qp->exec()) return false;
    int streak = 1;
    if (qp->next()) {
        const qint64 last = qp->value(0).toLongLong();
        // With a last day of 100 and a streak of 2, an entry on day 101 makes it 3, while one on
        // day 103 starts again at 1. An entry already stored for the same day leaves the streak as
        // it was.
        streak = last == day - 1 ? qp->value(1).toInt() + 1 : last == day ? qp->value(1).toInt() : 1;
    }
    qp = &_context.sql("INSERT INTO econ_streak (user_id, last_day, streak) VALUES (?, ?, "
                             "?) ON CONFLICT (user_id) DO UPDATE SET last_day = excluded.last_day, "
                             "streak = excluded.streak");
    qp->addBindValue(user_id);
    qp->addBindValue(day);
    qp->addBindValue(streak);
    if (!qp->exec()) return false;
    struct Bonus {
        int crowns;
        QString label;
        QString cause;
    };
    QList<Bonus> bonuses{{r.daily, QStringLiteral("Entrada do dia"), QStringLiteral("daily:%1")}};
    // The bonuses repeat every seven days: streaks of 3, 10 and 17 earn the shorter one, and 7, 14
    // and 21 the longer one.
    if (streak % 7 == 3)
        bonuses.append({r.streak3, QStringLiteral("3 dias seguidos"), QStringLiteral("streak3:%1")});
    if (streak % 7 == 0)
        bonuses.append({r.streak7, QStringLiteral("7 dias seguidos"), QStringLiteral("streak7:%1")});
    for (const Bonus& b : bonuses) {
        // A bonus set to zero or less is turned off and leaves no event.
        if (b.crowns <= 0) continue;
        const auto done = CrownsLedger::credit(_context.cache, db, user_id, b.crowns, b.label,
                                               b.cause.arg(day), now);
        if (done == CrownsLedger::Done::Failed || done == CrownsLedger::Done::Refused) return false;
        // A bonus whose cause was already counted is left out of the gains, so the account is not
        // told of crowns it did not receive now.
        if (done != CrownsLedger::Done::Applied) continue;
        gains.crowns += b.crowns;
        gains.lines.append(QStringLiteral("%1 +%2").arg(b.label).arg(b.crowns));
    }
    return _pass.add_xp(db, user_id, _context.settings.xp.daily, now, gains);
}

// The steps run in a fixed order: settled row, wallet, move check, day row, match crowns, daily
// entry, missions, XP, tournament, commit. A failure at any step undoes all of them, including the
// settled row, so the same result can be settled again later.
bool CrownsService::settle(const JudgedResult& result)
{
    if (!_context.settings.enabled || result.user_id.isEmpty()) return false;
    const crowns::Rules& r = _context.settings.crowns;
    const qint64 now = _context.now();
    const qint64 day = EconomyContext::day_of(now);
    const bool club = _context.club(result.user_id);
    QSqlDatabase db = _context.db();
    if (!db.transaction()) return false;
    Gains gains;
    // Every cached statement is finished before the rollback, so none stays active past the end of
    // the transaction.
    const auto fail = [&](const char* why) {
        _context.cache.finish_all();
        db.rollback();
        qCWarning(standin_log) << "economy: cannot settle a result:" << why;
        return false;
    };
    QSqlQuery* qp = nullptr;
    // The result's own row first: a result reported twice finds it and pays nothing.
    qp = &_context.sql("INSERT OR IGNORE INTO econ_settled (user_id, match_key) VALUES (?, ?)");
    qp->addBindValue(result.user_id);
    qp->addBindValue(result.match_key);
    if (!qp->exec()) return fail("settled row");
    // A repeated result is no error: the empty transaction is dropped without a warning and the
    // caller gets false.
    if (qp->numRowsAffected() != 1) {
        _context.cache.finish_all();
        db.rollback();
        return false;
    }
    // A new account's wallet, with its start balance, inside the same transaction.
    qp = &_context.sql("INSERT OR IGNORE INTO wallet (user_id, balance) VALUES (?, ?)");
    // This must come before any ledger credit. The ledger would make a missing wallet with 0
    // crowns, and the start balance would then be ignored because the row exists.
    qp->addBindValue(result.user_id);
    qp->addBindValue(std::max(0, _context.start_balance));
    if (!qp->exec()) return fail("wallet");
    // A match too short on either side earns nothing, not even the daily entry, but it is
    // committed. Its key stays settled, and a later report of the same match cannot pay.
    if (result.own_moves < r.min_moves || result.other_moves < r.min_moves) {
        _context.cache.finish_all();
        return db.commit();
    }

    qp = &_context.sql("INSERT OR IGNORE INTO econ_day (user_id, day) VALUES (?, ?)");
    qp->addBindValue(result.user_id);
    qp->addBindValue(day);
    if (!qp->exec()) return fail("day row");
    // A new day row marks the account's first counted match of the day, and the mission rows are
    // written at that moment.
    if (qp->numRowsAffected() == 1 && !_missions(db, result.user_id, day)) return fail("missions");
    qp = &_context.sql("SELECT match_crowns FROM econ_day WHERE user_id = ? AND day = ?");
    qp->addBindValue(result.user_id);
    qp->addBindValue(day);
    if (!qp->exec() || !qp->next()) return fail("day");
    const int today = qp->value(0).toInt();
    int earned = result.win ? r.win : r.play;
    // Whole-number division drops the fraction: 15 crowns with a bonus of 10 percent give 15 + 1 =
    // 16.
    if (club && r.club_bonus_pct > 0) earned += earned * r.club_bonus_pct / 100;
    // Only what is left under the daily cap is paid: with a cap of 100 and 95 already earned, 20
    // becomes 5. Once the cap is reached this is 0, and the daily entry, missions and XP below
    // still go ahead.
    earned = std::max(0, std::min(earned, r.match_cap - today));
    if (earned > 0) {
        const QString label = result.win ? QStringLiteral("Vitória online")
                                         : QStringLiteral("Partida online");
        const auto done = CrownsLedger::credit(_context.cache, db, result.user_id, earned, label,
                                               QStringLiteral("match:") + result.match_key, now);
        // Already counts as a failure here, unlike for the daily bonuses: the settled row was new,
        // so an existing event for this match would mean the two tables disagree.
        if (done != CrownsLedger::Done::Applied) return fail("match crowns");
        qp = &_context.sql("UPDATE econ_day SET match_crowns = match_crowns + ? WHERE "
                                 "user_id = ? AND day = ?");
        qp->addBindValue(earned);
        qp->addBindValue(result.user_id);
        qp->addBindValue(day);
        if (!qp->exec()) return fail("cap");
        gains.crowns += earned;
        gains.lines.append(QStringLiteral("%1 +%2").arg(label).arg(earned));
    }
    if (!_daily(db, result.user_id, day, now, gains)) return fail("daily");

    for (const Mission& m : missions_of(result.user_id, day)) {
        if (!advances(m, result)) continue;
        // The right-hand sides read the old progress: at 2 of 3, progress becomes 3 and done
        // becomes 1. The `done = 0` condition leaves a finished mission alone, so RETURNING gives
        // no row for it and its reward is not paid again.
        qp = &_context.sql("UPDATE econ_mission SET progress = progress + 1, done = "
                                 "(progress + 1 >= ?) WHERE user_id = ? AND day = ? AND id = ? "
                                 "AND done = 0 RETURNING done");
        qp->addBindValue(m.target);
        qp->addBindValue(result.user_id);
        qp->addBindValue(day);
        qp->addBindValue(m.id);
        if (!qp->exec()) return fail("mission");
        const bool finished = qp->next() && qp->value(0).toBool();
        // A statement left open would keep the commit from going through.
        qp->finish();
        if (!finished) continue;
        const auto done = CrownsLedger::credit(_context.cache, db, result.user_id, m.reward,
                                               QStringLiteral("Missão: ") + m.title,
                                               QStringLiteral("mission:%1:%2").arg(day).arg(m.id),
                                               now);
        if (done == CrownsLedger::Done::Failed || done == CrownsLedger::Done::Refused)
            return fail("mission crowns");
        gains.crowns += m.reward;
        gains.lines.append(QStringLiteral("Missão: %1 +%2").arg(m.title).arg(m.reward));
        if (!_pass.add_xp(db, result.user_id, _context.settings.xp.mission, now, gains))
            return fail("mission XP");
    }
    const int xp = result.win ? _context.settings.xp.win : _context.settings.xp.play;
    if (!_pass.add_xp(db, result.user_id, xp, now, gains)) return fail("XP");
    // Chess matches bring no tournament points; the other games are scored inside the same
    // transaction.
    if (result.game != QLatin1String("chess") &&
        !_tourn.score(db, result.user_id, result.game, result.win, now))
        return fail("tournament");
    _context.cache.finish_all();
    if (!db.commit()) return fail("commit");
    // Told only after the commit, so the account never hears of crowns that were rolled back and
    // `state` reads the final balance.
    _tell(result.user_id, gains);
    return true;
}

// A change of items is announced even when the account is offline; the reward and state messages
// are skipped then, and also when nothing was gained. The reward goes first and the full state
// after it, both with the balance of a single read.
void CrownsService::_tell(const QString& user_id, const Gains& gains)
{
    if (gains.items && _context.items_changed) _context.items_changed(user_id);
    if (!_context.push || (gains.crowns <= 0 && gains.lines.isEmpty() && gains.xp <= 0)) return;
    if (_context.online && !_context.online(user_id)) return;
    QStringList lines = gains.lines;
    // A line beginning "Passe" has the pass views ask again.
    if (gains.xp > 0) lines.append(QStringLiteral("Passe +%1 XP").arg(gains.xp));
    const QJsonObject s = state(user_id);
    _context.push(user_id, crowns::write(crowns::Reward{gains.crowns, lines,
                                                        s.value(QStringLiteral("balance")).toInt()}));
    _context.push(user_id, s);
}

// Reads each part on its own, and a row that is missing or cannot be read leaves that part at its
// default. The wallet is ensured first, so a new account can show its start balance before any
// match.
QJsonObject CrownsService::state(const QString& user_id)
{
    crowns::State s;
    s.available = _context.settings.enabled;
    s.rules = _context.settings.crowns;
    s.match_cap = s.rules.match_cap;
    const qint64 now = _context.now();
    const qint64 day = EconomyContext::day_of(now);
    s.resets_in_s = int(EconomyContext::day_start(day + 1) - now);
    if (_context.ensure_wallet) _context.ensure_wallet(user_id);
    QSqlDatabase db = _context.db();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT balance FROM wallet WHERE user_id = ?"));
    q.addBindValue(user_id);
    if (q.exec() && q.next()) s.balance = q.value(0).toInt();
    q.prepare(QStringLiteral("SELECT match_crowns, daily FROM econ_day WHERE user_id = ? AND day = ?"));
    q.addBindValue(user_id);
    q.addBindValue(day);
    if (q.exec() && q.next()) {
        s.match_today = q.value(0).toInt();
        s.daily_claimed = q.value(1).toBool();
    }
    // A streak last extended on day 100 is still shown on day 101, when it can be continued, but
    // not on day 102.
    q.prepare(QStringLiteral("SELECT last_day, streak FROM econ_streak WHERE user_id = ?"));
    q.addBindValue(user_id);
    // A streak lives while yesterday or today had its entry.
    if (q.exec() && q.next() && q.value(0).toLongLong() >= day - 1) s.streak = q.value(1).toInt();
    // The list comes from the draw and not from the table, so the missions show with progress 0
    // before the day's first counted match.
    for (const Mission& m : missions_of(user_id, day)) {
        crowns::Mission w{m.id, m.title, false, m.reward, 0, double(m.target)};
        q.prepare(QStringLiteral("SELECT progress, done FROM econ_mission WHERE user_id = ? AND "
                                 "day = ? AND id = ?"));
        q.addBindValue(user_id);
        q.addBindValue(day);
        q.addBindValue(m.id);
        if (q.exec() && q.next()) {
            w.progress = q.value(0).toInt();
            w.done = q.value(1).toBool();
        }
        s.missions.append(w);
    }
    // Events with a delta of zero, such as free items, are left out. Ordering by id puts the
    // newest first, even among events of the same second.
    q.prepare(QStringLiteral("SELECT label, at, delta FROM crowns_event WHERE user_id = ? AND "
                             "delta <> 0 ORDER BY id DESC LIMIT 10"));
    q.addBindValue(user_id);
    if (q.exec())
        while (q.next())
            s.recent.append(crowns::Gain{q.value(0).toString(),
                                         EconomyContext::iso(q.value(1).toLongLong()),
                                         q.value(2).toInt()});
    return crowns::write(s);
}

// Clears only the four earning tables; the wallet and its events belong to other code. It stops at
// the first failure, and the deletes before it stay unless the caller holds a transaction. Table
// names cannot be bound as values, so they come from this fixed list.
bool CrownsService::forget(const QString& user_id)
{
    QSqlQuery q(_context.db());
    for (const char* table : {"econ_settled", "econ_day", "econ_streak", "econ_mission"}) {
        q.prepare(QStringLiteral("DELETE FROM %1 WHERE user_id = ?").arg(QLatin1String(table)));
        q.addBindValue(user_id);
        if (!q.exec()) return false;
    }
    return true;
}

}  // namespace standin
