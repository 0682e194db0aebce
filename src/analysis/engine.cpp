/*
 * Gives one chess engine an asynchronous, queued interface: requests return futures, and a failed,
 * cancelled or blocked request answers with an empty value. Requests wait in a queue, and a small
 * state machine starts the engine, admits one request at a time and reads the reply lines gathered
 * from the transport. The machine is moved on by incoming lines, by queued calls after a request,
 * and by a timer that notices timeouts and the fair-play guard. When an outside engine cannot
 * start or dies, a built-in search takes its place if the role allows it.
 */
#include "analysis/engine.h"

#include <QMetaObject>
#include <QPromise>
#include <QRegularExpression>
#include <QtDebug>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/engine_transport.h"
#include "analysis/fair_play.h"
#include "chess/notation.h"
#include "analysis/search_transport.h"
#include "analysis/uci_info.h"
#include "analysis/uci_process_transport.h"
#include "analysis/web_worker_transport.h"
#include "search/search.h"

namespace analysis {

namespace {

using EvalPromise = QPromise<std::optional<EngineEval>>;
using MovePromise = QPromise<std::optional<EngineMove>>;

// A future that is already finished, for requests refused or answered without entering the queue.
template <class T>
QFuture<T> ready(T value)
{
    QPromise<T> promise;
    QFuture<T> future = promise.future();
    promise.start();
    promise.addResult(std::move(value));
    promise.finish();
    return future;
}

// A null promise is skipped, so `_answer_empty` can offer an answer to all three promise kinds of
// a query though just one is set.
template <class T>
void fulfil(const std::shared_ptr<QPromise<T>>& promise, T value)
{
    if (!promise) return;
    promise->addResult(std::move(value));
    promise->finish();
}

// Options the program sets on an engine (the start-up and the ladder bots). Anything else is
// refused: a catalogue file must not be able to switch on, say, a file-writing debug option.
const QStringList& known_options()
{
    static const QStringList names{
        QStringLiteral("Threads"),       QStringLiteral("Hash"),
        QStringLiteral("MultiPV"),       QStringLiteral("UCI_LimitStrength"),
        QStringLiteral("UCI_Elo"),       QStringLiteral("Skill Level"),
        QStringLiteral("Move Overhead"),
    };
    return names;
}

const QStringList& go_words()
{
    static const QStringList words{
        QStringLiteral("searchmoves"), QStringLiteral("ponder"),   QStringLiteral("wtime"),
        QStringLiteral("btime"),       QStringLiteral("winc"),     QStringLiteral("binc"),
        QStringLiteral("movestogo"),   QStringLiteral("depth"),    QStringLiteral("nodes"),
        QStringLiteral("mate"),        QStringLiteral("movetime"), QStringLiteral("infinite"),
    };
    return words;
}

// Whether a line's first word is the token: "bestmovez" or "readyokay" are noise, not answers.
bool opens_with(const QString& line, QStringView token)
{
    return line.startsWith(token) && (line.size() == token.size() || line[token.size()] == u' ');
}

// One to ten plain digits: "12" passes, "-5" and "1.5" do not.
bool is_count(const QString& word)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    return digits.match(word).hasMatch();
}

}  // namespace

// One queued request. The kind decides which promise is set: `eval` for both evaluations, `move`
// for a move search, `ok` for a configuration.
struct Engine::Query {
    enum class Kind { evaluate, searchmoves, search_move, configure };

    Kind kind = Kind::evaluate;
    QString fen;  // as sent: checked and rewritten
    int depth = 1;
    int max_ms = 0;
    QStringList moves;
    QString go;
    int timeout_ms = 0;
    QList<QPair<QString, QString>> options;
    // Set once this query has asked for a start. If the start fails, the query comes to the front
    // again and is answered empty instead of asking for ever.
    bool start_asked = false;

    std::shared_ptr<EvalPromise> eval;
    std::shared_ptr<MovePromise> move;
    std::shared_ptr<QPromise<bool>> ok;

    // The other two kinds need an engine that is already running and are refused without one.
    bool starts_engine() const { return kind == Kind::evaluate || kind == Kind::configure; }
    // Configuring is exempt from the fair-play guard, and its answer ignores a cancel.
    bool guarded() const { return kind != Kind::configure; }
};

