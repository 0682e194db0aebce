/*
 * Checks how a line of text is fitted to a rectangle taken from a reference picture. The
 * rectangle's height gives the starting size, and its width then either shrinks the font or, in
 * squeeze mode, narrows the text at an unchanged size. Expected widths are measured with the
 * label's own font, so the tests do not depend on which font is installed. The last two tests
 * render the widget and look at its pixels.
 */
#include "ui_kit/ref_text.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <memory>

namespace {

using ui_kit::RefText;

// Measures the label's text at any chosen size, with no squeeze applied; the label keeps its own
// size because only the local font is changed.
double width_at(const RefText& text, int size)
{
    QFont f = text.the_font();
    f.setPixelSize(size);
    return QFontMetricsF(f).horizontalAdvance(text.text());
}

TEST(RefTextTest, SizeStartsFromTheCapHeight)
{
    struct Case {
        double height;
        int size;
    };
    // 0: no height given, 64 capped at 40; 17 / 0.715 = 23.8; 4 / 0.715 = 5.6, raised to 8.
    const Case cases[] = {{0, 40}, {17, 23}, {4, 8}, {200, 40}};
    for (const Case& c : cases) {
        // A width of 0 sets no limit, so the size comes from the height alone.
        std::unique_ptr<RefText> text(
            RefText::make(QStringLiteral("OI"), QRectF(0, 0, 0, c.height)));
        EXPECT_EQ(text->font_size(), c.size) << c.height;
        EXPECT_DOUBLE_EQ(text->squeeze(), 1.0);
    }
    EXPECT_DOUBLE_EQ(RefText::cap_of(QStringLiteral("oswald")), 0.8);
    EXPECT_DOUBLE_EQ(RefText::drop_of(QStringLiteral("oswald")), 2.0);
    EXPECT_DOUBLE_EQ(RefText::drop_of(QStringLiteral("default")), 0.0);
}

TEST(RefTextTest, ShrinksToTheWidthWithItsTolerance)
{
    std::unique_ptr<RefText> probe(
        RefText::make(QStringLiteral("JOGAR CONTRA O BOT"), QRectF(0, 0, 0, 28)));
    const int start = probe->font_size();
    // 28 / 0.715 = 39.2, cut to 39.
    ASSERT_EQ(start, 39);
    const double w30 = width_at(*probe, 30);
    // A rectangle as wide as the text at size 30, less the 3 % and 2 pixels of tolerance.
    const double target = (w30 + 0.01 - 2.0) / 1.03;
    std::unique_ptr<RefText> text(
        RefText::make(QStringLiteral("JOGAR CONTRA O BOT"), QRectF(10, 20, target, 28)));
    EXPECT_EQ(text->font_size(), 30);
    EXPECT_NEAR(text->ink_width(), w30, 1e-9);
    // A width that no size fits stops at 8 and runs past.
    std::unique_ptr<RefText> tiny(
        RefText::make(QStringLiteral("JOGAR CONTRA O BOT"), QRectF(0, 0, 5, 28)));
    EXPECT_EQ(tiny->font_size(), 8);
    EXPECT_GT(tiny->ink_width(), 5);
    // set_text fits again.
    text->set_text(QStringLiteral("OK"));
    // The short text returns to the starting size, so fitting begins again from the height and not
    // from the earlier size of 30.
    EXPECT_EQ(text->font_size(), 39);
}

TEST(RefTextTest, SqueezeKeepsTheSizeAndNarrowsWithinItsFloor)
{
    const QString line = QStringLiteral("PARTIDA RANQUEADA");
    std::unique_ptr<RefText> probe(
        RefText::make(line, QRectF(0, 0, 0, 20), QStringLiteral("squeeze")));
    const double w0 = width_at(*probe, probe->font_size());
    struct Case {
        double measure;  // the text's width as a multiple of the limit L
        double squeeze;
    };
    // The squeeze is the limit divided by the text's width, held between 0.55 and 1: 1 / 0.9 is
    // capped at 1.0, 1 / 1.25 = 0.8, and 1 / 2.0 = 0.5 is raised to 0.55, so that text runs past
    // its limit.
    const Case cases[] = {{0.9, 1.0}, {1.25, 0.8}, {2.0, 0.55}};
    for (const Case& c : cases) {
        const double limit = w0 / c.measure;
        const double target = (limit - 2.0) / 1.03;
        std::unique_ptr<RefText> text(
            RefText::make(line, QRectF(0, 0, target, 20), QStringLiteral("squeeze")));
        EXPECT_EQ(text->font_size(), probe->font_size());
        EXPECT_NEAR(text->squeeze(), c.squeeze, 1e-9) << c.measure;
        EXPECT_NEAR(text->ink_width(), w0 * c.squeeze, 1e-6);
    }
}

TEST(RefTextTest, EmptyTextDrawsNothing)
{
    std::unique_ptr<RefText> text(RefText::make(QString(), QRectF(0, 0, 200, 20)));
    EXPECT_DOUBLE_EQ(text->ink_width(), 0.0);
    EXPECT_EQ(text->objectName(), QStringLiteral("RefText"));
    EXPECT_TRUE(text->testAttribute(Qt::WA_TransparentForMouseEvents));
    QImage shot(text->size(), QImage::Format_ARGB32);
    shot.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, so any pixel that is not transparent
    // comes from the text.
    text->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    bool drawn = false;
    for (int y = 0; y < shot.height() && !drawn; ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qAlpha(shot.pixel(x, y))) drawn = true;
    EXPECT_FALSE(drawn);
}

TEST(RefTextTest, CapitalsFillTheRectangleFromItsTop)
{
    std::unique_ptr<RefText> text(RefText::make(QStringLiteral("HHHH"), QRectF(0, 0, 0, 30)));
    // Without the outline, the white rows are the letters alone.
    text->outline_size = 0;
    text->color = Qt::white;
    QImage shot(text->size(), QImage::Format_ARGB32);
    shot.fill(Qt::transparent);
    text->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    // White ink rows, mapped back to the reference rectangle.
    const QPoint origin = text->mapFromParent(QPoint(0, 0));
    int top = -1, bottom = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            // The thresholds skip the faint pixels of smoothed edges.
            if (qAlpha(p) > 128 && qRed(p) > 200) {
                if (top < 0) top = y;
                bottom = y;
            }
        }
    ASSERT_GE(top, 0);
    // Size 40 (30 / 0.715 = 41, capped): the baseline sits 0.715 x 40 below the rectangle's top,
    // so capitals of the game's fonts fill it; the capitals stand above the baseline.
    EXPECT_NEAR(bottom + 1 - origin.y(), 0.715 * text->font_size(), 1.5);
    EXPECT_LT(top, bottom - 20);
}

}  // namespace
