#pragma once

#include <QImage>
#include <QString>

namespace profile {

// What the badge, frame, title and emote galleries ask of their owner (the home hub): the
// player's entitlements, stored choices and current picture. The galleries never apply
// anything; the owner does, through its own setters.
class LookGalleryHub {
public:
    virtual ~LookGalleryHub() = default;
    virtual bool is_founder() const = 0;
    virtual bool club_active() const = 0;
    // A hub that does not track the legendary founder leaves it off.
    virtual bool is_legend() const { return false; }
    // The stored choice of "badge", "frame" or "title" ("auto", "" or an item id).
    virtual QString cosmetic_pref(const QString& kind) const = 0;
    // Copies the highest league reached into the rules before frames are judged; a hub that
    // keeps no league profile leaves the rules as they are.
    virtual void sync_highest_league() {}
    // The picture the player wears now (photo or avatar); null for none.
    virtual QImage current_picture() const = 0;
    // The league of the player's league profile, "madeira" without one.
    virtual QString current_league() const { return QStringLiteral("madeira"); }
};

}  // namespace profile
