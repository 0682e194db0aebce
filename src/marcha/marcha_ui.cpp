/*
 * Runs a card-and-pawn table screen from lobby to result: it starts a match, steps its turns,
 * keeps the clock and turns pressed ids into actions. A local turn goes from _begin_turn through
 * _play_move and _after_flight, then back to _begin_turn or on to _finish, with the pauses between
 * them queued by _later. Time moves in _process, which advances `t`, then the visuals and the
 * player's clock, and then runs the waits that have come due. `mode` ("lobby", "game" or "over"),
 * `busy` and `_match` are the shared state that decides what may happen next. Call setup before
 * open, or the screen has no sound, access check or ticking clock.
 */
#include "marcha/marcha_ui.h"

#include <QDateTime>
#include <QJsonArray>
#include <QKeyEvent>
#include <QResizeEvent>
#include <algorithm>

#include "marcha/ai.h"
#include "marcha/marcha_view.h"
#include "party/player_card.h"
#include "party/table_chat.h"
#include "party/table_host.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "ui_kit/countdown.h"
#include "ui_kit/mode_sound.h"

namespace marcha {

namespace {

QString q(std::string_view s)
{
    // The length is passed along because a string_view need not end in a null byte.
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

}  // namespace

MarchaUi::MarchaUi(QWidget* parent) : party::PartyScreen(parent, platform::LAYER_MARCHA_SCREEN)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    setFocusPolicy(Qt::StrongFocus);
    mode = QStringLiteral("lobby");
    root = new QWidget(this);
    root->setObjectName(QString::fromLatin1(ROOT_NAME));
    // Mouse events the view leaves unhandled stop at this widget instead of reaching the stage
    // underneath.
    root->setAttribute(Qt::WA_NoMousePropagation);
    view = new TableView(this, root);
    hide();
}

MarchaUi::~MarchaUi() = default;

// Call this once: each call adds its own connections, and a second tick connection would run
// _process twice per frame and so double the speed of every wait. Both arguments may be null;
// without a frame clock, time moves only when _process is called directly.
void MarchaUi::setup(party::TableHost* h, MarchaAccess* a)
{
    host = h;
    access = a;
    if (access) {
        connect(access, &MarchaAccess::changed, this, [this](const AccessInfo& info) {
            gate_info = info;
            _redraw();
        });
        // The signal reports later changes only, so the present state is read here once.
        gate_info = access->info();
    }
    if (host && host->frame_clock())
        connect(host->frame_clock(), &platform::FrameClock::ticked, this,
                [this](double delta) { _process(delta); });
}

// --- the screen ---

bool MarchaUi::is_open() const
{
    return isVisible();
}

void MarchaUi::open()
{
    show();
    raise();
    root->show();
    view->show();
    setFocus();
    if (host) ui_kit::ModeSound::music_on(host->sound_stage(), QStringLiteral("marcha/audio/musica_marcha.mp3"));
    mode = QStringLiteral("lobby");
    menu_open = false;
    confirm_quit = false;
    tut_page = -1;
    if (access) access->refresh();
    // The first page opens by itself for as long as the tutorial has not been marked as seen.
    if (!MarchaAccess::tutorial_seen(tutorial_path)) tut_page = 0;
    // Called by hand so that the geometry and layout fit the parent before the first paint; the
    // null event tells resizeEvent to skip the base class.
    resizeEvent(nullptr);
    _redraw();
}

void MarchaUi::close_screen()
{
    if (host) {
        ui_kit::ModeSound::close_popup(host->sound_hub());
        host->table_player_card().close();
        hover_seat = -1;
        if (online) {
            // Recorded before leaving and before the resets below, because the entry reads the
            // rules object and the online state. `mode` must still be "game" here, so a finished
            // match is not entered again as abandoned.
            if (g && mode == QLatin1String("game")) _record_history(QStringLiteral("abandon"));
            _online_leave();
        } else {
            // A match against the bots closed with the screen is not recorded.
            host->table_chat().unbind();
        }
    } else if (online) {
        _online_leave();
    }
    hide();
    if (host) {
        ui_kit::ModeSound::music_off(host->sound_stage());
        ui_kit::ModeSound::release_samples(host->sound_stage());
    }
    _sounds.release();
    mode = QStringLiteral("lobby");
    g.reset();
    _match = 0;
    // Resetting the serial is not enough to drop old waits: the next match counts up from 0 to 1
    // again, so a wait left over from an earlier match 1 would pass the check. The queue has to be
    // emptied too.
    _delayed.clear();
    flies.clear();
    fly_hide.clear();
    celebs.clear();
    anim.stop();
    busy = false;
    menu_open = false;
    confirm_quit = false;
    peek_card = -1;
    _previews.clear();
    if (view) view->release_art();
    // Emitted last, so that listeners find the screen hidden and its match state already reset.
    emit closed();
}

void MarchaUi::start_game()
{
    // 1-2. One start at a time, and none over a running match.
    if (starting || mode == QLatin1String("game")) return;
    _set_view_seat(0);
    // Stays set until the access reply arrives, so repeated presses on the start button send a
    // single request.
    starting = true;
    if (!access) {
        starting = false;
        _begin_match();
        return;
    }
    QPointer<MarchaUi> self(this);
    access->request_start([self](bool granted) {
        if (!self) return;
        // Cleared before the visibility check; otherwise closing the screen during the request
        // would leave the flag set and block every later start.
        self->starting = false;
        if (!self->isVisible()) return;  // the screen was closed meanwhile
        if (!granted) {
            self->_flash(QStringLiteral("Você já jogou suas partidas grátis de hoje."));
            self->mode = QStringLiteral("lobby");
            self->_redraw();
            return;
        }
        self->_begin_match();
    });
}

// Builds a fresh rules object and resets what the last match left behind, then hands over to the
// countdown or straight to the first turn. The names go into the rules object as well as into
// `names`, since seat_name asks the rules first while a match exists.
void MarchaUi::_begin_match()
{
    // 4-6.
    online = false;
    if (host) host->track_match_start(QStringLiteral("marcha"));
    names.clear();
    for (const char* n : DEFAULT_NAMES) names << QString::fromUtf8(n);
    pile.clear();
    flies.clear();
    fly_hide.clear();
    celebs.clear();
    g = std::make_unique<Rules>();
    for (int s = 0; s < SEATS; ++s) g->set_name(s, names[s].toStdString());
    g->setup();
    mode = QStringLiteral("game");
    menu_open = false;
    confirm_quit = false;
    started_unix = QDateTime::currentSecsSinceEpoch();
    plays = 0;
    recorded = false;
    won = false;
    busy = false;
    _previews.clear();
    clear_selection();
    // Raised before the countdown and the first turn capture it, so their callbacks carry the new
    // match's number.
    _match += 1;
    _delayed.clear();
    // 7.
    if (host)
        host->table_chat().bind_local(QStringLiteral("marcha"), names, [this](int seat) {
            return view ? view->seat_rect(seat) : QRect();
        });
    // 8-9.
    if (_countdown) _countdown->deleteLater();
    _countdown = ui_kit::Countdown::play(parentWidget() ? parentWidget() : this,
                                         host ? host->sound_stage() : nullptr,
                                         host ? host->frame_clock() : nullptr);
    // A countdown that is missing or not running may never report its end, so in that case the
    // first turn begins directly below.
    if (_countdown && _countdown->running()) {
        _countdown_on = true;
        const int match = _match;
        connect(_countdown, &ui_kit::Countdown::finished, this, [this, match] {
            _countdown_on = false;
            _countdown = nullptr;
            // The match may have been left during the countdown; its end must not then start a
            // turn.
            if (match != _match || !g) return;
            _begin_turn();
        });
        _redraw();
        return;
    }
    _countdown_on = false;
    _begin_turn();
}

bool MarchaUi::countdown_running() const
{
    return _countdown_on;
}

// Opens the turn of whichever seat the rules name, in local matches only, as the server drives
// online ones. It ends in one of three ways: the match is finished, a bot's move is queued, or
// control returns to the player with `busy` off.
void MarchaUi::_begin_turn()
{
    // 1.
    if (!g || mode != QLatin1String("game") || online) return;
    // 2.
    turn_left_ms = TURN_MS;
    // The deadline is in milliseconds on the screen's own clock, not wall time: a turn that begins
    // at t = 20 s ends at 20000 + 15000 = 35000.
    turn_deadline_ms = _now() * 1000 + TURN_MS;
    clear_selection();
    _redraw();
    // 3.
    if (g->winner >= 0) {
        _finish();
        return;
    }
    // 4. An empty hand passes at once; the rules deal when every hand is empty.
    for (int guard = 0; guard < 64 && g->hands[std::size_t(g->turn)].empty(); ++guard) g->next_turn();
    if (g->hands[std::size_t(g->turn)].empty()) return;
    const int seat = g->turn;
    // Every seat but 0 is played by the AI, the partner's included.
    if (seat != 0) {
        // 5.
        busy = true;
        const int match = _match;
        _later(BOT_DELAY, [this, match, seat] {
            if (match != _match || !g) return;
            const auto move = Ai::choose(*g, seat);
            // With no move to make, the bot's turn passes on immediately, without a flight or an
            // animation.
            if (!move) {
                busy = false;
                g->next_turn();
                _begin_turn();
                return;
            }
            _play_move(seat, *move);
        });
        return;
    }
    // 6.
    busy = false;
    _cue(QStringLiteral("your_turn"));
    if (!g->has_any_move(0))
        _flash(QStringLiteral("Sem jogada possível: escolha uma carta para descartar."));
}

// Starts a move by flying its cards, and leaves the rules untouched until they land. `busy` goes
// on first, which holds the player's clock for the whole move. An illegal move gets no flight and
// goes straight to _after_flight, where the rules turn it down.
void MarchaUi::_play_move(int seat, const Move& move)
{
    if (!g) return;
    // 1-2.
    busy = true;
    const int match = _match;
    const bool staged = seat == 0 && card_played;
    double wait = 0;
    if (g->is_legal(seat, move)) {
        const Cards& hand = g->hands[std::size_t(seat)];
        std::vector<Rank> values;
        std::vector<int> indices;
        if (move.kind == MoveKind::discard_all) {
            for (int i = 0; i < int(hand.size()); ++i) {
                values.push_back(hand[std::size_t(i)]);
                // Only the player's cards carry a hand index, since only they lift off from a
                // visible place in the hand; -1 makes the card start at the seat's portrait.
                indices.push_back(seat == 0 ? i : -1);
            }
        } else if (move.card >= 0 && move.card < int(hand.size())) {
            values.push_back(hand[std::size_t(move.card)]);
            indices.push_back(seat == 0 ? move.card : -1);
        }
        wait = _fly_cards(seat, values, indices, staged);
    }
    if (wait <= 0) {
        _after_flight(seat, move, match);
        return;
    }
    // The move is captured by value because the wait outlives the caller's reference.
    _later(wait, [this, seat, move, match] { _after_flight(seat, move, match); });
}

void MarchaUi::_after_flight(int seat, const Move& move, int match)
{
    // 3.
    if (match != _match || !g) return;
    flies.clear();
    fly_hide.clear();
    const Cards& hand = g->hands[std::size_t(seat)];
    // The rank is copied out before apply changes the hand; afterwards the same index may name
    // another card or none.
    const std::optional<Rank> played =
        move.card >= 0 && move.card < int(hand.size()) ? std::optional(hand[std::size_t(move.card)])
                                                       : std::nullopt;
    // 4.
    _snap_origin();
    // The pawns' places are saved just before this call, because apply moves them at once and the
    // animation needs both the old and the new position.
    const Events events = g->apply(seat, move);
    // No events means the move was refused: nothing is counted and the turn does not pass. The
    // player gets the hand back with a notice.
    if (events.empty()) {
        busy = false;
        if (seat == 0) {
            _flash(QStringLiteral("Jogada inválida."));
            _redraw();
        } else {
            _begin_turn();
        }
        return;
    }
    // 5.
    plays += 1;
    clear_selection();
    const bool discarding = move.kind == MoveKind::discard || move.kind == MoveKind::discard_all;
    _pile_add(events, move.kind, played);
    _cue(discarding ? QStringLiteral("discard") : QStringLiteral("card"));
    const double animation = _animate(seat, events);
    _redraw();
    // 6-7.
    _later(animation, [this, match] {
        if (match != _match || !g) return;
        busy = false;
        if (g->winner >= 0) {
            _finish();
            return;
        }
        g->next_turn();
        _begin_turn();
    });
}

// Returns the seconds the animation needs, which the caller uses as its wait. The hooks fire while
// the animation advances, so sounds, crownings and the burn notice fall on their own events
// instead of all at the start.
double MarchaUi::_animate(int seat, const Events& events)
{
    MoveAnimation::Hooks hooks;
    hooks.cue = [this](const char* cue) {
        const QString name = QString::fromLatin1(cue);
        _cue(name, name == QLatin1String("move") ? MOVE_HIT - STEP_T : 0.0);
    };
    hooks.crown = [this](PawnRef pawn, BoardPoint at) { celebs.push_back({pawn, 0, at, pawn.seat}); };
    hooks.burn = [this, seat](int burnt, Rank rank) {
        // Only a card burnt from the player's own hand by another seat is announced.
        if (burnt == 0 && seat != 0)
            _flash(QStringLiteral("%1 te fez descartar %2.").arg(seat_name(seat), q(card_label(rank))));
    };
    const Pawns after = g ? g->pawns : anim_origin;
    return anim.start(events, anim_origin, after, std::move(hooks));
}

// For a discard the events already list the cards, so `played` is ignored. For any other move the
// played card goes down first and the burnt ones on top of it. Only the newest six are kept: a
// pile of 5 that gains one played and two burnt cards reaches 8 and loses its two oldest.
void MarchaUi::_pile_add(const Events& events, MoveKind kind, std::optional<Rank> played)
{
    if (kind == MoveKind::discard || kind == MoveKind::discard_all) {
        for (const Event& e : events)
            if (e.type == EventType::discard) pile.push_back({e.rank, true});
    } else {
        if (played) pile.push_back({*played, false});
        for (const Event& e : events)
            if (e.type == EventType::burn) pile.push_back({e.rank, true});
    }
    while (int(pile.size()) > PILE_KEPT) pile.erase(pile.begin());
}

void MarchaUi::_snap_origin()
{
    if (g) anim_origin = g->pawns;
}

// Queues one flight per card and returns the time until the last one lands. Cards leave 0.08 s
// apart by starting at negative times, so three cards start at 0, -0.08 and -0.16 and take 0.45 +
// 2 * 0.08 = 0.61 s. A single card the player has already put on the table needs no flight and
// returns 0, which lets the caller go on without waiting.
double MarchaUi::_fly_cards(int seat, const std::vector<Rank>& values,
                            const std::vector<int>& indices, bool staged)
{
    if (values.empty() || (values.size() == 1 && staged && seat == 0)) return 0;
    const int in_hand = g ? int(g->hands[0].size()) : 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int index = i < indices.size() ? indices[i] : -1;
        Fly f{seat, values[i], -CARD_FLY_NEXT * double(i), index, {}};
        if (seat == 0 && index >= 0 && index < in_hand) {
            f.from = layout.card_rect(index, in_hand);
            // The hand hides this card while it flies, so it is not drawn twice.
            fly_hide.push_back(index);
        } else {
            // From the seat's portrait.
            const QPointF c = layout.rr(layout.r57_seat(seat).av).center();
            // The offsets are half of 92 by 128, which centres the card on the portrait.
            f.from = QRectF(c.x() - 46, c.y() - 64, 92, 128);
        }
        flies.push_back(f);
    }
    return CARD_FLY + CARD_FLY_NEXT * double(values.size() - 1);
}

