/*
 * Switches the limits off as a group or overrides them one by one from the settings file. Both
 * work on the defaults set in the struct: unlimited() zeroes chosen fields of a fresh object, and
 * read() changes the fields whose keys are present. Neither checks how the numbers fit together.
 */
#include "standin/standin_limits.h"

#include <QSettings>
#include <type_traits>

namespace standin {

// Zero works as the off value for counts and rates, while the sign-in limiter has its own switch.
// Timeouts, byte caps, burst sizes, row caps and the chat gap keep their defaults, so a silent or
// slow link is still subject to them.
StandinLimits StandinLimits::unlimited()
{
    StandinLimits l;
    l.max_connections = 0;
    l.max_connections_per_address = 0;
    l.signin_limiter = false;
    l.ui_per_minute = 0;
    l.tracking_per_minute = 0;
    l.guest_new_per_hour = 0;
    l.match_per_second = 0;
    l.party_per_second = 0;
    l.ping_per_minute = 0;
    l.read_per_second = 0;
    return l;
}

void StandinLimits::read(QSettings& s)
{
    // `slot` is taken by reference with its own type, so one lambda fills both the int and the
    // qint64 fields: the value is read as 64 bits and then cast to the field's type. A missing key
    // leaves the field alone. A present key is stored as it parses, with no range check, and text
    // that is not a number becomes 0, which for a count or rate means no limit.
    const auto number = [&s](const char* key, auto& slot) {
        const QString name = QStringLiteral("limits/") + QLatin1String(key);
        if (s.contains(name))
            slot = static_cast<std::remove_reference_t<decltype(slot)>>(s.value(name).toLongLong());
    };
    number("max_connections", max_connections);
    number("max_connections_per_address", max_connections_per_address);
    number("listen_backlog", listen_backlog);
    number("request_timeout_ms", request_timeout_ms);
    number("auth_timeout_ms", auth_timeout_ms);
    number("silent_timeout_ms", silent_timeout_ms);
    number("max_queued_bytes", max_queued_bytes);
    number("max_inbound_bytes", max_inbound_bytes);
    number("ping_burst", ping_burst);
    number("ping_per_minute", ping_per_minute);
    number("read_burst", read_burst);
    number("read_per_second", read_per_second);
    number("password_workers", password_workers);
    number("password_queue", password_queue);
    // Read apart from the numbers because toLongLong() would turn the text "true" into 0 and so
    // switch the limiter off.
    if (s.contains(QStringLiteral("limits/signin_limiter")))
        signin_limiter = s.value(QStringLiteral("limits/signin_limiter")).toBool();
    number("signin_account_free", signin_account_free);
    number("signin_account_max", signin_account_max);
    number("signin_address_free", signin_address_free);
    number("signin_address_max", signin_address_max);
    number("signin_delay_ms", signin_delay_ms);
    number("signin_lock_s", signin_lock_s);
    number("ui_burst", ui_burst);
    number("ui_per_minute", ui_per_minute);
    number("tracking_burst", tracking_burst);
    number("tracking_per_minute", tracking_per_minute);
    number("tracking_max_body", tracking_max_body);
    number("tracking_max_rows", tracking_max_rows);
    number("ui_max_rows", ui_max_rows);
    number("guest_new_burst", guest_new_burst);
    number("guest_new_per_hour", guest_new_per_hour);
    number("match_burst", match_burst);
    number("match_per_second", match_per_second);
    number("match_grace_ms", match_grace_ms);
    number("gchat_gap_ms", gchat_gap_ms);
    number("party_bot_fill_ms", party_bot_fill_ms);
    number("party_turn_ms", party_turn_ms);
    number("party_grace_ms", party_grace_ms);
    number("party_bot_delay_min_ms", party_bot_delay_min_ms);
    number("party_bot_delay_max_ms", party_bot_delay_max_ms);
    number("party_round_pause_ms", party_round_pause_ms);
    number("party_keep_ended_ms", party_keep_ended_ms);
    number("party_burst", party_burst);
    number("party_per_second", party_per_second);
    number("marcha_turn_ms", marcha_turn_ms);
    number("marcha_bot_delay_ms", marcha_bot_delay_ms);
    number("party_start_show_ms", party_start_show_ms);
    number("party_deal_show_ms", party_deal_show_ms);
    number("marcha_start_show_ms", marcha_start_show_ms);
    number("marcha_move_show_pct", marcha_move_show_pct);
    number("max_consents", max_consents);
    number("max_redirect_chars", max_redirect_chars);
}

}  // namespace standin
