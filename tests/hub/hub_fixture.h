#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "audio/audio_buses.h"
#include "emote/emote_prefs.h"
#include "hub/main_hub.h"
#include "platform/data_dir.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "../support/player_services.h"
#include "../support/render_dump.h"

namespace hub::testing {

// A hub started offscreen in a window of its own, with its own buses and player services, a
// preferences file (and the look's sync file) in a fresh folder and a frame clock the test
// steps.
class HubTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const bool fonts = platform::Fonts::apply();
        Q_UNUSED(fonts);
        for (const char* name : {"bot_progress.cfg", "emotes.cfg"})
            QFile::remove(platform::DataDir::file(QString::fromLatin1(name)));
        emote::EmotePrefs::forget();
        window = std::make_unique<QWidget>();
        window->resize(1672, 941);
        buses = std::make_unique<audio::AudioBuses>();
        player = std::make_unique<test_support::PlayerServices>(
            dir.filePath(QStringLiteral("cosmetics_sync.cfg")), &clock);
        hub = new MainHub(window.get());
        hub->setGeometry(window->rect());
        hub->start(buses.get(), player->services(), prefs_path(), &clock);
        window->show();
        hub->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        window.reset();
        QFile::remove(platform::DataDir::file(QStringLiteral("bot_progress.cfg")));
    }
    QString prefs_path() const { return dir.filePath(QStringLiteral("home_preferences.cfg")); }
    // The account reaches the player's services first, then the home, as on the stage.
    void bind_account(account::AccountService* account)
    {
        player->bind(account);
        hub->bind_account(account);
    }
    void resize(int w, int h)
    {
        window->resize(w, h);
        hub->setGeometry(window->rect());
        QApplication::processEvents();
    }
    void step(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.02) hub->tick(0.02);
    }
    QImage grab(const QString& name = QStringLiteral("hub"))
    {
        QApplication::processEvents();
        return test_render::grab(window.get(), name);
    }

    QTemporaryDir dir;
    platform::FrameClock clock;
    std::unique_ptr<test_support::PlayerServices> player;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<audio::AudioBuses> buses;
    MainHub* hub = nullptr;
};

}  // namespace hub::testing