// Ends the match once, with its sounds, history entry and result picture. The delayed cues check
// `mode` again when they fire, so going back to the lobby within those seconds silences them.
void MarchaUi::_finish()
{
    if (!g) return;
    // 1-2.
    mode = QStringLiteral("over");
    busy = false;
    over_t = 0;
    won = g->winner == 0;
    _cue(QStringLiteral("mate_boom"));
    const int match = _match;
    _later(VOICE_AT, [this, match] {
        if (match == _match && mode == QLatin1String("over")) _cue(QStringLiteral("voice_mate_lost"));
    });
    _later(FINAL_AT, [this, match] {
        if (match == _match && mode == QLatin1String("over"))
            _cue(won ? QStringLiteral("victory_final") : QStringLiteral("defeat"));
    });
    // 3.
    _record_history(won ? QStringLiteral("win") : QStringLiteral("loss"));
    // 4. The stage's result picture, one above the screen; the end panel waits for it.
    if (host && !overlay_wait && !host->result_overlay_showing()) {
        QPointer<MarchaUi> self(this);
        // While `overlay_wait` is set, _process does not advance `over_t`; the callback restarts
        // it from 0, so the end panel's timing begins when the picture is gone.
        overlay_wait = host->show_result(won ? QStringLiteral("victory") : QStringLiteral("defeat"),
                                         RESULT_LAYER, [self] {
                                             if (!self) return;
                                             self->overlay_wait = false;
                                             self->over_t = 0;
                                             self->_redraw();
                                         });
    }
    _redraw();
}

