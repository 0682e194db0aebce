#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>

#include "protocol/chat.h"
#include "standin/match_engine.h"
#include "standin/rate_limiter.h"
#include "standin/service.h"

class QWebSocket;

namespace standin {

class CrownShop;

// The chat of online chess matches: "chat_sync", "chat_send", "chat_emote" and "chat_report"
// from a player seated in the match, answered as "chat_history", "chat_msg" (to both players,
// the sender included: that echo is its only copy), "chat_report_ok" and "chat_error".
// Nobody else may read or write a match's chat. Texts are trimmed and 1-200 characters; an
// emote must be one the sender may use (the free ones, or bought); each player is held to a
// message rate. The last 80 lines of each live match are kept; reports go to a file in the
// data folder with the reported player's lines.
class MatchChatService : public Service {
public:
    inline static constexpr int MAX_TEXT = 200;
    inline static constexpr int KEPT = 80;
    inline static constexpr int BURST = 8;
    inline static constexpr int PER_MINUTE = 30;
    inline static constexpr char REPORTS_FILE[] = "chat_reports.json";

    using Sender = std::function<void(QWebSocket*, const QJsonObject&)>;

    MatchChatService(MatchEngine& matches, CrownShop& shop, Sender send);

    void open(const QString& data_dir) { _reports_path = data_dir + QLatin1Char('/') + QLatin1String(REPORTS_FILE); }
    std::function<qint64()> now_ms;
    std::function<qint64()> now_s;
    // Who sends on a link (no player record is needed).
    std::function<MatchEngine::Peer(const Link&)> peer_of;

    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;
    void receive(QWebSocket* socket, const MatchEngine::Peer& peer, const QJsonObject& msg);

    QJsonArray history(const QString& match_id) const;
    // The stored reports (a list of records), for the operator and tests.
    QJsonArray reports() const;

private:
    void _error(QWebSocket* socket, const QString& match_id, const QString& text);
    void _deliver(const ChessMatch& m, int seat, const QString& text, const QString& emote);
    void _report(QWebSocket* socket, const ChessMatch& m, int seat);
    void _prune();

    MatchEngine& _matches;
    CrownShop& _shop;
    Sender _send;
    RateLimiter _rate;
    QHash<QString, QList<protocol::chat::Line>> _history;
    QString _reports_path;
};

}  // namespace standin
