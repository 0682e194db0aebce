#include "standin/bot_service.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "protocol/account.h"
#include "standin/accounts.h"
#include "standin/bot_claim.h"
#include "standin/log.h"
#include "standin/standin_config.h"
#include "standin/store.h"

namespace standin {

namespace account = protocol::account;

namespace {
const QString NEED_ACCOUNT = QStringLiteral("Entre na sua conta para continuar.");
}  // namespace

BotService::BotService(const StandinConfig& config, Store& store, Accounts& accounts)
    : _config(config), _store(store), _accounts(accounts)
{
}

QList<QLatin1StringView> BotService::prefixes() const
{
    return {account::BOT_PREFIX};
}

bool BotService::answer(const Call& call)
{
    if (call.type == account::BOT_VICTORY)
        _victory(call);
    else if (call.type == account::BOT_PROGRESS)
        _progress(call);
    else
        return false;
    return true;
}

void BotService::_victory(const Call& call)
{
    const QJsonObject& msg = call.message;
    const QString bot_id = msg.value(QLatin1String("bot_id")).toString().left(40);
    const QString color = msg.value(QLatin1String("human_color")).toString();
    const QJsonValue moves = msg.value(QLatin1String("moves"));
    const auto fail = [&](const QString& code, const QString& message) {
        call.reply(account::write(account::BotError{code, message, bot_id}));
    };
    const QString& user_id = call.link.user_id;
    if (user_id.isEmpty()) return fail(QStringLiteral("auth_required"), NEED_ACCOUNT);
    if (!_config.bots_available)
        return fail(QStringLiteral("not_configured"),
                    QStringLiteral("Este servidor não guarda o progresso dos bots."));
    const QStringList defeated = _store.defeated_bots(user_id);
    const BotClaim::Verdict verdict = BotClaim::check(bot_id, color, moves, defeated);
    if (!verdict.ok) {
        qCInfo(standin_log) << "bot victory refused:" << verdict.code;
        return fail(verdict.code, verdict.message);
    }
    const bool fresh = !defeated.contains(bot_id);
    if (fresh) {
        const QString replay =
            QString::fromUtf8(QJsonDocument(moves.toArray()).toJson(QJsonDocument::Compact));
        if (!_store.add_bot_win(user_id, bot_id, color, replay, _config.now_s()))
            return fail(QStringLiteral("storage_error"),
                        QStringLiteral("Não foi possível registrar a vitória."));
    }
    call.reply(account::write(_accounts.bot_progress(user_id, fresh ? bot_id : QString())));
}

void BotService::_progress(const Call& call)
{
    if (call.link.user_id.isEmpty()) {
        call.reply(
            account::write(account::BotError{QStringLiteral("auth_required"), NEED_ACCOUNT, {}}));
        return;
    }
    call.reply(account::write(_accounts.bot_progress(call.link.user_id)));
}

}  // namespace standin
