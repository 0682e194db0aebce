/*
 * Derives each account's presence from the links and the playing callback, and remembers what was
 * last published. refresh compares the two and goes on to _publish only on a difference, so it may
 * be called after events that changed nothing. One revision counter serves all accounts, and
 * send_snapshot gives a link the remembered states, not freshly derived ones.
 */
#include "standin/presence_tracker.h"

#include <QJsonDocument>
#include <QSet>

#include "standin/links.h"
#include "standin/secrets.h"
#include "standin/social_store.h"

namespace standin {

namespace presence = protocol::presence;

PresenceTracker::PresenceTracker(Links& links, SocialStore& social)
    : _links(links), _social(social), _epoch(Secrets::random_hex(8))
{
}

QString PresenceTracker::_state_now(const QString& user_id)
{
    bool linked = false;
    // A closing link no longer counts, so an account whose last link is closing is already
    // offline. The match is asked about only for a linked account: a player who dropped out of a
    // running match shows as offline.
    for (auto it = _links.all().cbegin(); it != _links.all().cend() && !linked; ++it)
        linked = !it->closing && it->user_id == user_id;
    if (!linked) return QString(presence::OFFLINE);
    if (playing && playing(user_id)) return QString(presence::IN_MATCH);
    return QString(presence::ONLINE);
}

presence::Entry PresenceTracker::entry(const QString& user_id) const
{
    const auto found = _published.constFind(user_id);
    if (found == _published.constEnd()) return {user_id, QString(presence::OFFLINE), 0};
    return {user_id, found->state, found->rev};
}

void PresenceTracker::refresh(const QString& user_id)
{
    if (user_id.isEmpty()) return;
    const QString now = _state_now(user_id);
    const auto found = _published.constFind(user_id);
    // An account never seen is offline at revision 0 until it first comes online.
    const QString before =
        found == _published.constEnd() ? QString(presence::OFFLINE) : found->state;
    if (now == before) return;
    _publish(user_id, now, _social.friends(user_id));
}

void PresenceTracker::forget(const QString& user_id, const QStringList& former_friends)
{
    // Publishing comes first, so that the friends get a revision above the last one they saw;
    // removal then puts entry() back to offline at 0. The caller supplies the friends instead of
    // having them looked up here.
    _publish(user_id, QString(presence::OFFLINE), former_friends);
    _published.remove(user_id);
}

void PresenceTracker::_publish(const QString& user_id, const QString& state,
                               const QStringList& friends)
{
    Published& p = _published[user_id];
    p.state = state;
    // The revision moves on even when there is no friend to tell, so later snapshots carry it.
    p.rev = ++_rev;
    if (friends.isEmpty()) return;
    const QString text = QString::fromUtf8(
        QJsonDocument(presence::write(presence::Update{_epoch, {user_id, state, p.rev}}))
            .toJson(QJsonDocument::Compact));
    // One pass over the links reaches every device of every friend.
    const QSet<QString> to(friends.begin(), friends.end());
    QList<QWebSocket*> sockets;
    for (auto it = _links.all().cbegin(); it != _links.all().cend(); ++it)
        if (!it->closing && !it->user_id.isEmpty() && to.contains(it->user_id))
            sockets.append(it.key());
    _links.send_text_many(sockets, text);
}

void PresenceTracker::send_snapshot(QWebSocket* socket, const QString& user_id)
{
    presence::Snapshot s{_epoch, {}};
    for (const QString& id : _social.friends(user_id)) s.friends.append(entry(id));
    _links.send(socket, presence::write(s));
}

}  // namespace standin
