#pragma once

#include <functional>

#include "standin/service.h"

namespace standin {

struct StandinConfig;

// The link's own upkeep: the heartbeat ("ping", answered "pong" within the link's ping rate)
// and the interface records the client reports ("ui_"), kept within their limits and never
// answered.
class LinkService : public Service {
public:
    // Pings past the rate, in a row, after which the link is closed.
    inline static constexpr int PINGS_REFUSED_MAX = 200;

    LinkService(const StandinConfig& config, Store& store);

    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;

    // The clock a "pong" tells: the one the match states' clock readings are stamped on.
    std::function<qint64()> clock_ms;

private:
    void _record(const Call& call);

    const StandinConfig& _config;
    Store& _store;
};

}  // namespace standin
