#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "analysis/engine.h"
#include "bot/bot_progress.h"
#include "bot/local_clock.h"
#include "search/search.h"
#include "chess/rules.h"
#include "world/board_model.h"
#include "world/match_driver.h"

namespace platform {
class FrameClock;
}

namespace bot {

class SearchRunner;

// The match driver of games against the computer and of local games for two on one device,
// node `BotController`. It keeps the game in a chess::Rules position, lets the person move
// through the board, makes the computer's moves and writes the board's position, status text
// and promotion state.
//
// The computer moves with the built-in search (on a worker thread, or in 10 ms slices on the
// main loop where threads are unavailable) or, for a ladder bot, with the UCI engine set up
// from the ladder catalog, falling back to the built-in search at the bot's fallback level.
//
// Stale work is dropped by a counter (`epoch`): restart, resignation, stop and a flag raise it,
// and a job's result counts only while the counter still has the value it had when the job
// began. Running jobs are never waited for.
//
// Everything time-driven advances by the frame clock's delta: the think delay, the ladder
// bot's minimum thinking time and the 10-minute clock. The bot's clock stands still while
// the bot is barred from moving (the match paused by the leave question, or the board's
// settings panel open): otherwise a player could win on time by keeping the bot barred.
class Controller : public world::MatchDriver {
    Q_OBJECT

public:
    inline static constexpr QStringView NODE_NAME = u"BotController";
    inline static constexpr QStringView ENGINE_NODE_NAME = u"BotEngine";
    inline static constexpr double THINK_DELAY = 0.25;   // seconds before the bot acts
    inline static constexpr double TIME_EPSILON = 1e-9;  // seconds
    inline static constexpr QStringView STATUS_IDLE = u"idle";
    inline static constexpr QStringView STATUS_PLAYING = u"playing";
    inline static constexpr QStringView STATUS_FINISHED = u"finished";
    inline static constexpr QStringView MODE_STOCKFISH = u"STOCKFISH";
    inline static constexpr QStringView MODE_FALLBACK = u"FALLBACK";
    inline static constexpr QStringView REJECTED_MOVE_ERROR =
        u"Bot returned a move rejected by the rules engine";

    using Guard = std::function<bool()>;

    explicit Controller(QObject* parent = nullptr);
    ~Controller() override;

    // Ticks with the frame clock; `guard` is true while engine use is forbidden (the
    // fair-play rule for the role "bot"); `progress` hears ladder victories (may be null).
    void setup(platform::FrameClock& clock, Guard guard, BotProgress* progress = nullptr);
    void set_guard(Guard guard) { _guard = std::move(guard); }
    void set_progress(BotProgress* progress) { _progress = progress; }

    // Test and platform knobs. Threads off runs every search cooperatively (browser builds
    // without threads). A seed of 0 or more makes searches and the ladder's picks repeatable.
    void set_threads_available(bool available) { _threads_ok = available; }
    void set_seed(std::int64_t seed) { _seed = seed; }
    // The outside engine the ladder's engine driver tries; its default lookup when unset.
    void set_engine_factory(analysis::Engine::TransportFactory factory);

    // A match against the computer: `level` is a ladder bot id or a difficulty, `side` is
    // "w", "b" or "random".
    void start(world::BoardModel& board, const QString& level, const QString& side);
    // A game for two on one device: no bot, no clock, no SAN log, no premoves.
    void start_local(world::BoardModel& board);
    // The person gives up the running match (bot matches only).
    void resign();
    // Lets go of the board and abandons all work; `status` stays as it was.
    void stop();
    // Set by the stage while it asks the player to confirm leaving.
    void set_paused(bool value);
    // Active, not local, and playing.
    bool in_match() const;

    // One frame of `delta` seconds.
    void advance(double delta);

    // The match driver.
    bool can_interact() const override;
    std::vector<chess::Cell> legal_from(chess::Cell cell) const override;
    bool request_move(chess::Cell from, chess::Cell to) override;
    bool promote(char kind) override;
    void restart() override;

    // State, read by the stage, the bot view and tests.
    world::BoardModel* game() const { return _game; }
    QString difficulty() const { return _difficulty; }
    QString bot_id() const { return _bot_id; }
    bool paused() const { return _paused; }
    bool thinking() const { return _thinking; }
    double think_delay() const { return _think_delay; }
    int epoch() const { return _epoch; }
    QString engine_mode() const { return _engine_mode; }
    const LocalClock& clock() const { return _clock; }
    char flagged() const { return _flagged; }
    bool resigned() const { return _resigned; }
    // The game's moves in Portuguese SAN, one per half-move; bot games only.
    const QStringList& san_log() const { return _san_log; }
    // The game's moves as UCI texts from the standard start.
    const QStringList& uci_log() const { return _uci_log; }
    // A built-in search or an engine job is under way (of any counter value).
    bool job_running() const;
    analysis::Engine* engine() const { return _engine; }

signals:
    // The game ended: "win", "loss" or "draw" for the person ("draw", "w" or "b" in a local
    // game), with the status text that says how.
    void finished(const QString& result, const QString& status);

private:
    struct EngineAnswer {
        chess::Move move;
        QString uci;
        QString kind;
        qint64 engine_ms = 0;
    };

    bool _guarded() const { return _guard && _guard(); }
    bool _bot_turn() const;
    bool _barred() const;
    char _bot_color() const { return chess::Rules::other(human_color); }
    bool _apply(const chess::Move& move);
    void _update_board();
    QString _status_text() const;
    void _raise_epoch_and_drop_jobs();
    void _abort_search();
    void _sync_clock();
    void _start_job();
    void _start_builtin();
    void _on_search_finished(std::optional<chess::Move> move, int job_epoch);
    void _prepare_engine();
    void _start_engine_job();
    void _deliver_engine_answer();
    void _announce_end();
    QString _thinking_name() const;
    bool _person_lacks_mating_material() const;

    QPointer<world::BoardModel> _game;
    QPointer<BotProgress> _progress;
    Guard _guard;

    QString _difficulty = QStringLiteral("easy");
    QString _bot_id;
    bool _paused = false;
    bool _thinking = false;
    double _think_delay = 0.0;
    int _epoch = 0;
    int _job_epoch = -1;
    std::optional<chess::Move> _completed;

    // The built-in search: one runner kept for every job (`_runner` is it while a job runs).
    // An abandoned cooperative job is dropped at once; an abandoned worker thread is left to
    // end on its own and holds back new jobs.
    SearchRunner* _searcher = nullptr;
    SearchRunner* _runner = nullptr;
    int _runner_job = -1;
    bool _runner_threaded = false;
    bool _threads_ok = true;
    std::int64_t _seed = -1;

    // The ladder's engine.
    analysis::Engine* _engine = nullptr;
    analysis::Engine::TransportFactory _engine_factory;
    bool _engine_factory_set = false;
    QString _engine_mode;
    int _start_seq = 0;  // raised by every start; an engine decision belongs to one start
    int _sf_job = -1;
    double _sf_waited = 0.0;  // frame seconds since the engine job began
    QElapsedTimer _sf_clock;
    std::optional<EngineAnswer> _sf_answer;
    std::mt19937 _rng;

    LocalClock _clock;
    char _flagged = 0;
    bool _resigned = false;
    bool _announced = false;
    QStringList _san_log;
    QStringList _uci_log;
};

}  // namespace bot
