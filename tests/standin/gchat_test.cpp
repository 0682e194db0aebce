// The global chat on the stand-in: joined links get the history and every new line, the
// sender its own echo with the text as taken; one line a second per account, else
// "rate_limited"; wrong input gets the family's error and changes nothing.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QTest>

#include "server_fixture.h"

namespace {

using standin_test::Ws;

class Gchat : public standin_test::ServerFixture {
protected:
    static QJsonObject say(const QString& text, const QString& channel = QStringLiteral("geral"))
    {
        return {{"type", "gchat_send"}, {"text", text}, {"channel", channel}};
    }
    // Joining again on a joined link is allowed and counts it once, so the tests also use this to
    // read the current history and count.
    static QJsonObject join(Ws& ws) { return ws.ask({{"type", "gchat_join"}}, "gchat_history"); }
};

TEST_F(Gchat, AJoinedPlayerHearsEveryLineAndTheSenderGetsItsEcho)
{
    auto ana = account(QStringLiteral("ana@exemplo.com"), QStringLiteral("Ana"));
    auto beto = account(QStringLiteral("beto@exemplo.com"), QStringLiteral("Beto"));
    const QJsonObject first = join(*ana);
    EXPECT_TRUE(first.value("can_send").toBool());
    // The count in the history already includes the player who is joining.
    EXPECT_EQ(first.value("online").toInt(), 1);
    EXPECT_EQ(first.value("messages").toArray().size(), 0);
    EXPECT_EQ(join(*beto).value("online").toInt(), 2);
    // Ana, joined first, hears the new count at once: both chats show the same number.
    EXPECT_EQ(ana->wait("gchat_online").value("online").toInt(), 2);
    // Beto got the 2 in his own history, so the update goes to those who were there before him.
    EXPECT_EQ(beto->count("gchat_online"), 0);

    // The blanks at both ends must go while those between the words stay, and the channel differs
    // from the default so that a fixed one would show.
    ana->send(say(QStringLiteral("  alguém pra uma Rápida?  "), QStringLiteral("parceiros")));
    for (Ws* ws : {ana.get(), beto.get()}) {
        const QJsonObject m = ws->wait("gchat_msg");
        EXPECT_EQ(m.value("text").toString(), QStringLiteral("alguém pra uma Rápida?"));
        EXPECT_EQ(m.value("channel").toString(), "parceiros");
        EXPECT_EQ(m.value("nickname").toString(), "Ana");
        EXPECT_FALSE(m.value("user_id").toString().isEmpty());
        EXPECT_EQ(m.value("ts").toString(),
                  QDateTime::fromSecsSinceEpoch(now, Qt::UTC).toString("yyyy-MM-ddTHH:mm:ss"));
    }

    // Left: nothing more reaches beto, but the history holds the line for the next join.
    beto->send({{"type", "gchat_leave"}});
    // A leave has no answer to wait for, and two links have no order between them. The pong on
    // Beto's own link proves the server has read the leave that went before it.
    beto->ask({{"type", "ping"}}, "pong");  // the leave is taken before Ana writes
    // Two seconds on, so Ana's second line is clear of the one-second limit.
    now += 2;
    ana->send(say(QStringLiteral("segunda")));
    ana->wait("gchat_msg");
    // Ana heard Beto go.
    EXPECT_EQ(ana->wait("gchat_online").value("online").toInt(), 1);
    const QJsonObject again = join(*beto);
    // Messages on one link arrive in order, so a line sent to Beto while he was out would be in
    // his inbox before this history.
    EXPECT_EQ(beto->count("gchat_msg"), 0);
    const QJsonArray kept = again.value("messages").toArray();
    // Stops the test here if a line is missing, since the next check reads index 1.
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[1].toObject().value("text").toString(), "segunda");

    // A link that is gone stops counting, and the ones still joined hear it.
    EXPECT_EQ(ana->wait("gchat_online").value("online").toInt(), 2);
    // Drops the link without a leave message, so the server has to notice the close itself.
    ana.reset();
    EXPECT_EQ(beto->wait("gchat_online").value("online").toInt(), 1);
    auto caio = account(QStringLiteral("caio@exemplo.com"), QStringLiteral("Caio"));
    // Its close reaches the server in its own time.
    int online = 0;
    // At most 50 joins with 20 ms between them, about one second in all. The wait keeps the event
    // loop running, and the repeated joins do not raise the count.
    for (int i = 0; i < 50 && online != 2; ++i) {
        if (i > 0) QTest::qWait(20);
        online = join(*caio).value("online").toInt();
    }
    // Beto and Caio; a count that still held Ana would be 3.
    EXPECT_EQ(online, 2);
}

