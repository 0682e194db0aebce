/*
 * Holds the board's state and turns input into moves. handle_input passes an event through the
 * shortcuts, the settings panel, dragging and finally the click handler; a chosen move leaves
 * through _submit, to the attached driver, to the room, or to apply_move on a local board. Where
 * both bot and online could answer, bot is asked first. The position lives in separate fields,
 * which _bare_position gathers into chess::Rules and _take_position writes back. advance runs the
 * animations and plays a waiting premove when the turn comes.
 */
#include "world/board_model.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineF>
#include <algorithm>
#include <array>

#include "protocol/rooms.h"
#include "world/simple_rules.h"
#include "world/status_texts.h"

namespace world {

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A cell travels to the room as a two-element array, so {4, 6} becomes [4, 6].
QJsonArray cell_json(chess::Cell c)
{
    return QJsonArray{c.x, c.y};
}

// The order is shared with the panel's areas in promotion_choice_rect and with keys 1 to 4, so it
// must not change alone.
constexpr std::array<char, 4> PROMOTION_KINDS{'Q', 'R', 'B', 'N'};

bool valid_promotion(char kind)
{
    return std::find(PROMOTION_KINDS.begin(), PROMOTION_KINDS.end(), kind) != PROMOTION_KINDS.end();
}

}  // namespace

BoardModel::BoardModel(QObject* parent) : QObject(parent)
{
    status = text(STATUS_WHITE_TO_MOVE);
    _reset_position();
}

BoardModel::~BoardModel() = default;

// ---------------------------------------------------------------- operations

void BoardModel::_new_game()
{
    // A driver or room restarts the game itself, so the local position is left alone in those
    // cases and only the premove is dropped here.
    clear_premove();
    if (bot) {
        bot->restart();
        return;
    }
    if (online) {
        online->send_action(QString(protocol::rooms::RESTART));
        return;
    }
    _reset_position();
    request_redraw();
}

void BoardModel::_reset_position()
{
    chess::Rules start;
    start.reset();
    // _take_position does not write the move counter, so move_count is reset separately below.
    _take_position(start);
    _before_promotion.reset();
    _clear_selection();
    cancel_drag();
    captured_white.clear();
    captured_black.clear();
    move_count = 0;
    status = text(STATUS_WHITE_TO_MOVE);
    clear_last_move();
    effects.clear();
    promotion_pending = false;
    promotion_cell = chess::EMPTY;
    game_over = false;
}

void BoardModel::restart_match()
{
    _new_game();
    request_redraw();
}

void BoardModel::toggle_settings()
{
    settings_open = !settings_open;
    // Without this, a piece picked up before the panel opened would still be held or marked when
    // it closes.
    cancel_drag();
    _clear_selection();
    request_redraw();
}

void BoardModel::cancel_drag()
{
    drag_origin = chess::EMPTY;
    dragging = false;
    drag_start = {};
    drag_position = {};
}

// Drops a premove the player can still change. A held move keeps its cells, since
// release_held_move is what ends it, and an ordinary selection survives because only one made in
// premove mode is cleared.
void BoardModel::clear_premove()
{
    if (!premove_held) {
        premove_from = chess::EMPTY;
        premove_to = chess::EMPTY;
    }
    if (premove_selecting) _clear_selection();
    premove_selecting = false;
}

void BoardModel::hold_move(chess::Cell from, chess::Cell to)
{
    // Holding the same move again changes nothing and asks for no redraw.
    if (premove_held && premove_from == from && premove_to == to) return;
    if (premove_selecting) _clear_selection();
    premove_selecting = false;
    premove_from = from;
    premove_to = to;
    premove_held = true;
    request_redraw();
}

void BoardModel::release_held_move()
{
    // Without a held move this returns early, so an ordinary stored premove is not erased.
    if (!premove_held) return;
    premove_held = false;
    premove_from = chess::EMPTY;
    premove_to = chess::EMPTY;
    request_redraw();
}

void BoardModel::set_premove_enabled(bool enabled)
{
    premove_enabled = enabled;
    if (!enabled) {
        clear_premove();
        request_redraw();
    }
}

