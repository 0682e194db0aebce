#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include "account/account_service.h"
#include "online/channel.h"

namespace hub {

class CrownStoreUi;
class MainHub;

// The home's link to the crowns economy, node `CrownsClient`: it asks the game server for the
// crowns state and the store state, keeps the last answer of each, sends purchases, and opens
// the crown store. The server holds the balance and decides every purchase; the client only
// shows what it was told. The owned list also feeds the look rules' shared list.
class CrownsClient : public QObject, public online::Channel {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "CrownsClient";
    inline static constexpr char FAILED[] = "Não foi possível concluir.";

    explicit CrownsClient(QObject* parent = nullptr);

    void setup(MainHub* hub, account::AccountService* account);

    QJsonObject state;
    QJsonObject store_state;

    // 1500 -> "1.500", -1500 -> "-1.500".
    static QString fmt(qint64 n);
    bool available() const;
    qint64 balance() const;
    bool store_available() const;
    bool logged_in() const;
    bool owned(const QString& item_id) const;
    void request();
    void buy(const QString& item_id);
    void open_store(const QString& tab = QStringLiteral("title"));
    CrownStoreUi* store_panel() const { return _store; }
    MainHub* hub() const { return _hub; }
    account::AccountService* account() const { return _account; }

    // online::Channel: the "crowns_" and "store_" families.
    void receive(const QJsonObject& message) override { _on_message(message); }
    void link_lost() override {}

signals:
    void changed();
    void store_changed();
    void store_result(bool ok, const QString& item, const QString& message);

private:
    void _on_account_changed();
    void _on_message(const QJsonObject& message);

    QPointer<MainHub> _hub;
    QPointer<account::AccountService> _account;
    QPointer<CrownStoreUi> _store;
    QString _asked_for;
};

}  // namespace hub
