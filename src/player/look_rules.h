#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariantMap>
#include <QtGlobal>
#include <array>

namespace player {

// What the player holds that opens looks: the memberships, the items bought or won in the
// season pass, and the highest league reached. Every rule below judges against one of these,
// so the caller says whose rights count (the local ones, or only what the server granted).
struct Holdings {
    bool founder = false;
    bool club = false;
    bool legend = false;
    QStringList owned;
    int highest_league = 0;

    bool owns(QStringView id) const;
};

// The whole system's rules for badges, titles and frames: the catalogs, what unlocks each
// item, the lock texts, the automatic choice, the look actually worn for a stored choice, and
// which part of another player's received look is drawn. No instances and no state.
class LookRules {
public:
    struct Named {
        QStringView id;
        QStringView name;
    };
    struct Badge {
        QStringView id;
        QStringView name;
        QStringView large;  // packaged art, empty for none
        QStringView small;
    };
    struct Title {
        QStringView id;
        QStringView text;
        quint32 colour = 0;  // 0xRRGGBB; 0: the default title colour
    };

    static const std::array<Badge, 5> BADGES;
    static const std::array<Title, 22> TITLES;
    static const std::array<Named, 16> FRAMES;        // the offered frames, in order
    static const std::array<Named, 8> EXTRA_FRAME_NAMES;  // named art frames never offered
    static const std::array<QStringView, 11> LEAGUE_NAMES;
    static constexpr quint32 DEFAULT_TITLE_COLOUR = 0xf6d27a;

    LookRules() = delete;

    static QString requirement(QStringView kind, QStringView id);
    static bool allowed(QStringView kind, QStringView id, const Holdings& held);
    static QString lock_hint(QStringView kind, QStringView id);
    static QString auto_badge(bool founder, bool club);
    static QString auto_title(bool founder, bool club, bool legend);
    static QString auto_frame(bool founder, bool club);
    static QString effective(QStringView kind, QStringView pref, const Holdings& held);

    // The drawn part of a received look (any map with optional `badge`, `title`, `frame`).
    static QString public_badge(const QJsonObject& look);
    static QString public_title(const QJsonObject& look);
    static QString public_frame(const QJsonObject& look);
    static QString public_badge(const QVariantMap& look);
    static QString public_title(const QVariantMap& look);
    static QString public_frame(const QVariantMap& look);

    static QString title_text(QStringView id);
    static int elo_index(QStringView id);

    static bool is_badge(QStringView id);
    static bool is_title(QStringView id);
    static bool is_frame(QStringView id);  // one of the 16 offered
    static bool is_pass_title(QStringView id);
    static QString badge_name(QStringView id);
    static QString frame_name(QStringView id);  // offered or named art frames; else empty
};

}  // namespace player
