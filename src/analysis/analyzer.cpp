/*
 * Replays a recorded game into positions and judges its moves by comparing the engine scores
 * before and after them, with the engines of a pool working on different positions at once.
 * analyze() prepares the run and starts the pool; from then on each accepted answer settles a
 * position or a follow-up search, frees its engine and queues another round of work. Answers may
 * arrive in any order, but _flush reports moves strictly in game order and ends the run after the
 * last. _running and _generation tell callbacks whether their run still counts, so answers of a
 * stopped or replaced run are dropped.
 */
#include "analysis/analyzer.h"

#include <QFuture>
#include <QMetaObject>
#include <algorithm>
#include <string>

#include "analysis/analysis_config.h"
#include "analysis/engine.h"
#include "analysis/engine_pool.h"
#include "chess/notation.h"
#include "chess/opening_book.h"
#include "search/search.h"

namespace analysis {

namespace {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

QString qs(std::string_view text)
{
    // A view need not end in a null character, so its length is passed along.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString color_of(char turn)
{
    return turn == chess::BLACK ? QStringLiteral("b") : QStringLiteral("w");
}

}  // namespace

Analyzer::Analyzer(EnginePool* pool, QObject* parent) : QObject(parent), _pool(pool) {}

// ---- rules of one move -----------------------------------------------------------------

int Analyzer::sacrificed_cp(const chess::Rules& before, const chess::Move& move)
{
    // Read before the move is applied, so a promoting pawn is weighed as a pawn.
    const chess::Piece moving = before.board.at(move.from);
    if (moving.empty()) return 0;
    chess::Rules after = before.copy_position();
    after.apply_unchecked(move, false);
    const char mover = before.turn;
    const char opponent = chess::Rules::other(mover);
    // A piece the opponent cannot take on its new cell is no sacrifice, whatever it captured.
    if (!after.attacked(move.to, opponent)) return 0;
    // What the mover stands to lose, less what the move itself captured; the old board is asked
    // because the moved piece now covers that cell.
    int net = search::Search::piece_value(moving.kind) -
              search::Search::piece_value(before.board.at(move.to).kind);
    // With piece values of 500, 100 and 300: the 500 piece takes the 100 one on a cell its own
    // side defends and a 300 piece attacks, so 500 - 100 - 300 leaves 100. Undefended, the result
    // would be 400.
    if (after.attacked(move.to, mover)) {
        // A defended cell: the cheapest attacker is lost in exchange, unless only a queen
        // attacks it.
        int cheapest = -1;
        after.board.for_each([&](chess::Cell cell, chess::Piece piece) {
            if (piece.color != opponent) return;
            const int value = search::Search::piece_value(piece.kind);
            if (value >= 900) return;
            const std::vector<chess::Cell> targets = after.pseudo(cell);
            if (std::find(targets.begin(), targets.end(), move.to) == targets.end()) return;
            if (cheapest < 0 || value < cheapest) cheapest = value;
        });
        // Still -1 when no attacker worth less than 900 reaches the cell; the full net then
        // stands.
        if (cheapest > 0) net -= cheapest;
    }
    // An exchange that gains material comes out negative and counts as no sacrifice.
    return std::max(0, net);
}

QStringList Analyzer::other_moves(const chess::Rules& before, const QString& played)
{
    // The played move is also put into the spelling uci_of gives legal moves, so a differently
    // written record cannot slip back in among the alternatives.
    QString normal;
    if (const auto move = chess::Notation::uci_to_move(played.toStdString())) {
        normal = qs(chess::Notation::uci_of(before, *move));
    }
    QStringList out;
    for (const chess::Move& move : before.legal_moves()) {
        const QString uci = qs(chess::Notation::uci_of(before, move));
        if (uci == played || uci == normal || out.contains(uci)) continue;
        out.append(uci);
    }
    return out;
}

bool Analyzer::same_move(const QString& played, const QString& best)
{
    // An empty best move means the engine named none, and startsWith would otherwise have nothing
    // to compare. A four-character best also matches a longer played move: "e7e8" matches "e7e8q",
    // but best "e7e8q" does not match played "e7e8".
    if (best.isEmpty()) return false;
    return played == best || (best.size() == 4 && played.startsWith(best));
}

// ---- a run -----------------------------------------------------------------------------

bool Analyzer::analyze(const MatchRecord& record)
{
    // A false return leaves the state of the current or previous run untouched, since nothing is
    // reset until these checks have passed.
    if (_running || !_pool) return false;
    const std::optional<chess::Rules> start = record.start_position();
    if (!start) return false;

    _record = record;
    _positions.clear();
    _steps.clear();
    _busy.clear();
    _emitted = 0;
    _engine_ms = 0;
    _queries = 0;
    _wall_ms = 0;
    _report = AnalysisReport{};
    _report.mode = record.mode;
    _report.human_color = record.human_color;
    _report.result = record.result;
    _report.depth = depth;
    // Counts the recorded moves, not the replayed ones, so progress may end below this total when
    // the replay stops early.
    _report.total = int(record.moves.size());
    _report.partial = !record.start_fen.isEmpty();
    _report.start_fen_approx = record.start_fen_approx;

    // The whole game is replayed first: the positions are what the engines share out, and
    // the work ends at the first move that does not parse or is illegal.
    Position first;
    // The starting position goes in first, so there is always one position more than steps: step i
    // leads from position i to position i + 1. _flush and _judge index by this.
    first.rules = *start;
    first.fen = qs(chess::Notation::fen(*start));
    _positions.push_back(first);
    chess::Rules current = *start;
    std::vector<std::string> played;
    for (qsizetype i = 0; i < record.moves.size(); ++i) {
        const QString& text = record.moves[i];
        const std::optional<chess::Move> move = chess::Notation::uci_to_move(text.toStdString());
        if (!move) break;
        Step step;
        step.uci = text;
        step.move = *move;
        step.color = color_of(current.turn);
        step.san = qs(chess::Notation::san(current, *move));
        played.push_back(text.toStdString());
        // The book is asked about the whole sequence from the first move, which means nothing for
        // a game that began from a given position.
        step.in_book = record.start_fen.isEmpty() && chess::OpeningBook::is_book(played);
        step.sacrificed = sacrificed_cp(current, *move);
        step.marked = record.marked.contains(int(i));
        chess::Rules next = current;
        // An illegal move leaves before either list grows, so positions and steps stay in step.
        if (!next.play(*move)) break;
        Position position;
        position.rules = next;
        position.fen = qs(chess::Notation::fen(next));
        position.terminal = next.outcome();
        if (!position.terminal.empty()) {
            // Judged without asking: a mate is lost for the side to move, the rest even.
            position.state = Position::State::done;
            position.eval.mate = position.terminal == "mate" ? -1 : 0;
        }
        _positions.push_back(std::move(position));
        _steps.push_back(std::move(step));
        current = std::move(next);
    }

    // Set before the pool has started, so a second analyze() is refused and cancel() already works
    // during the start-up.
    _running = true;
    const int generation = ++_generation;
    _pool->start().then(this, [this, generation](const QString&) { _begin(generation); });
    return true;
}

void Analyzer::cancel()
{
    if (_running) _stop_cancelled();
}

void Analyzer::_begin(int generation)
{
    // The run may have been cancelled, or another begun, while the pool was starting.
    if (generation != _generation || !_running || !_pool) return;
    _report.engine = _pool->engine_name();
    _builtin = _pool->transport() == u"builtin";
    // Positions settled during the replay never get an answer, so the follow-up state of their
    // steps is decided here; _flush would otherwise have no verdict on it.
    for (std::size_t k = 0; k < _positions.size(); ++k) {
        if (_positions[k].state == Position::State::done) _position_done(int(k));
    }
    _wall.start();
    _pump();
    // Needed even before the first answer: a game with no playable move, or a pool with no
    // engines, can finish right here.
    _flush();
}

// Hands work to every idle engine: first a second-best search it owes (the position is in its
// hash), then the next position nobody has asked about.
void Analyzer::_pump()
{
    if (!_running || !_pool) return;
    // A call made during a pass is only noted; the loop below then makes another pass instead of
    // nesting one inside the other.
    if (_pumping) {
        _pump_again = true;
        return;
    }
    _pumping = true;
    do {
        _pump_again = false;
        _pump_once();
    } while (_pump_again && _running);
    _pumping = false;
}

void Analyzer::_pump_once()
{
    const QList<Engine*> engines = _pool->engines();
    if (engines.isEmpty()) {
        // Nothing to ask: every position counts as even, with no best move.
        for (std::size_t k = 0; k < _positions.size(); ++k) {
            if (_positions[k].state == Position::State::waiting) {
                _positions[k].state = Position::State::done;
                _position_done(int(k));
            }
        }
        // Comes after the positions are settled, since nobody is left to run a follow-up and
        // _flush would wait for it.
        for (Step& step : _steps) {
            if (step.second == Step::Second::needed) step.second = Step::Second::none;
        }
        return;
    }
    for (Engine* engine : engines) {
        if (!_running) return;
        if (_busy.contains(engine)) continue;
        int second = -1;
        // Steps before _emitted are already reported and owe nothing.
        for (std::size_t i = std::size_t(_emitted); i < _steps.size(); ++i) {
            if (_steps[i].second != Step::Second::needed) continue;
            // The follow-up waits for the engine that searched the position, even if it is busy;
            // another one takes it only when that engine has left the pool.
            Engine* owner = _positions[i].engine;
            if (owner == engine || !engines.contains(owner)) {
                second = int(i);
                break;
            }
        }
        if (second >= 0) {
            _ask_second(engine, second);
            continue;
        }
        const int next = _next_position_for(engine);
        if (next >= 0) _ask_position(engine, next);
    }
}

// Each engine walks a stretch of consecutive positions, so its hash keeps helping it as a
// single engine's does along the game. An engine without a stretch (or at its end) starts
// in the middle of the longest run nobody has asked about; the first one starts at the start,
// so the report still fills in from the first move.
int Analyzer::_next_position_for(Engine* engine) const
{
    const auto waiting = [this](int k) {
        return k >= 0 && k < int(_positions.size()) &&
               _positions[std::size_t(k)].state == Position::State::waiting;
    };
    int last = -1;
    for (int k = int(_positions.size()) - 1; k >= 0; --k) {
        if (_positions[std::size_t(k)].engine == engine) {
            last = k;
            break;
        }
    }
    // Carry on with the neighbouring position as long as nobody else has taken it.
    if (last >= 0 && waiting(last + 1)) return last + 1;
    int best_start = -1;
    int best_length = 0;
    for (int k = 0; k < int(_positions.size());) {
        if (!waiting(k)) {
            ++k;
            continue;
        }
        int end = k;
        while (waiting(end + 1)) ++end;
        // The strict comparison gives equal runs to the earlier one.
        if (end - k + 1 > best_length) {
            best_start = k;
            best_length = end - k + 1;
        }
        k = end + 1;
    }
    if (best_start < 0) return -1;
    // A run that opens the game is taken from its start; any other is split in two, its first
    // half left to the engine walking towards it.
    if (best_start == 0) return 0;
    // With 41 positions, the first engine takes 0. The run 1 to 40 then sends the second to 1 + 20
    // = 21, the run 1 to 20 sends the third to 1 + 10 = 11, and the run 22 to 40 sends the fourth
    // to 22 + 9 = 31.
    return best_start + best_length / 2;
}

// Answers arrive inside the engine's own bookkeeping; new work is handed out once it is done,
// so an engine that has just died is retired before anything else goes to it.
void Analyzer::_schedule_pump()
{
    // Several answers arriving together share one queued pass.
    if (_pump_queued) return;
    _pump_queued = true;
    const int generation = _generation;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            // Cleared before the generation check, so a call left over from an older run does not
            // block later ones.
            _pump_queued = false;
            if (generation == _generation) _pump();
        },
        Qt::QueuedConnection);
}

