#pragma once

#include <QHash>
#include <QImage>
#include <QStringList>

#include "profile/look_gallery_hub.h"
#include "profile/premium_cosmetics.h"

namespace look_fixtures {

// A hub with the flags and choices a test sets; counts the league syncs it is asked for.
class FakeLookHub : public profile::LookGalleryHub {
public:
    bool founder = false;
    bool club = false;
    bool legend = false;
    QHash<QString, QString> prefs;
    QString league = QStringLiteral("madeira");
    int highest = 0;  // copied into the rules on every sync
    mutable int syncs = 0;
    QImage picture = [] {
        QImage img(64, 64, QImage::Format_ARGB32);
        img.fill(QColor(40, 160, 220));
        return img;
    }();

    bool is_founder() const override { return founder; }
    bool club_active() const override { return club; }
    bool is_legend() const override { return legend; }
    QString cosmetic_pref(const QString& kind) const override { return prefs.value(kind); }
    void sync_highest_league() override
    {
        ++syncs;
        profile::PremiumCosmetics::highest_league = highest;
    }
    QImage current_picture() const override { return picture; }
    QString current_league() const override { return league; }
};

// The rules keep the owned items and the highest league for the whole program; each test
// starts from a player who owns nothing.
struct CleanRules {
    CleanRules()
    {
        profile::PremiumCosmetics::shop_owned.clear();
        profile::PremiumCosmetics::highest_league = 0;
    }
    ~CleanRules()
    {
        profile::PremiumCosmetics::shop_owned.clear();
        profile::PremiumCosmetics::highest_league = 0;
    }
};

}  // namespace look_fixtures
