/*
 * A canvas layer that starts hidden and turns a game choice into either a signal for a bots match
 * or a queue request to the server. The account must be handed in through setup before queueing
 * can succeed.
 */
#include "hub/party_online_ui.h"

#include <QJsonObject>

#include "account/account_service.h"
#include "platform/layer_depths.h"
#include "protocol/party.h"

namespace hub {

PartyOnlineUi::PartyOnlineUi(QWidget* parent)
    : platform::CanvasLayer(platform::LAYER_PARTY_QUEUE_SCREEN, parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    hide();
}

void PartyOnlineUi::setup(account::AccountService* account)
{
    _account = account;
}

void PartyOnlineUi::open_choice(const QString& game)
{
    emit bots_chosen(game);
}

QString PartyOnlineUi::queue_online(const QString& game)
{
    if (!_account || !_account->has_profile()) {
        return QStringLiteral("Entre na sua conta para jogar online.");
    }
    // Success means the request was sent, not that a seat was found.
    const bool sent = _account->send_server(
        {{protocol::TYPE, QString(protocol::party::QUEUE)}, {QStringLiteral("game"), game}});
    return sent ? QString()
                : QStringLiteral("Sem conexão com o servidor. Tente de novo em instantes.");
}

}  // namespace hub
