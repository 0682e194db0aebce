#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QRandomGenerator>
#include <QString>
#include <QUrl>

#include "account/session_file.h"
#include "protocol/fields.h"

// Small helpers shared by the account service's source files: message fields, the session
// files, random values and URL text.
namespace account::wire {

using protocol::TYPE;

inline SessionFile account_file()
{
    return SessionFile(QStringLiteral("account_session.cfg"), QStringLiteral("session"),
                       QStringLiteral("refresh_token"));
}

inline SessionFile guest_file()
{
    return SessionFile(QStringLiteral("guest_session.cfg"), QStringLiteral("guest"),
                       QStringLiteral("token"));
}

inline QString text_field(const QJsonObject& msg, const QString& key)
{
    const QJsonValue v = msg.value(key);
    return v.isString() ? v.toString() : QString();
}

inline QString random_hex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), bytes / 4);
    return QString::fromLatin1(raw.toHex());
}

inline QString uri(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// A refresh answered by the service itself with a refusal of the token; anything else
// (no answer, throttling, a server fault) leaves the session for a later try.
inline bool refresh_rejected(int status)
{
    return status >= 400 && status < 500 && status != 408 && status != 429;
}

}  // namespace account::wire
