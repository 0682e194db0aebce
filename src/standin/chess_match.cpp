#include "standin/chess_match.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <algorithm>

#include "protocol/matches.h"

namespace standin {

namespace {

// A JSON string of UTF-8 text.
void put_string(QByteArray& out, QByteArrayView text)
{
    out += '"';
    for (const char ch : text) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (static_cast<unsigned char>(ch) < 0x20) {
            out += "\\u00";
            out += "0123456789abcdef"[(ch >> 4) & 0xf];
            out += "0123456789abcdef"[ch & 0xf];
        } else {
            out += ch;
        }
    }
    out += '"';
}

void put_string(QByteArray& out, const QString& text)
{
    put_string(out, QByteArrayView(text.toUtf8()));
}

// `,"name":` (without the comma for a record's first field).
void put_key(QByteArray& out, QLatin1StringView name, bool comma = true)
{
    if (comma) out += ',';
    out += '"';
    out += QByteArrayView(name.data(), name.size());
    out += "\":";
}

void put_number(QByteArray& out, qint64 n)
{
    out += QByteArray::number(n);
}

void put_cell(QByteArray& out, chess::Cell c)
{
    out += '[';
    put_number(out, c.x);
    out += ',';
    put_number(out, c.y);
    out += ']';
}

// A player record with its `connected` mark; the record itself (names and looks from outside)
// goes through the JSON writer once per seat.
void put_player(QByteArray& out, const Seat& seat)
{
    if (seat.record_json.isEmpty())
        seat.record_json = QJsonDocument(seat.record).toJson(QJsonDocument::Compact);
    QByteArrayView body(seat.record_json);
    body.chop(1);  // the closing brace
    out += body;
    if (body.size() > 1) out += ',';
    out += "\"connected\":";
    out += seat.ai || seat.socket != nullptr ? "true" : "false";
    out += '}';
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

QString ChessMatch::state_text(qint64 now) const
{
    QByteArray out;
    out.reserve(1536);
    out += "{\"type\":";
    put_string(out, protocol::matches::type(kind, protocol::matches::STATE));
    out += ",\"match_id\":";
    put_string(out, id);
    out += ",\"status\":";
    put_string(out, status);
    out += ",\"white\":";
    put_player(out, seats[0]);
    out += ",\"black\":";
    put_player(out, seats[1]);
    out += ",\"starts_in_ms\":";
    put_number(out, status == QLatin1String("starting") ? std::max<qint64>(0, starts_at - now) : 0);
    out += ",\"draw_offer\":";
    put_string(out, draw_offer ? QByteArrayView(&draw_offer, 1) : QByteArrayView());
    out += ",\"draw_min_ply\":";
    put_number(out, draw_min_ply);
    namespace m = protocol::matches;
    put_key(out, m::CLOCK);
    out += '{';
    put_key(out, m::CLOCK_W_MS, false);
    put_number(out, remaining(chess::WHITE, now));
    put_key(out, m::CLOCK_B_MS);
    put_number(out, remaining(chess::BLACK, now));
    put_key(out, m::CLOCK_ACTIVE);
    put_string(out, active ? QByteArrayView(&active, 1) : QByteArrayView());
    // When both times were read, so a client can take off the time the state spent in transit.
    put_key(out, m::CLOCK_AT_MS);
    put_number(out, now);
    out += "},\"position\":{\"board\":[";
    bool first = true;
    rules.board.for_each([&](chess::Cell c, chess::Piece p) {
        if (!first) out += ',';
        first = false;
        out += '[';
        put_number(out, c.x);
        out += ',';
        put_number(out, c.y);
        out += ',';
        const char code[2] = {p.color, p.kind};
        put_string(out, QByteArrayView(code, 2));
        out += ']';
    });
    out += "],\"turn\":";
    put_string(out, QByteArrayView(&rules.turn, 1));
    out += ",\"rights\":";
    put_string(out, QByteArrayView(rules.rights.data(), qsizetype(rules.rights.size())));
    out += ",\"ep\":";
    put_cell(out, rules.ep);
    out += ",\"halfmove\":";
    put_number(out, rules.halfmove);
    out += ",\"ply\":";
    put_number(out, rules.ply);
    out += "},\"in_check\":";
    out += rules.in_check(rules.turn) ? "true" : "false";
    out += ",\"last_move\":";
    if (last_move) {
        out += "{\"from\":";
        put_cell(out, last_move->from);
        out += ",\"to\":";
        put_cell(out, last_move->to);
        out += ",\"captured\":";
        put_string(out, QByteArrayView(last_move->captured.data(), qsizetype(last_move->captured.size())));
        out += '}';
    } else {
        out += "null";
    }
    out += '}';
    return QString::fromUtf8(out);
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
