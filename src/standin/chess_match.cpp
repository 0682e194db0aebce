#include "standin/chess_match.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>

namespace standin {

namespace {

QJsonArray cell_json(chess::Cell c)
{
    return QJsonArray{c.x, c.y};
}

}  // namespace

int ChessMatch::seat_for(QWebSocket* socket, const QString& identity) const
{
    for (int i = 0; i < 2; ++i)
        if (!seats[i].ai && seats[i].socket == socket && seats[i].identity == identity) return i;
    return -1;
}

int ChessMatch::seat_for(const QString& identity) const
{
    for (int i = 0; i < 2; ++i)
        if (!seats[i].ai && !identity.isEmpty() && seats[i].identity == identity) return i;
    return -1;
}

qint64 ChessMatch::remaining(char color, qint64 now) const
{
    qint64 left = color == chess::WHITE ? white_ms : black_ms;
    if (active == color) left -= std::max<qint64>(0, now - turn_at);
    return std::max<qint64>(0, left);
}

void ChessMatch::charge(qint64 now)
{
    if (active == chess::WHITE) white_ms = remaining(chess::WHITE, now);
    else if (active == chess::BLACK) black_ms = remaining(chess::BLACK, now);
    turn_at = now;
}

QJsonObject ChessMatch::player(int seat) const
{
    QJsonObject p = seats[seat].record;
    p.insert(QStringLiteral("connected"), seats[seat].ai || seats[seat].socket != nullptr);
    return p;
}

QJsonObject ChessMatch::state(qint64 now) const
{
    QJsonArray board;
    rules.board.for_each([&](chess::Cell c, chess::Piece p) {
        board.append(QJsonArray{c.x, c.y, QString::fromStdString(p.code())});
    });
    const QJsonObject position{{QStringLiteral("board"), board},
                               {QStringLiteral("turn"), QString(QChar(rules.turn))},
                               {QStringLiteral("rights"), QString::fromStdString(rules.rights)},
                               {QStringLiteral("ep"), cell_json(rules.ep)},
                               {QStringLiteral("halfmove"), rules.halfmove},
                               {QStringLiteral("ply"), rules.ply}};
    QJsonObject s{{QStringLiteral("type"), kind + QStringLiteral("_state")},
                  {QStringLiteral("match_id"), id},
                  {QStringLiteral("status"), status},
                  {QStringLiteral("white"), player(0)},
                  {QStringLiteral("black"), player(1)},
                  {QStringLiteral("starts_in_ms"),
                   status == QLatin1String("starting") ? std::max<qint64>(0, starts_at - now) : 0},
                  {QStringLiteral("draw_offer"), draw_offer ? QString(QChar(draw_offer)) : QString()},
                  {QStringLiteral("draw_min_ply"), draw_min_ply},
                  {QStringLiteral("clock"),
                   QJsonObject{{QStringLiteral("w_ms"), remaining(chess::WHITE, now)},
                               {QStringLiteral("b_ms"), remaining(chess::BLACK, now)},
                               {QStringLiteral("active"),
                                active ? QString(QChar(active)) : QString()}}},
                  {QStringLiteral("position"), position},
                  {QStringLiteral("in_check"), rules.in_check(rules.turn)}};
    if (last_move)
        s.insert(QStringLiteral("last_move"),
                 QJsonObject{{QStringLiteral("from"), cell_json(last_move->from)},
                             {QStringLiteral("to"), cell_json(last_move->to)},
                             {QStringLiteral("captured"),
                              QString::fromStdString(last_move->captured)}});
    else
        s.insert(QStringLiteral("last_move"), QJsonValue());
    return s;
}

QString Rhythms::name(const QString& mode)
{
    switch (length_ms(mode) / 60000) {
    case 3: return QStringLiteral("RELÂMPAGO");
    case 5: return QStringLiteral("RÁPIDA");
    case 10: return QStringLiteral("NORMAL");
    case 20: return QStringLiteral("CONVENCIONAL");
    default: return {};
    }
}

qint64 Rhythms::length_ms(const QString& mode)
{
    static const QRegularExpression ID(QStringLiteral("^(ranked|casual)_(3|5|10|20)min$"));
    const auto m = ID.match(mode);
    return m.hasMatch() ? m.captured(2).toLongLong() * 60000 : 0;
}

bool can_mate(const chess::Rules& rules, char color)
{
    int minors = 0;
    bool other = false;
    rules.board.for_each([&](chess::Cell, chess::Piece p) {
        if (p.color != color || p.kind == 'K') return;
        if (p.kind == 'N' || p.kind == 'B') ++minors;
        else other = true;
    });
    return other || minors >= 2;
}

}  // namespace standin
