#pragma once

#include <QHostAddress>
#include <QStringList>
#include <functional>

#include "chess/result.h"

namespace room_server {

// Everything the room server is told: where it listens, its limits and its clocks. The
// defaults are the production values; the per-address limits exist so that one host cannot
// hold every slot, fill every room or guess codes, and are settings because loopback tests
// and the benchmark all come from 127.0.0.1.
struct RoomServerConfig {
    inline static constexpr quint16 DEFAULT_PORT = 8080;

    QHostAddress listen_address = QHostAddress::AnyIPv4;
    quint16 port = DEFAULT_PORT;  // 0 = any free port

    int max_rooms = 128;
    int max_connections = 512;
    int max_message_bytes = 8192;
    int max_messages_per_second = 20;
    // Frames beyond this never reach the server's code (the socket closes with 1009 itself).
    int inbound_buffer_bytes = 16384;
    qint64 unseated_timeout_ms = 20'000;
    qint64 empty_room_seconds = 1800;
    qint64 sweep_interval_ms = 20'000;
    // A seated socket that sends nothing for this long is closed (the client pings every 12 s).
    qint64 seated_silence_ms = 30'000;
    // A seat whose socket has been silent this long is taken over by a resume with its token.
    qint64 stale_seat_ms = 15'000;

    int max_connections_per_address = 16;
    int max_rooms_per_address = 2;
    int max_failed_joins_per_address = 10;
    qint64 failed_join_window_ms = 60'000;

    // How often the timed checks run (time-outs and the sweep).
    int step_interval_ms = 250;

    // Monotonic milliseconds and Unix seconds; tests set their own.
    std::function<qint64()> monotonic_ms;
    std::function<qint64()> unix_s;

    // The production defaults with the system clocks.
    static RoomServerConfig defaults();
    // Defaults, then PORT and VELDOR_ROOM_LISTEN from the environment, then the options
    // (--port, --listen and the per-address limits). "--help" fails with the help text.
    static chess::Result<RoomServerConfig> from_arguments(const QStringList& arguments);
};

}  // namespace room_server
