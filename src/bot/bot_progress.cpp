/*
 * Keeps the beaten ladder bots of the current owner, a signed-in account or the local player, and
 * decides how a reported win is confirmed. A win is settled in the local file, stored as a claim
 * while the link is down, deferred until the server says whether it keeps progress, or claimed
 * from the server. _sync_owner comes first on each of these paths, because it picks the file
 * section that loading, saving and claims use. The account's signals bring the answers, which
 * settle _pending and _deferred.
 */
#include "bot/bot_progress.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonValue>
#include <algorithm>
#include <utility>

#include "account/account_service.h"
#include "bot/bot_ladder.h"
#include "platform/data_dir.h"
#include "platform/ini_settings.h"
#include "protocol/account.h"

namespace bot {

namespace {

const QStringList& initial_avatars()
{
    static const QStringList ids{QStringLiteral("warrior"), QStringLiteral("archer"),
                                 QStringLiteral("peao_branco"), QStringLiteral("peao_negro")};
    return ids;
}

// The ladder bot whose reward is this avatar, or empty.
QString rewarding_bot(const QString& avatar_id)
{
    // A reward without an id reads as an empty string and would otherwise match an empty avatar
    // id.
    if (avatar_id.isEmpty()) return {};
    for (const QString& id : BotLadder::ids()) {
        const QJsonObject reward = BotLadder::reward(id);
        if (reward.value(QLatin1StringView("type")).toString() == QLatin1StringView("avatar") &&
            reward.value(QLatin1StringView("id")).toString() == avatar_id)
            return id;
    }
    return {};
}

}  // namespace

BotProgress::BotProgress(QObject* parent) : QObject(parent)
{
    setObjectName(NODE_NAME.toString());
    _file_path = platform::DataDir::file(FILE_NAME.toString());
}

void BotProgress::setup(account::AccountService* account)
{
    // The old connections go first; without this a second setup would leave the previous account
    // driving the slots, or run them twice for the same account.
    for (const QMetaObject::Connection& c : _connections) disconnect(c);
    _connections.clear();
    _account = account;
    if (account) {
        _connections = {
            connect(account, &account::AccountService::changed, this,
                    &BotProgress::_on_account_changed),
            connect(account, &account::AccountService::bot_progress_changed, this,
                    &BotProgress::_on_progress),
            connect(account, &account::AccountService::bot_progress_failed, this,
                    &BotProgress::_on_error),
        };
    }
    _sync_owner();
    // Cleared before the call below so that an account whose link is already up counts as newly
    // ready and its stored claims go out.
    _was_ready = false;
    if (account) _on_account_changed();
}

// ---- queries ---------------------------------------------------------------------------

bool BotProgress::is_defeated(const QString& id) const
{
    return _defeated.contains(id);
}

bool BotProgress::is_unlocked(const QString& id) const
{
    const int index = BotLadder::index_of(id);
    if (index < 0) return false;
    // Beating one bot opens the next: the bot at index 3 needs the one at index 2. The first is
    // open from the start.
    return index == 0 || is_defeated(BotLadder::ids().at(index - 1));
}

QString BotProgress::status(const QString& id) const
{
    // Beaten is tested first because the server's list may name a bot whose predecessor is not in
    // it; such a bot still shows as beaten, not locked.
    if (is_defeated(id)) return STATUS_DEFEATED.toString();
    return (is_unlocked(id) ? STATUS_AVAILABLE : STATUS_LOCKED).toString();
}

bool BotProgress::avatar_unlocked(const QString& avatar_id) const
{
    if (initial_avatars().contains(avatar_id)) return true;
    const QString bot_id = rewarding_bot(avatar_id);
    return !bot_id.isEmpty() && is_defeated(bot_id);
}

QString BotProgress::unlock_hint(const QString& avatar_id) const
{
    const QString bot_id = rewarding_bot(avatar_id);
    if (bot_id.isEmpty()) return {};
    // The name comes from the raw entry, so a bot without one is called "bot" here instead of by
    // the default name that BotLadder::entry fills in.
    const QJsonValue name = BotLadder::bot(bot_id).value(QLatin1StringView("name"));
    return QStringLiteral("Derrote o ") + (name.isString() && !name.toString().isEmpty()
                                               ? name.toString()
                                               : QStringLiteral("bot"));
}

QString BotProgress::storage_label() const
{
    if (_key == LOCAL_OWNER) return LABEL_LOCAL.toString();
    // Until the server has answered, a signed-in owner's progress is labelled as kept locally for
    // the account.
    if (_server_known && _server_available) return LABEL_SERVER.toString();
    return LABEL_ACCOUNT_LOCAL.toString();
}

QStringList BotProgress::pending_claims() const
{
    // A sorted copy gives a stable order and lets _on_progress remove from _pending while it walks
    // the list.
    QStringList ids(_pending.cbegin(), _pending.cend());
    ids.sort();
    return ids;
}

QStringList BotProgress::deferred_wins() const
{
    QStringList ids;
    for (const Deferred& d : _deferred) ids.append(d.bot_id);
    return ids;
}

// ---- reporting a win -------------------------------------------------------------------

void BotProgress::report_victory(const QString& bot_id, const QString& human_color,
                                 const QStringList& moves)
{
    // The owner first: right after a sign-in or sign-out the win belongs to the new owner's
    // progress, and "unlocked" must be judged against that.
    _sync_owner();
    // A win against a locked or unknown bot is dropped without a notice.
    if (!is_unlocked(bot_id)) return;

    if (_key == LOCAL_OWNER) {
        _settle_locally(bot_id);
        return;
    }
    if (!_link_ready()) {
        // Kept in the owner's section as a claim, not as a beaten bot (the server's next list
        // would wipe that); it goes out once the link is ready.
        _store_claim(bot_id, human_color, moves);
        emit notice(KEPT_NOTICE.toString());
        return;
    }
    _submit(bot_id, human_color, moves);
}

// Requires a ready link, which both callers check first; _account is used here without a null
// test.
void BotProgress::_submit(const QString& bot_id, const QString& human_color,
                          const QStringList& moves)
{
    if (!_server_known) {
        // One waiting win per bot is enough; a second report neither replaces the first nor sends
        // another request.
        for (const Deferred& d : _deferred)
            if (d.bot_id == bot_id) return;
        // Queued before the request is sent, so that an answer handled during the send would find
        // it. A failed send takes it out again.
        _deferred.append({bot_id, human_color, moves});
        if (!_account->send_server(protocol::message(protocol::account::BOT_PROGRESS))) {
            _deferred.removeLast();
            emit notice(OFFLINE_NOTICE.toString());
            return;
        }
        return;
    }
    if (_server_available) {
        _claim(bot_id, human_color, moves);
    } else {
        _settle_locally(bot_id);
    }
}

void BotProgress::_claim(const QString& bot_id, const QString& human_color,
                         const QStringList& moves)
{
    // While a claim is unanswered, further wins against the same bot are ignored. The entry must
    // be removed when sending fails, or it would block later attempts; a copy stored in the file
    // stays for another try.
    if (_pending.contains(bot_id)) return;
    _pending.insert(bot_id);
    if (!_account || !_account->claim_bot_victory(bot_id, human_color, moves)) {
        _pending.remove(bot_id);
        emit notice(OFFLINE_NOTICE.toString());
    }
}

// The first win is recorded and announced with true, a repeat only announced with false.
void BotProgress::_settle_locally(const QString& bot_id)
{
    if (is_defeated(bot_id)) {
        _replay(bot_id);
    } else {
        _grant(bot_id);
    }
}

void BotProgress::_grant(const QString& bot_id)
{
    _forget_claim(bot_id);
    if (!is_defeated(bot_id)) {
        // The win is recorded and saved before the signals go out, so listeners that ask for the
        // status already see this bot as beaten and the next one as open.
        _defeated.insert(bot_id, _now_seconds());
        _save();
        emit changed();
    }
    emit victory_confirmed(bot_id, true, BotLadder::reward(bot_id));
}

void BotProgress::_replay(const QString& bot_id)
{
    _forget_claim(bot_id);
    emit victory_confirmed(bot_id, false, BotLadder::reward(bot_id));
}

void BotProgress::_settle_deferred()
{
    // The list is emptied before the loop, since settling a win emits signals and a listener may
    // report another win meanwhile. The loop works on its own copy.
    const QList<Deferred> wins = std::exchange(_deferred, {});
    for (const Deferred& d : wins) {
        // Checked again because the server's list may have replaced the local set since the win
        // was reported, locking this bot.
        if (!is_unlocked(d.bot_id)) continue;
        if (_server_available) {
            _claim(d.bot_id, d.human_color, d.moves);
        } else {
            _settle_locally(d.bot_id);
        }
    }
}

// ---- the server's answers --------------------------------------------------------------

void BotProgress::_on_account_changed()
{
    _sync_owner();
    const bool ready = _link_ready();
    // A claim or deferred win sent on a link that has dropped is never answered.
    if (!ready && _drop_unanswered()) emit notice(OFFLINE_NOTICE.toString());
    // Once per link (or owner) that becomes ready, not on every change of the account.
    const bool became_ready = ready && (!_was_ready || _ready_owner != _key);
    // Recorded before any claim is sent, so that a change signalled during the sending is not
    // taken for another new link.
    _was_ready = ready;
    _ready_owner = _key;
    if (became_ready) _send_stored_claims();
}

// ---- wins kept while the link was down ---------------------------------------------------

QString BotProgress::_claim_key(const QString& bot_id)
{
    // The prefix keeps a claim apart from the bare bot id, which marks a beaten bot in the same
    // section. _load and _save look only at bare ids, so they leave claims alone.
    return QString::fromLatin1(CLAIM_PREFIX) + bot_id;
}

void BotProgress::_store_claim(const QString& bot_id, const QString& human_color,
                               const QStringList& moves)
{
    // The local owner has no server to claim from, so its section holds no claims.
    if (_file_path.isEmpty() || _key == LOCAL_OWNER) return;
    platform::IniSettings file(_file_path);
    file.set_value(_key, _claim_key(bot_id),
                   QVariantMap{{QStringLiteral("human_color"), human_color},
                               {QStringLiteral("moves"), moves}});
}

void BotProgress::_forget_claim(const QString& bot_id)
{
    if (_file_path.isEmpty() || _key == LOCAL_OWNER) return;
    platform::IniSettings file(_file_path);
    if (file.has(_key, _claim_key(bot_id))) file.remove_key(_key, _claim_key(bot_id));
}

QStringList BotProgress::stored_claims() const
{
    QStringList ids;
    if (_file_path.isEmpty() || _key == LOCAL_OWNER) return ids;
    const platform::IniSettings file(_file_path);
    // Only ids in the present ladder are looked up; a claim for any other bot stays in the file
    // unlisted.
    for (const QString& id : BotLadder::ids())
        if (file.has(_key, _claim_key(id))) ids.append(id);
    return ids;
}

void BotProgress::_send_stored_claims()
{
    if (_file_path.isEmpty() || _key == LOCAL_OWNER) return;
    const platform::IniSettings file(_file_path);
    // In ladder order, so that a claim never waits on the one below it.
    for (const QString& id : BotLadder::ids()) {
        // A claim already on its way, or waiting in _deferred, must not be sent twice.
        if (!file.has(_key, _claim_key(id)) || _pending.contains(id)) continue;
        if (std::any_of(_deferred.cbegin(), _deferred.cend(),
                        [&id](const Deferred& d) { return d.bot_id == id; }))
            continue;
        // Tested for each claim, because sending the one before may have ended the link. The rest
        // stay in the file.
        if (!_link_ready()) return;
        const QVariantMap claim = file.value(_key, _claim_key(id)).toMap();
        // The stored claim is not removed here; that happens when an answer settles it, so a link
        // lost in between costs nothing.
        _submit(id, claim.value(QStringLiteral("human_color")).toString(),
                claim.value(QStringLiteral("moves")).toStringList());
    }
}

void BotProgress::_on_progress(const QJsonObject& data)
{
    _sync_owner();
    // An answer that arrives after sign-out must not touch the local player's progress.
    if (_key == LOCAL_OWNER) return;

    _server_known = true;
    // A missing flag counts as unavailable. The local set is then kept and the deferred wins are
    // settled locally.
    _server_available = data.value(QLatin1StringView("available")).toBool(false);
    if (!_server_available) {
        emit changed();
        _settle_deferred();
        return;
    }

    // The server's list replaces the local set; local-only wins are dropped.
    const QMap<QString, qint64> before = _defeated;
    const qint64 now = _now_seconds();
    QMap<QString, qint64> after;
    for (const QJsonValue& v : data.value(QLatin1StringView("defeated")).toArray()) {
        const QString id = v.toString();
        if (!BotLadder::is_bot_id(id)) continue;
        // Known wins keep their first time and new ones get the present: a bot recorded at 1000
        // stays at 1000 when the list arrives at 5000, while a bot new to the set gets 5000.
        after.insert(id, before.value(id, now));
    }
    _defeated = after;
    _save();
    emit changed();

    QStringList confirmed;
    const QString new_bot = data.value(QLatin1StringView("new_bot")).toString();
    if (!new_bot.isEmpty()) confirmed.append(new_bot);
    // A pending claim whose bot has just appeared in the list is confirmed even if new_bot does
    // not name it.
    for (const QString& id : pending_claims())
        if (after.contains(id) && !before.contains(id) && !confirmed.contains(id))
            confirmed.append(id);
    for (const QString& id : confirmed) {
        _pending.remove(id);
        _forget_claim(id);
        // Only a bot that was not in the set before is announced as a first win, so a repeated
        // list does not announce it again.
        if (after.contains(id) && !before.contains(id))
            emit victory_confirmed(id, true, BotLadder::reward(id));
    }

    // In this message type, a pending claim for a bot that was beaten before and still is counts
    // as a repeat win. Pending claims for bots missing from the list go on waiting.
    if (protocol::type_of(data) == protocol::account::BOT_PROGRESS) {
        for (const QString& id : pending_claims()) {
            if (before.contains(id) && after.contains(id)) {
                _pending.remove(id);
                _replay(id);
            }
        }
    }
    // Comes last so that the deferred wins are judged against the list just applied.
    _settle_deferred();
}

void BotProgress::_on_error(const QString& code, const QString& message, const QString& bot_id)
{
    _sync_owner();
    // An error without a bot id, while wins are deferred, is taken as the refusal of the progress
    // request they wait for. All of them are dropped, but claims stored in the file remain.
    if (bot_id.isEmpty() && !_deferred.isEmpty()) {
        _deferred.clear();
        emit notice(REFUSED_PREFIX.toString() + message);
        return;
    }
    // Errors for bots without a pending claim end here, which also covers answers to claims
    // dropped at a change of owner.
    if (!_pending.remove(bot_id)) return;
    // With this code the server keeps no progress, so the win counts locally and later wins skip
    // the server until the owner changes or a new answer says otherwise.
    if (code == QLatin1StringView("not_configured")) {
        _server_known = true;
        _server_available = false;
        _settle_locally(bot_id);
    } else {
        // The server has judged this win; sending it again would change nothing.
        _forget_claim(bot_id);
        emit notice(REFUSED_PREFIX.toString() + message);
    }
}

// ---- owner, file and link --------------------------------------------------------------

void BotProgress::_sync_owner()
{
    // A signed-in account without a user id still counts as the local owner, so no section with an
    // empty name is used.
    const QString owner = (_account && _account->signed_in() && !_account->user_id().isEmpty())
                              ? _account->user_id()
                              : LOCAL_OWNER.toString();
    const bool switched = owner != _key;
    bool dropped = false;
    if (switched) {
        _server_known = false;
        _server_available = false;
        // Another owner's answers must not settle these; they are lost, and said so.
        dropped = _drop_unanswered();
    }
    // An empty set is read again on each call even for the same owner, which picks up progress
    // that has since appeared in the file.
    if (switched || _defeated.isEmpty()) {
        const QMap<QString, qint64> before = _defeated;
        // Must be set before _load, which reads the section named by _key.
        _key = owner;
        _load();
        // A reload that found the same (empty) set is no change to announce.
        if (switched || _defeated != before) emit changed();
    }
    // Sent after the reload, so that a listener querying progress sees the new owner's.
    if (dropped) emit notice(OFFLINE_NOTICE.toString());
}

void BotProgress::_load()
{
    // Cleared even without a file, so the previous owner's wins never carry over.
    _defeated.clear();
    if (_file_path.isEmpty()) return;
    const platform::IniSettings file(_file_path);
    for (const QString& id : BotLadder::ids())
        if (file.has(_key, id)) _defeated.insert(id, file.value(_key, id).toLongLong());
}

void BotProgress::_save() const
{
    if (_file_path.isEmpty()) return;
    // Read first so that other owners' sections and foreign keys survive.
    platform::IniSettings file(_file_path);
    // Makes the section match _defeated for the ladder's ids: missing or differing times are
    // written, and bots no longer in the set lose their key. Without that removal, wins dropped by
    // the server's list would return at the next load.
    for (const QString& id : BotLadder::ids()) {
        if (_defeated.contains(id)) {
            if (!file.has(_key, id) || file.value(_key, id).toLongLong() != _defeated.value(id))
                file.set_value(_key, id, _defeated.value(id));
        } else if (file.has(_key, id)) {
            file.remove_key(_key, id);
        }
    }
}

bool BotProgress::_link_ready() const
{
    return _account && _account->server_ready() && _account->socket_open();
}

// Tells the caller whether anything was lost instead of sending the notice itself, because
// _sync_owner has to reload before it speaks.
bool BotProgress::_drop_unanswered()
{
    const bool any = !_pending.isEmpty() || !_deferred.isEmpty();
    _pending.clear();
    _deferred.clear();
    return any;
}

qint64 BotProgress::_now_seconds() const
{
    // A clock set in _now replaces the system time; both must count whole seconds since the epoch,
    // the unit stored in the file.
    return _now ? _now() : QDateTime::currentSecsSinceEpoch();
}

}  // namespace bot
