#include <QApplication>
#include <QDebug>
#include <QTimer>
#include <memory>

#include "analysis/analyse_cli.h"
#include "app/online_test_entry.h"
#include "app/startup_report.h"
#include "audio/audio_device.h"
#include "audio/qt_audio_device.h"
#include "cosmetics/theme_catalog.h"
#include "hub/desk_art.h"
#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "platform/prefetch.h"
#include "stage/client_root.h"
#include "platform/ini_settings.h"
#include "ui_kit/window_placement.h"

int main(int argc, char* argv[])
{
    // A stored game analysed on the command line: no window, no sound.
    if (analysis::AnalyseCli::wanted(argc, argv)) {
        QCoreApplication app(argc, argv);
        return analysis::AnalyseCli::run(QCoreApplication::arguments());
    }
    audio::QtAudioDevice::prefer_ffmpeg();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veldor"));
    QApplication::setApplicationDisplayName(QStringLiteral("VELDOR Rivoru"));
    // The home's painting and the badge atlas are the biggest pictures the first frame needs:
    // they are read while the fonts, the sound and the screens are set up.
    const platform::AssetLocator assets;
    for (const QString& path : {QString::fromLatin1(hub::DeskArt::FOREST_PATH),
                                cosmetics::ThemeCatalog::BADGE_ATLAS.toString()})
        platform::Prefetch::start(assets.path(path));
    platform::Fonts::apply();

    const std::unique_ptr<audio::AudioDevice> device = audio::AudioDevice::system();
    stage::StageOptions options;
    options.user_args = QApplication::arguments().mid(1);
    options.audio_device = device.get();
    stage::ClientRoot client(options);
    stage::Stage& stage = *client.stage();
    stage.setWindowTitle(QStringLiteral("VELDOR Rivoru"));
    // The phone layout tried on a desktop keeps its phone-shaped window; the desktop window
    // opens where the player left it (centred and maximised the first time).
    const bool phone_window = stage.mobile_layout.active();
    platform::IniSettings window_file =
        platform::IniSettings::user_file(QString::fromLatin1(ui_kit::WindowPlacement::FILE_NAME));
    ui_kit::WindowPlacement::State placed;
    if (phone_window) {
        stage.resize(stage.mobile_layout.desktop_window_size());
    } else {
        stage.setMinimumSize(ui_kit::WindowPlacement::MIN_SIZE);
        placed = ui_kit::WindowPlacement::plan(ui_kit::WindowPlacement::load(window_file),
                                               ui_kit::WindowPlacement::screen_areas());
        ui_kit::WindowPlacement::apply(&stage, placed);
    }

    if (placed.maximized && !placed.fullscreen)
        stage.showMaximized();
    else
        stage.show();
    client.start();
    // A test entry straight into an online match.
    if (const QString mode = app::OnlineTestEntry::requested(options.user_args); !mode.isEmpty())
        new app::OnlineTestEntry(&client, mode);
    for (const QString& line : app::StartupReport::current(device && device->audible()).lines())
        qInfo().noquote() << line;
    if (placed.fullscreen) {
        // Through the stage, so that leaving fullscreen comes back to the remembered window.
        if (placed.maximized) stage.setWindowState(stage.windowState() | Qt::WindowMaximized);
        stage.toggle_fullscreen();
    }
    // Measuring the cold start: leave once the first frame of the home has run.
    if (qEnvironmentVariableIsSet("VELDOR_QUIT_AFTER_FIRST_FRAME")) {
        QObject::connect(
            &stage.clock, &platform::FrameClock::ticked, &app, [] { QCoreApplication::exit(0); },
            Qt::QueuedConnection);
    }
    const int code = QApplication::exec();
    if (!phone_window)
        ui_kit::WindowPlacement::save(
            window_file, ui_kit::WindowPlacement::capture(&stage, &stage.window_fullscreen_state));
    return code;
}
