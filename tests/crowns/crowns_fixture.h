#pragma once

// A home signed in at the real stand-in, with the crowns doors, the wallet and the season pass.
#include <QJsonArray>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>

#include "account/account_service.h"
#include "hub/crowns_entry.h"
#include "hub_fixture.h"
#include "premium/crowns_doors.h"
#include "real_time_frames.h"
#include "standin/standin_server.h"
#include "standin_account.h"
#include "ui_kit/hud_button.h"

namespace crowns_testing {

using player::Wallet;

class CrownsPanels : public hub::testing::HubTest {
protected:
    void SetUp() override
    {
        for (const char* name : {"account_session.cfg", "guest_session.cfg"})
            QFile::remove(platform::DataDir::file(QString::fromLatin1(name)));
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
        player->pass.setup(account->session(), account.get());
        player->creator.setup(account->session(), account.get());
        bind_account(account.get());
        wallet = &player->wallet;
    }
    void TearDown() override
    {
        HubTest::TearDown();
        account.reset();
        server.reset();
        for (const char* name : {"account_session.cfg", "guest_session.cfg"})
            QFile::remove(platform::DataDir::file(QString::fromLatin1(name)));
    }
    bool frames_until(const std::function<bool()>& done, int max = 2500)
    {
        return test_support::stepped_frames_until(clock, done, max);
    }
    void sign_up()
    {
        account->sign_up(QStringLiteral("coroas@veldor.com"), QStringLiteral("segredo123"),
                         QStringLiteral("Coroas_1"));
        frames_until([&] { return account->signed_in(); });
        if (!account->has_profile() && account->needs_nickname())
            account->create_profile(QStringLiteral("Coroas_1"));
        ASSERT_TRUE(frames_until([&] { return account->has_profile(); }));
        ASSERT_TRUE(frames_until([&] { return wallet->available() && !wallet->store_state().isEmpty(); }));
    }
    premium::CrownsDoors& doors() { return hub::crowns_doors(*hub); }
    ui_kit::HudButton* chip() const
    {
        return window->findChild<ui_kit::HudButton*>(QStringLiteral("CrownsTopButton"));
    }
    QString text_of(QWidget* root, const char* name) const
    {
        auto* l = root ? root->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
        return l ? l->text() : QStringLiteral("<missing>");
    }
    QStringList texts(QWidget* root) const
    {
        QStringList all;
        if (root)
            for (QLabel* l : root->findChildren<QLabel*>()) all << l->text();
        return all;
    }
    QPushButton* door(QWidget* root, const char* name) const
    {
        return root ? root->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
    }
    // A fixed state, as the server would send it, so the pictures stay the same.
    void feed_state()
    {
        wallet->receive(QJsonObject{
            {"type", "crowns_state"},
            {"available", true},
            {"balance", 12500},
            {"streak", 5},
            {"daily_claimed", true},
            {"rules", QJsonObject{{"win", 10}, {"play", 3}, {"daily", 10}, {"streak3", 20},
                                  {"streak7", 50}, {"min_moves", 5}, {"match_cap", 150},
                                  {"club_bonus_pct", 25}}},
            {"missions",
             QJsonArray{QJsonObject{{"id", "win2"}, {"title", "Vença 2 partidas online"}, {"done", false},
                                    {"reward", 25}, {"progress", 1}, {"target", 2}},
                        QJsonObject{{"id", "play3"}, {"title", "Jogue 3 partidas"}, {"done", true},
                                    {"reward", 15}, {"progress", 3}, {"target", 3}},
                        QJsonObject{{"id", "xeque1"}, {"title", "Termine uma mesa de XEQUE"},
                                    {"done", false}, {"reward", 40}, {"progress", 0}, {"target", 0}}}},
            {"resets_in_s", 5400},
            {"match_cap", 150},
            {"match_today", 60},
            {"recent",
             QJsonArray{QJsonObject{{"label", "Vitória online"}, {"at", "2027-01-31T02:30:00Z"}, {"delta", 10}},
                        QJsonObject{{"label", "Entrada do dia"}, {"at", "2027-01-30T13:00:00Z"}, {"delta", 10}},
                        QJsonObject{{"label", "Loja: título"}, {"at", "2027-01-29T20:10:00Z"}, {"delta", -300}},
                        QJsonObject{{"label", "Missão feita"}, {"at", "2027-01-29T18:00:00Z"}, {"delta", 25}},
                        QJsonObject{{"label", "Derrota online"}, {"at", "2027-01-29T17:00:00Z"}, {"delta", 3}},
                        QJsonObject{{"label", "Sem hora"}, {"at", ""}, {"delta", 0}}}},
        });
    }

    QTemporaryDir server_dir;
    std::unique_ptr<standin::StandinServer> server;
    std::unique_ptr<account::AccountService> account;
    Wallet* wallet = nullptr;
};

}  // namespace crowns_testing
