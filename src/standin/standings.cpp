/*
 * Keeps each account's ranked standing per mode in an SQLite table and works out how a finished
 * match changes it. PlRules::apply is pure arithmetic on a Standing and touches no database; its
 * `after` is what put() can store. Standings reaches the database through a named Qt connection
 * that each query looks up again, and an empty `_connection` means closed. open() must succeed
 * before anything can be stored; until then get() gives a default standing and put() refuses.
 * put() and forget() also advance `_revision`, so a change in it signals that rows may differ.
 */
#include "standin/standings.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include "standin/log.h"
#include "standin/secrets.h"

namespace standin {

QJsonObject Standing::json() const
{
    return {{QStringLiteral("league"), league},     {QStringLiteral("pl"), pl},
            {QStringLiteral("highest_league"), highest_league},
            {QStringLiteral("wins"), wins},         {QStringLiteral("losses"), losses},
            {QStringLiteral("draws"), draws},       {QStringLiteral("matches"), matches}};
}

// Works on a copy of `before` and returns both states with the points moved. Any outcome other
// than "win" or "loss" is scored and counted as a draw.
PlChange PlRules::apply(const Standing& before, const QString& outcome, int plies, bool top_open)
{
    PlChange c;
    c.before = before;
    c.early = plies < EARLY_PLIES && outcome != QLatin1String("draw");
    int delta = outcome == QLatin1String("win")    ? WIN
                : outcome == QLatin1String("loss") ? -LOSS
                                                   : DRAW;
    // Integer division drops the fraction toward zero, so 15 would become 7 and -15 would become
    // -7.
    if (c.early) delta /= 2;
    Standing s = before;
    ++s.matches;
    if (outcome == QLatin1String("win")) ++s.wins;
    else if (outcome == QLatin1String("loss")) ++s.losses;
    else ++s.draws;
    int pl = s.pl + delta;
    // Leagues below the last step rise freely; entering TOP_LEAGUE also needs `top_open`, and from
    // TOP_LEAGUE there is nowhere to go.
    const bool may_rise = s.league < TOP_LEAGUE - 1 || (s.league == TOP_LEAGUE - 1 && top_open);
    // Exactly 100 stays in the league; the rise needs more, and the surplus carries over. With a
    // gain of 20, 80 becomes 100 and stays, while 90 becomes 110 and lands on 10 in the next
    // league.
    if (pl > 100 && may_rise) {
        ++s.league;
        pl -= 100;
        c.promoted = true;
    } else if (pl < 0 && s.league > 0) {
        // The shortfall is taken from the lower league's 100: with a loss of 20, 5 becomes -15 and
        // lands on 85 there. In league 0 this branch is skipped and the clamp below stops at 0.
        --s.league;
        pl += 100;
        c.demoted = true;
    }
    // Takes effect when the league could not change: a player barred from rising is held at 100,
    // and one in league 0 is held at 0.
    s.pl = std::clamp(pl, 0, 100);
    s.highest_league = std::max(s.highest_league, s.league);
    c.after = s;
    // After a league change the difference of the two pl values misleads (90 to 10 looks like
    // -80), so the raw delta is reported. Otherwise the difference shows what the clamp let
    // through: a gain of 20 at 95 with no rise possible counts as 5.
    c.change = c.promoted || c.demoted ? delta : s.pl - before.pl;
    return c;
}

Standings::~Standings()
{
    close();
}

chess::Result<bool> Standings::open(const QString& folder)
{
    close();
    if (!QDir().mkpath(folder))
        return chess::Result<bool>::failure("cannot create data folder " + folder.toStdString());
    // Qt's connection names are shared by the whole process, and adding a name already in use
    // replaces that connection. The random suffix lets several Standings objects be open at once.
    _connection = QStringLiteral("standings-") + Secrets::random_hex(8);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _connection);
    db.setDatabaseName(QDir(folder).filePath(QStringLiteral("standin.sqlite")));
    if (!db.open()) {
        close();
        return chess::Result<bool>::failure("cannot open the standings");
    }
    QSqlQuery q(db);
    // An existing table is kept, so standings survive a restart. The primary key on user_id and
    // mode is what lets put() overwrite a row instead of adding a second one.
    if (!q.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS ranked_standings (user_id TEXT NOT NULL,"
            " mode TEXT NOT NULL, league INTEGER NOT NULL, pl INTEGER NOT NULL,"
            " highest_league INTEGER NOT NULL, wins INTEGER NOT NULL, losses INTEGER NOT NULL,"
            " draws INTEGER NOT NULL, matches INTEGER NOT NULL, PRIMARY KEY (user_id, mode))"))) {
        qCWarning(standin_log) << "standings table:" << q.lastError().text();
        close();
        return chess::Result<bool>::failure("cannot prepare the standings table");
    }
    return true;
}

