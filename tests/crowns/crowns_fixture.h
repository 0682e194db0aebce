#pragma once

// A home signed in at the real stand-in, with the crowns doors, the wallet and the season pass.
#include <QJsonArray>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>

#include "account/account_service.h"
#include "hub/crowns_entry.h"
#include "standin_wallet_fixture.h"
#include "premium/crowns_doors.h"
#include "real_time_frames.h"
#include "standin/standin_server.h"
#include "standin_account.h"
#include "ui_kit/hud_button.h"

namespace crowns_testing {

using player::Wallet;

class CrownsPanels : public hub::testing::StandinWalletTest {
protected:
    // The base goes first because it provides the player whose wallet is pointed to here.
    void SetUp() override
    {
        StandinWalletTest::SetUp();
        wallet = &player->wallet;
    }
    // Both services get the same session and account, so signing in or out concerns them together.
    void setup_services() override
    {
        player->pass.setup(account->session(), account.get());
        player->creator.setup(account->session(), account.get());
    }
    void sign_up() { sign_up_as(QStringLiteral("coroas@veldor.com"), QStringLiteral("Coroas_1")); }
    premium::CrownsDoors& doors() { return hub::crowns_doors(*hub); }
    ui_kit::HudButton* chip() const
    {
        return window->findChild<ui_kit::HudButton*>(QStringLiteral("CrownsTopButton"));
    }
    // The "<missing>" marker keeps an absent label from passing as one with empty text.
    QString text_of(QWidget* root, const char* name) const
    {
        auto* l = root ? root->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
        return l ? l->text() : QStringLiteral("<missing>");
    }
    // Collects labels at any depth, hidden ones included, so finding a text here does not prove
    // that it is on screen.
    QStringList texts(QWidget* root) const
    {
        QStringList all;
        if (root)
            for (QLabel* l : root->findChildren<QLabel*>()) all << l->text();
        return all;
    }
    // Returns null for a missing root or button, so a test can check that a door is absent or
    // present.
    QPushButton* door(QWidget* root, const char* name) const
    {
        return root ? root->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
    }
    // A fixed state, as the server would send it, so the pictures stay the same.
    void feed_state()
    {
        // Values are chosen to show their formatting: 12500 reads 12.500 and 5400 s reads 1h30.
        // One of the three missions is done, and the last gain has no time and no amount. Six
        // gains are more than the four a wide panel lists.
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

    // Points into the player and is not owned. Null until SetUp has run.
    Wallet* wallet = nullptr;
};

}  // namespace crowns_testing
