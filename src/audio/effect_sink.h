#pragma once

#include "audio/audio_sample.h"

namespace audio {

// The output behind one effect player: plays one in-memory sample at a time. Starting again
// cuts off what was sounding. Volume is linear, already multiplied along the bus chain.
class EffectSink {
public:
    virtual ~EffectSink() = default;
    virtual void start(const SamplePtr& sample, double from_pos, double pitch, double volume) = 0;
    virtual void set_volume(double volume) = 0;
    virtual void stop() = 0;
    virtual bool playing() const = 0;
};

}  // namespace audio