TEST_F(Gchat, OneLineASecondPerAccountAndTheRestIsRefusedAsRateLimited)
{
    auto ana = account(QStringLiteral("ana@exemplo.com"), QStringLiteral("Ana"));
    join(*ana);
    ana->send(say("um"));
    ana->wait("gchat_msg");
    // One millisecond short of the full second since "um".
    now_ms_extra = 999;
    const QJsonObject refused = ana->ask(say("dois"), "gchat_error");
    EXPECT_EQ(refused.value("code").toString(), "rate_limited");
    // Exactly 1000 ms is enough, counted from the last line taken: the refusal at 999 did not
    // start a new wait.
    now_ms_extra = 1000;
    EXPECT_EQ(ana->ask(say("dois"), "gchat_msg").value("text").toString(), "dois");
    // "um" and the second "dois"; the refused one left nothing in the history.
    EXPECT_EQ(join(*ana).value("messages").toArray().size(), 2);
}

TEST_F(Gchat, WrongInputGetsTheFamilysErrorAndChangesNothing)
{
    auto ana = account(QStringLiteral("ana@exemplo.com"), QStringLiteral("Ana"));
    auto beto = account(QStringLiteral("beto@exemplo.com"), QStringLiteral("Beto"));
    // No nickname is given, so this account has no profile. It may join and read, but its history
    // says it cannot send.
    auto guest = account(QStringLiteral("sem.perfil@exemplo.com"));
    join(*ana);
    join(*beto);
    EXPECT_FALSE(join(*guest).value("can_send").toBool());
    // Each broken message starts from a valid one and differs in one field, so the error can only
    // come from that field.
    QJsonObject no_channel = say("oi");
    no_channel.remove("channel");
    QJsonObject number_text = say("oi");
    number_text.insert("text", 12);
    struct Case {
        const char* name;
        Ws* from;
        QJsonObject message;
        const char* code;
    };
    const Case cases[] = {
        {"201 characters", ana.get(), say(QString(201, u'a')), "bad_text"},
        {"empty", ana.get(), say(""), "bad_text"},
        {"only spaces", ana.get(), say("    "), "bad_text"},
        {"a control character", ana.get(), say(QStringLiteral("oi\u0007")), "bad_text"},
        {"a line break", ana.get(), say(QStringLiteral("oi\ntchau")), "bad_text"},
        {"only a zero-width space", ana.get(), say(QStringLiteral("\u200B")), "bad_text"},
        {"only invisible characters", ana.get(), say(QStringLiteral("\u2060\uFEFF \u3164")),
         "bad_text"},
        {"a right-to-left override", ana.get(), say(QStringLiteral("oi \u202Eodnum")),
         "bad_text"},
        {"text not text", ana.get(), number_text, "bad_text"},
        {"unknown channel", ana.get(), say("oi", "vendas"), "bad_channel"},
        {"no channel", ana.get(), no_channel, "bad_channel"},
        {"no profile", guest.get(), say("oi"), "not_allowed"},
        {"report of an unknown line",
         ana.get(),
         {{"type", "gchat_report"}, {"id", 77}},
         "unknown_message"},
    };
    for (const Case& c : cases) {
        // Keeps every case clear of the rate limit, so that "rate_limited" cannot stand in for the
        // expected code.
        now += 5;
        const QJsonObject e = c.from->ask(c.message, "gchat_error");
        EXPECT_EQ(e.value("code").toString(), c.code) << c.name;
        EXPECT_FALSE(e.value("message").toString().isEmpty()) << c.name;
    }
    // Exactly 200 is taken.
    now += 5;
    EXPECT_EQ(ana->ask(say(QString(200, u'b')), "gchat_msg").value("text").toString().size(), 200);
    EXPECT_EQ(beto->wait("gchat_msg").value("text").toString().size(), 200);
    // Beto has now taken Ana's 200 characters and nothing else is waiting, so no refused line was
    // passed on to him.
    EXPECT_EQ(beto->count("gchat_msg"), 0);
    EXPECT_EQ(join(*beto).value("messages").toArray().size(), 1);
}

TEST_F(Gchat, AReportNamesAnotherPlayersKeptLine)
{
    auto ana = account(QStringLiteral("ana@exemplo.com"), QStringLiteral("Ana"));
    auto beto = account(QStringLiteral("beto@exemplo.com"), QStringLiteral("Beto"));
    join(*ana);
    join(*beto);
    // JSON numbers are doubles, which hold whole numbers exactly up to 2^53, so the id survives
    // the trip.
    const qint64 id = qint64(ana->ask(say("feio"), "gchat_msg").value("id").toDouble());
    beto->wait("gchat_msg");
    EXPECT_EQ(
        beto->ask({{"type", "gchat_report"}, {"id", id}}, "gchat_reported").value("id").toInteger(),
        id);
    // Again by the same player: taken, kept once. The author cannot report their own.
    beto->ask({{"type", "gchat_report"}, {"id", id}}, "gchat_reported");
    // The author gets the same code as for an id that does not exist.
    EXPECT_EQ(
        ana->ask({{"type", "gchat_report"}, {"id", id}}, "gchat_error").value("code").toString(),
        "unknown_message");
    // Read from the server object itself, as the replies do not show how many reports were kept.
    const auto& reports = server->game().global_chat().reports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].text, "feio");
}

}  // namespace
