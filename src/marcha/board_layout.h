#pragma once

namespace marcha {

// The index rules of the MARCHA REAL table: the 76 cells of the ring track in the pawns'
// direction, four arms of 19 cells, each beginning at its seat's gate. The rules take every
// gate and entrance from here.
struct BoardLayout {
    static constexpr int TRACK_LEN = 76;
    static constexpr int ARM = 19;

    // The seat's gate, where its pawns come out of home. Seats are 0..3 and not wrapped.
    static constexpr int gate_index(int seat) { return seat * ARM; }
    // The seat's entrance, two cells before its gate: from here its own pawns turn into the
    // throne lane (74, 17, 36, 55).
    static constexpr int entrance_index(int seat)
    {
        return ((seat * ARM - 2) % TRACK_LEN + TRACK_LEN) % TRACK_LEN;
    }
};

}  // namespace marcha
