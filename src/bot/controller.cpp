/*
 * Runs one chess game on a board, a person against the bot or both sides moved by hand, and steps
 * it once per frame. start ends the previous game, picks bot and colour, attaches to the board and
 * calls restart. Moves of either side then go through _apply, and _update_board copies the rules
 * to the board and detects the end. advance ticks the clock, waits out the bot's delay, starts a
 * search in the engine or the built-in runner and plays the move left in _completed. Searches
 * answer later, so each carries the _epoch it began in and is ignored once that counter has moved.
 */
#include "bot/controller.h"

#include <QFutureWatcher>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QtDebug>
#include <algorithm>
#include <utility>

#include "chess/notation.h"
#include "bot/bot_ladder.h"
#include "bot/bot_progress.h"
#include "bot/search_runner.h"
#include "platform/frame_clock.h"
#include "world/board_model.h"
#include "world/status_texts.h"

namespace bot {

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

// Calls `fn` with the future's answer (none when it was cancelled or gave nothing) on the
// context's thread once the future is done; nothing when the context is gone by then.
template <class T, class F>
void when_done(QObject* context, QFuture<T> future, F fn)
{
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, fn = std::move(fn)]() mutable {
                         std::optional<T> value;
                         const QFuture<T> f = watcher->future();
                         if (!f.isCanceled() && f.resultCount() > 0) value = f.result();
                         // Deleted later, not here, because the watcher is still emitting the
                         // signal that runs this lambda.
                         watcher->deleteLater();
                         fn(std::move(value));
                     });
    // Set after the connection, so that a future which is already done still reports its finish to
    // the lambda.
    watcher->setFuture(future);
}

// One JSON value as text.
QString json_text(const QJsonValue& value)
{
    // QJsonDocument takes only an object or an array at the top level, so a lone value is wrapped
    // in an array and the brackets are cut off: ["a"] becomes "a", with quotes and escapes kept.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));  // without "[" and "]"
}

// The options as a JSON object in the order they are sent (a QJsonObject would sort them).
QString options_json(const BotLadder::Options& options)
{
    QStringList members;
    for (const auto& [name, value] : options)
        members.append(json_text(name) + u':' + json_text(QJsonValue::fromVariant(value)));
    return u'{' + members.join(u',') + u'}';
}

}  // namespace

Controller::Controller(QObject* parent) : world::MatchDriver(parent)
{
    setObjectName(NODE_NAME.toString());
    rules.reset();
    status = STATUS_IDLE.toString();
    human_color = chess::WHITE;
    _rng.seed(QRandomGenerator::global()->generate());
}

Controller::~Controller()
{
    stop();
    // A worker thread still running is waited for by its runner, a child of this object.
}

void Controller::setup(platform::FrameClock& clock, Guard guard, BotProgress* progress)
{
    _guard = std::move(guard);
    _progress = progress;
    // Call setup once per clock: connect adds a connection each time, so a repeat would run
    // advance twice per tick and the clocks at double speed.
    connect(&clock, &platform::FrameClock::ticked, this, &Controller::advance);
}

void Controller::set_engine_factory(analysis::Engine::TransportFactory factory)
{
    _engine_factory = std::move(factory);
    // The flag tells a factory that was set, even an empty one, from none set. _prepare_engine
    // reads it when it creates the engine later; an engine that already exists gets the factory at
    // once.
    _engine_factory_set = true;
    if (_engine) _engine->set_transport_factory(_engine_factory);
}

// ---------------------------------------------------------------- match life

