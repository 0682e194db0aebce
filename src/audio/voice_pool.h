#pragma once

#include <QObject>
#include <vector>

#include "audio/audio_bus.h"
#include "audio/audio_device.h"
#include "audio/effect_player.h"

namespace audio {

inline constexpr int VOICE_COUNT = 4;

// The effect voices, used in strict rotation: every sound takes the next voice, and a voice
// still sounding when its turn comes again is cut off. Quick bursts of cues therefore never
// pile up beyond four voices, and the oldest sound is the one that gives way.
class VoicePool : public QObject {
    Q_OBJECT

public:
    explicit VoicePool(QObject* parent = nullptr);

    // Makes `count` voices on `bus`, each at `gain_db` until a sound sets its own level.
    void setup(AudioBus& bus, AudioDevice& device, double gain_db, int count = VOICE_COUNT);

    bool empty() const { return _voices.empty(); }
    int size() const { return int(_voices.size()); }
    int slot() const { return _slot; }
    // The voice whose turn it is; advances the slot. Null when the pool is empty.
    EffectPlayer* take();
    void stop_all();

private:
    std::vector<EffectPlayer*> _voices;  // QObject children
    int _slot = 0;
};

}  // namespace audio