void BoardModel::place_settings_panel(QPointF top_right)
{
    // The panel hangs from its top right corner, and the full screen button sits at a fixed offset
    // inside it, so both rectangles are set together.
    settings_panel = {top_right.x() - SETTINGS_PANEL_W, top_right.y(), SETTINGS_PANEL_W,
                      SETTINGS_PANEL_H};
    fullscreen_button = {settings_panel.x() + 12, settings_panel.y() + 65, 228, 38};
}

void BoardModel::update_presentation(const QRectF& view)
{
    cancel_drag();
    presentation_rect = view;
    const double right = view.right() - 16.0;
    const double top = view.top() + 18.0;
    // Counting from the right edge: with right = 1008 the gear covers 974 to 1008 and the restart
    // button 852 to 964, 10 units apart. The panel begins 8 units below them.
    gear_button = {right - 34, top, 34, 34};
    restart_button = {right - 156, top, 112, 34};
    place_settings_panel({right, top + 42});
    request_redraw();
}

void BoardModel::request_redraw()
{
    emit changed();
}

void BoardModel::attach_driver(MatchDriver* driver)
{
    // Driver and room exclude each other, so attaching a driver ends the room link. The pieces
    // stay as they are; only the effects and the captured lists are emptied.
    online = nullptr;
    bot = driver;
    game_started = true;
    settings_open = false;
    effects.clear();
    captured_white.clear();
    captured_black.clear();
    request_redraw();
}

void BoardModel::detach_driver(MatchDriver* driver)
{
    // A driver that has already been replaced cannot detach its successor.
    if (bot != driver) return;
    bot = nullptr;
    promotion_pending = false;
    promotion_cell = chess::EMPTY;
    cancel_drag();
    // Comes before clear_premove, which would otherwise leave the held move's cells in place.
    premove_held = false;
    clear_premove();
    request_redraw();
}

bool BoardModel::board_flipped() const
{
    if (bot) return bot->human_color == chess::BLACK;
    if (online) return online->color == chess::BLACK;
    return false;
}

// Records the last move and starts its animation. A piece dropped by hand is already at its
// target, so the animation is told so: by by_drag for a local move, or by a match with
// _drag_submit when a driver or room reports back a move that was dropped here.
void BoardModel::show_move(const chess::Board& before, chess::Cell from, chess::Cell to,
                           bool emphasize, bool by_drag)
{
    last_from = from;
    last_to = to;
    const bool dropped_by_hand =
        by_drag || (!emphasize && _drag_submit && *_drag_submit == std::pair{from, to});
    // The record serves one shown move; left in place, it could match a later move between the
    // same cells.
    _drag_submit.reset();
    animation.begin(before, pieces, from, to, emphasize, !dropped_by_hand, geometry());
}

void BoardModel::clear_last_move()
{
    animation.end();
    animation.last_move_emph = false;
    animation.last_move_age = 99.0;
    last_from = chess::EMPTY;
    last_to = chess::EMPTY;
}

void BoardModel::_spawn_capture(QPointF point, chess::Piece victim)
{
    effects.spawn(point, victim);
}

chess::Cell BoardModel::check_square() const
{
    // Looks only at the king of the side to move. Before a game, on an empty board or without that
    // king, the answer is EMPTY.
    if (!game_started || pieces.size() == 0) return chess::EMPTY;
    const chess::Cell king = pieces.find({turn, 'K'});
    if (king == chess::EMPTY) return chess::EMPTY;
    return SimpleRules::attacked(pieces, king, chess::Rules::other(turn)) ? king : chess::EMPTY;
}

bool BoardModel::promotion_visible() const
{
    if (!promotion_pending) return false;
    // In a room only the player whose pawn arrived sees the choice; with a driver or on a local
    // board a pending choice is always shown.
    return !(online && !bot && promotion_color != online->color);
}

// ---------------------------------------------------------------- rules and selection

std::vector<chess::Cell> BoardModel::_moves(chess::Cell cell) const
{
    // The driver answers for its own game; otherwise the moves are worked out from the fields held
    // here.
    if (bot) return bot->legal_from(cell);
    return _bare_position().legal_from(cell);
}