void Analyzer::_ask_position(Engine* engine, int index)
{
    Position& position = _positions[std::size_t(index)];
    // State, owner and busy mark are set before the query goes out, so no later choice of work can
    // pick this position or engine again.
    position.state = Position::State::asked;
    position.engine = engine;
    _busy.append(engine);
    ++_queries;
    const int generation = _generation;
    const qint64 asked_at = _wall.elapsed();
    engine->evaluate(position.fen, depth, max_ms_per_pos)
        .then(this, [this, generation, engine, index, asked_at](const std::optional<EngineEval>& answer) {
            bool usable = false;
            _answered(generation, engine, asked_at, answer, &usable);
            // The stored index is used only after this check, because a newer run has replaced the
            // lists it pointed into.
            if (!usable) return;
            Position& p = _positions[std::size_t(index)];
            // A missing answer that was not a cancellation becomes a default evaluation, so one
            // failed query does not hold up the report.
            p.eval = answer.value_or(EngineEval{});
            p.state = Position::State::done;
            _position_done(index);
            _flush();
            _schedule_pump();
        });
}

void Analyzer::_ask_second(Engine* engine, int index)
{
    Step& step = _steps[std::size_t(index)];
    step.second = Step::Second::asked;
    _busy.append(engine);
    ++_queries;
    const int generation = _generation;
    const qint64 asked_at = _wall.elapsed();
    // With the played move, which was also the best, left out of the search, the score that comes
    // back is that of the second-best move.
    const QStringList moves = other_moves(_positions[std::size_t(index)].rules, step.uci);
    engine
        ->evaluate_searchmoves(_positions[std::size_t(index)].fen,
                               std::min(depth, AnalysisConfig::SECOND_DEPTH_MAX),
                               AnalysisConfig::SECOND_MS, moves)
        .then(this, [this, generation, engine, index, asked_at](const std::optional<EngineEval>& answer) {
            bool usable = false;
            _answered(generation, engine, asked_at, answer, &usable);
            if (!usable) return;
            Step& s = _steps[std::size_t(index)];
            s.second = Step::Second::done;
            // Only a scored line is a result; a bare "bestmove" says nothing of the chance.
            const bool scored = answer && !answer->pv.isEmpty();
            // -1 stands for "no second score", the same value _judge passes when no follow-up was
            // made.
            s.second_win = scored ? AnalysisConfig::win_percent(answer->cp, answer->mate) : -1.0;
            _flush();
            _schedule_pump();
        });
}

