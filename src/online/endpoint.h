#pragma once

#include <QString>
#include <optional>

namespace online {

// Which game server this build talks to. Four sources are merged in a fixed order (the
// packaged online.cfg, online.local.cfg in editor builds, an online.cfg beside the executable
// in native builds, then VELDOR_SERVER_URL), and one of two guards applies: a test build must
// not reach production, a production build must not reach staging and must have an address.
//
// Stateless: every call reads the files and the environment again, so callers that want one
// address for the whole run keep the first answer.
class Endpoint {
public:
    // The build flags that steer the resolver.
    struct Flags {
        bool production = false;
        bool staging = false;
        bool editor = false;
        bool web = false;

        // This build's own flags (set by the build system).
        static Flags current();
    };

    // Where the sources lie. `current()` points at the packaged resources, the folder of the
    // executable and the process environment; tests give their own files and values.
    struct Sources {
        QString packaged_cfg;                   // online.cfg among the packaged resources
        QString packaged_local_cfg;             // online.local.cfg among the packaged resources
        QString side_cfg;                       // online.cfg beside the executable
        std::optional<QString> server_url_env;  // VELDOR_SERVER_URL when set (even empty)
        QString allow_production_env;           // VELDOR_ALLOW_PRODUCTION
        QString production_host;                // the production game server's host name

        static Sources current();
    };

    // The WebSocket address ("wss://…" or "ws://…") or the empty text (online play off).
    static QString server_url();
    static QString server_url(const Flags& flags, const Sources& sources);

    // Test-build guard: empty when the address is the production address (case and one
    // trailing "/" ignored) or names the production host, unless `allow`.
    static QString non_production_guard(const QString& address, const QString& production_address,
                                        bool allow, const QString& production_host = {});
    // Production guard: empty for a build that is also "staging", an empty address, an
    // address naming "staging", or the staging address itself. A plain "ws://" address to a
    // host other than this machine is refused too: the link carries the player's tokens.
    static QString production_guard(const QString& address, const QString& staging_address,
                                    bool also_staging);

    // "ws://" to 127.0.0.1, ::1 or localhost.
    static bool is_loopback_ws(const QString& address);
};

}  // namespace online
