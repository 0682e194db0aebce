/*
 * Exercises the volume display, the volume popover and the static ModeSound helpers against a fake
 * hub and a fake audio object that only record what reaches them. Time comes from a FrameClock
 * that each timing test steps by hand, so fades, holds and the 400 ms guards are checked without
 * waiting. Popover presses and drags end up as setter calls on the fake hub, and the tests then
 * read its fields. ModeSound calls end up in the fake audio's lists, which hold the calls in
 * order.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <memory>

#include "platform/frame_clock.h"
#include "ui_kit/esc_stack.h"
#include "ui_kit/mobile_layout.h"
#include "ui_kit/mode_audio.h"
#include "ui_kit/mode_sound.h"
#include "ui_kit/sound_settings.h"
#include "ui_kit/volume_osd.h"
#include "ui_kit/volume_popover.h"

using ui_kit::ModeSound;
using ui_kit::VolumeOsd;
using ui_kit::VolumePopover;

namespace {

// The hub's sound settings with its rules: a level of 0 mutes and keeps the last level.
class FakeHub : public QWidget, public ui_kit::SoundSettings {
public:
    using QWidget::QWidget;
    double volume() const override { return fx; }
    double music_volume() const override { return music; }
    bool sound_muted() const override { return all_muted; }
    bool music_muted() const override { return music_off; }
    bool effects_muted() const override { return fx_off; }
    // Any kind other than "music" changes the effects level. One call sets both the level and the
    // mute flag, so a positive level also unmutes.
    void set_mode_volume(const QString& kind, double v) override
    {
        // Clamping comes first so that the mute test sees the bounded value: -0.1 becomes 0 and
        // mutes, 1.2 becomes 1.
        v = std::clamp(v, 0.0, 1.0);
        ++saves;
        if (kind == QLatin1String("music")) {
            music_off = v <= 0;
            // A level of 0 is not stored; after 0.65 and then 0 the field still holds 0.65, ready
            // for an unmute.
            if (v > 0) music = v;
        } else {
            fx_off = v <= 0;
            if (v > 0) fx = v;
        }
    }
    void set_music_muted(bool value) override
    {
        // Only the flag changes here, so a mute toggle can be told apart from a drag to 0 or to a
        // new level.
        music_off = value;
        ++saves;
    }
    void set_effects_muted(bool value) override
    {
        fx_off = value;
        ++saves;
    }

    // The two starting levels differ, so a test that reads the wrong channel fails.
    double fx = 0.8;
    double music = 0.65;
    bool all_muted = false;
    bool music_off = false;
    bool fx_off = false;
    // Counts setter calls, including those that change nothing.
    int saves = 0;
};

// Records each call instead of making sound. It is a QObject so that it can hang under the stage
// like any other child.
class FakeAudio : public QObject, public ui_kit::ModeAudio {
public:
    // ModeSound::audio receives only the stage, so the fake is tied to it by parent and object
    // name. The stage also owns it and deletes it.
    explicit FakeAudio(QObject* stage) : QObject(stage) { setObjectName("GameAudio"); }
    void set_music_override(const QString& path) override { overrides.append(path); }
    void play_stream(const audio::SamplePtr& stream, double db, double pitch,
                     double from_pos) override
    {
        // Keeps a raw pointer, which does not prolong the sample's life. A null stream would be
        // recorded too, so a missing entry proves that the caller dropped it.
        plays.append({stream.get(), db, pitch, from_pos});
    }
    void release_mode_samples() override { ++releases; }

    struct Play {
        const audio::AudioSample* stream;
        double db, pitch, from;
    };
    // Paths in call order; an empty string is the entry left by switching the music off.
    QStringList overrides;
    QList<Play> plays;
    int releases = 0;
};

// --- volume display ---

class VolumeOsdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _root = std::make_unique<QWidget>();
        _root->resize(1280, 720);
        _osd = new VolumeOsd(_root.get(), nullptr, &_clock);
        _root->show();
    }
    // Declared before the window so that it is destroyed after it: the display holds a pointer to
    // this clock and is deleted with its parent.
    platform::FrameClock _clock;
    std::unique_ptr<QWidget> _root;
    VolumeOsd* _osd = nullptr;
};

// The display takes a percentage from 0 to 100, unlike the hub's levels from 0 to 1. Text and bar
// show the same rounded number, 64.6 giving 65, and an unknown kind gets the effects title.
TEST_F(VolumeOsdTest, TitlesValuesAndMute)
{
    const struct {
        const char* kind;
        double value;
        const char* title;
        const char* text;
        int bar;
    } cases[] = {
        {"music", 0, "MÚSICA  ·  MUDO", "0%", 0},
        {"music", 64.6, "MÚSICA", "65%", 65},
        {"effects", 80, "EFEITOS", "80%", 80},
        {"qualquer", 100, "EFEITOS", "100%", 100},
    };
    for (const auto& c : cases) {
        _osd->show_volume(QString::fromUtf8(c.kind), c.value);
        EXPECT_EQ(_osd->title_text(), QString::fromUtf8(c.title)) << c.kind << c.value;
        EXPECT_EQ(_osd->value_text(), QString::fromUtf8(c.text));
        EXPECT_EQ(_osd->bar_value(), c.bar);
    }
}

// The hub makes the display on first use, long after its window is up.
TEST(VolumeOsdLate, MadeAfterTheWindowShowsStillShows)
{
    platform::FrameClock clock;
    QWidget root;
    root.resize(1280, 720);
    root.show();
    auto* osd = new VolumeOsd(&root, nullptr, &clock);
    // Qt leaves a child hidden when it is created under a parent already on screen, so show_volume
    // has to show the display itself.
    osd->show_volume(QStringLiteral("music"), 50);
    EXPECT_TRUE(osd->isVisible());
    EXPECT_TRUE(osd->panel()->isVisible());
    EXPECT_EQ(osd->size(), root.size());
}

TEST_F(VolumeOsdTest, DesktopPanelSizeAndPlace)
{
    _osd->show_volume(QStringLiteral("effects"), 50);
    const QRect panel = _osd->panel()->geometry();
    EXPECT_EQ(panel.width(), 420);
    EXPECT_EQ(panel.top(), 36);
    EXPECT_EQ(panel.left(), (1280 - 420) / 2);
    EXPECT_EQ(_osd->panel()->objectName(), QStringLiteral("VolumeOSD"));
    // With this attribute, clicks on the panel go to whatever lies beneath it.
    EXPECT_TRUE(_osd->panel()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(VolumeOsdTest, FadesInHoldsThenFadesOut)
{
    EXPECT_FALSE(_osd->panel_visible());
    _osd->show_volume(QStringLiteral("music"), 40);
    EXPECT_TRUE(_osd->panel_visible());
    // Half of the 0.12 s fade in, hence an opacity of 0.5.
    _clock.step(0.06);
    EXPECT_NEAR(_osd->opacity(), 0.5, 1e-9);  // 0.12 s to full from transparent
    _clock.step(0.06);
    EXPECT_NEAR(_osd->opacity(), 1.0, 1e-9);
    // A show while up does not blink: no fade time, the hold restarts.
    _clock.step(0.5);
    _osd->show_volume(QStringLiteral("music"), 41);
    EXPECT_NEAR(_osd->opacity(), 1.0, 1e-9);
    // Half a second has passed since full opacity, so a full 1.1 s here shows that the second call
    // restarted the hold.
    EXPECT_DOUBLE_EQ(_osd->hold(), 1.1);
    _clock.step(1.0);
    EXPECT_NEAR(_osd->opacity(), 1.0, 1e-9);
    // The hold had 0.1 s left. The extra 0.05 s of this step is not carried into the fade, so the
    // opacity is still 1.
    _clock.step(0.15);  // hold over: the fade out begins
    EXPECT_NEAR(_osd->opacity(), 1.0, 1e-9);
    // Half opacity after 0.175 s means a fade out of 0.35 s; the next step of 0.2 s is longer than
    // what remains and ends it.
    _clock.step(0.175);
    EXPECT_NEAR(_osd->opacity(), 0.5, 1e-9);
    _clock.step(0.2);
    EXPECT_FALSE(_osd->panel_visible());
}

TEST(VolumeOsdPhone, NarrowPanelInsideTheSafeArea)
{
    ui_kit::MobileLayout phone;
    phone.setup({QStringLiteral("--mobile-test")}, ui_kit::PlatformTags{}, nullptr);
    ASSERT_TRUE(phone.active());
    platform::FrameClock clock;
    QWidget root;
    root.resize(390, 844);
    auto* osd = new VolumeOsd(&root, &phone, &clock);
    root.show();
    osd->show_volume(QStringLiteral("effects"), 30);
    const QRectF safe = phone.safe_rect(QRectF(0, 0, 390, 844), &root);
    const QRect panel = osd->panel()->geometry();
    // The width is capped at 260: a safe area 390 wide would give min(358, 260) = 260, and only
    // one narrower than 292 shrinks the panel.
    EXPECT_EQ(panel.width(), int(std::lround(std::min(safe.width() - 32, 260.0))));
    EXPECT_EQ(panel.top(), int(std::lround(safe.top() + 14)));
    // QRect::center works in whole pixels and can sit half a pixel off the true centre, so one
    // pixel of tolerance is needed.
    EXPECT_NEAR(panel.center().x(), safe.center().x(), 1.0);
}

// --- popover ---

class VolumePopoverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _root = std::make_unique<QWidget>();
        _root->resize(1280, 720);
        _hub = new FakeHub(_root.get());
        // The hub sits at (0, 0) and fills the window, so anchors and boxes have the same
        // coordinates in both.
        _hub->resize(1280, 720);
        _root->show();
    }
    // Opens, moves or toggles the popover on the test's clock. The returned popover may have just
    // been closed by this very call.
    VolumePopover* popup(const QString& kind, const QRectF& at)
    {
        return ModeSound::volume_popup(_hub, kind, at, &_clock);
    }

    platform::FrameClock _clock;
    std::unique_ptr<QWidget> _root;
    FakeHub* _hub = nullptr;
};

// The box is 116 wide for one slider and 228 for both, centred on the anchor with a gap of 10 and
// kept 8 from the edges. In the first case the left is 630 - 58 = 572 and the top 160 + 10 = 170.
// In the fourth, below does not fit, and above gives 300 - 330 - 10 = -40, which is raised to 8.
TEST_F(VolumePopoverTest, PlacementBelowAboveAndWithinTheEdges)
{
    const struct {
        const char* name;
        const char* kind;
        QRectF anchor;
        QPointF at;
    } cases[] = {
        {"below", "music", {600, 100, 60, 60}, {630 - 58, 170}},
        {"both", "both", {600, 100, 60, 60}, {630 - 114, 170}},
        {"near the bottom opens above", "fx", {600, 600, 60, 60}, {572, 600 - 330 - 10}},
        {"high and low: above, kept at 8", "fx", {600, 300, 60, 400}, {572, 8}},
        {"left edge", "fx", {0, 100, 20, 20}, {8, 130}},
        {"right edge", "both", {1260, 100, 20, 20}, {1280 - 228 - 8, 130}},
    };
    for (const auto& c : cases) {
        VolumePopover* p = popup(QString::fromUtf8(c.kind), c.anchor);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->box().topLeft(), c.at) << c.name;
        // Closed so that the next case opens afresh instead of acting on a popover that is still
        // up.
        p->close();
    }
}

TEST_F(VolumePopoverTest, TracksAndTheirColumns)
{
    VolumePopover* p = popup(QStringLiteral("both"), {600, 100, 60, 60});
    const QRectF box = p->box();
    const QRectF music = p->track_of(QStringLiteral("music"));
    const QRectF fx = p->track_of(QStringLiteral("fx"));
    EXPECT_EQ(music.size(), QSizeF(14, 210));
    EXPECT_DOUBLE_EQ(music.top(), box.top() + 66);
    EXPECT_DOUBLE_EQ(music.center().x(), box.left() + 0.27 * 228);
    EXPECT_DOUBLE_EQ(fx.center().x(), box.left() + 0.73 * 228);
    // With both sliders shown, track() without a kind means the music one.
    EXPECT_EQ(p->track(), music);
    p->close();
    p = popup(QStringLiteral("fx"), {600, 100, 60, 60});
    EXPECT_DOUBLE_EQ(p->track_of(QStringLiteral("fx")).center().x(), p->box().center().x());
}

// The bottom 3 % of a track mutes and keeps the hub's last level; dragging up unmutes.
TEST_F(VolumePopoverTest, BottomThreePercentMutes)
{
    VolumePopover* p = popup(QStringLiteral("both"), {600, 100, 60, 60});
    const QRectF track = p->track_of(QStringLiteral("music"));
    const QPointF top_of_track(track.center().x(), track.top());

    // The press itself already sets the level, from the height above the track's bottom: half of
    // 210 px gives 0.5.
    p->press(QPointF(track.center().x(), track.bottom() - 0.5 * track.height()));
    EXPECT_TRUE(p->dragging());
    EXPECT_EQ(p->drag_kind(), QStringLiteral("music"));
    EXPECT_NEAR(_hub->music, 0.5, 1e-9);

    // The limit is 3 % of 210 = 6.3 px. This point is 6.51 px above the bottom and still sets a
    // level; the next one, at 6.09 px, mutes.
    p->move(QPointF(top_of_track.x(), track.bottom() - 0.031 * track.height()));
    EXPECT_FALSE(_hub->music_off);
    EXPECT_NEAR(_hub->music, 0.031, 1e-9);

    p->move(QPointF(top_of_track.x(), track.bottom() - 0.029 * track.height()));
    EXPECT_TRUE(_hub->music_off);
    EXPECT_NEAR(_hub->music, 0.031, 1e-9);  // the level survives the mute
    // A muted channel reads as 0 in the popover although the hub still stores 0.031.
    EXPECT_DOUBLE_EQ(p->value(QStringLiteral("music")), 0.0);
    EXPECT_TRUE(ModeSound::music_muted(_hub));

    p->move(QPointF(top_of_track.x(), track.top() - 50));  // above the top: bounded to 1
    EXPECT_FALSE(_hub->music_off);
    EXPECT_DOUBLE_EQ(_hub->music, 1.0);
    p->release();
    EXPECT_FALSE(p->dragging());
    EXPECT_NEAR(_hub->fx, 0.8, 1e-9);  // the other slider was never touched
}

TEST_F(VolumePopoverTest, HitAreaIsTheTrackWidened)
{
    VolumePopover* p = popup(QStringLiteral("fx"), {600, 100, 60, 60});
    const QRectF track = p->track_of(QStringLiteral("fx"));
    p->press(QPointF(track.right() + 29, track.center().y()));
    EXPECT_TRUE(p->dragging());
    p->release();
    // The track accepts presses up to about 30 px beside it. This point misses it but is still
    // inside the panel: 58 + 7 + 31 = 96 of 116 px.
    p->press(QPointF(track.right() + 31, track.center().y()));
    EXPECT_FALSE(p->dragging());
    EXPECT_TRUE(p->isVisible());  // a press inside the panel never closes it
}

// The tap that opened the popover does not close it; a press outside after 400 ms does.
TEST_F(VolumePopoverTest, OutsidePressGuard)
{
    VolumePopover* p = popup(QStringLiteral("music"), {600, 100, 60, 60});
    _clock.step(0.39);
    // The point is well outside the box, which starts at (572, 170), so only the guard keeps the
    // popover open at 0.39 s; at 0.41 s the same press closes it.
    p->press(QPointF(20, 20));
    EXPECT_TRUE(p->isVisible());
    _clock.step(0.02);
    p->press(QPointF(20, 20));
    EXPECT_FALSE(p->isVisible());
}

// The same button toggles, but not within 400 ms; another sound button moves it there.
TEST_F(VolumePopoverTest, SameButtonTogglesOtherButtonMoves)
{
    const QRectF music_button(600, 100, 60, 60);
    const QRectF fx_button(800, 100, 60, 60);
    VolumePopover* p = popup(QStringLiteral("music"), music_button);
    _clock.step(0.3);
    EXPECT_EQ(popup(QStringLiteral("music"), music_button), p);
    EXPECT_TRUE(p->isVisible());  // a double tap does not close it again at once
    // This makes 0.41 s since opening but only 0.11 s since the ignored call, so an ignored call
    // does not restart the guard.
    _clock.step(0.11);
    popup(QStringLiteral("music"), music_button);
    EXPECT_FALSE(p->isVisible());

    popup(QStringLiteral("music"), music_button);
    _clock.step(0.05);
    // A different kind moves the popover at once, only 0.05 s after opening; the 400 ms wait
    // applies to closing by the same button.
    EXPECT_EQ(popup(QStringLiteral("fx"), fx_button), p);  // one popover per hub
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->kind(), QStringLiteral("fx"));
    EXPECT_DOUBLE_EQ(p->box().center().x(), 830);
}

TEST_F(VolumePopoverTest, EscapeAndClosePopupCloseIt)
{
    VolumePopover* p = popup(QStringLiteral("both"), {600, 100, 60, 60});
    EXPECT_EQ(ui_kit::EscStack::top(_root.get()), p);
    EXPECT_TRUE(ui_kit::EscStack::handle(_root.get()));
    EXPECT_FALSE(p->isVisible());
    // Closing only hides the popover, so the pointer stays valid and the same object is shown
    // again here.
    popup(QStringLiteral("both"), {600, 100, 60, 60});
    ModeSound::close_popup(_hub);
    EXPECT_FALSE(p->isVisible());
    ModeSound::close_popup(nullptr);  // no hub: nothing
}

// A popover freed on its own (its window closing first) is made again on the next use.
TEST_F(VolumePopoverTest, FreedPopoverIsMadeAgain)
{
    VolumePopover* first = popup(QStringLiteral("music"), {600, 100, 60, 60});
    delete first;
    // The hub must not keep a dangling pointer after the deletion; a null here is what lets the
    // next call create a new popover.
    EXPECT_EQ(ModeSound::popover_of(_hub), nullptr);
    VolumePopover* second = popup(QStringLiteral("music"), {600, 100, 60, 60});
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(ModeSound::popover_of(_hub), second);
}

TEST_F(VolumePopoverTest, ValueWithoutHubOrMuted)
{
    // Lives on the stack although it has a parent: it is destroyed before the window and removes
    // itself from the window's children, so it is not deleted twice.
    VolumePopover lonely(_root.get(), &_clock);
    EXPECT_DOUBLE_EQ(lonely.value(QStringLiteral("music")), 0.0);
    VolumePopover* p = popup(QStringLiteral("music"), {600, 100, 60, 60});
    EXPECT_DOUBLE_EQ(p->value(), 0.65);
    EXPECT_DOUBLE_EQ(p->value(QStringLiteral("fx")), 0.8);
    // Set directly, past the setter, to show that value() reads the hub at the time of the call
    // and keeps no copy.
    _hub->fx_off = true;
    EXPECT_DOUBLE_EQ(p->value(QStringLiteral("fx")), 0.0);
}

TEST_F(VolumePopoverTest, DrawsTitlesAndMute)
{
    _hub->music_off = true;
    VolumePopover* p = popup(QStringLiteral("both"), {600, 100, 60, 60});
    _clock.step(1.0);
    QImage image(_root->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    _root->render(&image);
    // The muted music value is drawn in red in the left column.
    const QRectF value_band(p->box().left(), p->box().top() + 38, 114, 24);
    int red = 0;
    // The band covers the left half of the 228 px box and ends at 62 px, 4 px above the track's
    // top.
    for (int y = int(value_band.top()); y < int(value_band.bottom()); ++y) {
        for (int x = int(value_band.left()); x < int(value_band.right()); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Low green and blue rule out white or golden text. Counting pixels and asking for
            // more than 20 avoids depending on the exact glyph shapes.
            if (c.red() > 180 && c.green() < 120 && c.blue() < 120) ++red;
        }
    }
    EXPECT_GT(red, 20);
}

// --- mode sounds ---

TEST(ModeSoundTest, RoutesToTheStagesGameAudio)
{
    QObject stage;
    EXPECT_EQ(ModeSound::audio(&stage), nullptr);
    ModeSound::music_on(&stage, QStringLiteral("xeque/musica.ogg"));  // nothing to reach
    auto* audio = new FakeAudio(&stage);
    EXPECT_EQ(ModeSound::audio(&stage), audio);

    ModeSound::music_on(&stage, QStringLiteral("xeque/musica.ogg"));
    ModeSound::music_off(&stage);
    // One path only: the request made before the audio object existed was dropped, not replayed
    // later.
    EXPECT_EQ(audio->overrides, (QStringList{QStringLiteral("xeque/musica.ogg"), QString()}));

    auto sample = std::make_shared<const audio::AudioSample>(std::vector<int16_t>(100, 0),
                                                                 44100, 1);
    ModeSound::play(&stage, sample);
    ModeSound::play(&stage, sample, -2.0, 0.9, 0.25);
    ModeSound::play(&stage, nullptr);
    // The play with a null sample never arrived. ASSERT stops the test here because the lines
    // below index into the list.
    ASSERT_EQ(audio->plays.size(), 2);
    // No level was given in the first call, so it gets the default of -8 dB at normal pitch.
    EXPECT_DOUBLE_EQ(audio->plays[0].db, -8.0);
    EXPECT_DOUBLE_EQ(audio->plays[0].pitch, 1.0);
    EXPECT_DOUBLE_EQ(audio->plays[1].db, -2.0);
    EXPECT_DOUBLE_EQ(audio->plays[1].pitch, 0.9);
    EXPECT_DOUBLE_EQ(audio->plays[1].from, 0.25);

    ModeSound::release_samples(&stage);
    EXPECT_EQ(audio->releases, 1);
    ModeSound::play(nullptr, sample);
    ModeSound::release_samples(nullptr);
}

TEST(ModeSoundTest, MutesAndToggles)
{
    EXPECT_FALSE(ModeSound::music_muted(nullptr));
    EXPECT_FALSE(ModeSound::effects_muted(nullptr));
    ModeSound::toggle_music(nullptr);

    FakeHub hub;
    ModeSound::toggle_music(&hub);
    EXPECT_TRUE(ModeSound::music_muted(&hub));
    EXPECT_FALSE(ModeSound::effects_muted(&hub));
    ModeSound::toggle_effects(&hub);
    EXPECT_TRUE(ModeSound::effects_muted(&hub));
    ModeSound::toggle_music(&hub);
    EXPECT_FALSE(ModeSound::music_muted(&hub));
    // Three toggles on this hub give three saves, one setter call each.
    EXPECT_EQ(hub.saves, 3);
    EXPECT_DOUBLE_EQ(hub.music, 0.65);  // toggling keeps the level

    // A plain widget does not implement SoundSettings and is treated like no hub: toggling does
    // nothing and it reads as not muted.
    QWidget not_a_hub;
    EXPECT_EQ(ModeSound::volume_popup(nullptr, QStringLiteral("music"), {}), nullptr);
    ModeSound::toggle_music(&not_a_hub);
    EXPECT_FALSE(ModeSound::music_muted(&not_a_hub));
}

// The off stroke is red over near-black; the speaker's waves show only when not off.
TEST(ModeSoundTest, GlyphStrikesThroughWhenOff)
{
    // Draws on a transparent image, so the alpha of a pixel tells whether the glyph painted there.
    const auto draw = [](const QString& kind, bool off) {
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        ModeSound::glyph(p, QRectF(0, 0, 100, 100), kind, off, QColor(0xf4ce7f));
        return image;
    };
    // Needs a nearly opaque pixel with strong red and weak green and blue; the golden glyph colour
    // fails on its green of 0xce = 206.
    const auto reddish = [](const QColor& c) {
        return c.alpha() > 200 && c.red() > 180 && c.green() < 110 && c.blue() < 110;
    };
    // u = 2: the stroke passes the centre; the outer wave crosses (2 + 14, 0) x u.
    EXPECT_TRUE(reddish(draw(QStringLiteral("music"), true).pixelColor(50, 50)));
    EXPECT_FALSE(reddish(draw(QStringLiteral("music"), false).pixelColor(50, 50)));
    EXPECT_GT(draw(QStringLiteral("fx"), false).pixelColor(50 + 32, 50).alpha(), 200);
    // Alpha of exactly 0 shows that the wave is left out and that the off stroke does not reach
    // this point either.
    EXPECT_EQ(draw(QStringLiteral("fx"), true).pixelColor(50 + 32, 50).alpha(), 0);
}

}  // namespace
