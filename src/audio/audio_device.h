#pragma once

#include <memory>

#include "audio/effect_sink.h"
#include "audio/music_sink.h"

namespace audio {

// Makes the outputs of the players. `system()` gives the machine's sound device, or a null
// device that plays nothing when there is no device or no real display (CI, offscreen
// runs), so nothing blocks or logs errors there.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::unique_ptr<EffectSink> make_effect_sink() = 0;
    virtual std::unique_ptr<MusicSink> make_music_sink() = 0;
    // False for the null device.
    virtual bool audible() const = 0;

    static std::unique_ptr<AudioDevice> system();
};

}  // namespace audio
