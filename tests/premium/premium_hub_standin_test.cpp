// The premium hub against the real stand-in on a free loopback port: the founder offer's end
// reaches the hub page's deadline, and the founders hall and purchases page get their lists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include "account/account_service.h"
#include "monetization/premium_stamp.h"
#include "payment_fixture.h"
#include "platform/data_dir.h"
#include "platform/frame_clock.h"
#include "premium/premium_hub.h"
#include "premium_link/payment_link.h"
#include "standin/standin_server.h"
#include "standin_account.h"

namespace {

// Runs a server, a signed-in account and the hub in one process, with the replies arriving through
// the event loop. Each test gets a new temporary folder and so begins with no purchases.
class HubOnStandin : public ::testing::Test {
public:
    void SetUp() override
    {
        // Set before the link and the hub are made, and removed again in TearDown so it does not
        // reach later tests in the process.
        qputenv("VELDOR_PAYMENT_MODE", "real");
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
        // Session files left by an earlier run would otherwise be there when the account service
        // starts.
        for (const char* name : {"account_session.cfg", "guest_session.cfg"})
            QFile::remove(platform::DataDir::file(QString::fromLatin1(name)));
        standin::StandinConfig config = test_support::quick_standin_config(dir.path());
        // The offer ends on 1 March 2031 at noon UTC: 09:00 in Brasília, the same day.
        config.payment.founder_until =
            QDateTime::fromString(QStringLiteral("2031-03-01T12:00:00Z"), Qt::ISODate)
                .toSecsSinceEpoch();
        server = std::make_unique<standin::StandinServer>(config);
        // The account options are built from the running server, so nothing after this makes sense
        // if it did not start.
        ASSERT_TRUE(server->start());
        account = std::make_unique<account::AccountService>();
        account->setup(test_support::standin_account_options(*server), &clock);
        link.setup(account->session(), account.get(), &clock);
        account->sign_up(QStringLiteral("hub.offer@veldor.test"), QStringLiteral("segredo123"),
                         QStringLiteral("Hub_Offer"));
        ASSERT_TRUE(pump_until([&] { return account->signed_in(); }));
        // The profile may already exist after sign-up; it is created here only when the service
        // still asks for a nickname.
        if (!account->has_profile() && account->needs_nickname())
            account->create_profile(QStringLiteral("Hub_Offer"));
        ASSERT_TRUE(pump_until([&] { return account->has_profile(); }));
        home.acct = account.get();
        home.link = &link;
        window = std::make_unique<QWidget>();
        window->resize(1920, 1080);
        // The window owns the hub as its parent, so resetting the window deletes the hub too,
        // while home, link and account, which it uses, are still alive.
        hub = new premium::PremiumHub(&home, window.get());
        hub->setGeometry(window->rect());
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        qunsetenv("VELDOR_PAYMENT_MODE");
    }
    // Alternates between handling events and stepping the account until the condition holds or the
    // time runs out. The condition is asked once more at the end, so one that comes true in the
    // last round still counts.
    bool pump_until(const std::function<bool()>& done, int timeout_ms = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < timeout_ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            account->update(0.005);
        }
        return done();
    }
    QString deadline() const
    {
        auto* s = hub->findChild<monetization::Stamp*>(QStringLiteral("FounderDeadline"));
        // A missing stamp gives an empty text, which fails the comparison instead of crashing.
        return s ? s->text : QString();
    }

    QTemporaryDir dir;
    std::unique_ptr<standin::StandinServer> server;
    platform::FrameClock clock;
    std::unique_ptr<account::AccountService> account;
    premium_link::PaymentLink link;
    premium::testing::FakeHome home;
    std::unique_ptr<QWidget> window;
    premium::PremiumHub* hub = nullptr;
};

TEST_F(HubOnStandin, TheServersAnswersDriveTheHub)
{
    hub->open(QStringLiteral("hub"));
    // No events have been processed since opening, so the stamp still shows its text without a
    // date.
    EXPECT_EQ(deadline(), u"POR TEMPO LIMITADO");
    ASSERT_TRUE(pump_until([&] { return link.offer_known(); }));
    // Lets the hub act on the offer before its stamp is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(deadline(), QString::fromUtf8("POR TEMPO LIMITADO · ATÉ 01/03"));
    EXPECT_TRUE(hub->founder_open());

    hub->show_page(QStringLiteral("salao"));
    // Checked before any event runs, which shows that the flag is set by the reply and not by
    // opening the page.
    EXPECT_FALSE(hub->founders_loaded);
    ASSERT_TRUE(pump_until([&] { return hub->founders_loaded; }));
    // An empty list counts only once the flag is set; before that it would look the same as one
    // not yet fetched.
    EXPECT_TRUE(hub->founders().isEmpty());

    hub->show_page(QStringLiteral("purchases"));
    // Same order as for the founders: not loaded, then loaded, then empty because this new account
    // has bought nothing.
    EXPECT_FALSE(hub->purchases_loaded);
    ASSERT_TRUE(pump_until([&] { return hub->purchases_loaded; }));
    EXPECT_TRUE(hub->purchases().isEmpty());
}

}  // namespace
