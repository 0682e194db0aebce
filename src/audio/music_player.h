#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "audio/audio_bus.h"
#include "audio/music_sink.h"

namespace audio {

// The looping music player attached to a bus, heard at its own level times the chain's gain.
class MusicPlayer : public QObject {
    Q_OBJECT

public:
    MusicPlayer(AudioBus& bus, std::unique_ptr<MusicSink> sink, QObject* parent = nullptr);

    // False when the file cannot be opened; a decode failure comes later as `load_failed`.
    bool load(const QString& path);
    void play() { _sink->play(); }
    void stop() { _sink->stop(); }
    void clear() { _sink->clear(); }
    bool playing() const { return _sink->playing(); }

    AudioBus& bus() const { return *_bus; }
    double gain_db() const { return _gain_db; }
    void set_gain_db(double db);
    double volume() const { return _bus->effective_gain() * AudioBus::db_to_linear(_gain_db); }

signals:
    void load_failed(const QString& path);

private:
    AudioBus* _bus;
    std::unique_ptr<MusicSink> _sink;
    double _gain_db = 0.0;
};

}  // namespace audio
