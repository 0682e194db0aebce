// The payment channel of a signed-in player against the real stand-in: a PIX order from the
// choice to the provider's confirmation, the rights arriving through the account, and a code
// that runs out and is made again.
#include <gtest/gtest.h>

#include <QFile>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "account/account_service.h"
#include "monetization/entitlements.h"
#include "monetization/monetization_catalog.h"
#include "platform/data_dir.h"
#include "platform/frame_clock.h"
#include "premium_link/payment_link.h"
#include "real_time_frames.h"
#include "standin/memberships.h"
#include "standin/standin_server.h"
#include "standin_account.h"

namespace {

using premium_link::PaymentLink;

// Runs the real account service and payment link against a server in the same process. Frames come
// from the test's clock, while the server's idea of the time is server_now, which moves only when
// a test changes it.
class PaymentStandin : public ::testing::Test {
protected:
    QTemporaryDir server_dir;
    // Read by the server through the two lambdas set in SetUp(), so adding to it ages open charges
    // without waiting.
    qint64 server_now = QDateTime::currentSecsSinceEpoch();
    std::unique_ptr<standin::StandinServer> server;
    platform::FrameClock clock;
    std::unique_ptr<account::AccountService> account;
    monetization::Entitlements rights;
    std::unique_ptr<PaymentLink> link;

