#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <array>
#include <functional>

class QWebSocket;

namespace standin {

// One seat of a four-seat table. A person holds it while `user_id` is set and `left` is not;
// a bot plays it otherwise.
struct PartySeat {
    QString user_id;
    QWebSocket* socket = nullptr;  // the person's link; null while it is away
    QString name;
    QJsonObject look;  // avatar_id, badge, title, frame, avatar_url
    bool left = false;
    qint64 away_since = -1;

    bool person() const { return !user_id.isEmpty() && !left; }
    bool bot() const { return !person(); }
};

// A four-seat table of one game, as the party service runs it: the seats, the links of the
// people at it, and the messages every game's table sends alike (start, error, presence,
// left). The game's own class judges the actions and keeps the time.
class PartyRoom {
public:
    static constexpr int SEATS = 4;
    using Seats = std::array<PartySeat, SEATS>;
    using Sender = std::function<void(QWebSocket*, const QJsonObject&)>;
    struct Timing {
        qint64 turn_ms = 30000;
        qint64 bot_min_ms = 1600;
        qint64 bot_max_ms = 3000;
        qint64 round_pause_ms = 9400;
        // What the clients show before a person's turn clock runs, added to that turn: the
        // opening, each new deal (XEQUE), each move's animation in percent (MARCHA REAL).
        qint64 start_show_ms = 0;
        qint64 deal_show_ms = 0;
        int move_show_pct = 0;
    };

    PartyRoom(QString id, Seats seats, Sender send, Timing timing);
    virtual ~PartyRoom() = default;
    PartyRoom(const PartyRoom&) = delete;
    PartyRoom& operator=(const PartyRoom&) = delete;

    virtual QString game() const = 0;
    // Deals and tells every seat: `party_start`.
    virtual void start(qint64 now) = 0;
    // One seat's action as it came; every answer is sent from here.
    virtual void act(int seat, const QJsonValue& action, qint64 now) = 0;
    // Bots, turn time-outs and the next round when their time has come.
    virtual void tick(qint64 now) = 0;
    virtual bool ended() const = 0;
    // 1 for the winner, then 4, 3, ... for those out in that order; 0 while not decided.
    virtual int placement(int seat) const = 0;

    const QString& id() const { return _id; }
    const Seats& seats() const { return _seats; }
    int seat_of(const QString& user_id) const;
    // No person holds a seat any more.
    bool deserted() const;
    qint64 ended_at() const { return _ended_at; }

    // `party_start` for the seat, a resumed one when it comes back.
    void send_start(int seat, bool resumed, qint64 now);
    // `party_error` with the seat's snapshot: nothing changed.
    void refuse(int seat, const QString& message, qint64 now);
    // The person's link came back (its own `party_start` first) or went away; the others
    // get "presence".
    void attach(int seat, QWebSocket* socket, qint64 now);
    void detach(int seat, qint64 now);
    // The person gave up the seat: a bot plays it from now on, the others get "left".
    void leave(int seat, qint64 now);

    // A person's action handed to the game, and its end; an action the game refused is no
    // move. A refusal outside an action (a message for another room) changes no count.
    void count_action(int seat)
    {
        ++_actions[size_t(seat)];
        _acting[size_t(seat)] = true;
    }
    void action_done(int seat) { _acting[size_t(seat)] = false; }
    int moves(int seat) const { return _actions[size_t(seat)] - _refused[size_t(seat)]; }

    // The server's clock of its pongs, which every snapshot is stamped with (none: no stamp).
    std::function<qint64()> stamp_clock;

    // The match ended; placements are final.
    std::function<void(PartyRoom&)> finished;

protected:
    virtual QJsonObject snapshot_for(int seat, qint64 now) const = 0;
    // A bot took the seat over in the middle of its turn.
    virtual void bot_took_over(int seat, qint64 now) = 0;
    using Snapshots = std::array<QJsonObject, SEATS>;
    // Each person's snapshot now (none for a bot's seat): events of one moment share them.
    Snapshots snapshots(qint64 now) const;
    // The event to every person at the table, each with its own snapshot and `extra(seat)`.
    void broadcast(QLatin1StringView ev, qint64 now,
                   const std::function<QJsonObject(int seat)>& extra = {});
    void broadcast(QLatin1StringView ev, const Snapshots& snapshots,
                   const std::function<QJsonObject(int seat)>& extra = {});
    void send(int seat, const QJsonObject& message) const;
    void mark_ended(qint64 now);
    QJsonArray players_for(int viewer) const;
    std::array<bool, SEATS> connected() const;

    Timing _timing;

private:
    QString _id;
    Seats _seats;
    Sender _send;
    qint64 _ended_at = -1;
    std::array<int, SEATS> _actions{};
    std::array<int, SEATS> _refused{};
    std::array<bool, SEATS> _acting{};

    QJsonObject _stamped(int seat, qint64 now) const;
};

}  // namespace standin