// Bookkeeping common to every answer. An answer of an older run is dropped; a block by the
// fair-play guard or a cancelled query ends the run.
void Analyzer::_answered(int generation, Engine* engine, qint64 asked_at,
                         const std::optional<EngineEval>& answer, bool* usable)
{
    *usable = false;
    if (generation != _generation || !_running) return;
    _busy.removeOne(engine);
    // Summed over all engines, so it can exceed the wall time: two engines each busy for the same
    // 1000 ms add 2000.
    _engine_ms += _wall.elapsed() - asked_at;
    if ((_pool && _pool->blocked()) || (!answer && engine->cancelled())) {
        _stop_cancelled();
        return;
    }
    *usable = true;
}

void Analyzer::_position_done(int index)
{
    // The final position has no move played from it, so there is no step to settle.
    if (index >= int(_steps.size())) return;
    Step& step = _steps[std::size_t(index)];
    step.played_is_best = same_move(step.uci, _positions[std::size_t(index)].eval.bestmove);
    // The second-best score is wanted only when the best move was played and a different legal
    // move existed; the built-in engine is spared this extra search.
    if (!step.played_is_best || _builtin ||
        other_moves(_positions[std::size_t(index)].rules, step.uci).isEmpty()) {
        step.second = Step::Second::none;
    } else {
        step.second = Step::Second::needed;
    }
}

