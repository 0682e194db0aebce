#include "standin/quota_service.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <QVariant>

#include "standin/log.h"
#include "standin/secrets.h"

namespace standin {

namespace {

const QStringList& valid_modes()
{
    static const QStringList modes{QStringLiteral("bot"), QStringLiteral("local"),
                                   QStringLiteral("ranked"), QStringLiteral("casual")};
    return modes;
}

QString kind_of(const QString& type)
{
    return type.startsWith(u"train_") ? QStringLiteral("train") : QStringLiteral("analysis");
}

QJsonObject reply(const QString& type)
{
    return {{QStringLiteral("type"), type}};
}

}  // namespace

QuotaService::~QuotaService()
{
    close();
}

chess::Result<bool> QuotaService::open(const QString& folder)
{
    close();
    if (!QDir().mkpath(folder)) return chess::Result<bool>::failure("cannot create the data folder");
    _connection = QStringLiteral("standin-quota-") + Secrets::random_hex(8);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _connection);
    db.setDatabaseName(QDir(folder).filePath(QStringLiteral("standin_quota.sqlite")));
    if (!db.open()) return chess::Result<bool>::failure("cannot open the quota database");
    QSqlQuery q(db);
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
        QSqlDatabase db = QSqlDatabase::database(_connection, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(_connection);
    _connection.clear();
}

bool QuotaService::handles(const QString& type)
{
    static const QStringList types{QStringLiteral("analysis_status"), QStringLiteral("analysis_request"),
                                   QStringLiteral("train_status"), QStringLiteral("train_request"),
                                   QStringLiteral("analysis_record")};
    return types.contains(type);
}

QString QuotaService::day_of(qint64 now)
{
    return QDateTime::fromSecsSinceEpoch(now, Qt::UTC).date().toString(Qt::ISODate);
}

QString QuotaService::resets_at(qint64 now)
{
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
    prune.prepare(QStringLiteral("DELETE FROM analysis_record WHERE user_id = ? AND id NOT IN "
                                 "(SELECT id FROM analysis_record WHERE user_id = ? ORDER BY id "
                                 "DESC LIMIT ?)"));
    prune.addBindValue(user_id);
    prune.addBindValue(user_id);
    prune.addBindValue(MAX_RECORDS_PER_ACCOUNT);
    return prune.exec();
}

QJsonObject QuotaService::_numbers(const QString& type, int used, qint64 now) const
{
    QJsonObject m = reply(type);
    m.insert(QStringLiteral("unlimited"), false);
    m.insert(QStringLiteral("used"), used);
    m.insert(QStringLiteral("limit"), FREE_PER_DAY);
    m.insert(QStringLiteral("resets_at"), resets_at(now));
    return m;
}

std::optional<QJsonObject> QuotaService::answer(const QString& user_id, bool has_profile,
                                                const QJsonObject& message, qint64 now)
{
    const QString type = message.value(QStringLiteral("type")).toString();
    const QString kind = kind_of(type);
    auto refuse = [&](const char* code, const QString& text) {
        QJsonObject m = reply(kind + QStringLiteral("_denied"));
        m.insert(QStringLiteral("code"), QString::fromLatin1(code));
        m.insert(QStringLiteral("message"), text);
        return m;
    };
    const bool signed_in = !user_id.isEmpty() && has_profile;
    const QString sign_in_text = QStringLiteral("Entre na sua conta para usar as análises.");

    if (type == u"analysis_record") {
        // No answer is ever due; a bad or anonymous record is only dropped.
        const QJsonValue summary = message.value(QStringLiteral("summary"));
        if (!signed_in || !summary.isObject() || _connection.isEmpty()) return std::nullopt;
        if (QJsonDocument(summary.toObject()).toJson(QJsonDocument::Compact).size() > MAX_SUMMARY_BYTES)
            return std::nullopt;
        _store_record(user_id, summary.toObject(), now);
        return std::nullopt;
    }
    if (type.endsWith(u"_status")) {
        if (!signed_in) {
            QJsonObject m = reply(QStringLiteral("error"));
            m.insert(QStringLiteral("code"), QStringLiteral("auth_required"));
            m.insert(QStringLiteral("message"), sign_in_text);
            m.insert(QStringLiteral("request"), type);
            return m;
        }
        return _numbers(kind + QStringLiteral("_state"), used(user_id, kind, now), now);
    }

    // A request.
    if (!signed_in) return refuse("auth_required", sign_in_text);
    if (_connection.isEmpty()) {
        return refuse("unavailable", QStringLiteral("Serviço de análise indisponível. Tente mais tarde."));
    }
    for (const char* key : {"match_id", "mode"}) {
        const QJsonValue v = message.value(QLatin1String(key));
        if (v.isUndefined()) continue;
        if (!v.isString() || v.toString().size() > MAX_FIELD ||
            (QByteArray(key) == "mode" && !valid_modes().contains(v.toString()))) {
            return refuse("bad_request", QStringLiteral("Pedido inválido."));
        }
    }
    const int before = used(user_id, kind, now);
    if (before >= FREE_PER_DAY) {
        QJsonObject m = _numbers(kind + QStringLiteral("_denied"), before, now);
        m.insert(QStringLiteral("code"), QStringLiteral("quota"));
        m.insert(QStringLiteral("message"),
                 kind == u"train"
                     ? QStringLiteral("Você usou seus %1 treinos grátis de hoje.").arg(FREE_PER_DAY)
                     : QStringLiteral("Você usou suas %1 análises gratuitas de hoje.").arg(FREE_PER_DAY));
        return m;
    }
    if (!_count_use(user_id, kind, now)) {
        return refuse("unavailable", QStringLiteral("Serviço de análise indisponível. Tente mais tarde."));
    }
    return _numbers(kind + QStringLiteral("_granted"), before + 1, now);
}

bool QuotaService::forget(const QString& user_id)
{
    QSqlQuery q(QSqlDatabase::database(_connection));
    q.prepare(QStringLiteral("DELETE FROM analysis_record WHERE user_id = ?"));
    q.addBindValue(user_id);
    return q.exec();
}

}  // namespace standin
