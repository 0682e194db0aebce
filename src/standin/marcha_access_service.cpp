/*
 * Counts match starts per account and day in an SQLite table and decides from that count whether
 * another may begin. Client messages and `start_bots_only` both go through `reply`, which reads
 * the count, refuses at the limit and otherwise writes the increment before it grants. `open` has
 * to run before anything can be counted; until then a status shows zero used, and a start is
 * denied unless the account has the Club. The clock and the Club check are hooks that the owner
 * may replace.
 */
#include "standin/marcha_access_service.h"

#include <QDateTime>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "protocol/fields.h"
#include "protocol/link.h"
#include "standin/log.h"
#include "standin/private_files.h"
#include "standin/secrets.h"

namespace standin {

namespace access = protocol::marcha_access;

MarchaAccessService::MarchaAccessService()
{
    // Both hooks work before anyone sets them: the system clock, and no account in the Club.
    now_s = [] { return QDateTime::currentSecsSinceEpoch(); };
    club_active = [](const QString&, qint64) { return false; };
}

MarchaAccessService::~MarchaAccessService()
{
    close();
}

chess::Result<bool> MarchaAccessService::open(const QString& folder)
{
    // Opening again first drops the earlier connection, which would stay registered with Qt once
    // `_connection` is overwritten.
    close();
    const QString path = QDir(folder).filePath(QStringLiteral("standin_marcha.sqlite"));
    if (!private_folder(folder) || !private_file(path))
        return chess::Result<bool>::failure("cannot create the MARCHA REAL database");
    // Qt registers connections by name for the whole process. The random suffix keeps two
    // instances of this service from replacing each other's connection.
    _connection = QStringLiteral("standin-marcha-") + Secrets::random_hex(8);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _connection);
    db.setDatabaseName(path);
    if (!db.open()) return chess::Result<bool>::failure("cannot open the MARCHA REAL database");
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        return chess::Result<bool>::failure("cannot set up the MARCHA REAL database");
    // The result is not checked because this setting changes how often SQLite syncs, not what the
    // queries return. Together with WAL, a power cut may lose the latest counts but does not
    // corrupt the database.
    q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // The primary key gives an account one row a day and is the conflict target that the upsert in
    // `_count_start` needs.
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS marcha_start (user_id TEXT NOT NULL, "
                               "day TEXT NOT NULL, used INTEGER NOT NULL, "
                               "PRIMARY KEY (user_id, day))")))
        return chess::Result<bool>::failure("cannot create the MARCHA REAL table");
    return true;
}

