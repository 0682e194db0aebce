// Synthesises the game's sounds into an assets folder: the chess cues, the tap and the card
// table cues of XEQUE and MARCHA REAL as WAV, the music loops as Ogg Vorbis. Usage: veldor_soundgen <assets dir> [stamp file]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "effects.h"
#include "music.h"
#include "table_cues.h"
#include "voice.h"
#include "writers.h"

using namespace soundgen;

namespace {

const TrackStyle TRACKS[] = {
    // wood: D dorian, the home and fallback track, the one heard longest: the gentlest.
    {"wood",
     73.42,
     {0, 2, 3, 5, 7, 9, 10},
     76,
     32,
     {0, 6, 0, 3, 2, 6, 4, 0},
     0,
     2,
     false,
     0.05,
     0.12,
     101},
    // iron: E phrygian, slower and darker, a soft frame drum.
    {"iron",
     82.41,
     {0, 1, 3, 5, 7, 8, 10},
     66,
     32,
     {0, 1, 0, 6, 5, 1, 3, 0},
     0,
     2,
     true,
     0.05,
     0.11,
     202},
    // silver: G mixolydian, a harp lead, light.
    {"silver",
     98.00,
     {0, 2, 4, 5, 7, 9, 10},
     84,
     32,
     {0, 6, 3, 0, 4, 6, 3, 0},
     1,
     2,
     false,
     0.045,
     0.10,
     303},
    // gold: D mixolydian, a recorder over lute and drum, festive but soft.
    {"gold",
     73.42,
     {0, 2, 4, 5, 7, 9, 10},
     88,
     32,
     {0, 6, 3, 0, 4, 3, 6, 0},
     2,
     2,
     true,
     0.045,
     0.12,
     404},
    // The modes' own loops, named by their path under the assets root.
    // XEQUE: A phrygian dominant, a lute over a drum: tense, a card table at night.
    {"xeque/audio/musica_xeque",
     110.0,
     {0, 1, 4, 5, 7, 8, 10},
     84,
     32,
     {0, 1, 0, 6, 5, 1, 4, 0},
     0,
     1,
     true,
     0.05,
     0.13,
     505},
    // MARCHA REAL: G major, a recorder over the frame drum and a side drum, brisk.
    {"marcha/audio/musica_marcha",
     98.00,
     {0, 2, 4, 5, 7, 9, 11},
     112,
     48,
     {0, 4, 3, 4, 0, 3, 4, 0},
     2,
     2,
     true,
     0.045,
     0.12,
     606,
     true},
};

struct Effect {
    const char* path;
    std::function<Mono()> make;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <assets dir> [stamp file]\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path root = argv[1];
    fs::create_directories(root / "audio_v025" / "padrao");
    fs::create_directories(root / "music_v026");
    fs::create_directories(root / "xeque" / "audio");
    fs::create_directories(root / "marcha" / "audio" / "r70");

    const std::vector<Effect> effects = {
        {"audio_v025/padrao/movimento.wav", move_knock},
        {"audio_v025/padrao/captura.wav", capture_clack},
        {"audio_v025/padrao/roque.wav", castle_knocks},
        {"audio_v025/padrao/saida_do_peao.wav", promotion_chime},
        {"audio_v025/padrao/fim_partida.wav", game_end},
        {"audio_v025/ui.wav", ui_tap},
        {"xeque/audio/carta_baixar_1.wav", [] { return cards_laid(1); }},
        {"xeque/audio/carta_baixar_2.wav", [] { return cards_laid(2); }},
        {"xeque/audio/carta_baixar_3.wav", [] { return cards_laid(3); }},
        {"xeque/audio/sua_vez.wav", your_turn},
        {"xeque/audio/revelar.wav", target_shown},
        {"xeque/audio/baralho_intro.wav", deck_intro},
        {"xeque/audio/xeque_impacto.wav", challenge_hit},
        {"xeque/audio/voz_xeque.wav", shout_xeque},
        {"xeque/audio/virar_carta.wav", card_turned},
        {"xeque/audio/relogio_tensao.wav", clock_tension},
        {"xeque/audio/seguro_alivio.wav", relief},
        {"xeque/audio/xeque_mate_boom.wav", clock_boom},
        {"xeque/audio/voz_xeque_mate_derrota.wav", doomed_xeque_mate},
        {"xeque/audio/eliminado.wav", seat_out},
        {"xeque/audio/derrota_final.wav", defeat_final},
        {"xeque/audio/derrota.wav", defeat_short},
        {"marcha/audio/vitoria_final.wav", victory_fanfare},
        {"marcha/audio/carta.wav", card_played},
        {"marcha/audio/descarte.wav", card_discarded},
        {"marcha/audio/r70/saida_do_peao.wav", pawn_leaves},
        {"marcha/audio/r70/coroacao_do_peao.wav", pawn_crowned},
    };

    // The loops take the time; each gets its own thread.
    std::vector<int> failed(std::size(TRACKS), 0);
    std::vector<std::thread> workers;
    for (size_t i = 0; i < std::size(TRACKS); ++i) {
        workers.emplace_back([&, i] {
            const Stereo loop = compose(TRACKS[i]);
            const std::string& name = TRACKS[i].name;
            const fs::path out = name.find('/') == std::string::npos
                                     ? root / "music_v026" / (name + ".ogg")
                                     : root / (name + ".ogg");
            failed[i] = write_ogg(out.string(), loop, 0.35f) ? 0 : 1;
        });
    }
    int errors = 0;
    for (const Effect& e : effects) {
        if (!write_wav((root / e.path).string(), e.make())) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", e.path);
            ++errors;
        }
    }
    for (std::thread& w : workers) w.join();
    for (size_t i = 0; i < failed.size(); ++i) {
        if (failed[i]) {
            std::fprintf(stderr, "soundgen: cannot write music %s\n", TRACKS[i].name.c_str());
            ++errors;
        }
    }
    if (errors) return 1;
    if (argc > 2) std::ofstream(argv[2]) << "ok\n";
    return 0;
}
