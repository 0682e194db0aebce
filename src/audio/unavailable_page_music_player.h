#pragma once

#include "audio/page_music_player.h"

namespace audio {

// The page player of native builds: there is no page, so music plays in the program.
class UnavailablePageMusicPlayer : public PageMusicPlayer {
public:
    bool available() const override { return false; }
    bool use(const QString&) override { return false; }
    void begin() override {}
    void part(const QString&) override {}
    void finish(const QString&) override {}
    void set_volume(double) override {}
    void try_play() override {}
    bool page_visible() const override { return false; }
    bool release_samples(const QStringList&) override { return false; }
    void audio_wake(bool) override {}
};

}  // namespace audio
