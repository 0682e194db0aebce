/*
 * Reads typed values out of a JSON object and remembers the first thing wrong with it. A getter
 * that meets a bad value calls refuse and returns an empty result, so a caller can read its fields
 * in a row and test the outcome once, through ok or done. Getters for required fields go through
 * _present, which refuses a missing key, while the optional ones look the key up themselves. The
 * object is held by reference, so it must outlive the Fields made from it.
 */
#include "protocol/fields.h"

#include <cmath>
#include <limits>

namespace protocol {

bool is_whole(const QJsonValue& value)
{
    // JSON does not tell 3 from 3.0, so both pass and 3.5 does not. The range test matters because
    // converting a double outside int is undefined: 2147483647 passes, 2147483648 is refused.
    if (!value.isDouble()) return false;
    const double d = value.toDouble();
    return std::isfinite(d) && d == std::floor(d) && d >= double(std::numeric_limits<int>::min()) &&
           d <= double(std::numeric_limits<int>::max());
}

Fields::Fields(const QJsonObject& object, const QString& what, bool check_type)
    : _object(object), _what(what)
{
    // For a whole message `what` is both the expected type and the name used in problems; for a
    // part it is just the name.
    if (!check_type) return;
    const QJsonValue t = object.value(TYPE);
    if (!t.isString())
        refuse(TYPE, "is missing or not text");
    else if (t.toString() != what)
        refuse(TYPE, "names another message");
}

Fields::Fields(const QJsonObject& object, const QString& type) : Fields(object, type, true)
{
}

Fields Fields::part(const QJsonObject& object, const QString& what)
{
    return Fields(object, what, false);
}

void Fields::refuse(QLatin1StringView key, const char* problem)
{
    // Later problems are dropped, so the order in which a reader asks for its fields decides which
    // one is reported. The text comes out like "dm_open: user_id is empty".
    if (!_problem.empty()) return;
    _problem = _what.toStdString();
    _problem += ": ";
    if (!key.isEmpty()) {
        _problem.append(key.data(), size_t(key.size()));
        _problem += ' ';
    }
    _problem += problem;
}

void Fields::take(const Fields& part)
{
    // Copied as it stands, so it keeps the part's own name in front and not the name of the
    // enclosing message.
    if (_problem.empty()) _problem = part._problem;
}

QJsonValue Fields::_present(QLatin1StringView key)
{
    // Null is not undefined and passes here; the calling getter decides, as text refuses null and
    // text_or_null accepts it.
    const QJsonValue v = _object.value(key);
    if (v.isUndefined()) refuse(key, "is missing");
    return v;
}

QString Fields::text(QLatin1StringView key)
{
    const QJsonValue v = _present(key);
    if (v.isUndefined()) return {};
    // No return is needed after refusing, since toString gives an empty string for a value that is
    // not text.
    if (!v.isString()) refuse(key, "is not text");
    return v.toString();
}

QString Fields::optional_text(QLatin1StringView key)
{
    const QJsonValue v = _object.value(key);
    if (v.isUndefined() || v.isNull()) return {};
    if (!v.isString()) refuse(key, "is not text");
    return v.toString();
}

std::optional<QString> Fields::maybe_text(QLatin1StringView key)
{
    const QJsonValue v = _object.value(key);
    if (v.isUndefined()) return std::nullopt;
    if (!v.isString()) {
        refuse(key, "is not text");
        return std::nullopt;
    }
    return v.toString();
}

QString Fields::text_or_null(QLatin1StringView key)
{
    const QJsonValue v = _present(key);
    if (v.isUndefined() || v.isNull()) return {};
    if (!v.isString()) refuse(key, "is not text or null");
    return v.toString();
}

int Fields::whole(QLatin1StringView key)
{
    const QJsonValue v = _present(key);
    if (v.isUndefined()) return 0;
    if (!is_whole(v)) {
        refuse(key, "is not a whole number");
        return 0;
    }
    return int(v.toDouble());
}

std::optional<int> Fields::maybe_whole(QLatin1StringView key)
{
    // Tests for the key and not its value, so a null reaches whole and is refused.
    if (!_object.contains(key)) return std::nullopt;
    return whole(key);
}

bool Fields::flag(QLatin1StringView key)
{
    const QJsonValue v = _present(key);
    if (v.isUndefined()) return false;
    if (!v.isBool()) refuse(key, "is not true or false");
    return v.toBool();
}

QJsonObject Fields::object(QLatin1StringView key)
{
    const QJsonValue v = _present(key);
    if (v.isUndefined()) return {};
    if (!v.isObject()) refuse(key, "is not an object");
    return v.toObject();
}

std::optional<QJsonObject> Fields::object_or_null(QLatin1StringView key)
{
    const QJsonValue v = _present(key);
    if (v.isUndefined() || v.isNull()) return std::nullopt;
    if (!v.isObject()) {
        refuse(key, "is not an object or null");
        return std::nullopt;
    }
    return v.toObject();
}

QJsonArray Fields::array(QLatin1StringView key)
{
    const QJsonValue v = _present(key);
    if (v.isUndefined()) return {};
    if (!v.isArray()) refuse(key, "is not a list");
    return v.toArray();
}

QStringList Fields::texts(QLatin1StringView key)
{
    QStringList out;
    // A missing key or a value that is not a list has been refused by array, which then gives an
    // empty list, so the loop does not run.
    for (const QJsonValue& v : array(key)) {
        if (!v.isString()) {
            refuse(key, "holds something that is not text");
            return {};
        }
        out.append(v.toString());
    }
    return out;
}

}  // namespace protocol
