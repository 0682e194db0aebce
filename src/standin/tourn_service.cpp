/*
 * Keeps the weekly scores of the two games in SQLite and turns finished weeks into crowns. Scoring
 * raises the player's daily counter first and then, within the daily limit, the weekly row; the
 * standings read those rows both to show the running week and to pay a past one. A request for the
 * tournament settles the weeks that are due before it reports the current one. The tourn_paid row,
 * written in the same transaction as the credits, keeps a week from being paid twice. The tables
 * must be opened before the rest is used.
 */
#include "standin/tourn_service.h"

#include <QSqlQuery>
#include <QVariant>

#include "protocol/crowns.h"
#include "protocol/tourn.h"
#include "standin/crowns_ledger.h"
#include "standin/log.h"

namespace standin {

namespace tourn = protocol::tourn;

namespace {
// Any game but XEQUE gets the second title, which fits because score() lets no third game into the
// tables.
QString game_title(const QString& game)
{
    return game == tourn::XEQUE ? QStringLiteral("XEQUE") : QStringLiteral("MARCHA REAL");
}
}  // namespace

TournService::TournService(EconomyContext& context) : _context(context)
{
}

// The primary keys carry the logic of the other methods: the upserts in score() and the INSERT OR
// IGNORE in _pay() need them to notice a row that is already there.
chess::Result<bool> TournService::open()
{
    QSqlQuery q(_context.db());
    const bool made =
        q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS tourn_score (game TEXT NOT NULL, week "
                              "INTEGER NOT NULL, user_id TEXT NOT NULL, points INTEGER NOT NULL, "
                              "wins INTEGER NOT NULL, games INTEGER NOT NULL, PRIMARY KEY (game, "
                              "week, user_id))")) &&
        q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS tourn_day (game TEXT NOT NULL, user_id "
                              "TEXT NOT NULL, day INTEGER NOT NULL, games INTEGER NOT NULL, "
                              "PRIMARY KEY (game, user_id, day))")) &&
        q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS tourn_paid (game TEXT NOT NULL, week "
                              "INTEGER NOT NULL, PRIMARY KEY (game, week))"));
    if (!made) return chess::Result<bool>::failure("cannot create the tournament tables");
    return true;
}

QList<QLatin1StringView> TournService::prefixes() const
{
    return {tourn::PREFIX};
}

bool TournService::answer(const Call& call)
{
    if (call.type != tourn::GET) return false;
    const auto get = tourn::read_get(call.message);
    // A request that cannot be read still gets an answer, a default State, and settles no week.
    if (!get) {
        call.reply(tourn::write(tourn::State{}));
        return true;
    }
    pay_finished();
    call.reply(state(get->game, call.has_profile() ? call.link.user_id : QString()));
    return true;
}

// False means that a statement failed. A game without a tournament and a play over the daily limit
// both return true, since neither is an error.
bool TournService::score(QSqlDatabase& db, const QString& user_id, const QString& game, bool win,
                         qint64 now)
{
    if (game != tourn::XEQUE && game != tourn::MARCHA) return true;
    const tourn::Rules& r = _context.settings.tourn;
    QSqlQuery* qp = nullptr;
    qp = &_context.sql("INSERT INTO tourn_day (game, user_id, day, games) VALUES (?, ?, ?, "
                             "1) ON CONFLICT (game, user_id, day) DO UPDATE SET games = games + 1 "
                             "RETURNING games");
    qp->addBindValue(game);
    qp->addBindValue(user_id);
    qp->addBindValue(EconomyContext::day_of(now));
    if (!qp->exec() || !qp->next()) return false;
    const int today = qp->value(0).toInt();
    // Closes the RETURNING statement, which was read but not stepped to its end, before the next
    // write.
    qp->finish();
    // The counter goes on rising past the limit while the weekly row stays as it is: with
    // daily_games at 3, the fourth play reads today = 4 and adds nothing to the week.
    if (today > r.daily_games) return true;
    qp = &_context.sql(
        "INSERT INTO tourn_score (game, week, user_id, points, wins, games) VALUES (?, ?, ?, ?, "
        "?, 1) ON CONFLICT (game, week, user_id) DO UPDATE SET points = points + "
        "excluded.points, wins = wins + excluded.wins, games = games + 1");
    qp->addBindValue(game);
    qp->addBindValue(EconomyContext::week_of(now));
    qp->addBindValue(user_id);
    qp->addBindValue(win ? r.win : r.play);
    qp->addBindValue(win ? 1 : 0);
    return qp->exec();
}

