// Support tickets on the stand-in: a player with a profile files tickets and lists their own;
// only the operator's key-guarded path answers or closes one, which reaches every link of the
// account at once. Wrong input is refused with the family's error and stores nothing.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "server_fixture.h"

namespace {

using standin_test::HttpReply;
using standin_test::Ws;

class Tickets : public standin_test::ServerFixture {
protected:
    // Posts as the operator. No bearer token is sent, so the key header is the only credential; a
    // test passes another key to see the 403.
    HttpReply op(const QJsonObject& body, const char* key = "test-admin")
    {
        return http.call("POST", game(QStringLiteral("/standin/ticket")),
                         QJsonDocument(body).toJson(), {}, "application/json",
                         {{"x-standin-admin", key}});
    }
    // Builds the message without sending it, so a test can remove or replace one field of an
    // otherwise complete ticket first.
    static QJsonObject send(const QString& category, const QString& subject,
                            const QString& message)
    {
        return {{"type", "ticket_send"},
                {"category", category},
                {"subject", subject},
                {"message", message},
                {"context", QJsonObject{{"platform", "linux"}, {"version", "1.0"},
                                        {"mobile", false}, {"screen", "suporte"}}}};
    }
    // Asks for the list afresh each time. It also expects support to be offered, so it suits only
    // links whose account has a profile.
    static QJsonArray items(Ws& ws)
    {
        const QJsonObject list = ws.ask({{"type", "ticket_list"}}, "ticket_list");
        EXPECT_TRUE(list.value("available").toBool());
        return list.value("items").toArray();
    }
};

TEST_F(Tickets, AFiledTicketIsListedAndTheOperatorsAnswerReachesEveryLinkOfItsAccount)
{
    auto ws = account(QStringLiteral("bia@exemplo.com"), QStringLiteral("Bia"));
    EXPECT_EQ(items(*ws).size(), 0);
    // The blanks around both texts must be gone from the stored ticket, which is checked on the
    // update below.
    ws->ask(send("problema", "  A partida travou  ", "  O tabuleiro parou no lance 30.  "),
            "ticket_ok");
    const QJsonObject filed = ws->wait("ticket_update").value("ticket").toObject();
    EXPECT_EQ(filed.value("category_label").toString(), "PROBLEMA");
    EXPECT_EQ(filed.value("subject").toString(), "A partida travou");
    EXPECT_EQ(filed.value("message").toString(), "O tabuleiro parou no lance 30.");
    EXPECT_EQ(filed.value("status").toString(), "open");
    EXPECT_EQ(filed.value("reply").toString(), "");
    // The server's clock, in UTC, to the second.
    EXPECT_EQ(filed.value("created_at").toString(),
              QDateTime::fromSecsSinceEpoch(now, Qt::UTC).toString("yyyy-MM-ddTHH:mm:ss"));
    const QString id = filed.value("ticket_id").toString();
    ASSERT_FALSE(id.isEmpty());

    // A second ticket lists first; another account sees none of them.
    now += 60;
    // An empty subject is accepted, unlike an empty category or a missing message.
    ws->ask(send("sugestao", "", "Mais temas de tabuleiro."), "ticket_ok");
    // Takes this update off the inbox; left there, it would be mistaken for the operator's answer
    // awaited below.
    ws->wait("ticket_update");
    const QJsonArray two = items(*ws);
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0].toObject().value("category_label").toString(), "SUGESTÃO");
    EXPECT_EQ(two[1].toObject().value("ticket_id").toString(), id);
    auto other = account(QStringLiteral("caio@exemplo.com"), QStringLiteral("Caio"));
    EXPECT_EQ(items(*other).size(), 0);

    // The answer goes to both links of the account, none to the other account.
    auto phone = link();
    // A second sign-in gives the phone its own session, so the answer has to be delivered by
    // account, not by token or link.
    const auto again = sign_in(QStringLiteral("bia@exemplo.com"));
    phone->ask({{"type", "acct_auth"}, {"access_token", text(again.body, "access_token")}},
               "acct_state");
    // A reply alone moves the ticket to "answered"; no status goes with it.
    const HttpReply answered = op({{"ticket_id", id}, {"reply", "Corrigido na versão 1.1."}});
    ASSERT_EQ(answered.status, 200) << answered.raw.toStdString();
    for (Ws* seen : {ws.get(), phone.get()}) {
        const QJsonObject t = seen->wait("ticket_update").value("ticket").toObject();
        EXPECT_EQ(t.value("ticket_id").toString(), id);
        EXPECT_EQ(t.value("status").toString(), "answered");
        EXPECT_EQ(t.value("reply").toString(), "Corrigido na versão 1.1.");
    }
    // The list's answer arrives behind whatever was sent to this link earlier, so a stray update
    // would already be in the inbox when the loop looks.
    other->ask({{"type", "ticket_list"}}, "ticket_list");
    for (const QJsonObject& m : other->inbox) EXPECT_NE(m.value("type").toString(), "ticket_update");

    // Closing keeps the reply; both survive a restart.
    ASSERT_EQ(op({{"ticket_id", id}, {"status", "closed"}}).status, 200);
    EXPECT_EQ(ws->wait("ticket_update").value("ticket").toObject().value("status").toString(),
              "closed");
    ws.reset();
    phone.reset();
    restart();
    // A new sign-in on a new link, so the list can only come from what was stored.
    const auto back = sign_in(QStringLiteral("bia@exemplo.com"));
    auto later = link();
    later->ask({{"type", "acct_auth"}, {"access_token", text(back.body, "access_token")}},
               "acct_state");
    // Still second although it was changed last: the list goes by when tickets were filed, not by
    // their latest change.
    const QJsonObject kept = items(*later)[1].toObject();
    EXPECT_EQ(kept.value("status").toString(), "closed");
    EXPECT_EQ(kept.value("reply").toString(), "Corrigido na versão 1.1.");
}

