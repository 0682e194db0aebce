#include "ui_kit/touch_scroll.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "platform/frame_clock.h"
#include "ui_kit/home_modal.h"
#include "ui_kit/mobile_layout.h"

using ui_kit::TouchScroll;

namespace {

// A window with a vertical list 300 x 400 at (0, 0): a tall content with a button at its top.
class TouchScrollTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _window = std::make_unique<QWidget>();
        _window->resize(400, 600);
        _area = new QScrollArea(_window.get());
        _area->setGeometry(0, 0, 300, 400);
        _area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* content = new QWidget();
        content->setFixedSize(280, 20000);
        _button = new QPushButton(QStringLiteral("ITEM"), content);
        _button->setGeometry(10, 10, 260, 300);
        _area->setWidget(content);
        _window->show();
        _node = TouchScroll::attach(_area, &_clock);
    }

    QScrollBar* vbar() const { return _area->verticalScrollBar(); }

    // A drag from (150, 350) upward by `step` px every `dt` seconds, `samples` times.
    void flick(double step, double dt, int samples)
    {
        QPointF at(150, 350);
        _node->touch_press(0, at);
        for (int i = 0; i < samples; ++i) {
            _clock.step(dt);
            at.ry() -= step;
            _node->touch_drag(0, at);
        }
        _node->touch_release(0, at);
    }

    // Frames of `dt` until the fling stops; the distance it covered.
    int glide(double dt)
    {
        const int from = vbar()->value();
        for (int i = 0; i < 10000 && !_node->velocity().isNull(); ++i) _clock.step(dt);
        return vbar()->value() - from;
    }

    platform::FrameClock _clock;
    std::unique_ptr<QWidget> _window;
    QScrollArea* _area = nullptr;
    QPushButton* _button = nullptr;
    TouchScroll* _node = nullptr;
};

TEST_F(TouchScrollTest, AttachNamesTheNodeUnderTheArea)
{
    EXPECT_EQ(_node->objectName(), QStringLiteral("TouchScroll"));
    EXPECT_EQ(_node->parent(), _area);
    EXPECT_EQ(_node->scroll(), _area);
}

// 3200 px/s released: about 1018 px at 60 frames a second and about 1004 px at 120.
TEST_F(TouchScrollTest, FlingDistanceAtFixedFrameDeltas)
{
    const struct {
        double dt;
        double distance;
    } cases[] = {{1.0 / 60, 1018}, {1.0 / 120, 1004}};
    for (const auto& c : cases) {
        vbar()->setValue(0);
        // 32 px every 10 ms is 3200 px/s; twenty samples settle the smoothed velocity.
        flick(32, 0.01, 20);
        ASSERT_NEAR(_node->velocity().y(), 3200, 0.5);
        EXPECT_NEAR(glide(c.dt), c.distance, 3) << c.dt;
    }
}

TEST_F(TouchScrollTest, VelocityIsSmoothedAndBounded)
{
    QPointF at(150, 350);
    _node->touch_press(0, at);
    _clock.step(0.01);
    at.ry() -= 32;
    _node->touch_drag(0, at);
    // The first sample: 0.35 x 0 + 0.65 x 3200.
    EXPECT_NEAR(_node->velocity().y(), 0.65 * 3200, 1e-6);
    _clock.step(0.002);
    at.ry() -= 200;  // 100000 px/s
    _node->touch_drag(0, at);
    EXPECT_DOUBLE_EQ(_node->velocity().y(), TouchScroll::MAX_SPEED);
}

TEST_F(TouchScrollTest, ElevenPixelsIsATapTwelveScrolls)
{
    QSignalSpy clicked(_button, &QPushButton::clicked);
    _node->touch_press(0, {150, 200});
    EXPECT_FALSE(_node->touch_drag(0, {150, 189}));
    EXPECT_FALSE(_node->is_dragging());
    _node->touch_release(0, {150, 189});
    EXPECT_EQ(vbar()->value(), 0);

    _node->touch_press(0, {150, 200});
    EXPECT_TRUE(_node->touch_drag(0, {150, 188}));  // consumed: no control sees the drag
    EXPECT_TRUE(_node->is_dragging());
    EXPECT_EQ(vbar()->value(), 12);
    _node->touch_release(0, {150, 188});
}

