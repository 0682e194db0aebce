#pragma once

#include <QColor>
#include <QJsonObject>
#include <QString>

namespace social {

// How the table chat looks per game and how one of its lines reads. A line is formatted text
// in which every name and text another player sent is escaped, so it shows as typed and never
// acts as formatting.
struct PartyChatFormat {
    struct Theme {
        QColor button;
        QColor panel;
        QColor border;
        QColor text;
        QColor unselected;
    };
    // XEQUE's for any game but "marcha".
    static Theme theme(const QString& game);

    static constexpr QRgb OWN_NAME = 0xf4ce7f;
    static constexpr QRgb ALLY = 0x8fd6ff;
    static constexpr QRgb OTHER_NAME = 0xe8c78a;
    static constexpr QRgb EMOTE = 0xbcd4ff;
    static constexpr QRgb ALL_CHOSEN = 0xe9b23a;
    static constexpr QRgb ALLY_CHOSEN = 0x2f7fb0;
    static constexpr QRgb STATUS = 0xff9d86;

    // One table message record as a line of the list.
    static QString line(const QJsonObject& record);
};

}  // namespace social
