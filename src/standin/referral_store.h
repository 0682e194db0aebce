#pragma once

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

namespace standin {

class Store;

// The invitations in the stand-in's database: each account's code, and each account created
// through one (its inviter, its counted matches, when it qualified and what it earned). A
// friend's row is written once, so the inviter of an account never changes.
class ReferralStore {
public:
    struct Friend {
        QString inviter;
        int games = 0;
        qint64 qualified_at = 0;  // 0 while it has not finished its matches
        bool rewarded = false;    // both got the days of its qualification
        bool bought = false;      // the inviter got the days of its first purchase
    };
    struct Counts {
        int invited = 0;
        int qualified = 0;
    };

    explicit ReferralStore(Store& store);

    // The account's code, made on first ask with `make` until one is free; empty on failure.
    QString code(const QString& user_id, const std::function<QString()>& make);
    // The account that holds `code`, or empty.
    QString owner(const QString& code);
    // Records `friend_id` as invited by `inviter`; false when it already was or on failure.
    bool add_friend(const QString& friend_id, const QString& inviter, qint64 now);
    std::optional<Friend> friend_of(const QString& friend_id);
    // A counted match against `opponent_id`, once per opponent; the count after it, or -1.
    int count_game(const QString& friend_id, const QString& opponent_id);
    bool mark_qualified(const QString& friend_id, qint64 now, bool rewarded);
    bool mark_bought(const QString& friend_id);
    Counts counts(const QString& inviter);
    // Friends of `inviter` rewarded for qualifying in [from, to).
    int rewarded_between(const QString& inviter, qint64 from, qint64 to);
    // The account's code, its own row and those of the friends it invited, gone (its
    // deletion).
    bool forget(const QString& user_id);

private:
    bool _ok(const QString& sql, const QVariantList& values);

    Store& _store;
};

}  // namespace standin