void MarchaUi::_record_history(const QString& result)
{
    // `recorded` limits a match to one entry, whichever of the finish, quit or close paths gets
    // here first. Without a host nothing is marked, as nothing was stored.
    if (!g || recorded || started_unix <= 0 || !host) return;
    recorded = true;
    QJsonArray log;
    for (std::size_t i = 0; i < g->log.size() && i < Rules::LOG_SIZE; ++i) log.append(q(g->log[i]));
    const QJsonObject data{
        {"rounds", g->round_no},
        {"crowned", QJsonArray{g->team_crowned(0), g->team_crowned(1)}},
        {"seat", 0},
        {"log", log}};
    const QJsonObject entry{
        {"mode_id", "marcha_real"},
        {"ruleset_version", q(Rules::RULESET_VERSION)},
        {"mode", "marcha"},
        {"result", result},
        {"reason", result == QLatin1String("abandon") ? QStringLiteral("abandono")
                                                      : QStringLiteral("coroação")},
        {"online", online},
        {"room_id", online ? room_id : QString()},
        {"player", "Você"},
        {"ally", q(g->names()[2])},
        {"opponent", QStringLiteral("%1 e %2").arg(q(g->names()[1]), q(g->names()[3]))},
        {"started_at", started_unix},
        {"finished_at", QDateTime::currentSecsSinceEpoch()},
        {"plies", plays},
        {"data", data}};
    host->add_history_entry(entry);
}

