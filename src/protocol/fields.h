#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "chess/result.h"

namespace protocol {

// Every message is a JSON object whose "type" names it.
inline constexpr QLatin1StringView TYPE{"type"};

// The type name of a message (empty when it has none or it is not text).
inline QString type_of(const QJsonObject& message)
{
    return message.value(TYPE).toString();
}

// A message that is only its type name.
inline QJsonObject message(QLatin1StringView type)
{
    return QJsonObject{{TYPE, type}};
}

// The field reader under every family's readers. It keeps the first problem and reads on with
// empty values, so a reader is a list of fields and one `done`; the problem names the message
// and the field, so a log line says what a peer got wrong.
class Fields {
public:
    // A message that must be of `type`; any other type is the first problem.
    Fields(const QJsonObject& object, const QString& type);
    // A part of a message (its "cosmetics", one item of a list), named `what` in problems.
    static Fields part(const QJsonObject& object, const QString& what);

    bool has(QLatin1StringView key) const { return _object.contains(key); }

    QString text(QLatin1StringView key);
    // Missing or null reads as empty; anything else must be text.
    QString optional_text(QLatin1StringView key);
    // Missing reads as none; present, it must be text (null is refused).
    std::optional<QString> maybe_text(QLatin1StringView key);
    // Present, and text or null (read as empty).
    QString text_or_null(QLatin1StringView key);
    int whole(QLatin1StringView key);
    // Missing reads as none; present, it must be a whole number.
    std::optional<int> maybe_whole(QLatin1StringView key);
    bool flag(QLatin1StringView key);
    QJsonObject object(QLatin1StringView key);
    // Present, and an object or null (read as none).
    std::optional<QJsonObject> object_or_null(QLatin1StringView key);
    QJsonArray array(QLatin1StringView key);
    // A list of texts.
    QStringList texts(QLatin1StringView key);

    // Records a family's own problem with a field (the first problem stays).
    void refuse(QLatin1StringView key, const char* problem);
    // Takes the problem of a part read on its own.
    void take(const Fields& part);

    bool ok() const { return _problem.empty(); }
    const std::string& problem() const { return _problem; }
    // The value, or the first problem.
    template <class T>
    chess::Result<T> done(T value) const
    {
        if (!ok()) return chess::Result<T>::failure(_problem);
        return value;
    }

private:
    Fields(const QJsonObject& object, const QString& what, bool check_type);
    QJsonValue _present(QLatin1StringView key);

    const QJsonObject& _object;
    QString _what;
    std::string _problem;
};

// Whole-number reading shared by the readers: a finite double without a fraction, inside int.
bool is_whole(const QJsonValue& value);

}  // namespace protocol
