/*
 * Runs a four-player knockout from creation to champion, trying refused requests along the way.
 * The operator acts over HTTP through control, while players join, receive tournament states and
 * play over their links. A chess result reaches the bracket through the operator: decide plays a
 * match, then reports the winner by email. The helpers first and latest take messages out of the
 * inbox, so what they leave behind matters to later calls.
 */
#include <gtest/gtest.h>

#include "economy_fixture.h"
#include "social_fixture.h"

#include <vector>

// An organised chess tournament on the real stand-in: the operator creates it, four accounts
// join by its code, the bracket is drawn, each match is a casual game the two start through
// a friend's invitation, and the operator records its winner up to the champion.
namespace standin_test {
namespace {

class Organised : public SocialPeople<EconomyFixture> {
protected:
    // Takes the earliest message of the given types out of the inbox, waiting for it if needed.
    // Other messages stay, and if none comes in time the result is an empty object.
    static QJsonObject first(Ws& ws, const QStringList& types)
    {
        QJsonObject found;
        (void)spin_until([&] {
            for (qsizetype i = 0; i < ws.inbox.size(); ++i)
                if (types.contains(text(ws.inbox[i], "type"))) {
                    found = ws.inbox.takeAt(i);
                    return true;
                }
            return false;
        });
        return found;
    }
    // Accepting both types lets a refusal return without a timeout. An older tev_state in the
    // inbox would be taken for the answer, so the player should hold none when joining.
    static QJsonObject join(Person& p, const QString& code)
    {
        p.ws->send({{"type", "tev_join"}, {"code", code}});
        return first(*p.ws, {"tev_state", "tev_error"});
    }
    // The latest tournament state the player holds, the others dropped.
    static QJsonObject latest(Person& p)
    {
        settle(*p.ws);
        QJsonObject last;
        // Going from oldest to newest, the last assignment is the newest state.
        for (const QJsonObject& m : p.ws->inbox)
            if (text(m, "type") == u"tev_state") last = m;
        p.ws->inbox.removeIf([](const QJsonObject& m) { return text(m, "type") == u"tev_state"; });
        return last;
    }
    // A casual game by invitation, which `loser` resigns after a few moves.
    void play(Person& a, Person& b, Person& loser)
    {
        a.ws->send({{"type", "invite_send"}, {"user_id", b.id}, {"mode", "casual_5min"}});
        const QString id = text(first(*a.ws, {"invite_sent"}).value("invite").toObject(), "id");
        first(*b.ws, {"invite_received"});
        b.ws->send({{"type", "invite_accept"}, {"invite_id", id}});
        const QJsonObject found = first(*a.ws, {"casual_found"});
        first(*b.ws, {"casual_found"});
        const QString match = text(found, "match_id");
        // A failure here leaves play but not the test that called it.
        ASSERT_FALSE(match.isEmpty());
        loser.ws->send({{"type", "casual_resign"}, {"match_id", match}});
        Person& winner = &loser == &a ? b : a;
        EXPECT_EQ(text(first(*winner.ws, {"casual_result"}), "outcome"), QStringLiteral("win"));
        first(*loser.ws, {"casual_result"});
    }
};

TEST_F(Organised, FourAccountsPlayTheBracketToItsChampion)
{
    server->game().matches().settings.start_ms = 0;
    // This call lacks the admin header that control adds, hence 403 and not 400.
    EXPECT_EQ(http.post(game("/standin/tev"), {{"code", "COPA4"}}).status, 403);
    // Each body has one thing wrong: a two-character code, an empty name, a size of 1 or no
    // rhythm. None may claim COPA4, which the valid request below still needs.
    for (const QJsonObject& bad :
         {QJsonObject{{"name", "Copa"}, {"code", "C1"}, {"size", 4}, {"rhythm", "5 min"}},
          QJsonObject{{"name", ""}, {"code", "COPA4"}, {"size", 4}, {"rhythm", "5 min"}},
          QJsonObject{{"name", "Copa"}, {"code", "COPA4"}, {"size", 1}, {"rhythm", "5 min"}},
          QJsonObject{{"name", "Copa"}, {"code", "COPA4"}, {"size", 4}}})
        EXPECT_EQ(control("/standin/tev", bad).status, 400);
    // The code is in lower case here, in upper case for the results and padded with spaces when
    // joining, and all must name the same tournament.
    const QJsonObject copa{{"name", "Copa de Inverno"}, {"code", "copa4"}, {"size", 4},
                           {"rhythm", "5 min"}, {"starts_at", "2027-01-16T20:00:00Z"},
                           {"notes", "Combinem as partidas entre si."}};
    EXPECT_EQ(control("/standin/tev", copa).status, 201);
    EXPECT_EQ(control("/standin/tev", copa).status, 400);  // the code is taken
    // Notes and the start may be left out.
    EXPECT_EQ(control("/standin/tev", {{"name", "Copa Curta"}, {"code", "CURTA2"}, {"size", 2},
                                        {"rhythm", "3 min"}})
                  .status,
              201);

    std::vector<Person> people;
    people.reserve(5);
    for (const char* name : {"Ana", "Beto", "Caio", "Duda", "Eva"})
        people.push_back(person(QLatin1String(name)));
    // This reference and the pointers in by_name lead into the vector, so growing it past its
    // capacity would leave them dangling.
    Person& eva = people[4];
    struct Refused {
        const char* code;
        const char* message;
    };
    for (const Refused& r : {Refused{"CO", "Código inválido."},
                             Refused{"NADA1", "Torneio não encontrado. Confira o código."}})
        EXPECT_EQ(text(join(eva, QLatin1String(r.code)), "message"), QString::fromUtf8(r.message));

    for (int i = 0; i < 4; ++i) {
        const QJsonObject joined = join(people[i], QStringLiteral(" copa4 "));
        ASSERT_EQ(text(joined, "type"), "tev_state") << text(joined, "message").toStdString();
        EXPECT_FALSE(text(joined, "joined_id").isEmpty());
        const QJsonObject e = joined.value("events").toArray().at(0).toObject();
        EXPECT_EQ(e.value("players").toInt(), i + 1);
        EXPECT_EQ(e.value("max_players").toInt(), 4);
        EXPECT_EQ(text(e, "mode_name"), QString::fromUtf8("Xadrez · 5 min"));
    }
    EXPECT_EQ(text(join(eva, "COPA4"), "message"), QString::fromUtf8("Este torneio está lotado."));

    // The fourth entry drew the bracket: two semifinals and a final with open sides.
    QJsonObject e = latest(people[0]).value("events").toArray().at(0).toObject();
    EXPECT_EQ(text(e, "status_text"), QStringLiteral("Em andamento"));
    QJsonArray bracket = e.value("bracket").toArray();
    // The bracket is a list of rounds and a round is a list of matches, so four players give two
    // rounds, the second holding just the final.
    ASSERT_EQ(bracket.size(), 2);
    ASSERT_EQ(bracket[0].toArray().size(), 2);
    EXPECT_TRUE(bracket[1].toArray()[0].toObject().value("a").isNull());

    QHash<QString, Person*> by_name;
    for (Person& p : people) by_name.insert(p.nickname, &p);
    // Plays one match and records side a as its winner. The request names the code and the winner
    // but no match, so it has to be sent before that player's next match is due.
    const auto decide = [&](const QJsonObject& match) {
        Person& a = *by_name.value(text(match, "a"));
        Person& b = *by_name.value(text(match, "b"));
        befriend(a, b);
        play(a, b, b);  // the second side resigns
        const auto recorded = control("/standin/tev/result", {{"code", "COPA4"}, {"winner", a.email}});
        EXPECT_EQ(recorded.status, 200) << recorded.raw.toStdString();
        return a.nickname;
    };
    QStringList finalists;
    // The semifinals are decided in bracket order, so finalists[0] is expected as side a of the
    // final and finalists[1] as side b.
    for (const QJsonValue& m : bracket[0].toArray()) finalists << decide(m.toObject());
    EXPECT_EQ(control("/standin/tev/result", {{"code", "COPA4"}, {"winner", eva.email}}).status, 409);

    e = latest(*by_name.value(finalists[0])).value("events").toArray().at(0).toObject();
    const QJsonObject final_match = e.value("bracket").toArray()[1].toArray()[0].toObject();
    EXPECT_EQ((QStringList{text(final_match, "a"), text(final_match, "b")}), finalists);
    EXPECT_TRUE(final_match.value("mine").toBool());
    const QString champion = decide(final_match);

    for (Person* p : {&people[0], &people[1], &people[2], &people[3]}) {
        p->ws->send({{"type", "tev_list"}});
        const QJsonObject done = latest(*p);
        const QJsonObject ev = done.value("events").toArray().at(0).toObject();
        EXPECT_EQ(text(ev, "champion"), champion);
        EXPECT_EQ(text(ev, "status_text"), QStringLiteral("Encerrado"));
        EXPECT_EQ(text(ev.value("bracket").toArray()[1].toArray()[0].toObject(), "winner"), champion);
    }
    // All four places are still taken, yet the answer must now be that the tournament has ended
    // and not that it is full.
    EXPECT_EQ(text(join(eva, "COPA4"), "message"), QString::fromUtf8("Este torneio já terminou."));
    EXPECT_EQ(control("/standin/tev/result", {{"code", "COPA4"}, {"winner", people[0].email}}).status,
              409);
    // A player who joined nothing lists nothing.
    eva.ws->send({{"type", "tev_list"}});
    // Two tournaments exist by now, so an empty list shows that the answer is limited to those the
    // player joined.
    EXPECT_TRUE(latest(eva).value("events").toArray().isEmpty());
}

}  // namespace
}  // namespace standin_test
