#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "online/channel.h"
#include "protocol/crowns.h"

namespace account {
class AccountService;
}
namespace online {
class Session;
}

namespace player {

// The player's crowns and the items they own, node "Wallet": the channel of the "crowns_" and
// "store_" families on the game session. It asks for the crowns state and the store state
// when an account signs in, keeps the last answer of each, and sends purchases. The server
// holds the balance and decides every purchase; the wallet only keeps what it was told. The
// owned list (crown store and season pass) is what the look rules and the emote lists read.
class Wallet : public QObject, public online::Channel {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "Wallet";
    inline static constexpr char FAILED[] = "Não foi possível concluir.";
    inline static constexpr char NOT_SENT[] =
        "Sem conexão com o servidor: a compra não foi feita. Tente de novo.";

    explicit Wallet(QObject* parent = nullptr);

    // Every crown amount: 1500 -> "1.500", -1500 -> "-1.500".
    static QString fmt(qint64 n);

    // The creator code the player brought in a page address, kept until it reaches the server.
    struct StoredCreator {
        std::function<QString()> read;
        std::function<void()> clear;
    };

    // Claims the two families on `session` and follows `account`'s sign-ins.
    void setup(online::Session& session, account::AccountService* account,
               StoredCreator creator = {});
    // A wallet set up with a session: this build has the crowns economy.
    bool offered() const { return _offered; }

    QJsonObject crowns_state() const { return _crowns; }
    QJsonObject store_state() const { return _store; }
    bool available() const;
    qint64 balance() const;
    bool store_available() const;
    bool signed_in() const;
    bool owned(const QString& item_id) const { return _owned.contains(item_id); }
    const QStringList& owned_items() const { return _owned; }

    void request();
    // A purchase that cannot be sent is answered at once with `store_result` false, so the
    // store never waits on a request that left nowhere.
    void buy(const QString& item_id);

    // online::Channel
    void receive(const QJsonObject& message) override;
    void link_lost() override {}

signals:
    // A crowns state was kept, or both states were emptied.
    void changed();
    // A purchase answer or a reward carried the balance: the chips show it at once, while the
    // panels show it at their next rebuild.
    void balance_told();
    // The store state, and with it the owned items, changed.
    void store_changed();
    void store_result(bool ok, const QString& item, const QString& message);
    // A "crowns_reward": what was gained (possibly 0) and one line per cause.
    void rewarded(int gained, const QStringList& lines);

private:
    void _on_account_changed();
    bool _send(QLatin1StringView type, const QJsonObject& fields = {});
    // Reads the kept crowns state through the protocol's reader, as the panels do.
    void _reread();

    QPointer<account::AccountService> _account;
    StoredCreator _creator;
    bool _offered = false;
    QJsonObject _crowns;
    protocol::crowns::State _read;
    QJsonObject _store;
    QStringList _owned;
    QString _asked_for;
};

}  // namespace player
