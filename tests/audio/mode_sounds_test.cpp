/*
 * Checks the sounds of the two card-table modes, from the names the screens use to the decoded
 * audio. Sounds listed in the modes' own tables must resolve to existing files, and packaged names
 * must map to the generated format. Each cue is then decoded from WAV and measured for length,
 * level, offset and ends. The two music loops are decoded from Ogg Vorbis and measured for length,
 * level and the step from end to start.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <QFile>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "audio/audio_sample.h"
#include "audio/sound_catalog.h"
#include "marcha/marcha_sounds.h"
#include "platform/asset_locator.h"
#include "xeque/xeque_art.h"
#include "xeque/xeque_ui.h"

// The card-table modes' sounds as the build synthesised them, reached by the names the
// screens ask for.
namespace audio {
namespace {

struct CueCase {
    const char* packaged;
    // Differs from packaged only where an .mp3 name is served by a .wav file.
    const char* generated;
    // Accepted length in seconds, both limits included.
    double min_s, max_s;
};

constexpr CueCase CUE_CASES[] = {
    {"xeque/audio/carta_baixar_1.wav", "xeque/audio/carta_baixar_1.wav", 0.15, 1.0},
    {"xeque/audio/carta_baixar_2.wav", "xeque/audio/carta_baixar_2.wav", 0.2, 1.2},
    {"xeque/audio/carta_baixar_3.wav", "xeque/audio/carta_baixar_3.wav", 0.3, 1.4},
    {"xeque/audio/sua_vez.wav", "xeque/audio/sua_vez.wav", 0.4, 2.0},
    {"xeque/audio/revelar.wav", "xeque/audio/revelar.wav", 0.5, 2.5},
    {"xeque/audio/baralho_intro.wav", "xeque/audio/baralho_intro.wav", 2.5, 3.5},
    {"xeque/audio/xeque_impacto.wav", "xeque/audio/xeque_impacto.wav", 0.5, 2.5},
    {"xeque/audio/voz_xeque.wav", "xeque/audio/voz_xeque.wav", 0.5, 2.0},
    {"xeque/audio/virar_carta.wav", "xeque/audio/virar_carta.wav", 0.2, 1.0},
    {"xeque/audio/relogio_tensao.wav", "xeque/audio/relogio_tensao.wav", 2.2, 2.6},
    {"xeque/audio/seguro_alivio.wav", "xeque/audio/seguro_alivio.wav", 0.6, 2.5},
    {"xeque/audio/xeque_mate_boom.wav", "xeque/audio/xeque_mate_boom.wav", 1.0, 3.5},
    {"xeque/audio/voz_xeque_mate_derrota.mp3", "xeque/audio/voz_xeque_mate_derrota.wav", 1.0,
     3.0},
    {"xeque/audio/eliminado.wav", "xeque/audio/eliminado.wav", 0.6, 2.5},
    {"xeque/audio/derrota_final.wav", "xeque/audio/derrota_final.wav", 1.5, 4.0},
    {"xeque/audio/derrota.wav", "xeque/audio/derrota.wav", 1.0, 3.0},
    {"marcha/audio/vitoria_final.wav", "marcha/audio/vitoria_final.wav", 1.5, 4.0},
    {"marcha/audio/carta.wav", "marcha/audio/carta.wav", 0.15, 1.0},
    {"marcha/audio/descarte.wav", "marcha/audio/descarte.wav", 0.15, 1.0},
    {"marcha/audio/r70/saida_do_peao.mp3", "marcha/audio/r70/saida_do_peao.wav", 0.4, 2.0},
    {"marcha/audio/r70/coroacao_do_peao.mp3", "marcha/audio/r70/coroacao_do_peao.wav", 0.6,
     2.5},
};

TEST(ModeSoundNames, EveryScreenSoundHasAGeneratedFile)
{
    std::vector<std::string> asked;
    // Walks the tables the modes themselves use, so a sound added there is checked here without a
    // new row.
    for (const xeque::Sfx& s : xeque::SFX) asked.emplace_back(s.path);
    for (const marcha::Cue& c : marcha::CUES) asked.emplace_back(c.path);
    for (const std::string& name : asked) {
        const QString file = SoundCatalog::file_for(QString::fromStdString(name));
        EXPECT_FALSE(platform::AssetLocator().path(file).isEmpty())
            << name << " -> " << file.toStdString() << " was not generated";
    }
}

TEST(ModeSoundNames, PackagedNamesMapToTheirGeneratedFormat)
{
    // The rows pin what changes and what does not: .mp3 names in sound folders become .wav, or
    // .ogg for music, while .wav names and paths outside those folders come back unchanged. The
    // xeque/audiox row shows that a folder must match as a whole name, not as a prefix.
    const struct {
        const char* packaged;
        const char* file;
    } cases[] = {
        {"xeque/audio/voz_xeque_mate_derrota.mp3", "xeque/audio/voz_xeque_mate_derrota.wav"},
        {"marcha/audio/r70/saida_do_peao.mp3", "marcha/audio/r70/saida_do_peao.wav"},
        {"xeque/audio/musica_xeque.mp3", "xeque/audio/musica_xeque.ogg"},
        {"marcha/audio/musica_marcha.mp3", "marcha/audio/musica_marcha.ogg"},
        {"xeque/audio/sua_vez.wav", "xeque/audio/sua_vez.wav"},
        {"xeque/art/carta.mp3", "xeque/art/carta.mp3"},     // not a sound folder
        {"xeque/audiox/voz.mp3", "xeque/audiox/voz.mp3"},   // a look-alike folder
        {"music_v026/wood.mp3", "music_v026/wood.ogg"},
        {"audio_v025/padrao/captura.mp3", "audio_v025/padrao/captura.wav"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SoundCatalog::file_for(QString::fromLatin1(c.packaged)).toStdString(), c.file)
            << c.packaged;
    }
}

// gtest looks this up through the argument's namespace; without it a failing case prints as raw
// bytes.
void PrintTo(const CueCase& c, std::ostream* os)
{
    *os << c.packaged;
}

class ModeCue : public ::testing::TestWithParam<CueCase> {};

TEST_P(ModeCue, DecodesCleanAtTheCueLevel)
{
    const CueCase& c = GetParam();
    const QString rel = SoundCatalog::file_for(QString::fromLatin1(c.packaged));
    ASSERT_EQ(rel.toStdString(), c.generated);
    const QString file = platform::AssetLocator().path(rel);
    ASSERT_FALSE(file.isEmpty()) << c.generated << " was not generated";
    auto s = AudioSample::from_wav_file(file);
    ASSERT_TRUE(s) << s.error();
    const auto& d = s.value()->data();
    const double seconds = double(d.size()) / s.value()->rate();
    EXPECT_GE(seconds, c.min_s);
    EXPECT_LE(seconds, c.max_s);
    int peak = 0, clipped = 0;
    double sum = 0, square = 0;
    for (int16_t v : d) {
        peak = std::max(peak, std::abs(int(v)));
        // The comparison adds 0 or 1. The peak limit below is the stricter one, so what the count
        // adds is how many samples sit near the rail when a clip fails.
        clipped += std::abs(int(v)) >= 32700;
        sum += v;
        square += double(v) * v;
    }
    // Normalised like the chess cues, to about -1 dBFS, never clipped.
    EXPECT_GT(peak, 26000) << "not normalised";
    // With the line above, this allows peaks from about -2.0 to -0.2 dBFS.
    EXPECT_LT(peak, 32000);
    EXPECT_EQ(clipped, 0);
    // Level relative to full scale: an RMS of 3277 gives -20 dB. A silent clip gives minus
    // infinity, which fails the lower limit.
    const double rms_db = 20 * std::log10(std::sqrt(square / double(d.size())) / 32768.0);
    EXPECT_GT(rms_db, -40.0) << "mostly silence";
    EXPECT_LT(rms_db, -6.0) << "a wall of sound";
    EXPECT_LT(std::abs(sum / double(d.size())), 8.0) << "DC offset";
    EXPECT_LE(std::abs(int(d.front())), 4) << "starts on a jump";
    EXPECT_LE(std::abs(int(d.back())), 4) << "ends on a jump";
}

INSTANTIATE_TEST_SUITE_P(Table, ModeCue, ::testing::ValuesIn(CUE_CASES),
                         [](const auto& info) {
                             // The name comes from the generated path, so two rows must not share
                             // a file: marcha/audio/carta.wav becomes marcha_audio_carta_wav.
                             // gtest accepts only letters, digits and underscores.
                             std::string name = info.param.generated;
                             for (char& ch : name) {
                                 // isalnum is undefined for negative values, which a plain char
                                 // can hold, hence the cast.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

struct Loop {
    std::vector<float> left, right;
    int rate = 0;
};

// Decodes the whole file to floats, keeping left and right the same length; a mono file fills both
// from its one channel. After a failed open the rate is still 0.
Loop decode(const QString& file)
{
    Loop out;
    OggVorbis_File vf;
    if (ov_fopen(QFile::encodeName(file).constData(), &vf) != 0) return out;
    out.rate = int(ov_info(&vf, -1)->rate);
    const int channels = ov_info(&vf, -1)->channels;
    float** pcm = nullptr;
    int section = 0;
    // ov_read_float returns samples per channel, 0 at the end and a negative value on an error, so
    // either one ends the loop and keeps what was read.
    for (long n; (n = ov_read_float(&vf, &pcm, 4096, &section)) > 0;) {
        for (long i = 0; i < n; ++i) {
            out.left.push_back(pcm[0][i]);
            out.right.push_back(pcm[channels > 1 ? 1 : 0][i]);
        }
    }
    ov_clear(&vf);
    return out;
}

class ModeMusic : public ::testing::TestWithParam<const char*> {};

TEST_P(ModeMusic, LoopsUnderTheCuesWithoutHolesOrASeam)
{
    const QString rel = SoundCatalog::file_for(QString::fromLatin1(GetParam()));
    const QString file = platform::AssetLocator().path(rel);
    ASSERT_FALSE(file.isEmpty()) << rel.toStdString() << " was not generated";
    const Loop d = decode(file);
    // Also guards the division by rate below.
    ASSERT_GT(d.rate, 0) << "not Ogg Vorbis";
    const double seconds = double(d.left.size()) / d.rate;
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 150.0);
    float peak = 0;
    for (size_t i = 0; i < d.left.size(); ++i) {
        peak = std::max({peak, std::abs(d.left[i]), std::abs(d.right[i])});
    }
    EXPECT_GT(peak, 0.25f);
    EXPECT_LT(peak, 0.9f);
    // Second by second the level neither drops out nor bursts.
    const size_t w = size_t(d.rate);
    double low = 0, high = -200;
    // A last stretch shorter than a second is not measured. The level is taken from the left
    // channel alone, while the peak above covers both.
    for (size_t at = 0; at + w <= d.left.size(); at += w) {
        double sum = 0;
        for (size_t i = at; i < at + w; ++i) sum += double(d.left[i]) * d.left[i];
        const double level = 10 * std::log10(sum / double(w) + 1e-12);
        low = std::min(low, level);
        high = std::max(high, level);
    }
    EXPECT_GT(low, -36.0) << "a hole in the music";
    EXPECT_LT(high, -12.0) << "too loud under the cues";
    // The end runs into the start without a step.
    EXPECT_LT(std::abs(d.left.back() - d.left.front()), 0.05f);
    EXPECT_LT(std::abs(d.right.back() - d.right.front()), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeMusic,
                         ::testing::Values(xeque::XequeUi::MUSIC,
                                           "marcha/audio/musica_marcha.mp3"),
                         [](const auto& info) {
                             // Named by position, so the order of Values above has to match: 0 is
                             // Xeque, 1 is Marcha. The paths could not serve as names because of
                             // their slashes.
                             return std::string(info.index == 0 ? "Xeque" : "Marcha");
                         });

}  // namespace
}  // namespace audio
