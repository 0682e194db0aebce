#pragma once

#include <QColor>
#include <QImage>
#include <QStringView>

#include "player/look_rules.h"

namespace profile {

// The look rules with their art: the badges' packaged pictures and the titles' colours.
class PremiumCosmetics : public player::LookRules {
public:
    PremiumCosmetics() = delete;

    static QImage badge_texture(QStringView id, bool small = true);
    static QColor title_color(QStringView id);
};

}  // namespace profile
