#include "standin/link_service.h"

#include "protocol/fields.h"
#include "protocol/link.h"
#include "protocol/telemetry.h"
#include "standin/links.h"
#include "standin/standin_config.h"
#include "standin/store.h"

namespace standin {

namespace telemetry = protocol::telemetry;

LinkService::LinkService(const StandinConfig& config, Store& store) : _config(config), _store(store)
{
}

QList<QLatin1StringView> LinkService::prefixes() const
{
    return {protocol::link::PING, telemetry::PREFIX};
}

bool LinkService::answer(const Call& call)
{
    if (call.type == protocol::link::PING) {
        const StandinLimits& l = _config.limits;
        Link& link = call.link;
        if (!link.pings.take(_config.now_ms(), l.ping_burst, l.ping_per_minute, 60 * 1000)) {
            // Our client pings every 10 s; a link that keeps pinging past the limit is no
            // client of ours, and answering would only pile its pongs up.
            if (++link.pings_refused >= PINGS_REFUSED_MAX)
                call.links.close(call.socket, link, "pinging without end");
            return true;
        }
        link.pings_refused = 0;
        protocol::link::Pong pong;
        if (clock_ms) pong.server_ms = clock_ms();
        call.reply(protocol::link::write(pong));
        return true;
    }
    if (call.type == telemetry::LINK || call.type == telemetry::EVENT ||
        call.type == telemetry::HELLO || call.type == telemetry::SCREEN) {
        _record(call);
        return true;
    }
    return false;
}

void LinkService::_record(const Call& call)
{
    Link& link = call.link;
    // The one ui_link of an opening comes before the link authenticates; every other record
    // needs an account or a guest. What is not kept is dropped without a word.
    const bool opening = call.type == telemetry::LINK && !link.ui_link_seen;
    if (call.type == telemetry::LINK) link.ui_link_seen = true;
    if (!opening && link.user_id.isEmpty() && link.guest_digest.isEmpty()) return;
    const StandinLimits& l = _config.limits;
    if (!link.ui.take(_config.now_ms(), l.ui_burst, l.ui_per_minute, 60 * 1000)) return;
    if (call.text.size() <= 8192)
        _store.add_ui_record(call.type, call.text, _config.now_s(), l.ui_max_rows);
}

}  // namespace standin
