#include <QApplication>
#include <QTimer>
#include <memory>

#include "app/game_launcher.h"
#include "audio/audio_device.h"
#include "audio/qt_audio_device.h"
#include "platform/fonts.h"
#include "stage/stage.h"
#include "hub/main_hub.h"

int main(int argc, char* argv[])
{
    audio::QtAudioDevice::prefer_ffmpeg();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veldor"));
    QApplication::setApplicationDisplayName(QStringLiteral("VELDOR Rivoru"));
    platform::Fonts::apply();

    const std::unique_ptr<audio::AudioDevice> device = audio::AudioDevice::system();
    stage::StageOptions options;
    options.user_args = QApplication::arguments().mid(1);
    options.audio_device = device.get();
    stage::Stage stage(options);
    stage.setWindowTitle(QStringLiteral("VELDOR Rivoru"));
    stage.resize(stage.mobile_layout.desktop_window_size());

    // The start screen stands in as the home's main page until the home hub exists.
    auto* launcher = new app::GameLauncher;
    launcher->set_progress(stage.hub->bot_progress);
    launcher->enable_touch_scroll(&stage.clock, &stage.mobile_layout);
    stage.hub->set_home_page(launcher);
    QObject::connect(launcher, &app::GameLauncher::play_bot_requested, stage.hub,
                     &hub::MainHub::play_bot_requested);
    QObject::connect(launcher, &app::GameLauncher::play_local_requested, stage.hub,
                     &hub::MainHub::play_local_requested);
    QObject::connect(launcher, &app::GameLauncher::quit_requested, stage.hub,
                     &hub::MainHub::quit_requested);

    stage.show();
    stage.start();
    // Measuring the cold start: leave once the first frame of the home has run.
    if (qEnvironmentVariableIsSet("VELDOR_QUIT_AFTER_FIRST_FRAME")) {
        QObject::connect(
            &stage.clock, &platform::FrameClock::ticked, &app, [] { QCoreApplication::exit(0); },
            Qt::QueuedConnection);
    }
    return QApplication::exec();
}
