#pragma once

#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "world/board_model.h"

namespace room_server {

// One private room: its board (a headless model that judges and applies the moves), its two
// seats and what the server needs to keep the room fair.
struct Room {
    QString code;
    std::unique_ptr<world::BoardModel> game;
    int w = 0;  // connection id seated as White, 0 when free
    int b = 0;
    bool started = false;  // a second player joined; never goes back
    int revision = 0;
    std::vector<char> votes;  // colours that asked for a restart, each once
    qint64 touched = 0;       // Unix seconds of the last seating, leave, disconnect or move
    std::array<QString, 2> tokens;  // White's and Black's seat tokens
    std::array<QString, 2> names;   // the names the seats gave, for the other to read
    // Who opened the room, for the per-connection and per-address room limits.
    int creator = 0;
    QString creator_address;
    // The colour gave its seat up with "leave" (rather than dropping); once both have, nobody
    // is coming back and the room goes at once.
    std::array<bool, 2> left{false, false};

    static int index(char color) { return color == chess::WHITE ? 0 : 1; }
    int& seat(char color) { return color == chess::WHITE ? w : b; }
    int seat(char color) const { return color == chess::WHITE ? w : b; }
    bool has_vote(char color) const;
};

}  // namespace room_server
