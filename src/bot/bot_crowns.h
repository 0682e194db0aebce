#pragma once

#include <QString>

namespace bot {

// The crowns shown for beating a ladder bot: 50 for the first, 25 more for each later rung.
// Shown only; the balance changes through the economy's own messages, never here.
class BotCrowns {
public:
    inline static constexpr int BASE = 50;
    inline static constexpr int STEP = 25;

    BotCrowns() = delete;

    // 0 for an id outside the ladder.
    static int for_bot(const QString& bot_id);
};

}  // namespace bot
