#pragma once

#include <QJsonObject>

namespace rooms {

// What the room client accepts from a server before any of it reaches the board: every cell
// on the board (or [-1, -1] where the protocol allows none), every piece code real, colours
// "w"/"b", counters whole and not negative, texts of a sane length. A message that fails is
// dropped whole, so a bad or buggy server can never put the board in a state it cannot
// draw or play.
class RoomMessageCheck {
public:
    static bool valid_state(const QJsonObject& state);
    static bool valid_welcome(const QJsonObject& welcome);
};

}  // namespace rooms
