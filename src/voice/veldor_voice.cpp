#include "voice/veldor_voice.h"

#include <QStringList>

#include "account/account_service.h"

namespace voice {

VeldorVoice::VeldorVoice(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void VeldorVoice::setup(account::AccountService* account)
{
    _account = account;
}

bool VeldorVoice::active() const
{
    static const QStringList ACTIVE{QStringLiteral("REQUESTING_PERMISSION"),
                                    QStringLiteral("CONNECTING"), QStringLiteral("CONNECTED"),
                                    QStringLiteral("MUTED"), QStringLiteral("RECONNECTING")};
    return ACTIVE.contains(state);
}

void VeldorVoice::enter_match(const QString& kind, const QString& match_id)
{
    if (match_id.isEmpty() || (kind == _kind && match_id == _match_id)) return;
    if (active()) exit_match(QStringLiteral("switch"));
    _kind = kind;
    _match_id = match_id;
    emit changed();
}

void VeldorVoice::exit_match(const QString& reason)
{
    Q_UNUSED(reason);
    if (!in_match() && !active()) return;
    _kind.clear();
    _match_id.clear();
    state = QString::fromLatin1(STATE_DISCONNECTED);
    emit changed();
}

}  // namespace voice