// Players without points are left out, so the size of the list, which scales the prizes, counts
// scorers and not everybody who played. The closing user_id in the order settles full ties the
// same way on every read.
QList<TournService::Row> TournService::_standings(const QString& game, qint64 week)
{
    QList<Row> out;
    QSqlQuery q(_context.db());
    // Ties go to more wins, then to fewer games.
    q.prepare(QStringLiteral("SELECT user_id, points, wins, games FROM tourn_score WHERE game = ? "
                             "AND week = ? AND points > 0 ORDER BY points DESC, wins DESC, games "
                             "ASC, user_id"));
    q.addBindValue(game);
    q.addBindValue(week);
    if (!q.exec()) return out;
    while (q.next())
        out.append(Row{q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt(),
                       q.value(3).toInt()});
    return out;
}

int TournService::prize(int pos, int players) const
{
    const tourn::Rules& r = _context.settings.tourn;
    if (pos < 1 || pos > 10 || r.prizes.isEmpty()) return 0;
    // A place past the end of the list takes the last prize, but no further than fourth: with
    // three prizes, places 3 and 4 both get the third one and place 5 gets 0.
    const int base = r.prizes.value(std::min(pos, int(r.prizes.size())) - 1);
    if (pos > int(r.prizes.size()) && pos > 4) return 0;
    // Few players shrink the prizes: with full_at 40 and 10 players, pct is 25 and a base of 500
    // pays 125. Both divisions round down, and a full_at of 0 or less turns the scaling off.
    const int pct = r.full_at <= 0 ? 100 : std::min(100, players * 100 / r.full_at);
    return base * pct / 100;
}

// True means that the week needs no more work, whether it was paid now or earlier; false leaves it
// to a later call.
bool TournService::_pay(const QString& game, qint64 week)
{
    const QList<Row> rows = _standings(game, week);
    // Done before the transaction opens, so a rollback below does not take it back.
    for (int i = 0; i < rows.size() && i < 10; ++i)
        if (_context.ensure_wallet) _context.ensure_wallet(rows[i].user_id);
    QSqlDatabase db = _context.db();
    if (!db.transaction()) return false;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT OR IGNORE INTO tourn_paid (game, week) VALUES (?, ?)"));
    q.addBindValue(game);
    q.addBindValue(week);
    if (!q.exec()) {
        db.rollback();
        return false;
    }
    // No row added means that the week was already marked, so nothing is credited again.
    if (q.numRowsAffected() != 1) {
        db.rollback();
        return true;
    }
    QList<std::pair<QString, int>> paid;
    for (int i = 0; i < rows.size() && i < 10; ++i) {
        const int crowns = prize(i + 1, int(rows.size()));
        if (crowns <= 0) continue;
        const QString label =
            QStringLiteral("Torneio semanal de %1 · %2º lugar").arg(game_title(game)).arg(i + 1);
        const auto done = CrownsLedger::credit(_context.cache, db, rows[i].user_id, crowns, label,
                                               QStringLiteral("tourn:%1:%2").arg(game).arg(week),
                                               _context.now());
        // One credit that cannot be made cancels the whole week, its mark included, so no winner
        // is paid while another is missed.
        if (done == CrownsLedger::Done::Failed || done == CrownsLedger::Done::Refused) {
            db.rollback();
            return false;
        }
        if (done == CrownsLedger::Done::Applied) paid.append({rows[i].user_id, crowns});
    }
    // SQLite refuses to commit while a writing statement is still in progress, so this has to come
    // before the commit.
    _context.cache.finish_all();
    if (!db.commit()) {
        db.rollback();
        return false;
    }
    // The pushes wait for the commit, so nobody hears of crowns that a rollback took back. The
    // balance stays empty when the wallet row cannot be read.
    for (const auto& [user_id, crowns] : paid) {
        if (!_context.push) break;
        q.prepare(QStringLiteral("SELECT balance FROM wallet WHERE user_id = ?"));
        q.addBindValue(user_id);
        std::optional<int> balance;
        if (q.exec() && q.next()) balance = q.value(0).toInt();
        _context.push(user_id,
                      protocol::crowns::write(protocol::crowns::Reward{
                          crowns,
                          {QStringLiteral("Torneio semanal de %1 +%2").arg(game_title(game)).arg(crowns)},
                          balance}));
    }
    return true;
}

