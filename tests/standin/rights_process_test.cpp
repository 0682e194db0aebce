/*
 * Runs a real server process and checks what payments and invited friends' matches give an
 * account. A test opens accounts over HTTP and a socket link, orders with `create`, and settles
 * the order with `confirm`, which speaks for the provider over HTTP. The outcome is then read from
 * the messages pushed on the account's link, taken with `drain`, and from the rights a fresh
 * sign-in reports. Each link keeps its unread messages in one inbox shared by all helpers, so a
 * test empties it just before the step whose messages it wants to judge.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QTest>

#include "payment_steps.h"
#include "process_fixture.h"

namespace {

using standin_test::Ws;

// Turns a square's name into the column and row the server's moves use, with rows counted down
// from the eighth rank: "e2" gives [4, 6] and "g8" gives [6, 0]. The name must be a letter a to h
// and a digit 1 to 8; nothing is checked.
QJsonArray sq(const char* name)
{
    return QJsonArray{name[0] - 'a', 8 - (name[1] - '0')};
}

// A quiet opening, long enough for both sides to make the economy's five moves.
constexpr const char* QUIET[][2] = {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"},
                                    {"f1", "c4"}, {"g8", "f6"}, {"d2", "d3"}, {"f8", "c5"},
                                    {"b1", "c3"}, {"d7", "d6"}};

// The real stand-in executable, paid by the provider's word on its key-guarded path, with the
// founders' group address and rewarded invitations in its settings file.
class RightsProcess : public standin_test::ProcessFixture {
protected:
    // Goes into the settings file in `SetUp` and is compared with what founders are told, so both
    // sides of the check come from this one value.
    inline static const char GROUP[] = "https://chat.whatsapp.com/FundadoresVeldor";

    // Owns its link, so a Person can be moved but not copied, and the link goes when the Person
    // does.
    struct Person {
        QString email;
        std::unique_ptr<Ws> ws;
    };

    // The order matters: the environment variable and the settings file must be in place before
    // the process starts, since it gets both at its launch.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Matches start at once; the referral counts two matches and caps nothing here.
        qputenv("VELDOR_STANDIN_START_MS", "0");
        QFile config(dir.filePath(QStringLiteral("rights.cfg")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QByteArray("[auth]\npassword_iterations=1\n[game]\nadmin_key=test-admin\n"
                                "[payment]\nfounder_group_url=") +
                     GROUP +
                     "\n[referral]\ngames=2\nfriend_days=7\ncap=10\n"
                     "[limits]\nmatch_burst=1000\n");
        // Closing flushes the text to disk; the process started next would otherwise be able to
        // find the file empty or cut short.
        config.close();
        ASSERT_TRUE(standin.start(dir.path(), {QStringLiteral("--config"), config.fileName()}));
        // The key is read from the process object after the start, and the sign-ups and sign-ins
        // that follow go through this `http`.
        http.apikey = standin.key;
    }
    // The variable belongs to the whole test program, so it is removed here to keep it from
    // reaching processes that later tests start.
    void TearDown() override { qunsetenv("VELDOR_STANDIN_START_MS"); }

    QString game_origin() const
    {
        QString origin = standin.server_url;
        return origin.replace(QStringLiteral("ws://"), QStringLiteral("http://"));
    }
    // Returns the HTTP status: the tests expect 200 when the payment is taken, even if it is then
    // refunded, and 409 when the order was settled before.
    int confirm(const QString& charge_id)
    {
        return standin_test::confirm_charge(http, game_origin(), charge_id);
    }
    // A signed-in link of the account; `state` gets its account state.
    std::unique_ptr<Ws> signed_in(const QString& email, QJsonObject* state = nullptr)
    {
        const auto session = http.post(auth("/auth/v1/token?grant_type=password"),
                                       {{"email", email}, {"password", PASSWORD}});
        auto ws = link();
        const QJsonObject s =
            ws->ask({{"type", "acct_auth"}, {"access_token", text(session.body, "access_token")}},
                    "acct_state");
        if (state) *state = s;
        return ws;
    }
    // A new account with its profile, created with the invitation `ref` when given.
    Person person(const QString& nickname, const QString& ref = {})
    {
        Person p;
        p.email = nickname.toLower() + QStringLiteral("@exemplo.com");
        EXPECT_EQ(sign_up(p.email).status, 200);
        p.ws = signed_in(p.email);
        QJsonObject m{{"type", "acct_create_profile"}, {"nickname", nickname}};
        if (!ref.isEmpty()) m.insert("ref", ref);
        EXPECT_FALSE(p.ws->ask(m, "acct_state").isEmpty());
        return p;
    }
    // A payment_create's answer: the charge, or the whole error.
    static QJsonObject create(Ws& ws, const char* product, const char* method = "pix")
    {
        ws.send({{"type", "payment_create"}, {"product_id", product}, {"method", method}});
        QJsonObject m;
        // Either answer may come, so both types are looked for and the first one found is taken
        // off the inbox. If neither comes within the five seconds, `m` stays empty and an empty
        // object is returned, whose "id" reads as empty and fails the callers' checks.
        standin_test::spin_until(
            [&] {
                for (const char* type : {"payment_charge", "payment_error"})
                    if (ws.count(QString::fromLatin1(type))) {
                        m = ws.wait(QString::fromLatin1(type));
                        return true;
                    }
                return false;
            },
            5000);
        return text(m, "type") == QStringLiteral("payment_charge") ? m.value("charge").toObject()
                                                                   : m;
    }
    // Items come newest first: after two orders, items[0] is the second and items[1] the first.
    static QJsonArray history(Ws& ws)
    {
        return ws.ask({{"type", "payment_history"}}, "payment_history").value("items").toArray();
    }
    // The rights as a fresh sign-in reads them.
    QJsonObject rights(const QString& email)
    {
        QJsonObject state;
        // The returned link is not kept, so it closes at once; the account's own link stays open
        // and its inbox is untouched.
        signed_in(email, &state);
        return state.value("entitlements").toObject();
    }
    // Everything the link got up to the answer of a ping, in order, taken off the inbox.
    static QList<QJsonObject> drain(Ws& ws)
    {
        // The ping is a barrier: messages on a link arrive in order, so once its pong is here,
        // whatever the server sent before it is in the inbox too. This lets a test prove that a
        // message did not come without waiting out a timeout.
        EXPECT_FALSE(ws.ask({{"type", "ping"}}, "pong").isEmpty());
        QList<QJsonObject> out = ws.inbox;
        ws.inbox.clear();
        return out;
    }
    // Gives the first position, or -1 when there is none. Positions can be compared to check the
    // order of arrival, but a -1 must be ruled out before it is used as an index.
    static int index_of(const QList<QJsonObject>& list, const char* type)
    {
        for (qsizetype i = 0; i < list.size(); ++i)
            if (text(list[i], "type") == QLatin1String(type)) return int(i);
        return -1;
    }

    static void state_at(Ws& ws, int ply)
    {
        // Earlier states are read and dropped until the wanted ply comes. An empty answer means
        // the wait ran out; the assertion then leaves this helper, which ends the loop, but the
        // caller goes on.
        for (;;) {
            const QJsonObject s = ws.wait("casual_state");
            ASSERT_FALSE(s.isEmpty()) << "no state of ply " << ply;
            if (s.value("position").toObject().value("ply").toInt() == ply) return;
        }
    }
    // A casual match of the two, resigned by `a` after `plies` plies of the quiet opening.
    static void play(Person& a, Person& b, int plies)
    {
        // Leftovers of an earlier match would be taken for this one's, such as an old
        // "casual_found" with the wrong match id. The ping first brings in what is still on its
        // way. Only casual messages are dropped, so a "ref_reward" stays for `rewards` to count.
        for (Ws* ws : {a.ws.get(), b.ws.get()}) {
            EXPECT_FALSE(ws->ask({{"type", "ping"}}, "pong").isEmpty());
            ws->inbox.removeIf(
                [](const QJsonObject& m) { return text(m, "type").startsWith("casual_"); });
        }
        // `b` queues only after `a` is known to be waiting, so the second request finds an
        // opponent there.
        a.ws->send({{"type", "casual_queue"}, {"mode", "casual_5min"}});
        ASSERT_FALSE(a.ws->wait("casual_queued").isEmpty());
        b.ws->send({{"type", "casual_queue"}, {"mode", "casual_5min"}});
        const QJsonObject fa = a.ws->wait("casual_found");
        ASSERT_FALSE(b.ws->wait("casual_found").isEmpty());
        const QString id = text(fa, "match_id");
        // The server picks the colours; `a` is told its own, and the other link gets the other
        // one.
        Ws* white = text(fa, "you") == "w" ? a.ws.get() : b.ws.get();
        Ws* black = white == a.ws.get() ? b.ws.get() : a.ws.get();
        state_at(*white, 0);
        state_at(*black, 0);
        // Even plies are White's, odd ones Black's: i = 0 sends e2-e4 on White's link and then
        // waits for ply 1. `plies` must not exceed the ten rows of the opening.
        for (int i = 0; i < plies; ++i) {
            Ws* who = i % 2 == 0 ? white : black;
            who->send({{"type", "casual_move"},
                       {"match_id", id},
                       {"from", sq(QUIET[i][0])},
                       {"to", sq(QUIET[i][1])}});
            // Both sides must have seen the position before the next move goes out, or the next
            // player would move on a board it has not been shown yet.
            state_at(*white, i + 1);
            state_at(*black, i + 1);
        }
        // `a` resigns whatever its colour and whoever is to move. Both results are awaited so that
        // neither player is still in this match when the next one begins.
        a.ws->send({{"type", "casual_resign"}, {"match_id", id}});
        ASSERT_FALSE(a.ws->wait("casual_result").isEmpty());
        ASSERT_FALSE(b.ws->wait("casual_result").isEmpty());
    }
    // Counts the rewards since the last emptying of the inbox and discards the other messages with
    // them, so a second call reports only newer ones.
    static int rewards(Ws& ws)
    {
        int n = 0;
        for (const QJsonObject& m : drain(ws)) n += text(m, "type") == "ref_reward";
        return n;
    }
};

TEST_F(RightsProcess, ALatePaymentOfAPackTheAccountHoldsIsRefundedAndGrantsNothing)
{
    // An order opened, cancelled and replaced by one that was paid; then the first is paid
    // late by the provider.
    const struct {
        const char* name;
        const char* first;  // cancelled, paid late
        const char* second; // paid at once
        // True when the late pack still adds something. A legend pack lifts an account that holds
        // the plain founder one; in the other cases the account already holds the same or a higher
        // tier.
        bool late_grants;
    } cases[] = {
        {"founder twice", "founder", "founder", false},
        {"legend twice", "founder_legend", "founder_legend", false},
        {"founder after the legend", "founder", "founder_legend", false},
        {"the legend after a founder lifts the tier", "founder_legend", "founder", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new account for each case (Conta1, Conta2 and so on), so that no pack carries over
        // from the case before.
        Person p = person(QStringLiteral("Conta%1").arg(++n));
        const QString late = text(create(*p.ws, c.first), "id");
        ASSERT_FALSE(late.isEmpty());
        EXPECT_EQ(text(p.ws->ask({{"type", "payment_cancel"}, {"charge_id", late}},
                                 "payment_cancel_result"),
                       "status"),
                  QStringLiteral("cancelled"));
        const QString paid = text(create(*p.ws, c.second, "card"), "id");
        ASSERT_FALSE(paid.isEmpty());
        ASSERT_EQ(confirm(paid), 200);
        const QJsonObject before = rights(p.email);
        ASSERT_TRUE(before.value("is_founder").toBool());
        // Drops the messages about the order just paid; otherwise its "payment_update" would be
        // found first and judged as the late one's.
        drain(*p.ws);

        ASSERT_EQ(confirm(late), 200);
        const QList<QJsonObject> told = drain(*p.ws);
        const int update = index_of(told, "payment_update");
        ASSERT_GE(update, 0);
        const QJsonObject after = rights(p.email);
        if (c.late_grants) {
            EXPECT_EQ(text(told[update].value("charge").toObject(), "status"),
                      QStringLiteral("paid"));
            EXPECT_EQ(text(after, "founder_tier"), QStringLiteral("legend"));
            // The dates are compared as text, which orders them correctly only while both are
            // written in the same year-first format.
            EXPECT_GT(text(after, "club_expires_at"), text(before, "club_expires_at"));
            continue;
        }
        EXPECT_EQ(text(told[update].value("charge").toObject(), "status"),
                  QStringLiteral("sold_out"));
        EXPECT_FALSE(text(told[update], "message").isEmpty());
        // Nothing was granted, so no new rights may be announced. The buyer sees "sold_out" in the
        // update, while the history below records the same order as "refunded".
        EXPECT_EQ(index_of(told, "acct_entitlements"), -1);
        // The same rights, the Club's end and the founder's number unmoved.
        EXPECT_EQ(after, before);
        const QJsonArray items = history(*p.ws);
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(text(items[1].toObject(), "id"), late);
        EXPECT_EQ(text(items[1].toObject(), "status"), QStringLiteral("refunded"));
        EXPECT_EQ(text(items[0].toObject(), "status"), QStringLiteral("paid"));
        // Said again, it is settled already.
        EXPECT_EQ(confirm(late), 409);
    }
}

TEST_F(RightsProcess, TheNewRightsComeBeforeThePaymentUpdateOnAFirstPurchaseAndARenewal)
{
    Person p = person(QStringLiteral("Ana"));
    // Starts empty, and any date is greater than empty text, so the first round passes the
    // comparison and the renewal must then move the end further.
    QString last_end;
    for (const char* step : {"first purchase", "renewal"}) {
        SCOPED_TRACE(step);
        const QString id = text(create(*p.ws, "club_yearly"), "id");
        ASSERT_FALSE(id.isEmpty());
        drain(*p.ws);
        ASSERT_EQ(confirm(id), 200);
        const QList<QJsonObject> told = drain(*p.ws);
        const int rights_at = index_of(told, "acct_entitlements");
        const int update_at = index_of(told, "payment_update");
        ASSERT_GE(rights_at, 0);
        ASSERT_GE(update_at, 0);
        // Once the client hears that the payment went through, it must already hold the rights
        // that came with it.
        EXPECT_LT(rights_at, update_at);
        const QString end =
            text(told[rights_at].value("entitlements").toObject(), "club_expires_at");
        EXPECT_FALSE(end.isEmpty());
        EXPECT_GT(end, last_end);
        last_end = end;
    }
}

TEST_F(RightsProcess, FoundersAreToldTheGroupAddressAndNobodyElseIs)
{
    Person ana = person(QStringLiteral("Ana"));
    Person bia = person(QStringLiteral("Bia"));
    const QString pack = text(create(*ana.ws, "founder"), "id");
    const QString club = text(create(*bia.ws, "club_monthly"), "id");
    drain(*ana.ws);
    drain(*bia.ws);
    ASSERT_EQ(confirm(pack), 200);
    ASSERT_EQ(confirm(club), 200);
    // A missing key gives an empty object at each step, so an account without perks yields an
    // empty result, not an error.
    const auto perks_pushed = [](Ws& ws) {
        return ws.wait("acct_entitlements")
            .value("entitlements")
            .toObject()
            .value("founder_perks")
            .toObject();
    };
    EXPECT_EQ(text(perks_pushed(*ana.ws), "whatsapp_url"), QLatin1String(GROUP));
    EXPECT_TRUE(perks_pushed(*bia.ws).isEmpty());
    // The sign-in's state carries them at its top, as the account state does.
    QJsonObject state;
    signed_in(ana.email, &state);
    EXPECT_EQ(text(state.value("founder_perks").toObject(), "whatsapp_url"), QLatin1String(GROUP));
    signed_in(bia.email, &state);
    EXPECT_FALSE(state.value("founder_perks").toObject().contains("whatsapp_url"));
}

TEST_F(RightsProcess, AnOpenOrderIsReusedAndABurstOfOrdersIsHeldBack)
{
    Person p = person(QStringLiteral("Ana"));
    const QJsonObject first = create(*p.ws, "club_monthly", "pix");
    const QString id = text(first, "id");
    ASSERT_FALSE(id.isEmpty());
    // Asked again while it is open, the same order comes back, code and picture included.
    const QJsonObject again = create(*p.ws, "club_monthly", "pix");
    EXPECT_EQ(text(again, "id"), id);
    EXPECT_EQ(text(again, "copy_paste"), text(first, "copy_paste"));
    EXPECT_FALSE(text(again, "qr_code_base64").isEmpty());
    // Another method is another order.
    const QString card = text(create(*p.ws, "club_monthly", "card"), "id");
    ASSERT_FALSE(card.isEmpty());
    // An open order is reused only for the same product and method; the card order is the second
    // entry of the three the history must hold below.
    EXPECT_NE(card, id);
    // A burst as a script sends it: five at once, then the rest refused.
    for (int i = 0; i < 40; ++i)
        p.ws->send({{"type", "payment_create"}, {"product_id", "club_yearly"}, {"method", "pix"}});
    const QList<QJsonObject> told = drain(*p.ws);
    int charges = 0;
    int limited = 0;
    for (const QJsonObject& m : told) {
        charges += text(m, "type") == "payment_charge";
        limited += text(m, "type") == "payment_error" && text(m, "code") == "rate_limited";
    }
    // The three requests above already came out of the five, which leaves two, and one more may
    // come back while the burst is sent. So at most 3 of the 40 pass and at least 40 - 3 = 37 are
    // refused.
    EXPECT_LE(charges, 3);
    EXPECT_GE(limited, 37);
    // Every answer named one order at most: the history holds three.
    EXPECT_EQ(history(*p.ws).size(), 3);
    // A second later one more is taken.
    QTest::qWait(1100);
    // The card makes this a new order, not the open pix one of the same product, and the wait of
    // 1.1 seconds has let one request through again.
    EXPECT_EQ(text(create(*p.ws, "club_yearly", "card"), "product_id"),
              QStringLiteral("club_yearly"));
}

TEST_F(RightsProcess, AMemberHasNoDailyLimitOfAnalysesOrTrainings)
{
    Person p = person(QStringLiteral("Ana"));
    const QString id = text(create(*p.ws, "club_monthly"), "id");
    ASSERT_EQ(confirm(id), 200);
    drain(*p.ws);
    for (const char* kind : {"analysis", "train"}) {
        SCOPED_TRACE(kind);
        // The message types are built from the kind: "analysis" gives "analysis_status",
        // "analysis_state", "analysis_request" and "analysis_granted". Only the analysis request
        // carries a mode.
        const QString k = QString::fromLatin1(kind);
        const QJsonObject state = p.ws->ask({{"type", k + "_status"}}, k + "_state");
        EXPECT_TRUE(state.value("unlimited").toBool());
        // A fourth and a fifth use in the same day, granted like the first.
        for (int i = 0; i < 5; ++i) {
            QJsonObject ask{{"type", k + "_request"}};
            if (k == "analysis") ask.insert("mode", "casual");
            const QJsonObject granted = p.ws->ask(ask, k + "_granted");
            ASSERT_FALSE(granted.isEmpty()) << "use " << i + 1;
            EXPECT_TRUE(granted.value("unlimited").toBool());
        }
    }
    // A player without the Club still has three.
    Person free = person(QStringLiteral("Bia"));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(free.ws->ask({{"type", "analysis_request"}}, "analysis_granted").isEmpty());
    // The fourth request of the day is the first to be refused, which shows that the limit exists
    // and that the member above was really exempt from it.
    EXPECT_EQ(text(free.ws->ask({{"type", "analysis_request"}}, "analysis_denied"), "code"),
              QStringLiteral("quota"));
}

TEST_F(RightsProcess, AnInvitedFriendQualifiesOnlyAgainstDifferentPlayersOutsideTheInvitersCircle)
{
    Person ana = person(QStringLiteral("Ana"));
    const QString code =
        text(ana.ws->ask({{"type", "ref_get"}}, "ref_info"), "code");
    ASSERT_FALSE(code.isEmpty());
    Person bia = person(QStringLiteral("Bia"), code);
    Person caio = person(QStringLiteral("Caio"), code);
    Person rui = person(QStringLiteral("Rui"));
    Person leo = person(QStringLiteral("Leo"));
    Person gil = person(QStringLiteral("Gil"));
    const auto qualified = [&] {
        return ana.ws->ask({{"type", "ref_get"}}, "ref_info").value("qualified").toInt();
    };
    // The steps build on each other, so their order counts. Two matches are needed: Bia's against
    // Rui is the first that counts, the repeat with him adds nothing, nine plies are too few, and
    // the ten against Leo make the second. `a` is the one who resigns, and Bia takes both parts,
    // so resigning does not cost her the match's credit.
    const struct {
        const char* step;
        Person* a;
        Person* b;
        int plies;
        int qualified;
    } steps[] = {
        {"two friends of one code, twice", &bia, &caio, 10, 0},
        {"and once more", &caio, &bia, 10, 0},
        {"the inviter herself", &bia, &ana, 10, 0},
        {"an outsider", &bia, &rui, 10, 0},
        {"the same outsider again", &rui, &bia, 10, 0},
        {"an outsider, resigned after nine plies", &gil, &bia, 9, 0},
        {"a second outsider, played out", &leo, &bia, 10, 1},
    };
    for (const auto& s : steps) {
        play(*s.a, *s.b, s.plies);
        EXPECT_EQ(qualified(), s.qualified) << s.step;
    }
    // `play` leaves rewards in the inbox, so these totals cover all the steps at once: one for the
    // friend who qualified, one for the inviter, and none for Caio, whose matches were all with
    // Bia.
    EXPECT_EQ(rewards(*bia.ws), 1);
    EXPECT_EQ(rewards(*caio.ws), 0);
    EXPECT_EQ(rewards(*ana.ws), 1);
    EXPECT_TRUE(rights(bia.email).value("club_active").toBool());
    EXPECT_FALSE(rights(caio.email).value("club_active").toBool());
}

}  // namespace
