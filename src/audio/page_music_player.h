#pragma once

#include <QString>
#include <QStringList>

namespace audio {

// The music player a browser page offers as `veldorMusic`, plus the two page functions the
// game audio calls beside it. In browser builds the track plays in the page, not in the
// program: the program hands the page the track's bytes once (begin, part…, finish) and
// later asks it to replay a cached one (use). Native builds use the unavailable player.
class PageMusicPlayer {
public:
    virtual ~PageMusicPlayer() = default;

    // True in a browser build whose page has the player.
    virtual bool available() const = 0;
    // Plays a cached track from its start; false when the page does not hold it.
    virtual bool use(const QString& key) = 0;
    virtual void begin() = 0;
    // One slice of the track in standard Base64.
    virtual void part(const QString& base64) = 0;
    // Joins the slices into the track `key`, caches it and plays it.
    virtual void finish(const QString& key) = 0;
    // 0..1; 0 pauses.
    virtual void set_volume(double volume) = 0;
    virtual void try_play() = 0;
    virtual bool page_visible() const = 0;

    // The page audio layer's release of web-audio samples by object id; false when the page
    // offers no such function.
    virtual bool release_samples(const QStringList& ids) = 0;
    // The page's `__fxAudioWake`, when it has one.
    virtual void audio_wake(bool value) = 0;
};

}  // namespace audio
