#include "online/transit_clock.h"

#include <algorithm>
#include <vector>

namespace online {

void TransitClock::ping_sent(qint64 local_ms)
{
    _in_flight.push_back(local_ms);
    // Pings a server never answered must not pair with later pongs forever.
    while (int(_in_flight.size()) > IN_FLIGHT) _in_flight.pop_front();
}

void TransitClock::pong_received(qint64 local_ms, std::optional<qint64> server_ms)
{
    // A pong without a ping of ours (an outside server's own, or one from before a reconnect)
    // measures nothing.
    if (_in_flight.empty()) return;
    const qint64 sent = _in_flight.front();
    _in_flight.pop_front();
    const qint64 round_trip = local_ms - sent;
    if (round_trip < 0) return;
    Sample s;
    s.round_trip = round_trip;
    // The server answered, as best we can tell, halfway through the round trip.
    if (server_ms) s.offset = *server_ms - (sent + round_trip / 2);
    _samples.push_back(s);
    while (int(_samples.size()) > SAMPLES) _samples.pop_front();
}

void TransitClock::new_connection()
{
    _in_flight.clear();
    for (Sample& s : _samples) s.offset.reset();
}

std::optional<qint64> TransitClock::round_trip_ms() const
{
    if (_samples.empty()) return std::nullopt;
    std::vector<qint64> trips;
    for (const Sample& s : _samples) trips.push_back(s.round_trip);
    std::sort(trips.begin(), trips.end());
    return trips[trips.size() / 2];
}

std::optional<qint64> TransitClock::one_way_ms() const
{
    const auto trip = round_trip_ms();
    if (!trip) return std::nullopt;
    return *trip / 2;
}

std::optional<qint64> TransitClock::to_local(qint64 server_ms) const
{
    const Sample* best = nullptr;
    for (const Sample& s : _samples)
        if (s.offset && (!best || s.round_trip < best->round_trip)) best = &s;
    if (!best) return std::nullopt;
    return server_ms - *best->offset;
}

qint64 TransitClock::reading_age(qint64 now_ms, qint64 arrival_ms,
                                 std::optional<qint64> server_ms) const
{
    qint64 read_at = arrival_ms;
    if (const auto local = server_ms ? to_local(*server_ms) : std::nullopt)
        read_at = *local;
    else if (const auto one_way = one_way_ms())
        read_at = arrival_ms - *one_way;
    // Nothing is read after it arrived: a later estimate is the estimate's error (or a server
    // clock that jumped), and the arrival is the better guess.
    read_at = std::min(read_at, arrival_ms);
    return std::clamp<qint64>(now_ms - read_at, 0, MAX_AGE_MS);
}

}  // namespace online