void Controller::start(world::BoardModel& board, const QString& level, const QString& side)
{
    // 1, 2.
    stop();
    // Counts starts, while _epoch also moves on restart, resign, stop and a fallen flag. Engine
    // set-up replies are compared with this number, so a reply asked for by an earlier start
    // cannot choose the engine for this one.
    ++_start_seq;
    _game = &board;
    local_mode = false;
    // 3, 4.
    _bot_id = BotLadder::is_bot_id(level) ? level : QString();
    if (!_bot_id.isEmpty()) {
        // A ladder bot needs a built-in difficulty too, because the internal search plays for it
        // when the engine cannot. An id without an entry gets "easy".
        const std::optional<LadderBot> entry = BotLadder::entry(_bot_id);
        const QString fallback = entry ? entry->fallback : QStringLiteral("easy");
        _difficulty = qs(search::Search::normalize_difficulty(fallback.toStdString()));
    } else {
        _difficulty = qs(search::Search::normalize_difficulty(level.toStdString()));
    }
    // 5, 6.
    _rng.seed(_seed >= 0 ? static_cast<std::uint32_t>(_seed)
                         : QRandomGenerator::global()->generate());
    // Empty means undecided, and advance starts no ladder search until it is filled. It is cleared
    // before _prepare_engine, whose reply fills it.
    _engine_mode.clear();
    if (!_bot_id.isEmpty()) _prepare_engine();
    // 7.
    if (side == QLatin1String("random"))
        human_color = QRandomGenerator::global()->bounded(2) == 0 ? chess::WHITE : chess::BLACK;
    else if (side == QLatin1String("b"))
        human_color = chess::BLACK;
    else
        human_color = chess::WHITE;
    // 8, 9.
    board.attach_driver(this);
    // restart returns at once unless active is set and _game points to a board, so both are in
    // place before the call.
    active = true;
    restart();
}

// Starts an ordinary bot game with the person as white, then switches it over. local_mode goes up
// only afterwards because start clears it. By then restart has started white's clock and written
// the status for a bot game, so the clock is stopped and the board refreshed with the local text.
void Controller::start_local(world::BoardModel& board)
{
    start(board, QStringLiteral("easy"), QStringLiteral("w"));
    local_mode = true;
    _thinking = false;
    _clock.stop();
    _update_board();
}

// Begins a new game with the same bot, colour, difficulty and engine choice. The epoch moves
// before the jobs are cut off, so a late answer about the old position cannot be played in the new
// one.
void Controller::restart()
{
    if (!active || !_game) return;
    // 1.
    ++_epoch;
    _abort_search();
    if (_engine && _sf_job >= 0) _engine->cancel();
    _sf_job = -1;
    _sf_answer.reset();
    _completed.reset();
    promotion_choices.clear();
    // 2.
    rules.reset();
    // 3.
    world::BoardModel& g = *_game;
    g.effects.clear();
    g.captured_white.clear();
    g.captured_black.clear();
    g.clear_last_move();
    g.settings_open = false;
    g.game_started = true;
    // 4.
    _paused = false;
    // With the person as black the bot opens the game, so input is blocked from the first frame.
    _thinking = !local_mode && human_color == chess::BLACK;
    _think_delay = THINK_DELAY;
    _flagged = 0;
    _resigned = false;
    _announced = false;
    _san_log.clear();
    _uci_log.clear();
    // 5.
    _clock.reset();
    // _update_board changes this only to finished, so it must say playing before that call, or the
    // new game would keep its old status.
    status = STATUS_PLAYING.toString();
    if (!local_mode) _clock.start(chess::WHITE);
    // 6.
    _update_board();
}

void Controller::resign()
{
    if (!in_match() || !_game || _game->game_over) return;
    // _update_board ends the game on this flag, and both the status text and the result test it
    // before anything else, so a resignation outranks a mate or a flag.
    _resigned = true;
    _raise_epoch_and_drop_jobs();
    _update_board();
}

// Ends the game without a result: finished is not emitted and status keeps its last value, which
// is why in_match tests active as well. It may run with no game or engine yet. The board is
// released only while this object is still its driver, so a driver attached since then is left
// alone.
void Controller::stop()
{
    // 1.
    ++_epoch;
    active = false;
    _paused = false;
    _thinking = false;
    // 2.
    _completed.reset();
    promotion_choices.clear();
    _abort_search();
    if (_engine && _sf_job >= 0) _engine->cancel();
    _sf_job = -1;
    _sf_answer.reset();
    _clock.stop();
    // 3.
    if (_game && _game->bot == this) _game->detach_driver(this);
}

void Controller::set_paused(bool value)
{
    _paused = value;
    if (value && _game) _game->cancel_drag();
    // Applied at once instead of on the next frame. On resume the same call starts the clock again
    // for the side to move.
    if (_game) _sync_clock();
}

