/*
 * Turns a bot's ladder position into crowns: index 2 gives 100.
 */
#include "bot/bot_crowns.h"

#include "bot/bot_ladder.h"

namespace bot {

int BotCrowns::for_bot(const QString& bot_id)
{
    const int index = BotLadder::index_of(bot_id);
    return index < 0 ? 0 : BASE + STEP * index;
}

}  // namespace bot
