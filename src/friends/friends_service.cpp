/*
 * Holds the signed-in player's friend lists, search results, one profile and live presence, and
 * keeps them in step with the server. Requests leave through `send`; answers come in through
 * `receive`, which hands each type to its own handler. Handlers update the held records first and
 * emit afterwards, so listeners can read the new state from inside a signal. The same player may
 * appear in several records at once, which is why looks, relations and presence are written into
 * each place that holds them. Presence is ordered by a revision number within an epoch, and that
 * decides between a list and a live update.
 */
#include "friends/friends_service.h"

#include <QJsonArray>
#include <QTimer>
#include <algorithm>

#include "account/account_service.h"
#include "online/session.h"
#include "protocol/fields.h"

namespace friends {

namespace {

namespace social = protocol::social;
namespace presence = protocol::presence;

QString text_of(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1StringView(key)).toString();
}

// The objects of an array field; anything that is not an array, and every item that is not an
// object, counts as nothing.
QList<QJsonObject> objects_of(const QJsonValue& value)
{
    QList<QJsonObject> out;
    if (!value.isArray()) return out;
    for (const QJsonValue& v : value.toArray())
        if (v.isObject()) out.append(v.toObject());
    return out;
}

// The look keys a `friend_profile` may carry.
constexpr const char* LOOK_KEYS[] = {"nickname", "avatar_id", "avatar_url", "badge",
                                     "title",    "frame",     "founder",    "club"};

// Copies the look keys `look` holds into `record` when it is the record of `uid`.
bool take_look(QJsonObject& record, const QString& uid, const QJsonObject& look)
{
    if (text_of(record, "user_id") != uid) return false;
    // Only keys present in `look` are copied, so a partial look leaves the rest of the record
    // alone; a key present with a null value does overwrite.
    for (const char* key : LOOK_KEYS) {
        const QLatin1StringView k(key);
        if (look.contains(k)) record.insert(k, look.value(k));
    }
    return true;
}

}  // namespace

