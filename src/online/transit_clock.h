#pragma once

#include <QtGlobal>
#include <deque>
#include <optional>

namespace online {

// What the link's pings tell about time on the wire: the round trip of each ping, and, when
// the server stamps its "pong" with its own clock, how that clock maps onto ours. A server
// reading (a clock snapshot) can then be placed in local time, so a clock counted down from
// it does not run one trip ahead of the server's.
//
// The offset comes from the sample with the lowest round trip, whose two legs can differ the
// least; the one-way delay is half the median round trip, the delay a message typically meets.
// All times are local monotonic milliseconds except `server_ms`.
class TransitClock {
public:
    inline static constexpr int SAMPLES = 6;  // about a minute of pings
    inline static constexpr int IN_FLIGHT = 8;
    // A reading older than this is taken as this old: the link would be dead by then.
    inline static constexpr qint64 MAX_AGE_MS = 25000;

    void ping_sent(qint64 local_ms);
    // A pong arrived at `local_ms`; it answers the oldest ping still in flight.
    void pong_received(qint64 local_ms, std::optional<qint64> server_ms);
    // A new connection: pings in flight are gone, and the server (perhaps restarted) may
    // count its clock from elsewhere. The round trips still describe the path.
    void new_connection();

    std::optional<qint64> round_trip_ms() const;
    std::optional<qint64> one_way_ms() const;
    // The local time of a server stamp, when a stamped pong has been measured.
    std::optional<qint64> to_local(qint64 server_ms) const;
    // How long before `now_ms` the server read a snapshot that arrived at `arrival_ms` with
    // the stamp `server_ms`: from the stamp when it can be placed, else one one-way delay
    // before the arrival, else the arrival itself. Within 0 and MAX_AGE_MS.
    qint64 reading_age(qint64 now_ms, qint64 arrival_ms, std::optional<qint64> server_ms) const;

private:
    struct Sample {
        qint64 round_trip = 0;
        std::optional<qint64> offset;  // server clock minus local clock
    };
    std::deque<qint64> _in_flight;
    std::deque<Sample> _samples;
};

}  // namespace online