bool Controller::in_match() const
{
    return active && !local_mode && status == STATUS_PLAYING;
}

// ---------------------------------------------------------------- the driver

bool Controller::can_interact() const
{
    if (!active || _paused || !_game) return false;
    if (_game->settings_open || _game->game_over || status != STATUS_PLAYING) return false;
    if (local_mode) return true;
    return !_thinking && rules.turn == human_color;
}

std::vector<chess::Cell> Controller::legal_from(chess::Cell cell) const
{
    if (!can_interact()) return {};
    return rules.legal_from(cell);
}

bool Controller::request_move(chess::Cell from, chess::Cell to)
{
    // 1.
    if (!can_interact() || !promotion_choices.empty()) return false;
    // 2.
    std::vector<chess::Move> candidates;
    for (const chess::Move& m : rules.legal_moves())
        if (m.from == from && m.to == to) candidates.push_back(m);
    if (candidates.empty()) return false;
    // 3. A promotion: the person picks the piece.
    if (candidates.size() > 1) {
        // Several legal moves share both cells only when a pawn promotes, one for each piece on
        // offer. Nothing is played yet: true means the request was taken, the list waits for
        // promote, and request_move refuses other moves until it is empty.
        promotion_choices = candidates;
        world::BoardModel& g = *_game;
        g.promotion_pending = true;
        g.promotion_color = rules.turn;
        g.promotion_cell = to;
        g.selected = chess::EMPTY;
        g.legal_moves.clear();
        g.cancel_drag();
        g.request_redraw();
        return true;
    }
    // 4.
    return _apply(candidates.front());
}

bool Controller::promote(char kind)
{
    if (!can_interact()) return false;
    const auto it = std::find_if(promotion_choices.begin(), promotion_choices.end(),
                                 [kind](const chess::Move& m) { return m.promotion == kind; });
    // A piece that is not on offer leaves the choices open for another pick.
    if (it == promotion_choices.end()) return false;
    // Copied out first, since clearing the list destroys the element the iterator points to.
    const chess::Move chosen = *it;
    promotion_choices.clear();
    return _apply(chosen);
}

// ---------------------------------------------------------------- moves and the board

bool Controller::_apply(const chess::Move& move)
{
    // 1.
    if (!active || !_game || _game->game_over) return false;
    if (!local_mode && _guarded()) return false;
    // 2.
    const chess::Board before = rules.board;
    const char mover = rules.turn;
    const QString san = local_mode ? QString() : qs(chess::Notation::san(rules, move));
    const QString uci = qs(chess::Notation::uci_of(rules, move));
    // 3.
    if (!rules.play(move)) return false;
    // 4.
    if (!local_mode) _san_log.append(san);
    _uci_log.append(uci);
    // 5. Whatever of the other colour left its cell was taken (en passant included).
    world::BoardModel& g = *_game;
    // When a white pawn on e5 takes en passant on d6, the black pawn is missing from d5, although
    // d5 is not the target cell; comparing cell by cell finds it. The mover's own pieces are
    // skipped, so castling counts as no capture.
    before.for_each([&](chess::Cell cell, chess::Piece piece) {
        if (piece.color == mover || rules.board.at(cell) == piece) return;
        (piece.color == chess::WHITE ? g.captured_white : g.captured_black).push_back(piece);
        g._spawn_capture(g.square_center(cell), piece);
    });
    // 6.
    _thinking = !local_mode && _bot_turn();
    _think_delay = THINK_DELAY;
    _sync_clock();
    // 7.
    _update_board();
    g.show_move(before, move.from, move.to, local_mode || mover != human_color);
    g.request_redraw();
    return true;
}

// Makes the board mirror the rules and clears selection, drag and promotion prompt. This is the
// one place where a game becomes finished, judged from the outcome, _flagged and _resigned, so
// code that sets either flag must call it afterwards.
void Controller::_update_board()
{
    if (!_game) return;
    world::BoardModel& g = *_game;
    // 1.
    g.pieces = rules.board;
    g.turn = rules.turn;
    g.move_count = rules.ply;
    g.selected = chess::EMPTY;
    g.legal_moves.clear();
    g.cancel_drag();
    g.promotion_pending = false;
    g.promotion_cell = chess::EMPTY;
    // 2.
    const bool over = !rules.outcome().empty() || _flagged != 0 || _resigned;
    if (over) {
        _clock.stop();
        status = STATUS_FINISHED.toString();
        _thinking = false;
    }
    g.game_over = over;
    // 3.
    g.status = _status_text();
    // 4.
    g.request_redraw();
    // Comes last because _announce_end reads the status text from the board to recognise a mate.
    if (over) _announce_end();
}

