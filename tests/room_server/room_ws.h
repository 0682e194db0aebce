#pragma once

#include "json_ws.h"

namespace room_test {

// A client of the room server: its errors carry a message, and it answers a ping in order.
class Ws : public test_support::JsonWs {
public:
    Ws() : JsonWs(10000) {}
    // The text of the next error, or "" when none comes.
    QString error(int timeout_ms = 10000)
    {
        return wait(QStringLiteral("error"), timeout_ms).value(QStringLiteral("message")).toString();
    }
    // A round trip that the server answers in order: everything sent before it was handled.
    bool sync()
    {
        send({{"type", "ping"}});
        return !wait(QStringLiteral("pong")).isEmpty();
    }
};

}  // namespace room_test
