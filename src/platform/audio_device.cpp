#include "platform/audio_device.h"

#include <QAudioDevice>
#include <QGuiApplication>
#include <QMediaDevices>

#include "platform/null_audio_device.h"
#include "platform/qt_audio_device.h"

namespace platform {

std::unique_ptr<AudioDevice> AudioDevice::system()
{
    // Headless platforms never get a real device: tests and CI must stay silent and fast.
    const QString qpa = QGuiApplication::platformName();
    if (!qEnvironmentVariableIsEmpty("VELDOR_NO_AUDIO") || qpa == QLatin1String("offscreen") ||
        qpa == QLatin1String("minimal") || QMediaDevices::audioOutputs().isEmpty()) {
        return std::make_unique<NullAudioDevice>();
    }
    return std::make_unique<QtAudioDevice>();
}

}  // namespace platform
