#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "chess/result.h"
#include "chess/rules.h"
#include "standin/chess_match.h"
#include "standin/rate_limiter.h"
#include "standin/service.h"
#include "standin/standings.h"

class QWebSocket;

namespace standin {

// The game server's online chess: a queue per rhythm id of each family ("ranked_5min",
// "casual_10min", ...), pairing of two waiting links or, when nobody comes in time, a match
// against the computer (our own search, run on worker threads so no other match waits on it),
// authoritative chess and clocks, draw offers, resignation, casual rematches, reconnection
// within a grace period, and per-player results with the league points kept in the database.
//
// Every message it sends carries its family's prefix ("ranked_found", "casual_state", ...).
// Every claim of a client is checked here again: who sits where, whose turn it is, the move
// itself, whether a draw may be offered, whether a rematch is possible.
class MatchEngine : public QObject, public Service {
    Q_OBJECT

public:
    struct Settings {
        qint64 ai_wait_ms = 8000;       // a lone player meets the computer after this
        std::string ai_level = "medium";
        qint64 grace_ms = 60000;        // a dropped player may come back within this
        qint64 start_ms = 3000;         // the countdown between found and the first move
        qint64 keep_finished_ms = 10 * 60 * 1000;
        int ranked_draw_min_ply = 20;
        int casual_draw_min_ply = 2;
        int tick_ms = 50;
        // How many places the top league of each rhythm holds; a player who would rise into
        // a full one waits at 100 PL.
        int challenger_slots = 50;
        // Match messages per link: a burst, then so many a second (0: no limit).
        int message_burst = 30;
        int messages_per_second = 10;
        // Tests steer the computer: when set, it answers with this instead of searching (no
        // move makes it resign, as a failed search does).
        std::function<std::optional<chess::Move>(const chess::Rules&)> ai_pick;
    };
    // The sender of a message as the link knows it.
    struct Peer {
        QString identity;  // "u:<user id>" or "g:<guest digest>"; empty for an anonymous link
        QString user_id;
        bool account = false;
        // Nickname and public look (empty nickname: no profile yet); needed, and filled, only
        // for a queue request.
        QJsonObject record;
    };
    using Sender = std::function<void(QWebSocket*, const QJsonObject&)>;
    using TextSender = std::function<void(QWebSocket*, const QString&)>;
    using OpenModes = std::function<QStringList(const QString& kind)>;

    MatchEngine(Standings& standings, Sender send, OpenModes open_modes,
                QObject* parent = nullptr);
    ~MatchEngine() override;

    Settings settings;
    // Monotonic milliseconds; tests replace it and call `tick` themselves.
    std::function<qint64()> now_ms;
    // Sends a message already written as JSON text (the states); without it the text is read
    // back into an object for `Sender`.
    TextSender send_text;
    // The clock of the message limit, real time even while a test holds `now_ms` still.
    std::function<qint64()> rate_now_ms;

    // Who sends on a link, with the player record when `with_record` (a queue request).
    std::function<Peer(const Link&, bool with_record)> peer_of;
    // A match was found, and one ended: `winner` is the seat that won (-1: a draw), `rated`
    // false when the result does not count. The players' presence and results follow them.
    std::function<void(const ChessMatch&)> started;
    std::function<void(const ChessMatch&, int winner, bool rated)> ended;

    // The types of the two match families.
    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;
    void receive(QWebSocket* socket, const Peer& peer, const QJsonObject& msg);
    void link_closed(QWebSocket* socket);
    // Starts, flag falls, lapsed grace periods, lonely queue entries, old finished matches.
    void tick();

    Standing standing(const QString& user_id, const QString& mode) { return _standings.get(user_id, mode); }
    Standings& standings() { return _standings; }
    int match_count() const { return int(_matches.size()); }
    // Whether the account sits in a match that has not finished.
    bool playing(const QString& user_id) const;
    int waiting_count() const;
    const ChessMatch* match(const QString& id) const;
    // An account is being deleted: its open matches end as its resignation, it leaves every
    // queue, and nothing more is written or sent for it.
    void forget(const QString& user_id);
    // Starts a casual match of `mode` for exactly these two players (an accepted
    // invitation), each leaving any queue first: the match's id, or why it cannot start.
    chess::Result<QString> start_pair(const QString& mode, QWebSocket* a, const Peer& pa,
                                      QWebSocket* b, const Peer& pb);
    // Cuts a seated player's link, as a network fault would (tests, load runs).
    void drop_link(const QString& match_id, int seat);

private:
    struct Waiting {
        QWebSocket* socket = nullptr;
        Peer peer;
        qint64 since = 0;
    };

    void _queue(QWebSocket* socket, const Peer& peer, const QString& kind, const QJsonObject& msg);
    void _cancel(QWebSocket* socket, const Peer& peer, const QString& kind);
    void _sync(QWebSocket* socket, const Peer& peer, const QString& kind, const QString& id);
    void _move(QWebSocket* socket, const Peer& peer, ChessMatch& m, const QJsonObject& msg);
    void _draw(QWebSocket* socket, const Peer& peer, ChessMatch& m, const QString& what);
    void _rematch(QWebSocket* socket, const Peer& peer, ChessMatch& m, bool want);

    ChessMatch& _create(const QString& kind, const QString& mode, const Seat& a, const Seat& b,
                        bool random_colours);
    void _start_playing(ChessMatch& m, qint64 now);
    void _play(ChessMatch& m, const chess::Move& move, qint64 now);
    // `rated` false: the standings stay as they were.
    void _finish(ChessMatch& m, int winner, const QString& reason, bool rated = true);
    void _abandoned(ChessMatch& m, qint64 now);
    // Sends the state to the seated players; returns it as sent.
    QString _broadcast(const ChessMatch& m);
    void _send_rematch(const ChessMatch& m);
    void _think(ChessMatch& m);
    void _computer_moved(const QString& id, int ticket, std::optional<chess::Move> move);
    void _leave_finished(const QString& identity, const QString& except_id = {});
    Seat _seat(QWebSocket* socket, const Peer& peer, const QString& mode);
    Seat _computer(const QString& mode, int league);

    void _error(QWebSocket* socket, const QString& kind, const char* code, const QString& text);
    void _send(QWebSocket* socket, const QJsonObject& msg);

    Standings& _standings;
    Sender _sender;
    OpenModes _open_modes;
    QHash<QString, QList<Waiting>> _queues;  // rhythm id -> waiting links, oldest first
    QHash<QString, std::shared_ptr<ChessMatch>> _matches;
    QHash<QWebSocket*, TokenBucket> _rates;
    // The end of each finished match as each of its players was told it, kept for a player
    // who was away then: a sync for it is answered with these for `keep_finished_ms`, also
    // after the seat was given up or the match let go. Keyed by identity and match id.
    struct Kept {
        QString kind;
        QString state;
        QJsonObject result;
    };
    QHash<QString, Kept> _kept;
    std::deque<std::pair<qint64, QString>> _kept_order;  // finish time and key, oldest first
    void _keep(const ChessMatch& m, int seat, const QString& state, qint64 now);
    void _expire_kept(qint64 now);
    QTimer _ticker;
    QThreadPool _pool;
    int _tickets = 0;
    int _computers = 0;
};

}  // namespace standin
