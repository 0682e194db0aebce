#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace account {
class AccountService;
class AccountUi;
}  // namespace account
namespace party {
class PartyOnlineUi;
class PartyScreen;
}  // namespace party
namespace ranked {
class RankedController;
}
namespace social {
class SocialUi;
}
namespace voice {
class VeldorVoice;
}

namespace stage {

// The switchboard of the four-seat modes and the match voice: the server's party messages
// reach the queue screen and the tables, the queue screen's choices open a table, the seats
// are asked for after a reconnect, and the voice follows the match being played.
class PartyRouter final : public QObject {
    Q_OBJECT

public:
    inline static constexpr double VOICE_POLL_S = 0.25;

    struct Services {
        account::AccountService* account = nullptr;
        account::AccountUi* account_ui = nullptr;
        social::SocialUi* social_ui = nullptr;
        party::PartyOnlineUi* party_online = nullptr;
        voice::VeldorVoice* voice = nullptr;
        ranked::RankedController* ranked = nullptr;
        ranked::RankedController* casual = nullptr;
    };
    struct Hooks {
        // The stage's mode ("home", "ranked", "casual", …).
        std::function<QString()> mode;
        // A chess match is being played on the board (a table must not open over it).
        std::function<bool()> chess_match_running;
        // The home's table screen of a game (null before the home made it), and opening it.
        std::function<QObject*(const QString& game)> table_screen;
        std::function<void(const QString& game)> open_table;
    };

    void setup(Services services, Hooks hooks);

    // The table screen of "marcha" or "xeque", as the hub keeps it (null for another game or
    // before the hub made it).
    party::PartyScreen* party_screen(const QString& game) const;
    // An online table in a game is open.
    bool party_in_match() const;

    // One message of the party family, in the order the server sent them.
    void route_party_message(const QJsonObject& msg);
    // The link to the server was lost: the queue screen ends its search and, once the
    // account is back, the open tables ask for their seats.
    void link_lost();
    // Once the account is back on a new link after a loss, a four-seat table still shown
    // asks the server whether its seat is still there (party_start or party_none answers).
    void ask_party_seat_after_reconnect();
    // The player chose bots on the queue screen: the mode's screen opens and starts a match.
    void party_bots(const QString& game);
    // A guest's online table starts with the account overlay.
    void party_sign_in(const QString& game);

    // The match the voice belongs to: kind and match id, empty outside a human match.
    QVariantMap voice_context() const;
    void sync_voice();
    // Every VOICE_POLL_S of frame time the voice follows the match.
    void poll_voice(double delta);
    // A new voice error flashes once on an open online table; open tables redraw.
    void on_voice_changed();

private:
    void _open_party_screen(const QString& game);

    Services _s;
    Hooks _hooks;
    double _voice_poll = VOICE_POLL_S;
    QString _voice_last_error;
    bool _party_link_lost = false;
};

}  // namespace stage
