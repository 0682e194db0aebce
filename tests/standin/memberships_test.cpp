// Memberships from paid purchases: the grant rule over a purchase list, founder numbers kept
// in the database, and the server's payment confirmation reaching a live link and the look
// checks, while nothing a client sends grants a right.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>

#include "payment_steps.h"
#include "server_fixture.h"
#include "standin/memberships.h"

namespace {

using standin::Grant;
using standin::Memberships;
using standin::Purchases;

// Moments here are seconds since the epoch. A fixed start keeps the expected ends independent of
// the day the tests run.
constexpr qint64 T0 = 1'800'000'000;
constexpr qint64 DAY = 86400;

// Checks the grant rule as a pure calculation: purchases, given days and a moment go in, a Grant
// comes out, with no database or server. Packs and Club products add days to one shared end:
// founder 90, founder_legend 365, club_monthly 30, club_yearly 365.
TEST(MembershipRules, WhatPaidPurchasesGrant)
{
    // One row of the table. club_until is 0 only when nothing ever added Club days; an end that
    // has passed is still expected as it was, with club false. The default for given lets rows
    // without given days leave it out.
    struct Case {
        const char* name;
        QList<Memberships::Paid> paid;
        qint64 now;
        bool founder;
        bool legend;
        bool club;
        qint64 club_until;
        QList<Memberships::Given> given = {};
    };
    // Each entry extends the running end if that is still ahead at the entry's time, otherwise it
    // starts from its own time. So founder at T0 and founder_legend a day later give 90 + 365 =
    // 455 days, while a month at T0 and a year on day 40 give 40 + 365 = 405. In the row with
    // given days out of order, taking them as listed would give 37 days and then 7 more, 44; by
    // time, the first 7 end on day 7 and the second run from day 30 to 37.
    const Case cases[] = {
        {"nothing", {}, T0, false, false, false, 0},
        {"founder pack", {{"founder", T0}}, T0 + DAY, true, false, true, T0 + 90 * DAY},
        {"legendary pack", {{"founder_legend", T0}}, T0, true, true, true, T0 + 365 * DAY},
        // The founder status stays after the included Club days are over.
        {"founder after its Club days", {{"founder", T0}}, T0 + 91 * DAY, true, false, false,
         T0 + 90 * DAY},
        {"the legend tier over an earlier plain pack", {{"founder", T0}, {"founder_legend", T0 + DAY}},
         T0 + DAY, true, true, true, T0 + 455 * DAY},
        {"a Club month alone", {{"club_monthly", T0}}, T0 + 29 * DAY, false, false, true,
         T0 + 30 * DAY},
        {"a month bought while one runs adds to its end",
         {{"club_monthly", T0}, {"club_monthly", T0 + 10 * DAY}}, T0 + 59 * DAY, false, false,
         true, T0 + 60 * DAY},
        {"a month bought after the last ended starts anew",
         {{"club_monthly", T0}, {"club_yearly", T0 + 40 * DAY}}, T0 + 41 * DAY, false, false,
         true, T0 + 405 * DAY},
        {"the end itself is no longer a member", {{"club_monthly", T0}}, T0 + 30 * DAY, false,
         false, false, T0 + 30 * DAY},
        {"an unknown product grants nothing", {{"founder_gold", T0}, {"club", T0}}, T0, false,
         false, false, 0},
        // Days given for a reason: no product, no payment, the same Club.
        {"given days alone", {}, T0 + 6 * DAY, false, false, true, T0 + 7 * DAY,
         {{7, "referral_joined", T0}}},
        {"given days while a bought month runs add to its end", {{"club_monthly", T0}},
         T0 + 36 * DAY, false, false, true, T0 + 37 * DAY, {{7, "referral_joined", T0 + 5 * DAY}}},
        {"a month bought while given days run adds to their end",
         {{"club_monthly", T0 + 2 * DAY}}, T0, false, false, true, T0 + 37 * DAY,
         {{7, "referral_joined", T0}}},
        {"given days after the membership ended start anew", {{"founder", T0}}, T0 + 100 * DAY,
         true, false, true, T0 + 107 * DAY, {{7, "referral_friend:bia", T0 + 100 * DAY}}},
        {"given days in any order count in time order", {}, T0 + 20 * DAY, false, false, true,
         T0 + 37 * DAY,
         {{7, "referral_friend:caio", T0 + 30 * DAY}, {7, "referral_friend:bia", T0}}},
        {"no days, nothing", {}, T0, false, false, false, 0, {{0, "referral_joined", T0}}},
    };
    for (const Case& c : cases) {
        // The 7 is the founder number handed in for every row, so rows without a pack also prove
        // that the number is withheld and comes out as 0.
        const Grant g = Memberships::grant_of(c.paid, 7, c.now, c.given);
        EXPECT_EQ(g.founder, c.founder) << c.name;
        EXPECT_EQ(g.legend(), c.legend) << c.name;
        EXPECT_EQ(g.club_active, c.club) << c.name;
        EXPECT_EQ(g.club_until, c.club_until) << c.name;
        EXPECT_EQ(g.number, c.founder ? 7 : 0) << c.name;
        // The JSON is what clients read, so it is held to the same expectations as the struct.
        const QJsonObject j = g.json();
        EXPECT_EQ(j.value("is_founder").toBool(), c.founder) << c.name;
        EXPECT_EQ(j.value("founder_tier").toString() == "legend", c.legend) << c.name;
        EXPECT_EQ(j.value("club_active").toBool(), c.club) << c.name;
        // isNull is false for a missing key, so without an end the field must still be present and
        // hold an explicit null.
        if (c.club_until > 0)
            EXPECT_EQ(j.value("club_expires_at").toString(),
                      QDateTime::fromSecsSinceEpoch(c.club_until, Qt::UTC).toString(Qt::ISODate))
                << c.name;
        else
            EXPECT_TRUE(j.value("club_expires_at").isNull()) << c.name;
    }
}

TEST(MembershipStore, PurchasesAndFounderNumbersSurviveAndAreNeverReused)
{
    QTemporaryDir dir;
    {
        // The inner scope closes this store before the next one opens the same directory, so what
        // is read afterwards has to come from disk.
        Purchases p;
        ASSERT_TRUE(p.open(dir.path()));
        // An unknown product and an empty account are both refused when recorded, so neither can
        // use up a founder number.
        EXPECT_FALSE(p.record("ana", "founder_gold", T0));
        EXPECT_FALSE(p.record("", "founder", T0));
        ASSERT_TRUE(p.record("ana", "club_monthly", T0));
        // A Club purchase alone takes no number; ana gets 1 only with her first pack.
        EXPECT_EQ(p.grant("ana", T0).number, 0);
        ASSERT_TRUE(p.record("ana", "founder", T0 + 1));
        ASSERT_TRUE(p.record("bia", "founder_legend", T0 + 2));
        // A second pack keeps the first number.
        ASSERT_TRUE(p.record("ana", "founder_legend", T0 + 3));
        EXPECT_EQ(p.grant("ana", T0).number, 1);
        EXPECT_TRUE(p.grant("ana", T0).legend());
        EXPECT_EQ(p.grant("bia", T0).number, 2);
        EXPECT_FALSE(p.grant("caio", T0).founder);
    }
    Purchases again;
    ASSERT_TRUE(again.open(dir.path()));
    EXPECT_EQ(again.grant("bia", T0).number, 2);
    // Given days: once per reason, kept, and gone with the account.
    using Give = Purchases::Give;
    EXPECT_EQ(again.give_days("dora", 7, "referral_joined", T0), Give::Written);
    // The account and the reason together decide what counts as a repeat; a later time does not
    // make it a new gift.
    EXPECT_EQ(again.give_days("dora", 7, "referral_joined", T0 + DAY), Give::AlreadyGiven);
    EXPECT_EQ(again.give_days("dora", 30, "referral_purchase:eva", T0), Give::Written);
    // Zero days or an empty reason is a failure, kept apart from AlreadyGiven so that a caller can
    // tell bad input from a repeat.
    EXPECT_EQ(again.give_days("dora", 0, "referral_friend:eva", T0), Give::Failed);
    EXPECT_EQ(again.give_days("dora", 7, "", T0), Give::Failed);
    {
        // A further store opened while the other is still open sees the gifts already written, so
        // the once-per-reason rule holds across both.
        Purchases third;
        ASSERT_TRUE(third.open(dir.path()));
        EXPECT_EQ(third.give_days("dora", 7, "referral_joined", T0), Give::AlreadyGiven);
        // 7 + 30 = 37 days: the refused repeats have added nothing.
        EXPECT_EQ(third.grant("dora", T0).club_until, T0 + 37 * DAY);
        EXPECT_FALSE(third.grant("dora", T0).founder);
    }
    // forget must clear given days as well as purchases, or the end would still be T0 + 37 days.
    ASSERT_TRUE(again.forget("dora"));
    EXPECT_EQ(again.grant("dora", T0).club_until, 0);
    ASSERT_TRUE(again.forget("bia"));
    EXPECT_FALSE(again.grant("bia", T0).founder);
    // The deleted founder's number is not handed out again.
    ASSERT_TRUE(again.record("caio", "founder", T0 + 4));
    // After bia is forgotten only number 1 is still held, so counting founders or taking the
    // highest remaining number would hand out 2 again.
    EXPECT_EQ(again.grant("caio", T0).number, 3);
    EXPECT_EQ(again.grant("ana", T0).number, 1);
}

// Plays both sides of a payment: the client opens a charge over its link, and the confirmation
// comes separately over HTTP with a key.
class MembershipServer : public standin_test::ServerFixture {
protected:
    // Returns the charge id, which is empty when the server refuses the product.
    QString charge(standin_test::Ws& ws, const char* product)
    {
        return standin_test::open_charge(ws, product);
    }
    // Returns the HTTP status: 200 when recorded, 403 for a wrong key, 404 for a charge the server
    // does not hold.
    int confirm(const QString& charge_id, const char* key = "test-admin")
    {
        return standin_test::confirm_charge(http, server->game().http_origin(), charge_id, key);
    }
    int pay(standin_test::Ws& ws, const char* product) { return confirm(charge(ws, product)); }
};

TEST_F(MembershipServer, APaymentGrantsTheLegendTierAtOnceAndTheLooksFollow)
{
    auto ws = account(QStringLiteral("lia@exemplo.com"), QStringLiteral("Lia"));
    // Nothing paid: the legend title is refused, whatever the client claims about itself.
    EXPECT_EQ(text(ws->ask({{"type", "acct_set_cosmetics"}, {"title", "lendario"},
                            {"is_founder", true}, {"founder_tier", "legend"}},
                           "acct_cosmetics_error"),
                   "field"),
              QStringLiteral("title"));
    // Only the server's own side may record a payment, and only for a charge it made.
    const QString legend = charge(*ws, "founder_legend");
    ASSERT_FALSE(legend.isEmpty());
    // The same charge is confirmed successfully further down, so a refused key must leave it open.
    EXPECT_EQ(confirm(legend, "errada"), 403);
    EXPECT_EQ(confirm(QStringLiteral("ch00000000000000000000")), 404);
    EXPECT_TRUE(charge(*ws, "founder_platina").isEmpty());
    // Emptied first, so that an entitlements message received earlier cannot satisfy the wait
    // after the confirmation.
    ws->inbox.clear();
    ASSERT_EQ(confirm(legend), 200);
    // The client has asked for nothing here; the confirmation itself makes the server send the new
    // rights down the open link.
    const QJsonObject granted = ws->wait("acct_entitlements").value("entitlements").toObject();
    EXPECT_TRUE(granted.value("is_founder").toBool());
    EXPECT_EQ(text(granted, "founder_tier"), QStringLiteral("legend"));
    EXPECT_EQ(granted.value("founder_number").toInt(), 1);
    EXPECT_TRUE(granted.value("club_active").toBool());
    EXPECT_EQ(text(granted, "club_expires_at"),
              QDateTime::fromSecsSinceEpoch(now + 365 * DAY, Qt::UTC).toString(Qt::ISODate));
    EXPECT_TRUE(granted.value("founder_perks").isObject());
    // The same title that was refused before the payment is now accepted, this time without any
    // claims in the request.
    EXPECT_FALSE(ws->ask({{"type", "acct_set_cosmetics"}, {"title", "lendario"}}, "acct_cosmetics_saved")
                     .isEmpty());
    // A plain founder is no legend.
    auto other = account(QStringLiteral("rui@exemplo.com"), QStringLiteral("Rui"));
    ASSERT_EQ(pay(*other, "founder"), 200);
    const QJsonObject plain = other->wait("acct_entitlements").value("entitlements").toObject();
    EXPECT_TRUE(plain.value("is_founder").toBool());
    EXPECT_EQ(text(plain, "founder_tier"), QString());
    EXPECT_EQ(plain.value("founder_number").toInt(), 2);
    EXPECT_EQ(text(other->ask({{"type", "acct_set_cosmetics"}, {"title", "lendario"}},
                              "acct_cosmetics_error"),
                   "field"),
              QStringLiteral("title"));
    // After a restart the next sign-in's state carries the same rights.
    restart();
    // The restarted server has to rebuild the rights from what was stored, since this link and
    // session are new.
    const auto session = sign_in(QStringLiteral("lia@exemplo.com"));
    auto back = link();
    const QJsonObject state = back->ask(
        {{"type", "acct_auth"}, {"access_token", text(session.body, "access_token")}}, "acct_state");
    EXPECT_EQ(text(state.value("entitlements").toObject(), "founder_tier"), QStringLiteral("legend"));
    // A deleted account's rights go with it, and its open charges too.
    const QString left = charge(*back, "club_monthly");
    ASSERT_FALSE(left.isEmpty());
    EXPECT_FALSE(back->ask({{"type", "acct_delete"}, {"confirm", "lia"}}, "acct_deleted").isEmpty());
    // The key is the right one, so 404 rather than 403 shows that the charge itself went with the
    // account.
    EXPECT_EQ(confirm(left), 404);
}

// The server's clock moved by the test; the links are not idle for its jumps.
class MembershipEndServer : public MembershipServer {
protected:
    void SetUp() override
    {
        // Set before the base SetUp so the changed limit is in place when that runs. Without it, a
        // jump of weeks would make every link look long silent.
        tune = [](standin::StandinConfig& c) { c.limits.silent_timeout_ms = 0; };
        MembershipServer::SetUp();
    }
    // Signs in afresh at the current test time and returns the new link once the account state has
    // arrived. EXPECT is used because ASSERT cannot appear in a function that returns a value.
    std::unique_ptr<standin_test::Ws> device(const char* email)
    {
        const auto session = sign_in(QString::fromLatin1(email));
        auto ws = link();
        EXPECT_FALSE(
            ws->ask({{"type", "acct_auth"}, {"access_token", text(session.body, "access_token")}},
                    "acct_state")
                .isEmpty());
        return ws;
    }
};

TEST_F(MembershipEndServer, AMembershipThatRunsOutWhileConnectedIsToldAtItsEnd)
{
    auto ana = account(QStringLiteral("ana@exemplo.com"), QStringLiteral("Ana"));
    auto rui = account(QStringLiteral("rui@exemplo.com"), QStringLiteral("Rui"));
    ASSERT_EQ(pay(*ana, "club_monthly"), 200);
    ASSERT_EQ(pay(*rui, "club_yearly"), 200);
    // Taken before the clock moves, while now is still the time of the payment.
    const qint64 end = now + 30 * DAY;
    // A second before the end Ana is on a fresh device (the first one's sign-in is long
    // past); Rui's year still runs.
    now = end - 1;
    auto again = device("ana@exemplo.com");
    auto rui_again = device("rui@exemplo.com");
    // A completed round trip shows the link is working while the membership still has its last
    // second to run.
    EXPECT_TRUE(again->ask({{"type", "ping"}}, "pong").value("type").isString());
    now = end + 1;
    // Told without asking, when the end comes.
    const QJsonObject told = again->wait("acct_entitlements", 5000).value("entitlements").toObject();
    // An empty object would also read club_active as false, so a message that never came must stop
    // the test here.
    ASSERT_FALSE(told.isEmpty());
    EXPECT_FALSE(told.value("club_active").toBool());
    // The past end is still reported, not null, so a client can show when the membership ran out.
    EXPECT_EQ(text(told, "club_expires_at"),
              QDateTime::fromSecsSinceEpoch(end, Qt::UTC).toString(Qt::ISODate));
    // Told once; and an account whose membership runs on is told nothing.
    EXPECT_FALSE(rui_again->ask({{"type", "ping"}}, "pong").isEmpty());
    EXPECT_EQ(again->count("acct_entitlements"), 0);
    EXPECT_EQ(rui_again->count("acct_entitlements"), 0);
}

}  // namespace
