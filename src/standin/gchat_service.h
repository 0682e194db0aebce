#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <deque>
#include <functional>

#include "protocol/gchat.h"
#include "standin/service.h"

class QWebSocket;

namespace standin {

class Links;

// The global chat ("gchat_"): a link joins and gets the last lines of every channel, then
// each new line while it stays joined. Only an account with a profile writes; its line goes
// to every joined link and back to the sending link (joined or not), with the text exactly as
// taken. Each account may write one line per `gap_ms`, else "rate_limited". Reports name a kept
// line of another player; the last ones are kept here, and each goes to `reported`.
class GchatService : public Service {
public:
    inline static constexpr int KEPT = 240;
    inline static constexpr int REPORTS_KEPT = 1000;

    explicit GchatService(Links& links);

    std::function<qint64()> now_ms;
    // The least time between two lines of one account.
    qint64 gap_ms = 1000;

    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;

    // The link went away: it is no longer joined, and the others hear the new count.
    void link_closed(QWebSocket* socket);
    int online() const { return int(_joined.size()); }
    struct Report {
        qint64 id = 0;
        QString by;
        QString user_id;
        QString text;
    };
    const QList<Report>& reports() const { return _reports; }
    // A new report, with the line as it was kept, for the server to store; unset: kept here
    // only.
    std::function<void(const Report& report, const protocol::gchat::Message& line)> reported;

private:
    void _join(const Call& call);
    void _send(const Call& call);
    void _report(const Call& call);
    // Tells every joined link but `except` how many are joined now.
    void _push_online(QWebSocket* except);

    Links& _links;
    QSet<QWebSocket*> _joined;
    std::deque<protocol::gchat::Message> _kept;
    QHash<QString, qint64> _last_ms;  // account -> its last line's time
    QList<Report> _reports;
    qint64 _next_id = 1;
};

}  // namespace standin
