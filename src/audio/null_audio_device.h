#pragma once

#include "audio/audio_device.h"

namespace audio {

// Plays nothing and fails nothing: every file "loads", nothing is ever sounding.
class NullAudioDevice : public AudioDevice {
public:
    std::unique_ptr<EffectSink> make_effect_sink() override;
    std::unique_ptr<MusicSink> make_music_sink() override;
    bool audible() const override { return false; }
};

}  // namespace audio
