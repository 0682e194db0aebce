/*
 * Tests Countdown, the overlay that runs through four picture steps in 3.7 s, using a FrameClock
 * stepped by hand so that no real time passes. The fixture switches the countdown on through its
 * environment variable and starts it with a window, a stage and that clock. at() and
 * frames_until() then move its time, and the tests read the step, picture, shade and tick count.
 * FakeAudio, placed under the stage, records the sounds.
 */
#include "ui_kit/countdown.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QWidget>
#include <memory>

#include "platform/frame_clock.h"
#include "ui_kit/mode_audio.h"

using ui_kit::Countdown;

namespace {

class EnvGuard {
public:
    EnvGuard(const char* name, const QByteArray& value)
        : _name(name), _had(qEnvironmentVariableIsSet(name)), _old(qgetenv(name))
    {
        // A null value means "unset for this test"; an empty but non-null one would still be set.
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    ~EnvGuard()
    {
        if (_had) {
            qputenv(_name, _old);
        } else {
            qunsetenv(_name);
        }
    }

private:
    const char* _name;
    bool _had;
    QByteArray _old;
};

// Stands in for the game's audio. Being a child of the stage with this object name is its one link
// to the countdown, which is handed the stage and not this object.
class FakeAudio : public QObject, public ui_kit::ModeAudio {
public:
    explicit FakeAudio(QObject* stage) : QObject(stage) { setObjectName("GameAudio"); }
    void set_music_override(const QString&) override {}
    void play_stream(const audio::SamplePtr&, double db, double pitch, double) override
    {
        plays.append({db, pitch});
    }
    void release_mode_samples() override {}
    // Volume in dB first, then pitch, in the order played.
    QList<QPair<double, double>> plays;
};

class CountdownTest : public ::testing::Test {
protected:
    void make(QSize size)
    {
        _root = std::make_unique<QWidget>();
        _root->resize(size);
        _root->show();
        _countdown = Countdown::play(_root.get(), &_stage, &_clock);
        // Ends make() on failure, but not the test that called it.
        ASSERT_NE(_countdown, nullptr);
    }
    // Frames of 1/60 s up to just before `t`.
    void frames_until(double t)
    {
        while (_countdown && _countdown->t() + 1.0 / 60 < t) _clock.step(1.0 / 60);
    }
    // Steps the clock so the countdown's own time lands on `t`.
    void at(double t)
    {
        // Advances in one step by the difference, so a test has to ask for rising times; an
        // earlier `t` would step the clock backwards.
        if (_countdown) _clock.step(t - _countdown->t());
    }

