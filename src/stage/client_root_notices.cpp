// The root's account of the game-server link (the console's lines, the home's knowledge of
// whether the server answers) and the account's notices on the home.
#include <QDebug>
#include <QJsonObject>
#include <QTimer>

#include "account/account_service.h"
#include "account/account_ui.h"
#include "hub/home_host.h"
#include "online/room_client.h"
#include "online/session.h"
#include "platform/ini_settings.h"
#include "ranked/ranked_controller.h"
#include "rooms/room_session.h"
#include "stage/client_root.h"

namespace stage {

namespace {

// Any value but "b" reads as white, so a message without the field, which gives an empty string,
// also prints "brancas".
QString side_name(const QString& you)
{
    return you == QLatin1String("b") ? QStringLiteral("pretas") : QStringLiteral("brancas");
}

}  // namespace

// Reads the session, the account and the stage's online client without a null check, so `start`
// must have made them before this runs. Call it once: a second call would connect everything again
// and print each line twice. The stage is the context of every connection, so they end with it.
void ClientRoot::_watch_online()
{
    // Our own account without a server address plays offline for the whole run.
    if (!_stage->_options.make_account && account->server_url().isEmpty()) {
        // There is no return here; the connections below are made in this case too.
        qInfo().noquote() << QStringLiteral("ONLINE = desligado (nenhum servidor configurado)");
        _tell_reachable(false);
    }
    // A link that was open tells of its loss once; attempts that never open tell once per
    // run of failures, not at every retry.
    auto open = std::make_shared<bool>(false);
    // Both handlers share the two flags, which outlive this call. Three failed attempts in a row
    // print "fora de alcance" once. After an `opened`, the next loss prints "perdida", and the
    // failed retries that follow stay silent because `failing` is already true.
    auto failing = std::make_shared<bool>(false);
    QObject::connect(session, &online::Session::opened, _stage, [this, open, failing] {
        *open = true;
        *failing = false;
        qInfo().noquote() << QStringLiteral("ONLINE = conectado ao servidor");
        _tell_reachable(true);
    });
    QObject::connect(session, &online::Session::lost, _stage, [this, open, failing] {
        if (*open) {
            qInfo().noquote() << QStringLiteral("ONLINE = conexão com o servidor perdida");
        } else if (!*failing) {
            qInfo().noquote() << QStringLiteral("ONLINE = servidor fora de alcance");
        }
        *open = false;
        *failing = true;
        // Told at every loss, also at those that print nothing.
        _tell_reachable(false);
    });
    for (ranked::RankedController* c : {ranked, casual}) {
        if (!c) continue;
        QObject::connect(c, &ranked::RankedController::queued, _stage, [](const QJsonObject& msg) {
            qInfo().noquote() << QStringLiteral("FILA = ") +
                                     msg.value(QStringLiteral("mode")).toString();
        });
        QObject::connect(c, &ranked::RankedController::found, _stage, [](const QJsonObject& msg) {
            const QString rival = msg.value(QStringLiteral("opponent"))
                                      .toObject()
                                      .value(QStringLiteral("nickname"))
                                      .toString();
            // The three values go in through one `arg` call, so a nickname that contains "%3" is
            // printed as it is and not filled in again.
            qInfo().noquote() << QStringLiteral("PARTIDA = %1 contra %2, de %3")
                                     .arg(msg.value(QStringLiteral("mode")).toString(),
                                          rival.isEmpty() ? QStringLiteral("?") : rival,
                                          side_name(msg.value(QStringLiteral("you")).toString()));
        });
    }
    QObject::connect(_stage->online, &online::RoomClient::room_joined, _stage, [this] {
        // The cast gives null when the online client is not a RoomSession; the line then ends
        // without a room name.
        const auto* room = qobject_cast<rooms::RoomSession*>(_stage->online);
        qInfo().noquote() << QStringLiteral("SALA = ") + (room ? room->room : QString());
    });
}

void ClientRoot::_show_invite_welcome()
{
    if (account->invite_code().isEmpty() || account->signed_in()) return;
    platform::IniSettings file = platform::IniSettings::user_file(QStringLiteral("convite.cfg"));
    if (file.bool_value(QStringLiteral("convite"), QStringLiteral("welcomed"))) return;
    // The mark is set when the notice is scheduled, before the 1200 ms wait, so it does not prove
    // that the notice was seen.
    file.set_value(QStringLiteral("convite"), QStringLiteral("welcomed"), true);
    // With the stage as context the timer is dropped if the stage goes first, so the lambda never
    // reaches for a home that is gone.
    QTimer::singleShot(1200, _stage, [this] {
        _stage->home->show_notice(
            QStringLiteral("VOCÊ FOI CONVIDADO!"),
            QStringLiteral("Um amigo te chamou para o VELDOR Rivoru.\n\nCrie sua "
                           "conta e termine 5 partidas online: você e ele ganham 7 "
                           "dias de Club VELDOR."));
    });
}

void ClientRoot::_on_account_suspended(const QString& text)
{
    // Closes the account screen first, so that it does not stay open together with the notice.
    if (account_ui && account_ui->is_open()) account_ui->hide_ui();
    _stage->home->show_notice(QStringLiteral("CONTA SUSPENSA"),
                             text.isEmpty() ? QStringLiteral("Sua conta está suspensa.") : text);
}

void ClientRoot::_on_referral_reward(const QJsonObject& msg)
{
    // A missing or non-string message gives an empty text, which selects the general wording
    // below.
    const QString text = msg.value(QStringLiteral("message")).toString();
    _stage->home->show_notice(
        QStringLiteral("PRESENTE DO CONVITE"),
        text.isEmpty() ? QStringLiteral("Você ganhou dias de Club VELDOR!") : text);
}

}  // namespace stage
