#pragma once

#include <QString>

namespace premium {

// Which payment addresses from the server may be opened: https always; plain http only on
// the stand-in's own loopback origin, the same host and port as the configured game server
// link when that link is a loopback one.
class PaymentLinks {
public:
    PaymentLinks() = delete;

    static bool openable(const QString& address, const QString& server_url);
};

}  // namespace premium
