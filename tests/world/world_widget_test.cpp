#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include "cosmetics/league_board.h"
#include "cosmetics/theme_catalog.h"
#include "empty_assets_world.h"
#include "fakes.h"
#include "platform/asset_locator.h"
#include "platform/frame_clock.h"
#include "render_dump.h"
#include "world/forest_environment.h"
#include "world/world.h"

namespace {

using chess::Cell;
using world::World;
using world_test::sq;

class WorldWidget : public world_test::EmptyAssetsWorld {
protected:
    QImage render()
    {
        QImage image(world->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        world->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    static QColor at(const QImage& image, QPointF p) { return image.pixelColor(p.toPoint()); }
};

TEST_F(WorldWidget, FallbackSquaresAndPiecesStandOnTheirCells)
{
    const QImage image = render();
    // a8 is light, b8 dark (flat fallback squares, probed on the empty third row).
    const QColor light = at(image, model().square_center(sq("a6")));
    const QColor dark = at(image, model().square_center(sq("b6")));
    EXPECT_GT(light.lightness(), dark.lightness() + 40);
    // A White piece is a cream disc, a Black one a dark disc, left of the letter.
    const QPointF white_disc = model().square_center(sq("e1")) + QPointF(-13, 4);
    const QPointF black_disc = model().square_center(sq("e8")) + QPointF(-13, 4);
    EXPECT_GT(at(image, white_disc).lightness(), 190);
    EXPECT_LT(at(image, black_disc).lightness(), 60);
}

TEST_F(WorldWidget, SelectionDrawsAGoldFrame)
{
    model().click_cell(sq("g1"));
    const QImage image = render();
    const QRectF cell = model().geometry().cell_rect(sq("g1"));
    const QColor frame = at(image, QPointF(cell.left() + 6.5, cell.center().y()));
    EXPECT_GT(frame.red(), 200);
    EXPECT_GT(frame.green(), 160);
    EXPECT_LT(frame.blue(), 140);
    // Its targets get gold dots on empty cells.
    const QColor dot = at(image, model().square_center(sq("f3")));
    EXPECT_GT(dot.red(), 200);
    EXPECT_LT(dot.blue(), 140);
}

TEST_F(WorldWidget, CheckGlowsRedOnTheKing)
{
    model().apply_move(sq("e2"), sq("e4"));
    model().apply_move(sq("f7"), sq("f6"));
    model().apply_move(sq("d1"), sq("h5"));
    ASSERT_EQ(model().check_square(), sq("e8"));
    const QImage image = render();
    const QRectF cell = model().geometry().cell_rect(sq("e8"));
    const QColor rim = at(image, QPointF(cell.left() + 4, cell.top() + 30));
    EXPECT_GT(rim.red(), 180);
    EXPECT_LT(rim.green(), 90);
    // The same place on a quiet square is not red.
    const QRectF quiet = model().geometry().cell_rect(sq("a6"));
    const QColor plain = at(image, QPointF(quiet.left() + 4, quiet.top() + 30));
    EXPECT_GT(plain.green(), 120);
}

TEST_F(WorldWidget, BlackSeatSeesA8AtTheBottomRight)
{
    world_test::FakeDriver driver(model());
    driver.human_color = chess::BLACK;
    model().attach_driver(&driver);
    driver.write();
    const QImage image = render();
    // The Black king (e8) now stands on the fourth cell from the right of the bottom row.
    const QPointF bottom_row = world::BoardGeometry(true).square_center(sq("e8")) + QPointF(-13, 4);
    EXPECT_NEAR(bottom_row.y(), 186 + 7.5 * 75 + 4, 1e-9);
    EXPECT_LT(at(image, bottom_row).lightness(), 60);
}

TEST_F(WorldWidget, FlyingPieceIsDrawnLiftedOnItsPath)
{
    model().click_cell(sq("a2"));
    model().click_cell(sq("a4"));
    // Half of the flight: the pawn is between a2 and a4, lifted by 12 units.
    world->advance(model().animation.move_anim_len / 2.0);
    const QImage image = render();
    const QPointF mid = (model().square_center(sq("a2")) + model().square_center(sq("a4"))) / 2.0;
    // A pawn's fallback disc sits about 10 units below its centre; cream has a high blue.
    const QPointF disc(-9, 10);
    EXPECT_GT(at(image, mid + QPointF(0, -12) + disc).blue(), 180);
    // Not yet drawn on its target.
    EXPECT_LT(at(image, model().square_center(sq("a4")) + disc).blue(), 170);
}

TEST_F(WorldWidget, PromotionPanelDimsTheBoardAndShowsTheChoices)
{
    model().pieces.clear();
    model().pieces.set(sq("b7"), chess::Piece::from_code("wP"));
    model().pieces.set(sq("h1"), chess::Piece::from_code("wK"));
    model().pieces.set(sq("e8"), chess::Piece::from_code("bK"));
    model().apply_move(sq("b7"), sq("b8"));
    const QImage before_dim = render();
    ASSERT_TRUE(model().promotion_pending);
    // Outside the panel the board is dimmed.
    EXPECT_LT(at(before_dim, model().square_center(sq("a1"))).lightness(), 110);
    // Each choice area shows a White piece disc.
    const QRectF queen = world::BoardModel::promotion_choice_rect(0);
    EXPECT_GT(at(before_dim, queen.center() + QPointF(-13, 3 + 4)).lightness(), 190);
}

TEST_F(WorldWidget, StatusLineIsDrawnUnderTheBoardOnceStarted)
{
    const QImage started = render();
    const QColor panel = at(started, QPointF(512, 855));
    EXPECT_LT(panel.lightness(), 60);
    EXPECT_GT(panel.green(), panel.red());
    model().hide_status = true;
    const QImage hidden = render();
    EXPECT_EQ(at(hidden, QPointF(512, 855)), QColor(Qt::black));
}

TEST_F(WorldWidget, AHeldMoveLooksExactlyLikeAPremoveWithPremovesOff)
{
    world_test::FakeDriver driver(model());
    model().attach_driver(&driver);
    driver.play({sq("e2"), sq("e4"), 'Q'}, false);
    driver.play({sq("e7"), sq("e5"), 'Q'}, false);
    model().clear_last_move();
    driver.interact = false;
    model().click_cell(sq("g1"));
    model().click_cell(sq("f3"));
    ASSERT_EQ(model().premove_to, sq("f3"));
    const QImage premove = test_render::grab(world.get(), "premove_stored");

    model().clear_premove();
    model().set_premove_enabled(false);
    driver.interact = true;
    model().hold_move(sq("g1"), sq("f3"));
    const QImage held = test_render::grab(world.get(), "held_move");
    EXPECT_TRUE(held == premove);
    // The knight shows on f3 and not on g1: drawn where it is going, not as played.
    const QPointF disc(-13, 4);
    EXPECT_GT(at(held, model().square_center(sq("f3")) + disc).lightness(), 190);
    EXPECT_LT(at(held, model().square_center(sq("g1")) + disc).lightness(), 190);
    EXPECT_EQ(model().pieces.at(sq("g1")).code(), "wN");
    model().detach_driver(&driver);
}

TEST_F(WorldWidget, ForestEnvironmentIsTheBoardsChildShownOnlyForWood)
{
    auto* env = world->findChild<world::ForestEnvironment*>(QStringLiteral("ForestEnvironment"));
    ASSERT_NE(env, nullptr);
    EXPECT_TRUE(env->isVisibleTo(world.get()));
    world->set_visual_theme(QStringLiteral("silver"));
    EXPECT_FALSE(env->isVisibleTo(world.get()));
    // Silver squares come from its palette.
    const QImage image = render();
    const QColor a6 = at(image, model().square_center(sq("a6")));
    EXPECT_NEAR(a6.red(), 0xdc, 6);
    EXPECT_NEAR(a6.blue(), 0xe2, 6);
    world->set_visual_theme(QStringLiteral("wood"));
    EXPECT_TRUE(env->isVisibleTo(world.get()));
}

TEST_F(WorldWidget, BoardColourLayerRecoloursTheWoodAndHidesAgain)
{
    EXPECT_EQ(world->findChild<QWidget*>(QStringLiteral("BoardColors")), nullptr);
    world->set_board_color_material(
        World::BoardColorMaterial{QColor(40, 90, 220), QColor(200, 30, 30), QImage()});
    auto* layer = world->findChild<QWidget*>(QStringLiteral("BoardColors"));
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isVisibleTo(world.get()));
    QImage image = render();
    const QColor light = at(image, model().square_center(sq("a6")));  // (x + y) even
    const QColor dark = at(image, model().square_center(sq("b6")));
    EXPECT_GT(light.blue(), light.red());
    EXPECT_GT(dark.red(), dark.blue());
    // A new material replaces the old colours at once.
    world->set_board_color_material(
        World::BoardColorMaterial{QColor(30, 200, 30), QColor(20, 20, 20), QImage()});
    image = render();
    EXPECT_GT(at(image, model().square_center(sq("a6"))).green(), 150);
    world->set_board_color_material(std::nullopt);
    EXPECT_FALSE(layer->isVisibleTo(world.get()));
    EXPECT_EQ(world->findChildren<QWidget*>(QStringLiteral("BoardColors")).size(), 1);
}

TEST_F(WorldWidget, FrameClockDrivesTheAnimation)
{
    platform::FrameClock clock;
    world->setup(clock);
    model().click_cell(sq("b1"));
    model().click_cell(sq("c3"));
    ASSERT_TRUE(model().animation.running());
    clock.step(0.3);
    EXPECT_NEAR(model().animation.move_anim_t, 0.3 / model().animation.move_anim_len, 1e-9);
    clock.step(0.3);
    EXPECT_FALSE(model().animation.running());
}

// ---------------------------------------------------------------- through the real input path

class WorldInput : public WorldWidget {
protected:
    void SetUp() override
    {
        world = std::make_unique<World>();
        world->resize(900, 700);  // scaled and letterboxed, so the mapping is really used
        world->show();
    }

