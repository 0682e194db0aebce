/*
 * Checks how CanvasLayer widgets stack, size themselves and take mouse clicks inside a plain
 * parent window. The first fixture owns a hidden 200 by 100 window. Its tests add layers in
 * awkward orders and read the result back from the parent's child list or from a rendered pixel.
 * The input fixture builds on it with a button under a layer and a button on it, shows the window,
 * then sends clicks and reports which button fired. Depths come from layer_depths.h, and ordinary
 * widgets are expected to rank between negative and positive layers.
 */
#include "platform/canvas_layer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "platform/layer_depths.h"

namespace {

using platform::CanvasLayer;

// Qt keeps a parent's children in stacking order, back to front, so the list read here is the
// order on screen. Children that are not widgets are left out, which is also what makes the
// static_cast valid.
QList<QWidget*> stacking(const QWidget& parent)
{
    QList<QWidget*> out;
    for (QObject* child : parent.children())
        if (child->isWidgetType()) out.append(static_cast<QWidget*>(child));
    return out;
}

// A solid child covering the whole layer, so a render shows which layer is on top.
QWidget* fill(CanvasLayer* layer, QColor color)
{
    auto* w = new QWidget(layer);
    // A plain child widget paints no background of its own without this, and the render would show
    // whatever lies beneath.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    // The size is taken once, so the child covers the layer only as long as the layer is not
    // resized afterwards.
    w->setGeometry(layer->rect());
    return w;
}

class CanvasLayerTest : public ::testing::Test {
protected:
    // The expected geometries, the sampled pixel at (100, 50) and the click positions below all
    // rest on this size.
    void SetUp() override { _window.resize(200, 100); }
    // Destroying the window deletes its children, so the tests create layers with new and never
    // delete them.
    QWidget _window;
};

TEST_F(CanvasLayerTest, LayersCreatedOutOfOrderEndUpOrdered)
{
    auto* modal = new CanvasLayer(platform::LAYER_BOT_RESULT_MODAL, &_window);
    auto* backdrop = new CanvasLayer(platform::LAYER_STAGE_BACKDROP, &_window);
    auto* hub = new CanvasLayer(platform::LAYER_HOME_HUB, &_window);
    auto* board = new QWidget(&_window);  // ordinary widgets count as layer 0
    QCoreApplication::processEvents();
    EXPECT_EQ(stacking(_window), QList<QWidget*>({backdrop, board, hub, modal}));

    fill(backdrop, Qt::black);
    fill(hub, Qt::green);
    fill(modal, Qt::red);
    // The middle of the window is covered by all three fills, so its colour names the topmost
    // layer.
    EXPECT_EQ(_window.grab().toImage().pixelColor(100, 50), QColor(Qt::red));

    modal->set_layer(platform::LAYER_ROOM_CLIENT);  // now beneath the hub
    // No events run between set_layer and this check, so the restacking must be finished when
    // set_layer returns.
    EXPECT_EQ(stacking(_window), QList<QWidget*>({backdrop, board, modal, hub}));
    EXPECT_EQ(_window.grab().toImage().pixelColor(100, 50), QColor(Qt::green));
}

TEST_F(CanvasLayerTest, EqualLayersKeepCreationOrder)
{
    auto* a = new CanvasLayer(platform::LAYER_CONFIRM_BOX, &_window);
    auto* low = new CanvasLayer(10, &_window);
    auto* b = new CanvasLayer(platform::LAYER_CONFIRM_BOX, &_window);
    auto* c = new CanvasLayer(platform::LAYER_CONFIRM_BOX, &_window);
    // The trip up to 200 and back must leave the three layers of equal depth in the order a, b, c.
    low->set_layer(200);
    low->set_layer(10);
    EXPECT_EQ(stacking(_window), QList<QWidget*>({low, a, b, c}));
}

TEST_F(CanvasLayerTest, GeometryFollowsParentAndNewParent)
{
    auto* layer = new CanvasLayer(platform::LAYER_TOOLTIPS, &_window);
    EXPECT_EQ(layer->geometry(), QRect(0, 0, 200, 100));
    // Qt holds back the resize event of a hidden widget until it is shown, so the window has to be
    // visible for the layer to hear of the new size.
    _window.show();
    _window.resize(640, 480);
    QCoreApplication::processEvents();
    EXPECT_EQ(layer->geometry(), QRect(0, 0, 640, 480));

    QWidget other;
    other.resize(300, 300);
    auto* top = new CanvasLayer(platform::LAYER_PHONE_ORIENTATION, &other);
    // A newly added child normally goes on top of its siblings. The layer must instead slip
    // beneath top, which has the greater depth, and take the 300 by 300 size without waiting for
    // events.
    layer->setParent(&other);
    EXPECT_EQ(layer->geometry(), QRect(0, 0, 300, 300));
    EXPECT_EQ(stacking(other), QList<QWidget*>({layer, top}));
    _window.resize(10, 10);  // the old parent no longer moves it
    QCoreApplication::processEvents();
    EXPECT_EQ(layer->geometry(), QRect(0, 0, 300, 300));
}

TEST_F(CanvasLayerTest, WidgetAddedLaterStaysBeneathPositiveLayers)
{
    auto* chat = new CanvasLayer(platform::LAYER_MATCH_CHAT, &_window);
    auto* backdrop = new CanvasLayer(platform::LAYER_STAGE_BACKDROP, &_window);
    _window.show();
    // Qt places this new widget above both layers at first, so the chat layer has to come back to
    // the front by itself once events have run.
    auto* late = new QWidget(&_window);
    late->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(stacking(_window), QList<QWidget*>({backdrop, late, chat}));
}

// Clicks go through the real window path, so Qt's own hit testing decides who gets them.
class CanvasLayerInputTest : public CanvasLayerTest {
protected:
    void SetUp() override
    {
        // The base sets the window size first, because the lower button copies the window's
        // rectangle.
        CanvasLayerTest::SetUp();
        _below = new QPushButton(&_window);
        _below->setGeometry(_window.rect());
        _layer = new CanvasLayer(platform::LAYER_HOME_MODAL, &_window);
        _on_layer = new QPushButton(_layer);
        _on_layer->setGeometry(10, 10, 40, 40);
        _window.show();
        // Clicks are sent to the native window, which exists and takes input only after it has
        // been shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&_window));
    }

