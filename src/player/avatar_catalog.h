#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>

#include "cosmetics/avatar_groups.h"

namespace platform {
class AssetLocator;
}

namespace player {

// One avatar a player can wear. `source` is "initial", "shop", "pass", "club" or "founder"
// for the fixed lists, or the id of the ladder bot that rewards it; `league` is that bot's
// league ("" for the fixed lists).
struct AvatarEntry {
    QString id;
    QString name;
    QString source;
    QString league;

    bool is_empty() const { return id.isEmpty(); }
    friend bool operator==(const AvatarEntry&, const AvatarEntry&) = default;
};

// The fixed table of every avatar: ids, Portuguese names, where each comes from and where
// its art lies among the packaged pictures. Stateless; every function is a lookup. The
// avatars won on the bot ladder are read from the ladder catalog each time the entries are
// built, so a changed ladder file needs no change here.
//
// "warrior" is the default avatar of the whole program: readers fall back to it for an id
// that is missing, unknown, locked or without art.
class AvatarCatalog {
public:
    inline static constexpr QStringView DEFAULT_ID = u"warrior";
    inline static constexpr QStringView DEFAULT_ART = u"ui_v022/assets/profile_avatar.png";
    inline static constexpr QStringView PALADIN_ART = u"profile/paladin.png";
    inline static constexpr QStringView ART_DIR = u"profile/avatars/";

    // The groups, shared with the server's checks.
    inline static constexpr auto INITIAL = cosmetics::avatar_groups::INITIAL;
    inline static constexpr auto FREE_NEW = cosmetics::avatar_groups::FREE_NEW;
    inline static constexpr auto SHOP = cosmetics::avatar_groups::SHOP;
    inline static constexpr auto PASS_FREE = cosmetics::avatar_groups::PASS_FREE;
    inline static constexpr auto PASS_CLUB = cosmetics::avatar_groups::PASS_CLUB;
    inline static constexpr auto CLUB = cosmetics::avatar_groups::CLUB;
    inline static constexpr auto FOUNDER = cosmetics::avatar_groups::FOUNDER;
    inline static constexpr auto FOUNDER_MORE = cosmetics::avatar_groups::FOUNDER_MORE;
    inline static constexpr auto LEGEND = cosmetics::avatar_groups::LEGEND;

    // Ids with art of their own although no file of theirs may exist (archer and mage are cut
    // from a shared two-figure picture by the hub).
    inline static constexpr std::array<QStringView, 4> FIXED_ART{u"archer", u"mage", u"warrior",
                                                                 u"paladin"};

    inline static constexpr int FIXED_COUNT = 82;

    AvatarCatalog() = delete;

    // Every avatar in gallery order: the initial and free avatars, the ladder rewards, then
    // the shop, pass, Club and founder lists. Built afresh on every call.
    static QList<AvatarEntry> entries();
    // The same with the ladder bots given (tests, tools); `bots` as the ladder file has them.
    static QList<AvatarEntry> entries(const QJsonArray& bots);
    static QStringList ids();
    // The first entry with the id, or an empty entry.
    static AvatarEntry entry(const QString& id);

    // The table name; else the entry's name (a ladder reward without a table name is
    // "Avatar " and the bot's name); else the id itself.
    static QString display_name(const QString& id);
    // The name from the table alone, or empty.
    static QString table_name(const QString& id);

    static bool is_founder_avatar(const QString& id);
    static bool is_legend_avatar(const QString& id);
    // Avatars a player owns only after buying them or winning them in the season pass.
    static bool is_owned_avatar(const QString& id);
    static bool is_club_avatar(const QString& id);

    // The packaged art path, relative to the assets root.
    static QString art_path(const QString& id);
    static bool has_art(const QString& id);
    static bool has_art(const QString& id, const platform::AssetLocator& locator);

    // Every id that may ever need art: the fixed ids, the ladder reward ids of the name
    // table and "mage" / "paladin". The art generator paints from this list.
    static QStringList all_known_ids();
};

}  // namespace player
