#pragma once

#include <QHash>
#include <QString>
#include <array>

#include "audio/audio_sample.h"

namespace marcha {

// One cue of the MARCHA REAL screen: its name, the packaged sound and its volume.
struct Cue {
    const char* name;
    const char* path;
    double db;
};

inline constexpr double CUE_DB = -8;
inline constexpr std::array<Cue, 12> CUES = {{
    {"card", "marcha/audio/carta.wav", -8},
    {"discard", "marcha/audio/descarte.wav", -8},
    {"move", "audio_v025/padrao/movimento.mp3", -8},
    {"exit", "marcha/audio/r70/saida_do_peao.mp3", -6},
    {"capture", "audio_v025/padrao/captura.mp3", -6},
    {"swap", "audio_v025/padrao/captura.mp3", -8},
    {"arrive", "marcha/audio/r70/coroacao_do_peao.mp3", -5},
    {"your_turn", "xeque/audio/sua_vez.wav", -9},
    {"mate_boom", "xeque/audio/xeque_mate_boom.wav", 0},
    {"voice_mate_lost", "xeque/audio/voz_xeque_mate_derrota.mp3", -1},
    {"victory_final", "marcha/audio/vitoria_final.wav", -5},
    {"defeat", "xeque/audio/derrota.wav", -7},
}};

// The cue of a name, or null.
const Cue* cue_of(const QString& name);

// The screen's sounds, each loaded on its first cue and kept until the screen closes. Only
// wave files are decoded here; where a cue names another format, a wave file of the same
// name beside it stands in (our own sounds are synthesised as waves). A sound not packaged
// stays silent.
class CueSounds {
public:
    audio::SamplePtr sample(const Cue& cue);
    void release() { _loaded.clear(); }
    int loaded() const { return int(_loaded.size()); }

private:
    QHash<QString, audio::SamplePtr> _loaded;
};

}  // namespace marcha
