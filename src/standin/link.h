#pragma once

#include <QString>
#include <memory>

#include "standin/rate_limiter.h"

namespace standin {

struct LinkFlow;

// One open WebSocket of the game server and who is on it.
struct Link {
    QString user_id;        // an account's link when not empty
    QString guest_digest;   // a guest's link when not empty
    QString session_id;     // the auth session of the account's access token
    QString address;        // the peer's address, as the connection budget counts it
    qint64 expires_at = 0;  // when that access token dies (Unix seconds)
    qint64 opened_ms = 0;
    qint64 heard_ms = 0;         // the last message received
    bool authenticated = false;  // an account or a guest was accepted once
    bool ui_link_seen = false;
    bool closing = false;  // being closed: nothing more is sent
    QString presence_for;  // the account whose friends' presence the link was sent
    TokenBucket ui;
    TokenBucket pings;
    TokenBucket reads;
    int pings_refused = 0;  // in a row
    // What waits between the link's thread and this one (null for a link made up in a test).
    std::shared_ptr<LinkFlow> flow;
};

}  // namespace standin
