#pragma once

class QString;

namespace social {

class FriendsRows;
class SocialUi;

// The screens whose content comes with the direct messages and the referral page: for now
// each says plainly that it is not there yet, so the way in and the way back already work
// ("dm", "ref").
class FriendsPendingScreens {
public:
    FriendsPendingScreens() = delete;

    static constexpr char TITLE_NAME[] = "PendingTitle";

    static void build(SocialUi& hub, FriendsRows& rows, const QString& screen);
};

}  // namespace social
