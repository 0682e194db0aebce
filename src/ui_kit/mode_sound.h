#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <array>

#include "audio/audio_sample.h"

class QObject;

namespace platform {
class FrameClock;
}

class QPainter;
class QWidget;

namespace ui_kit {

class ModeAudio;
class SoundSettings;
class VolumePopover;

// The sound helpers the table modes, the match screens and the stage share: the mode's own
// music and samples through the game audio, the music and effects mutes, the one volume
// popover of the hub and the music and speaker icons. All static; each does nothing when the
// stage, the hub or the game audio is missing.
//
// The game audio is the stage's child named "GameAudio": an audio::GameAudio, or any
// QObject that also implements ModeAudio. The hub is a widget that implements SoundSettings;
// its popover is kept in the hub's mark "volume_popover".
class ModeSound {
public:
    static constexpr char AUDIO_NAME[] = "GameAudio";
    static constexpr char POPOVER_MARK[] = "volume_popover";
    static constexpr double PLAY_DB = -8.0;
    static constexpr std::array<const char*, 7> MODE_FONTS{{
        "xeque/art/fontes/Jersey20-Regular.woff2",
        "xeque/art/fontes/Jacquard24-Regular.woff2",
        "marcha/art/fonts/oswald-latin-700-normal.woff",
        "marcha/art/fonts/oswald-latin-600-normal.woff",
        "marcha/art/fonts/oswald-latin-400-normal.woff",
        "xeque/art/fontes/Grenze-Bold.woff",
        "xeque/art/fontes/VT323-Regular.woff",
    }};

    // The stage's child "GameAudio", or null.
    static QObject* audio(const QObject* stage);

    static void music_on(const QObject* stage, const QString& path);
    static void music_off(const QObject* stage);
    static void play(const QObject* stage, const audio::SamplePtr& stream,
                     double db = PLAY_DB, double pitch = 1.0, double from_pos = 0.0);
    static void release_samples(const QObject* stage);

    static bool music_muted(const QWidget* hub);
    static bool effects_muted(const QWidget* hub);
    static void toggle_music(QWidget* hub);
    static void toggle_effects(QWidget* hub);

    // Opens the hub's popover at `screen_rect` (window coordinates), creating it on first
    // use; the same kind again closes it, except within 400 ms of its opening. Returns the
    // popover (null without a hub). `clock`, used when the popover is made, gives its time
    // and fade (none: monotonic time, no fade).
    static VolumePopover* volume_popup(QWidget* hub, const QString& kind,
                                       const QRectF& screen_rect,
                                       platform::FrameClock* clock = nullptr);
    static void close_popup(QWidget* hub);
    // The popover kept on the hub, or null.
    static VolumePopover* popover_of(const QWidget* hub);

    // Draws the music note ("music") or the speaker (any other kind) in `rect`, struck
    // through when `off`.
    static void glyph(QPainter& painter, const QRectF& rect, const QString& kind, bool off,
                      const QColor& colour);

    // Drops what the table modes' fonts keep rendered. Qt keeps no per-font glyph cache the
    // program can reach, so this only reports how many of the fonts are loaded.
    static int release_fonts();

private:
    static ModeAudio* _mode_audio(const QObject* stage);
    static SoundSettings* _settings(const QWidget* hub);
};

}  // namespace ui_kit
