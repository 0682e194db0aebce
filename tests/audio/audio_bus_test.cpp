/*
 * Checks how bus levels combine and reach the players. A bus holds a gain in decibels and a mute
 * flag and feeds the master; its effective gain is the linear product along that chain, or zero
 * when a bus on the way is muted. A change higher up is signalled to the buses below, and the
 * players pass the new volume to their sinks while sounding. The sinks are fakes that record
 * volumes, so no sound hardware is needed.
 */
#include "audio/audio_bus.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "audio/audio_buses.h"
#include "audio/audio_device.h"
#include "audio/effect_player.h"
#include "audio/music_player.h"
#include "fake_audio_device.h"

namespace audio {
namespace {

struct DbCase {
    const char* name;
    double db;
    double linear;
};

class DbToLinear : public ::testing::TestWithParam<DbCase> {};

TEST_P(DbToLinear, ConvertsBothWays)
{
    const DbCase& c = GetParam();
    EXPECT_NEAR(AudioBus::db_to_linear(c.db), c.linear, 1e-6);
    // The way back has the looser tolerance because the table's decibel values are rounded to four
    // places.
    EXPECT_NEAR(AudioBus::linear_to_db(c.linear), c.db, 1e-3);
}

// Linear gain is 10^(dB/20): -20 dB gives 10^-1 = 0.1, and -6.0206 dB gives 0.5.
INSTANTIATE_TEST_SUITE_P(Levels, DbToLinear,
                         ::testing::Values(DbCase{"Unity", 0.0, 1.0}, DbCase{"Half", -6.0206, 0.5},
                                           DbCase{"Tenth", -20.0, 0.1},
                                           DbCase{"MatchMusicGain", -1.9382, 0.8},
                                           DbCase{"CueLevel", -14.0, 0.199526},
                                           DbCase{"Boost", 6.0206, 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The logarithm of zero or of a negative number gives no usable level, so such input lands on the
// -80 dB floor.
TEST(AudioBus, SilenceIsFlooredAtMinus80Db)
{
    EXPECT_DOUBLE_EQ(AudioBus::linear_to_db(0.0), -80.0);
    EXPECT_DOUBLE_EQ(AudioBus::linear_to_db(-1.0), -80.0);
}

// master -6 dB, Effects -6 dB, Music -20 dB.
class BusChain : public ::testing::Test {
protected:
    void SetUp() override
    {
        buses.master().set_gain_db(AudioBus::linear_to_db(0.5));
        buses.ensure_bus(QString::fromLatin1(EFFECTS_BUS)).set_gain_db(AudioBus::linear_to_db(0.5));
        buses.ensure_bus(QString::fromLatin1(MUSIC_BUS)).set_gain_db(-20.0);
    }
    // The lookup returns a pointer that is null for an unknown name; it can be dereferenced here
    // because SetUp has made both buses.
    AudioBus& effects() { return *buses.bus(QString::fromLatin1(EFFECTS_BUS)); }
    AudioBus& music() { return *buses.bus(QString::fromLatin1(MUSIC_BUS)); }
    AudioBuses buses;
};

TEST_F(BusChain, GainIsTheProductAlongTheChain)
{
    // Linear gains multiply while decibels add: Effects is 0.5 x 0.5 = 0.25, Music is 0.5 x 0.1 =
    // 0.05, and -6.0206 twice is -12.0412 dB.
    EXPECT_NEAR(effects().effective_gain(), 0.25, 1e-9);
    EXPECT_NEAR(music().effective_gain(), 0.05, 1e-9);
    EXPECT_NEAR(effects().chain_db(), -12.0412, 1e-3);
}

TEST_F(BusChain, MasterMuteSilencesEveryBusButKeepsTheirLevels)
{
    buses.master().set_muted(true);
    EXPECT_TRUE(effects().chain_muted());
    EXPECT_TRUE(music().chain_muted());
    // Exactly zero, not the gain of the -80 dB floor, which would still be 0.0001.
    EXPECT_EQ(effects().effective_gain(), 0.0);
    buses.master().set_muted(false);
    EXPECT_NEAR(effects().effective_gain(), 0.25, 1e-9);
}

TEST_F(BusChain, ABusMuteStaysOnThatBus)
{
    effects().set_muted(true);
    EXPECT_EQ(effects().effective_gain(), 0.0);
    EXPECT_FALSE(music().chain_muted());
    EXPECT_NEAR(music().effective_gain(), 0.05, 1e-9);
    EXPECT_FALSE(buses.master().chain_muted());
}

TEST_F(BusChain, ChangesUpTheChainReachTheBusesBelow)
{
    // The spy listens to Effects while the master is changed, so the one signal it counts must
    // have travelled down the chain.
    QSignalSpy spy(&effects(), &AudioBus::changed);
    buses.master().set_gain_db(0.0);
    buses.master().set_gain_db(0.0);  // no change, no signal
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(BusChain, NamedBusesAreMadeOnceAndFeedTheMaster)
{
    AudioBus& again = buses.ensure_bus(QString::fromLatin1(EFFECTS_BUS));
    // Comparing addresses shows that asking for the name again hands back the same bus and does
    // not make a second one.
    EXPECT_EQ(&again, &effects());
    EXPECT_EQ(effects().feeds(), &buses.master());
    EXPECT_EQ(buses.bus(QString::fromLatin1(MASTER_BUS)), &buses.master());
    // bus() merely looks up: an unknown name yields null and creates nothing, unlike ensure_bus().
    EXPECT_EQ(buses.bus(QStringLiteral("Voz")), nullptr);
}

struct LevelCase {
    const char* name;
    double level;
    bool muted_flag;
    double db;
    bool muted;
};

class SettingsLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(SettingsLevel, BecomesDecibelsAndMute)
{
    AudioBus bus(QStringLiteral("Effects"));
    QSignalSpy spy(&bus, &AudioBus::changed);
    bus.set_level(GetParam().level, GetParam().muted_flag);
    EXPECT_NEAR(bus.gain_db(), GetParam().db, 1e-3);
    EXPECT_EQ(bus.muted(), GetParam().muted);
    // Level and mute are set in one call and may cause one signal at most; a setting equal to the
    // current state may cause none.
    EXPECT_LE(spy.count(), 1);
}

// A level is a linear gain, so 0.8 becomes 20 x log10(0.8) = -1.9382 dB. Zero mutes even without
// the flag, the flag leaves the level in place, and 1.7 is cut to 1.0, which is 0 dB.
INSTANTIATE_TEST_SUITE_P(HubSettings, SettingsLevel,
                         ::testing::Values(LevelCase{"DefaultEffects", 0.8, false, -1.9382, false},
                                           LevelCase{"DefaultMusic", 0.65, false, -3.7417, false},
                                           LevelCase{"ZeroMutesAndFloors", 0.0, false, -80.0, true},
                                           LevelCase{"FlagMutesKeepingTheLevel", 0.5, true, -6.0206,
                                                     true},
                                           LevelCase{"AboveOneIsBounded", 1.7, false, 0.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusChain, PlayersFollowTheirBusWhileSounding)
{
    testing::FakeAudioDevice device;
    EffectPlayer fx(effects(), device.make_effect_sink());
    MusicPlayer tune(music(), device.make_music_sink());
    // The samples are silent because the test looks at volumes, not at the signal.
    auto sample = std::make_shared<AudioSample>(std::vector<int16_t>(100, 0), 44100, 1);

    fx.play(sample, -6.0206, 1.0, 0.0);
    ASSERT_EQ(device.starts.size(), 1u);
    // The play level multiplies the bus gain: 0.5 x 0.25 = 0.125. For the music below it is 0.8 x
    // 0.05 = 0.04.
    EXPECT_NEAR(device.starts[0].volume, 0.125, 1e-6);
    tune.set_gain_db(AudioBus::linear_to_db(0.8));
    EXPECT_NEAR(device.music_volume, 0.04, 1e-6);

    // Raising the master from 0.5 to 1.0 doubles both volumes, without a new call to either
    // player.
    buses.master().set_gain_db(0.0);
    EXPECT_NEAR(device.effect_volumes[0], 0.25, 1e-6);
    EXPECT_NEAR(device.music_volume, 0.08, 1e-6);
    music().set_muted(true);
    EXPECT_EQ(device.music_volume, 0.0);
}

TEST(AudioDevice, HeadlessRunsGetTheSilentDevice)
{
    auto device = AudioDevice::system();
    EXPECT_FALSE(device->audible());
    auto music = device->make_music_sink();
    // The silent sink accepts a file that need not exist, so callers take their usual path, yet
    // playing() stays false even after play().
    EXPECT_TRUE(music->load(QStringLiteral("any/file.ogg")));
    music->play();
    EXPECT_FALSE(music->playing());
}

}  // namespace
}  // namespace audio