FriendsService::FriendsService(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void FriendsService::setup(online::Session& session, account::AccountService* account)
{
    // One service claims several message families; a refused prefix is logged and the others are
    // still tried.
    for (QLatin1StringView prefix : CHANNEL_PREFIXES) {
        const auto added = session.add_channel(QString(prefix), this);
        if (!added) qWarning("[amigos] %s", added.error().c_str());
    }
    _account = account;
    if (!account) return;
    connect(account, &account::AccountService::changed, this, &FriendsService::_on_account_changed);
    // After the set-up in progress, which may still be signing the account in.
    QTimer::singleShot(0, this, &FriendsService::_on_account_changed);
}

// --- what is held ---

bool FriendsService::profile_loading() const
{
    return _profile.value(QStringLiteral("loading")).toBool(false);
}

bool FriendsService::profile_missing() const
{
    return _profile.value(QStringLiteral("missing")).toBool(false);
}

QString FriendsService::presence_of(const QString& uid) const
{
    // An empty text means no presence is known for that id.
    const auto it = _presence.constFind(uid);
    return it == _presence.constEnd() ? QString() : it->state;
}

int FriendsService::total_unread() const
{
    // Signed out counts as 0 even while records are still held.
    if (!_account || !_account->signed_in()) return 0;
    int total = 0;
    // Negative counts are taken as 0: 3, -1 and 2 give 5.
    for (const QJsonObject& f : _friends)
        total += qMax(0, f.value(QStringLiteral("unread")).toInt(0));
    return total;
}

QJsonObject FriendsService::record_of(const QString& uid) const
{
    if (uid.isEmpty()) return {};
    // The order decides which record wins: someone who is both a friend and a search result is
    // returned as the friend record. The result is a copy, so changing it does not touch what is
    // held.
    for (const QList<QJsonObject>* list : {&_friends, &_received, &_sent, &_blocked, &_results})
        for (const QJsonObject& r : *list)
            if (text_of(r, "user_id") == uid) return r;
    if (text_of(_profile, "user_id") == uid) return _profile;
    return {};
}

QString FriendsService::success_text(const QString& action)
{
    static const QHash<QString, QString> texts = {
        {QStringLiteral("request"), QStringLiteral("Pedido de amizade enviado.")},
        {QStringLiteral("accept"), QStringLiteral("Pedido aceito. Agora vocês são amigos!")},
        {QStringLiteral("decline"), QStringLiteral("Pedido recusado.")},
        {QStringLiteral("cancel"), QStringLiteral("Pedido cancelado.")},
        {QStringLiteral("remove"), QStringLiteral("Amizade removida.")},
        {QStringLiteral("block"), QStringLiteral("Jogador bloqueado.")},
        {QStringLiteral("unblock"), QStringLiteral("Jogador desbloqueado.")},
    };
    // An action missing from the table gets this general text instead of an empty one.
    return texts.value(action, QStringLiteral("Pronto."));
}

// --- requests ---

bool FriendsService::send(const QJsonObject& msg)
{
    // Shared gate for the requests here; false means nothing went out, and the caller decides
    // whether to show a notice.
    if (!_account || !_account->has_profile()) return false;
    return _account->send_server(msg);
}

bool FriendsService::request_list()
{
    return send(protocol::message(social::LIST));
}

bool FriendsService::search(const QString& query)
{
    // Trimmed first and cut second, so leading spaces do not use up the allowed length; the
    // minimum is then checked on what remains.
    const QString q = query.trimmed().left(social::QUERY_MAX);
    if (q.size() < social::QUERY_MIN) {
        emit notice(SHORT_QUERY.toString(), ERROR_COLOUR.toString());
        return false;
    }
    // Kept even when the send fails; the server's reply may later replace it with its own form of
    // the query.
    _last_query = q;
    const bool sent = send(social::write_query(q));
    if (sent)
        emit notice(SEARCHING.toString(), WORKING_COLOUR.toString());
    else
        emit notice(NOT_SENT.toString(), ERROR_COLOUR.toString());
    return sent;
}

bool FriendsService::open_profile(const QString& uid, bool from_search)
{
    if (uid.isEmpty()) return false;
    // `_on_profile` accepts only a reply for this id, so opening a second player makes the first
    // one's late reply harmless to the view.
    _profile_id = uid;
    // A placeholder with just the id and two marks, emitted before the request so the view can
    // show the loading state at once.
    _profile = QJsonObject{{QStringLiteral("user_id"), uid},
                           {QStringLiteral("loading"), true},
                           {QStringLiteral("from_search"), from_search}};
    emit profile_changed();
    const bool sent = send(social::write(social::About{QString(social::PROFILE), uid, {}}));
    if (!sent) emit notice(NOT_SENT.toString(), ERROR_COLOUR.toString());
    return sent;
}

bool FriendsService::act(const QString& action, const QString& uid)
{
    // Reports are set by hand, while the other actions must survive a round trip: the type found
    // for the action has to map back to the same action. If it does not, the type is cleared and
    // the call is refused below, before anything is sent.
    social::About about{social::action_type(action), uid, {}};
    if (action == REPORT_DM) {
        about.type = QString(social::REPORT);
        about.from = QStringLiteral("dm");
    } else if (action == QLatin1String("report")) {
        about.type = QString(social::REPORT);
    } else if (social::action_of(about.type) != action) {
        about.type.clear();
    }
    if (about.type.isEmpty() || uid.isEmpty()) {
        qWarning("[amigos] ação desconhecida: %s", qPrintable(action));
        return false;
    }
    const QJsonObject msg = social::write(about);
    const bool sent = send(msg);
    if (!sent) emit notice(NOT_SENT.toString(), ERROR_COLOUR.toString());
    return sent;
}

bool FriendsService::ask_card(const QString& uid, const QString& mode)
{
    if (uid.isEmpty()) return false;
    // Unlike the profile request, a failed send raises no notice here; the caller learns of it
    // from the return value.
    return send(social::write(social::CardAsk{uid, mode}));
}

void FriendsService::set_unread(const QMap<QString, int>& counts, const QString& on_show)
{
    QStringList held;
    for (QJsonObject& f : _friends) {
        const QString uid = text_of(f, "user_id");
        held << uid;
        // The map is taken as complete: a friend absent from it yields 0, so an old count is
        // cleared. With A on show and counts A 3, B 2, friends A, B and C end at 0, 2 and 0.
        f.insert(QStringLiteral("unread"), uid == on_show ? 0 : qMax(0, counts.value(uid)));
    }
    // The total is settled before `list_changed`, so its listeners find the badge and the records
    // in agreement.
    _refresh_unread();
    emit list_changed();
    // A count for someone the held list does not have (a friend made since): the list is old,
    // and the new one brings that count too.
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        if (it.value() > 0 && it.key() != on_show && !held.contains(it.key())) {
            request_list();
            // One request brings the whole list, however many unknown ids there are.
            break;
        }
    }
}

void FriendsService::clear_unread(const QString& uid)
{
    for (QJsonObject& f : _friends)
        if (text_of(f, "user_id") == uid) f.insert(QStringLiteral("unread"), 0);
    // `list_changed` is not emitted on purpose of order: the message service calls this method
    // from that very signal, and emitting it here would loop.
    _refresh_unread();
}

