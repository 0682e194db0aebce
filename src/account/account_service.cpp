#include "account/account_service.h"

namespace account {

AccountService::AccountService(QObject* parent) : QObject(parent)
{
    setObjectName(NODE_NAME.toString());
}

void AccountService::set_ranked_entry(const QString& mode, const QVariantMap& standing)
{
    if (mode.isEmpty()) return;
    _ranked.insert(mode, standing);
}

bool AccountService::configured() const
{
    return false;
}

bool AccountService::signed_in() const
{
    return false;
}

bool AccountService::has_profile() const
{
    return signed_in() && _server_ready && !_profile.isEmpty();
}

bool AccountService::account_pending() const
{
    return _profile.isEmpty() && (signed_in() || !_refresh_token.isEmpty() || _redirect_pending);
}

QString AccountService::nickname() const
{
    return _profile.value(QStringLiteral("nickname")).toString();
}

void AccountService::ensure_online(bool quiet)
{
    // There is no server address to connect to.
    if (!quiet) emit notice(NOT_CONFIGURED_NOTICE.toString(), true);
}

bool AccountService::send_server(const QJsonObject& /*msg*/)
{
    return false;
}

bool AccountService::claim_bot_victory(const QString& bot_id, const QString& human_color,
                                       const QStringList& moves)
{
    return send_server(QJsonObject{
        {QStringLiteral("type"), QStringLiteral("bot_victory")},
        {QStringLiteral("bot_id"), bot_id},
        {QStringLiteral("human_color"), human_color},
        {QStringLiteral("moves"), QJsonArray::fromStringList(moves)},
    });
}

}  // namespace account
