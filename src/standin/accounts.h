#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "protocol/account.h"
#include "standin/link.h"
#include "standin/look_rules.h"
#include "standin/match_engine.h"
#include "standin/store.h"

class QWebSocket;

namespace standin {

class CrownShop;
class Links;
class Purchases;
class Standings;
struct StandinConfig;

// What the game server's services read about accounts: the state an account's links are
// sent, what it may wear, and who sends on a link. Worked out from the stores every time,
// never taken from a client.
class Accounts {
public:
    inline static constexpr qint64 NICKNAME_LOCK_S = 30LL * 24 * 3600;

    // The open rhythms of each family, as the states and the queues know them.
    struct Modes {
        QStringList ranked;
        QStringList casual;
    };

    Accounts(const StandinConfig& config, Store& store, Standings& standings, Purchases& purchases,
             CrownShop& shop, Links& links, std::function<QString()> http_origin);

    Modes modes;
    // An account state told the account its rights, running until `club_until` (0: none).
    std::function<void(const QString& user_id, qint64 club_until)> rights_told;

    protocol::account::State state(const QString& user_id);
    // Sends the account state to every open link of the account but `except`.
    void push_state(const QString& user_id, QWebSocket* except = nullptr);
    protocol::account::BotProgress bot_progress(const QString& user_id,
                                                const QString& new_bot = {});
    // What the account may wear: its bot wins, best league, store items and memberships.
    LookRules::Owner owner(const QString& user_id);
    // Who sends on the link; the profile's record is read from the store only when asked.
    MatchEngine::Peer peer(const Link& link, bool with_record);
    // The address of the account's photo; empty without one.
    QString avatar_url(const Store::Profile& profile) const;

private:
    const StandinConfig& _config;
    Store& _store;
    Standings& _standings;
    Purchases& _purchases;
    CrownShop& _shop;
    Links& _links;
    std::function<QString()> _http_origin;
};

}  // namespace standin
