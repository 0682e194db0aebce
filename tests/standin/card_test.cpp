// The player card's question on the stand-in: the relation from every side (oneself too), a
// player who is not there, the results of each mode, and the refusals.
#include <QJsonDocument>

#include "social_fixture.h"
#include "standin/social_service.h"
#include "standin/social_store.h"
#include "standin/standings.h"

namespace standin_test {
namespace {

class Card : public SocialFixture {
protected:
    // Returns the whole reply, not just the inner card, so callers can also check `missing` and
    // `user_id`. A mode left out still travels as an empty string, because a QJsonValue made from
    // a null QString is a string; a request with no `mode` key has to be written out by hand.
    static QJsonObject card(Person& asking, const QString& user_id, const QString& mode = {})
    {
        return asking.ws->ask({{"type", "social_card"}, {"user_id", user_id}, {"mode", mode}},
                              "social_card");
    }
    // Direction matters: the first player asks, the second is asked about. One open request reads
    // "request_sent" one way round and "request_received" the other.
    static QString relation(Person& asking, const Person& who)
    {
        return text(card(asking, who.id).value("card").toObject(), "relation");
    }
};

TEST_F(Card, TheRelationIsSeenFromTheAsker)
{
    Person ana = person(QStringLiteral("Ana"));
    Person bia = person(QStringLiteral("Bia"));
    Person caio = person(QStringLiteral("Caio"));
    Person duda = person(QStringLiteral("Duda"));
    befriend(ana, caio);
    // The request stays unanswered on purpose, so that it can be read below from both ends.
    ASSERT_EQ(text(act(ana, "social_request", bia), "relation"), "request_sent");
    ASSERT_EQ(text(act(ana, "social_block", duda), "relation"), "blocked");

    struct Row {
        const char* name;
        Person& asking;
        Person& about;
        const char* relation;
    };
    // A block is asked about only from the blocker's side. The blocked player gets no card at all,
    // which the next test covers.
    const Row rows[] = {
        {"self", ana, ana, "self"},
        {"none", bia, caio, "none"},
        {"sent", ana, bia, "request_sent"},
        {"received", bia, ana, "request_received"},
        {"friend", caio, ana, "friend"},
        {"blocked by the asker", ana, duda, "blocked"},
    };
    for (const Row& row : rows) {
        const QJsonObject reply = card(row.asking, row.about.id);
        EXPECT_EQ(text(reply, "user_id"), row.about.id) << row.name;
        // An absent key also reads as false here, so the server may leave `missing` out when the
        // player exists.
        EXPECT_FALSE(reply.value("missing").toBool()) << row.name;
        const QJsonObject c = reply.value("card").toObject();
        EXPECT_EQ(text(c, "relation"), row.relation) << row.name;
        EXPECT_EQ(text(c, "nickname"), row.about.nickname) << row.name;
        // An empty string passes, but an absent key or a null does not: the three looks must be
        // there as text even for a player who wears nothing.
        for (const char* key : {"badge", "title", "frame"})
            EXPECT_TRUE(c.value(key).isString()) << row.name << " " << key;
    }
}

TEST_F(Card, APlayerWhoIsNotThereIsMissing)
{
    Person ana = person(QStringLiteral("Ana"));
    Person bia = person(QStringLiteral("Bia"));
    Person caio = person(QStringLiteral("Caio"));
    // Here the block goes against the asker: Bia blocks Ana, and Ana asks below.
    ASSERT_EQ(text(act(bia, "social_block", ana), "relation"), "blocked");
    befriend(ana, caio);
    ASSERT_FALSE(
        caio.ws->ask({{"type", "acct_delete"}, {"confirm", "Caio"}}, "acct_deleted").isEmpty());
    // Nobody by that id, the one who blocked the asker, and a friend whose account is gone.
    for (const QString& id : {QStringLiteral("no-such-account"), bia.id, caio.id}) {
        // The three cases get the same checks: flag set, id echoed, no nickname. A block must
        // therefore look just like an id that never existed.
        const QJsonObject reply = card(ana, id, QStringLiteral("casual"));
        EXPECT_TRUE(reply.value("missing").toBool()) << id.toStdString();
        EXPECT_EQ(text(reply, "user_id"), id);
        EXPECT_TRUE(text(reply.value("card").toObject(), "nickname").isEmpty());
    }
}

TEST_F(Card, TheScoreIsThatOfTheAskedMode)
{
    Person ana = person(QStringLiteral("Ana"));
    Person bia = person(QStringLiteral("Bia"));
    // Written straight into the standings, so no match has to be played. The 3, 2 and 1 in the
    // middle must come back as three wins, two losses and one draw.
    server->game().matches().standings().put(bia.id, QStringLiteral("ranked_5min"),
                                             standin::Standing{4, 37, 6, 3, 2, 1, 6});
    auto& graph = server->game().social().graph();
    // Adds up to two wins, one loss and two draws, kept apart from the ranked standing above so
    // that a mix-up of modes would show.
    for (const char* outcome : {"win", "win", "loss", "draw", "draw"})
        ASSERT_TRUE(graph.add_result(bia.id, QStringLiteral("casual"), QString::fromLatin1(outcome)));

    struct Row {
        const char* mode;
        bool ready;
        QJsonObject stats;
    };
    // A known mode without games is ready with three zeros, while an unknown one is not ready and
    // has no numbers. "ranked_10min" also shows that the results of "ranked_5min" do not spill
    // over.
    const Row rows[] = {
        {"ranked_5min", true, {{"wins", 3}, {"losses", 2}, {"draws", 1}}},
        {"ranked_10min", true, {{"wins", 0}, {"losses", 0}, {"draws", 0}}},
        {"casual", true, {{"wins", 2}, {"losses", 1}, {"draws", 2}}},
        // The four-seat tables are counted (none played yet).
        {"xeque", true, {{"wins", 0}, {"losses", 0}, {"draws", 0}}},
        {"marcha", true, {{"wins", 0}, {"losses", 0}, {"draws", 0}}},
        {"bot", false, {}},
        {"", false, {}},
        {"ranked_99min", false, {}},
    };
    for (const Row& row : rows) {
        const QJsonObject c = card(ana, bia.id, QString::fromLatin1(row.mode)).value("card").toObject();
        EXPECT_EQ(c.value("stats_ready").toBool(), row.ready) << row.mode;
        // Compares the whole object, so an extra key fails too. A left-out `stats` reads as an
        // empty object and fits the rows that are not ready.
        EXPECT_EQ(c.value("stats").toObject(), row.stats) << row.mode;
    }
    // Without `mode` at all it is the empty mode.
    const QJsonObject bare = ana.ws->ask({{"type", "social_card"}, {"user_id", bia.id}}, "social_card");
    EXPECT_FALSE(bare.value("card").toObject().value("stats_ready").toBool());
    // Bia asking about herself reads her own score and "self".
    const QJsonObject own = card(bia, bia.id, QStringLiteral("casual")).value("card").toObject();
    EXPECT_EQ(text(own, "relation"), "self");
    EXPECT_EQ(own.value("stats").toObject().value("wins").toInt(), 2);
}

TEST_F(Card, RefusalsNameWhatIsWrongAndChangeNothing)
{
    Person ana = person(QStringLiteral("Ana"));
    Person bia = person(QStringLiteral("Bia"));
    // Two links without a player profile: a guest, and an account opened without a nickname. Both
    // must be refused alike.
    auto guest = link();
    ASSERT_FALSE(guest->ask({{"type", "guest_auth"}}, "guest_state").isEmpty());
    auto bare = account(QStringLiteral("semperfil@exemplo.com"));
    for (Ws* ws : {guest.get(), bare.get()}) {
        // The request itself is well formed and Ana exists, so the refusal can only come from who
        // is asking.
        const QJsonObject refused =
            ws->ask({{"type", "social_card"}, {"user_id", ana.id}, {"mode", "casual"}}, "social_error");
        EXPECT_EQ(text(refused, "code"), "auth_required");
        EXPECT_FALSE(text(refused, "message").isEmpty());
        EXPECT_EQ(ws->count("social_card"), 0);
    }
    // The id is absent, a number, then empty. The last row has a good id but a number as mode:
    // leaving the mode out is allowed, sending one of the wrong type is not.
    const QJsonObject bad_ids[] = {
        {{"type", "social_card"}},
        {{"type", "social_card"}, {"user_id", 42}},
        {{"type", "social_card"}, {"user_id", ""}},
        {{"type", "social_card"}, {"user_id", bia.id}, {"mode", 5}},
    };
    for (const QJsonObject& bad : bad_ids)
        EXPECT_EQ(text(ana.ws->ask(bad, "social_error"), "code"), "invalid")
            << QJsonDocument(bad).toJson().toStdString();
    // Nothing changed: the two still stand as before and the server still answers.
    EXPECT_EQ(relation(ana, bia), "none");
    EXPECT_EQ(listed_relation(bia, ana), "none");
}

}  // namespace
}  // namespace standin_test
