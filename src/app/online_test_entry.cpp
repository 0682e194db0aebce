/*
 * Reads a rhythm id from the command line and sends it to the ranked or casual controller once the
 * account is ready. The constructor connects the signals and makes the first attempt, and each
 * later account change calls _try() again until a request has gone out. _queued and _asked_sign_in
 * keep those repeated calls from queueing twice or opening the sign-in twice. Controller events
 * are echoed to stderr.
 */
#include "app/online_test_entry.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <cstdio>

#include "account/account_service.h"
#include "ranked/ranked_controller.h"
#include "stage/client_root.h"

namespace app {

QString OnlineTestEntry::requested(const QStringList& user_args)
{
    // Both ends are anchored, so "casual_5min" passes while "casual_7min" and "casual_5min2" are
    // refused.
    static const QRegularExpression ID(QStringLiteral("^(ranked|casual)_(3|5|10|20)min$"));
    for (const QString& a : user_args) {
        if (!a.startsWith(QLatin1String(FLAG))) continue;
        const QString mode = a.mid(int(qstrlen(FLAG)));
        if (ID.match(mode).hasMatch()) return mode;
        // A bad value is reported and the search goes on, so a later valid argument still counts.
        std::fprintf(stderr, "veldor: ritmo desconhecido em %s\n", a.toUtf8().constData());
    }
    return {};
}

// The stage becomes the QObject parent, so this entry is deleted with it.
OnlineTestEntry::OnlineTestEntry(stage::ClientRoot* client, const QString& mode_id)
    : QObject(client->stage()), _client(client), _mode(mode_id)
{
    connect(_client->account, &account::AccountService::changed, this, &OnlineTestEntry::_try);
    ranked::RankedController* c =
        _mode.startsWith(QLatin1String("ranked_")) ? _client->ranked : _client->casual;
    connect(c, &ranked::RankedController::problem, this, [](const QString& text) {
        std::fprintf(stderr, "[partida] %s\n", text.toUtf8().constData());
    });
    connect(c, &ranked::RankedController::queued, this,
            [] { std::fprintf(stderr, "[partida] procurando adversário…\n"); });
    connect(c, &ranked::RankedController::found, this, [c] {
        std::fprintf(stderr, "[partida] adversário: %s\n",
                     c->opponent.value(QStringLiteral("nickname")).toString().toUtf8().constData());
    });
    connect(c, &ranked::RankedController::finished, this, [](const QJsonObject& r) {
        std::fprintf(stderr, "[partida] fim: %s %s\n",
                     r.value(QStringLiteral("outcome")).toString().toUtf8().constData(),
                     r.value(QStringLiteral("reason_text")).toString().toUtf8().constData());
    });
    if (!_mode.startsWith(QLatin1String("ranked_"))) _client->account->ensure_online();
    _try();
}

void OnlineTestEntry::_try()
{
    if (_queued) return;
    account::AccountService* a = _client->account;
    const bool ranked = _mode.startsWith(QLatin1String("ranked_"));
    if (ranked && !a->has_profile()) {
        // Signing in comes first; the account's next change tries again.
        if (!_asked_sign_in && !a->account_pending()) {
            _asked_sign_in = true;
            _client->stage()->_open_ranked();
        }
        return;
    }
    const bool ready = ranked ? a->server_ready() : a->online_ready();
    if (!ready) return;
    ranked::RankedController* c = ranked ? _client->ranked : _client->casual;
    // Set before queue() so that an account change signalled during the call stops at the guard
    // above instead of queueing again.
    _queued = true;
    c->queue(_mode);
    if (c->queue_mode.isEmpty()) _queued = false;  // not sent: the next change retries
}

}  // namespace app
