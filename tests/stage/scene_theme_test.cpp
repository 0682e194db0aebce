// The theme manager's target in the scene on its own: the backdrop behind the board, the
// bronze rule's board placement, the forest.
#include <gtest/gtest.h>

#include <QWidget>

#include "stage/scene_theme.h"
#include "ui_kit/mobile_layout.h"
#include "ui_kit/picture_node.h"
#include "world/board_geometry.h"
#include "world/world.h"

namespace stage::testing {
namespace {

// The theme receives the addresses of the members declared above it. Members are destroyed in
// reverse order, so the theme goes before the layout, the phone and the widget, which deletes its
// own children last.
struct Scene {
    QWidget widget;
    // Created before the game, so it starts lower in the widget's stacking order.
    ui_kit::PictureNode* forest = new ui_kit::PictureNode(&widget);
    world::World* game = new world::World(&widget);
    ui_kit::MobileLayout phone;
    StageLayout::Result layout;
    SceneTheme theme;
    int relayouts = 0;
    int forest_fits = 0;

    Scene()
    {
        widget.resize(1280, 720);
        // The callbacks only count, so a test sees that a request was made without any real layout
        // running.
        theme.setup({&widget, game, forest, nullptr, &phone, &layout, nullptr},
                    {[this] { ++relayouts; }, [this] { ++forest_fits; }});
    }
};

TEST(SceneThemeTest, BackdropLiesUnderTheBoardAndHidesWithoutArt)
{
    Scene s;
    EXPECT_EQ(s.theme.backdrop(), nullptr);
    s.theme.set_backdrop(nullptr);
    EXPECT_EQ(s.theme.backdrop(), nullptr);  // no art makes no sprite
    auto art = std::make_shared<const QImage>(QSize(40, 30), QImage::Format_ARGB32_Premultiplied);
    s.theme.set_backdrop(art);
    QWidget* arena = s.theme.backdrop();
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->objectName(), QStringLiteral("IronArena"));
    EXPECT_EQ(arena->parentWidget(), &s.widget);
    const auto children = s.widget.children();
    // Qt paints later siblings over earlier ones, so a smaller index means the backdrop lies under
    // the board.
    EXPECT_LT(children.indexOf(arena), children.indexOf(s.game));
    // The scene's widget is never shown, so isVisible would be false here whatever the theme did.
    EXPECT_TRUE(arena->isVisibleTo(&s.widget));
    s.theme.set_backdrop(nullptr);
    // Clearing the art keeps the same widget and hides it, so a pointer taken earlier stays valid.
    EXPECT_EQ(s.theme.backdrop(), arena);
    EXPECT_FALSE(arena->isVisibleTo(&s.widget));
}

TEST(SceneThemeTest, BronzeRuleCentresTheBoardAndUpdatesTheLayout)
{
    Scene s;
    s.theme.place_board(0.5);
    EXPECT_DOUBLE_EQ(s.layout.board_scale, 0.5);
    // Half of the 1280x720 widget: 640 and 360.
    EXPECT_NEAR(s.layout.board.center().x(), 640.0, 1e-9);
    EXPECT_NEAR(s.layout.board.center().y(), 360.0, 1e-9);
    EXPECT_DOUBLE_EQ(s.layout.board.width(), world::BOARD * 0.5);
    EXPECT_EQ(s.layout.board_node, QRectF(s.game->geometry()));
    const auto view = s.theme.board_view();
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(view->visible, QSizeF(1280, 720));
    EXPECT_EQ(view->board_centre, s.layout.board.center());
    s.theme.place_board(0);  // no scale leaves the board where it is
    EXPECT_DOUBLE_EQ(s.layout.board_scale, 0.5);
}

TEST(SceneThemeTest, ForestAndRelayoutReachTheScene)
{
    Scene s;
    s.theme.show_forest(false);
    EXPECT_TRUE(s.forest->isHidden());
    s.theme.show_forest(true);
    EXPECT_FALSE(s.forest->isHidden());
    // Hiding and showing each ask for a fit, hence two.
    EXPECT_EQ(s.forest_fits, 2);
    s.theme.relayout();
    // Exactly one also proves that neither setup nor show_forest asked for a relayout.
    EXPECT_EQ(s.relayouts, 1);
    EXPECT_EQ(s.theme.unlocks(), nullptr);
}

}  // namespace
}  // namespace stage::testing
