/*
 * Routes a link's chat requests by type and keeps the chat state in memory: the joined sockets,
 * the kept lines and the time of each account's last line. A join answers with the kept lines and
 * enters the socket in the joined set, which then decides who hears new lines and online counts.
 * Writing and reporting need a profile but no join. A closed socket must be passed to link_closed,
 * because the joined set holds plain pointers and broadcasts go to them.
 */
#include "standin/gchat_service.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QTimeZone>

#include "standin/links.h"
#include "standin/store.h"

namespace standin {

namespace gchat = protocol::gchat;

GchatService::GchatService(Links& links) : _links(links)
{
    now_ms = [] { return QDateTime::currentMSecsSinceEpoch(); };
}

QList<QLatin1StringView> GchatService::prefixes() const
{
    return {gchat::PREFIX};
}

bool GchatService::answer(const Call& call)
{
    if (call.type == gchat::JOIN) {
        _join(call);
    } else if (call.type == gchat::LEAVE) {
        if (_joined.remove(call.socket)) _push_online(nullptr);
    } else if (call.type == gchat::SEND) {
        _send(call);
    } else if (call.type == gchat::REPORT) {
        _report(call);
    } else {
        return false;
    }
    return true;
}

void GchatService::_join(const Call& call)
{
    // Read before the insert: a repeated join gets the history again but must not announce a count
    // that has not changed. The insert in turn comes before online() is read, so the reply already
    // counts the joining link.
    const bool fresh = !_joined.contains(call.socket);
    _joined.insert(call.socket);
    gchat::History h;
    for (const gchat::Message& m : _kept) h.messages.append(gchat::as_entry(m));
    h.can_send = call.has_profile();
    h.online = online();
    call.reply(gchat::write(h));
    if (fresh) _push_online(call.socket);
}

void GchatService::link_closed(QWebSocket* socket)
{
    if (_joined.remove(socket)) _push_online(nullptr);
}

void GchatService::_push_online(QWebSocket* except)
{
    QList<QWebSocket*> to;
    to.reserve(_joined.size());
    for (QWebSocket* s : std::as_const(_joined))
        if (s != except) to.append(s);
    if (to.isEmpty()) return;
    _links.send_text_many(
        to, QString::fromUtf8(QJsonDocument(gchat::write_online(online())).toJson(QJsonDocument::Compact)));
}

void GchatService::_send(const Call& call)
{
    const std::optional<Store::Profile> profile =
        call.link.user_id.isEmpty() ? std::nullopt : call.store.profile(call.link.user_id);
    if (!profile) {
        call.reply(gchat::write_error(gchat::NOT_ALLOWED,
                                      QStringLiteral("Entre na sua conta para escrever.")));
        return;
    }
    const gchat::SendCheck check = gchat::read_send(call.message);
    if (!check.code.isEmpty()) {
        call.reply(gchat::write_error(QLatin1StringView(check.code.toLatin1()), check.problem));
        return;
    }
    const qint64 now = now_ms();
    const auto last = _last_ms.constFind(profile->user_id);
    // Only accepted lines are written to _last_ms, so refused tries do not prolong the wait. With
    // gap_ms at 1000 and a line at 5000, a try at 5999 is refused and one at 6000 passes.
    if (last != _last_ms.cend() && now - *last < gap_ms) {
        call.reply(gchat::write_error(gchat::RATE_LIMITED,
                                      QStringLiteral("Calma! Espere um pouco para escrever.")));
        return;
    }
    _last_ms.insert(profile->user_id, now);

    gchat::Message m;
    m.id = _next_id++;
    m.user_id = profile->user_id;
    m.nickname = profile->nickname;
    m.title = profile->title;
    // The ISO form of a UTC time ends in Z; the first 19 characters are the date and time without
    // it.
    m.ts = QDateTime::fromMSecsSinceEpoch(now, QTimeZone::utc()).toString(Qt::ISODate).left(19);
    m.text = check.text;
    m.channel = check.channel;
    _kept.push_back(m);
    while (int(_kept.size()) > KEPT) _kept.pop_front();

    // Written once for every receiver.
    const QString text =
        QString::fromUtf8(QJsonDocument(gchat::write(m)).toJson(QJsonDocument::Compact));
    QList<QWebSocket*> to;
    to.reserve(_joined.size() + 1);
    for (QWebSocket* s : std::as_const(_joined)) to.append(s);
    if (!_joined.contains(call.socket)) to.append(call.socket);
    _links.send_text_many(to, text);
}

void GchatService::_report(const Call& call)
{
    if (!call.has_profile()) {
        call.reply(gchat::write_error(gchat::NOT_ALLOWED,
                                      QStringLiteral("Entre na sua conta para denunciar.")));
        return;
    }
    const QJsonValue id_value = call.message.value(QLatin1StringView("id"));
    // A missing or non-numeric id becomes 0, which matches no line because ids start at 1.
    const qint64 id = id_value.isDouble() ? qint64(id_value.toDouble()) : 0;
    for (const gchat::Message& m : _kept) {
        // A player's own line is passed over like a wrong id, so reporting it ends in
        // UNKNOWN_MESSAGE.
        if (m.id != id || m.user_id == call.link.user_id) continue;
        bool already = false;
        // A repeat by the same account gets the same confirmation, but adds no entry and does not
        // call reported again.
        for (const Report& r : std::as_const(_reports))
            already = already || (r.id == id && r.by == call.link.user_id);
        if (!already) {
            _reports.append({id, call.link.user_id, m.user_id, m.text});
            if (_reports.size() > REPORTS_KEPT) _reports.removeFirst();
            if (reported) reported(_reports.last(), m);
        }
        call.reply(gchat::write_reported(id));
        return;
    }
    call.reply(gchat::write_error(gchat::UNKNOWN_MESSAGE,
                                  QStringLiteral("Essa mensagem não existe mais.")));
}

}  // namespace standin
