#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <array>
#include <optional>

// The standings boards: the client asks for one board by id; the server answers with its
// rows in order and the asking player's own line.
namespace protocol::leaderboard {

// The answer's type is also the prefix of the request's.
inline constexpr QLatin1StringView PREFIX{"leaderboard"};
inline constexpr QLatin1StringView GET{"leaderboard_get"};
inline constexpr QLatin1StringView ANSWER{"leaderboard"};
inline constexpr QLatin1StringView SERVER_ERROR{"server_error"};
inline constexpr QLatin1StringView UNKNOWN_BOARD{"unknown_board"};
inline constexpr int DEFAULT_MIN_MATCHES = 5;

inline constexpr std::array<QLatin1StringView, 6> BOARDS{
    QLatin1StringView("ranked_3min"), QLatin1StringView("ranked_5min"),
    QLatin1StringView("ranked_10min"), QLatin1StringView("ranked_20min"),
    QLatin1StringView("xeque"), QLatin1StringView("marcha")};
bool known_board(const QString& id);
// The chess boards carry leagues; the four-seat ones do not.
bool chess_board(const QString& id);

struct Row {
    int pos = 0;
    QString user_id;
    QString nickname;
    std::optional<int> league;  // 0..10
    int pl = 0;
    int wins = 0;
    int losses = 0;
    int draws = 0;
    double rate = 0;  // percent, a win 1, a draw 1/2
};

struct Me {
    int pos = 0;  // 0: not placed
    double rate = 0;
    int wins = 0;
    int losses = 0;
    int draws = 0;
    int missing = 0;  // games still needed to be placed
};

struct Board {
    QString board;
    bool available = false;
    QString error;
    int min_matches = DEFAULT_MIN_MATCHES;
    QList<Row> rows;
    std::optional<Me> me;
};

QJsonObject ask(const QString& board);
// The board a request names; empty when it names none.
QString read_ask(const QJsonObject& message);
QJsonObject write(const Board& board);
// Lenient, with the client's defaults; none for a message of another type.
std::optional<Board> read(const QJsonObject& message);

// The score rate of a record in percent: a win 1, a draw 1/2; 0 without games.
double rate_of(int wins, int losses, int draws);

}  // namespace protocol::leaderboard
