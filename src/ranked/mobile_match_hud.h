#pragma once

#include "ranked/match_skin.h"

namespace ranked {

// The phone match HUD, node `MobileMatchHud`.
class MobileMatchHud : public MatchSkin {
public:
    inline static constexpr char NODE_NAME[] = "MobileMatchHud";
    explicit MobileMatchHud(QObject* parent = nullptr)
        : MatchSkin(QString::fromLatin1(NODE_NAME), parent)
    {
    }
};

}  // namespace ranked