// --- the account ---

void FriendsService::_on_account_changed()
{
    if (!_account) return;
    // What is held belongs to one player: gone with a sign-out or another player's sign-in.
    const bool in = _account->signed_in();
    const QString uid = _account->user_id();
    // An account that is signed in but has no id yet forgets nothing; only a different non-empty
    // id or a sign-out does.
    if (!in || (!uid.isEmpty() && !_signed_in_as.isEmpty() && uid != _signed_in_as)) _forget();
    if (in && !uid.isEmpty()) _signed_in_as = uid;
    // Cleared after the comparison above, which still needs the former player's id.
    if (!in) _signed_in_as.clear();

    if (!_account->has_profile()) {
        // Losing the profile arms the background request again for when it returns.
        _bg_asked = false;
        // `_forget` leaves the last total as it was, so the badge is brought to 0 here, and only
        // if it showed something.
        if (!in && _last_unread > 0) {
            _last_unread = 0;
            emit unread_changed(0);
        }
        return;
    }
    // Once per sign-in, and again after the link or the profile was lost and came back, so the
    // mail badge is right before the player ever opens the friends.
    if (_account->server_ready() && !_bg_asked) {
        // Set before sending, so a `changed` raised while the request goes out finds it done
        // already.
        _bg_asked = true;
        request_list();
    }
}

void FriendsService::_forget()
{
    // Both marks are taken before the clearing, and the signals wait until everything is empty, so
    // no listener sees half of the old player's data. `_has_list` covers a list that arrived with
    // no entries.
    const bool had_list = _has_list || !_friends.isEmpty() || !_received.isEmpty() ||
                          !_sent.isEmpty() || !_blocked.isEmpty();
    const bool had_profile = !_profile.isEmpty();
    _friends.clear();
    _received.clear();
    _sent.clear();
    _blocked.clear();
    _has_list = false;
    _results.clear();
    _last_query.clear();
    _profile = {};
    _profile_id.clear();
    _presence.clear();
    // Goes with the presence map: revisions mean nothing without the epoch they belong to.
    _epoch.clear();
    if (had_list) emit list_changed();
    if (had_profile) emit profile_changed();
    if (_reconnecting) {
        _reconnecting = false;
        emit reconnecting_changed(false);
    }
}

void FriendsService::_refresh_unread()
{
    const int total = total_unread();
    // Emits only when the total differs from the last one announced, so callers may run this after
    // any change.
    if (total == _last_unread) return;
    _last_unread = total;
    emit unread_changed(total);
}

// --- messages ---

void FriendsService::receive(const QJsonObject& msg)
{
    const QString type = protocol::type_of(msg);
    if (type == social::LIST)
        _on_list(msg);
    else if (type == social::SEARCH)
        _on_search(msg);
    else if (type == social::PROFILE)
        _on_profile(msg);
    else if (type == social::OK)
        _on_ok(msg);
    else if (type == social::REPORT_OK)
        emit report_ok();
    else if (type == social::ERROR)
        _on_error(msg);
    else if (type == social::EVENT)
        _on_event(msg);
    else if (type == social::CARD)
        _on_card(msg);
    else if (type == social::FRIEND_PROFILE)
        _on_look(msg);
    else if (type == presence::SNAPSHOT)
        _on_snapshot(msg);
    else if (type == presence::UPDATE)
        _on_update(msg);
}

void FriendsService::link_lost()
{
    // Repeated losses signal once; the next presence snapshot, or forgetting the player, ends the
    // state.
    if (_reconnecting) return;
    _reconnecting = true;
    emit reconnecting_changed(true);
}

void FriendsService::_on_list(const QJsonObject& msg)
{
    // Each list is replaced whole, so a field missing from the message empties its list.
    _friends = objects_of(msg.value(QStringLiteral("friends")));
    _received = objects_of(msg.value(QStringLiteral("received")));
    _sent = objects_of(msg.value(QStringLiteral("sent")));
    _blocked = objects_of(msg.value(QStringLiteral("blocked")));
    // Done before any signal: the new records may carry an older presence than the one already
    // received live.
    _merge_list_presence(text_of(msg, "presence_epoch"));
    _has_list = true;
    _refresh_unread();
    emit list_changed();
}

void FriendsService::_on_search(const QJsonObject& msg)
{
    _results = objects_of(msg.value(QStringLiteral("results")));
    const QJsonValue query = msg.value(QStringLiteral("query"));
    if (query.isString()) _last_query = query.toString();
    emit search_arrived();
}