// Unlike closing the screen, quitting from the menu records an abandon for local matches too. The
// entry must come before _online_leave and _back_to_lobby, which end the state it describes.
void MarchaUi::_quit_match()
{
    menu_open = false;
    confirm_quit = false;
    if (g && mode == QLatin1String("game")) _record_history(QStringLiteral("abandon"));
    if (online) _online_leave();
    _back_to_lobby();
}

void MarchaUi::_back_to_lobby()
{
    // The event runner is ended before the rules object it works on is released.
    if (online) _end_runner();
    online = false;
    ev_queue.clear();
    mode = QStringLiteral("lobby");
    confirm_quit = false;
    g.reset();
    _match = 0;
    _delayed.clear();
    flies.clear();
    fly_hide.clear();
    anim.stop();
    busy = false;
    clear_selection();
    if (host) host->table_chat().unbind();
    if (access) access->refresh();
}

// --- waits and sounds ---

void MarchaUi::_later(double delay, std::function<void()> run)
{
    // The due time is on the clock `t`, which stands still while the screen is hidden. A 0.95 s
    // delay asked for at t = 12 falls due on the first frame where t reaches 12.95.
    _delayed.push_back({_match, _now() + delay, std::move(run)});
}

void MarchaUi::_run_delayed()
{
    // Due entries are moved out before any of them runs, because a callback may call _later or
    // clear the queue, which would invalidate the iterators. They run in the order they were
    // queued, not by due time, and a wait added meanwhile is looked at on the next frame.
    std::vector<Delayed> due;
    for (auto it = _delayed.begin(); it != _delayed.end();) {
        // The small tolerance keeps rounding in the summed frame deltas from delaying a wait by a
        // whole frame.
        if (_now() + 1e-9 >= it->at) {
            due.push_back(std::move(*it));
            it = _delayed.erase(it);
        } else {
            ++it;
        }
    }
    for (Delayed& d : due)
        if (d.match == _match) d.run();
}

