#pragma once

#include <QObject>
#include <memory>

#include "audio/audio_bus.h"
#include "audio/effect_sink.h"

namespace audio {

// An effect player attached to a bus. It is heard at its own level times the bus chain's
// gain; a change anywhere on the chain reaches a sound that is already playing.
class EffectPlayer : public QObject {
    Q_OBJECT

public:
    EffectPlayer(AudioBus& bus, std::unique_ptr<EffectSink> sink, QObject* parent = nullptr);

    // Plays `sample` from `from_pos` seconds at this level and pitch, cutting off the last one.
    void play(const SamplePtr& sample, double gain_db, double pitch, double from_pos);
    void stop();
    bool playing() const { return _sink->playing(); }

    AudioBus& bus() const { return *_bus; }
    double gain_db() const { return _gain_db; }
    void set_gain_db(double db);
    // Linear volume handed to the output.
    double volume() const { return _bus->effective_gain() * AudioBus::db_to_linear(_gain_db); }

private:
    AudioBus* _bus;
    std::unique_ptr<EffectSink> _sink;
    double _gain_db = 0.0;
};

}  // namespace audio
