/*
 * Answers a table screen's requests by handing them to the scene's callbacks and to services it
 * holds by plain pointer without owning them. Two separate setup calls fill in the scene and the
 * services; until then requests find null and give a neutral answer. The chat and the player card
 * are its own objects, lent out by reference: the chat is replaced when the services come, the
 * card is made at the first request. Voice state is read afresh at each call, and the result
 * overlay is borrowed for one showing at a time through a connection that cuts itself.
 */
#include "stage/table_services.h"

#include <QJsonObject>

#include "account/account_service.h"
#include "analysis/match_history.h"
#include "audio/game_audio.h"
#include "hub/home_host.h"
#include "online/server_link.h"
#include "online/session.h"
#include "party/party_online_ui.h"
#include "platform/layer_depths.h"
#include "social/profile_popup.h"
#include "social/social_ui.h"
#include "stage/game_result_overlay.h"
#include "stage/table_chat_adapter.h"
#include "telemetry/web_track.h"
#include "voice/veldor_voice.h"
#include "voice/voice_glyph.h"

namespace stage {

namespace {

// The profile popup as a table screen's player card.
class PopupCard final : public party::PlayerCard {
public:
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
    // Turns null by itself when the popup is destroyed, unlike the plain pointers in `Services`.
    QPointer<social::ProfilePopup> _popup;
};

}  // namespace

TableServices::TableServices() = default;

TableServices::~TableServices() = default;

void TableServices::setup(Scene scene)
{
    _scene = std::move(scene);
}

// Replaces the chat object, so a reference taken earlier from table_chat() is no longer valid;
// call this before a table screen keeps one. A null `party_chat` is fine, as the adapter checks
// for it. The other pointers are copied as they are and must outlive their use here.
void TableServices::setup(Services services)
{
    _s = services;
    _chat = std::make_unique<TableChatAdapter>(_s.party_chat);
}

QWidget* TableServices::sound_hub()
{
    return _scene.hub ? _scene.hub->home_widget() : nullptr;
}

// Asked anew at each call, so the answer follows a layout that changes while a table is open.
bool TableServices::phone_layout_active() const
{
    return _scene.phone_layout && _scene.phone_layout();
}

void TableServices::play_cue(const QString& id)
{
    if (_s.game_audio) _s.game_audio->play_cue(id);
}

QJsonObject TableServices::add_history_entry(const QJsonObject& entry)
{
    return _s.match_history ? _s.match_history->add_entry(entry) : QJsonObject{};
}

void TableServices::track_match_start(const QString& mode)
{
    telemetry::WebTrack::match_start(mode);
}

bool TableServices::has_profile() const
{
    return _s.account && _s.account->has_profile();
}

QString TableServices::user_id() const
{
    return _s.account ? _s.account->user_id() : QString();
}

bool TableServices::send_server(const QJsonObject& msg)
{
    return _s.account && _s.account->send_server(msg);
}

// Zero stands in when there is no session, so a missing clock link looks like a fresh reading.
qint64 TableServices::reading_age_ms(std::optional<qint64> at_ms) const
{
    return _s.session ? _s.session->link().reading_age_ms(at_ms) : 0;
}

// The queue screen's choice between bots and an online table, and its online queue.
bool TableServices::table_choice(const QString& game)
{
    if (!_s.party_online) return false;
    _s.party_online->open_choice(game);
    return true;
}

// A missing queue service gives a readable message rather than an empty string, so the caller has
// something to show.
QString TableServices::table_queue(const QString& game)
{
    if (!_s.party_online) return QStringLiteral("Indisponível.");
    return _s.party_online->queue_online(game);
}

void TableServices::open_invite_picker(const QString& game)
{
    if (_s.social_ui) _s.social_ui->open_invite_picker(game);
}

QImage TableServices::avatar_texture(const QString& id) const
{
    return _scene.hub ? _scene.hub->avatar_texture(id) : QImage();
}

QImage TableServices::avatar_texture_for(const QVariantMap& info) const
{
    return _scene.hub ? _scene.hub->avatar_texture_for(info) : QImage();
}

// The scene supplies the connecting function, so this class needs no knowledge of which object
// sends the signal. Without it the returned connection is empty and tests false.
QMetaObject::Connection TableServices::on_peer_avatar_ready(
    QObject* context, std::function<void(const QString& user_id)> callback)
{
    if (!_scene.peer_avatar_ready) return {};
    return _scene.peer_avatar_ready(context, std::move(callback));
}

// The table's voice controls: the microphone joins or mutes, leaving keeps the match (the
// voice poll holds it), the ear mutes every incoming voice.
void TableServices::voice_press()
{
    if (_s.voice) _s.voice->press();
}

void TableServices::voice_toggle_speaker()
{
    if (_s.voice) _s.voice->toggle_speaker();
}

// The early returns mark stages: defaults when voice can't be used, general state when it can, and
// seats only after joining. A screen should therefore check `ready` and `active` before it reads
// the seats.
party::TableVoice TableServices::table_voice() const
{
    party::TableVoice v;
    voice::VeldorVoice* voice = _s.voice;
    if (!voice || !voice->in_match() || !voice->available()) return v;
    v.ready = true;
    v.active = voice->active();
    v.state = voice->state;
    v.speaking = voice->is_speaking(voice->my_uid);
    v.speaker_muted = voice->speaker_muted;
    v.status_text = voice->status_text();
    if (!v.active || voice->my_uid <= 0) return v;
    for (int seat = 0; seat < int(v.seats.size()); ++seat) {
        // Seat uids derive from the player's own, which the check above has shown to be positive.
        const int uid = voice::VoiceGlyph::seat_uid(voice->my_uid, seat);
        const bool own = uid == voice->my_uid;
        auto& s = v.seats[std::size_t(seat)];
        // `remote` lists the others, so the player's own seat needs the separate test to appear.
        s.shown = own || voice->remote.contains(uid);
        s.talking = voice->is_speaking(uid);
        s.muted = !own && voice->is_participant_muted(uid);
    }
    return v;
}

void TableServices::voice_leave(const QString& reason)
{
    if (_s.voice) _s.voice->leave(reason);
}

void TableServices::toggle_fullscreen()
{
    if (_scene.toggle_fullscreen) _scene.toggle_fullscreen();
}

void TableServices::cover_home(bool covered)
{
    if (_scene.cover_home) _scene.cover_home(covered);
}

bool TableServices::result_overlay_showing() const
{
    return _s.result_overlay && _s.result_overlay->is_showing();
}

// False means that no overlay exists and `dismissed` will not run. On true the callback waits for
// the overlay's dismissal, and the raised layer lasts until then.
bool TableServices::show_result(const QString& result, int layer, std::function<void()> dismissed)
{
    if (!_s.result_overlay) return false;
    GameResultOverlay* overlay = _s.result_overlay;
    overlay->set_layer(layer);
    // Shared because the connection is assigned after the lambda has been built; both sides then
    // see the same value.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(overlay, &GameResultOverlay::dismissed, this,
                    [overlay, once, dismissed = std::move(dismissed)](const QString&) {
                        // Cut before anything else, so a later showing doesn't run this callback
                        // again. Since the layer is reset before `dismissed`, that callback may
                        // call show_result() with a layer of its own.
                        QObject::disconnect(*once);
                        overlay->set_layer(platform::LAYER_GAME_RESULT_OVERLAY);
                        if (dismissed) dismissed();
                    });
    // Comes after the connection, so no dismissal can be missed.
    overlay->show_result(result);
    return true;
}

void TableServices::open_club()
{
    if (_scene.hub) _scene.hub->open_premium(QStringLiteral("club"));
}

// Valid even before the services come, since `_chat` starts out as a null chat.
party::TableChat& TableServices::table_chat()
{
    return *_chat;
}

// The first call fixes which popup the card wraps, so it belongs after the services' setup; a card
// made earlier would hold null and stay silent.
party::PlayerCard& TableServices::table_player_card()
{
    if (!_card) _card = std::make_unique<PopupCard>(_s.profile_popup);
    return *_card;
}

}  // namespace stage