void MarchaUi::_cue(const QString& name, double from_pos)
{
    // Noted before the sound checks, so the list also holds cues that stayed silent for want of a
    // host or a sample.
    cues_played << name;
    while (cues_played.size() > CUES_KEPT) cues_played.removeFirst();
    if (!host || !host->sound_stage()) return;
    const Cue* cue = cue_of(name);
    if (!cue) return;
    if (audio::SamplePtr sample = _sounds.sample(*cue))
        ui_kit::ModeSound::play(host->sound_stage(), sample, cue->db, 1.0, from_pos);
}

void MarchaUi::_flash(const QString& text)
{
    flash = text;
    // An empty text takes the notice down at once; any other restarts the full 3.2 s.
    flash_t = text.isEmpty() ? 0 : FLASH_T;
    _redraw();
}

void MarchaUi::_redraw()
{
    // The hit areas belong to the last painted picture, so they are dropped with it. update() only
    // schedules the paint, so several calls in one frame cost a single repaint.
    hits.clear();
    if (view) view->update();
}

// --- the frame ---

bool MarchaUi::my_turn() const
{
    // Stays true while the player's own move is still being shown; callers that need a free table
    // must also look at `busy`.
    return g && mode == QLatin1String("game") && g->turn == 0 && g->winner < 0;
}

