// The player's board colour and piece colour set on the board: they dress every board while
// it wears the wood theme (bot, local, online, rooms); under any other theme its palette and
// pieces rule.
#include "cosmetics/board_colors.h"
#include "hub/home_host.h"
#include "stage/stage.h"
#include "world/world.h"

namespace stage {

using cosmetics::BoardColors;

void Stage::_apply_board_colors()
{
    if (!game || !home) return;
    const bool wood = game->visual_theme == QLatin1String("wood");
    const QString board = wood ? home->effective_board_color() : QString();
    const QString pieces = wood ? home->effective_piece_color() : QString();
    const QString key = board + QLatin1Char('|') + pieces;
    if (key == _board_colors_applied) return;
    _board_colors_applied = key;

    const auto material = wood ? BoardColors::board_material(board) : nullptr;
    if (material) {
        game->set_board_color_material(world::World::BoardColorMaterial{
            material->light_color(), material->dark_color(), material->tinted()});
    } else {
        game->set_board_color_material(std::nullopt);
    }
    // "classicas" shows the board's own textures; the other sets bring pictures with regions.
    game->piece_override.clear();
    if (wood && pieces != BoardColors::CLASSICAS) {
        const BoardColors::PieceMap map = BoardColors::pieces(pieces, BoardColors::original_pieces());
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            game->piece_override.insert(it.key(), {it->texture, it->region});
    }
    game->update();
}

}  // namespace stage
