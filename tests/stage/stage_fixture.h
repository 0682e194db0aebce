#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonObject>
#include <QList>
#include <QTest>
#include <memory>

#include "account/account_service.h"
#include "online/session.h"
#include "platform/data_dir.h"
#include "stage/client_root.h"

namespace stage::testing {

// An account service whose state the test sets; it records what is sent.
class FakeAccount : public account::AccountService {
public:
    bool profile = false;
    bool is_signed_in = false;
    bool link = false;
    QString nick;
    QList<QJsonObject> sent;

    bool has_profile() const override { return profile; }
    bool signed_in() const override { return is_signed_in || profile; }
    bool account_pending() const override { return false; }
    QString nickname() const override { return nick; }
    bool send_server(const QJsonObject& msg) override
    {
        sent.append(msg);
        return link;
    }
    void set_server_ready(bool ready) { _server_ready = ready; }
    void set_needs_nickname(bool needs) { _needs_nickname = needs; }
    QStringList sent_types() const
    {
        QStringList out;
        for (const auto& m : sent) out << m.value(QStringLiteral("type")).toString();
        return out;
    }
};

// A client started offscreen at a window size, with a fake account, the clock stepped by the
// test and no end pause unless a test asks for one. `client` holds the services, `stage` is
// its scene.
class StageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"bot_progress.cfg", "match_history.json", "visual_theme.cfg",
                                 "home_preferences.cfg", "convite.cfg", "dev_analysis_quota.cfg"}) {
            QFile::remove(platform::DataDir::file(QString::fromLatin1(name)));
        }
        qputenv("VELDOR_END_PAUSE", end_pause);
        make(args);
    }
    void TearDown() override
    {
        stage = nullptr;
        client.reset();
        qunsetenv("VELDOR_END_PAUSE");
    }

    void make(const QStringList& user_args, QSize size = {1280, 720})
    {
        stage = nullptr;
        client.reset();
        StageOptions options;
        options.user_args = user_args;
        options.run_clock = false;
        options.home_ambience = home_ambience;
        options.threads = false;
        options.quit = [this] { ++quits; };
        options.make_account = [this](online::Session*) {
            fake = new FakeAccount;
            return fake;
        };
        client = std::make_unique<ClientRoot>(options);
        stage = client->stage();
        stage->resize(size);
        stage->show();
        client->start();
        frames(2);
    }

    // Steps the frame clock and lets timers and posted events run.
    void frames(int n = 1, double delta = 1.0 / 60.0)
    {
        for (int i = 0; i < n; ++i) {
            stage->clock.step(delta);
            QCoreApplication::processEvents();
        }
    }
    void wait_ms(int ms) { QTest::qWait(ms); }

    QByteArray end_pause = "0";
    // The living home forest is painted only by the tests that ask for it.
    bool home_ambience = false;
    QStringList args;
    FakeAccount* fake = nullptr;
    int quits = 0;
    std::unique_ptr<ClientRoot> client;
    Stage* stage = nullptr;
};

}  // namespace stage::testing
