#pragma once

#include "standin/service.h"

namespace standin {

class Accounts;
struct StandinConfig;

// The ladder against the bots ("bot_"): a claimed win ("bot_victory") is replayed move by
// move before it counts; "bot_progress" asks for the bots beaten so far.
class BotService : public Service {
public:
    BotService(const StandinConfig& config, Store& store, Accounts& accounts);

    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;

private:
    void _victory(const Call& call);
    void _progress(const Call& call);

    const StandinConfig& _config;
    Store& _store;
    Accounts& _accounts;
};

}  // namespace standin
