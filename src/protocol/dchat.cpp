/*
 * Turns the direct chat's messages into JSON and back. The write functions build outgoing objects,
 * while message_of, chat_of, msg_of and error_of read incoming ones leniently, so a damaged field
 * becomes an empty or default value instead of a failure. A whole chat passes through the same
 * per-message functions as a single message, which keeps one format for both. read_send is the
 * strict one: it reads through Fields and gives back a value or the first problem.
 */
#include "protocol/dchat.h"

#include <QJsonArray>

#include "protocol/fields.h"
#include "protocol/text.h"

namespace protocol::dchat {

namespace {

constexpr QLatin1StringView CHAT{"chat"};
constexpr QLatin1StringView MESSAGES{"messages"};
constexpr QLatin1StringView OPEN_FIELD{"open"};
constexpr QLatin1StringView ADMIN_NAME{"admin_name"};
constexpr QLatin1StringView MSG_FIELD{"msg"};
constexpr QLatin1StringView ID{"id"};
constexpr QLatin1StringView FROM{"from"};
constexpr QLatin1StringView TEXT{"text"};
constexpr QLatin1StringView EMOTE{"emote"};
constexpr QLatin1StringView GIFT{"gift"};
constexpr QLatin1StringView TS{"ts"};
constexpr QLatin1StringView KIND{"kind"};
constexpr QLatin1StringView AMOUNT{"amount"};
constexpr QLatin1StringView ITEM_KIND{"item_kind"};
constexpr QLatin1StringView ITEM{"item"};
constexpr QLatin1StringView KIND_LABEL{"kind_label"};
constexpr QLatin1StringView NAME{"name"};
constexpr QLatin1StringView CODE{"code"};
constexpr QLatin1StringView MESSAGE{"message"};

// A fraction such as 2.5, a number outside int or a value of another type gives 0, so a result of
// 0 may also mean that nothing usable was there.
int whole_or_zero(const QJsonValue& v)
{
    return is_whole(v) ? v.toInt() : 0;
}

}  // namespace

TextProblem text_problem(const QString& trimmed)
{
    // An emoji stored as two UTF-16 units is one code point: 600 of them count as 600 here and
    // fit, though trimmed.size() would say 1200.
    const QList<uint> points = trimmed.toUcs4();
    if (points.isEmpty()) return TextProblem::Empty;
    if (points.size() > TEXT_MAX) return TextProblem::TooLong;
    // Controls, text turned around, or nothing that shows.
    if (!protocol::text::fit(trimmed)) return TextProblem::Control;
    return TextProblem::None;
}

QJsonObject write(const Gift& g)
{
    QJsonObject o{{KIND, g.kind}};
    // Just one side is written, so an amount set on an item gift, or an item set on a crowns gift,
    // is lost on the wire and reads back as its default.
    if (g.is_crowns()) {
        o.insert(AMOUNT, g.amount);
    } else {
        o.insert(ITEM_KIND, g.item_kind);
        o.insert(ITEM, g.item);
    }
    if (!g.kind_label.isEmpty()) o.insert(KIND_LABEL, g.kind_label);
    if (!g.name.isEmpty()) o.insert(NAME, g.name);
    return o;
}

QJsonObject write(const Message& m)
{
    QJsonObject o{{ID, m.id}, {FROM, m.from}, {TEXT, m.text}, {TS, m.ts}};
    if (!m.emote.isEmpty()) o.insert(EMOTE, m.emote);
    if (m.gift) o.insert(GIFT, write(*m.gift));
    return o;
}

Message message_of(const QJsonObject& r)
{
    Message m;
    m.id = whole_or_zero(r.value(ID));
    m.from = r.value(FROM).toString();
    m.text = r.value(TEXT).toString();
    m.emote = r.value(EMOTE).toString();
    m.ts = r.value(TS).toString();
    // An empty object still makes a gift, with blank fields; null or a missing key leaves m.gift
    // unset.
    if (const QJsonValue g = r.value(GIFT); g.isObject()) {
        const QJsonObject o = g.toObject();
        Gift gift;
        gift.kind = o.value(KIND).toString();
        gift.amount = whole_or_zero(o.value(AMOUNT));
        gift.item_kind = o.value(ITEM_KIND).toString();
        gift.item = o.value(ITEM).toString();
        gift.kind_label = o.value(KIND_LABEL).toString();
        gift.name = o.value(NAME).toString();
        m.gift = gift;
    }
    return m;
}

QJsonObject write(const Chat& chat)
{
    QJsonArray messages;
    for (const Message& m : chat.messages) messages.append(write(m));
    return {
        {TYPE, OPEN},
        {CHAT, QJsonObject{
                   {MESSAGES, messages}, {OPEN_FIELD, chat.open}, {ADMIN_NAME, chat.admin_name}}}};
}

Chat chat_of(const QJsonObject& message)
{
    Chat chat;
    const QJsonObject c = message.value(CHAT).toObject();
    // Entries that are not objects are skipped, and the rest keep their order.
    for (const QJsonValue& v : c.value(MESSAGES).toArray())
        if (v.isObject()) chat.messages.append(message_of(v.toObject()));
    // A missing or mistyped flag counts as open; it takes an explicit false to read the chat as
    // closed.
    chat.open = c.value(OPEN_FIELD).toBool(true);
    if (const QString name = c.value(ADMIN_NAME).toString(); !name.isEmpty())
        chat.admin_name = name;
    return chat;
}

QJsonObject write_msg(const Message& message)
{
    return {{TYPE, MSG}, {MSG_FIELD, write(message)}};
}

std::optional<Message> msg_of(const QJsonObject& message)
{
    const QJsonValue v = message.value(MSG_FIELD);
    if (!v.isObject()) return std::nullopt;
    return message_of(v.toObject());
}

QJsonObject write_closed()
{
    return protocol::message(CLOSED);
}

QJsonObject write(const Error& e)
{
    return {{TYPE, ERROR}, {CODE, e.code}, {MESSAGE, e.message}};
}

Error error_of(const QJsonObject& message)
{
    // The type is not checked here, so the caller must already know that this is an error message.
    return {message.value(CODE).toString(), message.value(MESSAGE).toString()};
}

QJsonObject write(const Send& s)
{
    QJsonObject o{{TYPE, SEND}, {TEXT, s.text}};
    if (!s.emote.isEmpty()) o.insert(EMOTE, s.emote);
    return o;
}

chess::Result<Send> read_send(const QJsonObject& message)
{
    Fields f(message, SEND);
    Send s;
    // Read before the text because it decides whether text is required: with an emote the text may
    // be missing or null, without one a missing text is refused.
    s.emote = f.optional_text(EMOTE);
    // An emote's text is its label, which the server takes from the catalog.
    s.text = s.emote.isEmpty() ? f.text(TEXT) : f.optional_text(TEXT);
    return f.done(std::move(s));
}

}  // namespace protocol::dchat
