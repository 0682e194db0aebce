#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

#include "audio/audio_buses.h"
#include "audio/audio_device.h"
#include "audio/audio_sample.h"
#include "audio/board_snapshot.h"
#include "audio/cue_deriver.h"
#include "audio/music_player.h"
#include "audio/page_music_player.h"
#include "audio/voice_pool.h"
#include "platform/asset_locator.h"

namespace audio {

inline constexpr double CUE_DB = -14.0;
inline constexpr double STREAM_DB = -8.0;
// The music player's own level while a match is shown or a mode's music plays, on top of the
// Music and master buses.
inline constexpr double MATCH_MUSIC_GAIN = 0.8;
// A track crosses the page bridge in slices of this many raw bytes.
inline constexpr qsizetype PAGE_SLICE_BYTES = 262144;
inline constexpr double MUSIC_LEVEL_EPSILON_DB = 0.01;
inline constexpr double PAGE_VOLUME_EPSILON = 0.001;

// The program's sounds (node "GameAudio"): chess cues derived each frame from the board, short
// effects for other screens on a pool of four voices, and one looping music track that follows
// the board's theme or a mode's override. Browser builds hand the track to the page player.
//
// Each frame, in order: bring the music player's level to its target, push the page volume,
// choose the track, derive the cues. Move cues are timed so that the sample's impact lands
// when the sliding piece does; the delay is counted down from the frame deltas.
//
// A track that cannot be opened or decoded is remembered as failed: the theme falls back to
// the wood track once, and a failed wood track leaves the music silent, instead of loading
// the broken file again every frame.
class GameAudio : public QObject {
    Q_OBJECT

public:
    // What the stage shows: its mode and its board.
    struct Scene {
        QString mode = QStringLiteral("home");
        BoardSnapshot board;
    };
    using SceneSource = std::function<Scene()>;
    // Theme id -> packaged track (the theme catalog's `music_path`).
    using ThemeMusic = std::function<QString(const QString&)>;

    explicit GameAudio(QObject* parent = nullptr);
    ~GameAudio() override;

    // Loads the cue samples, makes the four voices on "Effects" and the music player on
    // "Music" (creating those buses when the hub has not yet), installs nothing in the page,
    // and starts the music of the current scene.
    void setup(AudioBuses& buses, AudioDevice& device, const platform::AssetLocator& assets,
               PageMusicPlayer& page);
    void set_scene_source(SceneSource source) { _source = std::move(source); }
    void set_theme_music(ThemeMusic theme_music) { _theme_music = std::move(theme_music); }

    // One frame of `delta` seconds.
    void tick(double delta);

    void play_cue(const QString& id, double from_pos = 0.0);
    void play_move_cue(const QString& id);
    void play_stream(const SamplePtr& stream, double db = STREAM_DB, double pitch = 1.0,
                     double from_pos = 0.0);
    void set_music_override(const QString& path);
    void release_mode_samples();
    void refresh_music();
    // Flips the mute of the Music bus; not saved.
    void toggle_music();
    // Application focus or resume: wakes the page's audio in browser builds.
    void wake();
    // Leaving the tree: every voice and the music stop.
    void shutdown();

    // The track playing (or last handed to the page); "" for none. Clearing it makes the next
    // `refresh_music` start the track again. It also forgets which packaged tracks exist and
    // which failed, for after an extra content pack is mounted: the pack may bring or mend a
    // track, and each clear allows one new try of a broken one, never one per frame.
    const QString& music_path() const { return _music_path; }
    void clear_music_path()
    {
        _music_path.clear();
        _track_files.clear();
        _failed_tracks.clear();
    }
    const QString& music_override() const { return _music_override; }
    bool web_music() const { return _web; }
    bool effects_muted() const;
    // The music player's own level for the current scene, in dB.
    double music_target_db() const;
    MusicPlayer* music_player() const { return _music; }
    const VoicePool& voices() const { return _voices; }
    bool has_cue_sample(const QString& id) const;

private:
    struct PendingCue {
        double left;
        QString id;
    };

    bool _match_shown() const;
    bool _usable(const QString& track);
    // The file behind a packaged track, "" when there is none; looked up once, since the
    // track choice runs every frame.
    const QString& _track_file(const QString& track);
    QString _choose_track();
    void _start_native(const QString& track);
    void _start_page(const QString& track);
    void _push_page_volume();
    void _on_music_failed(const QString& file);
    void _fail_track(const QString& track, const QString& why);

    AudioBuses* _buses = nullptr;
    const platform::AssetLocator* _assets = nullptr;
    PageMusicPlayer* _page = nullptr;
    AudioBus* _music_bus = nullptr;
    AudioBus* _effects_bus = nullptr;
    VoicePool _voices;
    MusicPlayer* _music = nullptr;  // "LeagueMusic", a child
    SceneSource _source;
    ThemeMusic _theme_music;
    Scene _scene;

    QHash<QString, SamplePtr> _samples;  // packaged sample name -> sound
    QSet<quint64> _cue_sample_ids;
    CueDeriver _deriver;
    std::vector<PendingCue> _pending;

    QString _music_path;
    QString _music_file;  // the file behind _music_path
    QString _music_override;
    QSet<QString> _failed_tracks;
    QHash<QString, QString> _track_files;
    bool _web = false;
    double _page_volume = -1.0;
    QStringList _mode_streams;  // object ids, browser builds
};

}  // namespace audio
