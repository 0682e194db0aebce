#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace audio {

inline constexpr char CUE_WOOD[] = "wood";
inline constexpr char CUE_METAL[] = "metal";
inline constexpr char CUE_CAPTURE[] = "capture";
inline constexpr char CUE_PROMOTION[] = "promotion";
inline constexpr char CUE_ROQUE[] = "roque";
inline constexpr char CUE_FIM[] = "fim";
inline constexpr char CUE_EMPATE[] = "empate";
inline constexpr char CUE_UI[] = "ui";

// One cue: the sample it plays and the time into that sample at which its impact is heard
// (used only to land move cues on the end of the slide).
struct CueSample {
    const char* id;
    const char* sample;
    double hit;
};

inline constexpr std::array<CueSample, 8> CUES{{
    {CUE_WOOD, "audio_v025/padrao/movimento.mp3", 0.5},
    {CUE_METAL, "audio_v025/padrao/movimento.mp3", 0.5},
    {CUE_CAPTURE, "audio_v025/padrao/captura.mp3", 0.07},
    {CUE_PROMOTION, "audio_v025/padrao/saida_do_peao.mp3", 0.0},
    {CUE_ROQUE, "audio_v025/padrao/roque.mp3", 0.07},
    {CUE_FIM, "audio_v025/padrao/fim_partida.mp3", 0.0},
    {CUE_EMPATE, "audio_v025/padrao/saida_do_peao.mp3", 0.0},
    {CUE_UI, "audio_v025/ui.wav", 0.0},
}};

inline constexpr char WOOD_THEME[] = "wood";
inline constexpr char MUSIC_FOLDER[] = "music_v026/";
// The table modes keep their sounds in their own folders; their music tracks start so.
inline constexpr std::array<const char*, 2> MODE_AUDIO_FOLDERS{{"xeque/audio/", "marcha/audio/"}};
inline constexpr char MODE_MUSIC_PREFIX[] = "musica_";

// The names sounds are known by, and the files that stand behind them.
//
// Code everywhere names sounds by their packaged names ("audio_v025/padrao/movimento.mp3",
// "music_v026/wood.mp3"). Our sounds are synthesised at build time (tools/soundgen) into the
// assets folder under the same folders and stems, as WAV for effects (loaded into memory and
// started at once) and Ogg Vorbis for music (streamed):
//
//   audio_v025/<path>.mp3  ->  audio_v025/<path>.wav
//   music_v026/<name>.mp3  ->  music_v026/<name>.ogg
//   xeque/audio/musica_<name>.mp3, marcha/audio/musica_<name>.mp3  ->  the same .ogg
//   xeque/audio/<path>.mp3, marcha/audio/<path>.mp3                ->  the same .wav
//   anything else          ->  unchanged
//
// `file_for` is the one place that applies this mapping.
class SoundCatalog {
public:
    // The packaged sample of a cue, or "" for an unknown id.
    static QString sample_of(const QString& cue);
    // The impact offset of a cue in seconds; 0 for ids without one.
    static double hit_of(const QString& cue);
    // Every distinct sample named by the cue table.
    static QStringList samples();
    // The generated file standing behind a packaged name, relative to the assets root.
    static QString file_for(const QString& packaged);
    // The packaged music track of a visual theme: the theme catalog's `music_path` (the wood
    // track for an id the catalog does not know).
    static QString theme_track(const QString& theme);
};

}  // namespace audio
