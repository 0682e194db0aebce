#pragma once

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "account/account_service.h"
#include "stage/client_root.h"
#include "standin/standin_server.h"
#include "standin_account.h"

namespace stage::testing {

// Two whole stages, offscreen, against one in-process stand-in on free loopback ports; each
// test makes its devices when it needs them.
class StandinTwoStagesTest : public ::testing::Test {
protected:
    QTemporaryDir data;
    QTemporaryDir home;
    std::unique_ptr<standin::StandinServer> server;
    std::unique_ptr<ClientRoot> first;
    std::unique_ptr<ClientRoot> second;

    void SetUp() override
    {
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        server = std::make_unique<standin::StandinServer>(
            test_support::quick_standin_config(data.path()));
        const auto started = server->start();
        ASSERT_TRUE(started) << started.error();
    }
    void TearDown() override
    {
        second.reset();
        first.reset();
        server.reset();
    }

    // A started stage whose account service talks to the server; `tune` may add to its options
    // and `user_args` are its command line.
    std::unique_ptr<ClientRoot> device(
        const std::function<void(account::AccountService::Options&)>& tune = {},
        const QStringList& user_args = {})
    {
        StageOptions options;
        options.user_args = user_args;
        options.run_clock = false;
        options.threads = false;
        options.home_ambience = false;
        options.quit = [] {};
        ClientRoot* made = nullptr;
        options.make_account = [this, &made, tune](online::Session* session) {
            auto* a = new account::AccountService;
            account::AccountService::Options o = test_support::standin_account_options(*server);
            if (tune) tune(o);
            a->setup(std::move(o), &made->stage()->clock, session);
            return a;
        };
        auto client = std::make_unique<ClientRoot>(options);
        made = client.get();
        client->stage()->resize(1280, 720);
        client->stage()->show();
        client->start();
        return client;
    }
    // Both devices' frames, a fixed step each, until `done`.
    bool frames_until(const std::function<bool()>& done, int timeout_ms = 20000)
    {
        return QTest::qWaitFor(
            [&] {
                for (ClientRoot* c : {first.get(), second.get()})
                    if (c) c->stage()->clock.step(0.016);
                return done();
            },
            timeout_ms);
    }
};

}  // namespace stage::testing