    // Declared first, so the countdown is enabled before a test can start it. Members go in
    // reverse order: _root and the countdown inside it are destroyed while the audio, the stage
    // and the clock still exist.
    EnvGuard _env{Countdown::ENV, "1"};
    platform::FrameClock _clock;
    QObject _stage;
    FakeAudio* _audio = new FakeAudio(&_stage);
    std::unique_ptr<QWidget> _root;
    // Turns null when the countdown deletes itself, which is what ends the loop in frames_until().
    QPointer<Countdown> _countdown;
};

TEST_F(CountdownTest, TimelineOfTheFourSteps)
{
    make({1280, 720});
    EXPECT_EQ(_countdown->objectName(), QStringLiteral("MatchCountdown"));
    EXPECT_EQ(_countdown->layer(), 112);
    EXPECT_TRUE(_countdown->running());
    EXPECT_EQ(_countdown->step(), 0);
    EXPECT_EQ(_countdown->ticks_played(), 1);  // the first tick at time 0
    // Samples 0.01 s on either side of the changes at 0.85, 1.70 and 2.55 s. The last step runs on
    // to 3.70 and so is longer than the others.
    const struct {
        double t;
        int step;
    } cases[] = {{0.5, 0}, {0.84, 0}, {0.86, 1}, {1.69, 1}, {1.71, 2},
                 {2.54, 2}, {2.56, 3}, {3.0, 3}, {3.69, 3}};
    for (const auto& c : cases) {
        at(c.t);
        EXPECT_EQ(_countdown->step(), c.step) << c.t;
    }
    EXPECT_EQ(_countdown->ticks_played(), 4);
    EXPECT_TRUE(_countdown->running());
}

TEST_F(CountdownTest, FinishesOnceAndFreesItself)
{
    make({1280, 720});
    QSignalSpy finished(_countdown.data(), &Countdown::finished);
    at(3.69);
    EXPECT_EQ(finished.count(), 0);
    // A plain pointer is enough here: the object stays alive until its deferred delete is
    // delivered below.
    Countdown* raw = _countdown.data();
    at(3.70);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(raw->running());
    _clock.step(0.1);  // still alive until the end of the frame: nothing more happens
    EXPECT_EQ(finished.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(_countdown.isNull());
}

// Each picture starts 32 % larger and transparent, settles within 0.14 s and shrinks by 8 %
// as it fades out over the last 0.18 s of its step.
TEST_F(CountdownTest, PictureScaleAlphaAndBox)
{
    make({1280, 720});
    EXPECT_DOUBLE_EQ(_countdown->picture_alpha(), 0.0);
    EXPECT_DOUBLE_EQ(_countdown->picture_scale(), 1.32);
    EXPECT_NEAR(_countdown->picture_rect().width(), 640 * 1.32, 1e-9);
    EXPECT_NEAR(_countdown->picture_rect().height(), 720 * 0.56 * 1.32, 1e-9);

    at(0.07);  // half way in: a = 0.5
    // 0.07 / 0.14 = 0.5. Alpha follows this directly, while the extra size follows the square of
    // what remains: 0.32 * 0.5 * 0.5 = 0.08, so the scale is 1.08.
    EXPECT_NEAR(_countdown->picture_alpha(), 0.5, 1e-9);
    EXPECT_NEAR(_countdown->picture_scale(), 1 + 0.32 * 0.25, 1e-9);

    at(0.5);
    EXPECT_DOUBLE_EQ(_countdown->picture_alpha(), 1.0);
    EXPECT_DOUBLE_EQ(_countdown->picture_scale(), 1.0);
    // Centred in the window: (1280 - 640) / 2 = 320 and (720 - 403.2) / 2 = 158.4.
    const QRectF settled = _countdown->picture_rect();
    EXPECT_NEAR(settled.left(), 320, 1e-9);
    EXPECT_NEAR(settled.top(), 158.4, 1e-9);
    EXPECT_NEAR(settled.width(), 640, 1e-9);
    EXPECT_NEAR(settled.height(), 403.2, 1e-9);

    // 0.09 s before the end of the step is half of the 0.18 s fade, so the scale is 1 - 0.08 * 0.5
    // = 0.96.
    at(0.85 - 0.09);  // half way out: b = 0.5
    EXPECT_NEAR(_countdown->picture_alpha(), 0.5, 1e-9);
    EXPECT_NEAR(_countdown->picture_scale(), 0.96, 1e-9);

    // The last step starts at 2.55; half a second later its picture has settled and the scale is 1
    // again.
    at(2.55 + 0.5);  // "go" is larger
    EXPECT_NEAR(_countdown->picture_rect().width(), 1280 * 0.62, 1e-9);
    EXPECT_NEAR(_countdown->picture_rect().height(), 720 * 0.62, 1e-9);
}

TEST_F(CountdownTest, PortraitBoxes)
{
    make({390, 844});
    at(0.5);
    // Portrait takes a larger share of the width than landscape, 0.86 against 0.5, and a smaller
    // one of the height, 0.42 against 0.56.
    EXPECT_NEAR(_countdown->picture_rect().width(), 390 * 0.86, 1e-9);
    EXPECT_NEAR(_countdown->picture_rect().height(), 844 * 0.42, 1e-9);
    at(3.0);
    EXPECT_NEAR(_countdown->picture_rect().width(), 390 * 0.94, 1e-9);
    EXPECT_NEAR(_countdown->picture_rect().height(), 844 * 0.48, 1e-9);
}

TEST_F(CountdownTest, ShadeFadesInAndOut)
{
    make({1280, 720});
    EXPECT_DOUBLE_EQ(_countdown->shade_alpha(), 0.0);
    at(0.125);
    // Half of the full 0.55. Reaching it at 0.125 s, and again 0.175 s before the end, fits
    // straight fades of 0.25 s in and 0.35 s out.
    EXPECT_NEAR(_countdown->shade_alpha(), 0.275, 1e-9);
    at(2.0);
    EXPECT_NEAR(_countdown->shade_alpha(), 0.55, 1e-9);
    at(3.7 - 0.175);
    EXPECT_NEAR(_countdown->shade_alpha(), 0.275, 1e-9);
}

// Four ticks through the game audio: digits at -5 dB, "go" at -2 dB and pitch 0.9. Without
// the packaged sound the countdown runs silently.
TEST_F(CountdownTest, TicksThroughTheModeSounds)
{
    make({1280, 720});
    // Stops short of 3.69, so the countdown still exists when it is read on the next line.
    frames_until(3.69);
    EXPECT_EQ(_countdown->ticks_played(), 4);
    // Comes after the tick count on purpose: ticks are counted whether or not a sound could be
    // played.
    if (_audio->plays.isEmpty()) GTEST_SKIP() << "no packaged step sound in this build";
    ASSERT_EQ(_audio->plays.size(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(_audio->plays[i].first, -5.0);
        EXPECT_DOUBLE_EQ(_audio->plays[i].second, 1.0);
    }
    EXPECT_DOUBLE_EQ(_audio->plays[3].first, -2.0);
    EXPECT_DOUBLE_EQ(_audio->plays[3].second, 0.9);
}

TEST_F(CountdownTest, WithoutAStageItRunsSilently)
{
    _root = std::make_unique<QWidget>();
    _root->resize(800, 600);
    // Starts the countdown directly, since make() would pass the stage. The fake audio still
    // exists but cannot be reached without it.
    _countdown = Countdown::play(_root.get(), nullptr, &_clock);
    ASSERT_NE(_countdown, nullptr);
    frames_until(3.69);
    EXPECT_EQ(_countdown->ticks_played(), 4);
    EXPECT_TRUE(_audio->plays.isEmpty());
}

// While it runs, a press reaches nothing below it.
TEST_F(CountdownTest, CoversTheScreenBelow)
{
    _root = std::make_unique<QWidget>();
    _root->resize(800, 600);
    auto* button = new QPushButton(QStringLiteral("JOGAR"), _root.get());
    button->setGeometry(300, 250, 200, 100);
    _root->show();
    _countdown = Countdown::play(_root.get(), &_stage, &_clock);
    // The centre of the button, which childAt() would return if nothing lay over it.
    QWidget* hit = _root->childAt(400, 300);
    ASSERT_NE(hit, nullptr);
    // childAt() gives the deepest child, so a widget inside the countdown is as good as the
    // countdown itself.
    EXPECT_TRUE(hit == _countdown || _countdown->isAncestorOf(hit));
}

TEST(CountdownEnabled, EnvironmentSwitch)
{
    QWidget root;
    platform::FrameClock clock;
    {
        EnvGuard env(Countdown::ENV, "0");
        EXPECT_FALSE(Countdown::enabled());
        // Switched off, play() returns null, so callers have to go on without a countdown.
        EXPECT_EQ(Countdown::play(&root, nullptr, &clock), nullptr);
    }
    {
        EnvGuard env(Countdown::ENV, "1");
        EXPECT_TRUE(Countdown::enabled());
    }
    {
        // Unset: on in a program with a window system (this test runs a QApplication).
        EnvGuard env(Countdown::ENV, QByteArray());
        EXPECT_TRUE(Countdown::enabled());
    }
}

TEST(CountdownPictures, EveryStepHasAPicture)
{
    // The indexes 0 to 3 are the values step() runs through.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Countdown::picture(i).isNull()) << i;
}

}  // namespace
