#pragma once

// A home at the real stand-in whose players start with 1,500 crowns, the wallet on the
// account's session as the stage sets it up.
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "account/account_service.h"
#include "hub_fixture.h"
#include "real_time_frames.h"
#include "standin/standin_server.h"
#include "standin_account.h"

namespace hub::testing {

class StandinWalletTest : public HubTest {
protected:
    void SetUp() override
    {
        forget_sessions();
        HubTest::SetUp();
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
        auto config = test_support::quick_standin_config(server_dir.path());
        config.crowns_start = 1500;
        server = std::make_unique<standin::StandinServer>(config);
        const auto started = server->start();
        ASSERT_TRUE(started) << started.error();
        account = std::make_unique<account::AccountService>();
        account->setup(test_support::standin_account_options(*server), &clock);
        player->wallet.setup(account->session(), account.get());
        setup_services();
        bind_account(account.get());
    }
    void TearDown() override
    {
        HubTest::TearDown();
        account.reset();
        server.reset();
        forget_sessions();
    }
    // The services a test wants on the account's session besides the wallet, before the home
    // is bound to the account.
    virtual void setup_services() {}
    bool frames_until(const std::function<bool()>& done, int max = 2500)
    {
        return test_support::stepped_frames_until(clock, done, max);
    }
    // Signs up and waits for the profile and the wallet's first state with its store.
    void sign_up_as(const QString& email, const QString& nickname)
    {
        account->sign_up(email, QStringLiteral("segredo123"), nickname);
        frames_until([&] { return account->signed_in(); });
        if (!account->has_profile() && account->needs_nickname()) account->create_profile(nickname);
        ASSERT_TRUE(frames_until([&] { return account->has_profile(); }));
        ASSERT_TRUE(frames_until(
            [&] { return player->wallet.available() && !player->wallet.store_state().isEmpty(); }));
    }

    QTemporaryDir server_dir;
    std::unique_ptr<standin::StandinServer> server;
    std::unique_ptr<account::AccountService> account;

private:
    static void forget_sessions()
    {
        for (const char* name : {"account_session.cfg", "guest_session.cfg"})
            QFile::remove(platform::DataDir::file(QString::fromLatin1(name)));
    }
};

}  // namespace hub::testing