// The order matters: `t` moves first because the waits and the clock are measured against it, and
// flights and animation get this frame's delta before _run_delayed may act on their end. A hidden
// screen does none of this, so its time is frozen.
void MarchaUi::_process(double delta)
{
    if (!isVisible()) return;
    _sync_chat();
    t += delta;
    // Online the server keeps the time: the clock only shows what is left of it.
    if (online && my_turn())
        turn_left_ms = std::clamp(int(turn_deadline_ms - _now() * 1000), 0, TURN_MS);
    // Returning here also keeps queued waits from running until the countdown is over.
    if (_countdown_on) {
        // The local clock stands still under the countdown.
        if (!online) turn_deadline_ms += delta * 1000;
        _redraw();
        return;
    }
    for (auto& c : celebs) c.t += delta;
    std::erase_if(celebs, [](const Celeb& c) { return c.t > CELEB_T; });
    for (auto& f : flies) f.t += delta;
    anim.advance(delta);
    if (view) view->tick();
    if (mode == QLatin1String("over") && !overlay_wait) over_t += delta;
    if (flash_t > 0) {
        flash_t -= delta;
        if (flash_t <= 0) {
            flash_t = 0;
            flash.clear();
        }
    }
    // The player's clock: it stands still while a move plays, a bot thinks, or the menu, the
    // quit box or the tutorial is up.
    if (my_turn() && !online) {
        const bool held = menu_open || confirm_quit || tut_page >= 0;
        // Moving the deadline along with the clock freezes the time left: at t = 20 with a
        // deadline of 35000, a held frame of 0.016 s gives 20016 and 35016, still 15000 ms. Only
        // the player's clock is held this way; bots' waits and animations go on behind an open
        // menu.
        if (busy || held) turn_deadline_ms += delta * 1000;
        turn_left_ms = std::max(0, int(turn_deadline_ms - _now() * 1000));
        if (turn_left_ms == 0 && !busy && !held) {
            // When time runs out the AI picks a move for the player, and any half-made selection
            // is dropped first.
            if (const auto move = Ai::choose(*g, 0)) {
                clear_selection();
                _play_move(0, *move);
            }
        }
    }
    _run_delayed();
    // A still table repaints only what moves on its own.
    if (view) view->frame();
    else _redraw();
}

