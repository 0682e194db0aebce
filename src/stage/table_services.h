#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "party/player_card.h"
#include "party/table_chat.h"
#include "party/table_host.h"

namespace account {
class AccountService;
}
namespace analysis {
class MatchHistory;
}
namespace audio {
class GameAudio;
}
namespace hub {
class HomeHost;
}
namespace online {
class Session;
}
namespace party {
class PartyOnlineUi;
}
namespace social {
class PartyChat;
class ProfilePopup;
class SocialUi;
}  // namespace social
namespace voice {
class VeldorVoice;
}

namespace stage {

class GameResultOverlay;

// What the four-seat table screens use of the program around them: the clock, the sounds,
// the history, the account, the queue screen, the players' pictures, the voice, the result
// picture, the chat and player card, and the home they cover. Every service may be missing;
// each request then does nothing or answers no.
class TableServices final : public QObject, public party::TableHost {
    Q_OBJECT

public:
    // What the tables reach of the scene: known as soon as the hub exists.
    struct Scene {
        platform::FrameClock* clock = nullptr;
        // The owner of the game audio node, which the mode sounds look up by name.
        QObject* sound_owner = nullptr;
        // The home: the sound settings, the players' pictures and the Club page.
        ::hub::HomeHost* hub = nullptr;
        // Calls back when a peer's picture has come, while `context` lives.
        std::function<QMetaObject::Connection(QObject* context,
                                              std::function<void(const QString& user_id)>)>
            peer_avatar_ready;
        std::function<bool()> phone_layout;
        std::function<void()> toggle_fullscreen;
        // Hides the home and its scenery under a table screen, or shows them again.
        std::function<void(bool covered)> cover_home;
    };
    // The services behind the tables, once they are made.
    struct Services {
        account::AccountService* account = nullptr;
        online::Session* session = nullptr;
        audio::GameAudio* game_audio = nullptr;
        analysis::MatchHistory* match_history = nullptr;
        party::PartyOnlineUi* party_online = nullptr;
        social::SocialUi* social_ui = nullptr;
        voice::VeldorVoice* voice = nullptr;
        GameResultOverlay* result_overlay = nullptr;
        social::ProfilePopup* profile_popup = nullptr;
        social::PartyChat* party_chat = nullptr;
    };

    TableServices();
    ~TableServices() override;

    void setup(Scene scene);
    // The table chat binds to the party chat from then on.
    void setup(Services services);

    platform::FrameClock* frame_clock() override { return _scene.clock; }
    QObject* sound_stage() override { return _scene.sound_owner; }
    QWidget* sound_hub() override;
    bool phone_layout_active() const override;
    void play_cue(const QString& id) override;
    QJsonObject add_history_entry(const QJsonObject& entry) override;
    void track_match_start(const QString& mode) override;
    bool has_profile() const override;
    QString user_id() const override;
    bool send_server(const QJsonObject& msg) override;
    qint64 reading_age_ms(std::optional<qint64> at_ms) const override;
    bool table_choice(const QString& game) override;
    QString table_queue(const QString& game) override;
    void open_invite_picker(const QString& game) override;
    QImage avatar_texture(const QString& id) const override;
    QImage avatar_texture_for(const QVariantMap& info) const override;
    QMetaObject::Connection on_peer_avatar_ready(
        QObject* context, std::function<void(const QString& user_id)> callback) override;
    void voice_press() override;
    void voice_leave(const QString& reason) override;
    void voice_toggle_speaker() override;
    party::TableVoice table_voice() const override;
    void toggle_fullscreen() override;
    void cover_home(bool covered) override;
    bool result_overlay_showing() const override;
    bool show_result(const QString& result, int layer, std::function<void()> dismissed) override;
    void open_club() override;
    party::TableChat& table_chat() override;
    party::PlayerCard& table_player_card() override;

private:
    Scene _scene;
    Services _s;
    // The profile popup behind a small adapter, and a null chat until the services come.
    std::unique_ptr<party::PlayerCard> _card;
    std::unique_ptr<party::TableChat> _chat = std::make_unique<party::NullTableChat>();
};

}  // namespace stage
