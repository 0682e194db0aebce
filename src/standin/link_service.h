#pragma once

#include "standin/service.h"

namespace standin {

struct StandinConfig;

// The link's own upkeep: the heartbeat ("ping", answered "pong") and the interface records
// the client reports ("ui_"), kept within their limits and never answered.
class LinkService : public Service {
public:
    LinkService(const StandinConfig& config, Store& store);

    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;

private:
    void _record(const Call& call);

    const StandinConfig& _config;
    Store& _store;
};

}  // namespace standin
