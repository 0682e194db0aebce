#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "account/account_service.h"
#include "real_time_frames.h"
#include "stage/client_root.h"
#include "standin/match_engine.h"
#include "standin/standin_server.h"
#include "standin_account.h"

namespace stage::testing {

// The program's stage, offscreen, against a real stand-in on free loopback ports, with a
// quick computer opponent; the frame clock runs at the pace of real time.
class StandinStageTest : public ::testing::Test {
protected:
    QTemporaryDir data;
    QTemporaryDir home;
    std::unique_ptr<standin::StandinServer> server;
    std::unique_ptr<ClientRoot> client;
    Stage* stage = nullptr;

    // What a test may set before the stage starts.
    QSize window{1280, 720};
    QByteArray end_pause;  // empty: the program's own pause
    std::function<void(standin::MatchEngine::Settings&)> tune_matches;

    void SetUp() override
    {
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        if (!end_pause.isEmpty()) qputenv("VELDOR_END_PAUSE", end_pause);
        server = std::make_unique<standin::StandinServer>(test_support::quick_standin_config(data.path()));
        const auto started = server->start();
        ASSERT_TRUE(started) << started.error();
        auto& e = server->game().matches();
        e.settings.ai_wait_ms = 200;
        e.settings.start_ms = 0;
        e.settings.ai_level = "easy";
        if (tune_matches) tune_matches(e.settings);
        StageOptions options;
        options.run_clock = false;
        options.threads = false;
        options.home_ambience = false;
        options.quit = [] {};
        options.make_account = [this](online::Session* session) {
            auto* a = new account::AccountService;
            a->setup(test_support::standin_account_options(*server), &stage->clock, session);
            return a;
        };
        client = std::make_unique<ClientRoot>(options);
        stage = client->stage();
        stage->resize(window);
        stage->show();
        client->start();
        frames_until([] { return false; }, 50);
    }
    void TearDown() override
    {
        stage = nullptr;
        client.reset();
        server.reset();
        if (!end_pause.isEmpty()) qunsetenv("VELDOR_END_PAUSE");
    }

    bool frames_until(const std::function<bool()>& done, int timeout_ms = 20000)
    {
        return test_support::frames_until(stage->clock, done, timeout_ms);
    }
    // A click on the window at a widget's centre, so every layer above decides who takes it;
    // a widget covered there by another fails the test.
    void click(QWidget* w)
    {
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        const QPoint at = w->mapTo(stage, w->rect().center());
        QWidget* under = stage->childAt(at);
        ASSERT_TRUE(under == w || w->isAncestorOf(under))
            << w->objectName().toStdString() << " is covered by "
            << (under ? under->objectName().toStdString() + " " + under->metaObject()->className() : "nothing");
        QTest::mouseClick(stage->windowHandle(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
};

}  // namespace stage::testing
