#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "analysis/analysis_report.h"
#include "analysis/engine_eval.h"
#include "analysis/match_record.h"
#include "chess/rules.h"

namespace analysis {

class Engine;
class EnginePool;

// The move analyser: replays a finished game, asks the engines about the position before and
// after every move, and judges each move by the analysis rules. The positions are searched
// side by side on the pool's engines, but the result is the serial one: `progress` comes in
// ply order (an answer is held until every earlier ply is done), a position's second-best
// search goes to the engine that evaluated it (its hash already knows the position), and the
// fair-play guard is looked at after every answer. A cancel, or a block by the guard, stops
// every engine and emits `cancelled` once; nothing is finished then.
class Analyzer : public QObject {
    Q_OBJECT
public:
    inline static constexpr int DEFAULT_DEPTH = 14;
    inline static constexpr int DEFAULT_MAX_MS = 1800;
    inline static constexpr int PV_KEEP = 6;

    explicit Analyzer(EnginePool* pool, QObject* parent = nullptr);

    int depth = DEFAULT_DEPTH;
    int max_ms_per_pos = DEFAULT_MAX_MS;
    bool running() const { return _running; }

    // Starts a run; false (and no signal) when one is already running or the record's start
    // position cannot be built.
    bool analyze(const MatchRecord& record);
    void cancel();

    // Figures of the last run: the summed milliseconds of every engine query, their number,
    // and the run's wall time from the first query to the report.
    qint64 engine_ms() const { return _engine_ms; }
    int queries() const { return _queries; }
    qint64 wall_ms() const { return _wall_ms; }

    // The material (centipawns) a move leaves en prise, for the sacrifice rule.
    static int sacrificed_cp(const chess::Rules& before, const chess::Move& move);
    // Every legal move but the played one, as UCI text (promotions with their letter), once.
    static QStringList other_moves(const chess::Rules& before, const QString& played);
    // The played move is the engine's best: the same text, or a promotion the engine wrote
    // without its letter.
    static bool same_move(const QString& played, const QString& best);

signals:
    void progress(int done, int total, const analysis::AnalysedMove& move);
    void finished(const analysis::AnalysisReport& report);
    void cancelled();

private:
    struct Position {
        chess::Rules rules;
        QString fen;
        // "mate", "stalemate", … for a finished position reached by a move: never asked.
        std::string terminal;
        enum class State { waiting, asked, done } state = State::waiting;
        EngineEval eval;
        Engine* engine = nullptr;  // the engine that evaluated it
    };
    struct Step {
        QString uci;
        chess::Move move;
        QString san;
        QString color;
        bool in_book = false;
        int sacrificed = 0;
        bool marked = false;
        bool played_is_best = false;
        enum class Second { unknown, none, needed, asked, done } second = Second::unknown;
        double second_win = -1.0;
    };

    void _begin(int generation);
    void _pump();
    void _pump_once();
    void _schedule_pump();
    int _next_position_for(Engine* engine) const;
    void _ask_position(Engine* engine, int index);
    void _ask_second(Engine* engine, int index);
    void _answered(int generation, Engine* engine, qint64 started,
                   const std::optional<EngineEval>& answer, bool* usable);
    void _position_done(int index);
    void _flush();
    AnalysedMove _judge(int index) const;
    void _stop_cancelled();
    void _end();

    QPointer<EnginePool> _pool;
    bool _running = false;
    int _generation = 0;
    bool _builtin = false;

    MatchRecord _record;
    AnalysisReport _report;
    std::vector<Position> _positions;
    std::vector<Step> _steps;
    QList<Engine*> _busy;
    int _emitted = 0;
    bool _pumping = false;
    bool _pump_again = false;
    bool _pump_queued = false;

    qint64 _engine_ms = 0;
    int _queries = 0;
    qint64 _wall_ms = 0;
    QElapsedTimer _wall;
};

}  // namespace analysis