QString Controller::_status_text() const
{
    using namespace world;
    if (_resigned) return text(STATUS_RESIGNED);
    if (_flagged != 0) {
        // _flagged holds the colour whose time ran out, or 0 for none.
        if (_flagged == human_color) return text(STATUS_OWN_FLAG);
        return text(_person_lacks_mating_material() ? STATUS_BOT_FLAG_NO_MATERIAL
                                                    : STATUS_BOT_FLAG);
    }
    const std::string outcome = rules.outcome();
    if (outcome == "mate")
        return text(rules.turn == chess::BLACK ? STATUS_MATE_WHITE_WINS : STATUS_MATE_BLACK_WINS);
    if (outcome == "stalemate") return text(STATUS_STALEMATE);
    if (outcome == "material") return text(STATUS_DRAW_MATERIAL);
    if (outcome == "fifty_moves") return text(STATUS_DRAW_FIFTY);
    if (outcome == "repetition") return text(STATUS_DRAW_REPETITION);

    const QString check = rules.in_check(rules.turn) ? text(STATUS_CHECK_PREFIX) : QString();
    if (local_mode)
        return check +
               text(rules.turn == chess::WHITE ? STATUS_WHITE_TO_MOVE : STATUS_BLACK_TO_MOVE);
    if (_thinking) return _thinking_name() + text(STATUS_THINKING_SUFFIX);
    const QString person_check =
        rules.in_check(human_color) ? text(STATUS_CHECK_PREFIX) : QString();
    return person_check + text(STATUS_YOUR_TURN_PREFIX) +
           (human_color == chess::WHITE ? QStringLiteral("BRANCAS") : QStringLiteral("PRETAS"));
}

QString Controller::_thinking_name() const
{
    if (!_bot_id.isEmpty()) {
        const std::optional<LadderBot> entry = BotLadder::entry(_bot_id);
        return entry && !entry->name.isEmpty() ? entry->name : QStringLiteral("BOT");
    }
    return QStringLiteral("BOT ") + qs(search::Search::difficulty_label(_difficulty.toStdString()));
}

// King and at most one minor piece cannot mate, so the bot's flag is then a draw.
bool Controller::_person_lacks_mating_material() const
{
    int minors = 0;
    bool heavy = false;
    rules.board.for_each([&](chess::Cell, chess::Piece p) {
        if (p.color != human_color) return;
        if (p.kind == 'P' || p.kind == 'R' || p.kind == 'Q') heavy = true;
        if (p.kind == 'B' || p.kind == 'N') ++minors;
    });
    // A lone knight gives minors 1 and a draw; bishop and knight give 2 and a win on time. A
    // single pawn is enough to count as heavy, since it may promote.
    return !heavy && minors <= 1;
}

void Controller::_announce_end()
{
    // _update_board may run again on a finished game; the flag keeps the result and the ladder
    // victory to one report until restart clears it.
    if (_announced) return;
    _announced = true;
    // Stays "draw" for stalemate, the other drawn outcomes and a bot flag against a person who
    // cannot mate.
    QString result = QStringLiteral("draw");
    const std::string outcome = rules.outcome();
    if (_resigned) {
        result = QStringLiteral("loss");
    } else if (_flagged != 0) {
        if (_flagged == human_color)
            result = QStringLiteral("loss");
        else if (!_person_lacks_mating_material())
            result = QStringLiteral("win");
    } else if (outcome == "mate") {
        // The side to move is the one that is mated, so the other side won. A local game has no
        // person's side to judge by and reports the winner's colour instead of win or loss.
        const char winner = chess::Rules::other(rules.turn);
        if (local_mode)
            result = QString(QChar::fromLatin1(winner));
        else
            result = winner == human_color ? QStringLiteral("win") : QStringLiteral("loss");
    }
    const QString shown = _game ? _game->status : QString();
    // Only a checkmate counts for the ladder, never a win on time.
    if (!local_mode && !_bot_id.isEmpty() && result == QLatin1String("win") &&
        shown.contains(QLatin1String("MATE")) && _progress) {
        _progress->report_victory(_bot_id, QString(QChar::fromLatin1(human_color)), _uci_log);
    }
    emit finished(result, shown);
}

