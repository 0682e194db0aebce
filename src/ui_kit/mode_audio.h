#pragma once

#include <QString>

#include "audio/audio_sample.h"

namespace ui_kit {

// What the mode sounds need of a game audio node other than audio::GameAudio (a test's
// fake, say). The stage's child "GameAudio" is used through this when it implements it.
class ModeAudio {
public:
    virtual ~ModeAudio() = default;

    virtual void set_music_override(const QString& path) = 0;
    virtual void play_stream(const audio::SamplePtr& stream, double db, double pitch,
                             double from_pos) = 0;
    virtual void release_mode_samples() = 0;
};

}  // namespace ui_kit
