#pragma once

#include <cstdint>

namespace bot {

// Both sides' time in a game against the computer: ten minutes each, no increment. One side's
// clock runs at a time; time is passed in by the frame clock's delta, never read from a wall
// clock, so a test can step exact amounts.
class LocalClock {
public:
    inline static constexpr std::int64_t BOT_MS = 600000;

    // Both sides get `ms` and no clock runs.
    void reset(std::int64_t ms = BOT_MS);
    // Runs that side's clock ('w' or 'b'); anything else runs none.
    void start(char color);
    void stop() { _active = 0; }
    // Takes the delta, rounded to whole milliseconds, off the running side, never below 0.
    void tick(double seconds);

    std::int64_t remaining_ms(char color) const;
    std::int64_t white_ms() const { return _white_ms; }
    std::int64_t black_ms() const { return _black_ms; }
    // The colour whose clock runs, or 0 when none does.
    char active() const { return _active; }
    // The colour whose clock runs and shows 0, else 0.
    char flagged() const;

private:
    std::int64_t _white_ms = BOT_MS;
    std::int64_t _black_ms = BOT_MS;
    char _active = 0;
};

}  // namespace bot
