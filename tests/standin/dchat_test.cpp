// The administrator chat on the stand-in: the operator's key-guarded paths open a chat, write
// to it with or without a gift and close it; the player writes back. A gift is credited once
// per message id, and nothing a client sends can name a sender or a gift.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "server_fixture.h"

namespace {

using standin_test::HttpReply;

class DchatServer : public standin_test::ServerFixture {
protected:
    HttpReply op(const char* action, QJsonObject body, const char* key = "test-admin")
    {
        if (!body.contains("email")) body.insert("email", QStringLiteral("lia@exemplo.com"));
        return http.call("POST", game(QStringLiteral("/standin/dchat/") + QLatin1String(action)),
                         QJsonDocument(body).toJson(), {}, "application/json",
                         {{"x-standin-admin", key}});
    }
    int crowns(standin_test::Ws& ws)
    {
        return ws.ask({{"type", "crowns_get"}}, "crowns_state").value("balance").toInt();
    }
    int count(standin_test::Ws& ws, const char* type)
    {
        int n = 0;
        for (const QJsonObject& m : ws.inbox)
            n += m.value("type").toString() == QLatin1String(type);
        return n;
    }
    // A player with an open chat, its opening drained.
    std::unique_ptr<standin_test::Ws> opened()
    {
        auto ws = account(QStringLiteral("lia@exemplo.com"), QStringLiteral("Lia"));
        EXPECT_EQ(op("open", {{"admin_name", "Equipe"}}).status, 200);
        const QJsonObject open = ws->wait("dchat_open");
        EXPECT_EQ(open.value("chat").toObject().value("admin_name").toString(), "Equipe");
        return ws;
    }
};

TEST_F(DchatServer, TheOperatorPathsNeedTheAdminKeyAndAnAccount)
{
    auto ws = account(QStringLiteral("lia@exemplo.com"), QStringLiteral("Lia"));
    EXPECT_EQ(op("open", {}, "wrong").status, 403);
    EXPECT_EQ(op("open", {{"email", "ninguem@exemplo.com"}}).status, 404);
    EXPECT_EQ(op("dance", {}).status, 404);
    // Nothing was opened: the player's request finds no chat.
    EXPECT_EQ(ws->ask({{"type", "dchat_get"}}, "dchat_error").value("code").toString(), "not_open");
}

TEST_F(DchatServer, AGiftIsCreditedOnceAndTheRepeatedCallGivesNothing)
{
    auto ws = opened();
    const int before = crowns(*ws);
    const QJsonObject gift{{"kind", "crowns"}, {"amount", 50}};
    const HttpReply first = op("message", {{"id", 7}, {"text", "Um presente!"}, {"gift", gift}});
    ASSERT_EQ(first.status, 200) << first.raw.toStdString();
    EXPECT_FALSE(first.body.value("repeated").toBool());
    const int gift_id = first.body.value("gift_id").toInt();
    EXPECT_GT(gift_id, 0);
    const QJsonObject msg = ws->wait("dchat_msg").value("msg").toObject();
    EXPECT_EQ(msg.value("id").toInt(), 7);
    EXPECT_EQ(msg.value("from").toString(), "admin");
    EXPECT_EQ(msg.value("gift").toObject().value("amount").toInt(), 50);
    // The wallet's new state came with it, and the server says the same.
    EXPECT_EQ(ws->wait("crowns_state").value("balance").toInt(), before + 50);
    EXPECT_EQ(crowns(*ws), before + 50);

    // The same call again (a retry): the same message and gift, no credit, no new line.
    const HttpReply again = op("message", {{"id", 7}, {"text", "Um presente!"}, {"gift", gift}});
    EXPECT_EQ(again.status, 200);
    EXPECT_TRUE(again.body.value("repeated").toBool());
    EXPECT_EQ(again.body.value("gift_id").toInt(), gift_id);
    // The same id with other words is refused, and credits nothing either.
    EXPECT_EQ(op("message", {{"id", 7}, {"text", "Outro"}, {"gift", gift}}).status, 409);
    ws->inbox.clear();
    EXPECT_EQ(crowns(*ws), before + 50);
    EXPECT_EQ(count(*ws, "dchat_msg"), 0);

    // After a restart the chat and the credit are still there, once.
    restart();
    auto back = link();
    const auto session = sign_in(QStringLiteral("lia@exemplo.com"));
    back->ask({{"type", "acct_auth"}, {"access_token", text(session.body, "access_token")}},
              "acct_state");
    // An open chat comes to a link as it signs in.
    const QJsonArray messages =
        back->wait("dchat_open").value("chat").toObject().value("messages").toArray();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].toObject().value("gift").toObject().value("kind").toString(), "crowns");
    EXPECT_EQ(crowns(*back), before + 50);
    EXPECT_TRUE(op("message", {{"id", 7}, {"text", "Um presente!"}, {"gift", gift}})
                    .body.value("repeated")
                    .toBool());
    EXPECT_EQ(crowns(*back), before + 50);
}

