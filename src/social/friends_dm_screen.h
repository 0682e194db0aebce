#pragma once

#include <QString>

class QWidget;

namespace social {

class FriendsRows;
class SocialUi;

// The conversation with one friend ("dm"): the header with the peer's picture, name, presence
// and the report button; the message area with the bubbles (or the loading text, the error, the
// empty box) and the button for older messages; why sending is not possible; the field and
// ENVIAR. The state is the direct messages service's; the hub keeps the typed text across
// rebuilds and the message area's height.
class FriendsDmScreen {
public:
    FriendsDmScreen() = delete;

    static constexpr char HEADER_NAME[] = "DmHeader";
    static constexpr char PEER_NAME[] = "DmPeer";
    static constexpr char PRESENCE_NAME[] = "DmPresence";
    static constexpr char REPORT_NAME[] = "DmReport";
    static constexpr char SCROLL_NAME[] = "DmScroll";
    static constexpr char OLDER_NAME[] = "DmOlder";
    static constexpr char LOADING_NAME[] = "DmLoading";
    static constexpr char ERROR_NAME[] = "DmError";
    static constexpr char EMPTY_NAME[] = "DmEmpty";
    static constexpr char REASON_NAME[] = "DmReason";
    static constexpr char INPUT_NAME[] = "DmInput";
    static constexpr char SEND_NAME[] = "DmSend";

    static constexpr int AREA_MIN = 120;
    static constexpr int AREA_MAX = 560;
    static constexpr int AREA_FIRST = 240;

    static void build(SocialUi& hub, FriendsRows& rows);

    // The message area's height in logical units for the room left in the panel: `room` is the
    // panel's usable height (logical) and `others` the other items' heights with their spacing.
    static int area_height(double room, double others);
    // Works the message area's height out again for the body as it stands; true when it
    // changed (the panel is laid out again).
    static bool fit(SocialUi& hub, QWidget* body);
};

}  // namespace social
