#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace cosmetics {

class ThemeManager;

// One entry of the personalisation page's universe or piece-set list, read from the theme
// manager: what it is called, whether it is on show or chosen, and why it is locked.
struct ThemeChoice {
    QString id;      // a theme id; for piece sets also "classic", or empty to follow the universe
    QString title;   // in capitals, as the tile shows it
    bool selected = false;
    bool locked = false;
    QString hint;    // the lock hint, empty when unlocked
};

// The lists the personalisation page offers and the pictures of their tiles. The universes
// come first with the two of the premium offer, then the league rewards; the piece sets
// follow the catalog, after "follow the universe" and the classic set.
class ThemeChoices {
public:
    ThemeChoices() = delete;

    static QList<ThemeChoice> universes(const ThemeManager& manager);
    static QList<ThemeChoice> piece_sets(const ThemeManager& manager);

    // Why a theme or piece set is locked, in the words of the other looks' hints.
    static QString lock_hint(const QString& id);

    // The universe's arena art; the set's white king (the manager's classic one for
    // "classic" and the wood set, none for the empty id).
    static QImage universe_picture(const QString& id);
    static QImage piece_picture(const ThemeManager& manager, const QString& id);
};

}  // namespace cosmetics