// The query being worked on and what has been read for it so far. `Engine` holds at most one, and
// it is destroyed after the answer is given.
struct Engine::Run {
    enum class Phase { preparing, searching, stopping, readyok, builtin_wait_old, builtin_search };

    std::unique_ptr<Query> query;
    Phase phase = Phase::searching;
    QElapsedTimer clock;        // since the position was sent
    QElapsedTimer phase_clock;  // since the "stop"
    // Compared with `clock`, and set anew when the query moves from preparing to searching.
    qint64 limit_ms = 0;
    std::optional<EngineEval> reading;
    QString bestmove;
    // Newest information for each MultiPV number, filled for move searches.
    QMap<int, EngineLine> lines;
    bool confirmed = false;
    // Set when the transport dies or `stop` is called; it makes `_finish_run` give an empty
    // answer.
    bool died = false;
    // Set for the built-in search, which takes a position rather than FEN text.
    chess::Rules position;
};

// A handshake under way. It owns the transport until the engine is accepted; then the transport
// moves to `_outside`.
struct Engine::Starting {
    enum class Phase { uciok, readyok };

    std::shared_ptr<QPromise<QString>> promise;
    std::unique_ptr<EngineTransport> transport;
    EngineTransport::Handshake handshake;
    Phase phase = Phase::uciok;
    QElapsedTimer clock;
    QString name;
    bool died = false;
};

Engine::Engine(QString role, QObject* parent)
    : QObject(parent), _instance_id(++_instances), _role(std::move(role))
{
    // A bot gets no built-in replacement: if its engine cannot start, its start ends with an empty
    // name.
    _allow_builtin = _role != ROLE_BOT;
    _frame.setInterval(FRAME_MS);
    connect(&_frame, &QTimer::timeout, this, &Engine::_on_frame);
}

Engine::~Engine()
{
    _frame.stop();
    // Unanswered futures end cancelled with their promises.
    _waiting.clear();
    _run.reset();
    if (_starting && _starting->transport) {
        // Signals are cut before closing, so one raised during the close cannot reach an object
        // that is half torn down.
        _starting->transport->disconnect(this);
        _starting->transport->close();
    }
    _starting.reset();
    if (_outside) {
        _outside->disconnect(this);
        _outside->close();
    }
    _builtin.reset();  // aborts the search and joins its thread
}

// ---- requests -------------------------------------------------------------------------

QFuture<QString> Engine::start()
{
    if (_engine_ready) return ready(_engine_name);
    // Callers that arrive during a start share its future. `_begin_start` may even finish within
    // this call, but it stores the future first, so the one returned still carries the answer.
    if (!_starting) _begin_start();
    return _start_future;
}

// Ends the start and the running query with empty answers and drops the engine. Waiting queries
// stay queued, and the final wake lets an evaluation at the front start an engine again.
void Engine::stop()
{
    if (_starting) {
        if (_starting->transport) _drop_transport(_starting->transport);
        auto starting = std::move(_starting);
        fulfil(starting->promise, QString());
    }
    if (_run) {
        _run->died = true;  // answers empty
        _finish_run();
    }
    if (_outside) _drop_transport(_outside);
    _builtin.reset();
    _transport.clear();
    _engine_ready = false;
    _lines.clear();
    emit ready_changed(false);
    _wake();
}

// An engine need not be running yet, since admission starts one. Depth and time are raised to at
// least 1, and a FEN that does not validate is answered empty at once.
QFuture<std::optional<EngineEval>> Engine::evaluate(const QString& fen, int depth, int max_ms)
{
    auto query = std::make_unique<Query>();
    query->kind = Query::Kind::evaluate;
    query->fen = engine_fen(fen);
    query->depth = std::max(1, depth);
    query->max_ms = std::max(1, max_ms);
    if (query->fen.isEmpty() || blocked()) return ready(std::optional<EngineEval>());
    return _enqueue_eval(std::move(query));
}

// Evaluates a position with the choice limited to the given moves. It needs a running outside
// engine, because the built-in search takes no move list. The answer carries no best move;
// `_finish_run` clears it.
QFuture<std::optional<EngineEval>> Engine::evaluate_searchmoves(const QString& fen, int depth,
                                                                int max_ms,
                                                                const QStringList& moves)
{
    // One malformed move refuses the whole request, and so does an empty list, which would leave
    // "searchmoves" with nothing after it.
    const bool moves_ok =
        !moves.isEmpty() && std::all_of(moves.begin(), moves.end(), &Engine::acceptable_move);
    auto query = std::make_unique<Query>();
    query->kind = Query::Kind::searchmoves;
    query->fen = engine_fen(fen);
    query->depth = std::max(1, depth);
    query->max_ms = std::max(1, max_ms);
    query->moves = moves;
    if (_transport == u"builtin" || !_engine_ready || !moves_ok || query->fen.isEmpty() ||
        blocked()) {
        return ready(std::optional<EngineEval>());
    }
    return _enqueue_eval(std::move(query));
}

