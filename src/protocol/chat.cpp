/*
 * Converts a match's chat messages between structs and JSON. Readers go through Fields and return
 * the struct or an error from done(); match_of instead peeks at the raw object without validating
 * it. A history is built from complete line messages, so write(Line) and read_line serve both a
 * single line and the kept list.
 */
#include "protocol/chat.h"

#include <QJsonArray>

#include "protocol/fields.h"

namespace protocol::chat {

namespace {

constexpr QLatin1StringView MATCH_ID{"match_id"};
constexpr QLatin1StringView FROM_COLOR{"from_color"};
constexpr QLatin1StringView NICKNAME{"nickname"};
constexpr QLatin1StringView TEXT{"text"};
constexpr QLatin1StringView EMOTE_ID{"emote"};
constexpr QLatin1StringView ID{"id"};
constexpr QLatin1StringView MESSAGES{"messages"};
constexpr QLatin1StringView MESSAGE{"message"};

void read_line_fields(Fields& f, Line& l)
{
    l.match_id = f.text(MATCH_ID);
    l.from_color = f.text(FROM_COLOR);
    // The colour is judged only if the reads so far succeeded, so a missing field isn't also
    // reported as a wrong colour. Case counts: "W" is refused.
    if (f.ok() && l.from_color != u"w" && l.from_color != u"b")
        f.refuse(FROM_COLOR, "is not \"w\" or \"b\"");
    l.nickname = f.text(NICKNAME);
    l.text = f.text(TEXT);
    l.emote = f.optional_text(EMOTE_ID);
}

}  // namespace

QJsonObject write(const Line& line)
{
    QJsonObject m{{TYPE, MSG},
                  {MATCH_ID, line.match_id},
                  {FROM_COLOR, line.from_color},
                  {NICKNAME, line.nickname},
                  {TEXT, line.text}};
    if (!line.emote.isEmpty()) m.insert(EMOTE_ID, line.emote);
    return m;
}

chess::Result<Line> read_line(const QJsonObject& message)
{
    Fields f(message, MSG);
    Line l;
    read_line_fields(f, l);
    return f.done(std::move(l));
}

QJsonObject write(const Send& send)
{
    return {{TYPE, SEND}, {MATCH_ID, send.match_id}, {TEXT, send.text}};
}

chess::Result<Send> read_send(const QJsonObject& message)
{
    Fields f(message, SEND);
    Send s;
    s.match_id = f.text(MATCH_ID);
    s.text = f.text(TEXT);
    return f.done(std::move(s));
}

QJsonObject write(const Emote& emote)
{
    return {{TYPE, EMOTE}, {MATCH_ID, emote.match_id}, {ID, emote.id}};
}

chess::Result<Emote> read_emote(const QJsonObject& message)
{
    Fields f(message, EMOTE);
    Emote e;
    e.match_id = f.text(MATCH_ID);
    e.id = f.text(ID);
    return f.done(std::move(e));
}

QJsonObject write(const History& history)
{
    QJsonArray lines;
    // Each entry keeps its own TYPE, because read_history passes the entries to read_line as full
    // messages.
    for (const Line& l : history.messages) lines.append(write(l));
    return {{TYPE, HISTORY}, {MATCH_ID, history.match_id}, {MESSAGES, lines}};
}

chess::Result<History> read_history(const QJsonObject& message)
{
    Fields f(message, HISTORY);
    History h;
    h.match_id = f.text(MATCH_ID);
    for (const QJsonValue& v : f.array(MESSAGES)) {
        // A value that isn't an object becomes an empty one here and is left to read_line to turn
        // down.
        const auto line = read_line(v.toObject());
        if (!line) {
            // One bad line refuses the whole history; the line's own error gives way to this
            // general text.
            f.refuse(MESSAGES, "holds a line that is not a chat line");
            break;
        }
        h.messages.append(*line);
    }
    return f.done(std::move(h));
}

QJsonObject write(const Error& error)
{
    QJsonObject m{{TYPE, ERROR}, {MESSAGE, error.message}};
    if (!error.match_id.isEmpty()) m.insert(MATCH_ID, error.match_id);
    return m;
}

chess::Result<Error> read_error(const QJsonObject& message)
{
    Fields f(message, ERROR);
    Error e;
    e.message = f.text(MESSAGE);
    e.match_id = f.optional_text(MATCH_ID);
    return f.done(std::move(e));
}

QJsonObject write_about(QLatin1StringView type, const QString& match_id)
{
    return {{TYPE, type}, {MATCH_ID, match_id}};
}

// An absent or non-string id gives an empty string, so this can be called before the message's
// type has been dealt with.
QString match_of(const QJsonObject& message)
{
    return message.value(MATCH_ID).toString();
}

}  // namespace protocol::chat
