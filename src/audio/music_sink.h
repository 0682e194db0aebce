#pragma once

#include <QObject>
#include <QString>

namespace audio {

// The output behind the music player: streams one file, looping from its start. `load`
// answers false at once for a file that cannot be opened; a file that opens but does not
// decode is reported later by `load_failed`, since decoders find that out asynchronously.
class MusicSink : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool load(const QString& path) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    // Stops and forgets the loaded file.
    virtual void clear() = 0;
    virtual void set_volume(double volume) = 0;
    virtual bool playing() const = 0;

signals:
    void load_failed(const QString& path);
};

}  // namespace audio
