#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "analysis/match_record.h"
#include "chess/rules.h"

namespace platform {
class FrameClock;
}
namespace world {
class BoardModel;
}

namespace analysis {

// The match recorder, node `MatchRecorder`: it watches the board on every frame, keeps the
// current game's record (each new move read off the board's last move as the move count grows)
// and, for every mode but ranked and casual, finishes the record itself when the board's game
// is over, with the result read from the Board status text. Ranked and casual results come
// from the server through `finish_online`.
//
// `abort` ends a record left mid-way (the player went home): nothing is stored, and a later
// game on the same board that nobody began is never recorded into it.
class MatchRecorder : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "MatchRecorder";
    using Record = std::shared_ptr<MatchRecord>;

    explicit MatchRecorder(QObject* parent = nullptr);

    void setup(world::BoardModel& board, platform::FrameClock* clock);
    // Unix seconds; the system clock by default.
    void set_clock(std::function<qint64()> now) { _now = std::move(now); }

    void begin(const QString& mode, const QString& human_color, const QString& player_name,
               const QString& opponent, const QString& match_id = {});
    // Drops an unfinished record without a signal; a finished one stays current.
    void abort();
    Record current() const { return _current; }
    void mark_for_review();
    bool finish_online(const QString& match_id, const QString& outcome, const QString& reason = {});
    // Closes an online record whose match the server ended without a result, as "abandon",
    // so the game still reaches the history; same checks as `finish_online`.
    bool abandon_online(const QString& match_id, const QString& reason = {});

    // One frame: reads the board. Also called on every online state, so two moves that
    // arrive within one frame are both read.
    void watch();

    // The result a status text gives for a record of that human colour (empty: a local game)
    // with `side_to_move` to move on the board.
    static QString result_from_status(const QString& status, const QString& human_color,
                                      char side_to_move);

signals:
    void finished(const analysis::MatchRecorder::Record& record);

private:
    void _take_start_fen();
    // Takes a new move off the board into the current, unfinished record.
    void _read_board();
    void _finish(const QString& result, const QString& reason);
    bool _online_record(const QString& match_id) const;

    QPointer<world::BoardModel> _board;
    Record _current;
    int _seen_moves = -1;
    chess::Board _seen_pieces;
    std::function<qint64()> _now;
};

}  // namespace analysis