    // The session files live in the program's data directory, not in server_dir. They are removed
    // before and after a test, so a login kept from one server is not offered to the next.
    static void forget_sessions()
    {
        for (const char* name : {"account_session.cfg", "guest_session.cfg"})
            QFile::remove(platform::DataDir::file(QString::fromLatin1(name)));
    }
    void SetUp() override
    {
        // An environment variable is shared by the whole process, so TearDown() unsets it again
        // for the tests that follow.
        qputenv("VELDOR_PAYMENT_MODE", "real");
        forget_sessions();
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
        standin::StandinConfig c = test_support::quick_standin_config(server_dir.path());
        c.now_s = [this] { return server_now; };
        c.now_ms = [this] { return server_now * 1000; };
        c.limits.silent_timeout_ms = 0;
        server = std::make_unique<standin::StandinServer>(c);
        const auto started = server->start();
        ASSERT_TRUE(started) << started.error();
        account = std::make_unique<account::AccountService>();
        account->setup(test_support::standin_account_options(*server), &clock);
        // The purchased rights reach the test on this path, through the account, and not through
        // the payment link.
        QObject::connect(account.get(), &account::AccountService::entitlements_changed, &rights,
                         &monetization::Entitlements::apply_server);
        link = std::make_unique<PaymentLink>();
        link->setup(account->session(), account.get(), &clock);
        account->sign_up(QStringLiteral("pix@veldor.com"), QStringLiteral("segredo123"),
                         QStringLiteral("Pix_1"));
        // The outcome of this wait is not checked here; the assert on has_profile() below covers
        // sign-up and profile together.
        frames_until([&] { return account->signed_in(); });
        if (!account->has_profile() && account->needs_nickname())
            account->create_profile(QStringLiteral("Pix_1"));
        ASSERT_TRUE(frames_until([&] { return account->has_profile(); }));
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp(): the link uses the account and its session,
        // and the account talks to the server. The session files go last, once no service is left
        // to write them.
        link.reset();
        account.reset();
        server.reset();
        forget_sessions();
        qunsetenv("VELDOR_PAYMENT_MODE");
    }
    // Steps frames until the condition holds and gives up after max frames, so a lost answer ends
    // in a failed assert instead of a hang.
    bool frames_until(const std::function<bool()>& done, int max = 2500)
    {
        return test_support::stepped_frames_until(clock, done, max);
    }
};

TEST_F(PaymentStandin, AClubPlanPaidByPixArrivesOnTheAccount)
{
    QSignalSpy confirmed(link.get(), &PaymentLink::confirmed);
    QSignalSpy heard(link.get(), &PaymentLink::message_received);
    link->begin(QStringLiteral("club_monthly"));
    link->start(QStringLiteral("pix"));
    ASSERT_TRUE(frames_until([&] { return link->step() == PaymentLink::PIX; }));
    // A copy, so the id and amount stay at hand whatever the link does with its own charge later.
    const protocol::payment::Charge charge = link->charge();
    EXPECT_EQ(charge.amount_cents, 1790);
    EXPECT_FALSE(charge.qr_code_base64.isEmpty());
    EXPECT_FALSE(charge.copy_paste.isEmpty());
    // The code is valid for thirty minutes from server_now, which has stood still since the
    // fixture was built, while the real clock used here ran on. What is left is therefore a little
    // under 30:00.
    EXPECT_TRUE(link->countdown(QDateTime::currentDateTimeUtc())
                    .startsWith(QStringLiteral("O código vale por mais 29:")));
    // Five seconds of frames bring one status answer.
    heard.clear();
    // 5.2 s at 0.016 s a frame is about 325 frames: room for one poll at five seconds, but not for
    // a second one at ten.
    frames_until([&] { return heard.count() > 0; }, int(5.2 / 0.016));
    ASSERT_EQ(heard.count(), 1);
    EXPECT_EQ(heard[0][0].toJsonObject().value("type"), QStringLiteral("payment_update"));
    EXPECT_FALSE(rights.club_active());

    // Calls the server directly in the provider's place; the client learns of it through its own
    // connection.
    const auto reply = server->game().payments().confirm({{"charge_id", charge.id}});
    ASSERT_EQ(reply.status, 200);
    // Waits for both because the confirmation and the rights come by separate messages, in an
    // order the test does not fix.
    ASSERT_TRUE(frames_until([&] { return confirmed.count() > 0 && rights.club_active(); }));
    EXPECT_EQ(confirmed.count(), 1);
    EXPECT_EQ(confirmed[0][0].toString(), QStringLiteral("club_monthly"));
    EXPECT_EQ(link->step(), PaymentLink::DONE);
    // Counted from the server's time, since the end of the plan was set by that clock.
    EXPECT_EQ(rights.club_days_left_at(QDateTime::fromSecsSinceEpoch(server_now, Qt::UTC)), 30);
    EXPECT_FALSE(rights.founder());
    // A second word from the provider changes nothing.
    EXPECT_EQ(server->game().payments().confirm({{"charge_id", charge.id}}).status, 409);
    // The condition is never true, so all 30 frames run and a second confirmation would have time
    // to arrive.
    frames_until([] { return false; }, 30);
    EXPECT_EQ(confirmed.count(), 1);
}

TEST_F(PaymentStandin, ACodeThatRanOutIsMadeAgain)
{
    link->begin(QStringLiteral("founder"));
    link->start(QStringLiteral("pix"));
    ASSERT_TRUE(frames_until([&] { return link->step() == PaymentLink::PIX; }));
    const QString first = link->charge().id;
    // Moving the clock closes nothing by itself; the sweep on the next line looks for charges
    // whose time is over and lets the client know.
    server_now += 30 * 60;
    server->game().sweep();
    ASSERT_TRUE(frames_until([&] { return link->step() == PaymentLink::EXPIRED; }));
    EXPECT_FALSE(link->closed_by_user());
    link->retry();
    ASSERT_TRUE(frames_until([&] { return link->step() == PaymentLink::PIX; }));
    EXPECT_NE(link->charge().id, first);
    // Leaving the way to pay: the server cancels it before the choice comes back.
    link->cancel_order(link->charge().id);
    // The link shows cancelling at once; choose comes only after the server's answer, so a new
    // order is not offered while the old one could still be paid.
    EXPECT_EQ(link->step(), PaymentLink::CANCELLING);
    ASSERT_TRUE(frames_until([&] { return link->step() == PaymentLink::CHOOSE; }));
}

// The server charges what the game shows: the two catalogs agree product by product.
TEST(PaymentCatalogs, TheServersPricesAreTheOnesTheGameShows)
{
    for (const monetization::Product& shown : monetization::PRODUCTS) {
        // The lookup goes by product id and gives null for one the server does not know. The
        // assert stops the test there, before the pointer is used.
        const standin::Memberships::Product* charged =
            standin::Memberships::product(QString(shown.id));
        ASSERT_NE(charged, nullptr) << shown.name;
        EXPECT_EQ(charged->card_cents, shown.planned_price_cents) << shown.name;
        EXPECT_EQ(charged->pix_cents, shown.pix_price_cents) << shown.name;
        EXPECT_EQ(charged->club_days, shown.club_days) << shown.name;
        // Both names are C strings from separate tables, so their characters are compared and not
        // their addresses.
        EXPECT_STREQ(charged->name, shown.name);
        // In both catalogs a product is either a club plan or a founder pack, so one flag must be
        // the opposite of the other.
        EXPECT_EQ(charged->founder, !shown.is_club()) << shown.name;
    }
}

}  // namespace