TEST_F(DchatServer, AnItemGiftIsOwnedAndNamedByTheCatalog)
{
    auto ws = opened();
    const HttpReply r = op("message", {{"text", "Para você"},
                                       {"gift", QJsonObject{{"kind", "item"},
                                                            {"item_kind", "emote"},
                                                            {"item", "emote_lenda"},
                                                            {"name", "Falso"}}}});
    ASSERT_EQ(r.status, 200) << r.raw.toStdString();
    const QJsonObject gift = ws->wait("dchat_msg").value("msg").toObject().value("gift").toObject();
    EXPECT_EQ(gift.value("name").toString(), "Lenda!");
    EXPECT_EQ(gift.value("kind_label").toString(), "Emote");
    EXPECT_TRUE(ws->wait("store_state").value("owned").toArray().contains("emote_lenda"));
    // Now the player may send it; its text is the catalog's phrase.
    const QJsonObject mine =
        ws->ask({{"type", "dchat_send"}, {"emote", "emote_lenda"}, {"text", "<b>x</b>"}},
                "dchat_msg")
            .value("msg")
            .toObject();
    EXPECT_EQ(mine.value("emote").toString(), "emote_lenda");
    EXPECT_EQ(mine.value("text").toString(), "Lenda!");
}

// Operator gifts that are wrong: each refused, and nothing credited or written.
TEST_F(DchatServer, AWrongGiftIsRefusedAndChangesNothing)
{
    auto ws = opened();
    const int before = crowns(*ws);
    const struct {
        const char* name;
        QJsonValue gift;
    } cases[] = {
        {"not an object", QJsonValue(50)},
        {"no amount", QJsonObject{{"kind", "crowns"}}},
        {"zero", QJsonObject{{"kind", "crowns"}, {"amount", 0}}},
        {"a fraction", QJsonObject{{"kind", "crowns"}, {"amount", 2.5}}},
        {"too many", QJsonObject{{"kind", "crowns"}, {"amount", 100001}}},
        {"unknown kind", QJsonObject{{"kind", "gems"}, {"amount", 5}}},
        {"unknown item", QJsonObject{{"kind", "item"}, {"item_kind", "emote"}, {"item", "x"}}},
        {"kind mismatch",
         QJsonObject{{"kind", "item"}, {"item_kind", "avatar"}, {"item", "emote_lenda"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(op("message", {{"text", "Oi"}, {"gift", c.gift}}).status, 400) << c.name;
    EXPECT_EQ(op("message", {{"text", "   "}}).status, 400);
    ws->inbox.clear();
    EXPECT_EQ(crowns(*ws), before);
    EXPECT_EQ(count(*ws, "dchat_msg"), 0);
    EXPECT_TRUE(ws->ask({{"type", "dchat_get"}}, "dchat_open")
                    .value("chat")
                    .toObject()
                    .value("messages")
                    .toArray()
                    .isEmpty());
}

// What the player sends that is wrong: refused with the family's error, nothing stored.
TEST_F(DchatServer, APlayersBadMessageIsRefusedAndChangesNothing)
{
    auto ws = opened();
    const int before = crowns(*ws);
    const struct {
        const char* name;
        QJsonObject message;
        const char* code;
    } cases[] = {
        {"empty", {{"type", "dchat_send"}, {"text", ""}}, "empty"},
        {"spaces", {{"type", "dchat_send"}, {"text", "   \t "}}, "empty"},
        {"too long",
         {{"type", "dchat_send"}, {"text", QString(1001, QLatin1Char('a'))}},
         "too_long"},
        {"control", {{"type", "dchat_send"}, {"text", QStringLiteral("oi\u0007")}}, "bad_text"},
        {"only a zero-width space",
         {{"type", "dchat_send"}, {"text", QStringLiteral("\u200B")}},
         "bad_text"},
        {"a right-to-left override",
         {{"type", "dchat_send"}, {"text", QStringLiteral("oi \u202Eodnum")}},
         "bad_text"},
        {"no text", {{"type", "dchat_send"}}, "bad_message"},
        {"unknown emote",
         {{"type", "dchat_send"}, {"emote", "emote_nada"}, {"text", "x"}},
         "emote"},
        {"emote not owned",
         {{"type", "dchat_send"}, {"emote", "emote_lenda"}, {"text", "x"}},
         "emote"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ws->ask(c.message, "dchat_error").value("code").toString(), QLatin1String(c.code))
            << c.name;
    // The longest text goes through, counted in characters (an emoji counts once).
    const QString longest = QString(999, QLatin1Char('a')) + QStringLiteral("🙂");
    EXPECT_EQ(ws->ask({{"type", "dchat_send"}, {"text", longest}}, "dchat_msg")
                  .value("msg")
                  .toObject()
                  .value("text")
                  .toString(),
              longest);

    // A sender or a gift in the player's message is not read.
    const QJsonObject echo = ws->ask({{"type", "dchat_send"},
                                      {"text", " Olá "},
                                      {"from", "admin"},
                                      {"gift", QJsonObject{{"kind", "crowns"}, {"amount", 9999}}}},
                                     "dchat_msg")
                                 .value("msg")
                                 .toObject();
    EXPECT_EQ(echo.value("from").toString(), "player");
    EXPECT_EQ(echo.value("text").toString(), "Olá");
    EXPECT_FALSE(echo.contains("gift"));
    EXPECT_EQ(echo.value("ts").toString().size(), 20);
    EXPECT_EQ(crowns(*ws), before);
    // Only the two good ones were kept.
    EXPECT_EQ(ws->ask({{"type", "dchat_get"}}, "dchat_open")
                  .value("chat")
                  .toObject()
                  .value("messages")
                  .toArray()
                  .size(),
              2);
}

TEST_F(DchatServer, AClosedChatTakesNoMessagesButStaysReadable)
{
    auto ws = opened();
    auto other = link();
    ASSERT_EQ(op("message", {{"text", "Até logo"}}).status, 200);
    ws->wait("dchat_msg");
    ASSERT_EQ(op("close", {}).status, 200);
    ws->wait("dchat_closed");
    EXPECT_EQ(ws->ask({{"type", "dchat_send"}, {"text", "Espera!"}}, "dchat_error")
                  .value("code")
                  .toString(),
              "not_open");
    EXPECT_EQ(op("message", {{"text", "Mais uma"}}).status, 409);
    const QJsonObject chat =
        ws->ask({{"type", "dchat_get"}}, "dchat_open").value("chat").toObject();
    EXPECT_FALSE(chat.value("open").toBool(true));
    EXPECT_EQ(chat.value("messages").toArray().size(), 1);
    // A link without an account gets nothing of it.
    EXPECT_EQ(other->ask({{"type", "dchat_get"}}, "dchat_error").value("code").toString(),
              "not_open");
    EXPECT_EQ(other->ask({{"type", "dchat_send"}, {"text", "oi"}}, "dchat_error")
                  .value("code")
                  .toString(),
              "auth");
    // Opened again, the conversation goes on with its old lines.
    ASSERT_EQ(op("open", {}).status, 200);
    const QJsonObject reopened = ws->wait("dchat_open").value("chat").toObject();
    EXPECT_TRUE(reopened.value("open").toBool());
    EXPECT_EQ(reopened.value("admin_name").toString(), "Veldor");
    EXPECT_EQ(reopened.value("messages").toArray().size(), 1);
}

}  // namespace
