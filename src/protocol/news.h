#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "chess/result.h"
#include "protocol/fields.h"

// The game server's news: a JSON feed over HTTP (GET PATH on the game server's address), of
// items for the news cards and lines for the home's banner.
namespace protocol::news {

inline constexpr QLatin1StringView PATH{"/news"};

// The kinds of item, each with its tab.
inline constexpr QLatin1StringView UPDATE{"atualizacao"};
inline constexpr QLatin1StringView NEWS{"noticia"};
inline constexpr QLatin1StringView CHAMPIONSHIP{"campeonato"};
inline constexpr QLatin1StringView EVENT{"evento"};
inline constexpr std::array<QLatin1StringView, 4> KINDS{UPDATE, NEWS, CHAMPIONSHIP, EVENT};

struct Item {
    QString id;
    QString kind;
    QString title;
    QString body;
    QString published_at;  // ISO date-time
    bool pinned = false;
    QString button_label;   // empty: no button (not sent)
    QString button_action;  // empty: not sent

    bool operator==(const Item&) const = default;
};

struct Feed {
    QList<Item> items;
    QStringList banners;
};

QJsonObject write(const Feed& feed);
// Every item an object with its texts; the buttons may be left out.
chess::Result<Feed> read_feed(const QJsonObject& feed);

}  // namespace protocol::news
