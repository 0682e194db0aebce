#include "audio/audio_device.h"

#include <QAudioDevice>
#include <QGuiApplication>
#include <QMediaDevices>

#include "audio/null_audio_device.h"
#include "audio/qt_audio_device.h"

namespace audio {

std::unique_ptr<AudioDevice> AudioDevice::system()
{
    // Headless platforms never get a real device: tests and CI must stay silent and fast.
    const QString qpa = QGuiApplication::platformName();
    if (!qEnvironmentVariableIsEmpty("VELDOR_NO_AUDIO") || qpa == QLatin1String("offscreen") ||
        qpa == QLatin1String("minimal")) {
        return std::make_unique<NullAudioDevice>();
    }
    QtAudioDevice::prefer_ffmpeg();
    if (QMediaDevices::audioOutputs().isEmpty()) return std::make_unique<NullAudioDevice>();
    return std::make_unique<QtAudioDevice>();
}

}  // namespace audio
