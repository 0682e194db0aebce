// The console's account of online play and the home's knowledge of whether the game server
// answers: one line for each change of the link, each queue, each match found and each room
// joined.
#include <QJsonObject>

#include "account/account_service.h"
#include "hub/main_hub.h"
#include "online/room_client.h"
#include "online/session.h"
#include "ranked/ranked_controller.h"
#include "rooms/room_session.h"
#include "stage/stage.h"

namespace stage {

namespace {

QString side_name(const QString& you)
{
    return you == QLatin1String("b") ? QStringLiteral("pretas") : QStringLiteral("brancas");
}

}  // namespace

void Stage::_watch_online()
{
    // Our own account without a server address plays offline for the whole run.
    if (!_options.make_account && account->server_url().isEmpty()) {
        qInfo().noquote() << QStringLiteral("ONLINE = desligado (nenhum servidor configurado)");
        hub->set_servers_reachable(false);
    }
    // A link that was open tells of its loss once; attempts that never open tell once per
    // run of failures, not at every retry.
    auto open = std::make_shared<bool>(false);
    auto failing = std::make_shared<bool>(false);
    connect(session, &online::Session::opened, this, [this, open, failing] {
        *open = true;
        *failing = false;
        qInfo().noquote() << QStringLiteral("ONLINE = conectado ao servidor");
        hub->set_servers_reachable(true);
    });
    connect(session, &online::Session::lost, this, [this, open, failing] {
        if (*open) {
            qInfo().noquote() << QStringLiteral("ONLINE = conexão com o servidor perdida");
        } else if (!*failing) {
            qInfo().noquote() << QStringLiteral("ONLINE = servidor fora de alcance");
        }
        *open = false;
        *failing = true;
        hub->set_servers_reachable(false);
    });
    for (ranked::RankedController* c : {ranked, casual}) {
        if (!c) continue;
        connect(c, &ranked::RankedController::queued, this, [](const QJsonObject& msg) {
            qInfo().noquote() << QStringLiteral("FILA = ") + msg.value(QStringLiteral("mode")).toString();
        });
        connect(c, &ranked::RankedController::found, this, [](const QJsonObject& msg) {
            const QString rival = msg.value(QStringLiteral("opponent"))
                                      .toObject()
                                      .value(QStringLiteral("nickname"))
                                      .toString();
            qInfo().noquote() << QStringLiteral("PARTIDA = %1 contra %2, de %3")
                                     .arg(msg.value(QStringLiteral("mode")).toString(),
                                          rival.isEmpty() ? QStringLiteral("?") : rival,
                                          side_name(msg.value(QStringLiteral("you")).toString()));
        });
    }
    connect(online, &online::RoomClient::room_joined, this, [this] {
        const auto* room = qobject_cast<rooms::RoomSession*>(online);
        qInfo().noquote() << QStringLiteral("SALA = ") + (room ? room->room : QString());
    });
}

bool Stage::_say_offline()
{
    if (hub->servers_reachable()) return false;
    const bool no_server = !_options.make_account && account->server_url().isEmpty();
    hub->show_notice(QString::fromUtf8(::hub::MainHub::OFFLINE_TITLE),
                     no_server ? QStringLiteral("Servidor VELDOR não configurado.")
                               : QString::fromUtf8(::hub::MainHub::OFFLINE_TEXT));
    // The next press finds out whether the server is back.
    if (!no_server) account->ensure_online(true);
    return true;
}

}  // namespace stage
