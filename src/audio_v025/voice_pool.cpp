/*
 * Hands out a fixed set of effect players in rotation, so each request gets the player handed out
 * longest ago.
 */
#include "audio_v025/voice_pool.h"

namespace audio_v025 {

VoicePool::VoicePool(QObject* parent) : QObject(parent)
{
}

void VoicePool::setup(AudioBus& bus, AudioDevice& device, int count)
{
    for (int i = 0; i < count; ++i) {
        _voices.push_back(new EffectPlayer(bus, device.make_effect_sink(), this));
    }
}

EffectPlayer* VoicePool::take()
{
    // The guard also keeps the modulo below from dividing by zero.
    if (_voices.empty()) return nullptr;
    EffectPlayer* v = _voices[size_t(_slot)];
    _slot = (_slot + 1) % int(_voices.size());
    return v;
}

void VoicePool::stop_all()
{
    for (EffectPlayer* v : _voices) v->stop();
}

}  // namespace audio_v025