    QPoint widget_point(const char* cell)
    {
        return world->to_widget(model().square_center(sq(cell))).toPoint();
    }

    void click(const char* cell)
    {
        QTest::mouseClick(world.get(), Qt::LeftButton, {}, widget_point(cell));
    }

    void drag(const char* from, const char* to)
    {
        const QPointF a = widget_point(from);
        const QPointF b = widget_point(to);
        send(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, (a + b) / 2.0, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
    }

    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, at, world->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(world.get(), &e);
    }
};

TEST_F(WorldInput, ScholarsMatePlayedWithMouseAndKeys)
{
    // The start control, then a mix of clicks and drags for both sides.
    const QRectF start = model().start_button;
    QTest::mouseClick(world.get(), Qt::LeftButton, {}, world->to_widget(start.center()).toPoint());
    ASSERT_TRUE(model().game_started);
    drag("e2", "e4");
    EXPECT_FALSE(model().animation.running());  // dropped by hand: no flight
    click("e7");
    click("e5");
    click("d1");
    click("h5");
    drag("b8", "c6");
    click("f1");
    click("c4");
    click("g8");
    click("f6");
    drag("h5", "f7");
    EXPECT_TRUE(model().game_over);
    EXPECT_EQ(model().status, QStringLiteral("XEQUE-MATE! BRANCAS VENCEM"));
    // The status line is on screen.
    const QImage image = render();
    const QPointF panel = world->to_widget(QPointF(512, 855));
    EXPECT_LT(image.pixelColor(panel.toPoint()).lightness(), 60);
    // R starts again.
    QTest::keyClick(world.get(), Qt::Key_R);
    EXPECT_FALSE(model().game_over);
    EXPECT_EQ(model().pieces.size(), 32);
}

TEST_F(WorldInput, ShortPointerWobbleIsAClick)
{
    model().game_started = true;
    const QPointF a = widget_point("g1");
    send(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
    // 4 widget pixels are about 4.4 board units at this scale: under the threshold.
    send(QEvent::MouseMove, a + QPointF(4, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(model().dragging);
    send(QEvent::MouseButtonRelease, a + QPointF(4, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(model().selected, sq("g1"));
}

TEST_F(WorldInput, AltEnterAsksForFullscreen)
{
    model().game_started = true;
    int asked = 0;
    QObject::connect(&model(), &world::BoardModel::fullscreen_toggle_requested, [&] { ++asked; });
    QTest::keyClick(world.get(), Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(asked, 1);
}

}  // namespace

TEST_F(WorldWidget, LeagueThemesDrawTheLeagueFrameOutsideTheSquares)
{
    world->set_visual_theme(QStringLiteral("esmeralda"));
    const QImage image = render();
    const QRectF board = world::BoardGeometry::board_rect();
    // Mid-band on the left edge, between the column marks: the league frame's dark fill.
    const QColor band = at(image, QPointF(board.left() - 9, board.center().y() + 0.5 * 64));
    EXPECT_EQ(band, QColor::fromRgb(cosmetics::LeagueBoard::FILL));
    // A plain palette theme keeps the narrow metal rim instead.
    world->set_visual_theme(QStringLiteral("prata"));
    const QImage plain = render();
    EXPECT_EQ(at(plain, QPointF(board.left() - 6, board.center().y() + 32)),
              QColor(0x24, 0x2c, 0x33));
}
