#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "chess/result.h"
#include "protocol/tickets.h"
#include "standin/rate_limiter.h"
#include "standin/service.h"

namespace standin {

class Links;

// The support tickets ("ticket_"), in a database of their own in the data folder. A player
// with a profile sends tickets and lists their own; only the operator (the key-guarded
// control path calls `control`) answers or closes one, which pushes `ticket_update` to every
// link of the ticket's account. A ticket names its account here, never from the client.
class TicketService : public Service {
public:
    // A player may send this many at once, then one a minute.
    inline static constexpr int SEND_BURST = 3;
    inline static constexpr int SENDS_PER_MINUTE = 1;
    inline static constexpr int LIST_MAX = 50;
    inline static constexpr int REPLY_MAX = 4000;

    explicit TicketService(Links& links);
    ~TicketService() override;
    TicketService(const TicketService&) = delete;
    TicketService& operator=(const TicketService&) = delete;

    chess::Result<bool> open(const QString& folder);
    void close();

    std::function<qint64()> now_s;
    std::function<qint64()> now_ms;

    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;

    // The operator's request: `ticket_id` with a `reply` (the ticket becomes answered) and/or
    // `status` "closed". The status and the JSON body of the answer.
    struct Reply {
        int status = 200;
        QJsonObject body;
    };
    Reply control(const QJsonObject& request);

    // The account's tickets, newest first.
    QList<protocol::tickets::Ticket> tickets(const QString& user_id, int limit = LIST_MAX);
    bool forget(const QString& user_id);

private:
    void _send(const Call& call);
    std::optional<protocol::tickets::Ticket> _ticket(const QString& ticket_id,
                                                     QString* user_id = nullptr);
    QString _created_text(qint64 at) const;

    Links& _links;
    RateLimiter _sends;
    QString _connection;
};

}  // namespace standin
