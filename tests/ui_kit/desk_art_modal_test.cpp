/*
 * Checks the art modal's layout, Escape handling and animated bar against numbers worked out from
 * the window size. A test fills the modal with `begin` and then with labels, buttons or a bar,
 * calls `show_modal`, and reads back scale, geometry or bar value. The window is shared by the
 * modal and `EscStack::handle`, so a resize or a key press goes through it.
 */
#include "ui_kit/desk_art_modal.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QWidget>

#include "ui_kit/outline_label.h"
#include "ui_kit/esc_stack.h"

namespace {

using ui_kit::DeskArtModal;

QImage art(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x20, 0x30, 0x50));
    return image;
}

// The window owns the modal as its parent, so the raw pointer is not deleted here. Both places
// that change the window process pending events before a test reads any geometry.
struct ArtFixture : ::testing::Test {
    QWidget window;
    DeskArtModal* modal = nullptr;

    void SetUp() override
    {
        window.resize(1920, 1080);
        modal = new DeskArtModal(&window);
        window.show();
        QCoreApplication::processEvents();
    }
    void resize(int w, int h)
    {
        window.resize(w, h);
        QCoreApplication::processEvents();
    }
};

// Height is the limit here: 1080 * 0.9 / 1402 is about 0.693, while the width would allow 1920 *
// 0.94 / 1122, about 1.61.
TEST_F(ArtFixture, ScalesToTheHeightAndCentres)
{
    modal->begin(art(1122, 1402), QSizeF(1122, 1402), "found");
    modal->show_modal();
    const double k = 1080 * 0.9 / 1402;
    EXPECT_NEAR(modal->scale_k(), k, 1e-9);
    const QRectF r = modal->art_rect();
    EXPECT_NEAR(r.center().x(), 960, 0.5);
    EXPECT_NEAR(r.center().y(), 540, 0.5);
    EXPECT_NEAR(r.width(), 1122 * k, 1e-6);
}

// At 0.568 the art is about 712 wide on a 640 screen, so some 36 pixels run off each side. That
// stays within the trim, which is 56 / 940 of 712, about 42 pixels a side.
TEST_F(ArtFixture, TrimmedSidesMayRunOffANarrowScreen)
{
    resize(640, 1280);
    modal->begin(art(1254, 1254), QSizeF(1254, 1254), "bot");
    modal->side_trim = 56.0 / 940.0;
    modal->show_modal();
    EXPECT_NEAR(modal->scale_k(), 0.568, 0.001);
    EXPECT_GT(modal->art_rect().width(), 700);
    EXPECT_LT(modal->art_rect().left(), 0);
    // The same screen without a trim keeps the art inside.
    modal->side_trim = 0;
    // The scale follows a changed `side_trim` without another `begin` or `show_modal`.
    EXPECT_NEAR(modal->scale_k(), 640 * 0.94 / 1254, 1e-9);
}

TEST_F(ArtFixture, ItemsFollowTheArtAndTextsShrinkToFit)
{
    modal->begin(art(1000, 1000), QSizeF(1000, 1000), "result_win");
    ui_kit::OutlineLabel* fits = modal->label("OK", QRectF(100, 100, 400, 60), 40);
    ui_kit::OutlineLabel* long_one =
        modal->label(QString(80, 'W'), QRectF(100, 200, 300, 60), 40);
    QPushButton* b = modal->button(QRectF(100, 800, 800, 100), [] {}, "DeskBack", 20);
    modal->show_modal();
    // Here k is 1080 * 0.9 / 1000 = 0.972, so the 40 pixel text becomes 39 and its outline 5. The
    // 80 letters get only about 292 pixels, which drives their font down to the minimum.
    const double k = modal->scale_k();
    const QPointF o = modal->art_rect().topLeft();
    EXPECT_NEAR(b->geometry().x(), o.x() + 100 * k, 1.0);
    EXPECT_NEAR(b->geometry().width(), 800 * k, 1.0);
    EXPECT_EQ(fits->font().pixelSize(), int(std::lround(40 * k)));
    EXPECT_EQ(long_one->font().pixelSize(), DeskArtModal::MIN_TEXT_PX);
    EXPECT_EQ(fits->outline_width(), std::max(2, int(std::lround(fits->font().pixelSize() * 0.12))));
    // A new size lays everything out again.
    resize(1280, 720);
    EXPECT_NEAR(b->geometry().width(), 800 * modal->scale_k(), 1.0);
}

// The exit is found by its name and not by its place: "DeskBack" is added second and is still the
// one pressed. The second `begin` must drop the earlier buttons, or Escape would still find that
// exit.
TEST_F(ArtFixture, EscapePressesTheExitHotspotOrNothing)
{
    int back = 0, other = 0;
    modal->begin(art(800, 800), QSizeF(800, 800), "result_loss");
    modal->button(QRectF(0, 0, 100, 100), [&] { ++other; }, "DeskRematch");
    modal->button(QRectF(0, 200, 100, 100), [&] { ++back; }, "DeskBack");
    modal->show_modal();
    EXPECT_TRUE(modal->esc_open());
    EXPECT_TRUE(ui_kit::EscStack::handle(&window));
    EXPECT_EQ(back, 1);
    EXPECT_EQ(other, 0);
    // A screen without an exit hotspot is not closed by Escape.
    modal->begin(art(800, 800), QSizeF(800, 800), "found");
    modal->button(QRectF(0, 0, 100, 100), [&] { ++other; }, "DeskAccept");
    modal->show_modal();
    EXPECT_FALSE(modal->esc_open());
    EXPECT_FALSE(ui_kit::EscStack::handle(&window));
    modal->close();
    EXPECT_FALSE(modal->is_open());
}

TEST_F(ArtFixture, TheBarRunsInNineTenthsOfASecond)
{
    modal->begin(art(800, 800), QSizeF(800, 800), "result_loss");
    modal->bar(QRectF(100, 500, 600, 30), 100, 20);
    modal->show_modal();
    EXPECT_DOUBLE_EQ(modal->bar_value(), 100);
    // A steady run would be at 60 halfway through, so a value from 20 to 40 shows that the bar
    // moves fast first and slows down.
    for (int i = 0; i < 27; ++i) modal->advance(1.0 / 60);  // 0.45 s: past most of the way
    EXPECT_LT(modal->bar_value(), 40);
    EXPECT_GT(modal->bar_value(), 20);
    // 67 steps make about 1.12 s, past the end, and the value must rest exactly on its target.
    for (int i = 0; i < 40; ++i) modal->advance(1.0 / 60);
    EXPECT_DOUBLE_EQ(modal->bar_value(), 20);
    modal->bar(QRectF(100, 500, 600, 30), 40, 40);
    EXPECT_DOUBLE_EQ(modal->bar_value(), 40);
    // Values are held to the 0 to 100 scale, so 140 ends at 100, and one step longer than the
    // whole run does not overshoot.
    modal->bar(QRectF(100, 500, 600, 30), -5, 140);
    modal->advance(2);
    EXPECT_DOUBLE_EQ(modal->bar_value(), 100);
}

}  // namespace
