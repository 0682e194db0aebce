#pragma once

#include <functional>

#include "standin/rate_limiter.h"
#include "standin/service.h"

namespace standin {

class Accounts;
struct StandinConfig;

// The player's look ("acct_set_cosmetics"): each slot asked for must be one the account owns.
// The sending link is answered "acct_cosmetics_saved"; every other open link of the account
// is sent the account state with the new look, so the same player on another device wears
// it too.
class LookService : public Service {
public:
    // Look changes an account may make at once before "rate_limited" (then one a second).
    inline static constexpr int BURST = 20;

    LookService(const StandinConfig& config, Store& store, Accounts& accounts);

    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;

    // The account's look changed (its friends are shown the new one).
    std::function<void(const QString& user_id)> changed;

private:
    const StandinConfig& _config;
    Store& _store;
    Accounts& _accounts;
    RateLimiter _changes;  // per account
};

}  // namespace standin
