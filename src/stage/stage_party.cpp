// The stage as the switchboard of the four-seat modes, the match voice and the account
// notices.
#include <QJsonObject>
#include <QTimer>

#include "account/account_service.h"
#include "account/account_ui.h"
#include "stage/stage.h"
#include "online/session.h"
#include "protocol/party.h"
#include "protocol/party_tables.h"
#include "ranked/ranked_controller.h"
#include "social/social_ui.h"
#include "hub/main_hub.h"
#include "voice/veldor_voice.h"
#include "world/world.h"
#include "party/party_online_ui.h"
#include "party/party_screen.h"

namespace stage {

namespace {

const QString LOST_TEXT = QStringLiteral(
    "A partida online foi encerrada (o servidor reiniciou ou ela expirou). Ninguém ganhou nem "
    "perdeu nada.");

}  // namespace

party::PartyScreen* Stage::party_screen(const QString& game_id) const
{
    if (game_id == QLatin1String("marcha"))
        return qobject_cast<party::PartyScreen*>(hub->marcha.data());
    if (game_id == QLatin1String("xeque"))
        return qobject_cast<party::PartyScreen*>(hub->xeque.data());
    return nullptr;
}

void Stage::_open_party_screen(const QString& game_id)
{
    party::PartyScreen* screen = party_screen(game_id);
    if (screen && screen->is_open()) return;
    if (game_id == QLatin1String("marcha")) {
        hub->open_marcha();
    } else {
        hub->open_xeque();
    }
}

void Stage::_party_bots(const QString& game_id)
{
    _open_party_screen(game_id);
    if (party::PartyScreen* screen = party_screen(game_id)) screen->start_game();
}

// A guest's online table starts with the account overlay, as the home's own buttons do; it
// lies under the four-seat screens, so they close for it.
void Stage::_party_sign_in(const QString&)
{
    if (party_online) party_online->close();
    for (const char* id : {"marcha", "xeque"}) {
        party::PartyScreen* screen = party_screen(QString::fromLatin1(id));
        if (!screen || !screen->is_open()) continue;
        screen->_flash(QString());
        screen->close_screen();
    }
    if (account->signed_in() && account->needs_nickname()) {
        account_ui->open(QStringLiteral("nickname"),
                         QStringLiteral("Escolha seu nome de jogador para jogar online."));
    } else {
        account_ui->open(QString(), QStringLiteral("Entre ou crie uma conta para jogar online."));
    }
}

void Stage::party_choose(const QString& game_id)
{
    if (party_online) party_online->open_choice(game_id);
}

QString Stage::party_online_queue(const QString& game_id)
{
    if (!party_online) return QStringLiteral("Indisponível.");
    return party_online->queue_online(game_id);
}

bool Stage::party_in_match() const
{
    for (const char* id : {"marcha", "xeque"}) {
        const party::PartyScreen* s = party_screen(QString::fromLatin1(id));
        if (s && s->online && s->mode == QLatin1String("game") && s->is_open()) return true;
    }
    return false;
}

QVariantMap Stage::voice_context() const
{
    if (_modes.mode() == QLatin1String("ranked") && ranked->in_match()) {
        return {{QStringLiteral("kind"), QStringLiteral("ranked")},
                {QStringLiteral("match_id"), ranked->match_id}};
    }
    if (_modes.mode() == QLatin1String("casual") && casual->in_match()) {
        return {{QStringLiteral("kind"), QStringLiteral("casual")},
                {QStringLiteral("match_id"), casual->match_id}};
    }
    for (const char* id : {"marcha", "xeque"}) {
        const party::PartyScreen* s = party_screen(QString::fromLatin1(id));
        if (!s || !s->online || s->mode != QLatin1String("game") || !s->is_open()) continue;
        int humans = 0;
        for (const QVariant& v : s->players) {
            const QVariantMap p = v.toMap();
            if (!p.value(QStringLiteral("user_id")).toString().isEmpty() &&
                !p.value(QStringLiteral("left")).toBool()) {
                ++humans;
            }
        }
        if (humans >= 2) {
            return {{QStringLiteral("kind"), QString::fromLatin1(id)},
                    {QStringLiteral("match_id"), s->room_id}};
        }
    }
    return {};
}

void Stage::sync_voice()
{
    if (!voice) return;
    const QVariantMap ctx = voice_context();
    const QString match_id = ctx.value(QStringLiteral("match_id")).toString();
    if (ctx.isEmpty() || match_id.isEmpty()) {
        if (voice->in_match() || voice->active()) voice->exit_match(QStringLiteral("left_match"));
        return;
    }
    voice->enter_match(ctx.value(QStringLiteral("kind")).toString(), match_id);
}

void Stage::on_voice_changed()
{
    const QString error =
        voice->state == QLatin1String(voice::VeldorVoice::STATE_ERROR) ? voice->message : QString();
    const bool fresh = !error.isEmpty() && error != _voice_last_error;
    if (!error.isEmpty()) _voice_last_error = error;
    for (const char* id : {"marcha", "xeque"}) {
        party::PartyScreen* s = party_screen(QString::fromLatin1(id));
        if (!s || !s->is_open()) continue;
        if (fresh && s->online) s->_flash(error);
        s->_redraw();
    }
}

bool Stage::chess_match_running() const
{
    const world::BoardModel& b = game->model();
    return _modes.in_match_mode() && game->isVisible() && b.game_started && !b.game_over;
}

void Stage::route_party_message(const QJsonObject& msg)
{
    const QString type = protocol::type_of(msg);
    if (!type.startsWith(protocol::party::PREFIX)) return;
    // The queue screen reads its own queue messages and closes on a table's start.
    if (party_online) party_online->on_message(msg);
    if (type == protocol::party::START) {
        const QString game_id = msg.value(QStringLiteral("game")).toString();
        if (game_id != QLatin1String("marcha") && game_id != QLatin1String("xeque")) return;
        // A table must not open over a running chess match whose clock keeps going: the seat
        // is given up at once, so the other three are not left waiting for it.
        if (chess_match_running()) {
            account->send_server(QJsonObject{{protocol::TYPE, QString(protocol::party::LEAVE)},
                                             {QStringLiteral("room_id"), msg.value(QStringLiteral("room_id"))}});
            return;
        }
        if (social_ui && social_ui->is_open()) social_ui->hide_ui();
        if (account_ui && account_ui->is_open()) account_ui->hide_ui();
        const QString other =
            game_id == QLatin1String("marcha") ? QStringLiteral("xeque") : QStringLiteral("marcha");
        if (party::PartyScreen* o = party_screen(other); o && o->is_open()) o->close_screen();
        _open_party_screen(game_id);
        if (party::PartyScreen* s = party_screen(game_id)) s->start_online(msg);
        return;
    }
    if (type == protocol::party::EVENT || type == protocol::party::ERROR) {
        for (const char* id : {"marcha", "xeque"}) {
            if (party::PartyScreen* s = party_screen(QString::fromLatin1(id)); s && s->online) {
                s->on_party_message(msg);
            }
        }
        return;
    }
    if (type == protocol::party::NONE) {
        for (const char* id : {"marcha", "xeque"}) {
            if (party::PartyScreen* s = party_screen(QString::fromLatin1(id)); s && s->online) {
                s->online_lost(LOST_TEXT);
            }
        }
    }
}

void Stage::ask_party_seat_after_reconnect()
{
    if (!_party_link_lost || !account->has_profile() || !account->server_ready()) return;
    _party_link_lost = false;
    for (const char* id : {"marcha", "xeque"}) {
        const party::PartyScreen* s = party_screen(QString::fromLatin1(id));
        if (s && s->online) account->send_server(protocol::party_tables::write_resume(s->room_id));
    }
}

void Stage::on_account_suspended(const QString& text)
{
    if (account_ui && account_ui->is_open()) account_ui->hide_ui();
    hub->show_notice(QStringLiteral("CONTA SUSPENSA"),
                     text.isEmpty() ? QStringLiteral("Sua conta está suspensa.") : text);
}

void Stage::on_referral_reward(const QJsonObject& msg)
{
    const QString text = msg.value(QStringLiteral("message")).toString();
    hub->show_notice(QStringLiteral("PRESENTE DO CONVITE"),
                     text.isEmpty() ? QStringLiteral("Você ganhou dias de Club VELDOR!") : text);
}

void Stage::_add_channel(const QString& prefix, online::Channel* channel)
{
    const auto added = session->add_channel(prefix, channel);
    if (!added) qWarning("[palco] %s", added.error().c_str());
}

}  // namespace stage
