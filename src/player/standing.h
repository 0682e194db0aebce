#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>

namespace account {
class AccountService;
}

namespace player {

// The player's ranked standing as the home and the look rules read it, node
// "PlayerStanding": the account's ranked map (rhythm -> league, pl, highest_league) reduced to
// one standing (the highest league, then the most league points, an earlier rhythm winning a
// full tie), and the unlock index (the greatest highest league over every rhythm, or every
// league while the server previews them). Frames, board colours and the league tiles follow
// `highest_league`, which never falls below the league stood in now.
class Standing : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "PlayerStanding";

    explicit Standing(QObject* parent = nullptr);

    // Follows the account: its ranked map while it has a profile, nothing otherwise.
    void setup(account::AccountService* account);
    // Reads the account again (a match result changes its map without a change signal).
    void refresh();

    void set_unlock_index(int index);
    void apply_ranked(const QVariantMap& ranked);

    int league() const { return _league; }
    int lp() const { return _lp; }
    // The highest league of the rhythm the standing comes from.
    int highest() const { return _highest; }
    int unlock_index() const { return _unlock; }
    // The one index every league unlock reads.
    int highest_league() const;
    QVariantMap ranked() const { return _ranked; }

    // {league 0..10, pl 0..100, mode, highest league..10}, or empty without any standing.
    static QVariantMap best(const QVariant& ranked);
    // The greatest highest league over every rhythm, 0 without any.
    static int unlock_index(const QVariantMap& ranked);

signals:
    void changed();

private:
    void _set(int unlock, const QVariantMap& ranked);

    QPointer<account::AccountService> _account;
    QVariantMap _ranked;
    int _unlock = 0;
    int _league = 0;
    int _lp = 0;
    int _highest = 0;
};

}  // namespace player
