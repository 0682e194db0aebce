/*
 * Routes the server's party messages to the two table screens, "marcha" and "xeque", and keeps the
 * voice in step with the match being played. Screens are not stored but looked up by id at each
 * use, and a missing one is skipped. A start message opens a table, while later messages go to the
 * screens that are online. For the voice, poll_voice calls sync_voice, which compares nothing
 * itself but follows whatever voice_context finds. link_lost and ask_party_seat_after_reconnect
 * work as a pair around a dropped connection.
 */
#include "stage/party_router.h"

#include "account/account_service.h"
#include "account/account_ui.h"
#include "party/party_online_ui.h"
#include "party/party_screen.h"
#include "protocol/party.h"
#include "protocol/party_tables.h"
#include "ranked/ranked_controller.h"
#include "social/social_ui.h"
#include "voice/veldor_voice.h"

namespace stage {

namespace {

const QString LOST_TEXT = QStringLiteral(
    "A partida online foi encerrada (o servidor reiniciou ou ela expirou). Ninguém ganhou nem "
    "perdeu nada.");

}  // namespace

void PartyRouter::setup(Services services, Hooks hooks)
{
    _s = services;
    _hooks = std::move(hooks);
}

party::PartyScreen* PartyRouter::party_screen(const QString& game_id) const
{
    if (!_hooks.table_screen) return nullptr;
    // A widget of another type gives null as well, so callers treat it like a missing screen.
    return qobject_cast<party::PartyScreen*>(_hooks.table_screen(game_id));
}

void PartyRouter::_open_party_screen(const QString& game_id)
{
    party::PartyScreen* screen = party_screen(game_id);
    // A table already open is left as it is, and the hook does not run a second time.
    if (screen && screen->is_open()) return;
    if (_hooks.open_table) _hooks.open_table(game_id);
}

void PartyRouter::party_bots(const QString& game_id)
{
    _open_party_screen(game_id);
    // Looked up again after opening, so a screen that exists only from then on is found too.
    if (party::PartyScreen* screen = party_screen(game_id)) screen->start_game();
}

// As the home's own buttons do; the account overlay lies under the four-seat screens, so they
// close for it.
void PartyRouter::party_sign_in(const QString&)
{
    if (_s.party_online) _s.party_online->close();
    for (const char* id : {"marcha", "xeque"}) {
        party::PartyScreen* screen = party_screen(QString::fromLatin1(id));
        if (!screen || !screen->is_open()) continue;
        screen->_flash(QString());
        screen->close_screen();
    }
    // An account that is signed in but has no player name goes straight to the nickname page;
    // everyone else gets the account screen's default page.
    if (_s.account->signed_in() && _s.account->needs_nickname()) {
        _s.account_ui->open(QStringLiteral("nickname"),
                            QStringLiteral("Escolha seu nome de jogador para jogar online."));
    } else {
        _s.account_ui->open(QString(), QStringLiteral("Entre ou crie uma conta para jogar online."));
    }
}

bool PartyRouter::party_in_match() const
{
    for (const char* id : {"marcha", "xeque"}) {
        const party::PartyScreen* s = party_screen(QString::fromLatin1(id));
        // All four must hold: an offline table, or an online one that is closed or not in its
        // game, does not count.
        if (s && s->online && s->mode == QLatin1String("game") && s->is_open()) return true;
    }
    return false;
}

// The first match that fits wins, in the order ranked, casual, "marcha", "xeque". An empty map
// means there is nobody to talk to, and sync_voice leaves the voice.
QVariantMap PartyRouter::voice_context() const
{
    const QString mode = _hooks.mode ? _hooks.mode() : QString();
    if (mode == QLatin1String("ranked") && _s.ranked->in_match()) {
        return {{QStringLiteral("kind"), QStringLiteral("ranked")},
                {QStringLiteral("match_id"), _s.ranked->match_id}};
    }
    if (mode == QLatin1String("casual") && _s.casual->in_match()) {
        return {{QStringLiteral("kind"), QStringLiteral("casual")},
                {QStringLiteral("match_id"), _s.casual->match_id}};
    }
    for (const char* id : {"marcha", "xeque"}) {
        const party::PartyScreen* s = party_screen(QString::fromLatin1(id));
        if (!s || !s->online || s->mode != QLatin1String("game") || !s->is_open()) continue;
        int humans = 0;
        for (const QVariant& v : s->players) {
            const QVariantMap p = v.toMap();
            // A seat counts only with a user id and while its player has not left. Two seats with
            // ids, one of them left, plus two without ids make 1, so no voice; if nobody had left
            // it would be 2 and the table gets its voice.
            if (!p.value(QStringLiteral("user_id")).toString().isEmpty() &&
                !p.value(QStringLiteral("left")).toBool()) {
                ++humans;
            }
        }
        if (humans >= 2) {
            // For a table the room id serves as the match id.
            return {{QStringLiteral("kind"), QString::fromLatin1(id)},
                    {QStringLiteral("match_id"), s->room_id}};
        }
    }
    return {};
}

void PartyRouter::sync_voice()
{
    voice::VeldorVoice* voice = _s.voice;
    if (!voice) return;
    const QVariantMap ctx = voice_context();
    const QString match_id = ctx.value(QStringLiteral("match_id")).toString();
    // A context without a match id is treated like no match, so the voice is never entered with an
    // empty id.
    if (ctx.isEmpty() || match_id.isEmpty()) {
        if (voice->in_match() || voice->active()) voice->exit_match(QStringLiteral("left_match"));
        return;
    }
    // Reached again at every poll of a lasting match, so enter_match must accept the match it is
    // already in.
    voice->enter_match(ctx.value(QStringLiteral("kind")).toString(), match_id);
}

void PartyRouter::poll_voice(double delta)
{
    _voice_poll -= delta;
    if (_voice_poll <= 0.0) {
        // The full period is set again rather than added. With 0.1 left and a delta of 0.5 there
        // is one sync, and the overshoot of 0.4 is dropped.
        _voice_poll = VOICE_POLL_S;
        sync_voice();
    }
}

void PartyRouter::on_voice_changed()
{
    voice::VeldorVoice* voice = _s.voice;
    // The voice is made and heard before the routing has its services.
    if (!voice) return;
    const QString error =
        voice->state == QLatin1String(voice::VeldorVoice::STATE_ERROR) ? voice->message : QString();
    // An error flashes only when its text differs from the last one. The last text is kept when
    // the voice recovers, so the same error coming back redraws the screens without flashing.
    const bool fresh = !error.isEmpty() && error != _voice_last_error;
    if (!error.isEmpty()) _voice_last_error = error;
    for (const char* id : {"marcha", "xeque"}) {
        party::PartyScreen* s = party_screen(QString::fromLatin1(id));
        if (!s || !s->is_open()) continue;
        if (fresh && s->online) s->_flash(error);
        // Redrawn for offline tables too; only the flash is limited to online ones.
        s->_redraw();
    }
}

void PartyRouter::route_party_message(const QJsonObject& msg)
{
    const QString type = protocol::type_of(msg);
    if (!type.startsWith(protocol::party::PREFIX)) return;
    // The queue screen reads its own queue messages and closes on a table's start.
    if (_s.party_online) _s.party_online->on_message(msg);
    if (type == protocol::party::START) {
        const QString game_id = msg.value(QStringLiteral("game")).toString();
        // An unknown game is dropped here, before any overlay or table is closed for it.
        if (game_id != QLatin1String("marcha") && game_id != QLatin1String("xeque")) return;
        // A table must not open over a running chess match whose clock keeps going: the seat
        // is given up at once, so the other three are not left waiting for it.
        if (_hooks.chess_match_running && _hooks.chess_match_running()) {
            _s.account->send_server(
                QJsonObject{{protocol::TYPE, QString(protocol::party::LEAVE)},
                            {QStringLiteral("room_id"), msg.value(QStringLiteral("room_id"))}});
            return;
        }
        if (_s.social_ui && _s.social_ui->is_open()) _s.social_ui->hide_ui();
        if (_s.account_ui && _s.account_ui->is_open()) _s.account_ui->hide_ui();
        const QString other =
            game_id == QLatin1String("marcha") ? QStringLiteral("xeque") : QStringLiteral("marcha");
        // The other table closes before this one opens, so the two do not lie open together.
        if (party::PartyScreen* o = party_screen(other); o && o->is_open()) o->close_screen();
        _open_party_screen(game_id);
        // The start message is handed over only after the screen is open.
        if (party::PartyScreen* s = party_screen(game_id)) s->start_online(msg);
        return;
    }
    if (type == protocol::party::EVENT || type == protocol::party::ERROR) {
        for (const char* id : {"marcha", "xeque"}) {
            // Being online is the only test, so a table that is closed but still online also gets
            // its events.
            if (party::PartyScreen* s = party_screen(QString::fromLatin1(id)); s && s->online) {
                s->on_party_message(msg);
            }
        }
        return;
    }
    if (type == protocol::party::NONE) {
        for (const char* id : {"marcha", "xeque"}) {
            // Offline tables have nothing to lose on the server and play on.
            if (party::PartyScreen* s = party_screen(QString::fromLatin1(id)); s && s->online) {
                s->online_lost(LOST_TEXT);
            }
        }
    }
}

void PartyRouter::link_lost()
{
    // Only remembered here; the seats are asked for once the server can be reached again.
    _party_link_lost = true;
    if (_s.party_online) _s.party_online->link_lost();
}

void PartyRouter::ask_party_seat_after_reconnect()
{
    // Until the profile and the server are both ready the flag stays set, so this can be called
    // repeatedly and the request waits for the first call that finds them ready.
    if (!_party_link_lost || !_s.account->has_profile() || !_s.account->server_ready()) return;
    // Cleared before sending, so each online table asks once, even if the link dropped several
    // times in between.
    _party_link_lost = false;
    for (const char* id : {"marcha", "xeque"}) {
        const party::PartyScreen* s = party_screen(QString::fromLatin1(id));
        if (s && s->online) _s.account->send_server(protocol::party_tables::write_resume(s->room_id));
    }
}

}  // namespace stage