TEST_F(Tickets, WrongInputIsRefusedAndStoresNothing)
{
    auto ws = account(QStringLiteral("dora@exemplo.com"), QStringLiteral("Dora"));
    // Five letters is the shortest message accepted, so the cases that use it can fail only for
    // their own fault.
    const QString ok_text = QStringLiteral("Cinco");
    struct Case {
        const char* name;
        QJsonObject message;
    };
    QJsonObject no_message = send("duvida", "", ok_text);
    no_message.remove("message");
    // Read as text, a JSON number becomes an empty string, which is a valid subject; a refusal
    // therefore shows that the type itself is checked.
    QJsonObject number_subject = send("duvida", "", ok_text);
    number_subject.insert("subject", 12);
    // Lengths count after trimming: "   abcd   " is ten characters but only four remain. Twelve
    // zero-width spaces are long enough yet show nothing, and U+202E makes the text after it
    // display backwards. The control character's literal is split in two because a hex escape
    // takes every hex digit that follows, so "\x01def" would be read as one character.
    const Case cases[] = {
        {"unknown category", send("elogio", "", ok_text)},
        {"no category", send("", "", ok_text)},
        {"subject of 81", send("duvida", QString(81, u'a'), ok_text)},
        {"subject not text", number_subject},
        {"four letters in spaces", send("duvida", "", "   abcd   ")},
        {"message of 2001", send("duvida", "", QString(2001, u'b'))},
        {"no message", no_message},
        {"a control character", send("duvida", "", "abc\x01" "def")},
        {"a message of zero-width spaces", send("duvida", "", QString(12, QChar(0x200B)))},
        {"a message turned around", send("duvida", "", QStringLiteral("Cinco \u202Eotnemagap"))},
        {"a subject of zero-width spaces", send("duvida", QString(3, QChar(0x200B)), ok_text)},
    };
    for (const Case& c : cases) {
        // If a case were accepted, no ticket_error would come and the empty result would fail the
        // check below.
        const QJsonObject refused = ws->ask(c.message, "ticket_error");
        EXPECT_FALSE(refused.value("message").toString().isEmpty()) << c.name;
    }
    // The edges pass: a subject of 80 and messages of 5 and 2000.
    ws->ask(send("pagamento", QString(80, u'a'), ok_text), "ticket_ok");
    // The clock has not moved since the refusals, so these two passing also shows that refused
    // tickets do not use up the allowance of three that the burst test fills.
    ws->ask(send("reclamacao", "", QString(2000, u'c')), "ticket_ok");
    // Just the two edge tickets; the eleven refused ones left nothing behind.
    EXPECT_EQ(items(*ws).size(), 2);

    // Without a profile: refused, and the list says support is not offered.
    auto nameless = account(QStringLiteral("sem@exemplo.com"));
    nameless->ask(send("duvida", "", ok_text), "ticket_error");
    // The default of true makes a missing field fail too: the server has to say false outright.
    EXPECT_FALSE(
        nameless->ask({{"type", "ticket_list"}}, "ticket_list").value("available").toBool(true));

    // The operator's path: the key, a known ticket and a known change.
    const QString id = items(*ws)[0].toObject().value("ticket_id").toString();
    EXPECT_EQ(op({{"ticket_id", id}, {"reply", "x"}}, "wrong").status, 403);
    EXPECT_EQ(op({{"ticket_id", "nenhum"}, {"reply", "x"}}).status, 404);
    // Names a ticket but neither a reply nor a status, so there is nothing to change.
    EXPECT_EQ(op({{"ticket_id", id}}).status, 400);
    EXPECT_EQ(op({{"ticket_id", id}, {"reply", "   "}}).status, 400);
    // "open" is a status tickets carry, but the operator cannot set it.
    EXPECT_EQ(op({{"ticket_id", id}, {"status", "open"}}).status, 400);
    EXPECT_EQ(items(*ws)[0].toObject().value("status").toString(), "open");
}

TEST_F(Tickets, ABurstOfSendsIsHeldBack)
{
    auto ws = account(QStringLiteral("eva@exemplo.com"), QStringLiteral("Eva"));
    // The clock stands still, so all three sends fall in the same instant and the fourth finds the
    // allowance spent.
    for (int i = 0; i < 3; ++i) ws->ask(send("duvida", "", QStringLiteral("Pergunta %1").arg(i)), "ticket_ok");
    ws->ask(send("duvida", "", QStringLiteral("Mais uma")), "ticket_error");
    // Moves the test's own clock, so no real minute is waited out.
    now += 61;
    ws->ask(send("duvida", "", QStringLiteral("Depois")), "ticket_ok");
    // Three from the burst and one after the pause; the refused one was not kept for later.
    EXPECT_EQ(items(*ws).size(), 4);
}

}  // namespace