// The options are checked before anything is queued, so one refused name or value means that none
// of the set is sent. With the built-in search the answer is false.
QFuture<bool> Engine::configure(const Options& options)
{
    auto query = std::make_unique<Query>();
    query->kind = Query::Kind::configure;
    for (const auto& [name, value] : options) {
        const QString text = option_text(value);
        if (!acceptable_option(name, text)) {
            qWarning().noquote() << QStringLiteral("ENGINE: opção recusada: %1").arg(name);
            return ready(false);
        }
        query->options.append({name, text});
    }
    query->ok = std::make_shared<QPromise<bool>>();
    QFuture<bool> future = query->ok->future();
    query->ok->start();
    _waiting.push_back(std::move(query));
    _wake();
    return future;
}

QFuture<std::optional<EngineMove>> Engine::search_move(const QString& fen, const QString& go_cmd,
                                                       int timeout_ms)
{
    auto query = std::make_unique<Query>();
    query->kind = Query::Kind::search_move;
    query->fen = engine_fen(fen);
    // The cleaned text is what gets checked and later sent, so the check and the engine see the
    // same words.
    query->go = EngineTransport::one_line(go_cmd).simplified();
    query->timeout_ms = std::max(1, timeout_ms);
    if (_transport == u"builtin" || !_engine_ready || query->fen.isEmpty() ||
        !acceptable_go(query->go) || blocked()) {
        return ready(std::optional<EngineMove>());
    }
    query->move = std::make_shared<MovePromise>();
    QFuture<std::optional<EngineMove>> future = query->move->future();
    query->move->start();
    _waiting.push_back(std::move(query));
    _wake();
    return future;
}

// Cancels the running query, not the waiting ones. The flag stays up until `_admit` takes the next
// guarded query, so every phase of a guarded run can see it.
void Engine::cancel()
{
    _cancel = true;
    if (_run) {
        if (_transport == u"builtin") {
            if (_builtin) _builtin->abort();
        } else if (_run->phase == Run::Phase::searching && _outside) {
            _outside->send(QStringLiteral("stop"));
            // The engine still replies to "stop" with a "bestmove". The stopping phase waits for
            // that line, so it cannot be taken for the next query's answer.
            _run->phase = Run::Phase::stopping;
            _run->phase_clock.start();
        }
    }
    _wake();
}

// No guard installed means not blocked. Each call that finds a block also writes a log line, so
// callers test cheaper conditions first.
bool Engine::blocked() const
{
    if (!_guard || !_guard()) return false;
    qInfo().noquote() << FairPlay::blocked_line(_role);
    return true;
}

QString Engine::engine_kind() const
{
    return _engine_ready && (_transport == u"web" || _transport == u"process")
               ? QStringLiteral("STOCKFISH")
               : QStringLiteral("FALLBACK");
}

// ---- checks on outside text ------------------------------------------------------------

QString Engine::engine_fen(const QString& fen)
{
    // The text sent to the engine is written anew from the parsed position and not copied from the
    // caller; an empty result means the FEN was refused.
    const std::string text = chess::Notation::strip_line_breaks(fen.toStdString());
    const chess::Result<chess::Rules> position = chess::Notation::validate_fen(text);
    if (!position) return {};
    return QString::fromStdString(chess::Notation::fen(*position));
}

// Coordinate form with an optional lower-case promotion letter: "e7e8q" passes, "e7e8Q" and "0000"
// do not.
bool Engine::acceptable_move(const QString& move)
{
    static const QRegularExpression uci(QStringLiteral("^[a-h][1-8][a-h][1-8][qrbn]?$"));
    return uci.match(move).hasMatch();
}

