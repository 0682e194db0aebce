/*
 * Forwards playback to its sink and recomputes the volume whenever the bus chain or its own level
 * changes.
 */
#include "audio/effect_player.h"

namespace audio {

EffectPlayer::EffectPlayer(AudioBus& bus, std::unique_ptr<EffectSink> sink, QObject* parent)
    : QObject(parent), _bus(&bus), _sink(std::move(sink))
{
    connect(_bus, &AudioBus::changed, this, [this] { _sink->set_volume(volume()); });
}

void EffectPlayer::play(const SamplePtr& sample, double gain_db, double pitch, double from_pos)
{
    // Stored before start, because volume() reads it for the new sound.
    _gain_db = gain_db;
    _sink->start(sample, from_pos, pitch, volume());
}

void EffectPlayer::stop()
{
    _sink->stop();
}

void EffectPlayer::set_gain_db(double db)
{
    _gain_db = db;
    _sink->set_volume(volume());
}

}  // namespace audio
