#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>

#include "standin/dchat_store.h"
#include "standin/rate_limiter.h"
#include "standin/service.h"

class QWebSocket;

namespace standin {

class CrownShop;
class Links;
class Store;
struct StandinConfig;

// The administrator chat family ("dchat_"). Only the operator opens, writes to and closes a
// chat (the key-guarded control paths call `control`); the player sends texts and emotes,
// each stored and echoed as "dchat_msg" to every link of the account. What a client sends is
// read for its text or emote only: the sender is set here, a gift never comes from a client,
// and an emote's text is the catalog's phrase. A gift is credited once per message id.
class DchatService : public Service {
public:
    // A player may send this many at once, then two a second.
    inline static constexpr int SEND_BURST = 8;
    inline static constexpr int SENDS_PER_SECOND = 2;
    inline static constexpr int MAX_GIFT_CROWNS = 100000;
    inline static constexpr int MAX_NAME = 40;

    DchatService(const StandinConfig& config, Store& store, Links& links, CrownShop& shop,
                 DchatStore& chats);

    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;

    // An operator's request: "open", "message" or "close", for the account `user_id` (empty
    // when the path named no known account). The status and the JSON body of the answer.
    struct Reply {
        int status = 200;
        QJsonObject body;
    };
    Reply control(const QString& action, const QString& user_id, const QJsonObject& request);

    // A link just signed in to the account: an open chat comes to it.
    void signed_in(QWebSocket* socket, const QString& user_id);
    bool forget(const QString& user_id) { return _chats.forget(user_id); }

private:
    void _send(const Call& call);
    void _get(const Call& call);
    Reply _message(const QString& user_id, const QJsonObject& request);
    void _refuse(const Call& call, QLatin1StringView code, const QString& message);
    QString _now_ts() const;

    const StandinConfig& _config;
    Store& _store;
    Links& _links;
    CrownShop& _shop;
    DchatStore& _chats;
    RateLimiter _sends;
};

}  // namespace standin
