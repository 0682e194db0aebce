/*
 * Runs the device's music sink on real files and watches its load_failed signal. Undecodable bytes
 * must load and then be reported once, a missing path must be refused by load itself, and a good
 * track must raise nothing. The last test puts GameAudio on top and drives it with ticks and
 * event-loop waits until it leaves a broken iron track for wood.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "audio/audio_buses.h"
#include "audio/game_audio.h"
#include "audio/qt_audio_device.h"
#include "audio/sound_catalog.h"
#include "audio/unavailable_page_music_player.h"
#include "platform/asset_locator.h"

// The real decoder behind the music player, without a sound device: a broken track must be
// reported (so the game audio can fall back once), a good one must not.
namespace audio {
namespace {

class QtMusicSinkTest : public ::testing::Test {
protected:
    // Runs once, before gtest builds the first fixture and with it the first device.
    static void SetUpTestSuite() { QtAudioDevice::prefer_ffmpeg(); }
    QtAudioDevice device;
};

TEST_F(QtMusicSinkTest, ReportsATrackThatDoesNotDecode)
{
    QTemporaryDir dir;
    const QString bad = QDir(dir.path()).filePath(QStringLiteral("broken.ogg"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, '\x5a'));
    f.close();
    auto sink = device.make_music_sink();
    // Connected before load, because the signal may fire inside it and would then be missed.
    QSignalSpy failed(sink.get(), &MusicSink::load_failed);
    ASSERT_TRUE(sink->load(bad)) << "the file opens; only decoding fails";
    // The decoder may already have refused it inside load.
    if (failed.isEmpty()) {
        ASSERT_TRUE(failed.wait(5000));
    }
    // Leaves time for a second report, which the count below would catch.
    QTest::qWait(100);
    EXPECT_EQ(failed.count(), 1) << "reported once";
    EXPECT_EQ(failed.at(0).at(0).toString(), bad);
}

TEST_F(QtMusicSinkTest, RefusesAMissingFileAtOnce)
{
    auto sink = device.make_music_sink();
    EXPECT_FALSE(sink->load(QStringLiteral("no/such/track.ogg")));
}

TEST_F(QtMusicSinkTest, DecodesOurWoodTrack)
{
    const QString wood = platform::AssetLocator().path(
        SoundCatalog::file_for(SoundCatalog::theme_track(QStringLiteral("wood"))));
    ASSERT_FALSE(wood.isEmpty());
    auto sink = device.make_music_sink();
    QSignalSpy failed(sink.get(), &MusicSink::load_failed);
    ASSERT_TRUE(sink->load(wood));
    // wait returns false on timeout, so a passing run spends the full second here.
    EXPECT_FALSE(failed.wait(1000));
}

TEST_F(QtMusicSinkTest, GameAudioFallsBackOnceFromATrackThatDoesNotDecode)
{
    QTemporaryDir dir;
    QDir().mkpath(QDir(dir.path()).filePath(QStringLiteral("music_v026")));
    const QString wood = platform::AssetLocator().path(QStringLiteral("music_v026/wood.ogg"));
    // The fallback needs a real track in the temporary folder, since the locator below is given
    // that folder alone.
    ASSERT_TRUE(QFile::copy(wood, dir.filePath(QStringLiteral("music_v026/wood.ogg"))));
    QFile broken(dir.filePath(QStringLiteral("music_v026/iron.ogg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(4096, '\x5a'));
    broken.close();

    const platform::AssetLocator assets(QStringList{dir.path()});
    AudioBuses buses;
    buses.master().set_muted(true);  // a machine with speakers stays quiet during the tests
    UnavailablePageMusicPlayer page;
    GameAudio audio;
    GameAudio::Scene scene;
    scene.mode = QStringLiteral("casual");
    scene.board.visual_theme = QStringLiteral("iron");
    audio.set_scene_source([&] { return scene; });
    audio.setup(buses, device, assets, page);
    // Gives up after 60 rounds, about a second. tick advances the game audio, and qWait lets the
    // event loop deliver the decoder's report. music_path holds the .mp3 name although the file is
    // .ogg.
    for (int i = 0; i < 60 && audio.music_path() != QStringLiteral("music_v026/wood.mp3"); ++i) {
        audio.tick(0.016);
        QTest::qWait(16);
    }
    EXPECT_EQ(audio.music_path(), QStringLiteral("music_v026/wood.mp3"));
    for (int i = 0; i < 20; ++i) {
        audio.tick(0.016);
        QTest::qWait(5);
    }
    EXPECT_EQ(audio.music_path(), QStringLiteral("music_v026/wood.mp3")) << "no retry of iron";
}

}  // namespace
}  // namespace audio
