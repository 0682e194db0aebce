// Direct messages on the stand-in: pages of a conversation, the echo to the sender with its
// own mark, delivery to the peer's links, read marks and unread counts, the sending limit,
// and every refusal leaving the conversation as it was.
#include <QJsonArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "social_fixture.h"
#include "standin/dm_service.h"
#include "standin/dm_store.h"
#include "standin/store.h"

namespace standin_test {
namespace {

using Dm = standin::DmService;

class Dms : public SocialFixture {
protected:
    // Sends one message and returns what the sender's link got back: the echo or the error.
    static QJsonObject say(Person& from, const Person& to, const QString& text,
                           const QJsonValue& ref = QStringLiteral("c1"))
    {
        QJsonObject m{{"type", "dm_send"}, {"user_id", to.id}, {"text", text}};
        if (!ref.isUndefined()) m.insert("client_ref", ref);
        from.ws->send(m);
        return reply(*from.ws, from.id);
    }
    // The first dm_error, or dm_msg of the link's own account (not a peer's message pushed to
    // it meanwhile), to arrive.
    static QJsonObject reply(Ws& ws, const QString& own_id)
    {
        QJsonObject found;
        (void)spin_until([&] {
            for (qsizetype i = 0; i < ws.inbox.size(); ++i) {
                const QJsonObject& m = ws.inbox[i];
                const QString t = text(m, "type");
                const bool echo = t == QLatin1String("dm_msg") &&
                                  text(m.value("message").toObject(), "sender_id") == own_id;
                if (echo || t == QLatin1String("dm_error")) {
                    found = ws.inbox.takeAt(i);
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    static QJsonObject open(Person& who, const Person& peer,
                            const QJsonValue& before = QJsonValue(QJsonValue::Undefined))
    {
        QJsonObject m{{"type", "dm_open"}, {"user_id", peer.id}};
        if (!before.isUndefined()) m.insert("before_id", before);
        who.ws->send(m);
        QJsonObject found;
        (void)spin_until([&] {
            for (qsizetype i = 0; i < who.ws->inbox.size(); ++i) {
                const QString t = text(who.ws->inbox[i], "type");
                if (t == QLatin1String("dm_history") || t == QLatin1String("dm_error")) {
                    found = who.ws->inbox.takeAt(i);
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    static QStringList bodies(const QJsonObject& history)
    {
        QStringList out;
        for (const QJsonValue& v : history.value("messages").toArray())
            out << text(v.toObject(), "body");
        return out;
    }
    // The newest dm_unread the link was pushed, every older one dropped; none when none came.
    static std::optional<QJsonObject> latest_unread(Ws& ws)
    {
        settle(ws);
        std::optional<QJsonObject> last;
        for (const QJsonObject& m : ws.inbox)
            if (text(m, "type") == QLatin1String("dm_unread")) last = m.value("counts").toObject();
        ws.inbox.removeIf([](const QJsonObject& m) { return text(m, "type") == "dm_unread"; });
        return last;
    }
    // Keeps the sender under its limit: one message a second.
    void tick() { now += 1; }
};

TEST_F(Dms, PagesRunNewestFirstAndOlderPagesStopWhenNoneRemain)
{
    Person a = person(QStringLiteral("Ana"));
    Person b = person(QStringLiteral("Bruno"));
    befriend(a, b);
    const int total = 2 * Dm::PAGE + 5;
    QList<int> ids;
    for (int i = 0; i < total; ++i) {
        tick();
        Person& from = i % 2 ? b : a;
        const QJsonObject echo = say(from, i % 2 ? a : b, QStringLiteral("m%1").arg(i));
        ASSERT_EQ(text(echo, "type"), "dm_msg") << i;
        ids << echo.value("message").toObject().value("id").toInt();
    }
    ASSERT_TRUE(std::is_sorted(ids.begin(), ids.end()));

    struct Row {
        const char* name;
        QJsonValue before;  // undefined: not sent
        int first;          // index of the oldest message of the page
        int count;
        bool has_more;
    };
    const int oldest_newest_page = total - Dm::PAGE;
    const Row rows[] = {
        {"newest page", QJsonValue(QJsonValue::Undefined), oldest_newest_page, Dm::PAGE, true},
        {"zero is the newest page", 0, oldest_newest_page, Dm::PAGE, true},
        {"the page before the newest", ids[oldest_newest_page], total - 2 * Dm::PAGE, Dm::PAGE,
         true},
        {"the last, short page", ids[total - 2 * Dm::PAGE], 0, 5, false},
        {"before the first message: nothing", ids[0], 0, 0, false},
        {"above every id: the newest", ids.last() + 1000, oldest_newest_page, Dm::PAGE, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QJsonObject h = open(a, b, row.before);
        ASSERT_EQ(text(h, "type"), "dm_history") << text(h, "message").toStdString();
        EXPECT_EQ(text(h, "user_id"), b.id);
        QStringList expected;
        for (int i = row.first; i < row.first + row.count; ++i)
            expected << QStringLiteral("m%1").arg(i);
        EXPECT_EQ(bodies(h), expected);
        EXPECT_EQ(h.value("has_more").toBool(), row.has_more);
        EXPECT_TRUE(h.value("can_send").toBool());
        EXPECT_EQ(text(h.value("peer").toObject(), "nickname"), "Bruno");
        const QJsonObject first = h.value("messages").toArray().first().toObject();
        if (row.count > 0) {
            EXPECT_EQ(text(first, "created_at").size(), 20);  // "YYYY-MM-DDTHH:MM:SSZ"
            EXPECT_EQ(text(first, "sender_id"), row.first % 2 ? b.id : a.id);
        }
    }
    // Both sides read the same thread.
    EXPECT_EQ(bodies(open(b, a)), bodies(open(a, b)));
}

TEST_F(Dms, TheMarkComesBackAsItCameAndNeverMergesMessages)
{
    Person a = person(QStringLiteral("Carla"));
    Person b = person(QStringLiteral("Davi"));
    befriend(a, b);
    auto a_phone = device(a);
    auto b_phone = device(b);
    drop(*a_phone, "presence_snapshot");
    drop(*b_phone, "presence_snapshot");
    struct Row {
        const char* name;
        QJsonValue ref;
    };
    const Row rows[] = {
        {"text mark", QStringLiteral("c7")},
        {"the same mark again", QStringLiteral("c7")},
        {"a number", 42},
        {"an object", QJsonObject{{"x", 1}}},
        {"an empty text", QStringLiteral("")},
        {"no mark", QJsonValue(QJsonValue::Undefined)},
    };
    QSet<int> seen;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tick();
        const QJsonObject echo = say(a, b, QStringLiteral("  olá %1  ").arg(row.name), row.ref);
        ASSERT_EQ(text(echo, "type"), "dm_msg");
        EXPECT_EQ(echo.value("client_ref"), row.ref);
        EXPECT_EQ(text(echo, "user_id"), b.id);
        const QJsonObject m = echo.value("message").toObject();
        EXPECT_EQ(text(m, "body"), QStringLiteral("olá %1").arg(row.name));  // trimmed
        EXPECT_EQ(text(m, "sender_id"), a.id);
        EXPECT_FALSE(seen.contains(m.value("id").toInt()));
        seen.insert(m.value("id").toInt());
        // The sender's other link, and both of the peer's, get it without the mark.
        for (Ws* ws : {a_phone.get(), b.ws.get(), b_phone.get()}) {
            const QJsonObject copy = ws->wait("dm_msg");
            EXPECT_EQ(copy.value("message").toObject(), m);
            EXPECT_FALSE(copy.contains("client_ref"));
            const bool peer_side = ws != a_phone.get();
            EXPECT_EQ(text(copy, "user_id"), peer_side ? a.id : b.id);
            EXPECT_EQ(text(copy.value("from").toObject(), "nickname"), "Carla");
        }
    }
    EXPECT_EQ(bodies(open(a, b)).size(), std::size(rows));
}

TEST_F(Dms, UnreadCountsFollowTrafficAndReadMarks)
{
    Person me = person(QStringLiteral("Elisa"));
    Person f = person(QStringLiteral("Fabio"));
    Person g = person(QStringLiteral("Gil"));
    befriend(me, f);
    befriend(me, g);
    auto phone = device(me);
    const auto unread_in_list = [&](const Person& who) {
        for (const QJsonValue& v : list(me).value("friends").toArray())
            if (text(v.toObject(), "user_id") == who.id)
                return v.toObject().value("unread").toInt();
        return -1;
    };
    struct Row {
        const char* name;
        std::function<void()> act;
        int from_f;
        int from_g;
    };
    const Row rows[] = {
        {"three from one friend",
         [&] {
             for (int i = 0; i < 3; ++i) {
                 tick();
                 say(f, me, "oi");
             }
         },
         3, 0},
        {"one from another",
         [&] {
             tick();
             say(g, me, "e aí");
         },
         3, 1},
        {"own messages count for nobody",
         [&] {
             tick();
             say(me, f, "já vou");
         },
         3, 1},
        {"reading one friend clears only them",
         [&] {
             me.ws->send({{"type", "dm_read"}, {"user_id", f.id}});
         },
         0, 1},
        {"a new one after reading",
         [&] {
             tick();
             say(f, me, "e agora?");
         },
         1, 1},
        {"reading the other",
         [&] {
             me.ws->send({{"type", "dm_read"}, {"user_id", g.id}});
         },
         1, 0},
    };
    QJsonObject counts;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.act();
        // A row that changes nothing for the player may push nothing.
        if (const auto pushed = latest_unread(*me.ws)) counts = *pushed;
        EXPECT_EQ(counts.value(f.id).toInt(), row.from_f);
        EXPECT_EQ(counts.value(g.id).toInt(), row.from_g);
        EXPECT_EQ(unread_in_list(f), row.from_f);
        EXPECT_EQ(unread_in_list(g), row.from_g);
    }
    // The other device heard the read marks too.
    const auto on_phone = latest_unread(*phone);
    ASSERT_TRUE(on_phone.has_value());
    EXPECT_EQ(on_phone->value(g.id).toInt(), 0);
    // A former friend's old messages count no longer.
    ASSERT_EQ(text(act(me, "social_remove", f), "type"), "social_ok");
    me.ws->send({{"type", "dm_read"}, {"user_id", g.id}});
    const auto after = latest_unread(*me.ws);
    ASSERT_TRUE(after.has_value());
    EXPECT_FALSE(after->contains(f.id));
}

TEST_F(Dms, BadInputIsRefusedClearlyAndChangesNothing)
{
    Person a = person(QStringLiteral("Hugo"));
    Person b = person(QStringLiteral("Iris"));
    Person stranger = person(QStringLiteral("Joana"));
    Person blocked = person(QStringLiteral("Kleber"));
    Person blocker = person(QStringLiteral("Lucia"));
    befriend(a, b);
    befriend(a, blocked);
    befriend(a, blocker);
    ASSERT_EQ(text(act(a, "social_block", blocked), "type"), "social_ok");
    ASSERT_EQ(text(act(blocker, "social_block", a), "type"), "social_ok");
    ASSERT_EQ(text(say(a, b, QStringLiteral("primeira")), "type"), "dm_msg");
    drop(*b.ws, "dm_msg");
    drop(*b.ws, "dm_unread");

    const QString long_text(protocol::dm::DM_MAX + 1, u'a');
    struct Row {
        const char* name;
        QJsonObject message;
        const char* error;  // the start of the message
    };
    const auto send = [&](const QJsonValue& to, const QJsonValue& body) {
        return QJsonObject{
            {"type", "dm_send"}, {"user_id", to}, {"text", body}, {"client_ref", "c9"}};
    };
    const auto open_at = [&](const QJsonValue& before) {
        return QJsonObject{{"type", "dm_open"}, {"user_id", b.id}, {"before_id", before}};
    };
    const Row rows[] = {
        {"over the limit", send(b.id, long_text), "Mensagem longa demais (máx. 500 caracteres)."},
        {"over the limit after trimming", send(b.id, QStringLiteral(" ") + long_text + " "),
         "Mensagem longa demais"},
        {"empty", send(b.id, ""), "Escreva uma mensagem."},
        {"spaces only", send(b.id, "   \t  "), "Escreva uma mensagem."},
        {"a control character", send(b.id, QStringLiteral("oi\u0007")),
         "A mensagem tem caracteres"},
        {"a line break inside", send(b.id, "oi\ntchau"), "A mensagem tem caracteres"},
        {"only a zero-width space", send(b.id, QStringLiteral("\u200B")),
         "A mensagem tem caracteres inválidos."},
        {"only invisible characters and spaces",
         send(b.id, QStringLiteral("\u2060 \uFEFF \u00AD\u200D")),
         "A mensagem tem caracteres inválidos."},
        {"a right-to-left override", send(b.id, QStringLiteral("oi \u202Eodnum")),
         "A mensagem tem caracteres inválidos."},
        {"a right-to-left isolate", send(b.id, QStringLiteral("oi \u2067odnum\u2069")),
         "A mensagem tem caracteres inválidos."},
        {"text not text", send(b.id, 42), "Mensagem inválida."},
        {"no user", QJsonObject{{"type", "dm_send"}, {"text", "oi"}}, "Mensagem inválida."},
        {"user not text", send(7, "oi"), "Mensagem inválida."},
        {"unknown player", send("ninguem", "oi"), "Jogador não encontrado."},
        {"oneself", send(a.id, "oi"), "Jogador não encontrado."},
        {"not a friend", send(stranger.id, "oi"), "Vocês precisam ser amigos"},
        {"one the sender blocked", send(blocked.id, "oi"), "Você bloqueou"},
        {"one who blocked the sender", send(blocker.id, "oi"), "Não é possível enviar"},
        {"negative before_id", open_at(-1), "Pedido de conversa inválido."},
        {"before_id not a number", open_at("abc"), "Pedido de conversa inválido."},
        {"before_id with a fraction", open_at(2.5), "Pedido de conversa inválido."},
        {"read without user", QJsonObject{{"type", "dm_read"}}, "Conversa inválida."},
        {"read of an unknown player", QJsonObject{{"type", "dm_read"}, {"user_id", "ninguem"}},
         "Jogador não encontrado."},
        {"open of one who blocked", QJsonObject{{"type", "dm_open"}, {"user_id", blocker.id}},
         "Jogador não encontrado."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QJsonObject e = a.ws->ask(row.message, "dm_error");
        EXPECT_TRUE(text(e, "message").startsWith(QString::fromUtf8(row.error)))
            << text(e, "message").toStdString();
        EXPECT_EQ(a.ws->count("dm_msg"), 0);
    }
    // Nothing reached anyone, the thread holds its one message, the server still answers.
    EXPECT_TRUE(waiting(*b.ws, "dm_").isEmpty());
    EXPECT_TRUE(waiting(*stranger.ws, "dm_").isEmpty());
    EXPECT_EQ(bodies(open(a, b)), QStringList{"primeira"});
    // Exactly the limit is fine.
    tick();
    EXPECT_EQ(text(say(a, b, QString(protocol::dm::DM_MAX, u'b')), "type"), "dm_msg");

    // Who may send, as the history tells it.
    struct Can {
        const char* name;
        const Person* peer;
        bool can_send;
    };
    const Can cans[] = {{"friend", &b, true},
                        {"stranger", &stranger, false},
                        {"blocked by the player", &blocked, false}};
    for (const Can& c : cans) {
        SCOPED_TRACE(c.name);
        const QJsonObject h = open(a, *c.peer);
        EXPECT_EQ(h.value("can_send").toBool(), c.can_send);
        EXPECT_EQ(text(h, "reason").isEmpty(), c.can_send);
    }
    // A guest has no conversations.
    auto guest = link();
    ASSERT_FALSE(guest->ask({{"type", "guest_auth"}}, "guest_state").isEmpty());
    EXPECT_FALSE(text(guest->ask({{"type", "dm_open"}, {"user_id", a.id}}, "dm_error"), "message")
                     .isEmpty());
}

TEST_F(Dms, ASenderIsHeldToABurstThenThreeASecond)
{
    Person a = person(QStringLiteral("Mara"));
    Person b = person(QStringLiteral("Nuno"));
    befriend(a, b);
    for (int i = 0; i < Dm::SEND_BURST; ++i)
        ASSERT_EQ(text(say(a, b, QStringLiteral("r%1").arg(i)), "type"), "dm_msg") << i;
    const QJsonObject held = say(a, b, QStringLiteral("demais"));
    EXPECT_EQ(text(held, "type"), "dm_error");
    EXPECT_EQ(text(held, "user_id"), b.id);
    // The peer is not held by the sender's limit.
    EXPECT_EQ(text(say(b, a, QStringLiteral("eu posso")), "type"), "dm_msg");
    now_ms_extra += 1000;
    for (int i = 0; i < Dm::SENDS_PER_SECOND; ++i)
        EXPECT_EQ(text(say(a, b, QStringLiteral("depois %1").arg(i)), "type"), "dm_msg") << i;
    EXPECT_EQ(text(say(a, b, QStringLiteral("de novo")), "type"), "dm_error");
    // The refused ones were never stored.
    EXPECT_FALSE(bodies(open(b, a)).contains(QStringLiteral("demais")));
}

// A database whose messages were stored before they named their receiver keeps them: the
// column is added and filled in, and the counts and pages read them as before.
TEST(DmStoreUpgrade, OlderMessagesKeepTheirThreadAndCounts)
{
    QTemporaryDir folder;
    {
        standin::Store store;
        ASSERT_TRUE(store.open(folder.path()));
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "older");
        db.setDatabaseName(folder.filePath("standin.sqlite"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("CREATE TABLE dm_messages (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                           " low TEXT NOT NULL, high TEXT NOT NULL, sender TEXT NOT NULL,"
                           " body TEXT NOT NULL, created_at INTEGER NOT NULL)"));
        ASSERT_TRUE(q.exec("INSERT INTO dm_messages (low, high, sender, body, created_at) VALUES"
                           " ('a', 'b', 'a', 'oi', 1), ('a', 'b', 'b', 'olá', 2),"
                           " ('a', 'b', 'a', 'tudo bem?', 3)"));
        db.close();
    }
    QSqlDatabase::removeDatabase("older");
    standin::Store store;
    ASSERT_TRUE(store.open(folder.path()));
    standin::DmStore dms(store);
    EXPECT_EQ(dms.unread("b"), (QMap<QString, int>{{"a", 2}}));
    EXPECT_EQ(dms.unread("a"), (QMap<QString, int>{{"b", 1}}));
    bool more = true;
    QStringList bodies;
    for (const auto& m : dms.page("b", "a", 0, 10, more)) bodies << m.body;
    EXPECT_EQ(bodies, (QStringList{"oi", "olá", "tudo bem?"}));
    EXPECT_FALSE(more);
    ASSERT_TRUE(dms.add("b", "a", "sim", 4));
    EXPECT_EQ(dms.unread("a"), (QMap<QString, int>{{"b", 2}}));
    ASSERT_TRUE(dms.mark_read("b", "a"));
    EXPECT_TRUE(dms.unread("b").isEmpty());
}

}  // namespace
}  // namespace standin_test
