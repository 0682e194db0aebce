#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "online/channel.h"
#include "protocol/leaderboard.h"

namespace account {
class AccountService;
}
namespace online {
class Session;
}

namespace friends {

// The standings boards as the server last gave them, node "RankingBoards": the channel of
// `leaderboard`. Every answer is kept under its own board with the monotonic time it came,
// whatever board is shown; the ranking modal decides how old an answer may be.
class RankingBoards : public QObject, public online::Channel {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "RankingBoards";

    struct Kept {
        protocol::leaderboard::Board board;
        qint64 at_ms = 0;
    };

    explicit RankingBoards(QObject* parent = nullptr);

    void setup(online::Session& session, account::AccountService* account);

    // The last answer for a board, when one came.
    std::optional<Kept> kept(const QString& board) const;
    // Asks for a board; false when the server has not accepted the account (nothing sent).
    bool ask(const QString& board);
    // The signed-in user's id, "" when none.
    QString user_id() const;

    // Monotonic milliseconds; a test sets its own clock.
    std::function<qint64()> now_ms;

    // online::Channel
    void receive(const QJsonObject& msg) override;
    void link_lost() override {}

signals:
    void arrived(const QString& board);

private:
    QPointer<account::AccountService> _account;
    QHash<QString, Kept> _kept;
    QElapsedTimer _since;
};

}  // namespace friends
