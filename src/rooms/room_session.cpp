/*
 * Plays one seat of a two-player room game over a WebSocket and mirrors the server's view of that
 * game onto the local board. connect_room opens a link, _on_open sends the stored greeting, and a
 * welcome message seats the player; from then on state messages overwrite the board's pieces, turn
 * and status. Moves go out through send_action, which allows a single unanswered action at a time
 * and leaves the board as it is until a state comes back. A broken link goes through _on_lost,
 * which starts a count-down that advance turns into a resume or a repeat of the greeting. The
 * time-outs run only while advance is called, and `elapsed` is shared by the connection, action
 * and leave limits. The views read the public fields after each view_changed, so methods set those
 * fields before calling _changed.
 */
#include "rooms/room_session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include "protocol/rooms.h"
#include "rooms/room_address.h"
#include "rooms/room_farewell.h"
#include "rooms/room_message_check.h"
#include "world/board_model.h"
#include "world/status_texts.h"

namespace rooms {

namespace wire = protocol::rooms;

namespace {

// A socket we let go of: closed politely (what was sent still goes out), and cut off if the
// server never answers the close.
inline constexpr int CLOSE_GRACE_MS = 3000;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A missing value, a short array or an entry that is not a whole number gives -1 for that
// coordinate, so a message without the field yields {-1, -1} and not the valid cell {0, 0}.
chess::Cell cell_of(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    return {a.at(0).toInt(-1), a.at(1).toInt(-1)};
}

// Anything other than "b", a missing field included, reads as white. A field that may be absent,
// such as promotion_color, therefore means something only together with its flag.
char color_of(const QJsonValue& v)
{
    return v.toString() == QLatin1String("b") ? chess::BLACK : chess::WHITE;
}

// Keeps the server's order, which _state relies on when it takes the last entry as the newest
// capture.
std::vector<chess::Piece> pieces_of(const QJsonValue& v)
{
    std::vector<chess::Piece> out;
    for (const QJsonValue& c : v.toArray())
        out.push_back(chess::Piece::from_code(c.toString().toStdString()));
    return out;
}

}  // namespace

RoomSession::RoomSession(QObject* parent) : online::RoomClient(parent) {}

// Lets the socket go through _drop_socket instead of having the unique_ptr delete it at once. The
// socket has no parent, so it can outlive the session while it finishes closing.
RoomSession::~RoomSession()
{
    _drop_socket();
}

void RoomSession::setup(world::BoardModel* board, QString address, SeatFile seat_file)
{
    _board = board;
    endpoint = std::move(address);
    _seat_file = std::move(seat_file);
    // Only reads the seat; nothing connects until resume_room is called.
    saved = _seat_file.read();
    info = endpoint.isEmpty()
               ? text("Jogo local disponível. As salas online aguardam a publicação do servidor.")
               : text("Jogue localmente ou compartilhe uma sala com um amigo.");
    // Kept as the menu's neutral line, so that menu_tab_changed can tell a later notice in `info`
    // from it and put it back.
    menu_line = info;
}

// ---------------------------------------------------------------- the socket

void RoomSession::_open_socket()
{
    // Expects no current socket: connect_room calls _drop_socket first, because assigning over a
    // live one would delete it without the polite close.
    _socket = std::make_unique<QWebSocket>();
    QWebSocket* s = _socket.get();
    // Limits one incoming message to 1 << 20 = 1,048,576 bytes.
    s->setMaxAllowedIncomingMessageSize(1 << 20);
    connect(s, &QWebSocket::connected, this, &RoomSession::_on_open);
    connect(s, &QWebSocket::textMessageReceived, this, &RoomSession::_on_text);
    connect(s, &QWebSocket::disconnected, this, &RoomSession::_on_lost);
    s->open(QUrl(endpoint));
}

void RoomSession::_drop_socket()
{
    if (!_socket) return;
    QWebSocket* s = _socket.release();
    // Cuts the signals to this session first, so the late `disconnected` of an abandoned socket
    // cannot reach _on_lost and be taken for the loss of its successor.
    s->disconnect(this);
    if (s->state() == QAbstractSocket::ConnectedState) {
        connect(s, &QWebSocket::disconnected, s, &QObject::deleteLater);
        // The socket is the timer's context object, so if the close completes and the socket is
        // deleted before the 3000 ms are up, the lambda does not run.
        QTimer::singleShot(CLOSE_GRACE_MS, s, [s] { s->abort(); });
        s->close();
    } else {
        s->abort();
        // Deferred deletion matters because this can run inside one of the socket's own signals,
        // for example when _on_text leads to _error.
        s->deleteLater();
    }
}

// Drops the message silently when the link is not open. An action lost this way still leaves
// `pending` set by send_action, and the action time-out in advance then recovers it.
void RoomSession::_send(const QJsonObject& m)
{
    if (!_socket || _socket->state() != QAbstractSocket::ConnectedState) return;
    _socket->sendTextMessage(QString::fromUtf8(QJsonDocument(m).toJson(QJsonDocument::Compact)));
    // Pushes the bytes out now instead of leaving them buffered until the event loop next runs.
    _socket->flush();
}

void RoomSession::_on_open()
{
    // An open link is not yet a seat: `_joined` stays false until the welcome answers the
    // greeting, and send_action refuses until then.
    connected = true;
    ping_at = 0.0;
    quiet_for = 0.0;
    _send(greeting);
    _changed();
}

void RoomSession::_on_text(const QString& frame)
{
    // Reset before parsing, so a frame that is no JSON object, or one that receive ignores, still
    // proves the link alive.
    quiet_for = 0.0;
    const QJsonDocument doc = QJsonDocument::fromJson(frame.toUtf8());
    if (doc.isObject()) receive(doc.object());
}

// The socket closed, or never opened in time (step 7 of a frame).
void RoomSession::_on_lost()
{
    // Reached both from the socket's signal and from the time-outs in advance. Disconnecting
    // before the abort keeps a `disconnected` raised by the abort from entering here a second
    // time.
    if (_socket) {
        QWebSocket* s = _socket.release();
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
    // A player who is already leaving is not reconnected; finish_leave passes the resignation on
    // without this link.
    if (leaving) {
        finish_leave();
        return;
    }
    connected = false;
    both_connected = false;
    pending = false;
    message = text("Conexão perdida. Tentando reconectar à mesma sala…");
    info = message;
    if (_board) {
        world::BoardModel& b = *_board;
        b.cancel_drag();
        // The board takes no move until the server's state is back; its line says why, and
        // the next state writes the server's line again.
        b.selected = chess::EMPTY;
        b.legal_moves.clear();
        // A finished game keeps its result on the status line; only a running one gets the
        // connection notice.
        if (_joined && started && !b.game_over) b.status = message;
        b.request_redraw();
    }
    // `_joined`, `room` and `token` are left alone here: the HUD goes on showing the seat, and the
    // retry needs the last two to resume it.
    retry_after = RECONNECT_DELAY_S;
    _changed();
}

// ---------------------------------------------------------------- requests

void RoomSession::connect_room(const QJsonObject& login)
{
    // 1, 2, 3.
    if (endpoint.isEmpty()) {
        info = text("O servidor público ainda não foi publicado. O modo local continua disponível.");
        _changed();
        return;
    }
    if (!RoomAddress::allowed(endpoint)) {
        info = text("O endereço do servidor precisa usar uma conexão segura.");
        _changed();
        return;
    }
    if (protocol::type_of(login) == wire::JOIN && wire::room_of(login).size() != ROOM_CODE_LENGTH) {
        info = text("Digite os 6 caracteres do código.");
        _changed();
        return;
    }
    // 4.
    _drop_socket();
    online_mode = true;
    connected = false;
    _joined = false;
    pending = false;
    if (_board) _board->online = this;
    // `login` may be `greeting` itself when advance retries. The assignment then changes nothing,
    // and insert replaces the name instead of adding a second one.
    greeting = login;
    // An empty std::function throws when called, hence the test. A name that cleans to nothing is
    // left out of the greeting.
    if (own_name) {
        const QString name = wire::clean_name(own_name());
        if (!name.isEmpty()) greeting.insert(QString(wire::NAME), name);
    }
    opponent_name.clear();
    retry_after = 0.0;
    elapsed = 0.0;
    // 5.
    const QUrl url(endpoint);
    if (!url.isValid() || url.host().isEmpty()) {
        message = text("Não foi possível conectar. Tente novamente.");
        // An unusable address is handled like a lost link: no socket is opened, and advance tries
        // again after RECONNECT_DELAY_S, 4 seconds.
        retry_after = RECONNECT_DELAY_S;
    } else {
        message = text("Conectando ao servidor… A hospedagem gratuita pode levar um momento.");
        _open_socket();
    }
    info = message;
    _changed();
}

void RoomSession::resume_room()
{
    // `room` and `token` are filled in before the connection is made, so that if this attempt
    // fails, advance retries with a resume too.
    if (!saved) return;
    room = saved->room;
    token = saved->token;
    connect_room(wire::write(wire::Resume{room, token}));
}

void RoomSession::create_room()
{
    connect_room(protocol::message(wire::CREATE));
}

void RoomSession::join_room(const QString& typed)
{
    // Trimming comes before the length check in connect_room: " ab12cd " becomes "AB12CD" and
    // passes with 6 characters.
    connect_room(wire::write(wire::Join{typed.trimmed().toUpper()}));
}

// False without a board, so leave_room then treats the game as still running.
bool RoomSession::_board_over() const
{
    return _board && _board->game_over;
}

bool RoomSession::can_interact() const
{
    if (!connected || !_joined || !started || !both_connected || pending || !_board) return false;
    if (_board->game_over) return false;
    // While a promotion is open the right to act follows promotion_color and not `turn`, so the
    // player who moved the pawn can still choose the piece.
    if (_board->promotion_pending) return _board->promotion_color == color;
    return _board->turn == color;
}

void RoomSession::send_action(const QString& action, const QJsonObject& data)
{
    // 1, 2.
    if (!connected || !_joined || pending) return;
    const bool play = action == wire::MOVE || action == wire::PROMOTE;
    // Only moves and promotions depend on whose turn it is. A resignation passes on either turn,
    // and a rematch vote needs both seats connected.
    if (play && !can_interact()) return;
    if (action == wire::RESTART && !both_connected) return;
    // 3, 4.
    QJsonObject m = data;
    // Inserted after copying `data`, so the type and revision set here win over entries of the
    // same name. The revision is that of the last state accepted.
    m.insert(protocol::TYPE, action);
    m.insert(QStringLiteral("revision"), revision);
    pending = true;
    // Restarts the clock for the 15 s answer limit, and for the 3 s leave limit when the action is
    // a resignation.
    elapsed = 0.0;
    _send(m);
    _changed();
}

void RoomSession::leave_room()
{
    if (connected && _joined && !_board_over()) {
        leaving = true;
        // With an action still unanswered the resignation has to wait, as send_action would refuse
        // it; _state sends it once the answer has cleared `pending`.
        if (!pending) send_action(wire::RESIGN);
        return;
    }
    // Nothing is left to resign, or the link cannot carry it now, so the screen is left at once.
    finish_leave();
}

void RoomSession::finish_leave()
{
    leaving = false;
    // The seat is given up on the link that holds it, or, with the link down, on a new one
    // that takes it back first; the screen does not wait for it, the server must hear it.
    if (online_mode && !room.isEmpty() && !token.isEmpty()) {
        std::unique_ptr<QWebSocket> open;
        // Only a link that already holds the seat is handed over. Releasing it empties `_socket`,
        // so the _drop_socket below does not close it; a link still connecting stays here and is
        // dropped there.
        if (_socket && connected && _joined) {
            open.reset(_socket.release());
            open->disconnect(this);
        }
        _farewell = std::make_unique<RoomFarewell>(endpoint, room, token, std::move(open));
    }
    _drop_socket();
    // A game still running ends as this seat's resignation here too, as the server ends it;
    // also while a resume is under way, the seat still being this player's.
    const bool seated = _joined || (online_mode && !room.isEmpty());
    // `color` is 0 until a seat is known, so without one no winner is declared. The leaver loses:
    // playing white gives the line for a black win.
    if (_board && seated && started && !_board->game_over && color) {
        _board->game_over = true;
        _board->promotion_pending = false;
        _board->status = QString::fromUtf8(world::STATUS_ROOM_RESIGN_PREFIX) +
                         QString::fromUtf8(color == chess::WHITE ? world::STATUS_BLACK_WINS
                                                                 : world::STATUS_WHITE_WINS);
    }
    // Emitted while the board still holds the final position and result, which _new_game below
    // replaces.
    emit board_closing();
    online_mode = false;
    connected = false;
    _joined = false;
    pending = false;
    retry_after = 0.0;
    if (_board) {
        _board->online = nullptr;
        _board->_new_game();
        _board->game_started = false;
        _board->cancel_drag();
    }
    // Cleared only now, because the farewell and the `seated` test above both need the room and
    // token.
    room.clear();
    token.clear();
    color = 0;
    saved.reset();
    _seat_file.write({});
    menu_visible = false;
    hud_visible = false;
    info = text("Escolha como jogar.");
    if (_board) _board->request_redraw();
    _changed();
    emit room_left();
}

// Drops the link without resigning or sending a farewell. `saved` and the seat file stay as they
// are, so resume_room can still take the seat back later.
void RoomSession::cancel_connection()
{
    _drop_socket();
    online_mode = false;
    connected = false;
    _joined = false;
    both_connected = false;
    pending = false;
    leaving = false;
    retry_after = 0.0;
    elapsed = 0.0;
    ping_at = 0.0;
    room.clear();
    token.clear();
    color = 0;
    revision = 0;
    started = false;
    greeting = {};
    if (_board) {
        // Unbinds the board only if it still points here, so another client bound to it is left in
        // place.
        if (_board->online == this) _board->online = nullptr;
        _board->game_started = false;
        _board->cancel_drag();
    }
    menu_visible = false;
    hud_visible = false;
    _changed();
}

void RoomSession::start_local()
{
    online_mode = false;
    if (_board) {
        _board->online = nullptr;
        _board->game_started = true;
        _board->_new_game();
    }
    menu_visible = false;
    hud_visible = false;
    _changed();
}

void RoomSession::open_online_menu()
{
    menu_visible = true;
    hud_visible = false;
    // Needed for the menu to stay open: while offline, advance hides a visible menu as soon as the
    // board reports a started game.
    if (_board) _board->game_started = false;
    info = text("Crie uma sala ou entre com o código de um amigo.");
    menu_line = info;
    _changed();
}

void RoomSession::menu_tab_changed()
{
    // Notices about a connection or an unanswered action stay across tabs, and an unchanged line
    // causes no needless view_changed.
    if (online_mode || pending || info == menu_line) return;
    info = menu_line;
    _changed();
}

void RoomSession::hide_menu_and_hud()
{
    menu_visible = false;
    hud_visible = false;
    _changed();
}

// ---------------------------------------------------------------- frames

void RoomSession::advance(double delta)
{
    // 2.
    if (!online_mode) {
        // Offline, the only duty is to close the menu once a game has begun on the board.
        if (menu_visible && _board && _board->game_started) {
            menu_visible = false;
            _changed();
        }
        return;
    }
    // 3, 4.
    elapsed += delta;
    // Checked before the retry and the link time-outs, so a leave ends on time even when the
    // resignation goes unanswered.
    if (leaving && elapsed > LEAVE_WAIT_S) {
        finish_leave();
        return;
    }
    // While this counts down there is no link to watch, hence the return. With a room and token
    // the retry asks for the same seat; otherwise it repeats the stored greeting.
    if (retry_after > 0.0) {
        retry_after -= delta;
        if (retry_after <= 0.0) {
            retry_after = 0.0;
            if (!room.isEmpty() && !token.isEmpty())
                connect_room(wire::write(wire::Resume{room, token}));
            else
                connect_room(greeting);
        }
        return;
    }
    // 5, 6.
    if (!_socket) return;
    if (connected) {
        quiet_for += delta;
        // Tested before the ping. If nothing arrives after opening, a ping goes out just past 12 s
        // and the link is given up just past 24 s, before a second ping.
        if (quiet_for > SILENCE_LIMIT_S) {
            _on_lost();
            return;
        }
        ping_at += delta;
        if (ping_at > PING_INTERVAL_S) {
            ping_at = 0.0;
            _send(protocol::message(wire::PING));
        }
    } else if (elapsed > CONNECT_TIMEOUT_S) {
        // 7: still connecting after the connection time-out.
        _on_lost();
        return;
    }
    // 8: an unanswered action drops the connection; the retry resumes and shows the truth.
    if (pending && elapsed > ACTION_TIMEOUT_S) {
        pending = false;
        _on_lost();
        return;
    }
}

// ---------------------------------------------------------------- server messages

void RoomSession::receive(const QJsonObject& m)
{
    // Other types, such as an answer to a ping, need no handling here: _on_text has already
    // counted their arrival.
    const QString type = protocol::type_of(m);
    if (type == wire::WELCOME) {
        _welcome(m);
    } else if (type == wire::STATE) {
        _state(m);
    } else if (type == wire::ERROR) {
        _error(m);
    }
}

void RoomSession::_welcome(const QJsonObject& m)
{
    if (!RoomMessageCheck::valid_welcome(m)) {
        qWarning("VELDOR: sala: boas-vindas inválidas do servidor, ignoradas");
        return;
    }
    room = m.value(QLatin1String("room")).toString();
    // Must be known before the first state is read, since _state uses it to pick the opponent's
    // name and to tell whose move was played.
    color = color_of(m.value(QLatin1String("color")));
    token = m.value(QLatin1String("token")).toString();
    saved = SeatFile::Seat{room, token};
    // Saved as soon as the seat is granted, so the next setup can read it back and offer a
    // reconnection.
    _seat_file.write(*saved);
    _joined = true;
    menu_visible = false;
    hud_visible = true;
    if (_board) _board->game_started = true;
    _changed();
    emit room_joined();
}

void RoomSession::_state(const QJsonObject& m)
{
    if (!RoomMessageCheck::valid_state(m)) {
        qWarning("VELDOR: sala: estado inválido do servidor, ignorado");
        return;
    }
    // 1.
    pending = false;
    revision = m.value(QLatin1String("revision")).toInt();
    started = m.value(QLatin1String("started")).toBool();
    opponent_name = wire::clean_name(
        m.value(color == chess::WHITE ? QLatin1String("black_name") : QLatin1String("white_name")).toString());
    both_connected = m.value(QLatin1String("white_connected")).toBool() &&
                     m.value(QLatin1String("black_connected")).toBool();
    if (_board) {
        world::BoardModel& b = *_board;
        // 2.
        b.cancel_drag();
        b.selected = chess::EMPTY;
        b.legal_moves.clear();
        // 3.
        const chess::Board before = b.pieces;
        const int count_before = b.move_count;
        const std::size_t white_before = b.captured_white.size();
        const std::size_t black_before = b.captured_black.size();
        b.pieces.clear();
        for (const QJsonValue& v : m.value(QLatin1String("board")).toArray()) {
            const QJsonArray e = v.toArray();
            b.pieces.set({e.at(0).toInt(), e.at(1).toInt()},
                         chess::Piece::from_code(e.at(2).toString().toStdString()));
        }
        // 4.
        b.turn = color_of(m.value(QLatin1String("turn")));
        b.status = m.value(QLatin1String("status")).toString();
        b.game_over = m.value(QLatin1String("game_over")).toBool();
        b.promotion_pending = m.value(QLatin1String("promotion_pending")).toBool();
        b.promotion_color = color_of(m.value(QLatin1String("promotion_color")));
        b.promotion_cell = cell_of(m.value(QLatin1String("promotion_cell")));
        b.captured_white = pieces_of(m.value(QLatin1String("captured_white")));
        b.captured_black = pieces_of(m.value(QLatin1String("captured_black")));
        b.move_count = m.value(QLatin1String("move_count")).toInt();
        // The complete rules' fields; a server without them plays without castling or
        // en passant.
        b.rights = m.value(QLatin1String("rights")).toString().toStdString();
        b.ep = m.contains(QLatin1String("ep")) ? cell_of(m.value(QLatin1String("ep")))
                                                : chess::EMPTY;
        b.halfmove = m.value(QLatin1String("halfmove")).toInt();
        // 5.
        const chess::Cell from = cell_of(m.value(QLatin1String("last_from")));
        const chess::Cell to = cell_of(m.value(QLatin1String("last_to")));
        // Only a single step forward is animated. From 7 to 8 the move is shown; a repeated state
        // (7 to 7) or a resume after missed moves (7 to 10) just marks the last move's cells.
        if (b.move_count == count_before + 1 && from != chess::EMPTY) {
            // Read from the new position, where the moved piece already stands on `to`.
            const bool theirs = b.pieces.at(to).color != color;
            b.show_move(before, from, to, theirs);
            // A capture flashes where the victim stood (beside the target after en passant).
            const bool white_taken = b.captured_white.size() > white_before;
            const bool black_taken = b.captured_black.size() > black_before;
            // Exactly one list must have grown; neither means no capture.
            if (white_taken != black_taken) {
                const chess::Piece victim =
                    white_taken ? b.captured_white.back() : b.captured_black.back();
                // An empty target in the old position means en passant: a pawn going from (4, 3)
                // to (5, 2) took the one on (5, 3), the target's column on the mover's row.
                const chess::Cell at = before.at(to).empty() ? chess::Cell{to.x, from.y} : to;
                b._spawn_capture(b.square_center(at), victim);
            }
        } else {
            b.clear_last_move();
            b.last_from = from;
            b.last_to = to;
        }
    }
    // 6.
    message.clear();
    const QJsonArray votes = m.value(QLatin1String("restart_votes")).toArray();
    if (!votes.isEmpty()) {
        bool mine = false;
        // A vote of one's own decides the wording even if the other seat has voted too.
        for (const QJsonValue& v : votes) mine |= color_of(v) == color;
        message = mine ? text("Você pediu revanche. Aguardando o adversário.")
                       : text("O adversário pediu revanche. Clique em Revanche para aceitar.");
    }
    // 7.
    if (_board) _board->request_redraw();
    _changed();
    // Completes leave_room: a finished game lets the player go, while a state that answered an
    // earlier action finds the game still running and triggers the delayed resignation.
    if (leaving) {
        if (_board_over())
            finish_leave();
        else
            send_action(wire::RESIGN);
    }
}

void RoomSession::_error(const QJsonObject& m)
{
    pending = false;
    // Cuts the server's text to 300 characters before the menu or HUD shows it.
    message = m.value(QLatin1String("message")).toString().left(300);
    info = message;
    // Before a welcome, an error refuses the whole request: going offline stops advance from
    // retrying, and the menu returns with the text. After it, the link and seat are kept and only
    // the notice changes.
    if (!_joined) {
        online_mode = false;
        if (_board) {
            _board->online = nullptr;
            _board->game_started = false;
            _board->_new_game();
        }
        _drop_socket();
        connected = false;
        menu_visible = true;
        hud_visible = false;
        _changed();
        emit connection_failed();
        return;
    }
    _changed();
}

// ---------------------------------------------------------------- HUD

QString RoomSession::hud_text() const
{
    // A resume clears `joined` until its welcome; the seat is still the player's meanwhile.
    const bool resuming = !_joined && online_mode && hud_visible && !room.isEmpty() && color != 0;
    // The tests below run from the most to the least pressing, and the first match supplies the
    // second line.
    if (!_joined && !resuming) return {};
    const QString head = QStringLiteral("Sala %1 • %2\n")
                             .arg(room, color == chess::BLACK ? QStringLiteral("Pretas")
                                                              : QStringLiteral("Brancas"));
    if (!connected || resuming) return head + text("Reconectando à mesma partida…");
    if (!started) return head + text("Aguardando jogador. Compartilhe o código.");
    // A game over stays told when the other seat is empty: nothing waits for it any more.
    if (!both_connected && !_board_over())
        return head + text("Adversário desconectado. Partida pausada; aguardando reconexão.");
    // Comes before the result, so after a finished game a rematch notice replaces the winner's
    // line.
    if (!message.isEmpty()) return head + message;
    // _board_over is true only with a board present, so reading its status needs no further test.
    if (_board_over()) return head + _board->status;
    if (pending) return head + text("Confirmando jogada…");
    if (_board && _board->promotion_pending) {
        return head + (_board->promotion_color == color ? text("Escolha a promoção.")
                                                         : text("Adversário escolhendo a promoção…"));
    }
    // Without a board this falls back to the opponent's turn, in line with can_interact, which
    // refuses then as well.
    return head + (_board && _board->turn == color ? text("Seu turno.") : text("Turno do adversário."));
}

}  // namespace rooms
