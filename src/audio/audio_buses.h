#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "audio/audio_bus.h"

namespace audio {

// The program's set of audio buses: the master bus (bus 0) and named buses that feed it.
// The home hub creates "Music" and "Effects" when missing and sets them from its settings;
// players only read them.
class AudioBuses : public QObject {
    Q_OBJECT

public:
    explicit AudioBuses(QObject* parent = nullptr);

    AudioBus& master() { return *_master; }
    const AudioBus& master() const { return *_master; }
    // The bus of that name ("Master" is the master bus), or null.
    AudioBus* bus(const QString& name) const;
    // The named bus, created feeding the master bus when missing.
    AudioBus& ensure_bus(const QString& name);

private:
    AudioBus* _master = nullptr;
    std::vector<AudioBus*> _buses;  // owned as QObject children
};

}  // namespace audio
