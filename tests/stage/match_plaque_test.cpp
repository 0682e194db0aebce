/*
 * Feeds a MatchPlaque through set_info and checks what comes out: the texts and pip count it
 * derives, the size it takes, the pixels it paints and how often it draws its face. The table
 * cases read derived values directly, while the render tests look at pictures. The last test keeps
 * one plaque through all its steps, so its face_draws numbers are running totals that depend on
 * the order of those steps.
 */
#include "stage/match_plaque.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "render_dump.h"

namespace {

using stage::MatchPlaque;

struct PlaqueCase {
    const char* level;
    const char* label;
    const char* main_text;
    int pips;
};

class PlaqueTest : public ::testing::TestWithParam<PlaqueCase> {};

TEST_P(PlaqueTest, MainTextAndPips)
{
    const PlaqueCase c = GetParam();
    MatchPlaque plaque;
    // The side goes in as lower case, so the BRANCAS check below proves the upper-casing.
    plaque.set_info(c.level, QString::fromUtf8(c.label), "brancas", QImage());
    EXPECT_EQ(plaque.main_text(), QString::fromUtf8(c.main_text));
    EXPECT_EQ(plaque.filled_pips(), c.pips);
    EXPECT_EQ(plaque.has_pips(), c.pips > 0);
    EXPECT_EQ(plaque.side_name, "BRANCAS");
    // Content width: 34 + left + 44 + right + 34, and the widget takes it at 62 px high.
    EXPECT_EQ(plaque.width(), plaque.content_width());
    EXPECT_EQ(plaque.height(), MatchPlaque::HEIGHT);
    EXPECT_NEAR(plaque.content_width(), 112 + plaque.left_width() + plaque.right_width(), 1.0);
}

// "Ferro" gains the BOT prefix, but "BOT MADEIRA" already has it and must not get a second one.
// "fácil" shows that accented letters are upper-cased too. The last two levels have no pips, which
// makes has_pips() false.
INSTANTIATE_TEST_SUITE_P(Levels, PlaqueTest,
                         ::testing::Values(PlaqueCase{"easy", "fácil", "BOT FÁCIL", 1},
                                           PlaqueCase{"hard", "DIFÍCIL", "BOT DIFÍCIL", 3},
                                           PlaqueCase{"expert", "EXPERT", "BOT EXPERT", 4},
                                           PlaqueCase{"madeira", "BOT MADEIRA", "BOT MADEIRA", 0},
                                           PlaqueCase{"ferro", "Ferro", "BOT FERRO", 0}));

TEST(PlaqueRender, PipsAreFilledUpToTheLevel)
{
    QWidget window;
    QPalette night = window.palette();
    night.setColor(QPalette::Window, QColor(0x20, 0x30, 0x28));
    window.setPalette(night);
    window.setAutoFillBackground(true);
    window.resize(700, 100);
    auto* plaque = new MatchPlaque(&window);
    QImage king(26, 26, QImage::Format_ARGB32);
    king.fill(QColor(0xf0, 0xf0, 0xf0));
    plaque->set_info("hard", "DIFÍCIL", "PRETAS", king);
    plaque->move(10, 10);
    window.show();
    const QImage shot = test_render::grab(&window, "plaque_hard");
    // Pip centres: 14 px after the main text, 13 px apart, at y 40.
    QFont f = QFont();
    // This x is inside the plaque and comes to left_width() - 12; the sampling below adds the
    // plaque's own offset of 10.
    const double first = 34 + plaque->left_width() - 60 + 14;
    int filled = 0;
    for (int i = 0; i < 4; ++i) {
        const QColor c = shot.pixelColor(QPoint(int(10 + first + 13 * i), 10 + 40));
        // A lit pip has red from 221 to 255 and green from 183 to 229; blue is not looked at.
        if (std::abs(c.red() - 0xf4) < 24 && std::abs(c.green() - 0xce) < 24) ++filled;
    }
    EXPECT_EQ(filled, 3);
}

// The face is kept between frames and drawn anew only when something shown changes; the kept
// face looks exactly like the new one.
TEST(PlaqueRender, TheFaceIsKeptUntilItsContentOrSizeChanges)
{
    MatchPlaque plaque;
    plaque.set_info("easy", "FÁCIL", "BRANCAS", QImage());
    const auto frame = [&plaque] {
        // The size is read on each call, so the picture follows the resize further down.
        QImage img(plaque.size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(QColor(0x20, 0x30, 0x28));
        plaque.render(&img);
        return img;
    };
    const QImage first = frame();
    EXPECT_EQ(frame(), first);
    EXPECT_EQ(plaque.face_draws(), 1);

    plaque.set_info("hard", "DIFÍCIL", "BRANCAS", QImage());
    const QImage hard = frame();
    EXPECT_EQ(plaque.face_draws(), 2);
    EXPECT_NE(hard, first);

    // A field set directly is seen too.
    plaque.side_name = "PRETAS";
    frame();
    EXPECT_EQ(plaque.face_draws(), 3);

    plaque.resize(plaque.width() + 40, MatchPlaque::HEIGHT);
    EXPECT_EQ(frame().width(), plaque.width());
    EXPECT_EQ(plaque.face_draws(), 4);

    QImage king(26, 26, QImage::Format_ARGB32);
    king.fill(Qt::white);
    // Level, label and side repeat what the plaque already holds; the king picture is the new
    // content.
    plaque.set_info("hard", "DIFÍCIL", "PRETAS", king);
    frame();
    EXPECT_EQ(plaque.face_draws(), 5);
}

}  // namespace
