#pragma once

#include <QString>
#include <functional>

#include "protocol/referral.h"
#include "standin/referral_store.h"
#include "standin/service.h"

namespace standin {

class Links;
class Purchases;
class Store;
struct ChessMatch;
struct StandinConfig;

// The invitations family ("ref_"): each account's code, the rules of the reward and its
// counts. An account created with a code is its owner's friend for good (never its own
// code). Once the friend has played out the rules' matches, each against a different person
// outside the inviter's circle (neither the inviter nor another account of the same code),
// both get Club days, at most `cap` friends of one inviter a calendar month (UTC); over the cap the
// friend still counts as qualified, unrewarded. The friend's first purchase gives the inviter
// more days.
class ReferralService : public Service {
public:
    inline static constexpr int CODE_LENGTH = 7;

    ReferralService(const StandinConfig& config, Store& store, Purchases& purchases, Links& links);

    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;

    // A profile was created with `ref` (already of the code's form, or empty).
    void profile_created(const QString& user_id, const QString& ref);
    // A finished match, `rated` when its result counts. It counts when played out: each side
    // made the economy's minimum of moves (an earlier resignation or abandonment does not).
    void match_ended(const ChessMatch& match, bool rated);
    // A confirmed payment of the account.
    void purchased(const QString& user_id);
    bool forget(const QString& user_id) { return _db.forget(user_id); }

    // Days were given: the account's rights changed (the server tells its links).
    std::function<void(const QString& user_id)> rights_changed;

    // The ref_info record of the account.
    protocol::referral::Info info(const QString& user_id);

private:
    void _count(const QString& user_id, const QString& opponent_id);
    // Gives the days once per reason and tells the account; false on a failed write.
    bool _give(const QString& user_id, int days, const QString& reason, const QString& message);
    int _rewarded_this_month(const QString& inviter);
    static QString _new_code();

    const StandinConfig& _config;
    Purchases& _purchases;
    Links& _links;
    ReferralStore _db;
};

}  // namespace standin
