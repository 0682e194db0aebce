#pragma once

// Real clients (account service, board, both match controllers) against the stand-in on free
// loopback ports, stepped frame by frame; the stand-in's match clock is the rig's own.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>
#include <vector>

#include "account/account_service.h"
#include "platform/data_dir.h"
#include "platform/frame_clock.h"
#include "online/session.h"
#include "ranked/match_channel.h"
#include "ranked/ranked_controller.h"
#include "standin/standin_server.h"
#include "real_time_frames.h"
#include "standin_account.h"
#include "world/board_model.h"

namespace ranked_test {

struct Client {
    account::AccountService account;
    world::BoardModel board;
    ranked::RankedController ranked;
    ranked::RankedController casual;
    ranked::MatchChannel matches;
    std::vector<QJsonObject> results;
    std::vector<QString> problems;
    int found = 0;

    Client()
    {
        casual.kind = QStringLiteral("casual");
        for (ranked::RankedController* c : {&ranked, &casual}) {
            QObject::connect(c, &ranked::RankedController::finished,
                             [this](const QJsonObject& r) { results.push_back(r); });
            QObject::connect(c, &ranked::RankedController::problem,
                             [this](const QString& t) { problems.push_back(t); });
            // Like the stage: the found controller takes the board.
            QObject::connect(c, &ranked::RankedController::found, [this, c](const QJsonObject&) {
                ++found;
                (c == &ranked ? casual : ranked).detach();
                c->attach();
            });
        }
    }
    ranked::RankedController& of(const QString& kind)
    {
        return kind == QLatin1String("ranked") ? ranked : casual;
    }
};

class MatchRig : public ::testing::Test {
protected:
    inline static const QString PASSWORD = QStringLiteral("segredo123");
    QTemporaryDir data;
    QTemporaryDir home;
    std::unique_ptr<standin::StandinServer> server;
    platform::FrameClock clock;
    std::vector<std::unique_ptr<Client>> clients;
    qint64 server_ms = 1000;
    // Changes each new client's options (a proxy's address in place of the server's, say).
    std::function<void(account::AccountService::Options&)> adjust_options;

    void SetUp() override
    {
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
        // Each test's clients start without stored sessions.
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        start_server();
    }
    void start_server(int game_port = 0)
    {
        standin::StandinConfig c = standin::StandinConfig::defaults();
        c.game_port = game_port;
        c.auth_port = 0;
        c.data_dir = data.path();
        c.password_iterations = 1;
        c.quiet = true;
        server = std::make_unique<standin::StandinServer>(c);
        const auto started = server->start();
        ASSERT_TRUE(started) << started.error();
        auto& e = server->game().matches();
        e.now_ms = [this] { return server_ms; };
        e.settings.start_ms = 0;
        e.settings.ai_level = "easy";
    }
    // The same data folder and game port under a new server, as after a restart.
    void restart_server()
    {
        const int port = server->game().port();
        server.reset();
        start_server(port);
    }

    Client& client()
    {
        // Each client starts without the sessions an earlier one stored.
        for (const char* name : {"guest_session.cfg", "account_session.cfg"})
            QFile::remove(platform::DataDir::file(QString::fromLatin1(name)));
        clients.push_back(std::make_unique<Client>());
        Client& c = *clients.back();
        account::AccountService::Options o = test_support::standin_account_options(*server);
        if (adjust_options) adjust_options(o);
        c.account.setup(o, &clock);
        c.ranked.setup(c.account.session(), &c.account, &c.board);
        c.casual.setup(c.account.session(), &c.account, &c.board);
        c.matches.setup(c.account.session(), {&c.ranked, &c.casual});
        return c;
    }
    Client& player(const QString& email, const QString& nickname)
    {
        Client& c = client();
        c.account.sign_up(email, PASSWORD, nickname);
        EXPECT_TRUE(frames_until([&] { return c.account.has_profile(); })) << email.toStdString();
        return c;
    }
    Client& guest()
    {
        Client& c = client();
        c.account.ensure_online();
        EXPECT_TRUE(frames_until([&] { return c.account.online_ready(); }));
        return c;
    }

    // Frames at the pace of real time until `done`, for at most `timeout_ms`.
    bool frames_until(const std::function<bool()>& done, int timeout_ms = 20000)
    {
        return test_support::frames_until(clock, done, timeout_ms);
    }
    void advance_server(qint64 ms)
    {
        server_ms += ms;
        server->game().matches().tick();
    }

    // Both queue one rhythm and are paired; returns {white, black}.
    std::pair<Client*, Client*> pair(Client& a, Client& b, const QString& mode)
    {
        const QString kind = mode.section('_', 0, 0);
        a.of(kind).queue(mode);
        EXPECT_TRUE(frames_until([&] { return a.of(kind).searching; }));
        b.of(kind).queue(mode);
        EXPECT_TRUE(frames_until([&] {
            return a.of(kind).status == "playing" && b.of(kind).status == "playing";
        })) << "a: " << a.of(kind).status.toStdString() << " " << a.of(kind).searching << " "
            << (a.problems.empty() ? "" : a.problems.back().toStdString()) << " / b: "
            << b.of(kind).status.toStdString() << " " << b.of(kind).searching << " "
            << (b.problems.empty() ? "" : b.problems.back().toStdString()) << " "
            << a.account.guest_nickname().toStdString() << " " << b.account.guest_nickname().toStdString();
        Client* w = a.of(kind).human_color == chess::WHITE ? &a : &b;
        return {w, w == &a ? &b : &a};
    }
    // A move by square names through the board's driver; waits until both boards show it.
    bool play(const QString& kind, Client& mover, Client& other, const char* from, const char* to)
    {
        const int ply = mover.of(kind).rules.ply;
        const chess::Cell f{from[0] - 'a', 8 - (from[1] - '0')};
        const chess::Cell t{to[0] - 'a', 8 - (to[1] - '0')};
        if (!mover.of(kind).request_move(f, t)) return false;
        return frames_until([&] {
            return mover.board.move_count == ply + 1 && other.board.move_count == ply + 1;
        });
    }
};

}  // namespace ranked_test