bool MarchaUi::chat_blocked() const
{
    return menu_open || confirm_quit || tut_page >= 0 || choice_open || mode != QLatin1String("game") ||
           (host && host->result_overlay_showing());
}

void MarchaUi::_sync_chat()
{
    if (!host) return;
    party::TableChat& chat = host->table_chat();
    chat.set_blocked(chat_blocked());
    // The chat lays itself out only when the dock changes, so sending it each frame is cheap
    // and a chat bound again after an unbind gets its dock back.
    const bool match = g && mode == QLatin1String("game") && view;
    // In the portrait row the table draws the button's framed box itself, like the voice
    // boxes beside it; the chat's own button lies transparent over it.
    chat.set_dock(match ? view->chat_rect() : QRect(), match && layout.row_ok());
}

// Missing fields count in the player's favour: without "left" the seat is taken as present, and
// without "connected" as linked.
bool MarchaUi::seat_dimmed(int seat) const
{
    if (!online || seat < 0 || seat >= players.size()) return false;
    const QVariantMap p = players[seat].toMap();
    return p.value(QStringLiteral("left")).toBool() ||
           !p.value(QStringLiteral("connected"), true).toBool();
}

// Names come from the rules object during a match, then from `names`, then from the defaults; a
// seat outside 0 to 3 gives an empty string.
QString MarchaUi::seat_name(int seat) const
{
    if (seat < 0 || seat >= SEATS) return {};
    if (g) return q(g->names()[std::size_t(seat)]);
    return seat < names.size() ? names[seat] : QString::fromUtf8(DEFAULT_NAMES[std::size_t(seat)]);
}

// --- input ---

void MarchaUi::resizeEvent(QResizeEvent* event)
{
    // The screen always fills its parent, and _layout comes last because it works from the sizes
    // set here.
    if (parentWidget()) setGeometry(parentWidget()->rect());
    root->setGeometry(rect());
    view->setGeometry(root->rect());
    _layout();
    if (event) party::PartyScreen::resizeEvent(event);
}

void MarchaUi::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeat is left out, or a held Escape would open and close the menu over and over.
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat() && on_escape()) {
        event->accept();
        return;
    }
    party::PartyScreen::keyPressEvent(event);
}

// Takes back one layer per press, topmost first: tutorial, quit question, menu. With none of them
// up it opens the menu during a match and closes the screen elsewhere.
bool MarchaUi::on_escape()
{
    if (!isVisible()) return false;
    if (tut_page >= 0) {
        // Escape does not mark the tutorial as seen, so it comes up again at the next open; its
        // close button and the last page's next button do mark it.
        _close_tutorial(false);
    } else if (confirm_quit) {
        confirm_quit = false;
    } else if (menu_open) {
        menu_open = false;
    } else if (mode == QLatin1String("game")) {
        menu_open = true;
    } else {
        close_screen();
        return true;
    }
    _redraw();
    return true;
}

void MarchaUi::_close_tutorial(bool seen)
{
    tut_page = -1;
    if (seen) MarchaAccess::mark_tutorial_seen(tutorial_path);
}

