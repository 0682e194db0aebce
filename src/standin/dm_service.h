#pragma once

#include <QString>
#include <optional>

#include "protocol/dm.h"
#include "standin/dm_store.h"
#include "standin/rate_limiter.h"
#include "standin/service.h"
#include "standin/store.h"

namespace standin {

class Links;
class SocialService;
struct StandinConfig;

// The direct messages family ("dm_"): pages of a conversation, a new message, read marks and
// the unread counts. A message goes through only between friends when neither blocks the
// other, judged on the stored relation at each send. The sender's link gets the message back
// with its `client_ref` as it came (its other links get it without); the peer's links get it
// and their new unread counts. `client_ref` never refuses nor merges a message: two sends
// with the same mark are two messages.
class DmService : public Service {
public:
    // Messages in one page.
    inline static constexpr int PAGE = 30;
    // A sender may send this many at once, then three a second: well above a person typing,
    // low enough that one account cannot flood a friend.
    inline static constexpr int SEND_BURST = 10;
    inline static constexpr int SENDS_PER_SECOND = 3;

    DmService(const StandinConfig& config, Store& store, Links& links, SocialService& social,
              DmStore& messages);

    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;

    // Friend id -> unread messages of the account; friends without any are left out.
    QMap<QString, int> unread(const QString& user_id);
    // Why `me` cannot write to `other`, or empty when they can.
    QString reason(const QString& me, const QString& other);

private:
    void _open(const Call& call);
    void _send(const Call& call);
    void _read(const Call& call);
    // The signed-in caller's profile, or none (refused).
    std::optional<Store::Profile> _caller(const Call& call);
    void _refuse(const Call& call, const QString& message, const QString& user_id = {});
    void _push_unread(const QString& user_id);

    const StandinConfig& _config;
    Store& _store;
    Links& _links;
    SocialService& _social;
    DmStore& _messages;
    RateLimiter _sends;  // per sending account
};

}  // namespace standin
