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
// current match's record (moves read from the board's last move as the move count grows) and,
// for every mode but ranked and casual, finishes the record itself when the board's game is
// over, with the result read from the Board status text. Ranked and casual results come from
// the server through `finish_online`.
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
    Record current() const { return _current; }
    void mark_for_review();
    bool finish_online(const QString& match_id, const QString& outcome, const QString& reason = {});

    // One frame: reads the board.
    void watch();

    // The result a status text gives for a record of that mode and human colour; empty when
    // the text names no result.
    static QString result_from_status(const QString& status, const QString& mode,
                                      const QString& human_color);

signals:
    void finished(const analysis::MatchRecorder::Record& record);

private:
    void _finish(const QString& result, const QString& reason);

    QPointer<world::BoardModel> _board;
    Record _current;
    int _seen_moves = 0;
    chess::Board _seen_pieces;
    std::function<qint64()> _now;
};

}  // namespace analysis
