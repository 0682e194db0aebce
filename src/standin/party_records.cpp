/*
 * Counts how often each account finished in each place of a game, as rows of one SQLite table.
 * open registers a named Qt connection and creates the table, and the other methods look that
 * connection up by name; an empty name means closed. Writes raise the revision counter, which
 * readers compare to see whether their derived data is stale.
 */
#include "standin/party_records.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include "standin/log.h"
#include "standin/secrets.h"

namespace standin {

PartyRecords::~PartyRecords()
{
    close();
}

chess::Result<bool> PartyRecords::open(const QString& folder)
{
    close();
    if (!QDir().mkpath(folder))
        return chess::Result<bool>::failure("cannot create data folder " + folder.toStdString());
    // Qt keeps connections in one process-wide list by name, so a random name keeps two instances
    // from replacing each other's connection.
    _connection = QStringLiteral("party-records-") + Secrets::random_hex(8);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _connection);
    db.setDatabaseName(QDir(folder).filePath(QStringLiteral("standin.sqlite")));
    if (!db.open()) {
        close();
        return chess::Result<bool>::failure("cannot open the table records");
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS party_places (user_id TEXT NOT NULL,"
                               " game TEXT NOT NULL, place INTEGER NOT NULL,"
                               " times INTEGER NOT NULL, PRIMARY KEY (user_id, game, place))"))) {
        qCWarning(standin_log) << "table records:" << q.lastError().text();
        close();
        return chess::Result<bool>::failure("cannot prepare the table records");
    }
    return true;
}

void PartyRecords::close()
{
    if (_connection.isEmpty()) return;
    {
        // The inner block destroys this handle before removeDatabase, which needs the connection
        // to be out of use. The false keeps the lookup from opening the database.
        QSqlDatabase db = QSqlDatabase::database(_connection, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(_connection);
    _connection.clear();
}

bool PartyRecords::add(const QString& user_id, const QString& game, int place)
{
    // A place outside 1 to 4 is refused before the revision moves, so nothing is rebuilt for it.
    if (_connection.isEmpty() || place < 1 || place > PLACES) return false;
    ++_revision;
    QSqlQuery q(QSqlDatabase::database(_connection));
    // The first second place of an account inserts a row with times 1; the next one meets the same
    // key and raises it to 2.
    q.prepare(QStringLiteral("INSERT INTO party_places (user_id, game, place, times)"
                             " VALUES (?, ?, ?, 1) ON CONFLICT (user_id, game, place)"
                             " DO UPDATE SET times = times + 1"));
    q.addBindValue(user_id);
    q.addBindValue(game);
    q.addBindValue(place);
    if (!q.exec()) {
        qCWarning(standin_log) << "table record write failed:" << q.lastError().text();
        return false;
    }
    return true;
}

std::array<int, PartyRecords::PLACES> PartyRecords::places(const QString& user_id,
                                                           const QString& game)
{
    std::array<int, PLACES> out{};
    if (_connection.isEmpty()) return out;
    QSqlQuery q(QSqlDatabase::database(_connection));
    q.prepare(QStringLiteral("SELECT place, times FROM party_places WHERE user_id = ? AND game = ?"));
    q.addBindValue(user_id);
    q.addBindValue(game);
    if (!q.exec()) return out;
    while (q.next()) {
        const int place = q.value(0).toInt();
        // Place 3 goes to index 2; a stored place outside the range is skipped, as it would index
        // past the array.
        if (place >= 1 && place <= PLACES) out[std::size_t(place - 1)] = q.value(1).toInt();
    }
    return out;
}

QHash<QString, std::array<int, PartyRecords::PLACES>> PartyRecords::all(const QString& game)
{
    QHash<QString, std::array<int, PLACES>> out;
    if (_connection.isEmpty()) return out;
    QSqlQuery q(QSqlDatabase::database(_connection));
    q.prepare(QStringLiteral("SELECT user_id, place, times FROM party_places WHERE game = ?"));
    q.addBindValue(game);
    if (!q.exec()) return out;
    while (q.next()) {
        const int place = q.value(1).toInt();
        if (place < 1 || place > PLACES) continue;
        // The first row of an account creates its array with four zeros, so accounts without a row
        // for this game are absent from the result.
        auto& places = out[q.value(0).toString()];
        places[std::size_t(place - 1)] += std::max(0, q.value(2).toInt());
    }
    return out;
}

bool PartyRecords::forget(const QString& user_id)
{
    if (_connection.isEmpty()) return true;
    ++_revision;
    QSqlQuery q(QSqlDatabase::database(_connection));
    q.prepare(QStringLiteral("DELETE FROM party_places WHERE user_id = ?"));
    q.addBindValue(user_id);
    return q.exec();
}

}  // namespace standin
