#pragma once

#include <QImage>
#include <QString>

#include "protocol/dchat.h"

class QFont;
class QLabel;
class QWidget;

namespace platform {
class FrameClock;
}
namespace profile {
class PortraitHub;
}

namespace social {

// The rows of the administrator chat's message list: the administrator's on the left (picture,
// then the name with the crown over the bubble), the player's on the right (bubble, then the
// picture), system lines centred and muted. A bubble holds the emote row or the text, the gift
// card and the local time. Every text is plain.
class DirectChatRows {
public:
    inline static constexpr char ROW_NAME[] = "DirectChatRow";
    inline static constexpr char BUBBLE_NAME[] = "DirectChatBubble";
    inline static constexpr char TEXT_NAME[] = "DirectChatText";
    inline static constexpr char GIFT_NAME[] = "DirectChatGift";
    inline static constexpr char TIME_NAME[] = "DirectChatTime";
    inline static constexpr char EMPTY_NAME[] = "DirectChatEmpty";
    inline static constexpr char EMPTY_TEXT[] =
        "O administrador abriu um canal direto com você. Pode falar!";
    inline static constexpr char ADMIN_AVATAR[] = "social/art/dchat/admin_avatar.png";
    inline static constexpr char PLAYER_AVATAR[] = "social/art/dchat/player_avatar.png";
    inline static constexpr char CROWN[] = "social/art/dchat/crown.png";
    // Of the list's width: a longer line wraps.
    static constexpr double WRAP = 0.66;

    // The fixed pictures, read once by the window.
    struct Art {
        QImage admin;
        QImage player;
        QImage crown;
        static Art load();
    };
    // What a row is made with.
    struct Context {
        const Art* art = nullptr;
        QString admin_name;
        double list_width = 800;
        double px = 16;  // body text
        profile::PortraitHub* hub = nullptr;
        platform::FrameClock* clock = nullptr;
    };

    // "HH:MM" in the system's time zone from the first 19 characters of an ISO UTC time, or
    // empty for one shorter than 16 characters (or unreadable).
    static QString local_time(const QString& ts);
    static QString gift_title(const protocol::dchat::Gift& gift);
    static QString gift_line(const protocol::dchat::Gift& gift);

    // A label of plain text in `colour` (a CSS colour) on no background.
    static QLabel* plain_label(const QString& text, const QFont& font, const char* colour,
                               QWidget* parent);

    static QWidget* row(const protocol::dchat::Message& message, const Context& context);
    static QWidget* empty_line(const Context& context);
};

}  // namespace social
