/*
 * Sets up the shared ground of the phone hub tests. SetUp clears files left in the data directory,
 * makes the window, the audio buses and the player services, then starts a MainHub that works with
 * them. The window owns the hub, so TearDown drops the window while the objects the hub uses are
 * still alive. Tests change the page or the size and then call settle, or move time with step,
 * before they look at widgets.
 */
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
#include "hub/mobile_home.h"
#include "platform/data_dir.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "ui_kit/mobile_layout.h"
#include "ui_kit/platform_tags.h"
#include "../support/player_services.h"
#include "../support/render_dump.h"

namespace hub::testing {

// A hub on the phone layout (the mobile test flag), offscreen in a window of its own, with a
// fresh preferences file, its own player services and a frame clock the test steps.
class PhoneHubTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A local static, so the fonts are applied once per process, however many tests run.
        static const bool fonts = platform::Fonts::apply();
        Q_UNUSED(fonts);
        for (const char* name : {"bot_progress.cfg", "emotes.cfg"})
            QFile::remove(platform::DataDir::file(QString::fromLatin1(name)));
        emote::EmotePrefs::forget();
        layout.setup({QStringLiteral("--mobile-test")}, ui_kit::PlatformTags{}, nullptr);
        window = std::make_unique<QWidget>();
        window->resize(start_size());
        buses = std::make_unique<audio::AudioBuses>();
        player = std::make_unique<test_support::PlayerServices>(
            dir.filePath(QStringLiteral("cosmetics_sync.cfg")), &clock);
        hub = new MainHub(window.get());
        // Set before start: a hub started without a layout gets no phone home.
        hub->mobile_layout = &layout;
        hub->setGeometry(window->rect());
        hub->start(buses.get(), player->services(), dir.filePath(QStringLiteral("home_preferences.cfg")),
                   &clock);
        window->show();
        hub->show();
        settle();
    }
    void TearDown() override
    {
        window.reset();
        QFile::remove(platform::DataDir::file(QStringLiteral("bot_progress.cfg")));
    }
    // Virtual, so a parameterised fixture can choose the size before the first layout.
    virtual QSize start_size() const { return {390, 844}; }
    MobileHome* mobile() const { return hub->mobile_home(); }
    void resize(int w, int h)
    {
        window->resize(w, h);
        hub->setGeometry(window->rect());
        settle();
    }
    // Deferred work (end-of-frame fits, a rebuilt main page) runs.
    void settle()
    {
        // More than one pass, because handling an event can post further work.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    void step(double seconds)
    {
        // One tick per 0.02, so step(0.02) sends exactly one.
        for (double t = 0; t < seconds; t += 0.02) emit clock.ticked(0.02);
    }
    QImage grab(const QString& name)
    {
        settle();
        return test_render::grab(window.get(), name);
    }

    QTemporaryDir dir;
    ui_kit::MobileLayout layout;
    platform::FrameClock clock;
    std::unique_ptr<test_support::PlayerServices> player;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<audio::AudioBuses> buses;
    // Owned by window as its Qt child, and valid until TearDown.
    MainHub* hub = nullptr;
};

}  // namespace hub::testing
