/*
 * Stands in for the two interfaces the board talks to: a driver that runs a real rules game, and a
 * room link that records what it is sent. A requested move is looked up among the legal moves,
 * then either waits for a choice of piece or is played, which changes the rules, copies them to
 * the board and shows the move. The driver holds a reference to the board, so the board must
 * outlive it.
 */
#pragma once

#include <QJsonObject>
#include <QString>
#include <utility>
#include <vector>

#include "chess/rules.h"
#include "world/board_model.h"
#include "world/match_driver.h"
#include "world/room_link.h"

namespace world_test {

// A driver that keeps a real chess::Rules game and writes the board the way drivers must.
// `interact` stands for "the person may move now" (the bot thinking when false).
class FakeDriver : public world::MatchDriver {
public:
    explicit FakeDriver(world::BoardModel& board) : _board(board)
    {
        active = true;
        status = QStringLiteral("playing");
        rules.reset();
    }

    bool interact = true;
    int restarts = 0;
    std::vector<std::pair<chess::Cell, chess::Cell>> requests;
    std::vector<char> promotions;

    bool can_interact() const override { return interact && !_board.settings_open; }
    std::vector<chess::Cell> legal_from(chess::Cell cell) const override
    {
        return can_interact() ? rules.legal_from(cell) : std::vector<chess::Cell>{};
    }
    bool request_move(chess::Cell from, chess::Cell to) override
    {
        // Recorded before any check, so refused requests count too.
        requests.push_back({from, to});
        if (!can_interact()) return false;
        std::vector<chess::Move> matches;
        for (const chess::Move& m : rules.legal_moves())
            if (m.from == from && m.to == to) matches.push_back(m);
        if (matches.empty()) return false;
        // Several matches mean a promotion: b7 to b8 gives one move per piece. The rules stay
        // unchanged until promote picks one; true here means accepted, not yet played.
        if (matches.size() > 1) {
            promotion_choices = matches;
            _board.promotion_pending = true;
            _board.promotion_color = rules.turn;
            _board.promotion_cell = to;
            _board.selected = chess::EMPTY;
            _board.legal_moves.clear();
            _board.cancel_drag();
            return true;
        }
        play(matches.front(), false);
        return true;
    }
    bool promote(char kind) override
    {
        promotions.push_back(kind);
        for (const chess::Move& m : promotion_choices) {
            if (m.promotion == kind) {
                // Copied first, because m refers into the list cleared next.
                const chess::Move chosen = m;
                promotion_choices.clear();
                play(chosen, false);
                return true;
            }
        }
        return false;
    }
    void restart() override
    {
        ++restarts;
        rules.reset();
        write();
    }

    // Plays a move as the driver would (the opponent's move when `emphasize`).
    void play(const chess::Move& move, bool emphasize)
    {
        // show_move gets only the old position, so it is saved before the rules change, and write
        // must put the new one on the board first.
        const chess::Board before = rules.board;
        rules.play(move);
        write();
        _board.show_move(before, move.from, move.to, emphasize);
    }
    void write()
    {
        // Selection, targets and drag belong to the old position and go with it. A stored premove
        // is left alone, so it can fire after the reply.
        _board.pieces = rules.board;
        _board.turn = rules.turn;
        _board.move_count = rules.ply;
        _board.selected = chess::EMPTY;
        _board.legal_moves.clear();
        _board.cancel_drag();
        _board.promotion_pending = false;
        _board.request_redraw();
    }

private:
    world::BoardModel& _board;
};

class FakeRoom : public world::RoomLink {
public:
    bool interact = true;
    std::vector<std::pair<QString, QJsonObject>> actions;

    bool can_interact() const override { return interact; }
    void send_action(const QString& action, const QJsonObject& data) override
    {
        actions.push_back({action, data});
    }
};

}  // namespace world_test