// Accepts "go" followed by known words and counts, with moves allowed only while "searchmoves" is
// the latest keyword. "go depth 12 searchmoves e2e4" passes; in "go searchmoves e2e4 depth 5 d2d4"
// the word "depth" closes the list, so "d2d4" is refused.
bool Engine::acceptable_go(const QString& go_cmd)
{
    const QStringList words = EngineTransport::one_line(go_cmd).split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty() || words.first() != u"go") return false;
    bool in_moves = false;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& w = words[i];
        if (go_words().contains(w)) {
            in_moves = w == u"searchmoves";
        } else if (!(is_count(w) || (in_moves && acceptable_move(w)))) {
            return false;
        }
    }
    return true;
}

// The name must be on the list, and the value must be a single word of 1 to 32 characters, so a
// value containing a space is refused.
bool Engine::acceptable_option(const QString& name, const QString& value)
{
    static const QRegularExpression word(QStringLiteral("^[A-Za-z0-9_.+-]{1,32}$"));
    return known_options().contains(name) && word.match(value).hasMatch();
}

QString Engine::option_text(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    return value.toString();
}

// ---- the loop --------------------------------------------------------------------------

QFuture<std::optional<EngineEval>> Engine::_enqueue_eval(std::unique_ptr<Query> query)
{
    query->eval = std::make_shared<EvalPromise>();
    QFuture<std::optional<EngineEval>> future = query->eval->future();
    query->eval->start();
    _waiting.push_back(std::move(query));
    _wake();
    return future;
}

void Engine::_wake()
{
    // The timer covers what no incoming line would trigger: timeouts, the guard, and the built-in
    // search, which is polled.
    if (!_frame.isActive()) _frame.start();
    // Requests never advance inside the caller's own call: an answer's continuation may
    // well be the caller asking again.
    QMetaObject::invokeMethod(this, &Engine::_advance, Qt::QueuedConnection);
}

void Engine::_on_frame()
{
    // `_cancel` is tested before the guard, so a block cancels the run once and does not log again
    // on every frame while the engine winds down.
    if (_run && _run->query->guarded() && !_cancel && blocked()) cancel();
    _advance();
}

// Moves the state machine on until no step makes progress. Answering a query or emitting a signal
// can lead back here; such a nested call just asks for another lap, so a step is not entered
// twice.
void Engine::_advance()
{
    if (_advancing) {
        _again = true;
        return;
    }
    _advancing = true;
    do {
        _again = false;
        bool progress = true;
        while (progress) {
            progress = _advance_start();
            // The step is called before `progress` is read; the other way round, the short circuit
            // would skip it after a start step made progress.
            progress = _advance_run() || progress;
            // A dead engine is dropped once its run has been answered, and before admission, so
            // the next query is not sent to it.
            if (_lost && !_run) {
                _lost = false;
                if (_outside) stop();
                progress = true;
            }
            progress = _admit() || progress;
        }
    } while (_again);
    _advancing = false;
    if (!_starting && !_run && _waiting.empty()) _frame.stop();
}

