/*
 * Holds the audio_v025 sounds to measured limits. Effects are looked up by cue, decoded from WAV
 * and checked for level, offset, quiet ends and the time of their impact. Theme tracks are not
 * decoded; their length comes from the last Ogg page alone.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "audio_v025/audio_sample.h"
#include "audio_v025/sound_catalog.h"
#include "platform/asset_locator.h"

// Measures the sounds the build synthesised, under the names the game loads them by.
namespace audio_v025 {
namespace {

struct EffectCase {
    const char* name;
    const char* cue;
};

class GeneratedEffect : public ::testing::TestWithParam<EffectCase> {
protected:
    // Records failures with EXPECT, since ASSERT does not compile in a function that returns a
    // value. The result may be null, so the tests assert on it first.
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
    // Keeps the fixed indexes below inside the clip.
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
    // Looks an eighth of the way into the 2 ms fade: sample 11 of 88 at 44100 Hz.
    EXPECT_LT(std::abs(int(d[ends / 8])), peak / 4) << "starts on a jump";
}

TEST_P(GeneratedEffect, ImpactLandsAtTheHitOffset)
{
    const SamplePtr s = load();
    ASSERT_TRUE(s);
    const double hit = SoundCatalog::hit_of(QString::fromLatin1(GetParam().cue));
    const auto& d = s->data();
    // A third of the clip's own peak serves as the threshold, so loud and quiet effects are timed
    // alike; a peak of 24000 gives 8000.
    int peak = 0;
    for (int16_t v : d) peak = std::max(peak, std::abs(int(v)));
    // The impact is the first sample that reaches a third of the peak.
    size_t onset = 0;
    while (onset < d.size() && std::abs(int(d[onset])) < peak / 3) ++onset;
    const double at = double(onset) / s->rate();
    // Lets the onset come 1 ms before the stated hit or up to 12 ms after it, so a hit at 0.05 s
    // accepts 0.049 to 0.062 s.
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
    // The granule position takes 8 bytes from offset 6 of the page header, hence 14.
    if (at < 0 || at + 14 > b.size()) return 0;
    uint64_t granule = 0;
    // Reads the little-endian number from its top byte down, as unsigned bytes so that values from
    // 0x80 up do not spread a sign.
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
    // A file that cannot be read counts as 0 seconds and fails here.
    EXPECT_GE(ogg_seconds(file), 60.0);
    EXPECT_LE(ogg_seconds(file), 150.0);
}

INSTANTIATE_TEST_SUITE_P(Themes, GeneratedTrack,
                         ::testing::Values("wood", "iron", "silver", "gold"), [](const auto& info) {
                             std::string name = info.param;
                             name[0] = char(std::toupper(name[0]));
                             return name;
                         });

}  // namespace
}  // namespace audio_v025
