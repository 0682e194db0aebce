/*
 * Owns a two-level tree, one master with named buses feeding it, and finds buses by exact name.
 */
#include "audio/audio_buses.h"

namespace audio {

AudioBuses::AudioBuses(QObject* parent) : QObject(parent)
{
    _master = new AudioBus(QString::fromLatin1(MASTER_BUS), nullptr, this);
}

AudioBus* AudioBuses::bus(const QString& name) const
{
    if (name == _master->name()) return _master;
    for (AudioBus* b : _buses) {
        if (b->name() == name) return b;
    }
    return nullptr;
}

AudioBus& AudioBuses::ensure_bus(const QString& name)
{
    // The lookup covers the master too, so asking for "Master" cannot create a second one.
    if (AudioBus* b = bus(name)) return *b;
    auto* b = new AudioBus(name, _master, this);
    _buses.push_back(b);
    return *b;
}

}  // namespace audio
