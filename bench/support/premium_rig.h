#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLoggingCategory>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>

#include "account/account_service.h"
#include "monetization/entitlements.h"
#include "platform/data_dir.h"
#include "platform/frame_clock.h"
#include "premium/premium_home.h"
#include "premium/premium_hub.h"
#include "premium_link/payment_link.h"
#include "standin/standin_server.h"
#include "standin_account.h"

namespace bench_support {

// The home as the premium overlay reads it, with a real link to the stand-in.
class BenchHome : public premium::PremiumHome {
public:
    monetization::Entitlements rights;
    // Borrowed pointers, null until PremiumRig::start() has a profile; the rig keeps the objects
    // alive.
    premium_link::PaymentLink* link = nullptr;
    account::AccountService* acct = nullptr;
    platform::FrameClock* clock = nullptr;

    platform::FrameClock* frame_clock() const override { return clock; }
    const ui_kit::MobileLayout* phone_layout() const override { return nullptr; }
    monetization::Entitlements* entitlements() const override
    {
        // The accessor is const but must return a mutable pointer, so the cast lets callers change
        // rights through it; rights itself is not a const object.
        return const_cast<monetization::Entitlements*>(&rights);
    }
    account::AccountService* account() const override { return acct; }
    player::Look* look() const override { return nullptr; }
    player::Standing* standing() const override { return nullptr; }
    cosmetics::ThemeManager* theme_manager() const override { return nullptr; }
    bool is_founder() const override { return false; }
    bool club_active() const override { return false; }
    bool crowns_store_offered() const override { return false; }
    void open_store(const QString&) override {}
    void open_board_colors() override {}
    QImage avatar_texture(const QString& = {}) const override { return {}; }
    QString effective_board_color() const override { return QStringLiteral("madeira"); }
    QString effective_piece_color() const override { return QStringLiteral("original"); }
    bool lab_coords() const override { return false; }
    bool lab_coordinates_on() const override { return false; }
    bool set_lab_coordinates(bool) override { return false; }
    premium_link::PaymentLink* payments() const override { return link; }
    QString server_url() const override { return acct ? acct->server_url() : QString(); }
};

// A signed-in player on an in-process stand-in, with the premium overlay in a full-HD window.
struct PremiumRig {
    // Members are destroyed in reverse order: the window goes before the home it reads, the link
    // before the account, and the server before its folder.
    QTemporaryDir dir;
    std::unique_ptr<standin::StandinServer> server;
    platform::FrameClock clock;
    std::unique_ptr<account::AccountService> account;
    std::unique_ptr<premium_link::PaymentLink> link;
    BenchHome home;
    std::unique_ptr<QWidget> window;
    premium::PremiumHub* hub = nullptr;

    // Needs account to be set, as each pass calls it. The condition is tested once more after the
    // loop, so one met during the last pass still counts as success; with a timeout of 0 nothing
    // is pumped.
    bool pump_until(const std::function<bool()>& done, int timeout_ms = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < timeout_ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            // A fixed step of 1 ms per pass, whatever time really went by: 200 passes advance the
            // account by 0.2 s.
            account->update(0.001);
        }
        return done();
    }

    // Signs up `nickname` at `email`; false when the stand-in did not start or no profile came.
    bool start(const QString& email, const QString& nickname)
    {
        qputenv("VELDOR_PAYMENT_MODE", "real");
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
        for (const char* name : {"account_session.cfg", "guest_session.cfg"})
            QFile::remove(platform::DataDir::file(QString::fromLatin1(name)));
        server = std::make_unique<standin::StandinServer>(
            test_support::quick_standin_config(dir.path()));
        if (!server->start()) return false;
        account = std::make_unique<account::AccountService>();
        account->setup(test_support::standin_account_options(*server), &clock);
        link = std::make_unique<premium_link::PaymentLink>();
        // Takes the account's session, so the account is set up first.
        link->setup(account->session(), account.get(), &clock);
        account->sign_up(email, QStringLiteral("segredo123"), nickname);
        // A timeout here is not a failure by itself; the wait for the profile below decides, so
        // the two waits can take about 10 s together.
        pump_until([&] { return account->signed_in(); });
        if (!account->has_profile() && account->needs_nickname()) account->create_profile(nickname);
        if (!pump_until([&] { return account->has_profile(); })) return false;
        // Filled before the hub is built, because the hub receives this home.
        home.acct = account.get();
        home.link = link.get();
        home.clock = &clock;
        window = std::make_unique<QWidget>();
        window->resize(1920, 1080);
        hub = new premium::PremiumHub(&home, window.get());
        hub->setGeometry(window->rect());
        window->show();
        hub->open(QStringLiteral("hub"));
        QCoreApplication::processEvents();
        return true;
    }
};

}  // namespace bench_support
