/*
 * Drives a server-run match: it sends requests through the account service, and handle_message
 * sorts the answers into queue, match, rematch and error handling. A match begins with _on_found,
 * which sets match_id; states pass through read_position before _apply_state copies them into
 * rules and, while attached, the board. A move the server has not yet answered lives in
 * _unanswered, and each new state settles whether it arrived, must be sent again or is dropped.
 * After link_lost, _maybe_requeue asks for the match or the queue again once the account is ready.
 */
#include "ranked/ranked_controller.h"

#include <QDebug>
#include <QJsonArray>

#include "account/account_service.h"
#include "online/server_link.h"
#include "online/session.h"
#include "chess/notation.h"
#include "ranked/online_texts.h"
#include "world/board_model.h"

namespace ranked {

namespace {

namespace matches = protocol::matches;

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// [x, y] with whole numbers inside the board; `allow_none` also takes [-1, -1].
std::optional<chess::Cell> read_cell(const QJsonValue& v, bool allow_none = false)
{
    const QJsonArray a = v.toArray();
    // toArray() turns anything that is not an array into an empty one, so wrong types end here as
    // well.
    if (!v.isArray() || a.size() != 2 || !a[0].isDouble() || !a[1].isDouble()) return std::nullopt;
    const double x = a[0].toDouble(), y = a[1].toDouble();
    // Rejects fractions: 3.5 becomes 3 as an int and no longer compares equal.
    if (x != double(int(x)) || y != double(int(y))) return std::nullopt;
    const chess::Cell c{int(x), int(y)};
    if (chess::Rules::inside(c)) return c;
    if (allow_none && c == chess::EMPTY) return c;
    return std::nullopt;
}

bool valid_code(const QString& code)
{
    // A colour followed by a piece letter, such as "wP" or "bK".
    return code.size() == 2 && (code[0] == u'w' || code[0] == u'b') &&
           QStringLiteral("PNBRQK").contains(code[1]);
}

bool same_position(const chess::Rules& a, const chess::Rules& b)
{
    // Repetitions are left out of the comparison, because read_position clears them and a position
    // from the server never carries any.
    return a.board == b.board && a.turn == b.turn && a.rights == b.rights && a.ep == b.ep &&
           a.halfmove == b.halfmove && a.ply == b.ply;
}

}  // namespace

RankedController::RankedController(QObject* parent) : world::MatchDriver(parent)
{
    // The board stays empty until the first state from the server fills it.
    rules.board.clear();
    rules.turn = chess::WHITE;
    rules.ply = 0;
}

void RankedController::setup(online::Session& session, account::AccountService* account,
                             world::BoardModel* board)
{
    setObjectName(kind == matches::CASUAL ? QStringLiteral("CasualController")
                                          : QStringLiteral("RankedController"));
    // Drops the links to the previous account, so a second setup does not run the slots twice per
    // signal.
    if (_account) disconnect(_account, nullptr, this, nullptr);
    _account = account;
    _board = board;
    // The clock counts from when the server read it, as the link can tell.
    clock.reading_age = [link = QPointer<online::ServerLink>(&session.link())](
                            std::optional<qint64> at) {
        return link ? link->reading_age_ms(at) : 0;
    };
    // The channel name is the same prefix that handle_message strips from message types. A failure
    // is just logged and the setup goes on.
    const auto added = session.add_channel(kind + QLatin1Char('_'), this);
    if (!added) qWarning("[partida] %s", added.error().c_str());
    if (_account) {
        connect(_account, &account::AccountService::account_error, this,
                &RankedController::_on_account_error);
        connect(_account, &account::AccountService::changed, this,
                &RankedController::_maybe_requeue);
    }
}

account::AccountService* RankedController::account() const
{
    return _account;
}

world::BoardModel* RankedController::game() const
{
    return _board;
}

// --- readiness and sending ---

bool RankedController::_ready() const
{
    if (!_account) return false;
    // The ranked kind waits for the account's server_ready, any other kind for online_ready.
    return kind == matches::RANKED ? _account->server_ready() : _account->online_ready();
}

bool RankedController::_send(const QJsonObject& msg)
{
    return _account && _account->send_server(msg);
}

bool RankedController::_send_about(QLatin1StringView what, const QString& id)
{
    return _send(matches::write_about(kind, what, id));
}

bool RankedController::in_match() const
{
    // Covers "starting" as well as "playing": a match counts from _on_found until its status is
    // "finished".
    return !match_id.isEmpty() && status != QLatin1String("finished");
}

bool RankedController::awaiting_result() const
{
    // True between a finished state and the result message for the same match. link_lost uses it
    // to ask for the result again.
    return !match_id.isEmpty() && status == QLatin1String("finished") &&
           matches::match_of(last_result) != match_id;
}

const QJsonObject& RankedController::player(const QString& color) const
{
    return color == QLatin1String("w") ? white : black;
}

QJsonObject RankedController::tag_ai(const QJsonObject& record)
{
    if (!record.value(QStringLiteral("ai")).toBool()) return record;
    const QString nick = record.value(QStringLiteral("nickname")).toString();
    // Makes tagging repeatable, since a record that already carries the tag comes back unchanged.
    if (nick.endsWith(AI_TAG)) return record;
    QJsonObject out = record;
    out.insert(QStringLiteral("nickname"), nick + AI_TAG);
    return out;
}

// --- operations for the screens ---

void RankedController::queue(const QString& mode_id)
{
    if (searching || in_match()) return;
    // Forgetting the last result also closes its rematch, because the rematch methods take their
    // match id from it.
    last_result = {};
    if (!_send(matches::write(matches::Queue{kind, mode_id}))) {
        emit problem(NO_LINK_TEXT);
        return;
    }
    // Set once the request has gone out, while searching waits for the server's confirmation.
    // Until then queue_mode is what lets _takes_generic claim an answer that names no mode.
    queue_mode = mode_id;
    requeue_pending = false;
}

void RankedController::cancel_queue()
{
    // Whether the send succeeded is not checked: the search ends locally either way, and clearing
    // requeue_pending keeps a later reconnect from starting it again.
    _send({{protocol::TYPE, matches::type(kind, matches::CANCEL)}});
    searching = false;
    queue_mode.clear();
    requeue_pending = false;
    emit cancelled();
}

void RankedController::resign()
{
    if (in_match()) _send_about(matches::RESIGN, match_id);
}

void RankedController::offer_draw()
{
    if (in_match() && status == QLatin1String("playing"))
        _send_about(matches::DRAW_OFFER, match_id);
}

void RankedController::answer_draw(bool accept)
{
    if (in_match()) _send_about(accept ? matches::DRAW_ACCEPT : matches::DRAW_DECLINE, match_id);
}

bool RankedController::draw_from_opponent() const
{
    // An offer holds the colour of the side that made it, so any non-empty value other than our
    // own colour comes from the opponent.
    return !draw_offer.isEmpty() && draw_offer != QString(QChar::fromLatin1(human_color));
}

bool RankedController::can_offer_draw() const
{
    return in_match() && status == QLatin1String("playing") && draw_offer.isEmpty() &&
           rules.ply >= draw_min_ply;
}

void RankedController::request_rematch()
{
    const QString id = matches::match_of(last_result);
    // Needs a finished match whose rematch is still open, and the ranked kind offers none.
    if (id.isEmpty() || rematch.closed || kind == matches::RANKED) return;
    // Shown at once without waiting for the server; its next rematch status replaces the whole
    // record.
    rematch.mine = true;
    rematch.match_id = id;
    _send_about(matches::REMATCH, id);
    emit rematch_changed(rematch);
}

void RankedController::cancel_rematch()
{
    const QString id = matches::match_of(last_result);
    if (id.isEmpty()) return;
    rematch.mine = false;
    rematch.theirs = false;
    _send_about(matches::REMATCH_CANCEL, id);
    emit rematch_changed(rematch);
}

// --- the board ---

void RankedController::attach()
{
    if (!_board) return;
    _board->attach_driver(this);
    active = true;
    _board->game_over = status == QLatin1String("finished");
    // _show_unanswered does nothing unless active is set and this controller is the board's bot,
    // so it comes after both steps above.
    _show_unanswered();
    _board->request_redraw();
}

void RankedController::detach()
{
    active = false;
    // If another driver has taken the board in the meantime, it is left in place.
    if (_board && _board->bot == this) _board->detach_driver(this);
}

bool RankedController::can_interact() const
{
    // pending blocks a second move while one is in flight. A move held because the link is down
    // does not set it, so the player can still choose another, which replaces the held one.
    return active && !paused && !pending && status == QLatin1String("playing") &&
           rules.turn == human_color && _board && !_board->game_over && !_board->settings_open;
}

std::vector<chess::Cell> RankedController::legal_from(chess::Cell cell) const
{
    if (!can_interact()) return {};
    return rules.legal_from(cell);
}

bool RankedController::request_move(chess::Cell from, chess::Cell to)
{
    if (!can_interact()) return false;
    std::vector<chess::Move> matching;
    for (const chess::Move& m : rules.legal_moves())
        if (m.from == from && m.to == to) matching.push_back(m);
    if (matching.empty()) return false;
    // Several legal moves between the same two squares differ in their promotion piece. They are
    // kept for the picker and nothing is sent until promote() names one; true means the request
    // was accepted, not that a move went out.
    if (matching.size() > 1) {
        promotion_choices = matching;
        _board->promotion_pending = true;
        _board->promotion_color = human_color;
        _board->promotion_cell = to;
        _board->selected = chess::EMPTY;
        _board->legal_moves.clear();
        _board->cancel_drag();
        _board->request_redraw();
        return true;
    }
    return _send_move(matching.front());
}

bool RankedController::promote(char letter)
{
    // A picker opened before the held move went out would be a second move on one turn.
    if (pending) {
        promotion_choices.clear();
        if (_board) {
            _board->promotion_pending = false;
            _board->promotion_cell = chess::EMPTY;
            _board->request_redraw();
        }
        return false;
    }
    for (const chess::Move& m : promotion_choices) {
        if (m.promotion != letter) continue;
        // Copied before the list is cleared, because m refers to an element of it.
        const chess::Move chosen = m;
        promotion_choices.clear();
        if (_board) _board->promotion_pending = false;
        return _send_move(chosen);
    }
    // A letter that matches no choice leaves the picker open.
    return false;
}

bool RankedController::_send_move(const chess::Move& move)
{
    if (_board) {
        _board->selected = chess::EMPTY;
        _board->legal_moves.clear();
    }
    if (_link_down()) {
        // Held, not sent: the last two values say that it cannot have been delivered and that the
        // board should show it. rules is stored to tell later whether the position is still the
        // same.
        _unanswered = Unanswered{move, rules, false, true};
        _show_unanswered();
        return true;
    }
    // Raised before the send, so can_interact already refuses a second move while this one goes
    // out.
    pending = true;
    const bool sent =
        _send(matches::write(matches::Move{kind, match_id, move.from, move.to, move.promotion}));
    // A link that refuses the frame is falling (its loss may not be known yet, or its buffer
    // is full until the dead-link check): the move is held like one made while it was down.
    _unanswered = Unanswered{move, rules, sent, !sent};
    if (!sent) pending = false;
    _show_unanswered();
    return true;
}

bool RankedController::_link_down() const
{
    // An open socket is not enough: after a loss, moves are held until a message about the match
    // has ended the resync.
    return _resyncing || (_account && !_account->socket_open());
}

std::optional<chess::Move> RankedController::_settle(const chess::Rules& next,
                                                     const QString& next_status, bool after_loss)
{
    // A copy, because the branches below may reset _unanswered while the move is still needed. The
    // method returns the move to send again, or nothing if it is done, still on its way or
    // dropped. For a sent move made at ply 12, a state at ply 13 means it arrived.
    const Unanswered u = *_unanswered;
    // Only our move could have advanced the position it was made on.
    if (u.maybe_delivered && next.ply > u.made_on.ply) {
        _unanswered.reset();
        return std::nullopt;
    }
    // Another state while it is on its way (a draw offer, a clock): it is still unanswered.
    if (u.maybe_delivered && !after_loss) return std::nullopt;
    // Sending again needs our turn in the very position the move was made on. This also serves a
    // move that never left, at the first state that comes in.
    if (next_status == QLatin1String("playing") && next.turn == human_color &&
        same_position(next, u.made_on))
        return u.move;
    _drop_unanswered();
    return std::nullopt;
}

void RankedController::_drop_unanswered()
{
    if (!_unanswered) return;
    // Read before the reset. The player is told just about moves that never left; one that may
    // have reached the server is dropped silently.
    const bool reached = _unanswered->maybe_delivered;
    _unanswered.reset();
    _show_unanswered();
    if (!reached) emit problem(OnlineTexts::MOVE_NOT_SENT);
}

void RankedController::_show_unanswered()
{
    // Keeps a detached controller from touching a board that shows another game.
    if (!_board || !active || _board->bot != this) return;
    if (_unanswered && _unanswered->shown)
        _board->hold_move(_unanswered->move.from, _unanswered->move.to);
    else
        _board->release_held_move();
}

void RankedController::_redraw()
{
    if (_board) _board->request_redraw();
}

// --- messages ---

bool RankedController::_takes_generic(const QString& what, const QJsonObject& msg) const
{
    // These types can come with the generic prefix and without a match id, so it takes the mode or
    // our own state to tell whom they concern. The other types are let through because
    // handle_message compares their ids itself.
    const bool ambiguous = what == matches::FOUND || what == matches::QUEUED ||
                           what == matches::CANCELLED || what == matches::ERROR;
    if (!ambiguous) return true;
    const QString m = str(msg, "mode");
    if (!m.isEmpty()) return m.startsWith(kind + QLatin1Char('_'));
    if (what == matches::ERROR && in_match()) return true;
    // Without a mode, the message is ours if we have asked for a queue or are in one.
    return !queue_mode.isEmpty() || searching;
}

void RankedController::handle_message(const QJsonObject& msg)
{
    const QString type = protocol::type_of(msg);
    const QString own = kind + QLatin1Char('_');
    QString what;
    // A type with our own prefix is ours outright, a generic one must pass _takes_generic, and
    // anything else is ignored.
    if (type.startsWith(own)) {
        what = type.mid(own.size());
    } else if (type.startsWith(matches::GENERIC_PREFIX)) {
        what = type.mid(matches::GENERIC_PREFIX.size());
        if (!_takes_generic(what, msg)) return;
    } else {
        return;
    }

    const QString id = matches::match_of(msg);
    if (what == matches::QUEUED) {
        searching = true;
        emit queued(msg);
    } else if (what == matches::CANCELLED) {
        searching = false;
        queue_mode.clear();
        requeue_pending = false;
    } else if (what == matches::FOUND) {
        _on_found(msg);
    } else if (what == matches::STATE) {
        // States count just for the match set by _on_found, so one that arrives before it is
        // ignored.
        if (!match_id.isEmpty() && id == match_id) _on_state(msg);
    } else if (what == matches::IDLE) {
        // An idle message without an id is taken to mean the current match.
        if (in_match() && (id.isEmpty() || id == match_id)) _on_idle();
    } else if (what == matches::RESULT) {
        if (!match_id.isEmpty() && id == match_id) _on_result(msg);
    } else if (what == matches::DRAW_DECLINED) {
        if (!match_id.isEmpty() && id == match_id) emit draw_declined();
    } else if (what == matches::REMATCH_STATUS) {
        // Rematch messages concern the match that has ended, so the id is compared with the last
        // result's, not with match_id.
        if (id.isEmpty() || id != matches::match_of(last_result)) return;
        Rematch r;
        r.mine = msg.value(QStringLiteral("mine")).toBool();
        r.theirs = msg.value(QStringLiteral("theirs")).toBool();
        r.closed = msg.value(QStringLiteral("closed")).toBool();
        r.declined = msg.value(QStringLiteral("declined")).toBool();
        r.message = str(msg, "message");
        r.match_id = id;
        rematch = r;
        emit rematch_changed(rematch);
    } else if (what == matches::ERROR) {
        _on_error(msg);
    }
}

void RankedController::_on_found(const QJsonObject& msg)
{
    const QString id = matches::match_of(msg);
    const QString you = str(msg, "you");
    // Checked before anything changes, so a malformed start leaves the queue and any current match
    // as they were.
    if (id.isEmpty() || (you != QLatin1String("w") && you != QLatin1String("b"))) {
        qWarning() << "[partida] início inválido descartado";
        return;
    }
    // Settles a move left over from the previous match first, while the status is still that
    // match's.
    _drop_unanswered();
    searching = false;
    resync_pending = false;
    _resyncing = false;
    requeue_pending = false;
    queue_mode.clear();
    pending = false;
    match_id = id;
    mode = str(msg, "mode");
    mode_name = str(msg, "mode_name");
    human_color = you == QLatin1String("b") ? chess::BLACK : chess::WHITE;
    opponent = tag_ai(msg.value(QStringLiteral("opponent")).toObject());
    white = {};
    black = {};
    // Makes in_match() true before the first state arrives.
    status = QStringLiteral("starting");
    san_log.clear();
    san_base = 0;
    draw_offer.clear();
    rematch = Rematch{};
    promotion_choices.clear();
    emit found(msg);
}

std::optional<chess::Rules> RankedController::read_position(const QJsonObject& p)
{
    chess::Rules r;
    r.board.clear();
    const QJsonValue board = p.value(QStringLiteral("board"));
    // Two full sides make 32 pieces, so a longer list cannot be a position.
    if (!board.isArray() || board.toArray().size() > 32) return std::nullopt;
    for (const QJsonValue entry : board.toArray()) {
        const QJsonArray t = entry.toArray();
        if (t.size() != 3) return std::nullopt;
        const auto cell = read_cell(QJsonArray{t[0], t[1]});
        const QString code = t[2].toString();
        // A second piece on an occupied square makes the whole position invalid.
        if (!cell || !valid_code(code) || r.board.contains(*cell)) return std::nullopt;
        r.board.set(*cell, chess::Piece::from_code(code.toStdString()));
    }
    const QString turn = str(p, "turn");
    if (turn != QLatin1String("w") && turn != QLatin1String("b")) return std::nullopt;
    r.turn = turn[0].toLatin1();
    QString rights = str(p, "rights");
    if (rights == QLatin1String("-")) rights.clear();
    // Each letter may stand once: "KQk" passes, while "KK" or any other letter is refused.
    for (const QChar c : rights)
        if (!QStringLiteral("KQkq").contains(c) || rights.count(c) > 1) return std::nullopt;
    r.rights = rights.toStdString();
    // The field is required; [-1, -1] says there is no en passant square.
    const auto ep = read_cell(p.value(QStringLiteral("ep")), true);
    if (!ep) return std::nullopt;
    r.ep = *ep;
    const QJsonValue halfmove = p.value(QStringLiteral("halfmove"));
    const QJsonValue ply = p.value(QStringLiteral("ply"));
    if (!halfmove.isDouble() || halfmove.toDouble() < 0) return std::nullopt;
    // ply may be missing and then reads as 0, whereas halfmove must be there.
    if (!ply.isUndefined() && (!ply.isDouble() || ply.toDouble() < 0)) return std::nullopt;
    r.halfmove = halfmove.toInt();
    r.ply = ply.toInt();
    // A snapshot brings no earlier positions, so there is nothing to count repetitions from.
    r.repetitions.clear();
    return r;
}

void RankedController::_on_state(const QJsonObject& msg)
{
    const QString st = str(msg, "status");
    const std::optional<chess::Rules> next = read_position(msg.value(QStringLiteral("position")).toObject());
    const QJsonValue last = msg.value(QStringLiteral("last_move"));
    // A state without a last move is valid, as at the start of a match.
    bool last_ok = last.isNull() || last.isUndefined();
    if (last.isObject()) {
        const QJsonObject lm = last.toObject();
        const QString captured = str(lm, "captured");
        last_ok = read_cell(lm.value(QStringLiteral("from"))) && read_cell(lm.value(QStringLiteral("to"))) &&
                  (captured.isEmpty() || valid_code(captured));
    }
    const bool status_ok = st == QLatin1String("starting") || st == QLatin1String("playing") ||
                           st == QLatin1String("finished");
    // The message is dropped whole, so the previous state stays in force. Past this point
    // _apply_state relies on valid squares and piece codes.
    if (!next || !last_ok || !status_ok) {
        qWarning() << "[partida] estado inválido descartado";
        return;
    }
    _apply_state(msg, *next);
}

void RankedController::_apply_state(const QJsonObject& msg, const chess::Rules& next)
{
    // Saved before the flag is cleared, because _settle has to know whether this is the first
    // state after a lost link.
    const bool after_loss = _resyncing;
    _resyncing = false;
    // Before the status changes, so a notice still reaches the match's own line.
    const std::optional<chess::Move> resend =
        _unanswered ? _settle(next, str(msg, "status"), after_loss) : std::nullopt;
    pending = false;
    status = str(msg, "status");
    white = tag_ai(msg.value(QStringLiteral("white")).toObject());
    black = tag_ai(msg.value(QStringLiteral("black")).toObject());
    starts_in_ms = qint64(msg.value(QStringLiteral("starts_in_ms")).toDouble());
    // A state that leaves the number out keeps the one already known.
    if (msg.value(QStringLiteral("draw_min_ply")).isDouble())
        draw_min_ply = msg.value(QStringLiteral("draw_min_ply")).toInt();
    const QString offer = str(msg, "draw_offer");
    // States repeat a standing offer, so the signal goes out just when it changes.
    if (offer != draw_offer) {
        draw_offer = offer;
        emit draw_changed();
    }
    state_at = clock.now_ms();
    clock.apply_snapshot(msg.value(QStringLiteral("clock")).toObject());
    // Has to run before rules takes the new position, since the notation is worked out from the
    // position the move was made on.
    _log_san(msg, next);
    rules = next;
    if (resend) {
        // Exactly once: the position is the one it was made on, so it is still legal.
        pending = true;
        if (_send(matches::write(
                matches::Move{kind, match_id, resend->from, resend->to, resend->promotion}))) {
            // _settle left the record in place for a move it returned. It now counts as sent from
            // this position, so the next state can tell whether it arrived.
            _unanswered->made_on = rules;
            _unanswered->maybe_delivered = true;
        } else if (_account && _account->socket_open()) {
            // The link is up and still refused the move, so it is given up with a notice.
            pending = false;
            _drop_unanswered();
        } else {
            pending = false;  // the link fell again: it stays held for the next resync
        }
    }
    _show_unanswered();
    // While detached, the match state above stays current, but neither the board nor the
    // state_changed signal is reached.
    if (!active || !_board) return;

    world::BoardModel& b = *_board;
    // Kept because b.pieces is overwritten before show_move needs the old position.
    const chess::Board before = b.pieces;
    // Fresh means exactly one ply ahead of the board. With the board at 14, a state at 15 animates
    // the move and records its capture; a repeated 14 or a jump to 17 just marks the squares, so
    // no capture is counted twice.
    const bool fresh = rules.ply == b.move_count + 1;
    const QJsonValue last = msg.value(QStringLiteral("last_move"));
    std::optional<chess::Cell> from, to;
    QString captured;
    if (last.isObject()) {
        from = read_cell(last.toObject().value(QStringLiteral("from")));
        to = read_cell(last.toObject().value(QStringLiteral("to")));
        captured = str(last.toObject(), "captured");
    }
    if (from && to && fresh && !captured.isEmpty()) {
        const chess::Piece victim = chess::Piece::from_code(captured.toStdString());
        (captured.startsWith(u'w') ? b.captured_white : b.captured_black).push_back(victim);
        b._spawn_capture(b.square_center(*to), victim);
    }
    b.pieces = rules.board;
    if (from && to) {
        if (fresh) {
            // The last argument is true when the piece that landed is the opponent's.
            b.show_move(before, *from, *to, rules.board.at(*to).color != human_color);
        } else {
            b.clear_last_move();
            b.last_from = *from;
            b.last_to = *to;
        }
    } else {
        b.clear_last_move();
    }
    b.turn = rules.turn;
    b.move_count = rules.ply;
    // An open picker survives a state that arrives meanwhile, such as one that brings a draw
    // offer.
    b.promotion_pending = !promotion_choices.empty();
    if (promotion_choices.empty()) b.promotion_cell = chess::EMPTY;
    b.cancel_drag();
    b.game_over = status == QLatin1String("finished");
    // A finished state writes no text here; _on_result and _on_idle put the ending on the board.
    if (status == QLatin1String("starting")) {
        b.status = QStringLiteral("A PARTIDA VAI COMEÇAR");
    } else if (status == QLatin1String("playing")) {
        const QString turn = rules.turn == human_color ? QStringLiteral("SUA VEZ")
                                                       : QStringLiteral("VEZ DO ADVERSÁRIO");
        b.status = msg.value(QStringLiteral("in_check")).toBool() ? QStringLiteral("XEQUE! ") + turn
                                                                   : turn;
    }
    b.request_redraw();
    emit state_changed();
}

void RankedController::_log_san(const QJsonObject& msg, const chess::Rules& next)
{
    const QJsonObject position = msg.value(QStringLiteral("position")).toObject();
    const int p = position.value(QStringLiteral("ply")).toInt();
    if (p <= 0) {
        san_log.clear();
        san_base = 0;
        return;
    }
    // san_base plus the number of entries is the ply the log has reached, so a repeated state adds
    // nothing. Joining at ply 10 gives base 10 and an empty log, and ply 11 then adds its first
    // entry.
    if (p == san_base + san_log.size()) return;
    const QJsonValue last = msg.value(QStringLiteral("last_move"));
    // The move can be written just when it is the single step from the old position to the new one
    // and the log has kept pace with the old one.
    if (p == rules.ply + 1 && rules.ply == san_base + san_log.size() && last.isObject() &&
        last.toObject().value(QStringLiteral("from")).isArray()) {
        const auto from = read_cell(last.toObject().value(QStringLiteral("from")));
        const auto to = read_cell(last.toObject().value(QStringLiteral("to")));
        if (!from || !to) return;
        char promotion = 'Q';
        const chess::Piece landed = next.board.at(*to);
        // The message's last move is not read for a promotion piece; the piece that landed tells
        // it. A knight on the target square gives 'N', a queen or any piece not listed gives 'Q'.
        if (landed.kind == 'R' || landed.kind == 'B' || landed.kind == 'N') promotion = landed.kind;
        if (!rules.board.contains(*from)) return;
        san_log.append(QString::fromStdString(
            chess::Notation::san(rules, chess::Move{*from, *to, promotion})));
        return;
    }
    // Plies were skipped or taken back, so the log starts again from here and does not show a gap.
    san_log.clear();
    san_base = p;
}

void RankedController::_on_result(const QJsonObject& msg)
{
    // Before the status changes, so a notice about an unsent move still belongs to the running
    // match.
    _drop_unanswered();
    _resyncing = false;
    status = QStringLiteral("finished");
    // Storing the result ends awaiting_result() and gives the rematch methods their match id.
    last_result = msg;
    promotion_choices.clear();
    const QString outcome = str(msg, "outcome");
    // Another game shown on the board (a bot game after leaving) keeps its own status.
    if (_board && (active || !_board->bot)) {
        _board->game_over = true;
        _board->promotion_pending = false;
        _board->status = outcome == QLatin1String("win")    ? QStringLiteral("VITÓRIA")
                         : outcome == QLatin1String("loss") ? QStringLiteral("DERROTA")
                         : outcome == QLatin1String("draw") ? QStringLiteral("EMPATE")
                                                            : QStringLiteral("FIM DE JOGO");
        _redraw();
    }
    emit finished(last_result);
}

void RankedController::_on_idle()
{
    _drop_unanswered();
    _resyncing = false;
    status = QStringLiteral("finished");
    promotion_choices.clear();
    if (_board && (active || !_board->bot)) {
        _board->game_over = true;
        _board->status = QStringLiteral("PARTIDA ENCERRADA");
        _redraw();
    }
    // Stands in for the result the server no longer has. It carries the match id, so
    // awaiting_result() turns false and owns_match() still knows the match, and its empty outcome
    // claims neither a win nor a loss.
    last_result = {
        {QStringLiteral("match_id"), match_id},   {QStringLiteral("mode"), mode},
        {QStringLiteral("mode_name"), mode_name}, {QStringLiteral("outcome"), QString()},
        {QStringLiteral("unknown"), true},        {QStringLiteral("reason_text"), IDLE_TEXT}};
    emit finished(last_result);
}

void RankedController::_on_error(const QJsonObject& msg)
{
    pending = false;
    // An error answers the move in flight; the server said what became of it.
    if (_unanswered && _unanswered->maybe_delivered && !_resyncing) {
        _unanswered.reset();
        _show_unanswered();
    }
    const QString code = str(msg, "code");
    const QString text = str(msg, "message");
    // We are already in the queue, so this counts as a confirmation and not as a failure.
    if (code == QLatin1String("already_queued") && !queue_mode.isEmpty()) {
        searching = true;
        return;
    }
    bool ended_queue = false;
    // Outside a match, an error while a queue request is open means the search is over.
    if (!queue_mode.isEmpty() && !in_match()) {
        queue_mode.clear();
        requeue_pending = false;
        searching = false;
        ended_queue = true;
    }
    // Rejected moves end silently here, after the move in flight has been cleared above.
    if (code == QLatin1String("move_rejected")) return;
    if (!text.isEmpty()) emit problem(text);
    else if (ended_queue) emit problem(QUEUE_FAILED_TEXT);
}

void RankedController::_on_account_error(const QString& code, const QString& message)
{
    // Other kinds and other account errors are not handled here.
    if (kind != matches::RANKED || code != QLatin1String("auth_required")) return;
    // A refused queue request leaves the search.
    if (!in_match()) {
        queue_mode.clear();
        searching = false;
        requeue_pending = false;
    }
    emit problem(message.isEmpty() ? QStringLiteral("Entre na sua conta para jogar.") : message);
}

bool RankedController::owns_match(const QString& id) const
{
    return !id.isEmpty() && (id == match_id || id == matches::match_of(last_result));
}

void RankedController::link_lost()
{
    pending = false;
    // A match whose end came without its result (the link fell between the two) asks again
    // too: the server keeps a finished match's result for a player coming back.
    resync_pending = in_match() || awaiting_result();
    // Just a running match holds its moves until the resync; waiting for a missing result does
    // not.
    _resyncing = in_match();
    if (_unanswered && !in_match()) _unanswered.reset();
    // A move already sent is shown as held too, because its fate is unknown until the next state.
    if (_unanswered) _unanswered->shown = true;
    _show_unanswered();
    if (resync_pending && in_match()) emit problem(RECONNECTING_TEXT);
    // The search stays visible during the outage and is asked for again on return, unless a match
    // is running.
    requeue_pending = !queue_mode.isEmpty() && !in_match();
    searching = requeue_pending;
}

void RankedController::_maybe_requeue()
{
    // Runs whenever the account reports a change. The flags are cleared just when a send succeeds,
    // so a failed attempt is repeated at the next change.
    if (resync_pending && (in_match() || awaiting_result()) && _ready()) {
        if (_send_about(matches::SYNC, match_id)) resync_pending = false;
    }
    // A running match takes precedence over a queue request.
    if (!requeue_pending || queue_mode.isEmpty() || in_match()) return;
    if (!_ready()) return;
    if (_send(matches::write(matches::Queue{kind, queue_mode}))) requeue_pending = false;
}

}  // namespace ranked
