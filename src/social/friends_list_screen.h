#pragma once

class QString;

namespace social {

class FriendsRows;
class SocialUi;

// The friends list ("list": requests received, friends by presence, requests sent, blocked
// players) and the nickname search ("search"), both under the search row.
class FriendsListScreen {
public:
    FriendsListScreen() = delete;

    static constexpr int FIELD_MAX = 16;
    static constexpr char REFERRAL_NAME[] = "OpenReferral";
    static constexpr char SEARCH_BUTTON_NAME[] = "FriendSearchGo";

    static void build_list(SocialUi& hub, FriendsRows& rows);
    static void build_search(SocialUi& hub, FriendsRows& rows);

private:
    static void _search_row(SocialUi& hub, FriendsRows& rows, const QString& text);
};

}  // namespace social