// Query admission: waiting queries give up when the guard blocks; the first one starts the
// engine when it needs to, then runs once nothing else does.
bool Engine::_admit()
{
    // Refused queries are moved out first and answered after the loop, because a reader of an
    // answer may add to the queue and upset the iterators.
    std::vector<std::unique_ptr<Query>> refused;
    for (auto it = _waiting.begin(); it != _waiting.end();) {
        if ((*it)->guarded() && blocked()) {
            refused.push_back(std::move(*it));
            it = _waiting.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& query : refused) _answer_empty(*query);
    bool progress = !refused.empty();
    if (_run || _starting || _busy || _waiting.empty()) return progress;

    Query& front = *_waiting.front();
    // The query keeps its place at the front while the engine starts. For a bot whose start fails,
    // the next pass finds `start_asked` set and falls through to the empty answer.
    if (!_engine_ready && front.starts_engine() && !front.start_asked) {
        front.start_asked = true;
        start();
        return true;
    }
    std::unique_ptr<Query> query = std::move(_waiting.front());
    _waiting.pop_front();
    const bool outside_only = query->kind != Query::Kind::evaluate;
    // State may have changed while the query waited, so the conditions are tested again here.
    if (!_engine_ready || (outside_only && _transport == u"builtin") ||
        (query->guarded() && blocked())) {
        _answer_empty(*query);
        return true;
    }
    // Set before `_begin_run`, which may finish the query on the spot and clear it again.
    _busy = true;
    // An earlier cancel was meant for an earlier query and must not empty this one.
    if (query->guarded()) _cancel = false;
    // Lines left from before belong to no query; an old "bestmove" among them would end this one.
    _lines.clear();
    _begin_run(std::move(query));
    return true;
}

void Engine::_answer_empty(Query& query)
{
    fulfil(query.eval, std::optional<EngineEval>());
    fulfil(query.move, std::optional<EngineMove>());
    fulfil(query.ok, false);
}

// ---- start -----------------------------------------------------------------------------

std::unique_ptr<EngineTransport> Engine::_default_transport(int instance_id) const
{
    // A web worker is preferred where available, then a native program. A null result makes the
    // start fail over as if the engine had not opened.
    if (WebWorkerTransport::available()) return std::make_unique<WebWorkerTransport>(instance_id);
    const QString program = UciProcessTransport::find_native_engine();
    if (program.isEmpty()) return nullptr;
    return std::make_unique<UciProcessTransport>(program);
}

void Engine::_begin_start()
{
    _starting = std::make_unique<Starting>();
    _starting->promise = std::make_shared<QPromise<QString>>();
    _start_future = _starting->promise->future();
    _starting->promise->start();

    std::unique_ptr<EngineTransport> transport;
    // After an outside engine has died, no new one is tried, and the start goes straight to
    // `_fail_start`.
    if (!_outside_lost) {
        transport = _factory ? _factory(_instance_id) : _default_transport(_instance_id);
    }
    if (transport) {
        EngineTransport* t = transport.get();
        connect(t, &EngineTransport::line_received, this, &Engine::_on_line);
        connect(t, &EngineTransport::died, this, [this, t] { _on_died(t); });
        _starting->handshake = t->handshake();
        _starting->name = _starting->handshake.default_name;
        // Handed over before `open`, so that a death reported during opening is matched to this
        // start by `_on_died` and seen in the test below.
        _starting->transport = std::move(transport);
        if (t->open() && !_starting->died) {
            _lines.clear();
            t->send(QStringLiteral("uci"));
            _starting->phase = Starting::Phase::uciok;
            _starting->clock.start();
            _wake();
            return;
        }
        _drop_transport(_starting->transport);
    }
    _fail_start();
}

// Works through the two handshake steps, "uciok" and then "readyok". True means that something
// changed and the loop should run again.
bool Engine::_advance_start()
{
    if (!_starting || !_starting->transport) return false;
    Starting& st = *_starting;
    bool seen = false;
    const QString token =
        st.phase == Starting::Phase::uciok ? QStringLiteral("uciok") : QStringLiteral("readyok");
    for (const QString& line : std::as_const(_lines)) {
        if (st.phase == Starting::Phase::uciok && st.handshake.engine_names_itself &&
            line.startsWith(u"id name ")) {
            // "id name " is 8 characters long, so the rest is the name. A blank name leaves the
            // transport's default in place.
            const QString name = line.mid(8).trimmed();
            if (!name.isEmpty()) st.name = name;
        }
        if (opens_with(line, token)) seen = true;
    }
    _lines.clear();

    if (st.phase == Starting::Phase::uciok) {
        if (seen) {
            // The set-up commands go out before "isready", since "readyok" then confirms that the
            // engine has worked through them.
            for (const QString& command : std::as_const(st.handshake.setup_commands)) {
                st.transport->send(command);
            }
            st.transport->send(QStringLiteral("isready"));
            st.phase = Starting::Phase::readyok;
            // The second step gets a time limit of its own, not what is left of the first.
            st.clock.start();
            return true;
        }
        if (st.died || st.clock.elapsed() > st.handshake.uciok_ms) {
            _drop_transport(st.transport);
            _fail_start();
            return true;
        }
        return false;
    }
    if (st.died) {
        _drop_transport(st.transport);
        _fail_start();
        return true;
    }
    // A missing "readyok" after the handshake is not fatal.
    if (seen || st.clock.elapsed() > st.handshake.readyok_ms) {
        // Ownership moves before `_become_ready`, which ends the start and destroys `_starting`.
        _outside = std::move(st.transport);
        _become_ready(st.handshake.kind, st.name);
        return true;
    }
    return false;
}

// With the built-in search allowed, a failed start still ends as ready, under the built-in name.
// Otherwise the future gets an empty name and the engine stays not ready.
void Engine::_fail_start()
{
    if (_allow_builtin) {
        _builtin = std::make_unique<SearchTransport>();
        _become_ready(QStringLiteral("builtin"), BUILTIN_NAME.toString());
        return;
    }
    _engine_name.clear();
    _finish_start();
}

// The state is complete before the signal goes out and before the future is answered, so both
// kinds of listener find a usable engine. `kind` is the text other methods compare with "builtin".
void Engine::_become_ready(const QString& kind, const QString& name)
{
    _transport = kind;
    _engine_name = name;
    _engine_ready = true;
    _lines.clear();
    emit ready_changed(true);
    _finish_start();
}

void Engine::_finish_start()
{
    _print_engine_line();
    // Taken out of the member first, so a reader of the future finds no start under way.
    auto starting = std::move(_starting);
    fulfil(starting->promise, _engine_ready ? _engine_name : QString());
}

void Engine::_print_engine_line() const
{
    qInfo().noquote() << QStringLiteral("%1 ENGINE = %2 (%3)")
                             .arg(_role.toUpper(), engine_kind(),
                                  _engine_name.isEmpty() ? QStringLiteral("sem motor")
                                                         : _engine_name);
}

// ---- queries ---------------------------------------------------------------------------

void Engine::_begin_run(std::unique_ptr<Query> query)
{
    _run = std::make_unique<Run>();
    Run& run = *_run;
    run.query = std::move(query);
    const Query& q = *run.query;
    run.clock.start();

    if (_transport == u"builtin") {
        const chess::Result<chess::Rules> position = chess::Notation::validate_fen(q.fen.toStdString());
        if (!position) {
            _finish_run();
            return;
        }
        run.position = *position;
        const std::string outcome = run.position.outcome();
        // A finished game has nothing to search and is answered directly: mate is -1, against the
        // side to move, and other endings are 0.
        if (!outcome.empty()) {
            EngineEval eval;
            eval.terminal = QString::fromStdString(outcome);
            eval.mate = outcome == "mate" ? -1 : 0;
            run.reading = eval;
            _finish_run();
            return;
        }
        // The search thread may still be busy with an old position. It is told to stop, and a
        // phase waits for it so that this call does not block.
        if (_builtin->running()) {
            _builtin->abort();
            run.phase = Run::Phase::builtin_wait_old;
            return;
        }
        _begin_builtin_search();
        return;
    }

    switch (q.kind) {
        case Query::Kind::evaluate:
        case Query::Kind::searchmoves:
            // A deterministic evaluation announces a new game first, and the search is sent once
            // "readyok" arrives. The queue is emptied beforehand so that an older "readyok" cannot
            // count.
            if (_deterministic) {
                _lines.clear();
                _outside->send(QStringLiteral("ucinewgame"));
                _outside->send(QStringLiteral("isready"));
                run.phase = Run::Phase::preparing;
                run.limit_ms = CONFIGURE_WAIT_MS;
                break;
            }
            _send_search();
            break;
        case Query::Kind::search_move:
            _outside->send(QStringLiteral("position fen ") + q.fen);
            _outside->send(q.go);
            // The caller's own go line sets the thinking time, and this limit is applied as given,
            // without the grace an evaluation gets.
            run.limit_ms = q.timeout_ms;
            break;
        case Query::Kind::configure:
            for (const auto& [name, value] : q.options) {
                // UCI engines send no reply to "setoption", so the "isready" below is what
                // confirms that the options were read.
                _outside->send(QStringLiteral("setoption name %1 value %2").arg(name, value));
            }
            _lines.clear();
            _outside->send(QStringLiteral("isready"));
            run.phase = Run::Phase::readyok;
            run.limit_ms = CONFIGURE_WAIT_MS;
            break;
    }
}

// The position and the go line of an evaluation; `searchmoves` is last, since it takes every
// word after it.
void Engine::_send_search()
{
    Run& run = *_run;
    const Query& q = *run.query;
    // The deterministic form leaves out the time, because a search cut by the clock depends on the
    // speed of the machine.
    QString go = _deterministic
                     ? QStringLiteral("go depth %1").arg(q.depth)
                     : QStringLiteral("go depth %1 movetime %2").arg(q.depth).arg(q.max_ms);
    if (q.kind == Query::Kind::searchmoves) go += QStringLiteral(" searchmoves ") + q.moves.join(u' ');
    _outside->send(QStringLiteral("position fen ") + q.fen);
    _outside->send(go);
    run.phase = Run::Phase::searching;
    // Restarted so that time spent preparing is not charged to the search. The limit adds a grace
    // period to let the engine end by itself at its movetime.
    run.clock.start();
    run.limit_ms = qint64(q.max_ms) + EVALUATE_GRACE_MS;
}

void Engine::_begin_builtin_search()
{
    Run& run = *_run;
    // If the search does not begin, the run ends without a reading and so with an empty answer.
    if (!_builtin->begin(run.position, run.query->depth, run.query->max_ms)) {
        _finish_run();
        return;
    }
    run.phase = Run::Phase::builtin_search;
}

bool Engine::_advance_run()
{
    if (!_run) return false;
    Run& run = *_run;
    const Query& q = *run.query;

    switch (run.phase) {
        case Run::Phase::builtin_wait_old:
            if (_cancel) {
                _finish_run();
                return true;
            }
            if (!_builtin->running() || _builtin->poll()) {
                // The old search's result is taken and thrown away before the new search begins.
                _builtin->take();
                _begin_builtin_search();
                return true;
            }
            return false;

        case Run::Phase::builtin_search: {
            if (!_builtin->poll()) return false;
            const SearchTransport::Answer answer = _builtin->take();
            // A cancelled search also ends here once it has stopped, but its move is ignored.
            if (!_cancel && answer.move) {
                const QString move =
                    QString::fromStdString(chess::Notation::uci_of(run.position, *answer.move));
                EngineEval eval;
                eval.cp = answer.score;
                eval.pv = {move};
                eval.depth = answer.depth;
                eval.bestmove = move;
                const int size = std::abs(answer.score);
                // Scores near MATE_SCORE stand for a forced mate, and the distance from it is
                // counted in plies. At 3 plies, (3 + 1) / 2 gives mate in 2, and a negative score
                // makes it -2. The centipawn value is then set to 0.
                if (size >= search::Search::MATE_SCORE - MATE_WINDOW) {
                    const int plies = search::Search::MATE_SCORE - size;
                    eval.mate = (plies + 1) / 2 * (answer.score < 0 ? -1 : 1);
                    eval.cp = 0;
                }
                run.reading = eval;
            }
            _finish_run();
            return true;
        }

        case Run::Phase::searching: {
            bool ended = run.died;
            for (const QString& line : std::as_const(_lines)) {
                // Whatever follows the closing line is ignored and cleared with the rest.
                if (ended) break;
                if (UciInfo::qualifies(line)) {
                    const UciInfo info = UciInfo::parse(line);
                    if (q.kind == Query::Kind::search_move) {
                        if (!info.pv.isEmpty()) {
                            // Later information for the same MultiPV number replaces the earlier,
                            // so the last line reported for each remains.
                            run.lines[info.multipv] = {info.cp, info.mate, info.pv.first(),
                                                       info.depth};
                        }
                    } else {
                        EngineEval eval;
                        eval.cp = info.cp;
                        eval.mate = info.mate;
                        eval.pv = info.pv;
                        eval.depth = info.depth;
                        eval.bestmove = run.reading ? run.reading->bestmove : QString();
                        run.reading = eval;
                    }
                } else if (opens_with(line, u"bestmove")) {
                    QString move = line.split(u' ', Qt::SkipEmptyParts).value(1);
                    // "(none)" reports that there is no move. An evaluation stores it as empty; a
                    // move search keeps the word, and `_finish_run` turns it into an empty answer.
                    if (move == u"(none)" && q.kind != Query::Kind::search_move) move.clear();
                    run.bestmove = move;
                    // An engine may answer without an info line before it; the reading then holds
                    // default figures and the move.
                    if (!run.reading) run.reading = EngineEval{};
                    run.reading->bestmove = move;
                    ended = true;
                } else if (opens_with(line, u"__error")) {
                    // This ends the run without marking it as died, so a reading gathered earlier
                    // is still given.
                    ended = true;
                }
            }
            _lines.clear();
            if (ended) {
                _finish_run();
                return true;
            }
            // Out of time: the engine is told to stop and its late answer is drained here, so
            // it cannot end the next query.
            if (run.clock.elapsed() > run.limit_ms) {
                _outside->send(QStringLiteral("stop"));
                run.phase = Run::Phase::stopping;
                run.phase_clock.start();
                return true;
            }
            return false;
        }

        // Waits for the "bestmove" that follows "stop", within a limit, and does not store it.
        // After a timeout an evaluation therefore answers with its last reading, while a move
        // search has no best move and answers empty.
        case Run::Phase::stopping: {
            const bool seen = std::any_of(_lines.begin(), _lines.end(), [](const QString& line) {
                return opens_with(line, u"bestmove");
            });
            _lines.clear();
            if (seen || run.died || run.phase_clock.elapsed() > STOP_WAIT_MS) {
                _finish_run();
                return true;
            }
            return false;
        }

        case Run::Phase::preparing: {
            const bool ready = std::any_of(_lines.begin(), _lines.end(), [](const QString& line) {
                return opens_with(line, u"readyok");
            });
            _lines.clear();
            if (ready && !run.died && !_cancel) {
                _send_search();
                return true;
            }
            // No reading exists yet in this phase, so each of these ends gives an empty answer.
            if (run.died || _cancel || run.clock.elapsed() > run.limit_ms) {
                _finish_run();
                return true;
            }
            return false;
        }

        case Run::Phase::readyok: {
            run.confirmed = std::any_of(_lines.begin(), _lines.end(), [](const QString& line) {
                return opens_with(line, u"readyok");
            });
            _lines.clear();
            // A timeout leaves `confirmed` false, which becomes the answer.
            if (run.confirmed || run.died || run.clock.elapsed() > run.limit_ms) {
                _finish_run();
                return true;
            }
            return false;
        }
    }
    return false;
}

// Answers the running query. The run is taken down first, so whatever the answer's reader
// does next (another request, a stop) meets a quiet engine.
void Engine::_finish_run()
{
    std::unique_ptr<Run> run = std::move(_run);
    _busy = false;
    Query& q = *run->query;
    const bool failed = _cancel || run->died;

    switch (q.kind) {
        case Query::Kind::evaluate:
        case Query::Kind::searchmoves: {
            std::optional<EngineEval> answer = run->reading;
            // After a timeout no best move was stored, so the first move of the last line stands
            // in for it.
            if (answer && answer->bestmove.isEmpty() && !answer->pv.isEmpty()) {
                answer->bestmove = answer->pv.first();
            }
            // The move is merely the best of those listed and could be mistaken for the best of
            // the position.
            if (answer && q.kind == Query::Kind::searchmoves) answer->bestmove.clear();
            // The guard is asked once more at the moment of delivery, since a block may have begun
            // after the last frame.
            if (failed || blocked()) answer.reset();
            fulfil(q.eval, answer);
            break;
        }
        case Query::Kind::search_move: {
            std::optional<EngineMove> answer;
            if (!failed && !blocked() && !run->bestmove.isEmpty() && run->bestmove != u"(none)") {
                answer = EngineMove{run->bestmove, run->lines, run->clock.elapsed()};
            }
            fulfil(q.move, answer);
            break;
        }
        case Query::Kind::configure:
            fulfil(q.ok, run->confirmed && !run->died);
            break;
    }
}

// ---- transport events ------------------------------------------------------------------

void Engine::_on_line(const QString& line)
{
    // Lines nobody waits for are not kept for ever.
    if (_lines.size() >= MAX_QUEUED_LINES) _lines.removeFirst();
    _lines.append(line);
    // Lines are handled as they arrive and not at the next frame; if the loop is already running,
    // this just asks it for another lap.
    _advance();
}

// The outside engine went away. During a start the handshake fails; afterwards the running
// query answers empty, the engine is stopped, and this run does not start it again, so the
// analysis carries on with the built-in search.
void Engine::_on_died(EngineTransport* transport)
{
    if (_starting && _starting->transport.get() == transport) {
        _starting->died = true;
    } else if (_outside.get() == transport) {
        qWarning().noquote()
            << QStringLiteral("%1 ENGINE: o motor externo parou").arg(_role.toUpper());
        // Two marks with different lives: `_outside_lost` stays set and rules out outside engines
        // for later starts, while `_lost` asks the loop once to drop this one after its run is
        // answered.
        _outside_lost = true;
        _lost = true;
        if (_run) _run->died = true;
    }
    _wake();
}

// Cuts the signals, closes the engine and leaves the caller's pointer null.
void Engine::_drop_transport(std::unique_ptr<EngineTransport>& transport)
{
    if (!transport) return;
    transport->disconnect(this);
    transport->close();
    // It may be in the middle of emitting a signal of its own.
    transport.release()->deleteLater();
}

}  // namespace analysis
