#pragma once

namespace social {

class FriendsRows;
class SocialUi;

// The inbox ("inbox"): the friends with unread direct messages, the most first.
class FriendsInboxScreen {
public:
    FriendsInboxScreen() = delete;

    static constexpr char TITLE_NAME[] = "InboxTitle";
    static constexpr char EMPTY_NAME[] = "InboxEmpty";
    static constexpr char ROW_PREFIX[] = "InboxRow_";
    static constexpr char ALL_NAME[] = "InboxAllFriends";

    static void build(SocialUi& hub, FriendsRows& rows);
};

}  // namespace social
