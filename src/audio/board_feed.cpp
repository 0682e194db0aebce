/*
 * Copies one frame of the board model into a plain snapshot, which the cue deriver can keep and
 * compare with the next one.
 */
#include "audio/board_feed.h"

#include "world/board_model.h"

namespace audio {

namespace {

QStringList codes(const std::vector<chess::Piece>& pieces)
{
    QStringList out;
    for (const chess::Piece& p : pieces) out.append(QString::fromStdString(p.code()));
    return out;
}

}  // namespace

BoardSnapshot BoardFeed::snapshot(const world::BoardModel& board, const QString& visual_theme)
{
    BoardSnapshot s;
    s.game_started = board.game_started;
    s.game_over = board.game_over;
    s.status = board.status;
    s.move_count = board.move_count;
    s.pieces = board.pieces;
    s.last_from = board.last_from;
    s.last_to = board.last_to;
    // Captures travel as piece codes, in list order; the deriver uses only the combined size of
    // both lists to notice a capture.
    s.captured_white = codes(board.captured_white);
    s.captured_black = codes(board.captured_black);
    s.promotion_pending = board.promotion_pending;
    s.visual_theme = visual_theme;
    // Only the count is kept, since cue timing just needs to know whether a piece is moving.
    s.move_anim_pieces = int(board.animation.move_anim.size());
    s.move_anim_t = board.animation.move_anim_t;
    s.move_anim_len = board.animation.move_anim_len;
    return s;
}

}  // namespace audio
