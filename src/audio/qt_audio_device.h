#pragma once

#include "audio/audio_device.h"

namespace audio {

class EffectMixer;

// The machine's default sound output: effects mixed from memory into one QAudioSink stream
// (low latency, any start offset, pitch by resampling), music through QMediaPlayer.
class QtAudioDevice : public AudioDevice {
public:
    std::unique_ptr<EffectSink> make_effect_sink() override;
    std::unique_ptr<MusicSink> make_music_sink() override;
    bool audible() const override { return true; }

    // Chooses Qt's FFmpeg media backend unless the user chose one. The GStreamer backend
    // needs plugin packages that lean installs lack, and then crashes on the first track;
    // the FFmpeg one brings its own decoders. Call before any other Qt Multimedia use.
    static void prefer_ffmpeg();

private:
    std::shared_ptr<EffectMixer> _mixer;  // one running stream for every effect voice
};

}  // namespace audio
