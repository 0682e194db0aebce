/*
 * Stands in for the browser page's music player by logging calls as strings in order, so a test
 * can compare a whole exchange. Volumes and released sample ids go to their own lists and leave
 * that log undisturbed.
 */
#pragma once

#include <QSet>
#include <QStringList>

#include "audio/page_music_player.h"

namespace audio::testing {

// A browser page that records every call; it caches what it was sent, like the real one.
class FakePageMusicPlayer : public PageMusicPlayer {
public:
    bool web = true;
    bool visible = true;
    bool has_release = true;
    QStringList log;
    QSet<QString> cached;
    std::vector<double> volumes;
    QStringList released;

    bool available() const override { return web; }
    bool use(const QString& key) override
    {
        log.append(QStringLiteral("use:") + key);
        // False until `finish` has stored the key, which tells the caller that it has to send the
        // track.
        return cached.contains(key);
    }
    void begin() override { log.append(QStringLiteral("begin")); }
    void part(const QString& b64) override
    {
        // Logs the decoded byte count, not the text, so slice sizes can be checked.
        log.append(QStringLiteral("part:") +
                   QString::number(QByteArray::fromBase64(b64.toLatin1()).size()));
    }
    void finish(const QString& key) override
    {
        log.append(QStringLiteral("finish:") + key);
        cached.insert(key);
    }
    void set_volume(double v) override { volumes.push_back(v); }
    void try_play() override { log.append(QStringLiteral("try_play")); }
    bool page_visible() const override { return visible; }
    bool release_samples(const QStringList& ids) override
    {
        // A refused release leaves no record.
        if (!has_release) return false;
        released.append(ids);
        return true;
    }
    void audio_wake(bool value) override
    {
        log.append(QStringLiteral("wake:") +
                   (value ? QStringLiteral("true") : QStringLiteral("false")));
    }
};

}  // namespace audio::testing
