#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "chess/result.h"
#include "standin/party_queue.h"
#include "standin/party_room.h"
#include "standin/rate_limiter.h"
#include "standin/service.h"

class QWebSocket;

namespace standin {

class Links;
struct StandinLimits;

// The four-seat tables ("party_queue", "party_queue_cancel", "party_action", "party_leave"):
// one queue per game, then one room per table, each run by its game's own class. The service
// knows who sits where; a message names a room, and is judged against the seat the sender's
// account holds there, never against what the client says of itself.
//
// A player whose link drops keeps the seat for the grace time and is seated again, with
// `party_start` marked resumed, when the account signs in on a new link; after it a bot takes
// the seat. A room nobody holds a seat in any more is dropped, and so is a finished one after
// a while; a message for a room that is gone is answered `party_none`.
class PartyService : public QObject, public Service {
    Q_OBJECT

public:
    struct Settings {
        qint64 bot_fill_ms = 45000;
        qint64 grace_ms = 60000;
        qint64 keep_ended_ms = 600000;
        PartyRoom::Timing timing;
        PartyRoom::Timing marcha_timing{15000, 950, 950, 0};
        int message_burst = 30;
        int messages_per_second = 10;
        int tick_ms = 25;
    };
    using Sender = std::function<void(QWebSocket*, const QJsonObject&)>;

    static Settings settings_from(const StandinLimits& limits);

    PartyService(Settings settings, Sender send, QObject* parent = nullptr);

    // Monotonic milliseconds; the server's clock.
    std::function<qint64()> now_ms;
    // The player record (nickname and public look) of an account.
    std::function<QJsonObject(const QString& user_id)> record_of;
    // The account sits in a chess match that has not finished.
    std::function<bool(const QString& user_id)> in_match;
    // A person's final place at a table of the game.
    std::function<void(const QString& user_id, const QString& game, int place)> placed;
    // A table played to its end, before its places are told.
    std::function<void(const PartyRoom& room)> ended;
    // The clock of the server's pongs, stamped on every snapshot so a client can place a
    // turn's deadline on its own clock (none: no stamp).
    std::function<qint64()> clock_ms;
    // A MARCHA REAL table about to seat one person with three bots: counted as a match
    // against the bots under the daily rule; the refusal to show, or empty when it may start.
    std::function<QString(const QString& user_id)> bots_only_start;

    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;

    // The account signed in on this link: a seat it holds is resumed there. One whose seat a
    // bot took while it was away hears `party_none` instead, so the table it still shows ends
    // there (after a restart the server knows of no seat: the client's `party_resume` asks).
    void signed_in(QWebSocket* socket, const QString& user_id);
    void link_closed(QWebSocket* socket);
    // The account is being deleted: out of every queue, its seats given to bots.
    void forget(const QString& user_id);
    // Two friends from an accepted invitation: queued as one group of two ("online"), or
    // seated at once with two bots ("bots"). The reason when it cannot be done.
    chess::Result<bool> start_pair(const QString& game, const QString& table, QWebSocket* a,
                                   const QString& a_id, QWebSocket* b, const QString& b_id);
    // Whether the account holds a seat at a table that has not finished, or waits in a queue.
    bool busy(const QString& user_id) const;
    // Queues filled, bots and timers, graces, rooms dropped.
    void tick();

    int room_count() const { return int(_rooms.size()); }
    PartyRoom* room(const QString& id) const;
    // The room the account sits at, or null.
    PartyRoom* room_of(const QString& user_id) const;

private:
    void _queue(const Call& call);
    void _cancel(const Call& call);
    void _action(const Call& call);
    void _leave(const Call& call);
    void _resume(const Call& call);
    // Why the game cannot be queued for, or empty.
    QString _refusal(const QString& game, const QString& user_id) const;
    void _join(const QString& game, PartyQueue::Group group);
    void _fill(const QString& game);
    void _status(const QString& game);
    // The group's other members learn that the wait ended for them.
    void _break_group(const PartyQueue::Group& group, const QString& gone);
    PartyRoom& _open_room(const QString& game, const QList<PartyQueue::Group>& groups);
    void _finished(PartyRoom& room);
    void _leave_seat(PartyRoom& room, int seat, bool walked_away);
    void _drop_if_deserted(const QString& room_id);
    PartyQueue::Member _member(QWebSocket* socket, const QString& user_id) const;

    Settings _settings;
    Sender _send;
    PartyQueue _queue_of;
    QHash<QString, std::shared_ptr<PartyRoom>> _rooms;
    QHash<QString, QString> _seated;  // user id -> room id
    // Accounts whose seat went to a bot while their link was away, until they are back.
    QSet<QString> _seat_lost;
    QHash<QWebSocket*, TokenBucket> _rates;
    QTimer _ticker;
};

}  // namespace standin