// The press under the finger is cancelled when a drag starts: the button does not fire.
TEST_F(TouchScrollTest, DragCancelsThePressedButton)
{
    QSignalSpy clicked(_button, &QPushButton::clicked);
    const QPoint local(100, 100);
    const QPointF in_window = _button->mapTo(_window.get(), local);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), _button->mapToGlobal(QPointF(local)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(_button, &press);
    ASSERT_TRUE(_button->isDown());
    _node->touch_press(0, in_window);
    _node->touch_drag(0, in_window - QPointF(0, 20));
    EXPECT_FALSE(_button->isDown());
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(local),
                        _button->mapToGlobal(QPointF(local)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(_button, &release);
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(TouchScrollTest, HeldStillBeforeLiftingGivesNoFling)
{
    QPointF at(150, 350);
    _node->touch_press(0, at);
    for (int i = 0; i < 10; ++i) {
        _clock.step(0.01);
        at.ry() -= 30;
        _node->touch_drag(0, at);
    }
    _clock.step(0.101);  // the last sample is now more than 100 ms old
    _node->touch_release(0, at);
    EXPECT_TRUE(_node->velocity().isNull());
}

TEST_F(TouchScrollTest, FlingStopsAtTheEndOfTheList)
{
    vbar()->setValue(vbar()->maximum() - 300);
    flick(32, 0.01, 20);
    glide(1.0 / 60);
    EXPECT_EQ(vbar()->value(), vbar()->maximum());
    EXPECT_TRUE(_node->velocity().isNull());
}

TEST_F(TouchScrollTest, SidewaysSwipeInAVerticalListIsLeftToTheControls)
{
    _node->touch_press(0, {150, 200});
    EXPECT_FALSE(_node->touch_drag(0, {170, 205}));
    EXPECT_FALSE(_node->following());
    EXPECT_FALSE(_node->is_dragging());
    EXPECT_EQ(vbar()->value(), 0);
}

TEST_F(TouchScrollTest, SecondFingerChangesNothing)
{
    _node->touch_press(0, {150, 300});
    _node->touch_drag(0, {150, 280});
    EXPECT_FALSE(_node->touch_press(1, {100, 200}));
    EXPECT_FALSE(_node->touch_drag(1, {100, 100}));
    EXPECT_EQ(vbar()->value(), 20);
    _node->touch_release(1, {100, 100});
    EXPECT_TRUE(_node->following());
}

TEST_F(TouchScrollTest, TouchOutsideTheAreaStartsNothing)
{
    EXPECT_FALSE(_node->touch_press(0, {350, 500}));
    EXPECT_FALSE(_node->following());
}

// A list behind an open home modal stays still; a list inside the modal scrolls.
TEST_F(TouchScrollTest, OpenModalCoversListsOutsideIt)
{
    auto* modal = new ui_kit::HomeModal(_window.get());
    modal->build(nullptr, QStringLiteral("RANKING"), &_clock);
    auto* inner = new QScrollArea();
    auto* content = new QWidget();
    content->setFixedSize(200, 5000);
    inner->setWidget(content);
    modal->body_layout()->addWidget(inner);
    modal->open();
    TouchScroll* inner_node = TouchScroll::attach(inner, &_clock);

    EXPECT_TRUE(_node->covered());
    _node->touch_press(0, {150, 200});
    EXPECT_FALSE(_node->following());

    EXPECT_FALSE(inner_node->covered());
    const QPointF mid = inner->mapTo(_window.get(), QPoint(inner->width() / 2, inner->height() / 2));
    inner_node->touch_press(0, mid);
    EXPECT_TRUE(inner_node->following());
    EXPECT_TRUE(inner_node->touch_drag(0, mid - QPointF(0, 40)));
    EXPECT_EQ(inner->verticalScrollBar()->value(), 40);
    inner_node->touch_release(0, mid - QPointF(0, 40));

    modal->close();
    EXPECT_FALSE(_node->covered());
}

TEST_F(TouchScrollTest, HiddenAreaForgetsTheFingerAndStopsTheFling)
{
    flick(32, 0.01, 20);
    ASSERT_FALSE(_node->velocity().isNull());
    _area->hide();
    _clock.step(1.0 / 60);
    EXPECT_TRUE(_node->velocity().isNull());
}

// Real touches through the window system: nobody takes the touch events, so they arrive as
// synthesised mouse events. A tap presses the button; a drag scrolls and the button does not act.
TEST_F(TouchScrollTest, SystemTouchesTapAndDrag)
{
    static QPointingDevice* screen = QTest::createTouchDevice();
    QSignalSpy clicked(_button, &QPushButton::clicked);
    const QPoint on_button = _button->mapTo(_window.get(), QPoint(100, 100));
    // Touches are queued by the window system; each step is delivered before the next.
    const auto touch = [&](auto action) {
        action(QTest::touchEvent(_window.get(), screen));
        QCoreApplication::processEvents();
    };

    touch([&](auto&& t) { t.press(0, on_button); });
    touch([&](auto&& t) { t.move(0, on_button + QPoint(0, -5)); });
    touch([&](auto&& t) { t.release(0, on_button + QPoint(0, -5)); });
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(vbar()->value(), 0);

    touch([&](auto&& t) { t.press(0, on_button); });  // soon after the tap: a double click
    for (int i = 1; i <= 4; ++i) {
        _clock.step(0.016);
        touch([&](auto&& t) { t.move(0, on_button + QPoint(0, -10 * i)); });
    }
    EXPECT_TRUE(_node->is_dragging());
    EXPECT_EQ(vbar()->value(), 40);
    touch([&](auto&& t) { t.release(0, on_button + QPoint(0, -40)); });
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(_node->is_dragging());
}

// A real mouse drag is the area's own business.
TEST_F(TouchScrollTest, RealMouseIsIgnored)
{
    const QPoint on_button(100, 100);
    QTest::mousePress(_button, Qt::LeftButton, {}, on_button);
    QTest::mouseMove(_button, on_button + QPoint(0, -40));
    EXPECT_FALSE(_node->following());
    QTest::mouseRelease(_button, Qt::LeftButton, {}, on_button + QPoint(0, -40));
    EXPECT_EQ(vbar()->value(), 0);
}

// On the phone layout the automatic scroll bars are hidden; other modes stay.
TEST(TouchScrollBars, PhoneHidesAutomaticBars)
{
    platform::FrameClock clock;
    ui_kit::MobileLayout phone;
    phone.setup({QStringLiteral("--mobile-test")}, ui_kit::PlatformTags{}, nullptr);
    ASSERT_TRUE(phone.active());
    QScrollArea on_phone;
    on_phone.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    on_phone.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TouchScroll::attach(&on_phone, &clock, &phone);
    EXPECT_EQ(on_phone.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(on_phone.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    QScrollArea on_desk;
    on_desk.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    TouchScroll::attach(&on_desk, &clock, nullptr);
    EXPECT_EQ(on_desk.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

}  // namespace
