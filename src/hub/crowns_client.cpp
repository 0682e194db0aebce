/*
 * Keeps the last crowns and store answers as raw JSON and serves the getters from them, so before
 * the first answer they read as false or 0. `setup` registers the client for two message families
 * and follows the account. An account change leads to one `request` per user id, and the replies
 * come back through `_on_message`, which stores them and emits the signals. Purchases travel the
 * same road: `buy` only sends, and the outcome arrives later as `store_result`.
 */
#include "hub/crowns_client.h"

#include <QJsonArray>
#include <QTimer>

#include "account/account_service.h"
#include "online/session.h"
#include "hub/crown_store_ui.h"
#include "hub/main_hub.h"
#include "profile/premium_cosmetics.h"

namespace hub {

using profile::PremiumCosmetics;

CrownsClient::CrownsClient(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

// With a null account nothing is registered, and `logged_in` stays false, so `request` and `buy`
// send nothing.
void CrownsClient::setup(MainHub* hub, account::AccountService* account)
{
    _hub = hub;
    _account = account;
    if (!account) return;
    for (const char* prefix : {"crowns_", "store_"}) {
        const auto added = account->session().add_channel(QString::fromLatin1(prefix), this);
        if (!added) qWarning("[coroas] %s", added.error().c_str());
    }
    connect(account, &account::AccountService::changed, this, &CrownsClient::_on_account_changed);
    // An account that is already logged in may not signal again soon, so it is checked once from
    // the event loop, after the caller has finished its own wiring.
    QTimer::singleShot(0, this, &CrownsClient::_on_account_changed);
}

QString CrownsClient::fmt(qint64 n)
{
    QString digits = QString::number(n < 0 ? -n : n);
    // Works from the right, so earlier dots don't shift later positions: 1234567 becomes 1234.567,
    // then 1.234.567. The sign is added afterwards, as counting it would turn -100 into "-.100".
    for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char('.'));
    return n < 0 ? QStringLiteral("-") + digits : digits;
}

bool CrownsClient::available() const
{
    return state.value(QStringLiteral("available")).toBool(false);
}

qint64 CrownsClient::balance() const
{
    return state.value(QStringLiteral("balance")).toInteger(0);
}

bool CrownsClient::store_available() const
{
    return store_state.value(QStringLiteral("available")).toBool(false);
}

bool CrownsClient::logged_in() const
{
    return _account && _account->has_profile();
}

bool CrownsClient::owned(const QString& item_id) const
{
    const QJsonValue list = store_state.value(QStringLiteral("owned"));
    return list.isArray() && list.toArray().contains(QJsonValue(item_id));
}

void CrownsClient::request()
{
    if (!logged_in()) return;
    _account->send_server({{QStringLiteral("type"), QStringLiteral("crowns_get")}});
    _account->send_server({{QStringLiteral("type"), QStringLiteral("store_get")}});
}

void CrownsClient::buy(const QString& item_id)
{
    if (!logged_in()) return;
    _account->send_server({{QStringLiteral("type"), QStringLiteral("store_buy")},
                           {QStringLiteral("item"), item_id}});
}

// The panel is built on the first opening and needs the hub; if its window destroys it, the
// guarded pointer turns null and the next call builds another.
void CrownsClient::open_store(const QString& tab)
{
    if (!_store && _hub) {
        _store = new CrownStoreUi(_hub->window());
        _store->setup(_hub, _account, this);
    }
    if (!_store) return;
    _store->back_to = {};
    _store->show_store(tab);
    request();
}

void CrownsClient::_on_account_changed()
{
    if (!logged_in()) {
        // Nothing was held, so listeners aren't told of a change.
        if (state.isEmpty() && store_state.isEmpty()) return;
        state = {};
        store_state = {};
        PremiumCosmetics::shop_owned.clear();
        _asked_for.clear();
        emit changed();
        return;
    }
    // The account may signal many times for one user; the remembered id keeps each from sending
    // the requests again.
    if (_account->user_id() != _asked_for) {
        _asked_for = _account->user_id();
        request();
    }
}

void CrownsClient::_on_message(const QJsonObject& message)
{
    const QString type = message.value(QStringLiteral("type")).toString();
    if (type == u"crowns_state") {
        state = message;
        emit changed();
    } else if (type == u"store_state") {
        store_state = message;
        QStringList owned_ids;
        const QJsonValue list = message.value(QStringLiteral("owned"));
        if (list.isArray())
            for (const QJsonValue& v : list.toArray())
                if (v.isString()) owned_ids << v.toString();
        // Filled before the refresh and the signal below, so whoever reads it in response finds
        // the new list.
        PremiumCosmetics::shop_owned = owned_ids;
        if (_hub) _hub->refresh_club();
        emit store_changed();
    } else if (type == u"store_bought") {
        const QJsonValue b = message.value(QStringLiteral("balance"));
        // An absent or null balance keeps the last known one, where converting it would show 0.
        if (!b.isUndefined() && !b.isNull()) state.insert(QStringLiteral("balance"), b.toInteger());
        emit store_result(true, message.value(QStringLiteral("item")).toString(), {});
    } else if (type == u"store_error") {
        QString text = message.value(QStringLiteral("message")).toString();
        if (text.isEmpty()) text = QString::fromUtf8(FAILED);
        emit store_result(false, message.value(QStringLiteral("item")).toString(), text);
    } else if (type == u"crowns_reward") {
        const QJsonValue b = message.value(QStringLiteral("balance"));
        if (!b.isUndefined() && !b.isNull()) state.insert(QStringLiteral("balance"), b.toInteger());
    }
}

CrownsClient* MainHub::crowns_client()
{
    if (!_crowns) {
        _crowns = new CrownsClient(this);
        _crowns->setup(this, account());
        QPointer<CrownsClient> client(_crowns);
        // The guarded pointer makes the opener do nothing once the client is gone.
        store_opener = [client](const QString& tab) {
            if (client) client->open_store(tab);
        };
    }
    return _crowns;
}

}  // namespace hub
