/*
 * Answers the quota messages from counters and summaries kept in an SQLite database. answer()
 * picks out the message types it handles and passes them, with the time from now_s, to reply(),
 * which holds the rules and takes the time as an argument. A use is counted when its request is
 * granted, not when the analysis ends. open() must have succeeded before uses can be granted to
 * anyone; club_active is asked on each status and request, so a membership change takes effect at
 * once.
 */
#include "standin/quota_service.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <QVariant>

#include "protocol/link.h"
#include "standin/log.h"
#include "standin/private_files.h"
#include "standin/secrets.h"

namespace standin {

namespace quotas = protocol::quotas;

namespace {

// The match is exact and case-sensitive. A request may also leave its mode out.
const QStringList& valid_modes()
{
    static const QStringList modes{QStringLiteral("bot"), QStringLiteral("local"),
                                   QStringLiteral("ranked"), QStringLiteral("casual")};
    return modes;
}

}  // namespace

QuotaService::QuotaService()
{
    // The system clock is only the default; a caller may put another in its place, and answer()
    // then judges days by that one.
    now_s = [] { return QDateTime::currentSecsSinceEpoch(); };
}

QuotaService::~QuotaService()
{
    close();
}

chess::Result<bool> QuotaService::open(const QString& folder)
{
    // Opening again drops the earlier connection first, so its name is not left registered with
    // Qt.
    close();
    const QString path = QDir(folder).filePath(QStringLiteral("standin_quota.sqlite"));
    // The file is made before SQLite opens it, so that it is created with owner-only access and
    // not with SQLite's default permissions.
    if (!private_folder(folder) || !private_file(path))
        return chess::Result<bool>::failure("cannot create the quota database");
    // Qt keeps connections in one table for the whole process, and adding a name twice replaces
    // the first; the random part keeps two services apart.
    _connection = QStringLiteral("standin-quota-") + Secrets::random_hex(8);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _connection);
    db.setDatabaseName(path);
    if (!db.open()) return chess::Result<bool>::failure("cannot open the quota database");
    QSqlQuery q(db);
    // As the main store: commits append to the log instead of syncing the whole file.
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        return chess::Result<bool>::failure("cannot set up the quota database");
    // In WAL mode this level does not sync at each commit: a power cut may lose the latest uses
    // but does not corrupt the database.
    q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    const bool made =
        q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS quota_use (user_id TEXT NOT NULL, "
                              "kind TEXT NOT NULL, day TEXT NOT NULL, used INTEGER NOT NULL, "
                              "PRIMARY KEY (user_id, kind, day))")) &&
        q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS analysis_record (id INTEGER PRIMARY "
                              "KEY AUTOINCREMENT, user_id TEXT NOT NULL, at INTEGER NOT NULL, "
                              "summary TEXT NOT NULL)"));
    if (!made) return chess::Result<bool>::failure("cannot create the quota tables");
    return true;
}

