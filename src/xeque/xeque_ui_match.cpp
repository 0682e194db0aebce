// A XEQUE match on the screen: the start against bots, the turns and their pacing, the deal,
// the resolution phases with their cues and effects, and the end.
#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "party/table_chat.h"
#include "party/table_host.h"
#include "xeque/ai.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view.h"
#include "xeque/xeque_view_desk.h"

namespace xeque {

namespace {

// Drives a match from start to end screen. _begin_turn opens each turn and _step_match counts down
// the player's time or a bot's wait; a play then goes through _after_play back to _begin_turn,
// while a challenge or an accept goes to _on_challenge. That sets phase, which runs reveal, clock,
// then mate or safe, until _end_resolution starts the next round or calls _finish. An empty phase
// means play is open. Online the server decides the moves, and events that arrived meanwhile are
// drained after a resolution.
const QColor GOLD_TEXT(0xf2, 0xc6, 0x6d);
const QColor RED_TEXT(0xe8, 0x3a, 0x2e);

double phase_time(const QString& phase)
{
    if (phase == QLatin1String("reveal")) return XequeUi::PHASE_REVEAL;
    if (phase == QLatin1String("clock")) return XequeUi::PHASE_CLOCK;
    if (phase == QLatin1String("safe")) return XequeUi::PHASE_SAFE;
    if (phase == QLatin1String("mate")) return XequeUi::PHASE_MATE;
    // An unknown name lasts no time, so _step_match moves on from it at once.
    return 0;
}

}  // namespace

void XequeUi::_reset_presentation()
{
    menu_open = false;
    confirm_quit = false;
    tutorial_from_game = false;
    phase.clear();
    phase_t = 0;
    result.reset();
    xeque_caller = -1;
    bubble = Bubble{};
    fly.clear();
    particles.clear();
    slam = Slam{};
    // For the animations -1 means not running; 0 or more is the time they have run.
    intro_anim = -1;
    deal_anim = -1;
    mesa_anim = -1;
    deal_order.clear();
    // Sounds and flashes still queued from the former match must not go off in the new one.
    _delayed.clear();
    recorded = false;
    started_unix = QDateTime::currentSecsSinceEpoch();
    started_ms = _now_ms();
    // No round has this number, so the first _begin_turn takes the round as new and deals.
    mesa_round = -1;
}

void XequeUi::start_game()
{
    // 1.
    if (match_running()) return;
    if (!is_open()) open();
    // 2.
    online = false;
    // Events left from an online table would otherwise be played into this match.
    ev_queue.clear();
    if (host) host->track_match_start(QStringLiteral("xeque"));
    // 3.
    std::vector<std::string> names;
    for (const char* n : SEAT_NAMES) names.emplace_back(n);
    // A seed other than 0 makes a match repeatable. The factors give play and effects separate
    // streams: seed 5 gives 155 and 35. With 0 both generators run on as they are.
    if (seed_override != 0) {
        rng.seed(seed_override * 31);
        fx_rng.seed(seed_override * 7);
    }
    g = std::make_unique<Rules>();
    g->setup(seed_override, names);
    hurry_table_face(*this);
    // 4.
    mode = QStringLiteral("game");
    _reset_presentation();
    _load_avatars();
    // 5-6.
    _xeque_hint_new_game();
    if (host) {
        // The seat's place is looked up when the chat asks for it, so it follows a changed layout.
        // The callback holds this screen's pointer and must not outlive it.
        host->table_chat().bind_local(QStringLiteral("xeque"), _names(),
                                      [this](int seat) { return hit_screen_rect(QStringLiteral("seat_%1").arg(seat)); });
    }
    // 7-8.
    _start_countdown();
    intro_anim = 0;
    // With a countdown running the intro sound is not played here.
    if (!_countdown_running()) _cue(QStringLiteral("deck_intro"));
    // 9.
    _begin_turn();
}

void XequeUi::_begin_turn()
{
    if (!match_shown()) return;
    // 1.
    if (g->round_no() != mesa_round && g->state() == State::TURN_WAITING) {
        mesa_round = g->round_no();
        _start_deal();
    }
    // 2.
    selected.clear();
    input_locked = false;
    turn_left_ms = TURN_MS;
    bot_wait = -1;
    // 3.
    if (g->state() != State::TURN_WAITING) {
        _redraw();
        return;
    }
    const bool mine = g->turn() == 0;
    if (online) {
        // 4.
        input_locked = !mine;
        // A negative deadline means none is set, so a full turn is counted from now.
        if (mine && online_deadline_ms < 0) online_deadline_ms = _now_ms() + online_turn_ms;
        turn_left_ms = mine ? _online_left() : TURN_MS;
    } else if (!mine) {
        // 5.
        bot_wait = rng.uniform(BOT_DELAY_MIN, BOT_DELAY_MAX);
    }
    if (mine) _cue(QStringLiteral("your_turn"));
    last_tick_s = -1;
    _redraw();
}

// Lists the cards in dealing order, one per seat and pass, starting with the seat to play. With
// four seats and turn 2 a pass goes 2, 3, 0, 1; seats that are out or already have their cards are
// skipped.
void XequeUi::_start_deal()
{
    deal_order.clear();
    PerSeat<int> counts{};
    int most = 0;
    for (int s = 0; s < SEATS; ++s) {
        counts[s] = g->alive(s) ? g->public_state().hand_counts[s] : 0;
        most = std::max(most, counts[s]);
    }
    // A negative turn would give a negative seat index below.
    const int first = std::max(0, g->turn());
    for (int pass = 0; pass < most; ++pass) {
        for (int i = 0; i < SEATS; ++i) {
            const int s = (first + i) % SEATS;
            if (pass < counts[s]) deal_order.push_back(DealCard{s, pass});
        }
    }
    if (!deal_order.empty()) {
        deal_anim = 0;
    } else {
        _start_mesa();
    }
}

void XequeUi::_start_mesa()
{
    mesa_anim = 0;
    _cue(QStringLiteral("reveal"));
}

double XequeUi::deal_start(int k) const
{
    const int n = int(deal_order.size());
    // Spreads the starts evenly so the last card lands exactly at DEAL_T. Of 21 cards, number 10
    // starts halfway through DEAL_T - DEAL_FLIGHT. The minimum of 1 avoids dividing by zero for a
    // single card.
    return k * (DEAL_T - DEAL_FLIGHT) / std::max(1, n - 1);
}

int XequeUi::deal_landed(int seat) const
{
    // With no deal running the whole hand counts as landed; 999 is simply more than a hand holds.
    if (deal_anim < 0) return 999;
    int landed = 0;
    for (int k = 0; k < int(deal_order.size()); ++k) {
        if (deal_order[std::size_t(k)].seat == seat &&
            deal_start(k) + DEAL_FLIGHT <= deal_anim + 1e-9) {
            ++landed;
        }
    }
    return landed;
}

void XequeUi::_step_match(double delta)
{
    // Phases, turn time and bot waits all stand still behind the menu, the quit question, the deal
    // and the table card.
    if (!match_shown() || menu_open || confirm_quit || deal_anim >= 0 || mesa_anim >= 0) return;
    if (!phase.isEmpty()) {
        phase_t += delta;
        _run_delayed();
        // The time past the phase's end is the next phase's, so phases keep their lengths
        // whatever the frame rate.
        const double left_over = phase_t - phase_time(phase);
        if (!phase.isEmpty() && left_over >= -1e-9) {
            // _next_phase may end this resolution and, online, begin another from the queue. The
            // changed serial shows that, and the new one then starts at zero instead of inheriting
            // the rest.
            const int serial = _resolution_serial;
            _next_phase();
            if (!phase.isEmpty() && serial == _resolution_serial) {
                // A phase of 1.0 s noticed at 1.03 s hands 0.03 s to the next; effects due within
                // that time run right away.
                phase_t = std::max(0.0, left_over);
                _run_delayed();
            }
        }
        return;
    }
    if (g->state() != State::TURN_WAITING) return;
    if (g->turn() == 0) {
        // Online the server's deadline drives the clock (_online_clock).
        if (input_locked || online) return;
        turn_left_ms -= int(delta * 1000.0);
        const int secs = int(std::ceil(turn_left_ms / 1000.0));
        // Ticks once for each of the last five seconds. Rounding up makes 4200 ms count as 5, and
        // last_tick_s stops the next frames from repeating it.
        if (secs >= 1 && secs <= 5 && secs != last_tick_s) {
            last_tick_s = secs;
            _cue(QStringLiteral("tick"));
        }
        if (turn_left_ms <= 0) {
            turn_left_ms = 0;
            // At an online table the server plays for the player.
            if (!online) _timeout();
        }
        return;
    }
    if (!online && bot_wait >= 0) {
        bot_wait -= delta;
        // Once below zero the wait is spent, so the bot acts once until _begin_turn sets a new
        // one.
        if (bot_wait < 0) _bot_act(g->turn());
    }
}

void XequeUi::_timeout()
{
    // 1.
    if (input_locked || g->turn() != 0) return;
    input_locked = true;
    // 2.
    std::optional<Rules::TimeoutOutcome> out = g->timeout_action(0);
    if (!out) {
        _begin_turn();
        return;
    }
    // 3-4.
    if (const auto* r = std::get_if<Resolution>(&*out)) {
        _flash(QStringLiteral("Tempo esgotado: você aceitou e ficou com as cartas."));
        _on_challenge(*r, 0);
        return;
    }
    _flash(QStringLiteral("Tempo esgotado: uma carta foi jogada por você."));
    _after_play(0, std::get<PlayRecord>(*out));
}

void XequeUi::_bot_act(int seat)
{
    const Action a = Ai::decide(g->public_state(seat), g->private_hand(seat),
                                SEAT_PROFILE[std::size_t(seat)], rng);
    if (a.action == ActionKind::challenge && g->can_challenge(seat)) {
        _on_challenge(g->challenge(seat), seat);
        return;
    }
    // Outranks the bot's wish to play: when accepting is open and it did not challenge, it
    // accepts.
    if (g->can_accept(seat)) {
        _on_challenge(g->accept(seat), seat);
        return;
    }
    std::optional<PlayRecord> record = g->play(seat, a.idx.empty() ? std::vector<int>{0} : a.idx);
    if (!record) {
        // A refused play falls back on the timeout move, so a bad choice does not hold up the
        // table.
        std::optional<Rules::TimeoutOutcome> out = g->timeout_action(seat);
        if (out && std::holds_alternative<Resolution>(*out)) {
            _on_challenge(std::get<Resolution>(*out), seat);
            return;
        }
        if (out) record = std::get<PlayRecord>(*out);
    }
    _after_play(seat, record);
}

void XequeUi::_after_play(int seat, const std::optional<PlayRecord>& record,
                          const std::optional<Resolution>& forced)
{
    if (!record) {
        _begin_turn();
        return;
    }
    bubble = Bubble{seat, record->count, g->target()};
    fly.push_back(Fly{seat, 0, record->count});
    // The clamp keeps the name within card_1 to card_3.
    _cue(QStringLiteral("card_%1").arg(std::clamp(record->count, 1, 3)));
    // A resolution that comes with the play is shown at once, and the next turn waits until it is
    // over.
    if (forced) {
        _on_challenge(forced, forced->caller);
        return;
    }
    _begin_turn();
}

void XequeUi::_on_challenge(const std::optional<Resolution>& r, int caller)
{
    // 1.
    if (!r) {
        _begin_turn();
        return;
    }
    // 2.
    result = r;
    xeque_caller = caller;
    input_locked = true;
    selected.clear();
    bot_wait = -1;
    // Marks a new resolution, so _step_match and skip_presentation notice when one has replaced
    // another.
    ++_resolution_serial;
    const QString name = seat_name(caller).toUpper();
    if (r->accept) {
        // 3. No reveal: the accepting seat goes straight to its clock.
        _enter_phase(QStringLiteral("clock"));
        slam = Slam{QStringLiteral("ACEITOU"), QStringLiteral("%1 FICOU COM AS CARTAS").arg(name),
                    GOLD_TEXT, 0};
    } else {
        // 4.
        _enter_phase(QStringLiteral("reveal"));
        for (int i = 0; i < int(r->cards.size()); ++i) {
            _later(FX_DELAY_FLIP + FLIP_STAGGER * i, [this] { _cue(QStringLiteral("flip")); });
        }
        _cue(QStringLiteral("xeque_hit"));
        shake_amp = FX_SHAKE_XEQUE;
        flash_col = QColor(255, 244, 224);
        flash_col.setAlphaF(0.65f);
        slam = Slam{QStringLiteral("XEQUE!"), QStringLiteral("DE %1").arg(name), RED_TEXT, 0};
        _later(FX_DELAY_VOICE_XEQUE, [this] { _cue(QStringLiteral("voice_xeque")); });
    }
    _redraw();
}

void XequeUi::_enter_phase(const QString& name)
{
    phase = name;
    phase_t = 0;
    ++_phase_serial;
    const QPointF at = seat_anchor(result ? result->loser : -1);
    if (name == QLatin1String("clock")) {
        _cue(QStringLiteral("clock_tension"));
        shake_amp = FX_SHAKE_CLOCK;
    } else if (name == QLatin1String("mate")) {
        _cue(QStringLiteral("mate_boom"));
        shake_amp = FX_SHAKE_MATE;
        flash_col = QColor(255, 255, 255);
        _burst(at, 90, 1300, 10, 1100, 1.8, QStringLiteral("shard"),
               {QColor(0xf2, 0xc6, 0x6d), QColor(0xc8, 0x2c, 0x22), QColor(0xff, 0xf1, 0xd0)});
        _burst(at, 14, 520, 44, -60, 1.3, QStringLiteral("smoke"),
               {QColor(60, 56, 52, 170), QColor(90, 84, 78, 150)});
        _burst(at, 40, 900, 5, 300, 0.9, QStringLiteral("spark"),
               {QColor(0xff, 0xd2, 0x6a), QColor(0xff, 0x8a, 0x3a)});
        // The white flash turns red a moment later; queuing it lets both be seen.
        _later(FX_DELAY_MATE_RED, [this] {
            flash_col = QColor(200, 20, 20);
            flash_col.setAlphaF(0.75f);
        });
        _later(FX_DELAY_VOICE_MATE, [this] { _cue(QStringLiteral("voice_mate_lost")); });
    } else if (name == QLatin1String("safe")) {
        _cue(QStringLiteral("relief"));
        flash_col = QColor(60, 200, 90);
        flash_col.setAlphaF(0.35f);
        _burst(at, 36, 520, 6, 260, 1.1, QStringLiteral("spark"),
               {QColor(0x9c, 0xf0, 0x9a), QColor(0xf2, 0xc6, 0x6d)});
    }
}

void XequeUi::_next_phase()
{
    if (phase == QLatin1String("reveal")) {
        _enter_phase(QStringLiteral("clock"));
    } else if (phase == QLatin1String("clock")) {
        // The pull was settled by the rules beforehand; the phase only shows its outcome.
        _enter_phase(result && result->mate ? QStringLiteral("mate") : QStringLiteral("safe"));
    } else if (phase == QLatin1String("mate")) {
        if (result && result->eliminated) _cue(QStringLiteral("elim"));
        _end_resolution();
    } else {
        _end_resolution();
    }
}

// Walks the remaining phases without waiting; their entry sounds and effects still start. The
// serial ends the loop when a new resolution begins, so that one is not skipped too.
void XequeUi::skip_presentation()
{
    const int serial = _resolution_serial;
    while (!phase.isEmpty() && serial == _resolution_serial) _next_phase();
}

void XequeUi::_end_resolution()
{
    // Cleared before draining or opening a turn, since a set phase means the resolution is still
    // being shown.
    phase.clear();
    phase_t = 0;
    bubble = Bubble{};
    _delayed.clear();
    if (online) {
        _drain_events();
        _redraw();
        return;
    }
    if (!g) return;
    if (g->state() == State::MATCH_END) {
        _finish();
        return;
    }
    // Advances the round number, which makes _begin_turn deal again.
    g->next_round();
    _begin_turn();
}

void XequeUi::_finish()
{
    mode = QStringLiteral("over");
    phase.clear();
    _delayed.clear();
    // Seat 0 is the player, so any other winner counts as a loss.
    const bool won = g && g->winner() == 0;
    _record_history(won ? QStringLiteral("win") : QStringLiteral("loss"));
    over_t = 0;
    particles.clear();
    _cue(won ? QStringLiteral("victory_final") : QStringLiteral("defeat_final"));
    _redraw();
}

}  // namespace xeque
