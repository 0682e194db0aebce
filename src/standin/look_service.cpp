/*
 * Handles a player's request to change the look they wear. A request goes through a fixed chain of
 * checks (profile, rate, form, ownership), and the first one that fails sends a single error and
 * ends the handling. A request that passes them all is merged with the stored look and saved. The
 * confirmation, the state push and the `changed` hook come after the save, so none of them
 * announces a look that was not stored.
 */
#include "standin/look_service.h"

#include "protocol/looks.h"
#include "standin/accounts.h"
#include "standin/look_rules.h"
#include "standin/standin_config.h"
#include "standin/store.h"

namespace standin {

namespace looks = protocol::looks;

LookService::LookService(const StandinConfig& config, Store& store, Accounts& accounts)
    : _config(config), _store(store), _accounts(accounts)
{
    // A player tries looks in bursts; a client that loops is held to one change a second.
    _changes.configure(BURST, 60, 60 * 1000);
}

QList<QLatin1StringView> LookService::prefixes() const
{
    return {looks::SET_COSMETICS};
}

bool LookService::answer(const Call& call)
{
    const auto fail = [&](const char* code, const QString& message, const QString& field) {
        call.reply(looks::write(looks::CosmeticsError{QString::fromLatin1(code), message, field}));
    };
    const QString& user_id = call.link.user_id;
    const auto profile = user_id.isEmpty() ? std::nullopt : _store.profile(user_id);
    if (!profile) {
        fail("profile_required", QStringLiteral("Crie seu perfil primeiro."), {});
        return true;
    }
    // Asked before the message is parsed, so malformed requests are held to the rate as well. The
    // key is the account, so a second link brings no allowance of its own.
    if (!_changes.allow(user_id, _config.now_ms())) {
        fail("rate_limited", QStringLiteral("Muitas trocas seguidas. Aguarde um pouco."), {});
        return true;
    }
    QLatin1StringView bad;
    const auto change = looks::read_change(call.message, &bad);
    if (!change) {
        fail("invalid", QStringLiteral("Item inválido."), bad);
        return true;
    }
    const LookRules::Owner owner = _accounts.owner(user_id);
    for (QLatin1StringView slot : looks::SLOTS) {
        const auto& wanted = *change->slot(slot);
        if (!wanted) continue;
        // One refused slot turns down the whole request. Nothing has been stored at this point, so
        // a look is never left half changed.
        if (const QString problem = LookRules::refusal(slot, *wanted, owner); !problem.isEmpty()) {
            fail("not_owned", problem, slot);
            return true;
        }
    }
    const looks::Look next =
        change->applied_to({profile->avatar_id, profile->badge, profile->title, profile->frame});
    if (!_store.set_look(user_id, next.avatar_id, next.badge, next.title, next.frame)) {
        fail("storage_error", QStringLiteral("Não foi possível salvar o visual."), {});
        return true;
    }
    call.reply(protocol::message(looks::COSMETICS_SAVED));
    _accounts.push_state(user_id, call.socket);
    if (changed) changed(user_id);
    return true;
}

}  // namespace standin
