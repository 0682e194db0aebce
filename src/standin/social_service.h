#pragma once

#include <QMap>
#include <QString>
#include <functional>

#include "protocol/social.h"
#include "standin/rate_limiter.h"
#include "standin/service.h"
#include "standin/social_store.h"
#include "standin/store.h"

class QWebSocket;

namespace standin {

class Accounts;
class Links;
class PresenceTracker;
class Purchases;
class Standings;
struct StandinConfig;

// The relation as the asking player sees it on the wire (the lists, profiles and cards alike):
// a block by the other is not told.
QString wire_relation(SocialStore::Relation r);

// The friends family ("social_"): the four lists, the nickname search, a player's profile, the
// actions between two players (request, accept, decline, cancel, remove, block, unblock) and
// reports. Every action is judged against the stored relation of the two, never against what
// the client believes; the other side's open links hear of a new request and of an accepted
// one, and friends hear of a new look or name ("friend_profile").
//
// A block ends the friendship and every request between the two. The blocked player can no
// longer ask the blocker, nor find them by search or open their profile; the blocker still
// finds the blocked, as "blocked".
class SocialService : public Service {
public:
    // Friend requests an account may send at once, then so many an hour.
    inline static constexpr int REQUEST_BURST = 10;
    inline static constexpr int REQUESTS_PER_HOUR = 30;
    inline static constexpr int REPORT_BURST = 5;
    inline static constexpr int REPORTS_PER_HOUR = 10;
    inline static constexpr int SEARCH_BURST = 20;
    inline static constexpr int SEARCHES_PER_MINUTE = 30;
    // Results of one search, at most.
    inline static constexpr int SEARCH_LIMIT = 20;

    SocialService(const StandinConfig& config, Store& store, Accounts& accounts,
                  Standings& standings, Purchases& purchases, Links& links, SocialStore& graph,
                  PresenceTracker& presence);

    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;

    SocialStore& graph() { return _graph; }
    // Whether `blocker` has blocked `blocked`: what a message or invitation must not pass.
    bool blocks(const QString& blocker, const QString& blocked)
    {
        return _graph.blocks(blocker, blocked);
    }
    // The account's look or name changed: its friends' links get the new record.
    void profile_changed(const QString& user_id);
    // A finished match of a mode outside the ranked standings, for one of its players.
    void add_result(const QString& user_id, const QString& mode, const QString& outcome);
    // Friend id -> unread direct messages, for the friends of "social_list"; unset: none.
    std::function<QMap<QString, int>(const QString& user_id)> unread_counts;
    // The last direct messages `from` sent `to` ({"text", "at"}, oldest first), which a report
    // keeps; unset: none.
    std::function<QJsonArray(const QString& from, const QString& to)> messages_from;
    // The account leaves every list of every player (its deletion).
    bool forget(const QString& user_id);

    // The record every social message shows of an account, without the per-list extras.
    protocol::social::Player player(const Store::Profile& profile);

private:
    void _list(const Call& call);
    void _search(const Call& call);
    void _profile(const Call& call);
    void _act(const Call& call, const QString& action);
    void _report(const Call& call);

    // The caller's account when it has a profile; else refuses with "auth_required".
    QString _caller(const Call& call);
    void _refuse(const Call& call, QLatin1StringView code, const QString& message,
                 const QString& user_id = {});
    QString _league_id(const QString& user_id);
    // Sends to every open link of the account.
    void _push(const QString& user_id, const QJsonObject& message);

    const StandinConfig& _config;
    Store& _store;
    Accounts& _accounts;
    Standings& _standings;
    Purchases& _purchases;
    Links& _links;
    SocialStore& _graph;
    PresenceTracker& _presence;
    RateLimiter _requests;  // per account
    RateLimiter _reports;
    RateLimiter _searches;
};

}  // namespace standin
