#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "audio/audio_device.h"

namespace audio::testing {

// One sound started on an effect output.
struct EffectStart {
    int sink = 0;
    quint64 sample = 0;
    int64_t frames = 0;  // tells the samples apart
    double from_pos = 0.0;
    double pitch = 1.0;
    double volume = 0.0;
    bool cut_off = false;  // the output was still sounding
};

// Records what the players ask of their outputs. Effects keep "sounding" until the test
// calls `finish_all`. Music files listed in `unopenable` fail to load at once; those in
// `undecodable` fail later, when the test calls `report_decode_failures` (or at once when
// `fail_synchronously` is set), as a real decoder would.
class FakeAudioDevice : public AudioDevice {
public:
    std::vector<EffectStart> starts;
    std::vector<double> effect_volumes;  // last volume per output
    QStringList music_loads;
    QStringList music_plays;
    double music_volume = -1.0;
    QSet<QString> unopenable;
    QSet<QString> undecodable;
    bool fail_synchronously = false;

    std::unique_ptr<EffectSink> make_effect_sink() override;
    std::unique_ptr<MusicSink> make_music_sink() override;
    bool audible() const override { return true; }

    void finish_all();
    void report_decode_failures();
    int loads_of(const QString& stem) const;

private:
    class Effect;
    class Music;
    std::vector<Effect*> _effects;
    Music* _music = nullptr;
};

}  // namespace audio::testing