void MarchaAccessService::close()
{
    if (_connection.isEmpty()) return;
    {
        // The handle has a block of its own so that it is gone before removeDatabase, which must
        // not run while a QSqlDatabase for that name is alive. Passing false keeps the lookup from
        // opening a closed connection.
        QSqlDatabase db = QSqlDatabase::database(_connection, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(_connection);
    _connection.clear();
}

QList<QLatin1StringView> MarchaAccessService::prefixes() const
{
    return {access::PREFIX};
}

bool MarchaAccessService::answer(const Call& call)
{
    if (call.type != access::STATUS && call.type != access::START) return false;
    if (auto r = reply(call.link.user_id, call.has_profile(), call.message, now_s()))
        call.reply(*r);
    return true;
}

QString MarchaAccessService::day_of(qint64 now)
{
    // Shifting the seconds and reading the result as UTC gives the Brasília date without any time
    // zone data. 02:59:59 UTC on 2 January becomes 23:59:59 on 1 January and counts for the 1st;
    // one second later the new day begins.
    return QDateTime::fromSecsSinceEpoch(now + BRASILIA_OFFSET_S, Qt::UTC)
        .date()
        .toString(Qt::ISODate);
}

int MarchaAccessService::used(const QString& user_id, qint64 now)
{
    if (_connection.isEmpty()) return 0;
    QSqlQuery q(QSqlDatabase::database(_connection));
    q.prepare(QStringLiteral("SELECT used FROM marcha_start WHERE user_id = ? AND day = ?"));
    q.addBindValue(user_id);
    q.addBindValue(day_of(now));
    // The day is part of the key, so nothing has to be reset at midnight: yesterday's row simply
    // stops matching and the count is 0 again.
    if (!q.exec() || !q.next()) return 0;
    return q.value(0).toInt();
}

bool MarchaAccessService::_count_start(const QString& user_id, qint64 now)
{
    QSqlQuery q(QSqlDatabase::database(_connection));
    // The first start of a day inserts 1 and later ones add to it, in one statement, so the
    // increment does not depend on a count read earlier.
    q.prepare(QStringLiteral("INSERT INTO marcha_start (user_id, day, used) VALUES (?, ?, 1) "
                             "ON CONFLICT (user_id, day) DO UPDATE SET used = used + 1"));
    q.addBindValue(user_id);
    q.addBindValue(day_of(now));
    if (q.exec()) return true;
    qCWarning(standin_log) << "MARCHA REAL count failed" << q.lastError().text();
    return false;
}

// Fills in the figures as for an account without the Club; `reply` sets `unlimited` and the code
// afterwards where they apply.
access::Reply MarchaAccessService::_numbers(const QLatin1StringView& type, int used) const
{
    access::Reply r;
    r.type = type;
    r.unlimited = false;
    r.used = used;
    r.limit = FREE_PER_DAY;
    return r;
}

std::optional<QJsonObject> MarchaAccessService::reply(const QString& user_id, bool has_profile,
                                                      const QJsonObject& message, qint64 now)
{
    const QString type = protocol::type_of(message);
    const bool starting = type == access::START;
    if (!starting && type != access::STATUS) return std::nullopt;
    if (user_id.isEmpty() || !has_profile) {
        return protocol::link::write(protocol::link::Error{
            QStringLiteral("auth_required"),
            QStringLiteral("Entre na sua conta para jogar a MARCHA REAL."), type});
    }
    const bool club = club_active && club_active(user_id, now);
    if (_connection.isEmpty()) {
        // Without its database nothing can be counted, so nothing is granted.
        access::Reply r = _numbers(starting ? access::DENIED : access::STATE, 0);
        if (club) r.unlimited = true;
        // A Club start has no limit to check, so it is granted uncounted even here. Any other
        // start keeps the DENIED type set above.
        if (starting && !club) r.code = QStringLiteral("unavailable");
        else if (starting) r.type = access::GRANTED;
        return access::write(r);
    }
    const int before = used(user_id, now);
    if (!starting) {
        access::Reply r = _numbers(access::STATE, before);
        if (club) r.unlimited = true;
        return access::write(r);
    }
    // With a limit of 3, a count of 2 passes and the grant reports 3 used; a count of 3 is denied
    // and stays 3, as refused starts are not counted.
    if (!club && before >= FREE_PER_DAY) {
        access::Reply r = _numbers(access::DENIED, before);
        r.code = QStringLiteral("limit");
        return access::write(r);
    }
    // Club starts are counted too, so the day's figure stays true when a membership ends.
    if (!_count_start(user_id, now)) {
        access::Reply r = _numbers(access::DENIED, before);
        r.code = QStringLiteral("unavailable");
        return access::write(r);
    }
    access::Reply r = _numbers(access::GRANTED, before + 1);
    if (club) r.unlimited = true;
    return access::write(r);
}

QString MarchaAccessService::start_bots_only(const QString& user_id, qint64 now)
{
    // `reply` returns nothing only for types other than status and start, so the result of this
    // start can be dereferenced.
    const QJsonObject answer =
        *reply(user_id, true, QJsonObject{{protocol::TYPE, QString(access::START)}}, now);
    if (protocol::type_of(answer) == access::GRANTED) return {};
    if (answer.value(QStringLiteral("code")).toString() == QLatin1String("limit"))
        return QStringLiteral("Você já jogou suas partidas grátis de hoje.");
    return QStringLiteral("Não foi possível iniciar a partida agora. Tente de novo.");
}

bool MarchaAccessService::forget(const QString& user_id)
{
    if (_connection.isEmpty()) return true;
    QSqlQuery q(QSqlDatabase::database(_connection));
    q.prepare(QStringLiteral("DELETE FROM marcha_start WHERE user_id = ?"));
    q.addBindValue(user_id);
    return q.exec();
}

}  // namespace standin
