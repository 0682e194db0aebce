// The table chat on the stand-in: four people at one XEQUE table, each seeing the others'
// seats from its own chair; the partner-only channel's reach; every refused message changes
// nothing and reaches nobody; the sender's claims about itself are never taken.
#include <QJsonArray>

#include "party_fixture.h"
#include "standin/party_chat_service.h"

namespace standin_test {
namespace {

class PartyChat : public PartyFixture {
protected:
    // The table chat lines waiting on a link, taken out.
    static QList<QJsonObject> lines(Ws& ws)
    {
        settle(ws);
        QList<QJsonObject> out;
        for (const QJsonObject& m : ws.inbox)
            if (text(m, "type") == u"party_chat_msg") out << m;
        ws.inbox.removeIf(
            [](const QJsonObject& m) { return text(m, "type").startsWith(u"party_chat"); });
        return out;
    }
    static QJsonObject say(const QString& room, const QString& text, const char* to = "all")
    {
        return {{"type", "party_chat"}, {"room_id", room}, {"text", text}, {"to", to}};
    }
    static QJsonObject emote(const QString& room, const char* id)
    {
        return {{"type", "party_emote"}, {"room_id", room}, {"id", id}};
    }
};

TEST_F(PartyChat, EachSeatSeesTheSenderFromItsOwnChairAndTheHistoryAlike)
{
    Person a = player("Ana"), b = player("Bia"), c = player("Caio"), d = player("Duda");
    const QList<Person*> people{&a, &b, &c, &d};
    const QString id = seat(people);
    standin::XequeRoom& r = room(id);

    // Every person speaks once, text or emote; each line reaches all four, numbered for each.
    struct Said {
        Person* who;
        QJsonObject message;
        const char* text;
        const char* emote;
    };
    const QList<Said> said{
        {&a, say(id, "  boa sorte a todos  "), "boa sorte a todos", ""},
        {&b, emote(id, "emote_ola"), "Olá!", "emote_ola"},
        {&c, say(id, "[b]negrito[/b] <i>x</i>"), "[b]negrito[/b] <i>x</i>", ""},
        {&d, emote(id, "emote_revanche"), "REVANCHE?", "emote_revanche"},
    };
    for (const Said& s : said) {
        SCOPED_TRACE(s.text);
        s.who->ws->send(s.message);
        const int from = r.seat_of(s.who->id);
        for (Person* p : people) {
            SCOPED_TRACE(p->nickname.toStdString());
            const QList<QJsonObject> got = lines(*p->ws);
            ASSERT_EQ(got.size(), 1);
            const QJsonObject& m = got[0];
            EXPECT_EQ(text(m, "room_id"), id);
            EXPECT_EQ(m.value("from_seat").toInt(-1), (from - r.seat_of(p->id) + 4) % 4);
            EXPECT_EQ(text(m, "nickname"), s.who->nickname);
            EXPECT_EQ(text(m, "text"), QString::fromUtf8(s.text));
            EXPECT_EQ(text(m, "to"), "all");
            EXPECT_EQ(text(m, "emote"), QString::fromUtf8(s.emote));
        }
    }

    // The history as Caio asks for it: the same four lines, in order, from Caio's chair.
    c.ws->send({{"type", "party_chat_sync"}, {"room_id", id}});
    const QJsonObject h = next(*c.ws, "party_chat_history");
    EXPECT_EQ(text(h, "room_id"), id);
    const QJsonArray kept = h.value("messages").toArray();
    ASSERT_EQ(kept.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const QJsonObject m = kept[i].toObject();
        EXPECT_EQ(text(m, "type"), "party_chat_msg");
        EXPECT_EQ(text(m, "nickname"), said[i].who->nickname);
        EXPECT_EQ(m.value("from_seat").toInt(-1),
                  (r.seat_of(said[i].who->id) - r.seat_of(c.id) + 4) % 4);
    }
}

TEST_F(PartyChat, RefusedMessagesChangeNothingAndReachNobody)
{
    Person a = player("Ana"), b = player("Bia"), out = player("Fora");
    const QString id = seat({&a, &b});
    const QString other_room = QStringLiteral("xq_nao_existe");
    struct Case {
        const char* what;
        QJsonObject message;
        Person* sender;
        const char* error;
    };
    const QList<Case> cases{
        {"empty", say(id, "   "), &a, "Mensagem vazia ou longa demais (máx. 200 caracteres)."},
        {"too long", say(id, QString(201, u'x')), &a,
         "Mensagem vazia ou longa demais (máx. 200 caracteres)."},
        {"line break", say(id, "oi\nBia: eu perdi"), &a,
         "A mensagem tem caracteres que não podem ser enviados."},
        {"control", say(id, QStringLiteral("oi") + QChar(0x07)), &a,
         "A mensagem tem caracteres que não podem ser enviados."},
        {"only a zero-width space", say(id, QStringLiteral("\u200B")), &a,
         "A mensagem tem caracteres que não podem ser enviados."},
        {"a right-to-left override", say(id, QStringLiteral("oi \u202Eodnum")), &a,
         "A mensagem tem caracteres que não podem ser enviados."},
        {"bad channel", say(id, "oi", "todos"), &a, "Mensagem inválida."},
        {"ally at XEQUE", say(id, "só pra você", "ally"), &a, "Esta mesa não tem canal de aliado."},
        {"unknown emote", emote(id, "emote_inventado"), &a,
         "Esse emote não está disponível para você."},
        {"emote not owned", emote(id, "emote_lenda"), &a,
         "Esse emote não está disponível para você."},
        {"pass emote not earned", emote(id, "emote_ops"), &a,
         "Esse emote não está disponível para você."},
        {"not seated", say(id, "oi"), &out, "Você não está nesta mesa."},
        {"not seated: sync",
         {{"type", "party_chat_sync"}, {"room_id", id}},
         &out,
         "Você não está nesta mesa."},
        {"other room", say(other_room, "oi"), &a, "Você não está nesta mesa."},
        {"no room", {{"type", "party_chat"}, {"text", "oi"}}, &a, "Você não está nesta mesa."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.sender->ws->send(k.message);
        const QJsonObject e = next(*k.sender->ws, "party_chat_error");
        EXPECT_EQ(text(e, "message"), QString::fromUtf8(k.error));
        EXPECT_EQ(text(e, "room_id"), text(k.message, "room_id"));
        for (Person* p : {&a, &b, &out})
            EXPECT_TRUE(lines(*p->ws).isEmpty()) << p->nickname.toStdString();
        EXPECT_EQ(server->game().party_chat().kept(id), 0);
    }
}

TEST_F(PartyChat, TheSenderIsWhoTheServerSaysAndEachIsHeldToARate)
{
    Person a = player("Ana"), b = player("Bia");
    const QString id = seat({&a, &b});
    const int a_seat = seat_of(id, a), b_seat = seat_of(id, b);

    // A forged sender, seat and emote on a text are ignored.
    QJsonObject forged = say(id, "fui eu");
    forged.insert("from", b.id);
    forged.insert("from_seat", 3);
    forged.insert("nickname", "Bia");
    forged.insert("emote", "emote_lenda");
    a.ws->send(forged);
    const QList<QJsonObject> seen_by_b = lines(*b.ws);
    ASSERT_EQ(seen_by_b.size(), 1);
    EXPECT_EQ(text(seen_by_b[0], "nickname"), "Ana");
    EXPECT_EQ(seen_by_b[0].value("from_seat").toInt(-1), (a_seat - b_seat + 4) % 4);
    EXPECT_FALSE(seen_by_b[0].contains("emote"));
    const QList<QJsonObject> echo = lines(*a.ws);
    ASSERT_EQ(echo.size(), 1);
    EXPECT_EQ(echo[0].value("from_seat").toInt(-1), 0);

    // A burst: one already sent, five more pass, the next is refused and reaches nobody.
    for (int i = 0; i < standin::PartyChatService::BURST - 1; ++i) a.ws->send(say(id, "spam"));
    EXPECT_EQ(lines(*b.ws).size(), standin::PartyChatService::BURST - 1);
    lines(*a.ws);
    a.ws->send(say(id, "mais um"));
    EXPECT_EQ(text(next(*a.ws, "party_chat_error"), "message"),
              "Calma! Espere um pouco antes de mandar outra mensagem.");
    EXPECT_TRUE(lines(*b.ws).isEmpty());
    EXPECT_TRUE(lines(*a.ws).isEmpty());
    // Bia's own allowance is hers.
    b.ws->send(say(id, "eu posso"));
    EXPECT_EQ(lines(*a.ws).size(), 1);
    lines(*b.ws);
    // Time refills it.
    advance(10000);
    a.ws->send(say(id, "voltei"));
    EXPECT_EQ(lines(*b.ws).size(), 1);
}

// At a MARCHA REAL table a partner line reaches the partner across the table and comes back
// to the sender; the other two never see it, neither live nor in the history.
TEST_F(PartyChat, APartnerLineAtMarchaRealStaysBetweenThePartners)
{
    Person a = player("Ana"), b = player("Bia"), c = player("Caio"), d = player("Duda");
    const QList<Person*> people{&a, &b, &c, &d};
    const QString id = seat(people, nullptr, "marcha");
    ASSERT_NE(party().room(id), nullptr);
    const auto table_seat = [&](const Person& p) { return party().room(id)->seat_of(p.id); };
    Person* partner = nullptr;
    for (Person* p : people)
        if (table_seat(*p) == (table_seat(a) + 2) % 4) partner = p;
    ASSERT_NE(partner, nullptr);

    a.ws->send(say(id, "vou pelo meio", "ally"));
    for (Person* p : people) {
        SCOPED_TRACE(p->nickname.toStdString());
        const QList<QJsonObject> got = lines(*p->ws);
        if (p != &a && p != partner) {
            EXPECT_TRUE(got.isEmpty());
            continue;
        }
        ASSERT_EQ(got.size(), 1);
        EXPECT_EQ(text(got[0], "to"), "ally");
        EXPECT_EQ(got[0].value("from_seat").toInt(-1), p == &a ? 0 : 2);
    }
    a.ws->send(say(id, "para todos"));
    for (Person* p : people) EXPECT_EQ(lines(*p->ws).size(), 1) << p->nickname.toStdString();

    // The history as each asks for it: the partner line only for the two partners.
    for (Person* p : people) {
        SCOPED_TRACE(p->nickname.toStdString());
        p->ws->send({{"type", "party_chat_sync"}, {"room_id", id}});
        const QJsonArray kept = next(*p->ws, "party_chat_history").value("messages").toArray();
        const bool partners = p == &a || p == partner;
        ASSERT_EQ(kept.size(), partners ? 2 : 1);
        EXPECT_EQ(text(kept.last().toObject(), "text"), "para todos");
    }
}

// Who reads a line, by the sender's table seat and its channel: a partner-only line reaches
// the partner across the table and comes back to the sender, no one else.
TEST(PartyChatReach, APartnerLineReachesThePartnerAndTheSenderOnly)
{
    struct Row {
        int sender;
        const char* to;
        std::array<bool, 4> sees;
    };
    const Row rows[] = {
        {0, "all", {true, true, true, true}},    {2, "all", {true, true, true, true}},
        {0, "ally", {true, false, true, false}}, {1, "ally", {false, true, false, true}},
        {2, "ally", {true, false, true, false}}, {3, "ally", {false, true, false, true}},
    };
    for (const Row& row : rows)
        for (int viewer = 0; viewer < 4; ++viewer)
            EXPECT_EQ(
                standin::PartyChatService::sees(row.sender, QString::fromLatin1(row.to), viewer),
                row.sees[size_t(viewer)])
                << row.sender << ' ' << row.to << ' ' << viewer;
}

}  // namespace
}  // namespace standin_test
