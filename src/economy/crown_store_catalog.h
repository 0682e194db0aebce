#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>

namespace economy {

// What the crown store sells for crowns, and the emotes every player has or the season pass
// awards. A stateless table: what the player owns comes from the server (the wallet).
class CrownStoreCatalog {
public:
    struct Item {
        QStringView id;
        QStringView kind;  // "title", "frame", "avatar" or "emote"
        QStringView name;
        int price = 0;
        bool valid() const { return !id.isEmpty(); }
    };
    struct Emote {
        QString id;
        QString text;
    };
    struct PassEmote {
        QStringView id;
        QStringView track;  // "free" or "club"
        QStringView text;
    };

    static constexpr int ITEM_COUNT = 49;
    static const std::array<Item, ITEM_COUNT> ITEMS;
    static const std::array<PassEmote, 5> PASS_EMOTES;
    static const std::array<std::pair<QStringView, QStringView>, 7> FREE_EMOTES;

    CrownStoreCatalog() = delete;

    // The items of one kind, in catalog order; empty for any other text.
    static QList<Item> of_kind(QStringView kind);
    // The store item of an id, or an invalid (empty) item.
    static Item item(QStringView id);
    // What a player owning `owned` may send: the free emotes, then the owned store emotes,
    // then the owned pass emotes.
    static QList<Emote> my_emotes(const QStringList& owned);
};

}  // namespace economy