// Ids with a number or option carry it after their prefix, as in "card_3" for hand card 3. The
// prefixes are tested before most whole ids, so a new control's id must not begin with one of
// them. Branches that fall through end in a redraw; those that return early leave the table's
// picture as it is or have closed the screen.
void MarchaUi::press(const QString& id)
{
    if (host) host->play_cue(QStringLiteral("ui"));
    const bool game = mode == QLatin1String("game");
    const bool lobby = mode == QLatin1String("lobby");
    if (id.startsWith(QLatin1String("card_"))) {
        const int i = id.mid(5).toInt();
        // A second press on the same, still selected card within 450 ms plays it: presses at t =
        // 10.0 and 10.4 are 400 ms apart and confirm. If the move is not ready to play, the press
        // only picks the card again.
        const bool again = id == _last_card_press && sel_card == i && _last_card_press_t >= 0 &&
                           (t - _last_card_press_t) * 1000 <= DOUBLE_CLICK_MS;
        _last_card_press = id;
        _last_card_press_t = t;
        if (again && can_play()) {
            // Forgetting the time keeps a quick third press from counting as another double press.
            _last_card_press_t = -1;
            confirm();
        } else {
            pick_card(i);
        }
    } else if (id.startsWith(QLatin1String("choice_"))) {
        const QString option = id.mid(7);
        if (option == QLatin1String("cancel")) cancel();
        else choose_function(option);
    } else if (id.startsWith(QLatin1String("split_"))) {
        pick_split(id.mid(6).toInt());
    } else if (id == QLatin1String("play")) {
        confirm();
    } else if (id == QLatin1String("discard_all")) {
        discard_all();
    } else if (id == QLatin1String("cancel")) {
        cancel();
    } else if (id.startsWith(QLatin1String("seat_"))) {
        const int seat = id.mid(5).toInt();
        if (host && seat >= 0 && seat < SEATS) {
            host->table_player_card().toggle(QStringLiteral("marcha_seat_%1").arg(seat), seat_info(seat),
                                             view ? view->seat_rect(seat) : QRect());
        }
        return;
    } else if (id == QLatin1String("help") || id == QLatin1String("lobby_tutorial")) {
        tut_page = 0;
    } else if (id == QLatin1String("menu")) {
        if (game) menu_open = !menu_open;
    } else if (id == QLatin1String("menu_close")) {
        menu_open = false;
    } else if (id == QLatin1String("menu_tutorial")) {
        menu_open = false;
        tut_page = 0;
    } else if (id == QLatin1String("menu_quit")) {
        // Leaving hands an online seat to a bot and counts as an abandon: asked first.
        menu_open = false;
        if (game) confirm_quit = true;
    } else if (id == QLatin1String("quit_yes")) {
        _quit_match();
    } else if (id == QLatin1String("quit_no")) {
        confirm_quit = false;
    } else if (id == QLatin1String("mute_music") || id == QLatin1String("mute_fx")) {
        if (host)
            ui_kit::ModeSound::volume_popup(host->sound_hub(),
                                            id == QLatin1String("mute_music") ? QStringLiteral("music")
                                                                              : QStringLiteral("fx"),
                                            view ? view->hit_rect(id) : QRect());
    } else if (id == QLatin1String("fullscreen")) {
        if (host) host->toggle_fullscreen();
    } else if (id == QLatin1String("voice")) {
        if (host) host->voice_press();
    } else if (id == QLatin1String("voice_off")) {
        if (host) host->voice_leave(QStringLiteral("user"));
    } else if (id == QLatin1String("voice_ear")) {
        if (host) host->voice_toggle_speaker();
    } else if (id == QLatin1String("voice_info")) {
        _flash(QStringLiteral("A voz funciona nas partidas online com outros jogadores."));
    } else if (id == QLatin1String("lobby_bots")) {
        if (lobby) start_game();
    } else if (id == QLatin1String("lobby_online")) {
        if (lobby) {
            const QString text = host ? host->table_queue(QStringLiteral("marcha"))
                                      : QStringLiteral("Indisponível.");
            // An empty reply means there is nothing to tell the player.
            if (!text.isEmpty()) _flash(text);
        }
    } else if (id == QLatin1String("lobby_invite")) {
        invite_friend();
    } else if (id == QLatin1String("lobby_back") || id == QLatin1String("over_back")) {
        close_screen();
        return;
    } else if (id == QLatin1String("lobby_club")) {
        close_screen();
        if (host) host->open_club();
        return;
    } else if (id == QLatin1String("over_again")) {
        // Goes to the lobby and does not start a match, so the next one passes the access check in
        // start_game again.
        _back_to_lobby();
    } else if (id == QLatin1String("tut_prev")) {
        tut_page = std::max(0, tut_page - 1);
    } else if (id == QLatin1String("tut_next")) {
        // Pages run from 0 to 6, so "next" on page 6 finishes the tutorial instead of moving past
        // the end.
        if (tut_page >= TUTORIAL_PAGES - 1) _close_tutorial(true);
        else tut_page += 1;
    } else if (id == QLatin1String("tut_close")) {
        _close_tutorial(true);
    }
    _redraw();
}

}  // namespace marcha
