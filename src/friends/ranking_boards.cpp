/*
 * Keeps the latest answer for each leaderboard board and sends requests out through the account
 * service. Asking returns at once; the answer comes later to receive, which stores it with its
 * arrival time before emitting arrived, so a listener can read it through kept straight away.
 */
#include "friends/ranking_boards.h"

#include "account/account_service.h"
#include "online/session.h"

namespace friends {

namespace lb = protocol::leaderboard;

RankingBoards::RankingBoards(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    // The timer must run before now_ms is first called, because elapsed() is undefined on a timer
    // that was never started.
    _since.start();
    now_ms = [this] { return _since.elapsed(); };
}

void RankingBoards::setup(online::Session& session, account::AccountService* account)
{
    const auto added = session.add_channel(QString(lb::PREFIX), this);
    if (!added) qWarning("[ranking] %s", added.error().c_str());
    _account = account;
}

std::optional<RankingBoards::Kept> RankingBoards::kept(const QString& board) const
{
    const auto it = _kept.constFind(board);
    if (it == _kept.cend()) return std::nullopt;
    return *it;
}

bool RankingBoards::ask(const QString& board)
{
    if (!_account || !_account->server_ready()) return false;
    return _account->send_server(lb::ask(board));
}

QString RankingBoards::user_id() const
{
    return _account ? _account->user_id() : QString();
}

void RankingBoards::receive(const QJsonObject& msg)
{
    const auto board = lb::read(msg);
    if (!board) return;
    _kept.insert(board->board, Kept{*board, now_ms()});
    emit arrived(board->board);
}

}  // namespace friends
