#pragma once

class QString;

namespace social {

class FriendsRows;
class SocialUi;

// The confirmation screen ("confirm") and the questions the profile page and a conversation
// ask before removing, blocking or reporting.
class FriendsConfirm {
public:
    FriendsConfirm() = delete;

    static constexpr char CONFIRM_NAME[] = "ConfirmYes";
    static constexpr char CANCEL_NAME[] = "ConfirmCancel";

    // Asks `action` ("remove", "block", "report", "report_dm") about `nickname`.
    static void ask(SocialUi& hub, const QString& action, const QString& uid,
                    const QString& nickname);
    static void build(SocialUi& hub, FriendsRows& rows);
};

}  // namespace social
