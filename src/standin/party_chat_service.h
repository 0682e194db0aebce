#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>

#include "standin/rate_limiter.h"
#include "standin/service.h"

class QWebSocket;

namespace standin {

class CrownShop;
class PartyRoom;
class PartyService;

// The chat of the four-seat tables: "party_chat_sync", "party_chat" and "party_emote" from a
// person seated at the room they name, answered as "party_chat_history", "party_chat_msg" and
// "party_chat_error". The seats are renumbered for each receiver (0 is the receiver). A text
// for everyone reaches every person at the table; one for the partner ("ally", only at a
// MARCHA REAL table) reaches the partner and comes back to the sender, and nobody else ever
// sees it, not even in the history. The sender's own copy is the echo. Texts are cleaned of
// control characters and 1-200 characters; an emote must be one the sender may use; each
// account is held to a message rate. The last 60 lines of each live table are kept.
class PartyChatService : public Service {
public:
    inline static constexpr int KEPT = 60;
    inline static constexpr int BURST = 6;
    inline static constexpr int PER_MINUTE = 30;

    using Sender = std::function<void(QWebSocket*, const QJsonObject&)>;

    PartyChatService(PartyService& tables, CrownShop& shop, Sender send);

    std::function<qint64()> now_ms;

    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;

    // The number of kept lines of a room.
    int kept(const QString& room_id) const { return int(_history.value(room_id).size()); }
    // Whether the seat `viewer` reads a line from `sender` on channel `to` (table seats).
    static bool sees(int sender, const QString& to, int viewer);

private:
    struct Kept {
        int seat = 0;  // the sender's seat in table order
        QString nickname;
        QString text;
        QString to;
        QString emote;
    };
    QJsonObject _line_for(const QString& room_id, const Kept& line, int viewer) const;
    void _deliver(const PartyRoom& room, Kept line);
    void _prune();

    PartyService& _tables;
    CrownShop& _shop;
    Sender _send;
    RateLimiter _rate;
    QHash<QString, QList<Kept>> _history;
};

}  // namespace standin
