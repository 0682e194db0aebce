#pragma once

#include <QJsonObject>

namespace social {

class FriendsRows;
class SocialUi;

// A player's profile page ("profile"): the picture, name, title and presence, the ranked
// standing (the best rhythm and one box per rhythm), the other modes, and the actions that
// fit the relation between the two players.
class FriendsProfilePage {
public:
    FriendsProfilePage() = delete;

    static constexpr int PICTURE = 92;
    static constexpr int SEAL = 40;
    static constexpr int ELO_BADGE = 64;
    static constexpr int RHYTHM_BADGE = 40;
    static constexpr double FADED = 0.45;

    static void build(SocialUi& hub, FriendsRows& rows);

private:
    static void _identity(SocialUi& hub, FriendsRows& rows, const QJsonObject& p);
    static void _standing(SocialUi& hub, FriendsRows& rows, const QJsonObject& p);
    static void _modes(FriendsRows& rows, const QJsonObject& p);
    static void _actions(SocialUi& hub, FriendsRows& rows, const QJsonObject& p);
};

}  // namespace social