    // Which of the two buttons a click at `pos` reaches: "below", "layer" or "none".
    std::string click(QPoint pos)
    {
        // The spies live for one call, so their counts start at zero with every click.
        QSignalSpy below(_below, &QPushButton::clicked);
        QSignalSpy on_layer(_on_layer, &QPushButton::clicked);
        QTest::mouseClick(_window.windowHandle(), Qt::LeftButton, {}, pos);
        QCoreApplication::processEvents();
        if (below.count() && !on_layer.count()) return "below";
        if (on_layer.count() && !below.count()) return "layer";
        // Both counts are zero or both are not. The word "both" matches no expectation, so a click
        // that fires two buttons fails the test.
        return below.count() ? "both" : "none";
    }

    // The window owns the lower button and the layer, and the layer owns its own button, so none
    // of these pointers is deleted here.
    QPushButton* _below = nullptr;
    CanvasLayer* _layer = nullptr;
    QPushButton* _on_layer = nullptr;
};

TEST_F(CanvasLayerInputTest, EmptyAreaPassesClicksThroughChildrenTakeTheirs)
{
    // The layer's button covers 10 to 49 on both axes, so (150, 80) misses it and (20, 20) hits
    // it.
    EXPECT_EQ(click({150, 80}), "below");
    EXPECT_EQ(click({20, 20}), "layer");

    _on_layer->move(120, 40);  // the hit area follows the child
    // After the move the button covers x 120 to 159 and y 40 to 79, which frees (20, 20) and takes
    // in (130, 50).
    EXPECT_EQ(click({20, 20}), "below");
    EXPECT_EQ(click({130, 50}), "layer");

    _on_layer->hide();  // an empty layer lets everything through
    EXPECT_EQ(click({130, 50}), "below");
}

TEST_F(CanvasLayerInputTest, BlockTakesEveryClickPassAllNone)
{
    _layer->set_input(CanvasLayer::Input::Block);
    // Neither button fires, because the layer itself swallows the click, while its child still
    // gets clicks of its own.
    EXPECT_EQ(click({150, 80}), "none");
    EXPECT_EQ(click({20, 20}), "layer");

    _layer->set_input(CanvasLayer::Input::PassAll);
    EXPECT_EQ(click({150, 80}), "below");
    // Even the spot over the layer's own button now reaches the one beneath.
    EXPECT_EQ(click({20, 20}), "below");
}

}  // namespace
