#pragma once

#include <QString>

#include "protocol/social.h"
#include "standin/service.h"

namespace standin {

class SocialService;
class SocialStore;
class Standings;
class Store;

// The player card ("social_card"): one player's name, look, relation to the asker and results
// in one mode. It claims the whole type, so it sits beside the friends family's service and
// reads the same graph; it changes nothing.
//
// A player who blocked the asker is "missing" to them, as their profile is not found; a player
// the asker blocked reads "blocked", which offers no friendship button.
class CardService : public Service {
public:
    CardService(Store& store, Standings& standings, SocialStore& graph, SocialService& social);

    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;

    // The results of `user_id` in `mode`: the standings for a ranked mode, the casual games;
    // none for a mode this server keeps nothing of.
    std::optional<protocol::social::Results> results(const QString& user_id, const QString& mode);

private:
    Store& _store;
    Standings& _standings;
    SocialStore& _graph;
    SocialService& _social;
};

}  // namespace standin
