#include <gtest/gtest.h>

#include <QTextDocument>

#include "ranked/art_bg.h"
#include "ranked/board_skin.h"

namespace {

using ranked::BoardSkin;

// The rows of the move list as plain text, one line per row, cells joined by '|'.
QStringList rows_of(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    QStringList out;
    const QStringList lines = doc.toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& l : lines) out << l.trimmed();
    return out;
}

TEST(BoardSkinMoves, ListByBaseAndEntries)
{
    const struct {
        QStringList san;
        int base;
        QStringList rows;
    } cases[] = {
        {{}, 0, {"LANCES", "A partida começa com as BRANCAS."}},
        {{"Nc6", "Bb5"}, 3, {"LANCES", "2.", "…", "Nc6", "3.", "Bb5"}},
        {{}, 4, {"LANCES", "…"}},
        {{"e4", "e5", "Nf3"}, 0, {"LANCES", "1.", "e4", "e5", "2.", "Nf3"}},
    };
    for (const auto& c : cases) {
        const QString html = BoardSkin::moves_text(c.san, c.base);
        EXPECT_EQ(rows_of(html), c.rows) << c.base << c.san.join(' ').toStdString();
    }
}

TEST(BoardSkinMoves, MarkupInAMoveIsShownAsText)
{
    EXPECT_EQ(BoardSkin::esc(QStringLiteral("Qh5[+]")), "Qh5(+)");
    const QString html = BoardSkin::moves_text({QStringLiteral("<b>x</b>"), QStringLiteral("e5[")}, 0);
    const QStringList rows = rows_of(html);
    EXPECT_TRUE(rows.contains("<b>x</b>"));
    EXPECT_TRUE(rows.contains("e5("));
}

// The margins take the clean strip's scenery, mirrored at the picture's edge and darkened
// with distance; the picture itself is left alone.
TEST(ArtBgFill, MarginsFoldTheCleanStripAndDarkenWithDistance)
{
    QImage pic(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) pic.setPixel(x, y, qRgb(x < 60 ? 40 + x * 3 : 250, y * 2, 90));
    const QRectF clean(0, 20, 60, 80);
    QImage screen(400, 100, QImage::Format_RGB32);
    screen.fill(Qt::magenta);
    ranked::ArtBg::fill(screen, pic, clean, 1.0, QPointF(100, 0));
    // Inside the picture: untouched.
    EXPECT_EQ(QColor(screen.pixel(150, 50)), QColor(Qt::magenta));
    // Left margin, next to the edge: the picture's first columns (mirrored), slightly shaded.
    const QColor near_left(screen.pixel(99, 50));
    EXPECT_NEAR(near_left.red(), 40 * 0.95 * (1 - 0.22 * std::exp(-0.5 / 7)), 6);
    // Right margin: scenery from the clean strip, never the interface columns (red 250).
    for (int x = 300; x < 400; x += 7) EXPECT_LT(qRed(screen.pixel(x, 50)), 230) << x;
    // A shadow along the edge, then darker with distance (blue is the same everywhere).
    const auto blue = [&](double x) { return qBlue(ranked::ArtBg::fill_at(pic, clean, {x, 60})); };
    EXPECT_LT(blue(-2), blue(-30));
    EXPECT_LT(blue(-250), blue(-30));
    // Nothing left unfilled.
    for (int x = 0; x < 400; x += 3)
        for (int y = 0; y < 100; y += 3)
            if (x < 100 || x >= 300) {
                ASSERT_NE(QColor(screen.pixel(x, y)), QColor(Qt::magenta)) << x << "," << y;
            }
}

}  // namespace
