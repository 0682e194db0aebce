#pragma once

#include <QLatin1StringView>
#include <QString>
#include <array>

namespace social {

class FriendsRows;
class SocialUi;

// The friends hub's invitation screens: the choice of rhythm or table for one friend
// ("invite_pick"), the friend picker a game opens ("invite_friends") and the way a card table
// is played ("invite_table"). They send nothing themselves: each choice goes through the hub's
// `send_invite`, whose sending mark keeps every button off until the server answers.
class FriendsInviteScreens {
public:
    FriendsInviteScreens() = delete;

    struct Rhythm {
        QLatin1StringView id;
        const char* name;  // UTF-8
        int minutes;
    };
    static constexpr std::array<Rhythm, 4> INVITE_MODES{{
        {QLatin1StringView("casual_3min"), "RELÂMPAGO", 3},
        {QLatin1StringView("casual_5min"), "RÁPIDA", 5},
        {QLatin1StringView("casual_10min"), "NORMAL", 10},
        {QLatin1StringView("casual_20min"), "CONVENCIONAL", 20},
    }};
    static constexpr char ROW_PREFIX[] = "PickFriend_";
    static constexpr char TITLE_NAME[] = "InviteTitle";
    static constexpr char SENDING_NAME[] = "InviteSending";
    static constexpr char SENDING[] = "Enviando convite…";

    // The game's name as the picker shows it ("" for an unknown game).
    static QString game_name(const QString& game);

    static void build_pick(SocialUi& hub, FriendsRows& rows);
    static void build_friends(SocialUi& hub, FriendsRows& rows);
    static void build_table(SocialUi& hub, FriendsRows& rows);
};

}  // namespace social
