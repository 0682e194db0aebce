/*
 * Supplies sinks that accept calls and do nothing, so the code using them runs unchanged without
 * sound.
 */
#include "audio/null_audio_device.h"

namespace audio {

namespace {

class NullEffectSink : public EffectSink {
public:
    void start(const SamplePtr&, double, double, double) override {}
    void set_volume(double) override {}
    void stop() override {}
    // False even right after start, so nothing should wait for a sound to begin.
    bool playing() const override { return false; }
};

class NullMusicSink : public MusicSink {
public:
    // Reporting success keeps a silent run from treating the track as broken.
    bool load(const QString&) override { return true; }
    void play() override {}
    void stop() override {}
    void clear() override {}
    void set_volume(double) override {}
    bool playing() const override { return false; }
};

}  // namespace

std::unique_ptr<EffectSink> NullAudioDevice::make_effect_sink()
{
    return std::make_unique<NullEffectSink>();
}

std::unique_ptr<MusicSink> NullAudioDevice::make_music_sink()
{
    return std::make_unique<NullMusicSink>();
}

}  // namespace audio
