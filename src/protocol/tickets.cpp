/*
 * Builds and reads the support ticket messages. Tickets and lists are read leniently, with
 * defaults for bad values, while read_send checks a player's message field by field and answers
 * with either the send or a text to show. A single ticket has one JSON form, made by
 * write(Ticket), which both the list and the update embed, so a new ticket field needs a change
 * only there and in read_ticket.
 */
#include "protocol/tickets.h"

#include <QJsonArray>

#include "protocol/fields.h"
#include "protocol/text.h"

namespace protocol::tickets {

namespace {

QString text_of(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1StringView(key));
    return v.isString() ? v.toString() : QString();
}

}  // namespace

QString category_label(const QString& id)
{
    for (const Category& c : CATEGORIES)
        if (c.id == id) return QString::fromUtf8(c.label);
    // The empty label doubles as the "unknown id" answer that read_send relies on, so no category
    // may have an empty label.
    return {};
}

QJsonObject write(const Ticket& t)
{
    return {{QStringLiteral("ticket_id"), t.ticket_id},
            {QStringLiteral("category_label"), t.category_label},
            {QStringLiteral("subject"), t.subject},
            {QStringLiteral("message"), t.message},
            {QStringLiteral("status"), t.status},
            {QStringLiteral("created_at"), t.created_at},
            {QStringLiteral("reply"), t.reply}};
}

std::optional<Ticket> read_ticket(const QJsonValue& value)
{
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    Ticket t;
    t.ticket_id = text_of(o, "ticket_id");
    t.category_label = text_of(o, "category_label");
    t.subject = text_of(o, "subject");
    t.message = text_of(o, "message");
    const QString status = text_of(o, "status");
    t.status = (status == ANSWERED || status == CLOSED) ? status : QString(OPEN);
    t.created_at = text_of(o, "created_at");
    t.reply = text_of(o, "reply");
    return t;
}

QJsonObject write(const Send& s)
{
    return {{TYPE, SEND},
            {QStringLiteral("category"), s.category},
            {QStringLiteral("subject"), s.subject},
            {QStringLiteral("message"), s.message},
            {QStringLiteral("context"), s.context}};
}

// Stops at the first field that fails, in the order category, subject, message. Either `send` is
// set and `problem` is empty, or the other way round.
SendCheck read_send(const QJsonObject& message)
{
    SendCheck out;
    const QJsonValue category = message.value(QLatin1StringView("category"));
    const QJsonValue subject = message.value(QLatin1StringView("subject"));
    const QJsonValue text = message.value(QLatin1StringView("message"));
    Send s;
    s.category = category.toString();
    if (!category.isString() || category_label(s.category).isEmpty()) {
        out.problem = QStringLiteral("Escolha o TIPO da mensagem.");
        return out;
    }
    // The subject is optional: missing and null pass and become an empty string below. A number or
    // an object is refused.
    if (!subject.isUndefined() && !subject.isNull() && !subject.isString()) {
        out.problem = QStringLiteral("Assunto inválido.");
        return out;
    }
    s.subject = subject.toString().trimmed();
    // Length is measured after trimming, in UTF-16 units. fit() returns false for an empty text,
    // so an empty subject must bypass it. Line breaks are not let through here, and a subject that
    // fails fit() gets the same text as one that is too long.
    if (s.subject.size() > SUBJECT_MAX ||
        (!s.subject.isEmpty() && !protocol::text::fit(s.subject))) {
        out.problem = QStringLiteral("O assunto pode ter até %1 letras.").arg(SUBJECT_MAX);
        return out;
    }
    s.message = text.toString().trimmed();
    // Both limits are inclusive and apply to the trimmed text: "  oi!  " counts 3 and is refused,
    // being under 5. Line breaks and tabs inside the message are allowed.
    if (!text.isString() || s.message.size() < MESSAGE_MIN || s.message.size() > MESSAGE_MAX ||
        !protocol::text::fit(s.message, true)) {
        out.problem = QStringLiteral("A mensagem precisa ter de %1 a %2 letras.")
                          .arg(MESSAGE_MIN)
                          .arg(MESSAGE_MAX);
        return out;
    }
    const QJsonValue context = message.value(QLatin1StringView("context"));
    // A context of another type is ignored and leaves an empty object; it does not refuse the
    // send.
    if (context.isObject()) s.context = context.toObject();
    out.send = s;
    return out;
}

QJsonObject write(const List& list)
{
    QJsonArray items;
    for (const Ticket& t : list.items) items.append(write(t));
    return {{TYPE, LIST}, {QStringLiteral("available"), list.available},
            {QStringLiteral("items"), items}};
}

List read_list(const QJsonObject& message)
{
    List out;
    out.available = message.value(QLatin1StringView("available")).toBool(false);
    // Entries that are not objects are skipped.
    for (const QJsonValue& v : message.value(QLatin1StringView("items")).toArray())
        if (auto t = read_ticket(v)) out.items.append(*t);
    return out;
}

QJsonObject ask_list()
{
    return message(LIST);
}

QJsonObject write_update(const Ticket& ticket)
{
    return {{TYPE, UPDATE}, {QStringLiteral("ticket"), write(ticket)}};
}

QJsonObject write_ok()
{
    return message(OK);
}

QJsonObject write_error(const QString& text)
{
    return {{TYPE, ERROR}, {QStringLiteral("message"), text}};
}

}  // namespace protocol::tickets
