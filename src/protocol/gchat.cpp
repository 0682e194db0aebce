/*
 * Builds and reads the messages of a chat that is split into channels. Most builders start from
 * typed, which sets the type, and add their own fields; a chat message starts from as_entry
 * instead and gets its type in write. The history and online readers report no problems and
 * replace unusable values with defaults. read_send is the one that judges its input, returning the
 * trimmed text and channel together with a code and a Portuguese sentence when something is
 * refused.
 */
#include "protocol/gchat.h"

#include <algorithm>

#include <QJsonArray>

#include "protocol/text.h"

namespace protocol::gchat {

namespace {

QJsonObject typed(QLatin1StringView type)
{
    return {{QStringLiteral("type"), QString(type)}};
}

}  // namespace

bool known_channel(const QString& id)
{
    // The comparison is exact, so a channel id in another letter case is unknown.
    for (const QLatin1StringView c : CHANNELS)
        if (c == id) return true;
    return false;
}

QString channel_of(const QJsonObject& message)
{
    const QString c = message.value(QLatin1StringView("channel")).toString();
    // A missing, mistyped or unknown channel becomes GERAL here, whereas read_send refuses the
    // same input.
    return known_channel(c) ? c : QString(GERAL);
}

// Leaves the type out; write adds it, so a change to the fields here also changes the message that
// is sent.
QJsonObject as_entry(const Message& m)
{
    return {{QStringLiteral("id"), m.id},
            {QStringLiteral("user_id"), m.user_id},
            {QStringLiteral("nickname"), m.nickname},
            {QStringLiteral("title"), m.title},
            {QStringLiteral("ts"), m.ts},
            {QStringLiteral("text"), m.text},
            {QStringLiteral("channel"), m.channel}};
}

QJsonObject write(const Message& m)
{
    QJsonObject o = as_entry(m);
    o.insert(QStringLiteral("type"), QString(MSG));
    return o;
}

QJsonObject write(const History& h)
{
    QJsonArray list;
    // Entries are raw objects, copied without checking their fields.
    for (const QJsonObject& m : h.messages) list.append(m);
    QJsonObject o = typed(HISTORY);
    o.insert(QStringLiteral("messages"), list);
    o.insert(QStringLiteral("can_send"), h.can_send);
    o.insert(QStringLiteral("online"), h.online);
    return o;
}

History read_history(const QJsonObject& message)
{
    History h;
    const QJsonValue list = message.value(QLatin1StringView("messages"));
    // Only entries that are not objects are dropped. The others are kept whole, unknown fields
    // included, so whoever uses them must allow for missing or mistyped ones.
    if (list.isArray())
        for (const QJsonValue& v : list.toArray())
            if (v.isObject()) h.messages.append(v.toObject());
    h.can_send = message.value(QLatin1StringView("can_send")).toBool(false);
    h.online = message.value(QLatin1StringView("online")).toInt(0);
    return h;
}

QJsonObject join()
{
    return typed(JOIN);
}

QJsonObject leave()
{
    return typed(LEAVE);
}

QJsonObject send(const QString& text, const QString& channel)
{
    QJsonObject o = typed(SEND);
    o.insert(QStringLiteral("text"), text);
    o.insert(QStringLiteral("channel"), channel);
    return o;
}

QJsonObject report(qint64 id)
{
    QJsonObject o = typed(REPORT);
    o.insert(QStringLiteral("id"), id);
    return o;
}

QJsonObject write_error(QLatin1StringView code, const QString& message)
{
    QJsonObject o = typed(ERROR);
    o.insert(QStringLiteral("code"), QString(code));
    o.insert(QStringLiteral("message"), message);
    return o;
}

QJsonObject write_reported(qint64 id)
{
    QJsonObject o = typed(REPORTED);
    o.insert(QStringLiteral("id"), id);
    return o;
}

QJsonObject write_online(int online)
{
    QJsonObject o = typed(ONLINE);
    o.insert(QStringLiteral("online"), online);
    return o;
}

int read_online(const QJsonObject& message)
{
    // A missing or mistyped count gives 0, and a negative one such as -3 is raised to 0.
    return std::max(0, message.value(QLatin1StringView("online")).toInt(0));
}

SendCheck read_send(const QJsonObject& message)
{
    SendCheck c;
    const QJsonValue text = message.value(QLatin1StringView("text"));
    const QJsonValue channel = message.value(QLatin1StringView("channel"));
    // Trimming comes before the checks, so "  oi  " is judged and returned as "oi" and a text of
    // spaces alone counts as empty.
    c.text = text.isString() ? text.toString().trimmed() : QString();
    c.channel = channel.isString() ? channel.toString() : QString();
    // Checked first and returned at once, so with both a bad channel and a bad text only the
    // channel is reported.
    if (!known_channel(c.channel)) {
        c.code = QString(BAD_CHANNEL);
        c.problem = QStringLiteral("Canal desconhecido.");
        return c;
    }
    const bool control = !c.text.isEmpty() && !protocol::text::fit(c.text);
    if (c.text.isEmpty() || c.text.size() > TEXT_MAX || control) {
        c.code = QString(BAD_TEXT);
        // The order picks the sentence: empty first, then unfit characters, and what remains can
        // only be too long. A text that is both too long and unfit is told about its characters.
        c.problem = c.text.isEmpty() ? QStringLiteral("Escreva uma mensagem.")
                    : control        ? QStringLiteral("A mensagem tem caracteres inválidos.")
                                     : QStringLiteral("A mensagem passa de 200 caracteres.");
    }
    // When both checks pass, code and problem are still as SendCheck set them up.
    return c;
}

}  // namespace protocol::gchat
