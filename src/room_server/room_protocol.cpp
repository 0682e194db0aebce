/*
 * Turns a room and its board into the full state that clients receive. state_of() only reads the
 * room and copies its fields into the protocol's type, and state_message() writes that type as
 * JSON.
 */
#include "room_server/room_protocol.h"

#include "room_server/room.h"

namespace room_server {

namespace {

QStringList codes(const std::vector<chess::Piece>& pieces)
{
    QStringList out;
    for (const chess::Piece& p : pieces) out.append(QString::fromStdString(p.code()));
    return out;
}

QString color_text(char color)
{
    return QString(QChar::fromLatin1(color));
}

}  // namespace

bool Room::has_vote(char color) const
{
    // Callers test this before adding a vote, which keeps each colour in the list at most once.
    return std::find(votes.begin(), votes.end(), color) != votes.end();
}

protocol::rooms::State state_of(const Room& room, bool white_connected, bool black_connected)
{
    // The room must already have its board; the pointer is not tested.
    const world::BoardModel& g = *room.game;
    protocol::rooms::State s;
    s.revision = room.revision;
    g.pieces.for_each([&](chess::Cell c, chess::Piece p) {
        s.board.append({c, QString::fromStdString(p.code())});
    });
    s.turn = color_text(g.turn);
    s.status = g.status;
    s.game_over = g.game_over;
    s.promotion_pending = g.promotion_pending;
    s.promotion_color = color_text(g.promotion_color);
    s.promotion_cell = g.promotion_cell;
    s.last_from = g.last_from;
    s.last_to = g.last_to;
    s.captured_white = codes(g.captured_white);
    s.captured_black = codes(g.captured_black);
    s.move_count = g.move_count;
    s.started = room.started;
    // Whether a seat is live is the caller's knowledge and is passed in, not read from the room.
    s.white_connected = white_connected;
    s.black_connected = black_connected;
    for (char v : room.votes) s.restart_votes.append(color_text(v));
    // Index 0 is White and 1 is Black, as in Room::index().
    s.white_name = room.names[0];
    s.black_name = room.names[1];
    // The complete rules' part of the position, for clients that show legal targets.
    s.rights = QString::fromStdString(g.rights);
    s.ep = g.ep;
    s.halfmove = g.halfmove;
    return s;
}

QJsonObject state_message(const Room& room, bool white_connected, bool black_connected)
{
    return protocol::rooms::write(state_of(room, white_connected, black_connected));
}

}  // namespace room_server
