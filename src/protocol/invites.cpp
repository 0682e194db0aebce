/*
 * Turns invitations, their requests and their errors into JSON messages and back. The writers
 * build objects directly, while the refusing readers pull each value through a Fields reader and
 * end in done(), which yields either the filled value or the refusal. write(Invite) makes the one
 * record that write_about and write_snapshot embed and read_invite takes apart, so a key changed
 * on one side must change on the other. Mode, game, table and status pass through as plain text;
 * matching them against the known names is left to the caller.
 */
#include "protocol/invites.h"

#include <QJsonArray>

namespace protocol::invites {
namespace {

QJsonObject write_person(const Person& p)
{
    // An empty avatar_url goes out as null, while the other texts go out as "" when empty.
    return {{QStringLiteral("user_id"), p.user_id},
            {QStringLiteral("nickname"), p.nickname},
            {QStringLiteral("avatar_id"), p.avatar_id},
            {QStringLiteral("avatar_url"),
             p.avatar_url.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(p.avatar_url)},
            {QStringLiteral("badge"), p.badge},
            {QStringLiteral("frame"), p.frame}};
}

// The person is read by its own Fields over the nested object. That reader is a local, so what it
// found wrong reaches the invitation's reader only through take(); without that call a bad person
// would pass unnoticed.
Person read_person(Fields& f, QLatin1StringView key)
{
    Fields part = Fields::part(f.object(key), QString(key));
    Person p;
    p.user_id = part.optional_text(QLatin1StringView("user_id"));
    p.nickname = part.optional_text(QLatin1StringView("nickname"));
    p.avatar_id = part.optional_text(QLatin1StringView("avatar_id"));
    p.avatar_url = part.optional_text(QLatin1StringView("avatar_url"));
    p.badge = part.optional_text(QLatin1StringView("badge"));
    p.frame = part.optional_text(QLatin1StringView("frame"));
    f.take(part);
    return p;
}

}  // namespace

bool is_open(const QString& status)
{
    // Anything else counts as closed, an empty or unknown status included.
    return status == PENDING || status == STARTING;
}

QJsonObject write(const Invite& i)
{
    QJsonObject o{{QStringLiteral("id"), i.id},
                  {QStringLiteral("role"), i.role},
                  {QStringLiteral("from"), write_person(i.from)},
                  {QStringLiteral("to"), write_person(i.to)},
                  {QStringLiteral("status"), i.status},
                  {QStringLiteral("expires_in_ms"), double(i.expires_in_ms)},
                  {QStringLiteral("game"), i.game}};
    // Only the keys of the game in question are sent, so the others do not survive a round trip: a
    // chess invitation with table "online" reads back with the default "bots".
    if (i.game == CHESS) {
        o.insert(QStringLiteral("mode_name"), i.mode_name);
        o.insert(QStringLiteral("minutes"), i.minutes);
    } else {
        o.insert(QStringLiteral("table"), i.table);
    }
    if (!i.message.isEmpty()) o.insert(QStringLiteral("message"), i.message);
    return o;
}

chess::Result<Invite> read_invite(const QJsonObject& record)
{
    Fields f = Fields::part(record, QStringLiteral("invite"));
    Invite i;
    i.id = f.text(QLatin1StringView("id"));
    i.role = f.optional_text(QLatin1StringView("role"));
    i.status = f.text(QLatin1StringView("status"));
    // Both players are optional; a record without one leaves that Person with empty texts.
    if (f.has(QLatin1StringView("from"))) i.from = read_person(f, QLatin1StringView("from"));
    if (f.has(QLatin1StringView("to"))) i.to = read_person(f, QLatin1StringView("to"));
    const QJsonValue left = record.value(QStringLiteral("expires_in_ms"));
    if (!left.isUndefined() && !left.isNull() && !left.isDouble())
        f.refuse(QLatin1StringView("expires_in_ms"), "is not a number");
    i.expires_in_ms = qint64(left.toDouble());
    // An empty game is treated like a missing one, so the struct's default "chess" stays; the
    // table below does the same with "bots".
    if (const auto game = f.maybe_text(QLatin1StringView("game")); game && !game->isEmpty())
        i.game = *game;
    if (const auto table = f.maybe_text(QLatin1StringView("table")); table && !table->isEmpty())
        i.table = *table;
    i.mode_name = f.optional_text(QLatin1StringView("mode_name"));
    i.minutes = f.maybe_whole(QLatin1StringView("minutes")).value_or(0);
    i.message = f.optional_text(QLatin1StringView("message"));
    // Asked only while nothing has been refused, so a missing id keeps its own refusal and is not
    // also reported as empty.
    if (f.ok() && i.id.isEmpty()) f.refuse(QLatin1StringView("id"), "is empty");
    return f.done(i);
}

QJsonObject write(const Send& s)
{
    QJsonObject o{{TYPE, SEND}, {QStringLiteral("user_id"), s.user_id}, {QStringLiteral("mode"), s.mode}};
    if (!s.game.isEmpty()) o.insert(QStringLiteral("game"), s.game);
    if (!s.table.isEmpty()) o.insert(QStringLiteral("table"), s.table);
    return o;
}

chess::Result<Send> read_send(const QJsonObject& message)
{
    Fields f(message, QString(SEND));
    Send s;
    s.user_id = f.text(QLatin1StringView("user_id"));
    s.mode = f.text(QLatin1StringView("mode"));
    s.game = f.optional_text(QLatin1StringView("game"));
    s.table = f.optional_text(QLatin1StringView("table"));
    return f.done(s);
}

QJsonObject write_answer(QLatin1StringView type, const QString& invite_id)
{
    return {{TYPE, type}, {QStringLiteral("invite_id"), invite_id}};
}

chess::Result<QString> read_answer(const QJsonObject& message)
{
    // One reader serves accept, decline and cancel, so it takes its name from the message's own
    // type and does not check which of them it is. The caller must have sorted by type before.
    Fields f = Fields::part(message, type_of(message));
    const QString id = f.text(QLatin1StringView("invite_id"));
    if (f.ok() && id.isEmpty()) f.refuse(QLatin1StringView("invite_id"), "is empty");
    return f.done(id);
}

QJsonObject write_about(QLatin1StringView type, const Invite& invite)
{
    return {{TYPE, type}, {QStringLiteral("invite"), write(invite)}};
}

QJsonObject write_snapshot(const QList<Invite>& invites)
{
    QJsonArray list;
    for (const Invite& i : invites) list.append(write(i));
    return {{TYPE, SNAPSHOT}, {QStringLiteral("invites"), list}};
}

QList<Invite> read_snapshot(const QJsonObject& message)
{
    QList<Invite> out;
    // A value that is not an array iterates as an empty one. An entry that is not an object
    // becomes an empty object, which read_invite refuses for its missing id, so it is dropped
    // without losing the entries around it.
    for (const QJsonValue& v : message.value(QStringLiteral("invites")).toArray())
        if (auto i = read_invite(v.toObject())) out.append(*i);
    return out;
}

QJsonObject write_error(const QString& message, const QString& invite_id)
{
    QJsonObject o{{TYPE, ERROR}, {QStringLiteral("message"), message}};
    if (!invite_id.isEmpty()) o.insert(QStringLiteral("invite_id"), invite_id);
    return o;
}

}  // namespace protocol::invites