void Standings::close()
{
    // Makes close() harmless when nothing is open, which open() and the destructor rely on.
    if (_connection.isEmpty()) return;
    {
        // The inner block destroys this handle before removeDatabase() runs, since Qt warns and
        // breaks queries when a connection is removed while still in use. The `false` keeps the
        // lookup from opening a closed database.
        QSqlDatabase db = QSqlDatabase::database(_connection, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(_connection);
    _connection.clear();
}

// A closed database, a failed query and an account with no row all give the same default standing,
// so use has() to tell whether anything is stored.
Standing Standings::get(const QString& user_id, const QString& mode)
{
    Standing s;
    if (_connection.isEmpty()) return s;
    QSqlQuery q(QSqlDatabase::database(_connection));
    q.prepare(QStringLiteral(
        "SELECT league, pl, highest_league, wins, losses, draws, matches FROM ranked_standings"
        " WHERE user_id = ? AND mode = ?"));
    q.addBindValue(user_id);
    q.addBindValue(mode);
    if (q.exec() && q.next()) {
        // Stored values are forced into range before use. The highest league can't fall below the
        // current one: a row with league 4 and highest 2 reads as 4 and 4.
        s.league = std::clamp(q.value(0).toInt(), 0, PlRules::TOP_LEAGUE);
        s.pl = std::clamp(q.value(1).toInt(), 0, 100);
        s.highest_league = std::clamp(q.value(2).toInt(), s.league, PlRules::TOP_LEAGUE);
        s.wins = std::max(0, q.value(3).toInt());
        s.losses = std::max(0, q.value(4).toInt());
        s.draws = std::max(0, q.value(5).toInt());
        s.matches = std::max(0, q.value(6).toInt());
    }
    return s;
}

// Rows come in no set order, so a caller that ranks them must sort. `highest_league` is not
// selected and keeps its default; get() supplies the stored one.
QList<std::pair<QString, Standing>> Standings::all(const QString& mode)
{
    QList<std::pair<QString, Standing>> out;
    if (_connection.isEmpty()) return out;
    QSqlQuery q(QSqlDatabase::database(_connection));
    q.prepare(QStringLiteral("SELECT user_id, league, pl, wins, losses, draws, matches FROM "
                             "ranked_standings WHERE mode = ?"));
    q.addBindValue(mode);
    if (!q.exec()) return out;
    while (q.next()) {
        Standing s;
        s.league = std::clamp(q.value(1).toInt(), 0, PlRules::TOP_LEAGUE);
        s.pl = std::clamp(q.value(2).toInt(), 0, 100);
        s.wins = std::max(0, q.value(3).toInt());
        s.losses = std::max(0, q.value(4).toInt());
        s.draws = std::max(0, q.value(5).toInt());
        s.matches = std::max(0, q.value(6).toInt());
        out.append({q.value(0).toString(), s});
    }
    return out;
}

// A result of 0 can mean an empty league, a closed database or a failed query.
int Standings::count_in_league(const QString& mode, int league)
{
    if (_connection.isEmpty()) return 0;
    QSqlQuery q(QSqlDatabase::database(_connection));
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM ranked_standings WHERE mode = ? AND league = ?"));
    q.addBindValue(mode);
    q.addBindValue(league);
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

bool Standings::put(const QString& user_id, const QString& mode, const Standing& s)
{
    if (_connection.isEmpty()) return false;
    // Advanced before the write, so a failed write moves it too; a reader comparing revisions may
    // reload needlessly but won't miss a change made here.
    ++_revision;
    QSqlQuery q(QSqlDatabase::database(_connection));
    q.prepare(QStringLiteral(
        "INSERT OR REPLACE INTO ranked_standings (user_id, mode, league, pl, highest_league,"
        " wins, losses, draws, matches) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The binding order must match the column list in the statement, because the placeholders are
    // positional.
    for (const QVariant& v : {QVariant(user_id), QVariant(mode), QVariant(s.league),
                              QVariant(s.pl), QVariant(s.highest_league), QVariant(s.wins),
                              QVariant(s.losses), QVariant(s.draws), QVariant(s.matches)})
        q.addBindValue(v);
    if (!q.exec()) {
        qCWarning(standin_log) << "standings write failed:" << q.lastError().text();
        return false;
    }
    return true;
}

bool Standings::has(const QString& user_id)
{
    if (_connection.isEmpty()) return false;
    QSqlQuery q(QSqlDatabase::database(_connection));
    q.prepare(QStringLiteral("SELECT 1 FROM ranked_standings WHERE user_id = ? LIMIT 1"));
    q.addBindValue(user_id);
    return q.exec() && q.next();
}

// Removes the account's rows in all modes at once. The result tells whether the statement ran, so
// an account that had no rows also gives true.
bool Standings::forget(const QString& user_id)
{
    ++_revision;
    QSqlQuery q(QSqlDatabase::database(_connection));
    q.prepare(QStringLiteral("DELETE FROM ranked_standings WHERE user_id = ?"));
    q.addBindValue(user_id);
    return q.exec();
}

}  // namespace standin
