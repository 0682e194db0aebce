/*
 * Builds the two questions about daily matches and writes and reads their answers. An answer is
 * recognised by its type alone, and question_of maps that type back to the question it belongs to.
 * Fields that are missing or malformed stay unset, so the caller must handle an answer that
 * carries nothing but its type.
 */
#include "protocol/marcha_access.h"

#include "protocol/fields.h"

namespace protocol::marcha_access {

namespace {

std::optional<bool> maybe_bool(const QJsonObject& o, QLatin1StringView key)
{
    const QJsonValue v = o.value(key);
    // No conversion from other types: 1 or "true" counts as absent, not as true.
    if (!v.isBool()) return std::nullopt;
    return v.toBool();
}

// Whole numbers only, within a sane range; anything else counts as absent.
std::optional<int> maybe_count(const QJsonObject& o, QLatin1StringView key)
{
    const QJsonValue v = o.value(key);
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    if (d != double(qint64(d)) || d < 0 || d > 1000000) return std::nullopt;
    // Only whole numbers from 0 to 1000000 get here, so an int holds them exactly: 3.0 becomes 3,
    // while 3.5 and -1 have already been dropped.
    return int(d);
}

}  // namespace

QJsonObject status()
{
    return {{QStringLiteral("type"), QString(STATUS)}};
}

QJsonObject start()
{
    return {{QStringLiteral("type"), QString(START)}};
}

QJsonObject write(const Reply& reply)
{
    QJsonObject o{{QStringLiteral("type"), reply.type}};
    // Unset fields are left out, so the reader can tell "not said" from false or 0.
    if (reply.unlimited) o.insert(QStringLiteral("unlimited"), *reply.unlimited);
    if (reply.free_for_all) o.insert(QStringLiteral("free_for_all"), *reply.free_for_all);
    if (reply.used) o.insert(QStringLiteral("used"), *reply.used);
    if (reply.limit) o.insert(QStringLiteral("limit"), *reply.limit);
    if (!reply.code.isEmpty()) o.insert(QStringLiteral("code"), reply.code);
    return o;
}

std::optional<Reply> read_reply(const QJsonObject& message)
{
    const QString type = type_of(message);
    if (type != STATE && type != GRANTED && type != DENIED) return std::nullopt;
    Reply r;
    r.type = type;
    r.unlimited = maybe_bool(message, QLatin1StringView("unlimited"));
    r.free_for_all = maybe_bool(message, QLatin1StringView("free_for_all"));
    r.used = maybe_count(message, QLatin1StringView("used"));
    r.limit = maybe_count(message, QLatin1StringView("limit"));
    const QJsonValue code = message.value(QLatin1StringView("code"));
    // A longer code is cut to its first 64 characters rather than refused; one that is not text
    // leaves it empty.
    if (code.isString()) r.code = code.toString().left(64);
    return r;
}

QLatin1StringView question_of(const QString& reply_type)
{
    if (reply_type == STATE) return STATUS;
    // Both outcomes of a start lead back to the same question.
    if (reply_type == GRANTED || reply_type == DENIED) return START;
    return {};
}

}  // namespace protocol::marcha_access