// ---------------------------------------------------------------- frames

bool Controller::_bot_turn() const
{
    return !local_mode && rules.turn != human_color;
}

bool Controller::_barred() const
{
    return _paused || (_game && _game->settings_open);
}

// Lets the clock run for the side to move, or halts it. On the person's turn only a pause halts
// it; an open settings panel does so on the bot's turn alone.
void Controller::_sync_clock()
{
    if (local_mode || status != STATUS_PLAYING || !_game || _game->game_over) return;
    // While the leave question is open nobody's time runs: a player deciding whether to leave
    // must not lose on time. The bot cannot move while barred, so its time stops too.
    if (_paused || (_bot_turn() && _barred()))
        _clock.stop();
    else
        _clock.start(rules.turn);
}

void Controller::advance(double delta)
{
    // Written as a negated test so that NaN, which fails every comparison, also becomes 0 along
    // with negative deltas.
    if (!(delta > 0.0)) delta = 0.0;
    // 1.
    if (active && !local_mode && _guarded()) {
        // Once the guard reports true a bot match is abandoned without a result. Local games are
        // not subject to it.
        stop();
        return;
    }
    // 2.
    if (active && !local_mode && status == STATUS_PLAYING && _game && !_game->game_over) {
        _sync_clock();
        _clock.tick(delta);
        // Checked before any answer is delivered, so a bot whose time runs out loses the move it
        // had ready in that frame.
        if (const char fallen = _clock.flagged()) {
            _flagged = fallen;
            _raise_epoch_and_drop_jobs();
            _update_board();
            return;
        }
    }
    // The engine job's minimum thinking time runs on frame time.
    if (_sf_job >= 0) {
        // This wait goes on during a pause. An answer delivered then stays in _completed, and the
        // checks below hold it back until the bot may move.
        _sf_waited += delta;
        if (_sf_answer) _deliver_engine_answer();
        // Delivering the answer may have called stop.
        if (!active) return;
    }
    // 4.
    if (!active || local_mode || _paused || !_game || _game->settings_open || _game->game_over ||
        !_bot_turn())
        return;
    // 5.
    // Frame deltas do not add up exactly in binary (5 x 0.05 leaves ~1e-17 of 0.25), so a
    // remainder below a nanosecond counts as elapsed.
    _think_delay = std::max(0.0, _think_delay - delta);
    if (_think_delay > TIME_EPSILON) return;
    _think_delay = 0.0;
    // 6.
    if (_completed) {
        // Taken out before it is played, so a refused move is not tried again on the next frame.
        const chess::Move move = *_completed;
        _completed.reset();
        if (!_apply(move)) qCritical().noquote() << REJECTED_MOVE_ERROR;
        return;
    }
    // 7.
    if (_runner || _sf_job == _epoch) return;
    // The engine choice is still open. The bot waits here, with its clock running, instead of
    // beginning with the built-in search.
    if (!_bot_id.isEmpty() && _engine_mode.isEmpty()) return;
    // 8.
    _start_job();
}

// Cuts off the bot when a flag or a resignation ends the game. The counter goes up first, so an
// answer that still arrives after the cancel no longer matches it.
void Controller::_raise_epoch_and_drop_jobs()
{
    ++_epoch;
    _completed.reset();
    _abort_search();
    if (_engine && _sf_job >= 0) _engine->cancel();
    _sf_job = -1;
    _sf_answer.reset();
}

void Controller::_abort_search()
{
    if (!_runner) return;
    // A threaded search leaves _runner set until it reports its end, and advance starts no other
    // job before that, so the shared searcher never gets two at once.
    _runner->abort();
    if (_runner_threaded) return;  // it ends on its own; its answer is dropped by the counter
    // A cooperative job is dropped at once, so it never holds back the next one.
    _runner->drop();
    _runner = nullptr;
}

