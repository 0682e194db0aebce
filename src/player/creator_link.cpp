/*
 * Ties one message family to signals: setup registers this object for the prefix, requests leave
 * through the account service, and receive keeps the state or reports a refusal. request and
 * send_code return false without an account, and the server's answer arrives later as changed or
 * refused.
 */
#include "player/creator_link.h"

#include "account/account_service.h"
#include "online/session.h"
#include "protocol/creator.h"

namespace player {

CreatorLink::CreatorLink(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void CreatorLink::setup(online::Session& session, account::AccountService* account)
{
    const auto added = session.add_channel(QString(protocol::creator::PREFIX), this);
    if (!added) qWarning("[criador] %s", added.error().c_str());
    _account = account;
}

// " ab-12 " becomes "AB12", while "a-1" leaves only "A1", too short, and gives an empty string.
// Accented letters are dropped, not converted.
QString CreatorLink::clean(const QString& raw)
{
    QString out;
    for (const QChar c : raw.trimmed().toUpper())
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            out.append(c);
    return out.size() >= 3 && out.size() <= 20 ? out : QString();
}

bool CreatorLink::request()
{
    return _account && _account->send_server(QJsonObject{{protocol::TYPE, QString(protocol::creator::GET)}});
}

bool CreatorLink::send_code(const QString& code)
{
    return _account && _account->send_server(protocol::creator::write(protocol::creator::Set{code}));
}

// A refusal leaves the last state in place; other types are ignored.
void CreatorLink::receive(const QJsonObject& message)
{
    const QString type = protocol::type_of(message);
    if (type == protocol::creator::STATE) {
        _state = message;
        emit changed();
    } else if (type == protocol::creator::ERROR) {
        QString text = message.value(QStringLiteral("message")).toString();
        if (text.isEmpty()) text = QString::fromUtf8(REFUSED);
        emit refused(text);
    }
}

}  // namespace player
