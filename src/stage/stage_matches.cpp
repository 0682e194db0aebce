// The stage's match flows: starting and resigning a bot match.
#include "bot/controller.h"
#include "hub/main_hub.h"
#include "online/room_client.h"
#include "social/match_chat.h"
#include "stage/desk_panel.h"
#include "stage/match_end.h"
#include "stage/stage.h"
#include "world/world.h"

namespace stage {

namespace {

// An unrecognised difficulty falls through to the last name, so the caption is never empty.
QString level_name_of(const QString& difficulty)
{
    if (difficulty == QLatin1String("medium")) return QStringLiteral("MÉDIO");
    if (difficulty == QLatin1String("hard")) return QStringLiteral("DIFÍCIL");
    if (difficulty == QLatin1String("expert")) return QStringLiteral("EXPERT");
    return QStringLiteral("FÁCIL");
}

}  // namespace

// The order matters: the old bot and any connection stop before the mode changes, and the
// captions, record and chat are filled in after the controller has started, because they read
// human_color back from it.
void Stage::start_bot_match(const QString& difficulty, const QString& side)
{
    // A question left open must not come back over the new match.
    if (!_modes.pending_navigation().isEmpty() && !_modes.navigation_confirmed())
        _modes.cancel_navigation();
    last_bot_side = side;  // 1
    _match_end->close_reward();
    _s->bot_controller->stop();  // 2
    online->cancel_connection();
    hub->hide_hub();
    _modes.set_mode(QStringLiteral("bot"));
    game->show();
    _s->bot_controller->start(game->model(), difficulty, side);  // 3
    const QString ladder_name = MatchEnd::ladder_name(difficulty);  // 4
    // A ladder opponent goes by its own name; the plain level name is used when MatchEnd has none
    // for this difficulty.
    bot_level_name = ladder_name.isEmpty() ? level_name_of(difficulty) : ladder_name;
    bot_side_name = _s->bot_controller->human_color == chess::WHITE ? QStringLiteral("BRANCAS")  // 5
                                                                : QStringLiteral("PRETAS");
    _s->recorder->begin(
        QStringLiteral("bot"),  // 6
        QString(QChar::fromLatin1(_s->bot_controller->human_color)), hub->player_name,
        ladder_name.isEmpty() ? QStringLiteral("Computador · ") + bot_level_name : ladder_name);
    _desk->show_bot_caption(mobile_layout.active(), _modes.mode(), bot_level_name,  // 7
                            bot_side_name);
    _s->match_chat->bind_local(ladder_name.isEmpty() ? QStringLiteral("Computador") : ladder_name,  // 8
                           QString(QChar::fromLatin1(_s->bot_controller->human_color)));
    // These come last because _refresh_input reads the mode and the captions set above, and gives
    // the board the focus only if it is already visible.
    _clear_selection();  // 9
    _refresh_input();
    _layout();
}

void Stage::resign_bot()
{
    // The mode check makes a late or stray call harmless to a match of another kind.
    if (_modes.mode() == QLatin1String("bot")) _s->bot_controller->resign();
}

}  // namespace stage
