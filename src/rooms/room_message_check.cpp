/*
 * Tests server messages field by field, without changing them or remembering anything between
 * calls. Small predicates each judge one kind of JSON value; valid_state and valid_welcome combine
 * them and stop at the first failure. A missing key reads as an undefined value, which these tests
 * refuse, so required fields need no separate presence check, while optional ones are tested only
 * when their key is there.
 */
#include "rooms/room_message_check.h"

#include <QJsonArray>
#include <QSet>
#include <cmath>

namespace rooms {

namespace {

inline constexpr int MAX_STATUS_CHARS = 200;
inline constexpr int MAX_COUNTER = 1'000'000'000;

bool whole(const QJsonValue& v, int low, int high)
{
    if (!v.isDouble()) return false;
    const double d = v.toDouble();
    // JSON numbers arrive as doubles: 3.0 passes as whole, 3.5 does not. The range test keeps the
    // value within int, so a later toInt() loses nothing.
    return std::isfinite(d) && d == std::floor(d) && d >= low && d <= high;
}

bool color(const QJsonValue& v)
{
    return v.isString() && (v.toString() == QLatin1String("w") || v.toString() == QLatin1String("b"));
}

bool piece_code(const QJsonValue& v)
{
    if (!v.isString()) return false;
    const QString code = v.toString();
    // The size is tested first, so code[0] and code[1] exist when read. "wK" passes, "wk" does
    // not.
    return code.size() == 2 && (code[0] == QLatin1Char('w') || code[0] == QLatin1Char('b')) &&
           QStringLiteral("PNBRQK").contains(code[1]);
}

// A cell on the board, or with `none_allowed` also [-1, -1].
bool cell(const QJsonValue& v, bool none_allowed)
{
    if (!v.isArray()) return false;
    const QJsonArray a = v.toArray();
    if (a.size() != 2) return false;
    // Both parts must be -1: [-1, 3] falls through to the range test and fails there.
    if (none_allowed && a.at(0) == QJsonValue(-1) && a.at(1) == QJsonValue(-1)) return true;
    return whole(a.at(0), 0, 7) && whole(a.at(1), 0, 7);
}

bool codes(const QJsonValue& v)
{
    if (!v.isArray() || v.toArray().size() > 32) return false;
    for (const QJsonValue& c : v.toArray()) {
        if (!piece_code(c)) return false;
    }
    return true;
}

bool board(const QJsonValue& v)
{
    if (!v.isArray() || v.toArray().size() > 64) return false;
    QSet<int> seen;
    for (const QJsonValue& entry : v.toArray()) {
        if (!entry.isArray()) return false;
        const QJsonArray e = entry.toArray();
        if (e.size() != 3 || !cell(QJsonArray{e.at(0), e.at(1)}, false) || !piece_code(e.at(2)))
            return false;
        // One number per cell, 0 to 63: [4, 6] gives 6 * 8 + 4 = 52. It lets the set refuse a
        // second piece on the same cell.
        const int index = e.at(1).toInt() * 8 + e.at(0).toInt();
        if (seen.contains(index)) return false;
        seen.insert(index);
    }
    return true;
}

}  // namespace

bool RoomMessageCheck::valid_state(const QJsonObject& s)
{
    const auto boolean = [&](const char* key) { return s.value(QLatin1String(key)).isBool(); };
    const auto at = [&](const char* key) { return s.value(QLatin1String(key)); };
    if (!whole(at("revision"), 0, MAX_COUNTER) || !whole(at("move_count"), 0, MAX_COUNTER))
        return false;
    if (!board(at("board")) || !color(at("turn")) || !color(at("promotion_color"))) return false;
    if (!at("status").isString() || at("status").toString().size() > MAX_STATUS_CHARS)
        return false;
    for (const char* key : {"game_over", "promotion_pending", "started", "white_connected",
                            "black_connected"}) {
        if (!boolean(key)) return false;
    }
    for (const char* key : {"promotion_cell", "last_from", "last_to"}) {
        if (!cell(at(key), true)) return false;
    }
    if (!codes(at("captured_white")) || !codes(at("captured_black"))) return false;
    const QJsonValue votes = at("restart_votes");
    if (!votes.isArray() || votes.toArray().size() > 2) return false;
    for (const QJsonValue& v : votes.toArray()) {
        if (!color(v)) return false;
    }
    // The complete rules' fields are optional (an older server sends none).
    if (s.contains(QLatin1String("rights"))) {
        const QJsonValue r = at("rights");
        // An empty string passes too.
        if (!r.isString() || r.toString().size() > 4) return false;
        for (QChar c : r.toString()) {
            if (!QStringLiteral("KQkq").contains(c)) return false;
        }
    }
    if (s.contains(QLatin1String("ep")) && !cell(at("ep"), true)) return false;
    if (s.contains(QLatin1String("halfmove")) && !whole(at("halfmove"), 0, MAX_COUNTER))
        return false;
    return true;
}

bool RoomMessageCheck::valid_welcome(const QJsonObject& w)
{
    const QString room = w.value(QLatin1String("room")).toString();
    const QString token = w.value(QLatin1String("token")).toString();
    // toString() turns a missing or non-string value into an empty string, which the size tests
    // then refuse.
    if (room.size() != 6 || token.isEmpty() || token.size() > 256) return false;
    for (QChar c : room + token) {
        // isLetterOrNumber() also takes accented letters and other scripts; the bound of 127
        // leaves only ASCII.
        if (!c.isLetterOrNumber() || c.unicode() > 127) return false;
    }
    return color(w.value(QLatin1String("color")));
}

}  // namespace rooms
