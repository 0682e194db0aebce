/*
 * Implements an audio device that makes no sound: its sinks write starts, loads and volumes into
 * the device's public fields, where tests read them. Callers own the sinks, while the device keeps
 * raw pointers for `finish_all` and `report_decode_failures`, so those two calls need the sinks
 * still alive. Each sink holds a reference back to the device, which must therefore outlive it.
 */
#include "fake_audio_device.h"

#include <QFileInfo>

namespace audio::testing {

class FakeAudioDevice::Effect : public EffectSink {
public:
    Effect(FakeAudioDevice& d, int index) : _d(d), _index(index) {}
    void start(const SamplePtr& s, double from_pos, double pitch, double volume) override
    {
        // `_playing` is read here before it is set below, so `cut_off` is true only if an earlier
        // start was still sounding. A null sample is recorded as id 0 with 0 frames.
        _d.starts.push_back(
            {_index, s ? s->id() : 0, s ? s->frame_count() : 0, from_pos, pitch, volume, _playing});
        _d.effect_volumes[size_t(_index)] = volume;
        _playing = true;
    }
    void set_volume(double v) override { _d.effect_volumes[size_t(_index)] = v; }
    void stop() override { _playing = false; }
    bool playing() const override { return _playing; }

private:
    FakeAudioDevice& _d;
    int _index;
    bool _playing = false;
};

class FakeAudioDevice::Music : public MusicSink {
public:
    explicit Music(FakeAudioDevice& d) : _d(d) {}
    bool load(const QString& path) override
    {
        _d.music_loads.append(path);
        // The path is logged first, so a refused load still counts in `loads_of`.
        if (_d.unopenable.contains(QFileInfo(path).fileName())) return false;
        _path = path;
        // The signal goes out before `load` returns, and the result is still true.
        if (_d.fail_synchronously) fail_if_broken();
        return true;
    }
    void play() override
    {
        _playing = true;
        _d.music_plays.append(_path);
    }
    void stop() override { _playing = false; }
    void clear() override
    {
        _playing = false;
        _path.clear();
    }
    void set_volume(double v) override { _d.music_volume = v; }
    bool playing() const override { return _playing; }
    void fail_if_broken()
    {
        if (!_path.isEmpty() && _d.undecodable.contains(QFileInfo(_path).fileName())) {
            emit load_failed(_path);
        }
    }

private:
    FakeAudioDevice& _d;
    QString _path;
    bool _playing = false;
};

std::unique_ptr<EffectSink> FakeAudioDevice::make_effect_sink()
{
    // The index is taken before the push, so it matches the sink's slot in `effect_volumes`.
    auto e = std::make_unique<Effect>(*this, int(_effects.size()));
    _effects.push_back(e.get());
    effect_volumes.push_back(0.0);
    return e;
}

std::unique_ptr<MusicSink> FakeAudioDevice::make_music_sink()
{
    auto m = std::make_unique<Music>(*this);
    _music = m.get();
    return m;
}

void FakeAudioDevice::finish_all()
{
    for (Effect* e : _effects) e->stop();
}

void FakeAudioDevice::report_decode_failures()
{
    if (_music) _music->fail_if_broken();
}

int FakeAudioDevice::loads_of(const QString& stem) const
{
    int n = 0;
    // Directory and last suffix are dropped: "music_v026/wood.ogg" counts for "wood".
    for (const QString& l : music_loads) n += QFileInfo(l).completeBaseName() == stem;
    return n;
}

}  // namespace audio::testing