void TournService::pay_finished()
{
    if (!_context.settings.enabled) return;
    const qint64 week = EconomyContext::week_of(_context.now());
    // Spares the query once everything is settled: in week 100 the mark becomes 99, and calls
    // return here until week 101 begins.
    if (_paid_through == week - 1) return;
    QSqlQuery q(_context.db());
    q.prepare(QStringLiteral("SELECT DISTINCT s.game, s.week FROM tourn_score s WHERE s.week < ? "
                             "AND NOT EXISTS (SELECT 1 FROM tourn_paid p WHERE p.game = s.game AND "
                             "p.week = s.week)"));
    q.addBindValue(week);
    if (!q.exec()) return;
    QList<std::pair<QString, qint64>> due;
    while (q.next()) due.append({q.value(0).toString(), q.value(1).toLongLong()});
    bool all = true;
    // _pay() stands before the && so that one failing week does not keep the others from being
    // tried. After a failure _paid_through stays as it was and the next call looks again.
    for (const auto& [game, w] : due) all = _pay(game, w) && all;
    if (all) _paid_through = week - 1;
}

QJsonObject TournService::state(const QString& game, const QString& user_id)
{
    const qint64 now = _context.now();
    const qint64 week = EconomyContext::week_of(now);
    tourn::State s;
    s.game = game;
    s.available = _context.settings.enabled;
    s.rules = _context.settings.tourn;
    s.ends_in_s = int(EconomyContext::week_start(week + 1) - now);
    const QList<Row> rows = _standings(game, week);
    s.players = int(rows.size());
    s.prize_pct = s.rules.full_at <= 0 ? 100 : std::min(100, s.players * 100 / s.rules.full_at);
    // Walks the whole list and not just the first ten, since the asking player may stand lower.
    for (int i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        if (i < 10)
            s.top.append(tourn::TopRow{i + 1,
                                       _context.nickname_of ? _context.nickname_of(r.user_id)
                                                            : QString(),
                                       r.points, prize(i + 1, s.players), r.user_id});
        if (r.user_id == user_id)
            s.me = tourn::Me{i + 1, r.points, r.wins, r.games, prize(i + 1, s.players)};
    }
    if (!user_id.isEmpty() && !s.me) s.me = tourn::Me{};
    return tourn::write(s);
}

// The tourn_paid rows name no user and stay, so forgetting a player cannot make a week payable
// again.
bool TournService::forget(const QString& user_id)
{
    QSqlQuery q(_context.db());
    for (const char* table : {"tourn_score", "tourn_day"}) {
        q.prepare(QStringLiteral("DELETE FROM %1 WHERE user_id = ?").arg(QLatin1String(table)));
        q.addBindValue(user_id);
        if (!q.exec()) return false;
    }
    return true;
}

}  // namespace standin