// Includes a copy of the repetition record, unlike _bare_position, so the result can also be asked
// about a draw by repetition.
chess::Rules BoardModel::position() const
{
    chess::Rules r = _bare_position();
    r.repetitions = _repetitions;
    return r;
}

// Gathers the fields without the history, which keeps the frequent legality questions from copying
// it. Code that needs repetitions has to add them, as position and _update_state do.
chess::Rules BoardModel::_bare_position() const
{
    chess::Rules r;
    r.board = pieces;
    r.turn = turn;
    r.rights = rights;
    r.ep = ep;
    r.halfmove = halfmove;
    r.ply = move_count;
    r.repetitions.clear();
    return r;
}

// Takes the rules by value so that callers can move them in. It replaces the repetition record
// along with the board, but not move_count: each caller has to keep that in step.
void BoardModel::_take_position(chess::Rules rules)
{
    pieces = rules.board;
    turn = rules.turn;
    rights = std::move(rules.rights);
    ep = rules.ep;
    halfmove = rules.halfmove;
    _repetitions = std::move(rules.repetitions);
}

bool BoardModel::_may_interact() const
{
    if (bot) return bot->can_interact();
    if (online) return online->can_interact();
    return true;
}

void BoardModel::_clear_selection()
{
    selected = chess::EMPTY;
    legal_moves.clear();
}

