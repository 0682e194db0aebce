/*
 * Tests two opposite attitudes to bad input in the dchat messages. What a client sends is read
 * strictly, and a field of the wrong type refuses it. The window messages are read leniently:
 * chat_of falls back to defaults part by part, and msg_of gives up only when there is no message
 * object. Text that reads well is judged separately by text_problem, which the last test covers.
 */
#include "protocol/dchat.h"

#include <QJsonArray>

#include "reader_cases.h"

namespace protocol_test {
namespace {

namespace dchat = protocol::dchat;

TEST(DchatWire, ASendIsReadForItsTextOrEmoteOnly)
{
    // An absent emote is fine, but one of the wrong type refuses the send even when there is text
    // to show.
    check({
        {"dchat_send text",
         dchat::write(dchat::Send{"Olá", {}}),
         round_trip(dchat::read_send, [](const dchat::Send& s) { return dchat::write(s); }),
         {wrong_type("dchat_get"), without("text"), with("text", 5, "a number"),
          with("emote", 3, "a number")}},
        {"dchat_send emote",
         dchat::write(dchat::Send{"Lenda!", "emote_lenda"}),
         round_trip(dchat::read_send, [](const dchat::Send& s) { return dchat::write(s); }),
         {with("emote", QJsonObject{}, "an object")}},
    });
    // Whatever else a client puts in is not part of what is read.
    QJsonObject sly = dchat::write(dchat::Send{"Oi", {}});
    // Unknown keys are dropped without a refusal, so a sender cannot claim to be someone else or
    // attach a gift: the result equals a plain Send of the same text.
    sly.insert("from", "admin");
    sly.insert("gift", QJsonObject{{"kind", "crowns"}, {"amount", 50}});
    EXPECT_EQ(*dchat::read_send(sly), (dchat::Send{"Oi", {}}));
    EXPECT_EQ(wire(dchat::write(dchat::Send{"Lenda!", "emote_lenda"})),
              R"({"emote":"emote_lenda","text":"Lenda!","type":"dchat_send"})");
}

TEST(DchatWire, TheWindowReadsMalformedPartsAsEmpty)
{
    dchat::Message gift{3,
                        "admin",
                        "Presente",
                        {},
                        dchat::Gift{"crowns", 50, {}, {}, "Coroas", {}},
                        "2027-01-01T10:00:00Z"};
    dchat::Chat chat{{gift}, false, "Equipe"};
    // Here the structs themselves are compared, so a member lost on the way shows up directly.
    EXPECT_EQ(dchat::chat_of(dchat::write(chat)), chat);
    EXPECT_EQ(dchat::msg_of(dchat::write_msg(gift)), gift);

    // An expected value of {} is a default Chat. Parts fail alone: with messages unreadable, open
    // is still read as false and the name takes its default, which an empty admin_name does too.
    const struct {
        const char* name;
        QJsonObject message;
        dchat::Chat read;
    } chats[] = {
        {"no chat", {{"type", "dchat_open"}}, {}},
        {"chat not an object", {{"type", "dchat_open"}, {"chat", 3}}, {}},
        {"messages not an array",
         {{"type", "dchat_open"}, {"chat", QJsonObject{{"messages", "x"}, {"open", false}}}},
         {{}, false, "Veldor"}},
        {"a message not an object",
         {{"type", "dchat_open"}, {"chat", QJsonObject{{"messages", QJsonArray{1, "x"}}}}},
         {}},
        {"empty name", {{"type", "dchat_open"}, {"chat", QJsonObject{{"admin_name", ""}}}}, {}},
    };
    for (const auto& c : chats) EXPECT_EQ(dchat::chat_of(c.message), c.read) << c.name;

    // A msg that is no object yields nothing, while an object with odd fields still yields a
    // message: id 2.5 becomes 0, text 7 becomes empty and gift 50 becomes no gift.
    EXPECT_FALSE(dchat::msg_of({{"type", "dchat_msg"}, {"msg", "oi"}}));
    const auto odd = dchat::msg_of(
        {{"type", "dchat_msg"},
         {"msg", QJsonObject{{"id", 2.5}, {"from", "admin"}, {"text", 7}, {"gift", 50}}}});
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->id, 0);
    EXPECT_TRUE(odd->text.isEmpty());
    EXPECT_FALSE(odd->gift);
    EXPECT_TRUE(odd->is_admin());
}

TEST(DchatWire, TextsAreJudgedInCharacters)
{
    // Length is counted in code points, not UTF-16 units: 999 letters and one emoji make 1001
    // units but 1000 characters, and pass. A joiner is refused only when nothing visible stands
    // with it, whereas direction overrides and isolates are refused even among letters.
    const struct {
        const char* name;
        QString text;
        dchat::TextProblem problem;
    } cases[] = {
        {"empty", "", dchat::TextProblem::Empty},
        {"one", "a", dchat::TextProblem::None},
        {"the longest", QString(1000, QLatin1Char('a')), dchat::TextProblem::None},
        {"one too many", QString(1001, QLatin1Char('a')), dchat::TextProblem::TooLong},
        {"emoji count once", QString(999, QLatin1Char('a')) + QStringLiteral("🙂"),
         dchat::TextProblem::None},
        {"a bell", QStringLiteral("oi\u0007"), dchat::TextProblem::Control},
        {"a line break", QStringLiteral("oi\ntudo"), dchat::TextProblem::Control},
        // Nothing that shows, or text turned around, is refused as a name would be; letters
        // written right to left and joined emoji show, and pass.
        {"only a zero-width space", QStringLiteral("\u200B"), dchat::TextProblem::Control},
        {"only joiners, fillers and a soft hyphen", QStringLiteral("\u200D\u2060 \u3164\u00AD"),
         dchat::TextProblem::Control},
        {"a format character alone", QStringLiteral("\U000E0041"), dchat::TextProblem::Control},
        {"a right-to-left override", QStringLiteral("oi \u202Eodnum"), dchat::TextProblem::Control},
        {"a left-to-right isolate", QStringLiteral("\u2066oi\u2069"), dchat::TextProblem::Control},
        {"arabic letters", QStringLiteral("\u0645\u0631\u062D\u0628\u0627"),
         dchat::TextProblem::None},
        {"a family emoji joined", QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"),
         dchat::TextProblem::None},
        {"a heart with its emoji selector", QStringLiteral("\u2764\uFE0F"),
         dchat::TextProblem::None},
    };
    for (const auto& c : cases) EXPECT_EQ(dchat::text_problem(c.text), c.problem) << c.name;
}

}  // namespace
}  // namespace protocol_test
