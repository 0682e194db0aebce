#pragma once

#include <QImage>
#include <QJsonObject>
#include <QMetaObject>
#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <array>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace platform {
class FrameClock;
}

namespace party {

class PlayerCard;
class TableChat;

// What a table's voice buttons show of the match voice.
struct TableVoice {
    // A voice service that is in this match and available; otherwise the table only says
    // where voice works.
    bool ready = false;
    bool active = false;
    QString state = QStringLiteral("DISCONNECTED");
    bool speaking = false;  // the player's own voice
    bool speaker_muted = false;
    QString status_text;
    // The marks on the seats' portraits, by seat as the table shows it (0 is the player):
    // shown while that seat is in the voice channel.
    struct Seat {
        bool shown = false;
        bool talking = false;
        bool muted = false;  // its voice is silenced here
    };
    std::array<Seat, 4> seats{};
};

// What a four-seat table screen uses of the program around it: the stage and the home hub
// implement it, a test hands in a fake. Every operation is safe to call when the service
// behind it is missing (it then does nothing, or answers "no").
class TableHost {
public:
    virtual ~TableHost() = default;

    // The one frame clock every animation of the screen advances from.
    virtual platform::FrameClock* frame_clock() = 0;
    // The owner of the game audio node (for the mode sounds and the countdown), or null.
    virtual QObject* sound_stage() = 0;
    // The widget holding the sound settings and the volume popover, or null.
    virtual QWidget* sound_hub() = 0;
    // The phone layout is in force (touch first; a wide phone screen gets its own layout).
    virtual bool phone_layout_active() const = 0;
    // The game audio's named cue ("ui").
    virtual void play_cue(const QString& id) = 0;

    // Stores one finished or abandoned match; the stored entry, or {} when refused or when
    // there is no match history.
    virtual QJsonObject add_history_entry(const QJsonObject& entry) = 0;
    virtual void track_match_start(const QString& mode) = 0;

    // The account: signed in with a profile, its user id, one message to the game server
    // (false when it could not go out).
    virtual bool has_profile() const = 0;
    virtual QString user_id() const = 0;
    virtual bool send_server(const QJsonObject& msg) = 0;
    // How long ago the server read the clock of the message being handled now, stamped
    // `at_ms` on the server's clock when it is: the transit the link measured (0 unknown).
    virtual qint64 reading_age_ms(std::optional<qint64> at_ms) const
    {
        Q_UNUSED(at_ms);
        return 0;
    }

    // The queue screen: the choice between bots and an online table (false when there is no
    // queue screen to show it), and the online queue (empty when queued, else the text to
    // show).
    virtual bool table_choice(const QString& game) = 0;
    virtual QString table_queue(const QString& game) = 0;
    virtual void open_invite_picker(const QString& game) = 0;

    // Pictures of the players: the local player's (empty id) or an avatar id's, and another
    // player's from a player entry. `on_peer_avatar_ready` calls back when a peer's photo
    // has arrived, for as long as `context` lives.
    virtual QImage avatar_texture(const QString& id) const = 0;
    virtual QImage avatar_texture_for(const QVariantMap& info) const = 0;
    virtual QMetaObject::Connection on_peer_avatar_ready(
        QObject* context, std::function<void(const QString& user_id)> callback) = 0;

    // The match voice: join or talk, leave, mute the speaker.
    virtual void voice_press() = 0;
    virtual void voice_leave(const QString& reason) = 0;
    virtual void voice_toggle_speaker() = 0;
    virtual TableVoice table_voice() const { return {}; }

    virtual void toggle_fullscreen() = 0;
    // Hides the home and its scenery while a table screen covers them, and shows them again.
    virtual void cover_home(bool covered) = 0;
    // The stage's result picture is on screen.
    virtual bool result_overlay_showing() const = 0;
    // Shows the stage's result picture ("victory" or "defeat") on `layer` and calls
    // `dismissed` once it has gone, its layer put back; false when there is none to show.
    virtual bool show_result(const QString& result, int layer, std::function<void()> dismissed)
    {
        Q_UNUSED(result);
        Q_UNUSED(layer);
        Q_UNUSED(dismissed);
        return false;
    }
    // The home's Club page.
    virtual void open_club() {}

    // Never null: a null object when the stage has no table chat or player card.
    virtual TableChat& table_chat() = 0;
    virtual PlayerCard& table_player_card() = 0;
};

}  // namespace party
