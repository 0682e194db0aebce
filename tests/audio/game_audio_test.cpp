/*
 * Drives the game's audio through scene edits and ticks, then checks what reached a fake device
 * and a fake browser page. The fixture writes a small asset tree into a temporary directory and
 * holds one scene that the audio reads back through a callback. A test first sets `page.web` and
 * the device's failure lists, then calls `start()`, edits the scene and ticks. With `page.web`
 * false the music goes to the device; otherwise it goes to the page. The order matters because
 * set-up already asks for the wood track.
 */
#include "audio/game_audio.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "audio/sound_catalog.h"
#include "fake_audio_device.h"
#include "fake_page_music_player.h"

namespace audio {
namespace {

using testing::FakeAudioDevice;
using testing::FakePageMusicPlayer;

// Each cue sample gets its own length, so a recorded start tells which one played.
const std::map<QString, int64_t> SAMPLE_FRAMES = {
    {QStringLiteral("audio_v025/padrao/movimento.wav"), 1000},
    {QStringLiteral("audio_v025/padrao/captura.wav"), 1100},
    {QStringLiteral("audio_v025/padrao/saida_do_peao.wav"), 1200},
    {QStringLiteral("audio_v025/padrao/roque.wav"), 1300},
    {QStringLiteral("audio_v025/padrao/fim_partida.wav"), 1400},
    {QStringLiteral("audio_v025/ui.wav"), 1500},
};

// Goes from cue to sample to file through the catalog, then looks the length up. `at` throws if
// the catalog names a file that is not in the table, so a new cue file needs an entry there too.
int64_t frames_of(const char* cue)
{
    return SAMPLE_FRAMES.at(
        SoundCatalog::file_for(SoundCatalog::sample_of(QString::fromLatin1(cue))));
}

// Builds a silent mono 16-bit PCM file at 44100 Hz, with a 44-byte header and two bytes per frame.
// For 1000 frames the data is 2000 bytes and the RIFF size field holds 2036.
QByteArray wav_bytes(int64_t frames)
{
    auto le = [](QByteArray& b, uint32_t v, int n) {
        // WAV fields are little-endian, so the lowest byte goes first whatever the byte order of
        // the host.
        for (int i = 0; i < n; ++i) b.append(char((v >> (8 * i)) & 0xff));
    };
    QByteArray b("RIFF");
    // The RIFF size leaves out its own first 8 bytes, so 36 of the 44 header bytes count.
    le(b, uint32_t(36 + frames * 2), 4);
    b.append("WAVEfmt ");
    le(b, 16, 4);
    le(b, 1, 2);
    le(b, 1, 2);
    le(b, 44100, 4);
    le(b, 88200, 4);
    le(b, 2, 2);
    le(b, 16, 2);
    b.append("data");
    le(b, uint32_t(frames * 2), 4);
    b.append(QByteArray(qsizetype(frames * 2), '\0'));
    return b;
}

// Turns a square name into a cell, with rows counted from the eighth rank down: "e2" gives {4, 6}
// and "e8" gives {4, 0}. The name is not checked, so it must be a lower-case file letter followed
// by a rank digit.
chess::Cell sq(const char* name)
{
    return chess::Cell{name[0] - 'a', 8 - (name[1] - '0')};
}

class GameAudioTest : public ::testing::Test {
protected:
    // Leaves a small board on which the pawn on e2 can either step to e3 or take the knight on d3,
    // the two moves the timing cases need. A fatal failure in this body keeps the test itself from
    // running.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const auto& [path, frames] : SAMPLE_FRAMES) write(path, wav_bytes(frames));
        // silver and bronze are missing on purpose.
        for (const char* stem : {"wood", "iron", "gold"}) {
            // The content is 10 bytes long, and the page test relies on that number when it
            // expects `part:10`. The files end in .ogg although the audio reports its paths with
            // .mp3.
            write(QStringLiteral("music_v026/%1.ogg").arg(QLatin1String(stem)), "OggS track");
        }
        assets = std::make_unique<platform::AssetLocator>(QStringList{dir.path()});
        scene.board.game_started = true;
        scene.board.pieces.set(sq("e1"), chess::Piece::from_code("wK"));
        scene.board.pieces.set(sq("e2"), chess::Piece::from_code("wP"));
        scene.board.pieces.set(sq("e8"), chess::Piece::from_code("bK"));
        scene.board.pieces.set(sq("d3"), chess::Piece::from_code("bN"));
    }

