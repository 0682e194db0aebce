#pragma once

#include <QString>
#include <QStringList>

#include "chess/rules.h"

namespace audio {

// What the game audio reads of the board each frame. The cues come from comparing two of
// these, never from being told that a move happened, so any board (the local board, a room
// client's resync, a server position) sounds the same way.
struct BoardSnapshot {
    bool game_started = false;
    bool game_over = false;
    QString status;      // the board status text
    int move_count = 0;  // plies played
    chess::Board pieces;
    chess::Cell last_from = chess::EMPTY;
    chess::Cell last_to = chess::EMPTY;
    QStringList captured_white;
    QStringList captured_black;
    bool promotion_pending = false;
    QString visual_theme = QStringLiteral("wood");
    // The move animation: pieces in flight, progress 0..1 and duration in seconds.
    int move_anim_pieces = 0;
    double move_anim_t = 1.0;
    double move_anim_len = 0.0;
};

}  // namespace audio