// True while a search is under way, including an aborted thread that has not ended, or while a
// ladder bot waits for its engine choice. An engine answer that is only waiting out the thinking
// time does not count.
bool Controller::job_running() const
{
    if (_runner) return true;
    if (_sf_job >= 0 && !_sf_answer) return true;
    return active && !_bot_id.isEmpty() && _engine_mode.isEmpty();
}

// ---------------------------------------------------------------- jobs

void Controller::_start_job()
{
    _thinking = true;
    _job_epoch = _epoch;
    if (_game) {
        _game->status = _status_text();
        _game->request_redraw();
    }
    if (_engine_mode == MODE_STOCKFISH)
        _start_engine_job();
    else
        _start_builtin();
}

void Controller::_start_builtin()
{
    const search::Search::Profile profile = search::Search::profile(_difficulty.toStdString());
    if (!_searcher) {
        // One runner, and so one search and its table, for every move of every game.
        _searcher = new SearchRunner(this);
        connect(_searcher, &SearchRunner::finished, this,
                [this](std::optional<chess::Move> move, search::Search::Metrics m) {
                    // Cleared whatever the result, because advance starts nothing while it is set.
                    // After an aborted thread this is what lets the next search begin.
                    _runner = nullptr;
                    const int job = _runner_job;
                    // A free difficulty's moves go to the console like a ladder bot's.
                    if (move && active && job == _epoch && _bot_id.isEmpty())
                        qInfo().noquote()
                            << QStringLiteral("BOT MOVE · %1 · %2 · busca interna · profundidade "
                                              "%3 · %4 ms")
                                   .arg(_difficulty, qs(chess::Notation::uci_of(rules, *move)))
                                   .arg(m.depth)
                                   .arg(qint64(m.elapsed_ms));
                    _on_search_finished(move, job);
                });
    }
    // A fixed seed is shifted by the ply, so that each move has its own repeatable seed: 100 at
    // ply 7 gives 107. Without one, -1 is passed.
    _searcher->set_seed(_seed >= 0 ? _seed + rules.ply : -1);
    _runner_job = _epoch;
    _runner = _searcher;
    _runner_threaded = false;
    if (_threads_ok) {
        // False means the threaded run did not begin; the same move is then searched by
        // choose_async below.
        if (_searcher->choose(rules, _difficulty, profile.budget_ms, profile.max_depth)) {
            _runner_threaded = true;
            return;
        }
        // No thread for this run: every later job runs on the main loop.
        _threads_ok = false;
    }
    _searcher->choose_async(rules, _difficulty, profile.budget_ms, profile.max_depth);
}

void Controller::_on_search_finished(std::optional<chess::Move> move, int job_epoch)
{
    // An answer counts only if its game is still the current one and the last job was started in
    // that same epoch.
    if (!active || job_epoch != _epoch || job_epoch != _job_epoch) return;
    _completed = move;
}

void Controller::_prepare_engine()
{
    // 1.
    if (!_engine) {
        // Created for the first ladder bot and kept for later games; each start then configures it
        // for its own bot.
        _engine = new analysis::Engine(analysis::Engine::ROLE_BOT.toString(), this);
        _engine->setObjectName(ENGINE_NODE_NAME.toString());
        _engine->set_allow_builtin(false);
        _engine->setup([this] { return _guarded(); });
        if (_engine_factory_set) _engine->set_transport_factory(_engine_factory);
    }
    const int seq = _start_seq;
    const QString id = _bot_id;
    auto decide = [this, seq, id](bool ok) {
        // 4. The decision belongs to the start that asked; a restart keeps it.
        if (seq != _start_seq) return;
        _engine_mode = (ok ? MODE_STOCKFISH : MODE_FALLBACK).toString();
        // 5.
        const QString detail =
            ok ? options_json(BotLadder::uci_options(id)) + u' ' + BotLadder::go_command(id)
               : QStringLiteral("motor interno (%1)").arg(_difficulty);
        qInfo().noquote()
            << QStringLiteral("BOT ENGINE = %1 · %2 · %3").arg(_engine_mode, id, detail);
    };
    // 2, 3.
    when_done(this, _engine->start(), [this, seq, id, decide](std::optional<QString>) {
        // Tested before configure as well as in decide, so a late reply cannot put an earlier
        // bot's options on an engine that now serves another.
        if (seq != _start_seq) return;
        if (!_engine->engine_ready() || _engine->transport() == QLatin1String("builtin")) {
            decide(false);
            return;
        }
        when_done(this, _engine->configure(BotLadder::uci_options(id)),
                  [decide](std::optional<bool> ok) { decide(ok.value_or(false)); });
    });
}

