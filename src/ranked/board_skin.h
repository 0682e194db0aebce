#pragma once

#include "ranked/match_skin.h"

namespace ranked {

// The themed match board skin of the desktop wood theme, node `BoardSkin`.
class BoardSkin : public MatchSkin {
public:
    inline static constexpr char NODE_NAME[] = "BoardSkin";
    explicit BoardSkin(QObject* parent = nullptr) : MatchSkin(QString::fromLatin1(NODE_NAME), parent) {}
};

}  // namespace ranked
