#pragma once

#include <QString>
#include <optional>

namespace rooms {

// Where the private-room server is. The room server is a program of its own, so it has an
// address of its own: VELDOR_ROOM_URL when set (even empty), else the key "room_url" of
// section "online" in the online.cfg beside the executable, else the game server's address
// from the resolver.
class RoomAddress {
public:
    struct Sources {
        std::optional<QString> room_url_env;  // VELDOR_ROOM_URL when set
        QString side_cfg;                     // online.cfg beside the executable
        QString resolver_url;                 // the game server's address

        static Sources current();
    };

    static QString url();
    static QString url(const Sources& sources);

    // The room client talks only over wss://, or over plain ws:// to this machine with a port.
    static bool allowed(const QString& address);
};

}  // namespace rooms
