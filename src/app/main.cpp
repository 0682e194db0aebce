#include <QApplication>
#include <QTimer>
#include <memory>

#include "audio/audio_device.h"
#include "audio/qt_audio_device.h"
#include "platform/fonts.h"
#include "stage/stage.h"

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
