#pragma once

#include <QImage>
#include <QString>

#include "player/look_rules.h"

namespace platform {
class FrameClock;
}

namespace profile {

// What the badge, frame, title and emote galleries ask of their owner (the home hub): what
// the player holds, the stored choices and the current picture. The galleries never apply
// anything; the owner does, through its own setters.
class LookGalleryHub {
public:
    virtual ~LookGalleryHub() = default;
    // The memberships, owned items and league reached that the rules judge by.
    virtual player::Holdings holdings() const = 0;
    // The stored choice of "badge", "frame" or "title" ("auto", "" or an item id).
    virtual QString cosmetic_pref(const QString& kind) const = 0;
    // The picture the player wears now (photo or avatar); null for none.
    virtual QImage current_picture() const = 0;
    // The league of the player's league profile, "madeira" without one.
    virtual QString current_league() const { return QStringLiteral("madeira"); }
    // What moves the animated frames of the previews; null leaves them still.
    virtual platform::FrameClock* frame_clock() const { return nullptr; }
};

}  // namespace profile
