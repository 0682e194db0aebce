/*
 * Keeps the server's last word on crowns and owned items, and asks for both once per signed-in
 * user. An account change leads to _on_account_changed(), which empties everything on sign-out or
 * calls request() for a new user id. Answers come back through receive(), which updates the kept
 * JSON first and signals afterwards. The crowns JSON is read again into _read after each change,
 * and balance() and available() answer from that.
 */
#include "player/wallet.h"

#include <QJsonArray>
#include <QTimer>

#include "account/account_service.h"
#include "online/session.h"
#include "protocol/creator.h"
#include "protocol/store.h"

namespace player {

Wallet::Wallet(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void Wallet::setup(online::Session& session, account::AccountService* account,
                   StoredCreator creator)
{
    _creator = std::move(creator);
    for (QLatin1StringView prefix : {protocol::crowns::PREFIX, protocol::store::PREFIX}) {
        const auto added = session.add_channel(QString(prefix), this);
        if (!added) qWarning("[coroas] %s", added.error().c_str());
    }
    // Set even with a null account: it tells that a session was given, not that anyone is signed
    // in.
    _offered = true;
    _account = account;
    if (!account) return;
    connect(account, &account::AccountService::changed, this, &Wallet::_on_account_changed);
    // After the set-up in progress, which may still be signing the account in.
    QTimer::singleShot(0, this, &Wallet::_on_account_changed);
}

QString Wallet::fmt(qint64 n)
{
    QString digits = QString::number(n < 0 ? -n : n);
    // Dots go in from the right, so the positions still to come do not shift: 1234567 becomes
    // 1234.567 at 4, then 1.234.567 at 1. Stopping above 0 keeps 123 from gaining a leading dot.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char('.'));
    return n < 0 ? QStringLiteral("-") + digits : digits;
}

bool Wallet::available() const
{
    return _read.available;
}

qint64 Wallet::balance() const
{
    return _read.balance;
}

void Wallet::_reread()
{
    // Reset first, so an empty or unreadable state leaves the defaults and not the previous
    // player's numbers.
    _read = {};
    if (_crowns.isEmpty()) return;
    // A balance from a purchase answer may be all that is kept before the first state.
    QJsonObject message = _crowns;
    // When only a balance was merged in, the kept object has no type yet, and the reader is given
    // a crowns state either way.
    message.insert(protocol::TYPE, QString(protocol::crowns::STATE));
    const auto read = protocol::crowns::read_state(message);
    if (read)
        _read = *read;
    else
        qWarning("[coroas] %s", read.error().c_str());
}

bool Wallet::store_available() const
{
    return _store.value(QStringLiteral("available")).toBool(false);
}

bool Wallet::signed_in() const
{
    return _account && _account->has_profile();
}

// Does not test _account, so callers check signed_in() first.
bool Wallet::_send(QLatin1StringView type, const QJsonObject& fields)
{
    QJsonObject msg = fields;
    msg.insert(protocol::TYPE, QString(type));
    return _account->send_server(msg);
}

void Wallet::request()
{
    if (!signed_in()) return;
    _send(protocol::crowns::GET);
    // An account that already existed links the creator here; the code goes whatever the send
    // returned, so a code never follows the player from sign-in to sign-in.
    const QString code = _creator.read ? _creator.read() : QString();
    // Both callbacks may be empty functions, as they are with the default StoredCreator, and
    // calling an empty std::function throws.
    if (!code.isEmpty()) {
        _account->send_server(protocol::creator::write(protocol::creator::Set{code}));
        if (_creator.clear) _creator.clear();
    }
    _send(protocol::store::GET);
}

void Wallet::buy(const QString& item_id)
{
    if (!signed_in()) return;
    if (!_send(protocol::store::BUY, {{QStringLiteral("item"), item_id}}))
        emit store_result(false, item_id, QString::fromUtf8(NOT_SENT));
}

void Wallet::_on_account_changed()
{
    if (!signed_in()) {
        // With nothing kept there is nothing to clear, so further account changes while signed out
        // raise no signals.
        if (_crowns.isEmpty() && _store.isEmpty() && _owned.isEmpty()) return;
        _crowns = {};
        _reread();
        _store = {};
        _owned.clear();
        // Forgetting the id lets the same player's next sign-in ask again.
        _asked_for.clear();
        emit changed();
        emit store_changed();
        return;
    }
    // The account's signal also fires for changes other than a sign-in; comparing ids keeps those
    // from repeating the requests.
    if (_account->user_id() != _asked_for) {
        _asked_for = _account->user_id();
        request();
    }
}

void Wallet::receive(const QJsonObject& message)
{
    const QString type = protocol::type_of(message);
    // Merges a balance into the kept crowns state without losing its other fields. A missing or
    // null balance changes nothing and returns false, so no balance signal follows.
    const auto balance_from = [this](const QJsonObject& m) {
        const QJsonValue b = m.value(QStringLiteral("balance"));
        if (b.isUndefined() || b.isNull()) return false;
        _crowns.insert(QStringLiteral("balance"), b.toInteger());
        _reread();
        return true;
    };
    if (type == protocol::crowns::STATE) {
        _crowns = message;
        _reread();
        emit changed();
    } else if (type == protocol::store::STATE) {
        _store = message;
        // Each state replaces the whole list: what the server no longer lists is not owned.
        _owned.clear();
        const QJsonValue list = message.value(QStringLiteral("owned"));
        if (list.isArray())
            for (const QJsonValue& v : list.toArray())
                if (v.isString()) _owned << v.toString();
        emit store_changed();
    } else if (type == protocol::store::BOUGHT) {
        // The balance goes first, so a slot on store_result already reads the amount left after
        // the purchase.
        if (balance_from(message)) emit balance_told();
        emit store_result(true, message.value(QStringLiteral("item")).toString(), {});
    } else if (type == protocol::store::ERROR) {
        QString text = message.value(QStringLiteral("message")).toString();
        if (text.isEmpty()) text = QString::fromUtf8(FAILED);
        emit store_result(false, message.value(QStringLiteral("item")).toString(), text);
    } else if (type == protocol::crowns::REWARD) {
        if (balance_from(message)) emit balance_told();
        QStringList lines;
        const QJsonValue list = message.value(QStringLiteral("lines"));
        if (list.isArray())
            for (const QJsonValue& v : list.toArray())
                if (v.isString()) lines << v.toString();
        // Sent even without a balance or lines; a missing gain counts as 0.
        emit rewarded(message.value(QStringLiteral("gained")).toInt(0), lines);
    }
}

}  // namespace player
