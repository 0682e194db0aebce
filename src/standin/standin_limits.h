#pragma once

#include <QtGlobal>

class QSettings;

namespace standin {

// How much the stand-in lets one client (an address, a link, an account) take: connections,
// time without a finished request, queued output, sign-in failures and anonymous writes. The
// defaults suit one or a few players on a machine (scripts/play); tests and benchmarks that
// open hundreds of links from loopback raise them or turn them off. A count or rate of 0 means
// "no limit". Read from the [limits] section of the settings file.
struct StandinLimits {
    // Connections, counted over the game server and the auth service together.
    int max_connections = 1024;
    int max_connections_per_address = 64;
    int listen_backlog = 1024;
    // A connection must finish an HTTP request this long after it opened or after its last
    // answer; a link must authenticate (account or guest) this long after it opened; any link
    // that sends nothing for this long (three missed client pings) is closed.
    int request_timeout_ms = 10000;
    int auth_timeout_ms = 20000;
    int silent_timeout_ms = 30000;
    // Output a link's client has not read yet; past it the link is closed.
    qint64 max_queued_bytes = 4 * 1024 * 1024;
    // Messages a link sent that the server has not handled yet; past it the link is not read
    // until they are.
    qint64 max_inbound_bytes = 2 * 1024 * 1024;
    // Pings per link (the client sends one every 10 s): a burst, then so many a minute. Those
    // past it get no answer, and a link that keeps on is closed. The burst is wide: tests and
    // tools prove a link alive with a ping, and a pong costs little; it is floods it stops.
    int ping_burst = 300;
    int ping_per_minute = 120;
    // Read requests per link (lists, profiles, boards, histories): a burst, then so many a
    // second; past it they are refused "rate_limited". A screen asks a handful at once.
    int read_burst = 300;
    int read_per_second = 20;

    // Password hashing: worker threads (0 = chosen from the machine) and jobs waiting at most.
    int password_workers = 0;
    int password_queue = 64;
    // Sign-in failures: the first `free` get their answer at once, later ones are held back
    // for a delay that doubles each time, and from `max` on the key is refused (429) until
    // `signin_lock_s` have passed since its last failure. The account's `max` refuses only the
    // addresses that failed it; elsewhere the account only gets the delays.
    bool signin_limiter = true;
    int signin_account_free = 5;
    int signin_account_max = 10;
    int signin_address_free = 20;
    int signin_address_max = 100;
    int signin_delay_ms = 500;
    int signin_lock_s = 900;

    // Anonymous and tracking writes.
    int ui_burst = 20;
    int ui_per_minute = 60;
    int tracking_burst = 30;
    int tracking_per_minute = 120;
    int tracking_max_body = 64 * 1024;
    int tracking_max_rows = 20000;
    int ui_max_rows = 20000;
    int guest_new_burst = 10;
    int guest_new_per_hour = 30;
    // Online chess messages (queue, moves, draws, ...) per link: a burst, then so many a second.
    int match_burst = 30;
    int match_per_second = 10;
    // How long a dropped player keeps the seat of a running match.
    int match_grace_ms = 60000;
    // The global chat: the least time between two lines of one account.
    int gchat_gap_ms = 1000;
    // The four-seat tables: a queue that has waited this long is seated with bots in the
    // empty seats (longer than the queue screen's 30 s before its alone hint); a seat's turn;
    // how long a dropped player keeps the seat; a bot's think time; the pause after a
    // challenge while the clients show it, before the next round is dealt; how long a
    // finished table is kept for a player coming back; table messages per link.
    int party_bot_fill_ms = 45000;
    int party_turn_ms = 30000;
    int party_grace_ms = 60000;
    int party_bot_delay_min_ms = 1600;
    int party_bot_delay_max_ms = 3000;
    int party_round_pause_ms = 9400;
    int party_keep_ended_ms = 600000;
    int party_burst = 30;
    int party_per_second = 10;
    // A MARCHA REAL table's turn and bot think time (its own; the others above are shared).
    int marcha_turn_ms = 15000;
    int marcha_bot_delay_ms = 950;
    // What the clients show before a person's turn clock can run, added to that turn: at
    // XEQUE the opening (countdown, deck, deal and target) and each new deal with its target;
    // at MARCHA REAL the countdown, and each move's flight and animation (in percent).
    int party_start_show_ms = 11200;
    int party_deal_show_ms = 4300;
    int marcha_start_show_ms = 3700;
    int marcha_move_show_pct = 100;

    // Google sign-in requests waiting for their consent, and the length of a return address.
    int max_consents = 256;
    int max_redirect_chars = 2048;

    // Every per-address and per-link limit off, for load runs from one address.
    static StandinLimits unlimited();
    void read(QSettings& settings);
};

}  // namespace standin
