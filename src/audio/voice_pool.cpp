/*
 * Builds the voices and hands them out in turn, without asking whether the next one is still
 * sounding.
 */
#include "audio/voice_pool.h"

namespace audio {

VoicePool::VoicePool(QObject* parent) : QObject(parent)
{
}

void VoicePool::setup(AudioBus& bus, AudioDevice& device, double gain_db, int count)
{
    for (int i = 0; i < count; ++i) {
        auto* voice = new EffectPlayer(bus, device.make_effect_sink(), this);
        voice->set_gain_db(gain_db);
        _voices.push_back(voice);
    }
}

EffectPlayer* VoicePool::take()
{
    // Also keeps the modulo below from dividing by zero.
    if (_voices.empty()) return nullptr;
    EffectPlayer* v = _voices[size_t(_slot)];
    _slot = (_slot + 1) % int(_voices.size());
    return v;
}

void VoicePool::stop_all()
{
    for (EffectPlayer* v : _voices) v->stop();
}

}  // namespace audio