void Analyzer::_flush()
{
    // If positions 0, 1 and 3 are done, only step 0 can go out; when position 2 arrives, steps 1
    // and 2 follow together, provided their follow-ups are settled. _running is tested each round
    // because a listener to progress may cancel.
    while (_running && _emitted < int(_steps.size())) {
        const std::size_t i = std::size_t(_emitted);
        if (_positions[i].state != Position::State::done ||
            _positions[i + 1].state != Position::State::done) {
            break;
        }
        const Step::Second second = _steps[i].second;
        if (second != Step::Second::none && second != Step::Second::done) break;
        const AnalysedMove move = _judge(int(i));
        _report.moves.append(move);
        // Advanced before the signal, so a listener that leads back here does not get the same
        // move twice.
        ++_emitted;
        emit progress(_emitted, _report.total, move);
    }
    if (_running && _emitted == int(_steps.size())) _end();
}

AnalysedMove Analyzer::_judge(int index) const
{
    const Position& before = _positions[std::size_t(index)];
    const Position& after = _positions[std::size_t(index) + 1];
    const Step& step = _steps[std::size_t(index)];
    const EngineEval& cur = before.eval;

    AnalysisConfig::MoveFacts facts;
    facts.best_win = AnalysisConfig::win_percent(cur.cp, cur.mate);
    // The position after is scored for the opponent; the mover's view is its negation.
    const int played_cp = -after.eval.cp;
    // A mated position carries mate -1 for the side to move, which turns into +1 for the player
    // who gave mate.
    const int played_mate = -after.eval.mate;
    facts.played_win = AnalysisConfig::win_percent(played_cp, played_mate);
    facts.second_win = step.second == Step::Second::done ? step.second_win : -1.0;
    facts.in_book = step.in_book;
    facts.sacrificed_cp = step.sacrificed;
    facts.played_is_best = step.played_is_best;
    facts.played_mate_against = played_mate < 0;
    facts.best_was_mate = cur.mate > 0;

    AnalysedMove m;
    m.ply = index;
    m.uci = step.uci;
    m.san = step.san;
    m.color = step.color;
    m.fen_before = before.fen;
    m.fen_after = after.fen;
    m.best = cur.bestmove;
    if (!m.best.isEmpty()) {
        const auto best = chess::Notation::uci_to_move(m.best.toStdString());
        // A best move whose starting cell is empty on this board gets no readable notation;
        // best_san stays empty.
        if (best && !before.rules.board.at(best->from).empty()) {
            m.best_san = qs(chess::Notation::san(before.rules, *best));
        }
    }
    m.pv = cur.pv.mid(0, PV_KEEP);
    m.eval_before = {cur.cp, cur.mate};
    m.eval_after = {played_cp, played_mate};
    m.move_class = qs(AnalysisConfig::classify(facts));
    m.win_before = facts.best_win;
    // The two scores come from separate searches, so the played move can look better than the best
    // one; that counts as no loss.
    m.loss = std::max(0.0, facts.best_win - facts.played_win);
    double played_win = facts.played_win;
    if (m.move_class == u"book" || step.played_is_best) m.loss = 0.0;
    // Playing the best move never shows a drop: with 60 before and 57 after, the loss is 0 and
    // win_after becomes 60. A book move that was not the best also has loss 0 but keeps its 57.
    if (step.played_is_best) played_win = std::max(played_win, facts.best_win);
    m.win_after = played_win;
    m.mate_in = played_mate;
    m.marked = step.marked;
    m.in_book = step.in_book;
    m.signed_before = AnalysisConfig::signed_pawns(cur.cp, cur.mate, before.rules.turn);
    // Takes the unnegated score together with the side to move after the move, unlike eval_after,
    // which holds the mover's view.
    m.signed_after = AnalysisConfig::signed_pawns(after.eval.cp, after.eval.mate, after.rules.turn);
    m.text_before = qs(AnalysisConfig::eval_text(cur.cp, cur.mate, before.rules.turn));
    m.text_after = qs(AnalysisConfig::eval_text(after.eval.cp, after.eval.mate, after.rules.turn));
    return m;
}

void Analyzer::_stop_cancelled()
{
    // Keeps cancelled from being sent twice for one run, as several answers may report the same
    // block.
    if (!_running) return;
    // The run is closed before the pool is told to cancel, so answers released by that call are
    // already stale. The signal comes last, when a listener may start a new run.
    _running = false;
    ++_generation;
    _busy.clear();
    if (_pool) _pool->cancel();
    emit cancelled();
}

void Analyzer::_end()
{
    _report.white = AnalysisReport::summarize(_report.moves, QStringLiteral("w"));
    _report.black = AnalysisReport::summarize(_report.moves, QStringLiteral("b"));
    _wall_ms = _wall.elapsed();
    // Cleared before the signal, so a listener to finished can call analyze() straight away.
    _running = false;
    emit finished(_report);
}

}  // namespace analysis
