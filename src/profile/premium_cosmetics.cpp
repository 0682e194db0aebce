/*
 * Finds badge art and title colours by id in the rule tables.
 */
#include "profile/premium_cosmetics.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include "cosmetics/theme_catalog.h"

namespace profile {

QImage PremiumCosmetics::badge_texture(QStringView id, bool small)
{
    if (id.isEmpty()) return {};
    QString path;
    for (const Badge& b : BADGES)
        if (b.id == id) path = (small ? b.small : b.large).toString();
    if (path.isEmpty()) return {};
    static QMutex mutex;
    static QHash<QString, QImage> cache;
    // Held over the load too, so threads asking for one picture do not load it side by side. A
    // failed load is not stored, and the next call tries again.
    QMutexLocker lock(&mutex);
    const auto found = cache.constFind(path);
    if (found != cache.constEnd()) return *found;
    const auto art = cosmetics::ThemeCatalog::texture(path);
    if (!art || art->isNull()) return {};
    cache.insert(path, *art);
    return *art;
}

QColor PremiumCosmetics::title_color(QStringView id)
{
    // A colour of 0 counts as none and gives the default.
    for (const Title& t : TITLES)
        if (t.id == id && t.colour) return QColor::fromRgb(t.colour);
    return QColor::fromRgb(DEFAULT_TITLE_COLOUR);
}

}  // namespace profile
