/*
 * Round-trips the chat messages and checks that damaged copies are refused by field name. A
 * history holds the same Line values that travel alone as chat_msg, so both samples are reused
 * inside it. The second test pins which keys vanish when their value is empty.
 */
#include "protocol/chat.h"

#include <QJsonArray>

#include "reader_cases.h"

namespace protocol_test {
namespace {

using namespace protocol::chat;

// write is overloaded, so its bare name cannot be handed to round_trip; naming T picks the
// overload.
template <class T>
auto writer()
{
    return [](const T& r) { return write(r); };
}

TEST(ChatWire, ReadersTakeWhatTheWritersWriteAndRefuseBrokenCopies)
{
    const Line line{"ab12", "w", "Heron", "Boa sorte!", "emote_boa_sorte"};
    const Line typed{"ab12", "b", "Iara", "Obrigada", ""};
    // One broken line refuses the whole history, and the error must name messages, the outer key.
    check({
        {"chat_msg",
         write(line),
         round_trip(read_line, writer<Line>()),
         {wrong_type("chat_send"), without("text"), without("from_color"),
          with("from_color", "white", "a word"), with("emote", 1, "a number")}},
        {"chat_send",
         write(Send{"ab12", "oi"}),
         round_trip(read_send, writer<Send>()),
         {wrong_type("chat_msg"), without("match_id"), with("text", QJsonArray{}, "a list")}},
        {"chat_emote",
         write(Emote{"ab12", "emote_ola"}),
         round_trip(read_emote, writer<Emote>()),
         {wrong_type("chat_send"), without("id")}},
        {"chat_history",
         write(History{"ab12", {line, typed}}),
         round_trip(read_history, writer<History>()),
         {wrong_type("chat_msg"), without("messages"),
          with("messages", QJsonArray{QJsonObject{{"type", "chat_msg"}}}, "a broken line")}},
        {"chat_error",
         write(Error{"Calma!", "ab12"}),
         round_trip(read_error, writer<Error>()),
         {wrong_type("error"), without("message")}},
    });
}

TEST(ChatWire, ALineIsAnEmoteOnlyWhenItSaysSo)
{
    // An empty emote is left out, not sent as "". Keys come out in alphabetical order, as
    // QJsonObject keeps them.
    EXPECT_EQ(
        wire(write(Line{"m", "b", "Iara", "oi", ""})),
        R"({"from_color":"b","match_id":"m","nickname":"Iara","text":"oi","type":"chat_msg"})");
    // Outside a match the refusal names none.
    EXPECT_EQ(wire(write(Error{"Fora.", ""})), R"({"message":"Fora.","type":"chat_error"})");
}

}  // namespace
}  // namespace protocol_test