bool BoardModel::_contains(const std::vector<chess::Cell>& cells, chess::Cell cell)
{
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

void BoardModel::_select(chess::Cell cell)
{
    // In premove mode it is not yet the player's turn, so the piece is matched against the premove
    // colour and its targets come from premove_targets, not from the legal moves.
    if (_premove_mode()) {
        if (_inside(cell) && _color_at(cell) == _premove_color()) {
            selected = cell;
            legal_moves = SimpleRules::premove_targets(pieces, cell);
            premove_selecting = true;
        } else {
            _clear_selection();
            premove_selecting = false;
        }
        return;
    }
    if (!_may_interact() || game_over) return;
    if (_inside(cell) && _color_at(cell) == turn) {
        selected = cell;
        legal_moves = _moves(cell);
        // A piece that cannot help against a check starts the flash, which advance then fades out.
        if (legal_moves.empty() && check_square() != chess::EMPTY) check_flash = 1.0;
    } else {
        _clear_selection();
    }
}

// Hands the move to whoever owns the game. With a driver or room nothing on the board changes
// here. A drop is noted for show_move, and a clicked move erases an older note.
void BoardModel::_submit(chess::Cell from, chess::Cell to)
{
    if (_from_drop)
        _drag_submit = std::pair{from, to};
    else
        _drag_submit.reset();
    if (bot) {
        bot->request_move(from, to);
        return;
    }
    if (online) {
        online->send_action(QString(protocol::rooms::MOVE),
                            QJsonObject{{"from", cell_json(from)}, {"to", cell_json(to)}});
        return;
    }
    apply_move(from, to, _from_drop);
}

// Plays a move on a local board only. On any refusal it returns false before the first change, so
// a failed call leaves the state as it was.
bool BoardModel::apply_move(chess::Cell from, chess::Cell to, bool by_drag)
{
    if (bot || online || !game_started || game_over || promotion_pending) return false;
    if (!_inside(from) || !_inside(to) || _color_at(from) != turn) return false;
    // Legality needs no history; the repetition record moves along without a copy.
    chess::Rules start = _bare_position();
    if (!_contains(start.legal_from(from), to)) return false;

    const chess::Board before = pieces;
    const chess::Piece mover = pieces.at(from);
    // An en-passant capture takes the pawn beside the target, not on it.
    chess::Cell victim_cell = to;
    // A pawn that changes column onto an empty cell is capturing en passant: from (4, 3) to (5, 2)
    // the victim stands on (5, 3).
    if (mover.kind == 'P' && to.x != from.x && pieces.at(to).empty()) victim_cell = {to.x, from.y};
    const chess::Piece victim = pieces.at(victim_cell);
    if (!victim.empty()) {
        (victim.color == chess::WHITE ? captured_white : captured_black).push_back(victim);
        _spawn_capture(square_center(victim_cell), victim);
    }

    // Row 0 is the top of the unflipped board, where White's pawns promote.
    const int far_row = mover.color == chess::WHITE ? 0 : 7;
    const bool promotes = mover.kind == 'P' && to.y == far_row;
    if (promotes) {
        // Keeps the position before the pawn's move, so that _finish_promotion can replay the move
        // with the chosen piece. The history is copied here because the next step moves it out of
        // _repetitions.
        _before_promotion = start;
        _before_promotion->repetitions = _repetitions;
    }
    chess::Rules after = std::move(start);
    after.repetitions = std::move(_repetitions);
    // A promotion is recorded once the piece is chosen; until then the pawn stands there.
    after.apply_unchecked({from, to, 'Q'}, !promotes);
    if (promotes) {
        // The rules step above put a queen on the target; the pawn goes back there until the
        // player chooses.
        after.board.set(to, mover);
        _promotion_move = {from, to, 'Q'};
        promotion_pending = true;
        promotion_cell = to;
        promotion_color = mover.color;
    }
    // Also brings the repetition record back into _repetitions, which was emptied by the move
    // above.
    _take_position(std::move(after));
    show_move(before, from, to, true, by_drag);
    _clear_selection();
    // Raised before _update_state, which builds its position from move_count. Finishing a
    // promotion does not raise it again, since pawn move and choice are one move.
    move_count += 1;
    // With a promotion open, the state waits for the choice.
    if (!promotion_pending) _update_state();
    request_redraw();
    return true;
}

// Accepts Q, R, B or N and ignores other kinds. A driver or room receives the choice and this
// method changes nothing itself; on a local board it completes the move that apply_move left open.
void BoardModel::_finish_promotion(char kind)
{
    if (!valid_promotion(kind)) return;
    if (bot) {
        bot->promote(kind);
        return;
    }
    if (online) {
        online->send_action(QString(protocol::rooms::PROMOTE),
                            QJsonObject{{"kind", QString(QChar::fromLatin1(kind))}});
        return;
    }
    if (!promotion_pending) return;
    // Replays the pawn's move from the saved position with the chosen kind and records it this
    // time, so the history never holds the interim pawn.
    if (_before_promotion) {
        chess::Rules after = std::move(*_before_promotion);
        after.apply_unchecked({_promotion_move.from, _promotion_move.to, kind}, true);
        _take_position(std::move(after));
        _before_promotion.reset();
    }
    // Also when the pending pawn was written from outside: the chosen piece stands there.
    pieces.set(promotion_cell, {promotion_color, kind});
    promotion_pending = false;
    promotion_cell = chess::EMPTY;
    _update_state();
    request_redraw();
}

// Works out whether the game has ended and sets the status line. An unfinished game shows the side
// to move, with the check prefix when its king is attacked.
void BoardModel::_update_state()
{
    chess::Rules now = _bare_position();
    // The history is lent to the temporary rules to avoid a copy and is taken back below; a return
    // in between would lose it.
    now.repetitions = std::move(_repetitions);
    const std::string outcome = now.outcome();
    const bool check = now.in_check(turn);
    _repetitions = std::move(now.repetitions);
    const char* ended = nullptr;
    // The side to move is the one that is mated, so Black to move means White wins.
    if (outcome == "mate")
        ended = turn == chess::BLACK ? STATUS_MATE_WHITE_WINS : STATUS_MATE_BLACK_WINS;
    else if (outcome == "stalemate")
        ended = STATUS_STALEMATE;
    else if (outcome == "material")
        ended = STATUS_DRAW_MATERIAL;
    else if (outcome == "fifty_moves")
        ended = STATUS_DRAW_FIFTY;
    else if (outcome == "repetition")
        ended = STATUS_DRAW_REPETITION;
    if (ended) {
        game_over = true;
        status = text(ended);
        return;
    }
    const QString side = text(turn == chess::WHITE ? STATUS_WHITE_TO_MOVE : STATUS_BLACK_TO_MOVE);
    status = check ? text(STATUS_CHECK_PREFIX) + side : side;
}

// ---------------------------------------------------------------- premoves

char BoardModel::_premove_color() const
{
    // Zero means premoves are not available now: they need the setting, an active driver that is
    // not in local mode, a running game and a closed settings panel.
    if (!premove_enabled || !bot) return 0;
    if (!game_started || game_over || settings_open) return 0;
    if (bot->local_mode || !bot->active) return 0;
    if (bot->status != QLatin1String("playing") && bot->status != QLatin1String("starting"))
        return 0;
    return bot->human_color;
}

bool BoardModel::_premove_mode() const
{
    // The colour test comes first because a nonzero colour implies a driver, which the last test
    // then uses.
    return _premove_color() != 0 && !promotion_pending && !premove_held && !bot->can_interact();
}

// One click in the premove dialogue. With a premove stored, any click cancels it, and a click on
// an own piece also starts a new choice. With a piece chosen, a target stores the premove, another
// own piece takes over, and the same piece or any other cell drops the choice.
void BoardModel::_premove_click(chess::Cell cell)
{
    const char own = _premove_color();
    const bool stored = premove_from != chess::EMPTY;
    if (stored && !premove_selecting) {
        premove_from = chess::EMPTY;
        premove_to = chess::EMPTY;
        if (_color_at(cell) == own) _select(cell);
        return;
    }
    if (selected == chess::EMPTY || !premove_selecting) {
        _select(cell);
        return;
    }
    if (cell == selected) {
        _clear_premove_choice();
        return;
    }
    // Tested before the own-piece case, so a listed target counts as a target even when an own
    // piece stands on it.
    if (_contains(legal_moves, cell)) {
        premove_from = selected;
        premove_to = cell;
        _clear_selection();
        premove_selecting = false;
        return;
    }
    if (_color_at(cell) == own) {
        _select(cell);
        return;
    }
    _clear_premove_choice();
}

void BoardModel::_clear_premove_choice()
{
    _clear_selection();
    premove_selecting = false;
}

// Called on each advance. It drops a premove that is no longer allowed, waits while the driver is
// not ready, and then plays it.
void BoardModel::_premove_step()
{
    // A held move is the driver's to send.
    if (premove_held) return;
    const bool stored = premove_from != chess::EMPTY;
    if (!stored && !premove_selecting) return;
    if (_premove_color() == 0) {
        clear_premove();
        return;
    }
    if (!bot->can_interact()) return;

    // The turn came while a target was still being chosen: the selection becomes an ordinary one,
    // with real legal moves in place of the premove targets.
    if (premove_selecting) {
        premove_selecting = false;
        if (_inside(selected) && _color_at(selected) == turn)
            legal_moves = bot->legal_from(selected);
        else
            _clear_selection();
    }
    if (!stored) return;
    // The cells are copied and cleared before the request, so a premove is tried once, whether or
    // not the driver accepts it.
    const chess::Cell from = premove_from;
    const chess::Cell to = premove_to;
    premove_from = chess::EMPTY;
    premove_to = chess::EMPTY;
    // The piece may have been captured while the premove waited; it is then dropped silently.
    if (_color_at(from) != turn) return;
    _clear_selection();
    // Remembered because the request can lead to the driver being detached or replaced; the
    // promotion below goes ahead only if it is still the attached one.
    MatchDriver* driver = bot;
    const bool accepted = driver->request_move(from, to);
    // A premoved pawn always becomes a queen, without asking.
    if (accepted && bot == driver && promotion_pending && driver->promotion_choices.size() > 1)
        driver->promote('Q');
}

// ---------------------------------------------------------------- input

bool BoardModel::_buttons_active() const
{
    return !mobile_presentation && !external_hud;
}

bool BoardModel::_settings_drawn() const
{
    return settings_open && !external_settings && !mobile_presentation;
}

// Returns true when the event is used up. The order matters: the shortcuts work in any state, and
// dragging sees a press before the click handler does.
bool BoardModel::handle_input(const BoardInput& event)
{
    using Kind = BoardInput::Kind;
    // 1. Alt+Enter toggles full screen; a held repeat is only swallowed.
    if (event.kind == Kind::Key && (event.key == Qt::Key_Return || event.key == Qt::Key_Enter) &&
        (event.modifiers & Qt::AltModifier)) {
        if (!event.repeat) emit fullscreen_toggle_requested();
        return true;
    }
    // 2. In a room, R is a rematch vote.
    if (online && !bot && event.kind == Kind::Key && event.key == Qt::Key_R) {
        // Comes before the click handler, so in a room R sends the vote even while a game is
        // running or a promotion is open.
        online->send_action(QString(protocol::rooms::RESTART));
        return true;
    }
    // 4. The board's own settings panel takes presses inside it.
    if (event.is_left_press() && _settings_drawn()) {
        if (fullscreen_button.contains(event.point)) {
            emit fullscreen_toggle_requested();
            return true;
        }
        // A press outside the panel goes on to _handle_game_input, which swallows it while the
        // settings are open unless it hits the gear.
        if (settings_panel.contains(event.point)) return true;
    }
    // 5, 6.
    if (_drag_input(event)) return true;
    return _handle_game_input(event);
}

// Follows a drag from press to drop. A press only notes the origin; a motion of at least
// DRAG_THRESHOLD turns it into a drag, so a slightly shaky click stays a click.
bool BoardModel::_drag_input(const BoardInput& event)
{
    using Kind = BoardInput::Kind;
    switch (event.kind) {
        case Kind::Press: {
            if (event.button != Qt::LeftButton) return false;
            cancel_drag();
            const bool premove = _premove_mode();
            // Premove mode skips these tests because _premove_mode has already made its own, and
            // there the player may pick up a piece out of turn.
            if (!premove && (!game_started || game_over || promotion_pending || settings_open ||
                             !_may_interact()))
                return false;
            const chess::Cell cell = cell_at(event.point);
            const char wanted = premove ? _premove_color() : turn;
            if (_inside(cell) && _color_at(cell) == wanted) {
                drag_origin = cell;
                drag_start = event.point;
                drag_position = event.point;
            }
            return false;  // the click handler selects the piece
        }
        case Kind::Motion: {
            if (drag_origin == chess::EMPTY) return false;
            // The release may have happened where the board did not receive it; motion without the
            // button ends the drag.
            if (!event.left_held) {
                cancel_drag();
                return false;
            }
            drag_position = event.point;
            if (!dragging && QLineF(drag_start, drag_position).length() >= DRAG_THRESHOLD) {
                dragging = true;
                // Pressing a piece that was already selected has just deselected it, so the drag
                // has to select it again.
                _select(drag_origin);  // fresh targets
            }
            if (dragging) request_redraw();
            return dragging;
        }
        case Kind::Release: {
            if (event.button != Qt::LeftButton || drag_origin == chess::EMPTY) return false;
            // A drop on a target is replayed as a press there, so it takes the same path as a
            // click; _from_drop lets _submit tell the two apart. A drop elsewhere ends the drag
            // but keeps the selection.
            if (dragging && _contains(legal_moves, cell_at(event.point))) {
                _from_drop = true;
                _handle_game_input(BoardInput::press(event.point));
                _from_drop = false;
            }
            cancel_drag();
            request_redraw();
            return true;
        }
        case Kind::FocusLost:
            cancel_drag();
            request_redraw();
            return false;
        case Kind::Key:
            return false;
    }
    return false;
}

// Tests the states from the outermost inwards: buttons, settings, no game yet, game over, keys,
// promotion, then the cells. Each stage uses up the events that must not reach the ones after it.
bool BoardModel::_handle_game_input(const BoardInput& event)
{
    using Kind = BoardInput::Kind;
    const bool left = event.is_left_press();
    const bool key = event.kind == Kind::Key;

    // 1. Right press clears a premove.
    if (event.kind == Kind::Press && event.button == Qt::RightButton) {
        // A held move is not touched by a right press, since it is no longer the player's to
        // cancel.
        if ((premove_from != chess::EMPTY && !premove_held) || premove_selecting) {
            clear_premove();
            request_redraw();
            return true;
        }
        return false;
    }
    // 2. Buttons.
    if (left) {
        if (_buttons_active() && gear_button.contains(event.point)) {
            toggle_settings();
            return true;
        }
        // The gear is tested before this, so it can still close the settings.
        if (settings_open) return true;
        if (!game_started) {
            if (start_button.contains(event.point)) {
                game_started = true;
                settings_open = false;
                _new_game();
                request_redraw();
            }
            // Before the game starts, a left press anywhere is used up and only the start button
            // acts.
            return true;
        }
        if (_buttons_active() && restart_button.contains(event.point)) {
            _new_game();
            request_redraw();
            return true;
        }
    }
    // 3.
    if (settings_open) return left || key;
    // 4. Before a game, Enter or Space starts one.
    if (!game_started) {
        if (key && (event.key == Qt::Key_Return || event.key == Qt::Key_Enter ||
                    event.key == Qt::Key_Space)) {
            game_started = true;
            _new_game();
            request_redraw();
            return true;
        }
        return left || key;
    }
    // 5. After the game, only R.
    if (game_over) {
        if (key && event.key == Qt::Key_R) {
            _new_game();
            request_redraw();
            return true;
        }
        return left || key;
    }
    // 6, 7. Keys.
    if (key) {
        if (event.key == Qt::Key_M) {
            emit music_toggle_requested();
            return true;
        }
        // R restarts only while no promotion is open; during the choice, keys other than M are
        // swallowed.
        if (!promotion_pending) {
            if (event.key == Qt::Key_R) {
                _new_game();
                request_redraw();
                return true;
            }
            return false;
        }
        // Key 3 gives index 2 and so a bishop; keys outside 1 to 4 fall out of the range and do
        // nothing.
        const int index = event.key - Qt::Key_1;
        if (index >= 0 && index < 4) _finish_promotion(PROMOTION_KINDS[index]);
        return true;
    }
    if (!left) return false;
    // 8. The promotion choice takes every press while it is open.
    if (promotion_pending) {
        // The other player's choice is open: presses are used up but choose nothing.
        if (online && !bot && promotion_color != online->color) return true;
        for (int i = 0; i < 4; ++i) {
            if (promotion_choice_rect(i).contains(event.point)) {
                _finish_promotion(PROMOTION_KINDS[static_cast<std::size_t>(i)]);
                break;
            }
        }
        return true;
    }
    // 9.
    const chess::Cell cell = cell_at(event.point);
    if (!_inside(cell)) return false;
    // 10.
    if (_premove_mode()) {
        _premove_click(cell);
    } else if (selected == chess::EMPTY) {
        _select(cell);
    } else if (cell == selected) {
        _clear_selection();
    } else if (_contains(legal_moves, cell)) {
        _submit(selected, cell);
    } else if (_color_at(cell) == turn) {
        _select(cell);
    } else {
        _clear_selection();
    }
    request_redraw();
    return true;
}

void BoardModel::click_cell(chess::Cell cell)
{
    // The centre follows the current flip, so callers name board cells and the events go through
    // the full input path.
    const QPointF at = square_center(cell);
    handle_input(BoardInput::press(at));
    handle_input(BoardInput::release(at));
}

void BoardModel::drag_cell(chess::Cell from, chess::Cell to)
{
    const QPointF a = square_center(from);
    const QPointF b = square_center(to);
    handle_input(BoardInput::press(a));
    // The motions give the drag its distance, and the last one ends on the target, where the
    // release follows.
    handle_input(BoardInput::motion((a + b) / 2.0));
    handle_input(BoardInput::motion(b));
    handle_input(BoardInput::release(b));
}

// ---------------------------------------------------------------- frames

void BoardModel::advance(double delta)
{
    // In server mode nothing here runs, neither the animations nor the premove step.
    if (server_mode) return;
    animation.advance(delta);
    effects.advance(delta);
    anim_time += delta;
    // Fades the flash from 1 at a steady rate and stops it at 0.
    check_flash = std::max(0.0, check_flash - CHECK_FLASH_FALL * delta);
    _premove_step();
}

}  // namespace world
