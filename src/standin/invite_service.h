#pragma once

#include <QHash>
#include <QString>
#include <functional>

#include "chess/result.h"

#include "protocol/invites.h"
#include "standin/rate_limiter.h"
#include "standin/service.h"

class QWebSocket;

namespace standin {

class Accounts;
class Links;
class MatchEngine;
class SocialStore;

// Match invitations ("invite_"): a player invites an online friend; the server keeps the
// invitation for a minute, tells both of every change, and on acceptance starts the match for
// exactly these two. A player has at most one open invitation, sent or received, so a card
// never has to choose between two. Every request is judged against the stored invitation and
// friendship, never against what the client believes.
class InviteService : public Service {
public:
    // Invitations a player may open at once, then one more every SEND_PERIOD_MS: a friend's
    // screen is not to be flooded with cards.
    static constexpr int SEND_BURST = 5;
    static constexpr qint64 SEND_PERIOD_MS = 10'000;

    InviteService(Accounts& accounts, Links& links, SocialStore& graph, MatchEngine& matches);

    // Monotonic milliseconds; the server's clock, replaced by tests.
    std::function<qint64()> now_ms;
    // An accepted invitation to a four-seat table: the two queued together ("online") or
    // seated with bots ("bots"); the reason when it cannot start.
    std::function<chess::Result<bool>(const QString& game, const QString& table, QWebSocket* a,
                                      const QString& a_id, QWebSocket* b, const QString& b_id)>
        start_table;
    // The account waits in a table queue or sits at a table that has not finished.
    std::function<bool(const QString& user_id)> at_table;

    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;
    // The account's open invitations, to a link that has just signed in.
    void send_snapshot(QWebSocket* socket, const QString& user_id);
    // Ends the invitations whose minute is over.
    void sweep();
    // The account is being deleted: its invitations end as cancelled.
    void forget(const QString& user_id);
    int open_count() const { return int(_open.size()); }

private:
    struct Open {
        QString id;
        QString from;  // user ids
        QString to;
        QWebSocket* from_link = nullptr;  // the sender's link; checked before each use
        QString mode;
        QString game;   // chess, or a four-seat game
        QString table;  // the four-seat games: bots or online
        QString status;
        qint64 expires_at = 0;
    };

    void _send(const Call& call, const QString& me);
    void _respond(const Call& call, const QString& me);
    protocol::invites::Invite _record(const Open& open, const QString& viewer);
    protocol::invites::Person _person(const QString& user_id);
    // Tells both players and, for a final status, drops the invitation.
    void _update(Open open, const QString& status, const QString& message = {});
    // A signed-in link of the account, `preferred` when it is still one.
    QWebSocket* _link_of(const QString& user_id, QWebSocket* preferred) const;
    const Open* _open_of(const QString& user_id) const;
    void _refuse(const Call& call, const QString& message, const QString& invite_id = {});

    Accounts& _accounts;
    Links& _links;
    SocialStore& _graph;
    MatchEngine& _matches;
    QHash<QString, Open> _open;  // by id
    RateLimiter _sends;          // per sending account
};

}  // namespace standin
