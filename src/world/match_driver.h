#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "chess/rules.h"

namespace world {

// The object a board hands every decision about a game to: the bot controller (bot and
// local games) and the online match controller (ranked and casual) implement it. The board
// asks it for targets and hands it moves; the driver judges them with the full rules and
// writes the board's position, status and promotion state itself, then asks for a redraw.
//
// Duties towards the board (BoardModel):
// 1. On taking it: `online` none, `bot` this, `game_started` set, settings closed, sparks and
//    captured lists cleared (BoardModel::attach_driver does this).
// 2. After each position change: write `pieces`, `turn`, `move_count` (= ply); clear the
//    selection, targets, drag and promotion; set `game_over` and the status; redraw.
// 3. For each applied move: captured lists and `_spawn_capture`; `show_move(before, from, to,
//    emphasize)` with `emphasize` true when the mover is not the person at this device.
// 4. To open a promotion: candidates in `promotion_choices`, board `promotion_pending`,
//    `promotion_color`, `promotion_cell` (the target), selection cleared, drag cancelled.
// 5. On letting go while still the board's driver: BoardModel::detach_driver.
class MatchDriver : public QObject {
    Q_OBJECT

public:
    explicit MatchDriver(QObject* parent = nullptr);
    ~MatchDriver() override;

    // The seat of the person at this device; Black flips the board.
    char human_color = chess::WHITE;
    // The driver currently runs the board.
    bool active = false;
    // The driver's match state; premoves are allowed only in "playing" and "starting".
    QString status;
    // A two-player game on one device: no premoves. Drivers without local games leave it.
    bool local_mode = false;
    // Promotion moves waiting for the person's choice; empty otherwise.
    std::vector<chess::Move> promotion_choices;
    // The driver's game; the match recorder starts mid-game records from it.
    chess::Rules rules;

    // True only while the person may move now: false when inactive, paused, busy, while the
    // board's settings are open, when the game is over, and when it is not the person's turn.
    virtual bool can_interact() const = 0;
    // Legal targets, or empty when can_interact() is false.
    virtual std::vector<chess::Cell> legal_from(chess::Cell cell) const = 0;
    // Takes the person's move. With several candidates (a promotion) it opens the promotion
    // choice and returns true.
    virtual bool request_move(chess::Cell from, chess::Cell to) = 0;
    // Completes the open promotion with 'Q', 'R', 'B' or 'N'.
    virtual bool promote(char kind) = 0;
    // A new game, where the driver allows one.
    virtual void restart() = 0;
};

}  // namespace world