    void write(const QString& rel, const QByteArray& bytes)
    {
        // Missing parent folders are created first, because opening a file for writing does not
        // create them. An existing file is replaced, which lets a test swap in a larger track.
        const QString full = dir.filePath(rel);
        QDir().mkpath(QFileInfo(full).path());
        QFile f(full);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Connects the audio to the fixture and sets it up. The callback returns a copy of `scene` as
    // it stands at the time of the call, so edits made after this point are seen too. Anything
    // that should affect set-up has to be in place before.
    void start()
    {
        audio.set_scene_source([this] { return scene; });
        audio.setup(buses, device, *assets, page);
    }

    // One ply from `from` to `to`, with the slide's progress and length.
    void play_move(const char* from, const char* to, int pieces, double t, double len)
    {
        BoardSnapshot& b = scene.board;
        const chess::Piece p = b.pieces.at(sq(from));
        // The captured piece has to be noted before `set` overwrites its square. It always goes to
        // the black list, so this helper suits captures by White only.
        if (!b.pieces.at(sq(to)).empty()) {
            b.captured_black.append(QString::fromStdString(b.pieces.at(sq(to)).code()));
        }
        b.pieces.erase(sq(from));
        b.pieces.set(sq(to), p);
        b.last_from = sq(from);
        b.last_to = sq(to);
        b.move_count += 1;
        b.move_anim_pieces = pieces;
        b.move_anim_t = t;
        b.move_anim_len = len;
    }

    // Drops folder and extension, so a test can name the track without caring whether the path
    // ends in .mp3 or .ogg. An empty path gives an empty stem.
    QString music_stem() const { return QFileInfo(audio.music_path()).completeBaseName(); }

    QTemporaryDir dir;
    // Filled in by `SetUp`, and `start()` dereferences it, so it must not be null by then.
    std::unique_ptr<platform::AssetLocator> assets;
    AudioBuses buses;
    FakeAudioDevice device;
    FakePageMusicPlayer page;
    GameAudio::Scene scene;
    GameAudio audio;  // last: goes before the fakes it plays on
};

// Move cues land on the end of the slide: now, part-way into the sample, or after a delay.
struct TimingCase {
    // Used as the test name suffix, so it must be unique within the suite and made only of
    // letters, digits and underscores.
    const char* name;
    bool capture;
    bool promotion;
    // With 0 nothing slides and the cue is due at once.
    int pieces;
    // Progress from 0.0 to 1.0; the time left is `len * (1 - t)`.
    double t;
    double len;
    double delay;     // < 0: starts at once
    double from_pos;  // when it starts at once
};

class MoveCueTiming : public GameAudioTest, public ::testing::WithParamInterface<TimingCase> {};

// The first tick shows the audio the board before the move, so that the second one has a change to
// react to. The cue is then expected either in that second tick, part-way into its sample, or
// after a wait.
TEST_P(MoveCueTiming, ImpactLandsWhenThePieceDoes)
{
    const TimingCase& c = GetParam();
    page.web = false;
    if (c.promotion) scene.board.pieces.set(sq("e7"), chess::Piece::from_code("wP"));
    start();
    audio.tick(0.016);
    if (c.promotion) {
        play_move("e7", "e8", c.pieces, c.t, c.len);
        // `play_move` carries the pawn over unchanged, so the queen is put in its place before the
        // audio looks at the board again.
        scene.board.pieces.set(sq("e8"), chess::Piece::from_code("wQ"));
    } else {
        play_move("e2", c.capture ? "d3" : "e3", c.pieces, c.t, c.len);
    }
    audio.tick(0.016);
    const char* cue = c.promotion ? "promotion" : c.capture ? "capture" : "wood";
    if (c.delay < 0) {
        ASSERT_EQ(device.starts.size(), 1u);
        EXPECT_NEAR(device.starts[0].from_pos, c.from_pos, 1e-9);
    } else {
        EXPECT_TRUE(device.starts.empty());
        // Brackets the start to within 0.01 s on either side. With a delay of 0.05 the cue must
        // still be silent after 0.04 and must have started by 0.06. The 0.016 of the tick that
        // noticed the move does not count towards the wait, or this case would start too early.
        audio.tick(c.delay - 0.01);
        EXPECT_TRUE(device.starts.empty()) << "too early";
        audio.tick(0.02);
        ASSERT_EQ(device.starts.size(), 1u);
        EXPECT_EQ(device.starts[0].from_pos, 0.0);
    }
    // The frame count is unique to each sample file, so it shows that the right cue was chosen as
    // well as the right moment.
    EXPECT_EQ(device.starts[0].frames, frames_of(cue));
    EXPECT_NEAR(device.starts[0].volume, AudioBus::db_to_linear(CUE_DB), 1e-9);
}

// The expected numbers are the time left in the slide minus the point in the sample where the
// impact lies: 0.5 s for a plain move, 0.07 s for a capture and 0 for a promotion. A positive
// result is a delay: half of a 0.55 slide leaves 0.275, and minus 0.07 that is 0.205. A negative
// one becomes the offset into the sample: 0.32 - 0.5 means starting at once from 0.18.
INSTANTIATE_TEST_SUITE_P(
    Slides, MoveCueTiming,
    ::testing::Values(
        TimingCase{"DraggedMoveSoundsAtOnceFromTheImpact", false, false, 0, 1.0, 0.0, -1, 0.5},
        TimingCase{"OwnSlideIsShorterThanTheKnockLeadIn", false, false, 1, 0.0, 0.32, -1, 0.18},
        TimingCase{"OpponentSlideWaitsForTheLastBit", false, false, 1, 0.0, 0.55, 0.05, 0},
        TimingCase{"LongCaptureSlideWaits", true, false, 1, 0.0, 0.80, 0.73, 0},
        TimingCase{"HalfDoneCaptureWaitsTheRest", true, false, 1, 0.5, 0.55, 0.205, 0},
        TimingCase{"PromotionHitsAtTheSampleStart", false, true, 1, 0.0, 0.32, 0.32, 0},
        TimingCase{"FinishedSlideCountsAsNone", true, false, 1, 1.0, 0.55, -1, 0.07}),
    [](const auto& info) { return std::string(info.param.name); });

// A slide of 0.8 minus the 0.5 lead-in leaves a wait of 0.3, which the 0.5 tick covers. Exactly
// one start shows that clearing the board neither cancels the waiting cue nor adds another.
TEST_F(GameAudioTest, DelayedCueStillPlaysAfterARestart)
{
    page.web = false;
    start();
    audio.tick(0.016);
    play_move("e2", "e3", 1, 0.0, 0.8);
    audio.tick(0.016);
    scene.board = BoardSnapshot{};  // the game is left before the piece lands
    audio.tick(0.5);
    EXPECT_EQ(device.starts.size(), 1u);
}

// `finish_all` is never called, so every sink keeps sounding. The first four cues therefore find
// idle sinks, while the fifth wraps round to sink 0 and cuts off its sound.
TEST_F(GameAudioTest, FiveQuickCuesShareFourVoicesOldestFirst)
{
    page.web = false;
    start();
    for (int i = 0; i < 5; ++i) audio.play_cue(QStringLiteral("ui"));
    ASSERT_EQ(device.starts.size(), 5u);
    std::vector<int> sinks;
    for (const auto& s : device.starts) sinks.push_back(s.sink);
    EXPECT_EQ(sinks, (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_FALSE(device.starts[3].cut_off);
    EXPECT_TRUE(device.starts[4].cut_off) << "the oldest sound gives way";
    EXPECT_EQ(audio.voices().size(), VOICE_COUNT);
}

struct MuteCase {
    const char* name;
    bool master;
    bool effects;
    bool music;
    // Muting the master or the effects bus silences effects; muting the music bus does not.
    bool heard;
};

class EffectMutes : public GameAudioTest, public ::testing::WithParamInterface<MuteCase> {};

// Plays one cue and one stream, so the device should see either two starts or none.
TEST_P(EffectMutes, DropCuesAndStreamsWithoutQueueing)
{
    page.web = false;
    start();
    buses.master().set_muted(GetParam().master);
    buses.bus(QString::fromLatin1(EFFECTS_BUS))->set_muted(GetParam().effects);
    buses.bus(QString::fromLatin1(MUSIC_BUS))->set_muted(GetParam().music);
    audio.play_cue(QStringLiteral("capture"));
    audio.play_stream(std::make_shared<AudioSample>(std::vector<int16_t>(10), 44100, 1));
    EXPECT_EQ(device.starts.size(), GetParam().heard ? 2u : 0u);
    // Opening the buses again and ticking would bring out anything that had been held back while
    // muted, so the count must stay as it was.
    buses.master().set_muted(false);
    buses.bus(QString::fromLatin1(EFFECTS_BUS))->set_muted(false);
    audio.tick(0.016);
    EXPECT_EQ(device.starts.size(), GetParam().heard ? 2u : 0u) << "nothing was queued";
}

INSTANTIATE_TEST_SUITE_P(Buses, EffectMutes,
                         ::testing::Values(MuteCase{"Nothing", false, false, false, true},
                                           MuteCase{"Master", true, false, false, false},
                                           MuteCase{"Effects", false, true, false, false},
                                           MuteCase{"MusicOnly", false, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bus gain and the stream's own level multiply: 0.5 on the bus and -6.0206 dB, which is about
// 0.5, give 0.25. Pitch and start offset must arrive unchanged. The null stream and the unknown
// cue have to leave no start behind, hence the count of one.
TEST_F(GameAudioTest, StreamsPlayAtTheirOwnLevelPitchAndOffset)
{
    page.web = false;
    start();
    buses.bus(QString::fromLatin1(EFFECTS_BUS))->set_gain_db(AudioBus::linear_to_db(0.5));
    auto stream = std::make_shared<AudioSample>(std::vector<int16_t>(10), 44100, 1);
    audio.play_stream(stream, -6.0206, 1.25, 0.1);
    audio.play_stream(nullptr);
    audio.play_cue(QStringLiteral("no_such_cue"));
    ASSERT_EQ(device.starts.size(), 1u);
    EXPECT_EQ(device.starts[0].sample, stream->id());
    EXPECT_NEAR(device.starts[0].volume, 0.25, 1e-6);
    EXPECT_EQ(device.starts[0].pitch, 1.25);
    EXPECT_EQ(device.starts[0].from_pos, 0.1);
}

TEST_F(GameAudioTest, MissingSampleSilencesOnlyItsCue)
{
    // Removed before `start()`, so that set-up already meets an asset tree without this sample.
    QFile::remove(dir.filePath(QStringLiteral("audio_v025/padrao/roque.wav")));
    page.web = false;
    start();
    EXPECT_FALSE(audio.has_cue_sample(QStringLiteral("roque")));
    audio.play_cue(QStringLiteral("roque"));
    audio.play_cue(QStringLiteral("fim"));
    ASSERT_EQ(device.starts.size(), 1u);
    EXPECT_EQ(device.starts[0].frames, frames_of("fim"));
}

struct MusicCase {
    const char* name;
    const char* mode;
    const char* theme;
    const char* override_path;
    // Stem of the track that should end up playing, after any fallback.
    const char* track;
    // In dB: 0 is full level, and -1.9382 is a linear factor of 0.8.
    double gain;
};

class MusicChoice : public GameAudioTest, public ::testing::WithParamInterface<MusicCase> {};

// Set-up has already begun with wood, so the scene is changed afterwards and one tick must be
// enough to reach the right track and gain.
TEST_P(MusicChoice, FollowsModeThemeAndOverride)
{
    const MusicCase& c = GetParam();
    page.web = false;
    start();
    scene.mode = QString::fromLatin1(c.mode);
    scene.board.visual_theme = QString::fromLatin1(c.theme);
    // An empty string in the table means that the case sets no override.
    if (*c.override_path) audio.set_music_override(QString::fromLatin1(c.override_path));
    audio.tick(0.016);
    EXPECT_EQ(music_stem().toStdString(), c.track);
    // Must be fatal, because `last()` below may not be called on an empty list.
    ASSERT_FALSE(device.music_plays.isEmpty());
    EXPECT_EQ(QFileInfo(device.music_plays.last()).fileName().toStdString(),
              std::string(c.track) + ".ogg");
    EXPECT_NEAR(audio.music_player()->gain_db(), c.gain, 1e-3);
}

// The gain goes with the mode or an override, not with the track. A casual match that falls back
// to wood still expects -1.9382 dB, while ranked plays the same wood file at 0 dB. The home screen
// gets the match gain too once an override is set.
INSTANTIATE_TEST_SUITE_P(
    Tracks, MusicChoice,
    ::testing::Values(
        MusicCase{"HomePlaysWoodWhateverTheTheme", "home", "gold", "", "wood", 0.0},
        MusicCase{"LobbyPlaysWood", "casual_lobby", "gold", "", "wood", 0.0},
        MusicCase{"CasualPlaysItsThemeAtMatchGain", "casual", "gold", "", "gold", -1.9382},
        MusicCase{"BotMatchFollowsTheBoard", "bot", "iron", "", "iron", -1.9382},
        MusicCase{"RankedPlaysWoodAtFullLevel", "ranked", "gold", "", "wood", 0.0},
        MusicCase{"LeagueThemesShareTracks", "local", "grande_mestre", "", "gold", -1.9382},
        MusicCase{"MestreSharesTheIronTrack", "bot", "mestre", "", "iron", -1.9382},
        MusicCase{"ThemeOutsideTheCatalogPlaysWood", "casual", "nenhum", "", "wood", -1.9382},
        MusicCase{"MissingTrackFallsBackToWood", "online", "platina", "", "wood", -1.9382},
        MusicCase{"ThemeWithoutAFileFallsBackToWood", "casual", "bronze", "", "wood", -1.9382},
        MusicCase{"ModeOverrideWinsAtMatchGain", "home", "wood", "music_v026/iron.mp3", "iron",
                  -1.9382}),
    [](const auto& info) { return std::string(info.param.name); });

// Ticks with an unchanged scene must not load the track again, so ten of them leave the count at
// one. Clearing the path makes the refresh load the same track a second time.
TEST_F(GameAudioTest, StartsTheWoodTrackAtSetUpAndRestartsWhenCleared)
{
    page.web = false;
    start();
    EXPECT_EQ(audio.music_path(), QStringLiteral("music_v026/wood.mp3"));
    for (int i = 0; i < 10; ++i) audio.tick(0.016);
    EXPECT_EQ(device.loads_of(QStringLiteral("wood")), 1);
    audio.clear_music_path();
    audio.refresh_music();
    EXPECT_EQ(device.loads_of(QStringLiteral("wood")), 2);
}

TEST_F(GameAudioTest, TrackMountedLaterPlaysOnceTheStageRestartsTheMusic)
{
    page.web = false;
    start();
    scene.mode = QStringLiteral("casual");
    scene.board.visual_theme = QStringLiteral("silver");
    audio.tick(0.016);
    EXPECT_EQ(music_stem(), QStringLiteral("wood"));
    write(QStringLiteral("music_v026/silver.ogg"), "OggS silver");  // the extra content pack
    // The scene still asks for silver, so this restart alone has to find the new file; no tick or
    // theme change follows.
    audio.clear_music_path();
    audio.refresh_music();
    EXPECT_EQ(music_stem(), QStringLiteral("silver"));
}

// The parameter chooses when the decoder fails: true reports it from inside `load`, false only
// when the test asks for it.
class BrokenTrack : public GameAudioTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BrokenTrack, IsTriedOnceThenTheWoodTrackPlays)
{
    page.web = false;
    device.fail_synchronously = GetParam();
    device.undecodable.insert(QStringLiteral("iron.ogg"));
    start();
    scene.mode = QStringLiteral("casual");
    scene.board.visual_theme = QStringLiteral("iron");
    audio.tick(0.016);
    // In the late case this delivers the failure of the iron track. In the synchronous case the
    // failure has already come during the tick above.
    device.report_decode_failures();
    // Iron is still the theme on each of these frames, so a retry would raise its load count above
    // one.
    for (int i = 0; i < 60; ++i) audio.tick(0.016);
    EXPECT_EQ(device.loads_of(QStringLiteral("iron")), 1);
    EXPECT_EQ(device.loads_of(QStringLiteral("wood")), 2) << "at set-up, then as the fallback";
    EXPECT_EQ(audio.music_path(), QStringLiteral("music_v026/wood.mp3"));
    // Another theme with a good track still plays.
    scene.board.visual_theme = QStringLiteral("gold");
    audio.tick(0.016);
    EXPECT_EQ(audio.music_path(), QStringLiteral("music_v026/gold.mp3"));
}

INSTANTIATE_TEST_SUITE_P(Decoders, BrokenTrack, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "FailsWhileLoading" : "FailsLater");
                         });

// Here `load` itself returns false and no failure signal follows, so the fallback has to come from
// the return value. The refused attempt is still logged, which is why gold counts once.
TEST_F(GameAudioTest, UnopenableTrackFallsBackAtOnce)
{
    page.web = false;
    device.unopenable.insert(QStringLiteral("gold.ogg"));
    start();
    scene.mode = QStringLiteral("bot");
    scene.board.visual_theme = QStringLiteral("gold");
    for (int i = 0; i < 30; ++i) audio.tick(0.016);
    EXPECT_EQ(device.loads_of(QStringLiteral("gold")), 1);
    EXPECT_EQ(audio.music_path(), QStringLiteral("music_v026/wood.mp3"));
}

TEST_F(GameAudioTest, BrokenWoodTrackLeavesSilenceWithoutRetrying)
{
    page.web = false;
    device.undecodable = {QStringLiteral("wood.ogg"), QStringLiteral("iron.ogg")};
    start();
    // The fake reports only on the track it loaded last, so the wood failure has to be delivered
    // before the scene moves on to iron.
    device.report_decode_failures();
    scene.mode = QStringLiteral("casual");
    scene.board.visual_theme = QStringLiteral("iron");
    audio.tick(0.016);
    device.report_decode_failures();
    for (int i = 0; i < 100; ++i) audio.tick(0.016);
    // Wood is also the fallback for iron, but it has already failed, so it must not be loaded
    // again. With nothing left to play the path ends up empty.
    EXPECT_EQ(device.loads_of(QStringLiteral("wood")), 1);
    EXPECT_EQ(device.loads_of(QStringLiteral("iron")), 1);
    EXPECT_TRUE(audio.music_path().isEmpty());
}

TEST_F(GameAudioTest, BrokenTrackIsTriedAgainOnlyAfterTheMusicIsRestarted)
{
    // The stage restarts the music once after mounting extra content, which may mend a
    // track: that allows one new try, and the frames after it still do not retry.
    page.web = false;
    device.undecodable.insert(QStringLiteral("iron.ogg"));
    start();
    scene.mode = QStringLiteral("casual");
    scene.board.visual_theme = QStringLiteral("iron");
    audio.tick(0.016);
    device.report_decode_failures();
    for (int i = 0; i < 10; ++i) audio.tick(0.016);
    ASSERT_EQ(device.loads_of(QStringLiteral("iron")), 1);

    audio.clear_music_path();
    audio.refresh_music();
    // The fake does not signal by itself here; without this call the second try would pass for a
    // working track.
    device.report_decode_failures();  // still broken
    for (int i = 0; i < 30; ++i) audio.tick(0.016);
    EXPECT_EQ(device.loads_of(QStringLiteral("iron")), 2);
    EXPECT_EQ(audio.music_path(), QStringLiteral("music_v026/wood.mp3"));

    device.undecodable.clear();  // mended by the pack
    audio.clear_music_path();
    audio.refresh_music();
    for (int i = 0; i < 10; ++i) audio.tick(0.016);
    // One load from the first tick and one from each of the two restarts.
    EXPECT_EQ(device.loads_of(QStringLiteral("iron")), 3);
    EXPECT_EQ(audio.music_path(), QStringLiteral("music_v026/iron.mp3"));
}

// The fake creates each output at volume 0.0, so finding the cue level before any cue has played
// shows that set-up pushed it. The bus change must then reach every output without a tick.
TEST_F(GameAudioTest, VoicesWaitOnTheEffectsBusAtTheCueLevel)
{
    page.web = false;
    start();
    ASSERT_EQ(device.effect_volumes.size(), size_t(VOICE_COUNT));
    for (double v : device.effect_volumes) EXPECT_NEAR(v, AudioBus::db_to_linear(CUE_DB), 1e-9);
    buses.bus(QString::fromLatin1(EFFECTS_BUS))->set_gain_db(AudioBus::linear_to_db(0.5));
    for (double v : device.effect_volumes) {
        EXPECT_NEAR(v, 0.5 * AudioBus::db_to_linear(CUE_DB), 1e-9);
    }
}

// Two toggles must bring the music bus back to where it began, and the master must stay unmuted
// after the first.
TEST_F(GameAudioTest, ToggleMusicFlipsTheMusicBusOnly)
{
    page.web = false;
    start();
    audio.toggle_music();
    EXPECT_TRUE(buses.bus(QString::fromLatin1(MUSIC_BUS))->muted());
    EXPECT_FALSE(buses.master().muted());
    audio.toggle_music();
    EXPECT_FALSE(buses.bus(QString::fromLatin1(MUSIC_BUS))->muted());
}

TEST_F(GameAudioTest, PageGetsTheTrackInSlicesOnceAndThenFromItsCache)
{
    // Written before `start()`, because set-up sends the wood track to the page straight away. The
    // 600000 bytes split into two slices of 262144 and a rest of 75712.
    write(QStringLiteral("music_v026/wood.ogg"), QByteArray(600000, 'w'));
    start();
    EXPECT_TRUE(audio.web_music());
    EXPECT_EQ(page.log,
              (QStringList{QStringLiteral("use:wood.mp3"), QStringLiteral("begin"),
                           QStringLiteral("part:262144"), QStringLiteral("part:262144"),
                           QStringLiteral("part:75712"), QStringLiteral("finish:wood.mp3")}));
    EXPECT_TRUE(device.music_loads.isEmpty()) << "the native player stays silent";

    page.log.clear();
    scene.mode = QStringLiteral("casual");
    scene.board.visual_theme = QStringLiteral("gold");
    audio.tick(0.016);
    scene.mode = QStringLiteral("home");
    audio.tick(0.016);
    // Gold is new to the page and is sent in full, in one slice of 10 bytes. Wood was stored by
    // the first exchange, so `use` alone is enough.
    EXPECT_EQ(page.log, (QStringList{QStringLiteral("use:gold.mp3"), QStringLiteral("begin"),
                                     QStringLiteral("part:10"), QStringLiteral("finish:gold.mp3"),
                                     QStringLiteral("use:wood.mp3")}));
}

// Two ticks at the same level must give a single push, so the list grows only when the value
// changes. The levels multiply: -6.0206 dB is about 0.5, and the match gain of 0.8 brings it to
// 0.4. Muting the master pushes 0.0 and drops effects as well.
TEST_F(GameAudioTest, PageVolumeFollowsTheBusesAndIsPushedOnChange)
{
    start();
    buses.bus(QString::fromLatin1(MUSIC_BUS))->set_gain_db(-6.0206);
    audio.tick(0.016);
    audio.tick(0.016);
    ASSERT_EQ(page.volumes.size(), 1u);
    EXPECT_NEAR(page.volumes[0], 0.5, 1e-6);

    scene.mode = QStringLiteral("casual");  // the match gain comes on top
    audio.tick(0.016);
    ASSERT_EQ(page.volumes.size(), 2u);
    EXPECT_NEAR(page.volumes[1], 0.4, 1e-6);

    buses.master().set_muted(true);
    audio.tick(0.016);
    ASSERT_EQ(page.volumes.size(), 3u);
    EXPECT_EQ(page.volumes[2], 0.0);
    audio.play_cue(QStringLiteral("wood"));
    EXPECT_TRUE(device.starts.empty());
}

TEST_F(GameAudioTest, ModeStreamsAreReleasedWhenTheOverrideChanges)
{
    start();
    auto a = std::make_shared<AudioSample>(std::vector<int16_t>(10), 44100, 1);
    auto b = std::make_shared<AudioSample>(std::vector<int16_t>(10), 44100, 1);
    // Set before the streams are played, so that they belong to this override and are released
    // when it changes.
    audio.set_music_override(QStringLiteral("music_v026/iron.mp3"));
    audio.play_stream(a);
    audio.play_stream(b);
    audio.play_stream(a);
    audio.play_cue(QStringLiteral("ui"));  // cue samples are never released
    audio.set_music_override(QStringLiteral("music_v026/iron.mp3"));
    EXPECT_TRUE(page.released.isEmpty()) << "same override, nothing to release";
    audio.set_music_override(QString());
    // Stream `a` was played twice but is listed once, and the ids keep the order of first play.
    EXPECT_EQ(page.released, (QStringList{QString::number(a->id()), QString::number(b->id())}));
    EXPECT_EQ(audio.music_path(), QStringLiteral("music_v026/wood.mp3"));
}

TEST_F(GameAudioTest, WakeCallsThePageOnlyInBrowserBuilds)
{
    start();
    // Set-up has already logged the sending of the wood track, which would hide the calls made by
    // `wake`.
    page.log.clear();
    audio.wake();
    EXPECT_EQ(page.log, (QStringList{QStringLiteral("wake:false"), QStringLiteral("try_play")}));
    // A hidden page still gets the wake call, but playback is not attempted.
    page.visible = false;
    page.log.clear();
    audio.wake();
    EXPECT_EQ(page.log, (QStringList{QStringLiteral("wake:false")}));
}

// Goes through a stream, an override change, a wake and a tick, which do reach the page when
// `page.web` is true, and expects all three records to stay empty.
TEST_F(GameAudioTest, NativeBuildsNeverTouchThePage)
{
    page.web = false;
    start();
    audio.play_stream(std::make_shared<AudioSample>(std::vector<int16_t>(10), 44100, 1));
    audio.set_music_override(QStringLiteral("music_v026/gold.mp3"));
    audio.wake();
    audio.tick(0.016);
    EXPECT_TRUE(page.log.isEmpty());
    EXPECT_TRUE(page.released.isEmpty());
    EXPECT_TRUE(page.volumes.empty());
}

TEST_F(GameAudioTest, ShutdownStopsEverything)
{
    page.web = false;
    start();
    audio.play_cue(QStringLiteral("ui"));
    // Makes sure the music was really playing, so that the check after the shutdown proves
    // something.
    ASSERT_TRUE(audio.music_player()->playing());
    audio.shutdown();
    EXPECT_FALSE(audio.music_player()->playing());
}

}  // namespace
}  // namespace audio
