// Friends on the stand-in: every action from every relation, the nickname search, the
// profile, the limits on requests and reports, the pushes of a new look, and an account's
// deletion taking it out of every list.
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "friends_table.h"
#include "payment_steps.h"
#include "social_fixture.h"
#include "standin/social_service.h"
#include "standin/social_store.h"
#include "standin/standings.h"
#include "standin/store.h"

namespace standin_test {
namespace {

using Social = standin::SocialService;

// The table of every relation and action runs here on the in-process stand-in.
class Friends : public friends_table::EveryRelation<SocialFixture> {};

// Makes 84 accounts on one server, two for each row.
TEST_F(Friends, EveryActionFromEveryRelation)
{
    every_row();
}

// Covers refusals that come from who asks or whom the message names, which the table of relations
// cannot express.
TEST_F(Friends, RefusalsNameWhatIsWrong)
{
    Person a = person(QStringLiteral("Ana"));
    // Oneself, an unknown account, a missing id.
    EXPECT_EQ(text(act(a, "social_request", a), "code"), "self");
    EXPECT_EQ(text(act(a, "social_block", a), "code"), "self");
    // Has an id but no link of its own; as the target of act it needs no more than that.
    Person ghost;
    ghost.id = QStringLiteral("no-such-account");
    EXPECT_EQ(text(act(a, "social_request", ghost), "code"), "not_found");
    a.ws->send({{"type", "social_accept"}});
    EXPECT_EQ(text(answer(*a.ws), "code"), "invalid");
    // An id of the wrong JSON type, a number here, is refused with the same code as a missing one.
    a.ws->send({{"type", "social_accept"}, {"user_id", 42}});
    EXPECT_EQ(text(answer(*a.ws), "code"), "invalid");

    // A link without a profile, and a guest, have no friends.
    auto bare = account(QStringLiteral("semperfil@exemplo.com"));
    // The id sent is a real account's, so the refusal is about the asker and not about the one
    // asked for.
    const QJsonObject no_profile =
        bare->ask({{"type", "social_request"}, {"user_id", a.id}}, "social_error");
    EXPECT_EQ(text(no_profile, "code"), "auth_required");
    auto guest = link();
    // The guest state has to arrive first; otherwise the requests below would test a link that is
    // not a guest yet.
    ASSERT_FALSE(guest->ask({{"type", "guest_auth"}}, "guest_state").isEmpty());
    EXPECT_EQ(text(guest->ask({{"type", "social_list"}}, "social_error"), "code"), "auth_required");
    EXPECT_EQ(
        text(guest->ask({{"type", "social_profile"}, {"user_id", a.id}}, "social_error"), "code"),
        "auth_required");
    // The refusal must come instead of a list, not next to one.
    EXPECT_EQ(guest->count("social_list"), 0);
    // A profile that is not an account's: not found.
    EXPECT_EQ(text(a.ws->ask({{"type", "social_profile"}, {"user_id", "nobody"}}, "social_error"),
                   "code"),
              "not_found");
}

// Puts one person into each of A's four lists, so a record that lands in the wrong list shows up
// as a wrong id in two of them.
TEST_F(Friends, ListsCarryEveryRecordFieldAndTheFriendsPresence)
{
    Person a = person(QStringLiteral("Lia"));
    Person f = person(QStringLiteral("Fabio"));
    Person r = person(QStringLiteral("Rui"));
    Person s = person(QStringLiteral("Sara"));
    Person x = person(QStringLiteral("Xavi"));
    befriend(a, f);
    // The direction decides the list: Rui asks A and goes to "received", while A asks Sara, who
    // goes to "sent".
    ASSERT_EQ(text(act(r, "social_request", a), "type"), "social_ok");
    ASSERT_EQ(text(act(a, "social_request", s), "type"), "social_ok");
    ASSERT_EQ(text(act(a, "social_block", x), "type"), "social_ok");
    // Written straight into the standings, so no games have to be played. League 3 is what the
    // record below names "prata".
    server->game().matches().standings().put(f.id, QStringLiteral("ranked_10min"),
                                             standin::Standing{3, 40, 3, 5, 1, 0, 6});
    // The "founder" purchase has to be confirmed before the list is read; it is what makes both
    // "founder" and "club" true on Fabio's record.
    ASSERT_EQ(standin_test::confirm_charge(http, server->game().http_origin(),
                                           standin_test::open_charge(*f.ws, "founder")),
              200);

    const QJsonObject l = list(a);
    EXPECT_FALSE(text(l, "presence_epoch").isEmpty());
    EXPECT_EQ(ids(l.value("friends").toArray()), QStringList{f.id});
    EXPECT_EQ(ids(l.value("received").toArray()), QStringList{r.id});
    EXPECT_EQ(ids(l.value("sent").toArray()), QStringList{s.id});
    EXPECT_EQ(ids(l.value("blocked").toArray()), QStringList{x.id});
    const QJsonObject fr = l.value("friends").toArray().first().toObject();
    EXPECT_EQ(text(fr, "nickname"), "Fabio");
    EXPECT_EQ(text(fr, "avatar_id"), "warrior");
    // isNull is false for a missing key, so this asks for the key to be present with a JSON null.
    EXPECT_TRUE(fr.value("avatar_url").isNull());
    EXPECT_EQ(text(fr, "frame"), "liga");
    // Only the presence of the badge and title keys is checked; their values are left open.
    EXPECT_TRUE(fr.contains("badge"));
    EXPECT_TRUE(fr.contains("title"));
    EXPECT_EQ(text(fr, "league"), "prata");
    EXPECT_EQ(text(fr, "current_league"), "prata");
    EXPECT_TRUE(fr.value("founder").toBool());
    EXPECT_TRUE(fr.value("club").toBool());
    EXPECT_EQ(text(fr, "presence"), "online");
    // A missing revision would read as 0 and fail here.
    EXPECT_GT(fr.value("presence_rev").toInt(), 0);
    // The default of -1 tells a missing count from a real 0.
    EXPECT_EQ(fr.value("unread").toInt(-1), 0);
    // Requests and blocks carry the record without presence.
    const QJsonObject req = l.value("received").toArray().first().toObject();
    EXPECT_EQ(text(req, "nickname"), "Rui");
    EXPECT_FALSE(req.contains("presence"));
    // Rui has no standings, and his record still names a league, "madeira".
    EXPECT_EQ(text(req, "league"), "madeira");
    EXPECT_FALSE(req.value("founder").toBool());
}

// The names are chosen for their traps: "Amarta" holds the query but does not begin with it,
// "marta" differs in case, and "MarXta" would match "r_t" if "_" stood for any one character.
TEST_F(Friends, SearchMatchesAnyPartOfTheNameInAnyCaseTakingWildcardsLiterally)
{
    Person me = person(QStringLiteral("Eu_Mesmo"));
    for (const char* name : {"Marta_Silva", "marta", "Amarta", "Mar_ta", "MarXta", "Joao"})
        person(QString::fromLatin1(name));
    Person friend_ = person(QStringLiteral("Martim"));
    befriend(me, friend_);

    // Joins each nickname and relation into one string, as in "Martim:friend", so a single
    // comparison covers the order, the names and the relations.
    const auto search = [&](Person& who, const QString& query) {
        QStringList names;
        const QJsonObject reply =
            who.ws->ask({{"type", "social_search"}, {"query", query}}, "social_search");
        for (const QJsonValue& v : reply.value("results").toArray())
            names << text(v.toObject(), "nickname") + QLatin1Char(':') +
                         text(v.toObject(), "relation");
        return names;
    };
    // Names that begin with the query first, each group by name; the relation on every one.
    EXPECT_EQ(search(me, QStringLiteral("  MAR ")),
              (QStringList{"Mar_ta:none", "marta:none", "Marta_Silva:none", "Martim:friend",
                           "MarXta:none", "Amarta:none"}));
    // "_" and "%" match only themselves.
    EXPECT_EQ(search(me, QStringLiteral("r_t")), QStringList{"Mar_ta:none"});
    // Read as a wildcard, "%" would let this query match "Amarta" and others; taken literally, no
    // name contains it.
    EXPECT_TRUE(search(me, QStringLiteral("a%")).isEmpty());
    // Never oneself.
    EXPECT_TRUE(search(me, QStringLiteral("mesmo")).isEmpty());

    // Too short or too long after trimming.
    for (const char* bad : {" a ", "", "abcdefghijklmnopq"}) {
        // " a " is a single character once trimmed, and the alphabet run is 17 letters long.
        const QJsonObject refused =
            me.ws->ask({{"type", "social_search"}, {"query", bad}}, "social_error");
        EXPECT_EQ(text(refused, "code"), "invalid") << bad;
    }
    // The answers to the earlier searches were taken by ask, so a count above zero would mean that
    // a refused query was answered with results too.
    EXPECT_EQ(me.ws->count("social_search"), 0);
}

TEST_F(Friends, ABlockHidesTheBlockerFromTheBlockedOnly)
{
    Person blocker = person(QStringLiteral("Bloqueia"));
    Person blocked = person(QStringLiteral("Chato"));
    // They are friends first, so the block has to replace a friendship and not merely fill an
    // empty relation.
    befriend(blocker, blocked);
    ASSERT_EQ(text(act(blocker, "social_block", blocked), "relation"), "blocked");

    // Returns only the ids, which is why the relation is read below from a search of its own.
    const auto found = [&](Person& who, const char* query) {
        return ids(who.ws->ask({{"type", "social_search"}, {"query", query}}, "social_search")
                       .value("results")
                       .toArray());
    };
    // "bloq" begins "Bloqueia" when case is ignored, so the empty result comes from the block and
    // not from the query.
    EXPECT_TRUE(found(blocked, "bloq").isEmpty());
    EXPECT_EQ(found(blocker, "chat"), QStringList{blocked.id});
    const QJsonObject row =
        blocker.ws->ask({{"type", "social_search"}, {"query", "chat"}}, "social_search");
    EXPECT_EQ(text(row.value("results").toArray().first().toObject(), "relation"), "blocked");
    // The blocked cannot open the blocker's profile either; the blocker sees "blocked".
    EXPECT_EQ(
        text(blocked.ws->ask({{"type", "social_profile"}, {"user_id", blocker.id}}, "social_error"),
             "code"),
        "not_found");
    const QJsonObject seen =
        blocker.ws->ask({{"type", "social_profile"}, {"user_id", blocked.id}}, "social_profile");
    EXPECT_EQ(text(seen.value("profile").toObject(), "relation"), "blocked");
    // The question has a direction: the first account is the one that blocks, the second the one
    // blocked.
    EXPECT_TRUE(server->game().social().blocks(blocker.id, blocked.id));
    EXPECT_FALSE(server->game().social().blocks(blocked.id, blocker.id));

    // Unblocked, each finds the other again.
    ASSERT_EQ(text(act(blocker, "social_unblock", blocked), "relation"), "none");
    // The unblock was answered with "none" and not "friend": being found again returns, the old
    // friendship does not.
    EXPECT_EQ(found(blocked, "bloq"), QStringList{blocker.id});
}

TEST_F(Friends, SearchResultsAreCapped)
{
    Person me = person(QStringLiteral("Procura"));
    // Three more matches than the limit, named Cap00, Cap01 and so on, so the size checked below
    // can only come from the cap.
    for (int i = 0; i < Social::SEARCH_LIMIT + 3; ++i)
        person(QStringLiteral("Cap%1").arg(i, 2, 10, QLatin1Char('0')));
    const QJsonObject reply =
        me.ws->ask({{"type", "social_search"}, {"query", "cap"}}, "social_search");
    EXPECT_EQ(reply.value("results").toArray().size(), Social::SEARCH_LIMIT);
    // The reply repeats the query it answers.
    EXPECT_EQ(text(reply, "query"), "cap");
}

// Compares a friend's profile with a stranger's: both carry a relation and a highest league, but
// only the friend's tells the presence.
TEST_F(Friends, TheProfileShowsStandingsResultsAndPresenceOfFriendsOnly)
{
    Person me = person(QStringLiteral("Olhando"));
    Person pal = person(QStringLiteral("Amiga"));
    Person other = person(QStringLiteral("Estranho"));
    befriend(me, pal);
    auto& standings = server->game().matches().standings();
    // League 4 with 37 pl, then 3 wins, 2 losses and 1 draw, which add up to the 6 matches
    // expected below.
    standings.put(pal.id, QStringLiteral("ranked_5min"), standin::Standing{4, 37, 6, 3, 2, 1, 6});
    standings.put(pal.id, QStringLiteral("ranked_20min"), standin::Standing{1, 5, 1, 0, 1, 0, 1});

    const auto profile = [&](const Person& who) {
        return me.ws->ask({{"type", "social_profile"}, {"user_id", who.id}}, "social_profile")
            .value("profile")
            .toObject();
    };
    const QJsonObject p = profile(pal);
    EXPECT_EQ(text(p, "user_id"), pal.id);
    EXPECT_EQ(text(p, "nickname"), "Amiga");
    EXPECT_EQ(text(p, "relation"), "friend");
    EXPECT_EQ(text(p, "presence"), "online");
    const QJsonObject ranked = p.value("ranked").toObject();
    // QJsonObject returns its keys sorted, hence 10 and 20 before 3 and 5. Four modes are listed
    // although only two were given standings.
    EXPECT_EQ(ranked.keys(),
              (QStringList{"ranked_10min", "ranked_20min", "ranked_3min", "ranked_5min"}));
    EXPECT_EQ(
        ranked.value("ranked_5min").toObject(),
        (QJsonObject{
            {"matches", 6}, {"league", 4}, {"pl", 37}, {"wins", 3}, {"losses", 2}, {"draws", 1}}));
    // A mode never played is there with 0 matches; the default of -1 would expose a missing one.
    EXPECT_EQ(ranked.value("ranked_3min").toObject().value("matches").toInt(-1), 0);
    // The highest league reached, not the current one: the two standings are in leagues 4 and 1
    // now.
    EXPECT_EQ(p.value("highest_league").toInt(), 6);
    const QJsonObject zero{{"wins", 0}, {"losses", 0}, {"draws", 0}};
    // The modes without a ranking are present with zero counts before any game has been played.
    EXPECT_EQ(p.value("modes").toObject(),
              (QJsonObject{{"casual", zero}, {"xeque", zero}, {"marcha", zero}}));

    const QJsonObject q = profile(other);
    EXPECT_EQ(text(q, "relation"), "none");
    EXPECT_FALSE(q.contains("presence"));
    // Without any standing the field is still sent, as 0.
    EXPECT_EQ(q.value("highest_league").toInt(-1), 0);
}

TEST_F(Friends, CasualResultsAreCountedForTheProfile)
{
    // A reference, so the setting below changes the running server's own object and not a copy.
    auto& e = server->game().matches();
    e.settings.start_ms = 0;
    Person white = person(QStringLiteral("Jogador_A"));
    Person black = person(QStringLiteral("Jogador_B"));
    white.ws->send({{"type", "casual_queue"}, {"mode", "casual_5min"}});
    // White must be queued before Black asks, so that Black's request is the one that completes
    // the pair.
    ASSERT_FALSE(white.ws->wait("casual_queued").isEmpty());
    black.ws->send({{"type", "casual_queue"}, {"mode", "casual_5min"}});
    const QJsonObject found = black.ws->wait("casual_found");
    ASSERT_FALSE(found.isEmpty());
    black.ws->send({{"type", "casual_resign"}, {"match_id", text(found, "match_id")}});
    // Both players' results are awaited, so the game has ended for each of them before the counts
    // are read.
    ASSERT_FALSE(black.ws->wait("casual_result").isEmpty());
    ASSERT_FALSE(white.ws->wait("casual_result").isEmpty());

    // The profile is asked for by the opponent, so the counts are seen as another account sees
    // them.
    const auto casual = [&](Person& asking, const Person& who) {
        return asking.ws->ask({{"type", "social_profile"}, {"user_id", who.id}}, "social_profile")
            .value("profile")
            .toObject()
            .value("modes")
            .toObject()
            .value("casual")
            .toObject();
    };
    // Black resigned, so the same game is one win for White and one loss for Black.
    EXPECT_EQ(casual(black, white), (QJsonObject{{"wins", 1}, {"losses", 0}, {"draws", 0}}));
    EXPECT_EQ(casual(white, black), (QJsonObject{{"wins", 0}, {"losses", 1}, {"draws", 0}}));
    // The ranked standings are not touched by a casual game.
    EXPECT_EQ(e.standing(white.id, QStringLiteral("ranked_5min")).matches, 0);
}

TEST_F(Friends, RequestsAndReportsAreLimitedPerAccount)
{
    Person me = person(QStringLiteral("Insistente"));
    std::vector<Person> others;
    // One more account than the burst allows: the loop below uses up the burst on the others, and
    // the last one is left for the request that must be refused.
    for (int i = 0; i <= Social::REQUEST_BURST; ++i)
        others.push_back(person(QStringLiteral("Alvo%1").arg(i)));
    for (int i = 0; i < Social::REQUEST_BURST; ++i)
        EXPECT_EQ(text(act(me, "social_request", others[size_t(i)]), "type"), "social_ok") << i;
    const QJsonObject held = act(me, "social_request", others.back());
    EXPECT_EQ(text(held, "code"), "rate_limited");
    EXPECT_FALSE(text(held, "message").isEmpty());
    // A refused request leaves nothing behind in the lists.
    EXPECT_EQ(listed_relation(me, others.back()), "none");
    // Another account is not held back by this one's burst.
    EXPECT_EQ(text(act(others[0], "social_request", others[1]), "type"), "social_ok");
    // An hour later one more goes through.
    now += 3600 / Social::REQUESTS_PER_HOUR + 1;
    // The clock moved by one request's share of an hour, plus a second because the division rounds
    // down. At 20 an hour, for example, that would be 3600 / 20 + 1 = 181 seconds.
    EXPECT_EQ(text(act(me, "social_request", others.back()), "type"), "social_ok");

    Person& target = others[1];
    for (int i = 0; i < Social::REPORT_BURST; ++i) {
        // The first report gives "dm" as its origin and any later one "x"; both are accepted and
        // count towards the same limit.
        me.ws->send({{"type", "social_report"}, {"user_id", target.id}, {"from", i ? "x" : "dm"}});
        EXPECT_FALSE(me.ws->wait("social_report_ok").isEmpty()) << i;
    }
    const QJsonObject refused =
        me.ws->ask({{"type", "social_report"}, {"user_id", target.id}}, "social_error");
    EXPECT_EQ(text(refused, "code"), "rate_limited");
    // The report refused for its rate is not stored, so the count stops at the burst.
    EXPECT_EQ(server->game().social().graph().report_count(target.id), Social::REPORT_BURST);
    // The reports are used up by now, yet the code is "self" and not "rate_limited": reporting
    // oneself is refused for its own reason first.
    EXPECT_EQ(
        text(me.ws->ask({{"type", "social_report"}, {"user_id", me.id}}, "social_error"), "code"),
        "self");
}

TEST_F(Friends, ANewLookOrNameReachesFriendsOnly)
{
    Person me = person(QStringLiteral("Vaidosa"));
    Person pal = person(QStringLiteral("Parceiro"));
    Person stranger = person(QStringLiteral("Longe"));
    befriend(me, pal);
    // Opened before the change, because the push has to reach each of the friend's links and not
    // only the first.
    auto pal_phone = device(pal);
    drop(*pal_phone, "presence_snapshot");

    ASSERT_FALSE(
        me.ws
            ->ask({{"type", "acct_set_cosmetics"}, {"avatar_id", "archer"}}, "acct_cosmetics_saved")
            .isEmpty());
    for (Ws* ws : {pal.ws.get(), pal_phone.get()}) {
        const QJsonObject pushed = ws->wait("friend_profile");
        const QJsonObject record = pushed.value("profile").toObject();
        EXPECT_EQ(text(record, "user_id"), me.id);
        EXPECT_EQ(text(record, "avatar_id"), "archer");
        // The name did not change here; the push carries the record and not just the field that
        // was edited.
        EXPECT_EQ(text(record, "nickname"), "Vaidosa");
        // A new look says nothing about presence, so the record leaves it out.
        EXPECT_FALSE(record.contains("presence"));
    }
    ASSERT_FALSE(me.ws
                     ->ask({{"type", "acct_change_nickname"}, {"nickname", "Nova_Vaidosa"}},
                           "acct_nickname_changed")
                     .isEmpty());
    EXPECT_EQ(text(pal.ws->wait("friend_profile").value("profile").toObject(), "nickname"),
              "Nova_Vaidosa");
    // A membership bought shows on the record too.
    ASSERT_EQ(standin_test::confirm_charge(http, server->game().http_origin(),
                                           standin_test::open_charge(*me.ws, "founder")),
              200);
    // Each wait above took its own push from this link, so this one is the push caused by the
    // purchase.
    const QJsonObject paid = pal.ws->wait("friend_profile").value("profile").toObject();
    EXPECT_TRUE(paid.value("founder").toBool());
    EXPECT_TRUE(paid.value("club").toBool());
    // Checked last, so it covers the avatar, the name and the purchase together. The account
    // itself gets replies to its requests but no friend_profile.
    EXPECT_TRUE(waiting(*stranger.ws, QStringLiteral("friend_profile")).isEmpty());
    EXPECT_TRUE(waiting(*me.ws, QStringLiteral("friend_profile")).isEmpty());
}

// Gives the leaving account one person in each relation, so the deletion has to clean up
// friendships, requests both ways and blocks.
TEST_F(Friends, ADeletedAccountLeavesEveryList)
{
    Person gone = person(QStringLiteral("Partindo"));
    Person pal = person(QStringLiteral("Fica"));
    Person asked = person(QStringLiteral("Pedido"));
    Person asking = person(QStringLiteral("Pedinte"));
    Person blocked = person(QStringLiteral("Barrado"));
    befriend(gone, pal);
    ASSERT_EQ(text(act(gone, "social_request", asked), "type"), "social_ok");
    ASSERT_EQ(text(act(asking, "social_request", gone), "type"), "social_ok");
    ASSERT_EQ(text(act(gone, "social_block", blocked), "type"), "social_ok");
    // Earlier presence news is dropped so that the wait below finds the update caused by the
    // deletion.
    drop(*pal.ws, "presence_update");

    // The confirmation is the account's own nickname.
    ASSERT_FALSE(
        gone.ws->ask({{"type", "acct_delete"}, {"confirm", "Partindo"}}, "acct_deleted").isEmpty());
    // The friend hears the account go offline.
    const QJsonObject off = pal.ws->wait("presence_update");
    EXPECT_EQ(text(off, "user_id"), gone.id);
    EXPECT_EQ(text(off, "state"), "offline");
    // Pointers, because a braced list of Person values would need copies of them.
    for (Person* p : {&pal, &asked, &asking, &blocked}) {
        const QJsonObject l = list(*p);
        // All four lists are searched for each person, so the account may not turn up under
        // another heading either.
        for (const char* key : {"friends", "received", "sent", "blocked"})
            EXPECT_FALSE(ids(l.value(key).toArray()).contains(gone.id)) << key;
    }
    EXPECT_TRUE(ids(pal.ws->ask({{"type", "social_search"}, {"query", "partindo"}}, "social_search")
                        .value("results")
                        .toArray())
                    .isEmpty());
    // The block itself is gone as well, not just hidden from the lists.
    EXPECT_FALSE(server->game().social().blocks(gone.id, blocked.id));
    // A new account may take the name and starts with no friends.
    Person again = person(QStringLiteral("Partindo"));
    // Relations belong to the account and not to its name, so taking the old nickname brings none
    // of them back.
    const QJsonObject fresh = list(again);
    for (const char* key : {"friends", "received", "sent", "blocked"})
        EXPECT_TRUE(fresh.value(key).toArray().isEmpty()) << key;
}

// A database written before the friends tables existed gains them on open, its accounts kept.
TEST(FriendsTables, AnOlderDatabaseGainsThemOnOpen)
{
    // Three steps on one directory: a store creates the file with one account, plain SQL strips
    // it, and a second store opens it again. The braces end each step's objects before the next
    // step starts.
    QTemporaryDir dir;
    {
        standin::Store store;
        ASSERT_TRUE(store.open(dir.path()));
        standin::Store::User u;
        u.id = QStringLiteral("velho");
        u.email = QStringLiteral("velho@exemplo.com");
        u.provider = QStringLiteral("email");
        ASSERT_EQ(store.create_user(u), standin::Store::Write::Ok);
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "old");
        // Must be the file name the store uses in its directory, or the statements below would
        // change a different database.
        db.setDatabaseName(dir.filePath(QStringLiteral("standin.sqlite")));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // user_version is the integer SQLite keeps in the file for the application; it is set back
        // along with the tables, so the file looks old in both respects.
        for (const char* sql :
             {"DROP TABLE friendships", "DROP TABLE friend_requests", "DROP TABLE blocks",
              "DROP TABLE player_reports", "DROP TABLE mode_results", "PRAGMA user_version=1"})
            ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
    }
    // Comes after the block because Qt wants no QSqlDatabase or QSqlQuery of a connection left
    // alive when it is removed.
    QSqlDatabase::removeDatabase("old");
    standin::Store store;
    ASSERT_TRUE(store.open(dir.path()));
    // The account made in the first step has to survive the upgrade.
    EXPECT_TRUE(store.user_by_id(QStringLiteral("velho")).has_value());
    standin::SocialStore graph(store);
    EXPECT_TRUE(graph.befriend(QStringLiteral("velho"), QStringLiteral("novo"), 1));
    // The friendship was added with "velho" first and is read here from "novo", so a single call
    // serves both sides.
    EXPECT_EQ(graph.friends(QStringLiteral("novo")), QStringList{QStringLiteral("velho")});
}

}  // namespace
}  // namespace standin_test
