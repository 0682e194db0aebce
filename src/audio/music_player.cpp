/*
 * Keeps the sink's volume at the bus chain's gain times the player's own level, pushing it again
 * when either changes.
 */
#include "audio/music_player.h"

namespace audio {

MusicPlayer::MusicPlayer(AudioBus& bus, std::unique_ptr<MusicSink> sink, QObject* parent)
    : QObject(parent), _bus(&bus), _sink(std::move(sink))
{
    connect(_bus, &AudioBus::changed, this, [this] { _sink->set_volume(volume()); });
    // The sink reports decode failures later, so they are passed on as the player's own signal.
    connect(_sink.get(), &MusicSink::load_failed, this, &MusicPlayer::load_failed);
    _sink->set_volume(volume());
}

bool MusicPlayer::load(const QString& path)
{
    return _sink->load(path);
}

void MusicPlayer::set_gain_db(double db)
{
    _gain_db = db;
    _sink->set_volume(volume());
}

}  // namespace audio
