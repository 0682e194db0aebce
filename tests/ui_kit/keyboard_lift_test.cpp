/*
 * Runs the keyboard lift one tick at a time against a fake device and checks how far it raises a
 * canvas layer, or plain window content, so that a focused text field clears the keyboard. A test
 * sets the focus and the keyboard height on the shared fake, calls tick, then reads the moved
 * widget's y beside the lift's own shift() and moved(). Each change to the fake is followed by
 * another tick before its effect is checked.
 */
#include "ui_kit/keyboard_lift.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "platform/canvas_layer.h"
#include "platform/layer_depths.h"

namespace {

using ui_kit::KeyboardLift;

// The device as the lift sees it: a focused widget and a keyboard in physical pixels, on a
// screen of twice the layout's density.
class FakeDevice : public KeyboardLift::Device {
public:
    QWidget* focus_widget() const override { return focus; }
    double keyboard_height() const override { return keyboard; }
    double window_physical_height(const QWidget* window) const override
    {
        // An 844-unit window reports 1688 physical pixels; this ratio is what turns the keyboard's
        // pixels into layout units.
        return window->height() * 2.0;
    }
    QWidget* focus = nullptr;
    double keyboard = 0.0;
};

// A 390 x 844 phone; a 600 px keyboard is 300 units, so its top edge is at 544.
class KeyboardLiftTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _window.resize(390, 844);
        _layer = new platform::CanvasLayer(platform::LAYER_HOME_MODAL, &_window);
        _window.show();
    }

    // `bottom` is in the parent's coordinates: the field is 40 tall, so its top goes at bottom -
    // 40. The window is already visible, so a child added now stays hidden until its own show().
    QLineEdit* field_at(int bottom, QWidget* parent = nullptr)
    {
        auto* field = new QLineEdit(parent ? parent : _layer);
        field->setGeometry(20, bottom - 40, 200, 40);
        field->show();
        return field;
    }
    // Changes only what the device reports; the layer's position is checked after the next tick.
    void typing_in(QWidget* field)
    {
        _device.focus = field;
        _device.keyboard = 600.0;
    }

    QWidget _window;
    platform::CanvasLayer* _layer = nullptr;
    FakeDevice _device;
    KeyboardLift _lift{nullptr, &_device};
};

TEST_F(KeyboardLiftTest, FieldWellAboveTheKeyboardStays)
{
    typing_in(field_at(444));  // 100 units above the keyboard's top
    _lift.tick(0.016);
    EXPECT_EQ(_layer->y(), 0);
    EXPECT_EQ(_lift.shift(), 0.0);
}

TEST_F(KeyboardLiftTest, CoveredFieldRisesToTheGapAndComesBack)
{
    QLineEdit* field = field_at(700);
    typing_in(field);
    _lift.tick(0.016);
    EXPECT_EQ(_lift.moved(), _layer);
    EXPECT_EQ(_layer->y(), -170);  // 844 - 300 - 14 - 700
    // Measured in window coordinates, where 700 - 170 gives 530, the keyboard's top at 544 less
    // the 14-unit gap.
    EXPECT_EQ(field->mapTo(&_window, QPoint(0, field->height())).y(), 544 - 14);
    // The field now sits at 530 on screen. A shift worked out from that position alone would be 0
    // and drop the layer back, so the lift already applied has to be counted.
    _lift.tick(0.016);
    EXPECT_EQ(_layer->y(), -170);  // steady while typing

    _device.keyboard = 0.0;  // the keyboard closed
    _lift.tick(0.016);
    EXPECT_EQ(_layer->y(), 0);
    EXPECT_EQ(_lift.moved(), nullptr);
}

TEST_F(KeyboardLiftTest, FocusLeavingRestoresAndNonTextFocusIsNotTyping)
{
    typing_in(field_at(700));
    _lift.tick(0.016);
    // The keyboard stays at 600 px here, so the kind of focused widget alone ends the lift.
    _device.focus = new QPushButton(_layer);
    _lift.tick(0.016);
    EXPECT_EQ(_layer->y(), 0);
}

TEST_F(KeyboardLiftTest, MultiLineFieldsCountAndHiddenFieldsDoNot)
{
    auto* notes = new QTextEdit(_layer);
    notes->setGeometry(0, 700, 390, 100);
    notes->show();
    typing_in(notes);
    _lift.tick(0.016);
    EXPECT_EQ(_layer->y(), 844 - 300 - 14 - 800);

    // Focus and keyboard are left as they were; only the field's visibility changes.
    notes->hide();
    _lift.tick(0.016);
    EXPECT_EQ(_layer->y(), 0);
}

TEST_F(KeyboardLiftTest, WithoutALayerTheWindowContentMoves)
{
    auto* content = new QWidget(&_window);
    content->setGeometry(0, 0, 390, 844);
    auto* box = new QWidget(content);
    box->setGeometry(0, 600, 390, 200);
    box->show();
    content->show();
    QLineEdit* field = field_at(150, box);  // bottom at 750 in the window
    typing_in(field);
    _lift.tick(0.016);
    // The direct child of the window moves, not the box that holds the field.
    EXPECT_EQ(_lift.moved(), content);
    EXPECT_EQ(content->y(), 844 - 300 - 14 - 750);
}

TEST_F(KeyboardLiftTest, MovingToAnotherLayerPutsTheFirstBack)
{
    typing_in(field_at(700));
    _lift.tick(0.016);
    auto* other = new platform::CanvasLayer(platform::LAYER_CONFIRM_BOX, &_window);
    other->show();
    typing_in(field_at(800, other));
    _lift.tick(0.016);
    EXPECT_EQ(_layer->y(), 0);
    EXPECT_EQ(other->y(), -270);
}

TEST_F(KeyboardLiftTest, ChangesBelowOneUnitAreIgnored)
{
    QLineEdit* field = field_at(700);
    typing_in(field);
    _lift.tick(0.016);
    // 601 px is 300.5 units and asks for -170.5, half a unit from the shift in place, which is
    // kept.
    _device.keyboard = 601.0;  // half a unit taller
    _lift.tick(0.016);
    EXPECT_EQ(_lift.shift(), -170.0);
    _device.keyboard = 604.0;  // two units
    _lift.tick(0.016);
    EXPECT_EQ(_layer->y(), -172);
}

TEST(KeyboardLiftWantedTest, OnlyTheAndroidApp)
{
    ui_kit::PlatformTags app;
    app.mobile = true;
    app.android = true;
    ui_kit::PlatformTags browser = app;
    browser.web = true;
    browser.mobile = false;
    browser.web_android = true;
    EXPECT_TRUE(KeyboardLift::wanted(app));
    EXPECT_FALSE(KeyboardLift::wanted(browser));
    EXPECT_FALSE(KeyboardLift::wanted({}));
}

TEST(KeyboardLiftMathsTest, OnlyEverUp)
{
    EXPECT_EQ(KeyboardLift::wanted_shift(844, 300, 400), 0.0);
    EXPECT_EQ(KeyboardLift::wanted_shift(844, 300, 530), 0.0);
    EXPECT_EQ(KeyboardLift::wanted_shift(844, 300, 531), -1.0);
    // With no keyboard the gap still counts: 844 - 0 - 14 - 900 = -70.
    EXPECT_EQ(KeyboardLift::wanted_shift(844, 0, 900), -70.0);
}

}  // namespace