void Controller::_start_engine_job()
{
    // 1.
    const int job = _epoch;
    // Marks the engine as busy for this epoch, which keeps advance from starting a second search
    // for the same move.
    _sf_job = job;
    _sf_waited = 0.0;
    _sf_answer.reset();
    _sf_clock.start();
    // Maps UCI text back to the move in the rules. A picked text that is not found here was not
    // legal in this position and is never played.
    QHash<QString, chess::Move> legal;
    QStringList legal_uci;
    for (const chess::Move& m : rules.legal_moves()) {
        const QString uci = qs(chess::Notation::uci_of(rules, m));
        legal.insert(uci, m);
        legal_uci.append(uci);
    }
    // 2.
    const QString fen = qs(chess::Notation::fen(rules));
    const QString id = _bot_id;
    when_done(
        this, _engine->search_move(fen, BotLadder::go_command(id)),
        [this, job, id, legal,
         legal_uci](std::optional<std::optional<analysis::EngineMove>> reply) {
            // 3.
            if (_guarded()) {
                if (active && !local_mode) stop();
                return;
            }
            if (job != _epoch || !active || _sf_job != job) return;
            // There are two ways to have no answer: the future was cancelled or gave nothing, or
            // the engine itself returned none. Both become one empty value.
            const std::optional<analysis::EngineMove> answer =
                reply ? *reply : std::optional<analysis::EngineMove>();
            // 4, 5.
            LadderPick pick;
            if (answer) pick = BotLadder::pick(id, *answer, legal_uci, _rng);
            if (!answer || !legal.contains(pick.move)) {
                // With the job cleared and the mode changed, a following frame starts the built-in
                // search for the same position. The bot stays on it, through restarts too, until
                // the next start.
                _sf_job = -1;
                _engine_mode = MODE_FALLBACK.toString();
                qInfo().noquote() << QStringLiteral(
                                         "BOT ENGINE = FALLBACK · %1 · Stockfish não respondeu")
                                         .arg(id);
                return;
            }
            // 6. The answer waits out the bot's thinking time on the frames.
            _sf_answer = EngineAnswer{legal.value(pick.move), pick.move, pick.kind, answer->ms};
        });
}

void Controller::_deliver_engine_answer()
{
    const std::optional<LadderBot> entry = BotLadder::entry(_bot_id);
    const int think_ms = entry ? entry->think_ms : 0;
    // Rounded to the nearest millisecond, so frame times adding up to 0.7996 s count as 800 and
    // satisfy a think_ms of 800.
    const int waited_ms = int(_sf_waited * 1000.0 + 0.5);
    if (waited_ms < think_ms) return;
    if (_guarded()) {
        if (active && !local_mode) stop();
        return;
    }
    const EngineAnswer answer = *_sf_answer;
    _sf_answer.reset();
    // Worked out before _sf_job is cleared, since the comparison would fail afterwards.
    const bool current = _sf_job == _epoch && active;
    _sf_job = -1;
    if (!current) return;
    // advance plays this in the same frame if nothing bars the bot, because the thinking delay had
    // run out before the job began.
    _completed = answer.move;
    // Frame time can fall behind real time, so the log shows the larger of the two.
    const qint64 total_ms = std::max<qint64>(waited_ms, _sf_clock.elapsed());
    qInfo().noquote() << QStringLiteral("BOT MOVE · %1 · %2 · %3 · engine %4 ms · total %5 ms")
                             .arg(_bot_id, answer.uci, answer.kind)
                             .arg(answer.engine_ms)
                             .arg(total_ms);
}

}  // namespace bot