void FriendsService::_on_profile(const QJsonObject& msg)
{
    const QJsonValue value = msg.value(QStringLiteral("profile"));
    QJsonObject record = value.isObject() ? value.toObject() : QJsonObject();
    // A late reply for a player asked for earlier.
    if (_profile_id.isEmpty() || text_of(record, "user_id") != _profile_id) return;
    // The mark was set locally by `open_profile`, so it is carried over before the placeholder,
    // with its loading mark, is replaced.
    record.insert(QStringLiteral("from_search"),
                  _profile.value(QStringLiteral("from_search")).toBool(false));
    _profile = record;
    emit profile_changed();
}

void FriendsService::_on_ok(const QJsonObject& msg)
{
    const QString uid = text_of(msg, "user_id");
    const QString relation = text_of(msg, "relation");
    bool results = false;
    for (QJsonObject& r : _results) {
        // An empty id must not match, since records without a `user_id` also read as empty.
        if (uid.isEmpty() || text_of(r, "user_id") != uid) continue;
        r.insert(QStringLiteral("relation"), relation);
        results = true;
    }
    if (results) emit search_arrived();
    if (!uid.isEmpty() && text_of(_profile, "user_id") == uid) {
        _profile.insert(QStringLiteral("relation"), relation);
        emit profile_changed();
    }
    // Emitted after the held records have the new relation, and before the fresh lists are asked
    // for.
    emit ok(text_of(msg, "action"), uid, relation);
    // The lists move with the answer, not with the next refresh.
    request_list();
}

void FriendsService::_on_error(const QJsonObject& msg)
{
    const QString code = text_of(msg, "code");
    const QString uid = text_of(msg, "user_id");
    QString message = text_of(msg, "message");
    // Listeners get a text to show even when the server sent none.
    if (message.isEmpty()) message = FAILED.toString();
    if (code == social::REVERSE_PENDING && !uid.isEmpty()) {
        // The other player asked first: their profile offers the answer.
        open_profile(uid, _profile.value(QStringLiteral("from_search")).toBool(false));
    } else if (code == social::NOT_FOUND && profile_loading() &&
               (uid.isEmpty() || uid == _profile_id)) {
        // Only a profile still loading turns into "missing"; one already shown stays when a later
        // request reports not found.
        _profile = QJsonObject{{QStringLiteral("user_id"), _profile_id},
                               {QStringLiteral("missing"), true}};
        emit profile_changed();
    }
    // Goes out for every code, after the profile has been adjusted.
    emit error(code, message, uid);
}

void FriendsService::_on_card(const QJsonObject& msg)
{
    const auto reply = social::read_card_reply(msg);
    if (!reply) {
        qWarning("[amigos] %s", reply.error().c_str());
        return;
    }
    emit card_arrived(*reply);
}

void FriendsService::_on_event(const QJsonObject& msg)
{
    const QString event = text_of(msg, "event");
    const QJsonValue user = msg.value(QStringLiteral("user"));
    const QJsonObject record = user.isObject() ? user.toObject() : QJsonObject();
    if (event == social::REQUEST_RECEIVED_EVENT) {
        // The request is held at once, so neither the list on show nor the request card waits
        // for the server's next list to know of it.
        const QString uid = text_of(record, "user_id");
        // The same request may already have come with a list; without this check it would stand
        // twice until the next list.
        const bool held = std::any_of(_received.cbegin(), _received.cend(),
                                      [&](const QJsonObject& r) { return text_of(r, "user_id") == uid; });
        if (!uid.isEmpty() && !held) {
            _received.append(record);
            emit list_changed();
        }
        // Emitted even when the request was already held, since listeners may want to announce it.
        emit event_request_received(record);
    } else if (event == social::REQUEST_ACCEPTED_EVENT) {
        emit event_request_accepted(record);
    } else {
        // Other events change nothing and do not cause a list request.
        return;
    }
    request_list();
}

void FriendsService::_on_look(const QJsonObject& msg)
{
    const QJsonValue value = msg.value(QStringLiteral("profile"));
    if (!value.isObject()) return;
    const QJsonObject look = value.toObject();
    const QString uid = text_of(look, "user_id");
    if (uid.isEmpty()) return;
    bool lists = false;
    // `take_look` stands before the `||` in these loops: with the flag first, short-circuiting
    // would skip every record after the first match.
    for (QList<QJsonObject>* list : {&_friends, &_received, &_sent, &_blocked})
        for (QJsonObject& r : *list) lists = take_look(r, uid, look) || lists;
    bool results = false;
    for (QJsonObject& r : _results) results = take_look(r, uid, look) || results;
    const bool profile = take_look(_profile, uid, look);
    if (lists) emit list_changed();
    if (results) emit search_arrived();
    if (profile) emit profile_changed();
    // Emitted even if no record here matched, because the message service keeps its own copy of
    // the peer.
    emit look_changed(uid, look);
}

