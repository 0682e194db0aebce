/*
 * Counts down two chess clocks in whole milliseconds, one side at a time, by the deltas passed to
 * tick. A side is reported as flagged only while its clock is active, so check before stopping or
 * switching it.
 */
#include "bot/local_clock.h"

#include <algorithm>
#include <cmath>

#include "chess/rules.h"

namespace bot {

void LocalClock::reset(std::int64_t ms)
{
    _white_ms = std::max<std::int64_t>(0, ms);
    _black_ms = _white_ms;
    _active = 0;
}

void LocalClock::start(char color)
{
    _active = (color == chess::WHITE || color == chess::BLACK) ? color : 0;
}

void LocalClock::tick(double seconds)
{
    // The negated comparison also turns away NaN, which has no integer value.
    if (_active == 0 || !(seconds > 0.0)) return;
    const auto ms = static_cast<std::int64_t>(std::llround(seconds * 1000.0));
    std::int64_t& left = _active == chess::WHITE ? _white_ms : _black_ms;
    left = std::max<std::int64_t>(0, left - ms);
}

std::int64_t LocalClock::remaining_ms(char color) const
{
    if (color == chess::WHITE) return _white_ms;
    if (color == chess::BLACK) return _black_ms;
    return 0;
}

char LocalClock::flagged() const
{
    if (_active == 0) return 0;
    return remaining_ms(_active) <= 0 ? _active : 0;
}

}  // namespace bot
