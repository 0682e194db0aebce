#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace account {
class AccountService;
class AccountUi;
}  // namespace account
namespace analysis {
class MatchRecorder;
}
namespace bot {
class Controller;
}
namespace online {
class RoomClient;
}
namespace ranked {
class RankedController;
class RankedUi;
}  // namespace ranked
namespace social {
class MatchChat;
class ProfilePopup;
class SocialUi;
}  // namespace social
namespace voice {
class VeldorVoice;
}
namespace world {
class World;
}

namespace stage {

// The life of an online chess match on the stage's board: a ranked or casual match found
// takes the board (the other controller and the bot let go, the record begun, the screen's
// HUD shown), the way back to its lobby, and its end reaching the standing and the record.
// A private room's game is recorded from its first move as the room's board starts.
class OnlineMatchFlow : public QObject {
    Q_OBJECT

public:
    struct Services {
        ranked::RankedController* ranked = nullptr;
        ranked::RankedController* casual = nullptr;
        ranked::RankedUi* ranked_ui = nullptr;
        ranked::RankedUi* casual_ui = nullptr;
        bot::Controller* bot = nullptr;
        analysis::MatchRecorder* recorder = nullptr;
        account::AccountService* account = nullptr;
        account::AccountUi* account_ui = nullptr;
        social::SocialUi* social_ui = nullptr;
        social::ProfilePopup* profile_popup = nullptr;
        social::MatchChat* match_chat = nullptr;
        voice::VeldorVoice* voice = nullptr;
        online::RoomClient* room = nullptr;
        world::World* board = nullptr;
        // The scene the board and the screens lie in, for mapping between them.
        QWidget* scene = nullptr;
    };
    // What the flow asks of the stage.
    struct Hooks {
        std::function<QString()> mode;
        std::function<void(const QString& mode)> set_mode;
        std::function<void(bool shown)> show_board;
        std::function<void()> clear_selection;
        std::function<void()> refresh_input;
        std::function<void()> layout;
        // The ranked standing changed: the unlocks that follow it are checked again.
        std::function<void()> standing_changed;
        // The home goes out of the way of the board; the player's name for the record.
        std::function<void()> hide_home;
        std::function<QString()> player_name;
    };

    explicit OnlineMatchFlow(QObject* parent = nullptr);
    ~OnlineMatchFlow() override;

    // Also points the draw banners of both screens at the board.
    void setup(const Services& services, Hooks hooks);

    void on_online_found(ranked::RankedController* controller, const QJsonObject& msg);
    void back_to_lobby(ranked::RankedController* controller);
    void on_online_finished(const QJsonObject& msg);
    // Begins the record of a private-room game when its board starts; asked every frame.
    void track_room_record();

private:
    void _follow_board(ranked::RankedUi* screen);

    Services _s;
    Hooks _hooks;
};

}  // namespace stage
