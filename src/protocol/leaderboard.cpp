/*
 * Builds and reads the request for a standings board and the answer with its rows, and holds the
 * score formula. Reading never refuses an answer for a bad field: each value falls back to a
 * default, and only a message of another type gives nothing. Row order is kept as it comes;
 * nothing here sorts rows or numbers the positions.
 */
#include "protocol/leaderboard.h"

#include <QJsonArray>
#include <algorithm>

#include "protocol/fields.h"

namespace protocol::leaderboard {

namespace {

int whole_of(const QJsonObject& o, const char* key, int fallback = 0)
{
    // A missing key, a text or a fraction gives the fallback, so one odd value does not cost the
    // whole row.
    const QJsonValue v = o.value(QLatin1StringView(key));
    return is_whole(v) ? v.toInt() : fallback;
}

double number_of(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1StringView(key));
    // Rates are percentages, so numbers are forced into 0 to 100: 130 reads as 100 and -5 as 0. A
    // value that is not a number reads as 0.
    return v.isDouble() ? std::clamp(v.toDouble(), 0.0, 100.0) : 0.0;
}

QJsonObject write_me(const Me& m)
{
    return {{QStringLiteral("pos"), m.pos},          {QStringLiteral("rate"), m.rate},
            {QStringLiteral("wins"), m.wins},        {QStringLiteral("losses"), m.losses},
            {QStringLiteral("draws"), m.draws},      {QStringLiteral("missing"), m.missing}};
}

}  // namespace

bool known_board(const QString& id)
{
    return std::find(BOARDS.begin(), BOARDS.end(), id) != BOARDS.end();
}

bool chess_board(const QString& id)
{
    // The prefix alone is not enough: "ranked_1min" starts the same way but is not in BOARDS, so
    // it must fail.
    return known_board(id) && id.startsWith(QLatin1StringView("ranked_"));
}

QJsonObject ask(const QString& board)
{
    return {{TYPE, GET}, {QStringLiteral("board"), board}};
}

QString read_ask(const QJsonObject& message)
{
    return message.value(QLatin1StringView("board")).toString();
}

QJsonObject write(const Board& b)
{
    QJsonObject o{{TYPE, ANSWER},
                  {QStringLiteral("board"), b.board},
                  {QStringLiteral("available"), b.available},
                  {QStringLiteral("min_matches"), b.min_matches}};
    if (!b.error.isEmpty()) o.insert(QStringLiteral("error"), b.error);
    QJsonArray rows;
    for (const Row& r : b.rows) {
        QJsonObject row{{QStringLiteral("pos"), r.pos},       {QStringLiteral("user_id"), r.user_id},
                        {QStringLiteral("nickname"), r.nickname}, {QStringLiteral("pl"), r.pl},
                        {QStringLiteral("wins"), r.wins},     {QStringLiteral("losses"), r.losses},
                        {QStringLiteral("draws"), r.draws},   {QStringLiteral("rate"), r.rate}};
        // The key is left out when there is no league, because 0 is a valid league and would read
        // back as one.
        if (r.league) row.insert(QStringLiteral("league"), *r.league);
        rows.append(row);
    }
    o.insert(QStringLiteral("rows"), rows);
    if (b.me) o.insert(QStringLiteral("me"), write_me(*b.me));
    return o;
}

std::optional<Board> read(const QJsonObject& message)
{
    // Compared in full, since the request's type "leaderboard_get" begins with the same word.
    if (type_of(message) != ANSWER) return std::nullopt;
    Board b;
    b.board = message.value(QLatin1StringView("board")).toString();
    b.available = message.value(QLatin1StringView("available")).toBool(false);
    b.error = message.value(QLatin1StringView("error")).toString();
    b.min_matches = whole_of(message, "min_matches", DEFAULT_MIN_MATCHES);
    for (const QJsonValue& v : message.value(QLatin1StringView("rows")).toArray()) {
        // Entries that are not objects are dropped. An object with missing fields still makes a
        // row, with zeros and the name "Jogador".
        if (!v.isObject()) continue;
        const QJsonObject o = v.toObject();
        Row r;
        r.pos = whole_of(o, "pos");
        r.user_id = o.value(QLatin1StringView("user_id")).toString();
        r.nickname = o.value(QLatin1StringView("nickname")).toString(QStringLiteral("Jogador"));
        // Tested before reading so that an absent league stays unset instead of becoming 0. A
        // whole number out of range is pulled in: 12 becomes 10 and -1 becomes 0.
        if (is_whole(o.value(QLatin1StringView("league"))))
            r.league = std::clamp(whole_of(o, "league"), 0, 10);
        r.pl = whole_of(o, "pl");
        r.wins = whole_of(o, "wins");
        r.losses = whole_of(o, "losses");
        r.draws = whole_of(o, "draws");
        r.rate = number_of(o, "rate");
        b.rows.append(r);
    }
    // `me` stays unset unless an object came, which keeps "no line sent" apart from a line with
    // pos 0, a player not yet placed.
    const QJsonValue me = message.value(QLatin1StringView("me"));
    if (me.isObject()) {
        const QJsonObject o = me.toObject();
        Me m;
        m.pos = whole_of(o, "pos");
        m.rate = number_of(o, "rate");
        m.wins = whole_of(o, "wins");
        m.losses = whole_of(o, "losses");
        m.draws = whole_of(o, "draws");
        m.missing = whole_of(o, "missing");
        b.me = m;
    }
    return b;
}

double rate_of(int wins, int losses, int draws)
{
    const int games = wins + losses + draws;
    // Guards the division below for a record without games. With 6 wins, 2 losses and 2 draws
    // there are 10 games, and (6 + 1) * 100 / 10 gives 70.
    if (games <= 0) return 0;
    return (wins + draws * 0.5) * 100.0 / games;
}

}  // namespace protocol::leaderboard
