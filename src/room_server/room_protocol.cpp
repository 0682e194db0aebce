#include "room_server/room_protocol.h"

#include <QJsonArray>
#include <cmath>
#include <limits>

#include "room_server/room.h"

namespace room_server {

namespace {

QJsonArray pieces_json(const std::vector<chess::Piece>& pieces)
{
    QJsonArray out;
    for (const chess::Piece& p : pieces) out.append(QString::fromStdString(p.code()));
    return out;
}

QString color_text(char color)
{
    return QString(QChar::fromLatin1(color));
}

int whole_or_off_board(const QJsonValue& v)
{
    if (!v.isDouble()) return -1;
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::floor(d)) return -1;
    if (d < double(std::numeric_limits<int>::min()) || d > double(std::numeric_limits<int>::max()))
        return -1;
    return int(d);
}

}  // namespace

bool Room::has_vote(char color) const
{
    return std::find(votes.begin(), votes.end(), color) != votes.end();
}

QJsonValue cell_json(chess::Cell cell)
{
    return QJsonArray{cell.x, cell.y};
}

chess::Cell cell_from_json(const QJsonValue& value, bool* ok)
{
    *ok = value.isArray() && value.toArray().size() == 2;
    if (!*ok) return chess::EMPTY;
    const QJsonArray a = value.toArray();
    return {whole_or_off_board(a.at(0)), whole_or_off_board(a.at(1))};
}

QJsonObject state_message(const Room& room, bool white_connected, bool black_connected)
{
    const world::BoardModel& g = *room.game;
    QJsonArray board;
    g.pieces.for_each([&](chess::Cell c, chess::Piece p) {
        board.append(QJsonArray{c.x, c.y, QString::fromStdString(p.code())});
    });
    QJsonArray votes;
    for (char v : room.votes) votes.append(color_text(v));
    return QJsonObject{
        {"type", "state"},
        {"revision", room.revision},
        {"board", board},
        {"turn", color_text(g.turn)},
        {"status", g.status},
        {"game_over", g.game_over},
        {"promotion_pending", g.promotion_pending},
        {"promotion_color", color_text(g.promotion_color)},
        {"promotion_cell", cell_json(g.promotion_cell)},
        {"last_from", cell_json(g.last_from)},
        {"last_to", cell_json(g.last_to)},
        {"captured_white", pieces_json(g.captured_white)},
        {"captured_black", pieces_json(g.captured_black)},
        {"move_count", g.move_count},
        {"started", room.started},
        {"white_connected", white_connected},
        {"black_connected", black_connected},
        {"restart_votes", votes},
        // The complete rules' part of the position, for clients that show legal targets.
        {"rights", QString::fromStdString(g.rights)},
        {"ep", cell_json(g.ep)},
        {"halfmove", g.halfmove},
    };
}

}  // namespace room_server