// --- presence ---

void FriendsService::_new_epoch(const QString& epoch)
{
    // A message without an epoch keeps the current one. A new epoch drops the held revisions, so a
    // state at revision 1 is accepted although 57 was held under the former epoch.
    if (epoch.isEmpty() || epoch == _epoch) return;
    _epoch = epoch;
    _presence.clear();
}

bool FriendsService::_apply(const QString& uid, const QString& state, int rev, bool equal_ok)
{
    if (uid.isEmpty()) return false;
    const auto it = _presence.constFind(uid);
    const bool had = it != _presence.constEnd();
    // With revision 5 held, 4 is refused and 6 accepted; another 5 passes only when `equal_ok` is
    // set, as snapshots do and single updates do not.
    if (had && (rev < it->rev || (rev == it->rev && !equal_ok))) return false;
    // Compared before the insert below overwrites the held state. A newer revision with the same
    // state is stored but reported as no change.
    const bool changed = !had || it->state != state;
    _presence.insert(uid, {state, rev});
    // Runs even when the state is unchanged, so the records match the map again.
    _write_presence(uid, state);
    return changed;
}

void FriendsService::_write_presence(const QString& uid, const QString& state)
{
    for (QJsonObject& f : _friends)
        if (text_of(f, "user_id") == uid) f.insert(QStringLiteral("presence"), state);
    // The open profile shows presence only for a friend; for other relations it is left untouched.
    if (text_of(_profile, "user_id") == uid && text_of(_profile, "relation") == social::FRIEND)
        _profile.insert(QStringLiteral("presence"), state);
}

void FriendsService::_merge_list_presence(const QString& epoch)
{
    // Must come first, otherwise the comparison below would set the list against revisions of an
    // earlier epoch.
    _new_epoch(epoch);
    for (QJsonObject& f : _friends) {
        const QString uid = text_of(f, "user_id");
        if (uid.isEmpty()) continue;
        const int rev = f.value(QStringLiteral("presence_rev")).toInt(0);
        const auto it = _presence.constFind(uid);
        // With live revision 8, a list entry at 6 has its state overwritten by the live one; an
        // entry at 8 or above wins and is stored in the map.
        if (it != _presence.constEnd() && it->rev > rev) {
            f.insert(QStringLiteral("presence"), it->state);  // the live value is newer
            continue;
        }
        _presence.insert(uid, {presence::known_state(text_of(f, "presence")), rev});
    }
}

void FriendsService::_on_snapshot(const QJsonObject& msg)
{
    _new_epoch(text_of(msg, "epoch"));
    // A snapshot shows that the link is back. The old value is kept because the signal waits until
    // all the states are in.
    const bool was_reconnecting = _reconnecting;
    _reconnecting = false;
    QStringList changed;
    for (const QJsonObject& e : objects_of(msg.value(QStringLiteral("friends")))) {
        const QString state = presence::known_state(text_of(e, "state"));
        const QString uid = text_of(e, "user_id");
        // An equal revision is accepted here, so a snapshot can correct a state without a higher
        // number; only ids whose state differs are collected.
        if (_apply(uid, state, e.value(QStringLiteral("rev")).toInt(0), true)) changed << uid;
    }
    if (was_reconnecting) emit reconnecting_changed(false);
    if (!changed.isEmpty()) {
        if (text_of(_profile, "relation") == social::FRIEND &&
            changed.contains(text_of(_profile, "user_id")))
            emit profile_changed();
        // One signal carries all the changed ids, so a large snapshot does not cause a refresh per
        // friend.
        emit presence_changed(changed);
    }
}

void FriendsService::_on_update(const QJsonObject& msg)
{
    _new_epoch(text_of(msg, "epoch"));
    const QString state = presence::known_state(text_of(msg, "state"));
    const QString uid = text_of(msg, "user_id");
    // A repeated or late update ends here, as does one that only raises the revision, so neither
    // reaches the listeners.
    if (!_apply(uid, state, msg.value(QStringLiteral("rev")).toInt(0), false)) return;
    if (text_of(_profile, "relation") == social::FRIEND && text_of(_profile, "user_id") == uid)
        emit profile_changed();
    emit presence_changed({uid});
}

}  // namespace friends
