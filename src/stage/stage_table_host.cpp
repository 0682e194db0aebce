// What the four-seat table screens use of the stage: the clock, the sounds, the history, the
// account, the queue screen, the players' pictures, the voice, the player card and the home
// they cover. Every service may be missing; each request then does nothing or answers no.
#include <QJsonObject>
#include <memory>

#include "account/account_service.h"
#include "analysis/match_history.h"
#include "audio/game_audio.h"
#include "hub/main_hub.h"
#include "online/server_link.h"
#include "online/session.h"
#include "party/party_online_ui.h"
#include "platform/layer_depths.h"
#include "social/profile_popup.h"
#include "social/social_ui.h"
#include "stage/game_result_overlay.h"
#include "stage/match_end.h"
#include "stage/stage.h"
#include "telemetry/web_track.h"
#include "voice/veldor_voice.h"
#include "voice/voice_glyph.h"

namespace stage {

namespace {

// The profile popup as a table screen's player card.
class PopupCard final : public party::PlayerCard {
public:
    // The popup is watched, not owned: the QPointer turns null when the popup is destroyed, and
    // the calls below then do nothing, so a table screen may keep its card longer than the popup
    // lives.
    explicit PopupCard(social::ProfilePopup* popup) : _popup(popup) {}
    void hover(const QString& key, const QVariantMap& info, const QRect& rect) override
    {
        if (_popup) _popup->hover(key, info, rect);
    }
    void unhover(const QString& key) override
    {
        if (_popup) _popup->unhover(key);
    }
    void toggle(const QString& key, const QVariantMap& info, const QRect& rect) override
    {
        if (_popup) _popup->toggle(key, info, rect);
    }
    void close() override
    {
        if (_popup) _popup->close();
    }

private:
    QPointer<social::ProfilePopup> _popup;
};

}  // namespace

QWidget* Stage::sound_hub()
{
    return hub;
}

bool Stage::phone_layout_active() const
{
    return mobile_layout.active();
}

void Stage::play_cue(const QString& id)
{
    if (game_audio) game_audio->play_cue(id);
}

QJsonObject Stage::add_history_entry(const QJsonObject& entry)
{
    return match_history ? match_history->add_entry(entry) : QJsonObject{};
}

void Stage::track_match_start(const QString& mode)
{
    telemetry::WebTrack::match_start(mode);
}

bool Stage::has_profile() const
{
    return account && account->has_profile();
}

QString Stage::user_id() const
{
    return account ? account->user_id() : QString();
}

bool Stage::send_server(const QJsonObject& msg)
{
    return account && account->send_server(msg);
}

// Without a session the answer is 0, the same as for a reading taken this instant, so a caller
// can't tell the two apart.
qint64 Stage::reading_age_ms(std::optional<qint64> at_ms) const
{
    return session ? session->link().reading_age_ms(at_ms) : 0;
}

// True means that the choice was asked for, not that the player has chosen; false means there is
// no queue screen to ask.
bool Stage::table_choice(const QString& game)
{
    if (!party_online) return false;
    party_choose(game);
    return true;
}

QString Stage::table_queue(const QString& game)
{
    return party_online_queue(game);
}

void Stage::open_invite_picker(const QString& game)
{
    if (social_ui) social_ui->open_invite_picker(game);
}

QImage Stage::avatar_texture(const QString& id) const
{
    return hub ? hub->avatar_texture(id) : QImage();
}

QImage Stage::avatar_texture_for(const QVariantMap& info) const
{
    return hub ? hub->avatar_texture_for(info) : QImage();
}

// An empty connection, which tests false, tells the caller that there is no hub to listen to.
// Otherwise Qt drops the connection when `context` is destroyed, so the callback may use what that
// object owns.
QMetaObject::Connection Stage::on_peer_avatar_ready(
    QObject* context, std::function<void(const QString& user_id)> callback)
{
    if (!hub) return {};
    return connect(hub, &::hub::MainHub::peer_avatar_ready, context, std::move(callback));
}

// The table's voice controls: the microphone joins or mutes, leaving keeps the match (the
// stage's poll holds it), the ear mutes every incoming voice.
void Stage::voice_press()
{
    if (voice) voice->press();
}

void Stage::voice_toggle_speaker()
{
    if (voice) voice->toggle_speaker();
}

// Builds a fresh snapshot in three steps. Outside a match or without available voice it stays at
// its defaults, with `ready` untouched. With voice at hand but not joined, the general fields are
// filled and the seats stay at their defaults. Once joined with a positive own uid, the seats are
// filled as well.
party::TableVoice Stage::table_voice() const
{
    party::TableVoice v;
    if (!voice || !voice->in_match() || !voice->available()) return v;
    v.ready = true;
    v.active = voice->active();
    v.state = voice->state;
    v.speaking = voice->is_speaking(voice->my_uid);
    v.speaker_muted = voice->speaker_muted;
    v.status_text = voice->status_text();
    if (!v.active || voice->my_uid <= 0) return v;
    for (int seat = 0; seat < int(v.seats.size()); ++seat) {
        // Each seat's uid is worked out from the player's own uid and the seat index, so a uid of
        // zero or less has to be turned away above.
        const int uid = voice::VoiceGlyph::seat_uid(voice->my_uid, seat);
        const bool own = uid == voice->my_uid;
        auto& s = v.seats[std::size_t(seat)];
        // The player's own seat shows without being in `remote`; another seat shows once its uid
        // is there.
        s.shown = own || voice->remote.contains(uid);
        s.talking = voice->is_speaking(uid);
        // The own seat is left unmuted here, because this flag tells of other participants being
        // muted.
        s.muted = !own && voice->is_participant_muted(uid);
    }
    return v;
}

void Stage::voice_leave(const QString& reason)
{
    if (voice) voice->leave(reason);
}

// The forest is placed again after the hub's visibility has changed, and also when there is no
// hub.
void Stage::cover_home(bool covered)
{
    if (hub) hub->setVisible(!covered);
    _place_home_forest();
}

bool Stage::result_overlay_showing() const
{
    const GameResultOverlay* overlay = _match_end->result_overlay();
    return overlay && overlay->is_showing();
}

// Borrows the overlay for one showing: it moves to `layer` and returns to its usual layer on
// dismissal. On false nothing was shown and `dismissed` will not be called, so the caller has to
// carry on by itself.
bool Stage::show_result(const QString& result, int layer, std::function<void()> dismissed)
{
    GameResultOverlay* overlay = _match_end->result_overlay();
    if (!overlay) return false;
    overlay->set_layer(layer);
    // The lambda must cut its own connection, which exists only after connect() returns. The
    // shared holder is captured empty and filled afterwards; a plain copy would stay empty.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(overlay, &GameResultOverlay::dismissed, this,
                    [overlay, once, dismissed = std::move(dismissed)](const QString&) {
                        // Disconnecting first makes the callback run once. The layer is put back
                        // before `dismissed` runs, so a callback that shows another result keeps
                        // the layer it asks for.
                        QObject::disconnect(*once);
                        overlay->set_layer(platform::LAYER_GAME_RESULT_OVERLAY);
                        if (dismissed) dismissed();
                    });
    // Shown after connecting, so that even a dismissal during this call reaches the callback.
    overlay->show_result(result);
    return true;
}

void Stage::open_club()
{
    if (hub) hub->open_club();
}

party::TableChat& Stage::table_chat()
{
    return *_table_chat;
}

// Made at the first request and kept, so the popup that exists at that moment is the one the card
// serves from then on.
party::PlayerCard& Stage::table_player_card()
{
    if (!_table_card) _table_card = std::make_unique<PopupCard>(profile_popup);
    return *_table_card;
}

}  // namespace stage