void QuotaService::close()
{
    if (_connection.isEmpty()) return;
    {
        // The inner block ends the handle's life before removeDatabase, which warns and leaves
        // queries broken while a handle is still around. The false keeps the lookup from opening a
        // closed connection.
        QSqlDatabase db = QSqlDatabase::database(_connection, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(_connection);
    _connection.clear();
}

QList<QLatin1StringView> QuotaService::prefixes() const
{
    return {quotas::ANALYSIS_PREFIX, quotas::TRAIN_PREFIX};
}

bool QuotaService::answer(const Call& call)
{
    // Matching whole types, not just prefixes, matters because reply() treats whatever is neither
    // a record nor a status as a request.
    static const QStringList TYPES{quotas::type(quotas::ANALYSIS, quotas::STATUS),
                                   quotas::type(quotas::ANALYSIS, quotas::REQUEST),
                                   quotas::type(quotas::TRAIN, quotas::STATUS),
                                   quotas::type(quotas::TRAIN, quotas::REQUEST), quotas::RECORD};
    if (!TYPES.contains(call.type)) return false;
    if (auto r = reply(call.link.user_id, call.has_profile(), call.message, now_s()))
        call.reply(*r);
    // True means the message was taken, even when no reply was due, as for a record.
    return true;
}

QString QuotaService::day_of(qint64 now)
{
    // Second 86399 is still "1970-01-01" and 86400 is "1970-01-02", whatever the server's time
    // zone.
    return QDateTime::fromSecsSinceEpoch(now, Qt::UTC).date().toString(Qt::ISODate);
}

QString QuotaService::resets_at(qint64 now)
{
    // The day is added before the time is set to midnight, so a moment exactly at midnight gives
    // the following one: 0 gives "1970-01-02T00:00:00Z".
    const QDate next = QDateTime::fromSecsSinceEpoch(now, Qt::UTC).date().addDays(1);
    return QDateTime(next, QTime(0, 0), Qt::UTC).toString(Qt::ISODate);
}

int QuotaService::used(const QString& user_id, const QString& kind, qint64 now)
{
    if (_connection.isEmpty()) return 0;
    QSqlQuery q(QSqlDatabase::database(_connection));
    q.prepare(QStringLiteral("SELECT used FROM quota_use WHERE user_id = ? AND kind = ? AND day = ?"));
    q.addBindValue(user_id);
    q.addBindValue(kind);
    q.addBindValue(day_of(now));
    // No row means no use yet that day. Nothing resets the counters: a new day simply looks for a
    // new key.
    if (!q.exec() || !q.next()) return 0;
    return q.value(0).toInt();
}

int QuotaService::record_count(const QString& user_id)
{
    if (_connection.isEmpty()) return 0;
    QSqlQuery q(QSqlDatabase::database(_connection));
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM analysis_record WHERE user_id = ?"));
    q.addBindValue(user_id);
    if (!q.exec() || !q.next()) return 0;
    return q.value(0).toInt();
}

bool QuotaService::_count_use(const QString& user_id, const QString& kind, qint64 now)
{
    QSqlQuery q(QSqlDatabase::database(_connection));
    // The primary key makes this one statement do both jobs: the day's first use inserts a row
    // with 1, and later ones raise it in place.
    q.prepare(QStringLiteral("INSERT INTO quota_use (user_id, kind, day, used) VALUES (?, ?, ?, 1) "
                             "ON CONFLICT (user_id, kind, day) DO UPDATE SET used = used + 1"));
    q.addBindValue(user_id);
    q.addBindValue(kind);
    q.addBindValue(day_of(now));
    if (q.exec()) return true;
    qCWarning(standin_log) << "quota write failed" << q.lastError().text();
    return false;
}

bool QuotaService::_store_record(const QString& user_id, const QJsonObject& summary, qint64 now)
{
    QSqlDatabase db = QSqlDatabase::database(_connection);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO analysis_record (user_id, at, summary) VALUES (?, ?, ?)"));
    q.addBindValue(user_id);
    q.addBindValue(now);
    q.addBindValue(QString::fromUtf8(QJsonDocument(summary).toJson(QJsonDocument::Compact)));
    if (!q.exec()) return false;
    // Each account keeps its newest records only.
    QSqlQuery prune(db);
    // Ids only grow, so the highest are the newest: with 200 kept, a new record makes 201 and the
    // oldest goes. The account is bound twice, once for the delete and once for the inner select,
    // which keeps other accounts' rows out of both.
    prune.prepare(QStringLiteral("DELETE FROM analysis_record WHERE user_id = ? AND id NOT IN "
                                 "(SELECT id FROM analysis_record WHERE user_id = ? ORDER BY id "
                                 "DESC LIMIT ?)"));
    prune.addBindValue(user_id);
    prune.addBindValue(user_id);
    prune.addBindValue(MAX_RECORDS_PER_ACCOUNT);
    return prune.exec();
}

quotas::Numbers QuotaService::_numbers(int used, qint64 now) const
{
    // The leading false marks an account without membership. Members get true and a limit of 0,
    // which therefore must not be read as "none left".
    return {false, used, FREE_PER_DAY, resets_at(now)};
}

bool QuotaService::_member(const QString& user_id, qint64 now) const
{
    // With no callback set, nobody is a member and the free limit holds for all.
    return club_active && club_active(user_id, now);
}

std::optional<QJsonObject> QuotaService::reply(const QString& user_id, bool has_profile,
                                               const QJsonObject& message, qint64 now)
{
    const QString type = protocol::type_of(message);
    const QString kind = quotas::kind_of(type);
    // These refusals carry no numbers; only the one for a spent quota, further down, adds them.
    auto refuse = [&](const char* code, const QString& text) {
        return quotas::write(quotas::Denied{kind, QString::fromLatin1(code), text, std::nullopt});
    };
    // An account without a profile is treated just like a link without an account.
    const bool signed_in = !user_id.isEmpty() && has_profile;
    const QString sign_in_text = QStringLiteral("Entre na sua conta para usar as análises.");

    if (type == quotas::RECORD) {
        // No answer is ever due; a bad or anonymous record is only dropped.
        const auto record = quotas::read_record(message);
        if (!signed_in || !record || _connection.isEmpty()) return std::nullopt;
        const qsizetype size = QJsonDocument(record->summary).toJson(QJsonDocument::Compact).size();
        // The size is that of the compact JSON in bytes, the same form that is stored; exactly
        // 65536 still passes.
        if (size > MAX_SUMMARY_BYTES) return std::nullopt;
        _store_record(user_id, record->summary, now);
        return std::nullopt;
    }
    if (type == quotas::type(kind, quotas::STATUS)) {
        // A status is refused with the general link error, which names the message type, while a
        // request gets a Denied of its kind.
        if (!signed_in)
            return protocol::link::write(
                protocol::link::Error{QStringLiteral("auth_required"), sign_in_text, type});
        const int today = used(user_id, kind, now);
        if (_member(user_id, now))
            return quotas::write_state(
                quotas::State{kind, quotas::Numbers{true, today, 0, resets_at(now)}});
        return quotas::write_state(quotas::State{kind, _numbers(today, now)});
    }

    // A request.
    if (!signed_in) return refuse("auth_required", sign_in_text);
    // Checked ahead of the count because used() gives 0 without a database, which would look like
    // an unused day.
    if (_connection.isEmpty()) {
        return refuse("unavailable", QStringLiteral("Serviço de análise indisponível. Tente mais tarde."));
    }
    const auto request = quotas::read_request(message);
    const auto too_long = [](const std::optional<QString>& v) {
        return v && v->size() > MAX_FIELD;
    };
    // Absent fields pass; only those present are checked. This comes before the membership test,
    // so a member's malformed request is refused too.
    if (!request || too_long(request->match_id) || too_long(request->mode) ||
        (request->mode && !valid_modes().contains(*request->mode)))
        return refuse("bad_request", QStringLiteral("Pedido inválido."));
    const int before = used(user_id, kind, now);
    // A member's uses are neither limited nor counted against the free ones.
    if (_member(user_id, now))
        return quotas::write_granted(
            quotas::State{kind, quotas::Numbers{true, before, 0, resets_at(now)}});
    // With a limit of 3, a request that finds 2 used is granted and reports 3; the next finds 3
    // and is denied, leaving the counter at 3.
    if (before >= FREE_PER_DAY) {
        const QString spent = (kind == quotas::TRAIN
                                   ? QStringLiteral("Você usou seus %1 treinos grátis de hoje.")
                                   : QStringLiteral("Você usou suas %1 análises gratuitas de hoje."))
                                  .arg(FREE_PER_DAY);
        return quotas::write(
            quotas::Denied{kind, QStringLiteral("quota"), spent, _numbers(before, now)});
    }
    // The use is written before the grant is given, so a failed write refuses the request instead
    // of handing out an uncounted one.
    if (!_count_use(user_id, kind, now)) {
        return refuse("unavailable", QStringLiteral("Serviço de análise indisponível. Tente mais tarde."));
    }
    return quotas::write_granted(quotas::State{kind, _numbers(before + 1, now)});
}

bool QuotaService::forget(const QString& user_id)
{
    QSqlQuery q(QSqlDatabase::database(_connection));
    q.prepare(QStringLiteral("DELETE FROM analysis_record WHERE user_id = ?"));
    q.addBindValue(user_id);
    // True also when the account had no records; false only when the statement itself failed.
    return q.exec();
}

}  // namespace standin
