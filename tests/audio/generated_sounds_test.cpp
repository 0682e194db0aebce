/*
 * Checks the synthesised WAV effects and Ogg Vorbis theme tracks by measuring them. An effect goes
 * from cue name through SoundCatalog and AssetLocator to 16-bit samples, whose level, ends and
 * impact time are tested. Tracks are checked for length straight from the Ogg bytes, then decoded
 * to floats for level, loop seam and spectrum. The decoded tests share a cache, so a theme is
 * decoded once per run.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <QFile>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <complex>
#include <map>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "audio/audio_sample.h"
#include "audio/sound_catalog.h"
#include "platform/asset_locator.h"

// Measures the sounds the build synthesised, under the names the game loads them by.
namespace audio {
namespace {

struct EffectCase {
    const char* name;
    const char* cue;
};

class GeneratedEffect : public ::testing::TestWithParam<EffectCase> {
protected:
    // Records a failure and returns null. ASSERT cannot be used here because it expands to a
    // return without a value, so each caller asserts on the pointer before using it.
    SamplePtr load()
    {
        const QString rel =
            SoundCatalog::file_for(SoundCatalog::sample_of(QString::fromLatin1(GetParam().cue)));
        const QString file = platform::AssetLocator().path(rel);
        EXPECT_FALSE(file.isEmpty()) << rel.toStdString() << " was not generated";
        auto s = AudioSample::from_wav_file(file);
        EXPECT_TRUE(s) << s.error();
        return s ? s.value() : nullptr;
    }
};

TEST_P(GeneratedEffect, IsCleanAtBothEndsWithoutClippingOrOffset)
{
    const SamplePtr s = load();
    ASSERT_TRUE(s);
    const auto& d = s->data();
    ASSERT_GT(d.size(), 1000u);
    const int peak = std::abs(*std::max_element(d.begin(), d.end(), [](int16_t a, int16_t b) {
        return std::abs(int(a)) < std::abs(int(b));
    }));
    EXPECT_LT(peak, 32000) << "too close to clipping";
    EXPECT_GT(peak, 16000) << "too quiet";
    double mean = 0;
    for (int16_t v : d) mean += v;
    EXPECT_LT(std::abs(mean / double(d.size())), 8.0) << "DC offset";
    // Fades: the first and last 2 ms start and end at silence.
    const size_t ends = size_t(s->rate() / 500);
    EXPECT_LE(std::abs(int(d.front())), 4);
    EXPECT_LE(std::abs(int(d.back())), 4);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_LT(std::abs(int(d[d.size() - 1 - i])), 200) << "tail ends on a jump";
    }
    // At 44100 Hz, ends is 88, so this reads sample 11, a quarter of a millisecond in, where the
    // signal must still be under a quarter of the peak.
    EXPECT_LT(std::abs(int(d[ends / 8])), peak / 4) << "starts on a jump";
}

TEST_P(GeneratedEffect, ImpactLandsAtTheHitOffset)
{
    const SamplePtr s = load();
    ASSERT_TRUE(s);
    const double hit = SoundCatalog::hit_of(QString::fromLatin1(GetParam().cue));
    const auto& d = s->data();
    // The threshold follows the clip's own peak, so loudness does not shift the onset: a peak of
    // 30000 puts it at 10000.
    int peak = 0;
    for (int16_t v : d) peak = std::max(peak, std::abs(int(v)));
    // The impact is the first sample that reaches a third of the peak.
    size_t onset = 0;
    while (onset < d.size() && std::abs(int(d[onset])) < peak / 3) ++onset;
    const double at = double(onset) / s->rate();
    // The window is lopsided, 1 ms early but 12 ms late, which leaves an attack time to climb. A
    // hit at 0.1 s accepts onsets from 0.099 to 0.112 s.
    EXPECT_GE(at, hit - 0.001);
    EXPECT_LE(at, hit + 0.012);
}

INSTANTIATE_TEST_SUITE_P(Cues, GeneratedEffect,
                         ::testing::Values(EffectCase{"Move", "wood"},
                                           EffectCase{"Capture", "capture"},
                                           EffectCase{"Castling", "roque"},
                                           EffectCase{"Promotion", "promotion"},
                                           EffectCase{"GameEnd", "fim"}, EffectCase{"Tap", "ui"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The length of an Ogg Vorbis file from the granule position of its last page.
double ogg_seconds(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray b = f.readAll();
    const qsizetype at = b.lastIndexOf("OggS");
    // In the page header a 4-byte mark, a version byte and a flag byte come before the 8-byte
    // granule position, so 14 bytes must be present. A return of 0 later fails the 60-second
    // minimum.
    if (at < 0 || at + 14 > b.size()) return 0;
    uint64_t granule = 0;
    // The field is little-endian, so the loop runs from the top byte down: 44 AC and six zeros
    // build 0xAC44, or 44100, one second. The cast stops bytes from 0x80 up being sign-extended.
    for (int i = 7; i >= 0; --i) granule = granule << 8 | uint8_t(b[at + 6 + i]);
    return double(granule) / 44100.0;
}

class GeneratedTrack : public ::testing::TestWithParam<const char*> {};

TEST_P(GeneratedTrack, LoopsForAMinuteOrMore)
{
    const QString rel =
        SoundCatalog::file_for(SoundCatalog::theme_track(QString::fromLatin1(GetParam())));
    const QString file = platform::AssetLocator().path(rel);
    ASSERT_FALSE(file.isEmpty()) << rel.toStdString() << " was not generated";
    EXPECT_GE(ogg_seconds(file), 60.0);
    EXPECT_LE(ogg_seconds(file), 150.0);
}

INSTANTIATE_TEST_SUITE_P(Themes, GeneratedTrack,
                         ::testing::Values("wood", "iron", "silver", "gold"), [](const auto& info) {
                             std::string name = info.param;
                             name[0] = char(std::toupper(name[0]));
                             return name;
                         });

// A track decoded as the player hears it, channels averaged.
struct Decoded {
    std::vector<float> left, right, mid;
    // Stays 0 when the file could not be opened.
    int rate = 0;
};

Decoded decode(const QString& file)
{
    Decoded out;
    OggVorbis_File vf;
    if (ov_fopen(QFile::encodeName(file).constData(), &vf) != 0) return out;
    const vorbis_info* info = ov_info(&vf, -1);
    out.rate = int(info->rate);
    const int channels = info->channels;
    float** pcm = nullptr;
    int section = 0;
    // n counts samples per channel. Zero is the end and a negative value an error, and both stop
    // the loop with what was read so far. pcm points into the decoder's own buffers, so the
    // samples are copied before the next call.
    for (long n; (n = ov_read_float(&vf, &pcm, 4096, &section)) > 0;) {
        for (long i = 0; i < n; ++i) {
            const float l = pcm[0][i], r = pcm[channels > 1 ? 1 : 0][i];
            out.left.push_back(l);
            out.right.push_back(r);
            out.mid.push_back(0.5f * (l + r));
        }
    }
    ov_clear(&vf);
    return out;
}

// Mean power of the half-open range [from, to) in dB: a steady 0.1 gives -20. The 1e-12 turns
// silence into -120 instead of minus infinity, and the max avoids dividing by zero on an empty
// range.
double rms_db(const std::vector<float>& x, size_t from, size_t to)
{
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(x[i]) * x[i];
    return 10.0 * std::log10(sum / double(std::max<size_t>(1, to - from)) + 1e-12);
}

// In-place radix-2 transform without scaling; the size must be a power of two.
void fft(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    // Puts the input in bit-reversed order. j counts along with i but carries from the top bit
    // down: for n = 8 it runs 4, 2, 6, 1. Testing i < j swaps each pair once and not back again.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * M_PI / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wn(1);
            for (size_t k = 0; k < len / 2; ++k, wn *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wn;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Power spectrum averaged over half-overlapping Hann windows.
std::vector<double> power_spectrum(const std::vector<float>& x, size_t n)
{
    // A real signal's upper half mirrors the lower, so n / 2 bins are enough. acc is a sum that
    // grows with the number of windows, so bins can be compared with each other but not read as
    // absolute levels.
    std::vector<double> acc(n / 2, 0.0);
    std::vector<std::complex<double>> w(n);
    for (size_t at = 0; at + n <= x.size(); at += n / 2) {
        for (size_t i = 0; i < n; ++i) {
            w[i] = x[at + i] * (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(n)));
        }
        fft(w);
        for (size_t k = 0; k < n / 2; ++k) acc[k] += std::norm(w[k]);
    }
    return acc;
}

// What each loop is written in: its tonic's pitch class (0 = C) and its mode's steps.
struct TrackCase {
    const char* theme;
    int tonic;
    std::array<int, 7> mode;
};

void PrintTo(const TrackCase& c, std::ostream* os)
{
    *os << c.theme;
}

class DecodedTrack : public ::testing::TestWithParam<TrackCase> {
protected:
    // Decodes on first use. The returned reference stays valid while other themes are added,
    // because std::map does not move its elements. A failed decode is cached too, as an empty
    // Decoded.
    static const Decoded& track(const char* theme)
    {
        static std::map<std::string, Decoded> cache;
        auto it = cache.find(theme);
        if (it == cache.end()) {
            const QString file = platform::AssetLocator().path(
                SoundCatalog::file_for(SoundCatalog::theme_track(QString::fromLatin1(theme))));
            it = cache.emplace(theme, decode(file)).first;
        }
        return it->second;
    }
    const Decoded& t() { return track(GetParam().theme); }
};

TEST_P(DecodedTrack, SitsUnderTheCuesWithoutClippingOrHoles)
{
    const Decoded& d = t();
    // A track that failed to decode has rate 0 and no samples, so 0 > 0 stops the test here.
    ASSERT_GT(d.mid.size(), size_t(d.rate) * 60);
    float peak = 0;
    for (size_t i = 0; i < d.left.size(); ++i) {
        // Taken per channel because averaging can hide a peak: 0.95 on the left and -0.95 on the
        // right give a mid of 0.
        peak = std::max({peak, std::abs(d.left[i]), std::abs(d.right[i])});
    }
    EXPECT_LT(peak, 0.9f) << "too close to clipping";
    EXPECT_GT(peak, 0.25f) << "too quiet";
    // Half-second levels: never a hole or a burst, so the loop neither drops out nor jars.
    const size_t w = size_t(d.rate) / 2;
    double low = 0, high = -200;
    for (size_t at = 0; at + w <= d.mid.size(); at += w) {
        const double level = rms_db(d.mid, at, at + w);
        low = std::min(low, level);
        high = std::max(high, level);
    }
    EXPECT_GT(low, -36.0) << "a hole in the music";
    EXPECT_LT(high, -12.0) << "too loud under the cues";
    EXPECT_LT(high - low, 12.0) << "uneven level";
}

TEST_P(DecodedTrack, LoopSeamIsNoStep)
{
    const Decoded& d = t();
    ASSERT_FALSE(d.mid.empty());
    for (const std::vector<float>* ch : {&d.left, &d.right}) {
        const std::vector<float>& x = *ch;
        std::vector<float> steps(x.size() - 1);
        for (size_t i = 1; i < x.size(); ++i) steps[i - 1] = std::abs(x[i] - x[i - 1]);
        // Finds the 99th percentile step without a full sort; of 1000 steps it is the one at index
        // 990. The jump from last sample to first may then be no bigger than steps the track makes
        // anyway.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const float p99 = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(x.front() - x.back()), p99) << "a click where the loop restarts";
    }
    // The level carries across the seam.
    const size_t w = size_t(d.rate) / 2, n = d.mid.size();
    EXPECT_NEAR(rms_db(d.mid, n - w, n), rms_db(d.mid, 0, w), 4.0);
}

TEST_P(DecodedTrack, IsSoftAndModal)
{
    const Decoded& d = t();
    ASSERT_FALSE(d.mid.empty());
    const size_t n = 16384;
    const std::vector<double> p = power_spectrum(d.mid, n);
    const auto hz = [&](size_t k) { return double(k) * d.rate / double(n); };
    double total = 0, bright = 0, centroid = 0;
    std::array<double, 12> classes{};
    for (size_t k = 1; k < p.size(); ++k) {
        total += p[k];
        centroid += hz(k) * p[k];
        if (hz(k) > 5000) bright += p[k];
        if (hz(k) >= 60 && hz(k) <= 1000) {
            // Semitones from middle C, folded into 0 to 11: 440 Hz gives 9 and 220 Hz gives -3,
            // and both land in class 9. The + 12 is needed because % keeps a negative sign.
            const int c = int(std::lround(12 * std::log2(hz(k) / 261.6256)));
            classes[size_t(((c % 12) + 12) % 12)] += p[k];
        }
    }
    // Soft: warm and dark, nothing shrill.
    EXPECT_LT(bright / total, 0.01);
    EXPECT_LT(centroid / total, 1000.0);
    // Modal: the strongest pitch classes are the mode's own, with the tonic among the first
    // two.
    std::array<int, 12> order{};
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return classes[a] > classes[b]; });
    const TrackCase& c = GetParam();
    EXPECT_TRUE(order[0] == c.tonic || order[1] == c.tonic) << "tonic not prominent";
    for (int i = 0; i < 4; ++i) {
        // Distance above the tonic: with tonic 2, class 0 becomes step 10, which DORIAN contains.
        const int step = ((order[i] - c.tonic) % 12 + 12) % 12;
        EXPECT_NE(std::find(c.mode.begin(), c.mode.end(), step), c.mode.end())
            << "pitch class " << order[i] << " is outside the mode";
    }
}

// Semitones above the tonic. DORIAN and MIXOLYDIAN differ only in the third, 3 against 4.
constexpr std::array<int, 7> DORIAN{0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> PHRYGIAN{0, 1, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> MIXOLYDIAN{0, 2, 4, 5, 7, 9, 10};

INSTANTIATE_TEST_SUITE_P(Themes, DecodedTrack,
                         ::testing::Values(TrackCase{"wood", 2, DORIAN},
                                           TrackCase{"iron", 4, PHRYGIAN},
                                           TrackCase{"silver", 7, MIXOLYDIAN},
                                           TrackCase{"gold", 2, MIXOLYDIAN}),
                         [](const auto& info) {
                             std::string name = info.param.theme;
                             name[0] = char(std::toupper(name[0]));
                             return name;
                         });

}  // namespace
}  // namespace audio
