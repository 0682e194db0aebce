// The match chat on the stand-in: only the two seated players may read or write it, texts
// and emotes are checked, both players get every line, and reports are kept.
#include <QJsonArray>

#include "server_fixture.h"
#include "standin/match_engine.h"

namespace standin_test {
namespace {

// Plays the chat of one live casual match over the links of two guests and checks what each side
// receives. SetUp queues both, waits until they are paired and keeps the match id, with `white`
// and `black` sorted by the colour the server dealt. A test then sends on one link and waits on
// both. Waiting takes a message off its link, so an unread line is what the next wait for that
// type returns, and tests must collect lines in the order they were sent.
class ChatTest : public ServerFixture {
protected:
    std::unique_ptr<Ws> white, black;
    QString id;

    void SetUp() override
    {
        ServerFixture::SetUp();
        auto& e = server->game().matches();
        // Set before anyone queues, because the match is made as soon as the second player joins.
        e.settings.start_ms = 0;
        e.settings.ai_level = "easy";
        white = guest();
        black = guest();
        white->send({{"type", "casual_queue"}, {"mode", "casual_5min"}});
        // White has to be in the queue before Black joins, so that Black's arrival makes the pair.
        ASSERT_FALSE(white->wait("casual_queued").isEmpty());
        black->send({{"type", "casual_queue"}, {"mode", "casual_5min"}});
        const QJsonObject a = white->wait("casual_found");
        const QJsonObject b = black->wait("casual_found");
        ASSERT_FALSE(a.isEmpty());
        ASSERT_FALSE(b.isEmpty());
        id = text(a, "match_id");
        // The order of queueing does not settle the colours. If the first link was told "b", the
        // two are swapped, so that from here on `white` really plays "w".
        if (text(a, "you") != "w") std::swap(white, black);
    }
    // Uses EXPECT and not ASSERT, since the fatal googletest macros only work in functions that
    // return void.
    std::unique_ptr<Ws> guest()
    {
        auto ws = link();
        EXPECT_FALSE(ws->ask({{"type", "guest_auth"}}, "guest_state").isEmpty());
        return ws;
    }
    // Returns the sender's own copy of the line, or an empty object if none arrives in time.
    // Earlier lines must have been read from this link first, or one of them is returned instead.
    QJsonObject say(Ws* who, const QString& words)
    {
        who->send({{"type", "chat_send"}, {"match_id", id}, {"text", words}});
        return who->wait("chat_msg");
    }
};

TEST_F(ChatTest, BothPlayersGetEveryLineAndTheHistoryOnSync)
{
    // The spaces around the words are trimmed before the line goes out, and the sender gets the
    // line back too.
    const QJsonObject echo = say(white.get(), "  boa partida  ");
    EXPECT_EQ(text(echo, "text"), "boa partida");
    EXPECT_EQ(text(echo, "from_color"), "w");
    EXPECT_EQ(text(echo, "match_id"), id);
    EXPECT_FALSE(text(echo, "nickname").isEmpty());
    // The whole object is compared: both players receive the same message, with nothing adapted to
    // the reader.
    EXPECT_EQ(black->wait("chat_msg"), echo);
    black->send({{"type", "chat_emote"}, {"match_id", id}, {"id", "emote_ola"}});
    const QJsonObject emote = white->wait("chat_msg");
    EXPECT_EQ(text(emote, "emote"), "emote_ola");
    // An emote carries its caption as text next to its id.
    EXPECT_EQ(text(emote, "text"), "Olá!");
    EXPECT_EQ(text(emote, "from_color"), "b");
    const QJsonObject history = black->ask({{"type", "chat_sync"}, {"match_id", id}}, "chat_history");
    const QJsonArray lines = history.value("messages").toArray();
    // The emote counts as a line like any other, and the history runs from oldest to newest.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].toObject(), echo);
    EXPECT_EQ(lines[1].toObject(), emote);
}

TEST_F(ChatTest, StrangersAndBadMessagesAreRefused)
{
    auto stranger = guest();
    struct Case {
        const char* name;
        Ws* who;
        QJsonObject msg;
    } cases[] = {
        {"stranger writes", stranger.get(), {{"type", "chat_send"}, {"match_id", id}, {"text", "oi"}}},
        {"stranger reads", stranger.get(), {{"type", "chat_sync"}, {"match_id", id}}},
        {"stranger emotes", stranger.get(), {{"type", "chat_emote"}, {"match_id", id}, {"id", "emote_ola"}}},
        {"stranger reports", stranger.get(), {{"type", "chat_report"}, {"match_id", id}}},
        {"no match id", white.get(), {{"type", "chat_send"}, {"text", "oi"}}},
        {"unknown match", white.get(), {{"type", "chat_send"}, {"match_id", "x"}, {"text", "oi"}}},
        {"blank text", white.get(), {{"type", "chat_send"}, {"match_id", id}, {"text", "   \n "}}},
        {"over-long text", white.get(), {{"type", "chat_send"}, {"match_id", id}, {"text", QString(201, 'a')}}},
        {"only a zero-width space", white.get(), {{"type", "chat_send"}, {"match_id", id}, {"text", QStringLiteral("\u200B")}}},
        {"a right-to-left override", white.get(), {{"type", "chat_send"}, {"match_id", id}, {"text", QStringLiteral("gg \u202Eodnum")}}},
        {"unknown emote", white.get(), {{"type", "chat_emote"}, {"match_id", id}, {"id", "emote_nope"}}},
        // A store emote the guest never bought.
        {"emote not owned", white.get(), {{"type", "chat_emote"}, {"match_id", id}, {"id", "emote_uau"}}},
    };
    // Each case waits for its own error before the next one is sent, so a missing refusal is
    // reported under the right name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.who->send(c.msg);
        EXPECT_FALSE(c.who->wait("chat_error").isEmpty());
    }
    // Nothing of it reached anyone, and nobody else learnt of the match.
    EXPECT_TRUE(white->wait("chat_msg", 200).isEmpty());
    // Shorter than the wait before it, because a stray line would already have had those 200 ms to
    // arrive here as well.
    EXPECT_TRUE(black->wait("chat_msg", 50).isEmpty());
    EXPECT_TRUE(stranger->wait("chat_history", 50).isEmpty());
    // Exactly 200 characters pass, line breaks flattened.
    const QString longest = QString(199, 'a') + QLatin1Char('b');
    // 199 times "a" and a final "b" make 200, one less than the refused text above. The "b" at the
    // end shows that the text is not cut short.
    EXPECT_EQ(text(say(white.get(), longest), "text"), longest);
    EXPECT_EQ(text(say(white.get(), "um\ndois"), "text"), "um dois");
}

TEST_F(ChatTest, ASenderIsHeldToARate)
{
    int sent = 0;
    // Sends two more than the limit without moving `now`, so nothing refills in between. With a
    // burst of 5, say, 7 would go out, 5 would be delivered and 2 refused.
    for (int i = 0; i < standin::MatchChatService::BURST + 2; ++i) {
        white->send({{"type", "chat_send"}, {"match_id", id}, {"text", QString::number(i)}});
        ++sent;
    }
    const QJsonObject refused = white->wait("chat_error");
    EXPECT_EQ(text(refused, "match_id"), id);
    // Counted on the receiving side; the loop ends at the first 300 ms of silence.
    int delivered = 0;
    while (!black->wait("chat_msg", 300).isEmpty()) ++delivered;
    EXPECT_EQ(delivered, standin::MatchChatService::BURST);
    // Time refills it.
    now += 60;
    EXPECT_FALSE(say(white.get(), "depois").isEmpty());
}

TEST_F(ChatTest, AReportIsKeptWithTheReportedLinesAndConfirmedOnce)
{
    say(black.get(), "linha ruim");
    // Takes Black's line off White's link. Otherwise the next `say` would return it in place of
    // White's own.
    white->wait("chat_msg");
    say(white.get(), "minha");
    const QJsonObject ok = white->ask({{"type", "chat_report"}, {"match_id", id}}, "chat_report_ok");
    EXPECT_EQ(text(ok, "match_id"), id);
    // Only the one who reported is told; the reported player must not learn of it.
    EXPECT_TRUE(black->wait("chat_report_ok", 100).isEmpty());
    // Again: confirmed, not stored twice.
    EXPECT_FALSE(white->ask({{"type", "chat_report"}, {"match_id", id}}, "chat_report_ok").isEmpty());
    // The reports are read from the restarted server, so they must have outlived the one that took
    // them.
    restart();
    const QJsonArray reports = server->game().match_chat().reports();
    ASSERT_EQ(reports.size(), 1);
    const QJsonObject r = reports[0].toObject();
    EXPECT_EQ(text(r, "match_id"), id);
    const QJsonArray lines = r.value("messages").toArray();
    ASSERT_EQ(lines.size(), 1);  // only the reported player's
    EXPECT_EQ(text(lines[0].toObject(), "text"), "linha ruim");
}

}  // namespace
}  // namespace standin_test
