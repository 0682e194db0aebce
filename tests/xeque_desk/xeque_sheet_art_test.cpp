// The painted result sheets and the clean card faces as the table reads them: sizes, the
// windows the portraits show through, the frames over them and the fields the texts go on.

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>
#include <cmath>

#include "xeque/xeque_sheet.h"

namespace xeque {
namespace {

QImage load(const QString& relative)
{
    return QImage(QStringLiteral(VELDOR_GENERATED_ASSETS "/") + relative)
        .convertToFormat(QImage::Format_ARGB32);
}

// The least and the greatest opacity inside a rectangle.
std::pair<int, int> alpha_range(const QImage& img, const QRect& r)
{
    int lo = 255, hi = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            lo = std::min(lo, qAlpha(img.pixel(x, y)));
            hi = std::max(hi, qAlpha(img.pixel(x, y)));
        }
    return {lo, hi};
}

// Mean brightness and its spread inside a rectangle.
std::pair<double, double> tone(const QImage& img, const QRect& r)
{
    double sum = 0, sq = 0;
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); y += 2)
        for (int x = r.left(); x <= r.right(); x += 2) {
            const double v = qGray(img.pixel(x, y));
            sum += v;
            sq += v * v;
            ++n;
        }
    const double mean = sum / n;
    return {mean, std::sqrt(std::max(0.0, sq / n - mean * mean))};
}

QRect inside(const QRectF& r, int by) { return r.toAlignedRect().adjusted(by, by, -by, -by); }

const QString DIR = QStringLiteral("xeque/art/telas/");

TEST(SheetArt, DesktopSheetsAreOpaqueWithDarkWindowsAndLabelledButtons)
{
    for (const QString key : {QStringLiteral("vitoria"), QStringLiteral("derrota")}) {
        SCOPED_TRACE(key.toStdString());
        const QImage sheet = load(DIR + QStringLiteral("r57_%1.png").arg(key));
        ASSERT_EQ(sheet.size(), QSize(1672, 941));
        EXPECT_EQ(alpha_range(sheet, sheet.rect()).first, 255);
        // The portrait and thumbnail windows are dark and even: the table covers them.
        const auto portrait = tone(sheet, inside(SheetSlots::R57_PORTRAIT, 8));
        EXPECT_LT(portrait.first, 60);
        EXPECT_LT(portrait.second, 20);
        for (double top : SheetSlots::R57_ROWS_Y)
            EXPECT_LT(tone(sheet, inside(QRectF(859, top + 2, 70, 70), 6)).first, 60) << top;
        // Each button carries its label: letters make its middle uneven.
        for (const auto& b : SheetSlots::R57_BUTTONS)
            EXPECT_GT(tone(sheet, inside(b.rect, 30)).second, 25) << b.id;
        const QImage blur = load(DIR + QStringLiteral("r57_%1_blur.png").arg(key));
        ASSERT_EQ(blur.size(), sheet.size());
        // Blurred: the button's letters are gone.
        EXPECT_LT(tone(blur, inside(SheetSlots::R57_BUTTONS[0].rect, 30)).second,
                  tone(sheet, inside(SheetSlots::R57_BUTTONS[0].rect, 30)).second / 2);
    }
}

TEST(SheetArt, JewelledFramesAreClearInTheMiddleAndFramedAround)
{
    const QRectF window = SheetSlots::R57_PORTRAIT.translated(-SheetSlots::R57_JEWELS.topLeft());
    for (const QString key : {QStringLiteral("vitoria"), QStringLiteral("derrota")}) {
        SCOPED_TRACE(key.toStdString());
        const QImage frame = load(DIR + QStringLiteral("r57_joias_%1.png").arg(key));
        ASSERT_EQ(frame.size(), QSize(360, 335));
        // Clear but for its rounded corners.
        EXPECT_EQ(alpha_range(frame, inside(window, 10)).second, 0);
        // The band over the window's edge is solid on every side.
        const QRect w = window.toAlignedRect();
        for (const QRect band : {QRect(w.left() - 14, w.center().y(), 10, 1),
                                 QRect(w.right() + 4, w.center().y(), 10, 1),
                                 QRect(w.center().x(), w.top() - 14, 1, 10),
                                 QRect(w.center().x(), w.bottom() + 4, 1, 10)})
            EXPECT_EQ(alpha_range(frame, band).first, 255);
    }
}

TEST(SheetArt, PortraitSheetsHaveClearWindowsAndAreSolidElsewhere)
{
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win);
        const QImage sheet =
            load(DIR + QStringLiteral("r177p_%1.png").arg(win ? "vitoria" : "derrota"));
        ASSERT_EQ(sheet.size(), QSize(941, 2192));
        const SheetSlots::Portrait& s = SheetSlots::p177(win);
        const QPointF core(0, SheetSlots::P177_EXT);
        // Clear to within two pixels of the window's edge, where the avatar grown by 3
        // (thumbnails: 2) still lies under the frame.
        EXPECT_EQ(alpha_range(sheet, inside(s.portrait.translated(core), 2)).second, 0);
        EXPECT_EQ(alpha_range(sheet, s.portrait.translated(core).toAlignedRect().adjusted(-10, -10, 10, -s.portrait.height() - 4)).first, 255);
        for (const QRectF& t : s.thumbs) {
            EXPECT_EQ(alpha_range(sheet, inside(t.translated(core), 2)).second, 0);
            EXPECT_EQ(alpha_range(sheet, QRect(int(t.right()) + 8, int(t.center().y()), 20, 1)).first, 255);
        }
        for (const auto& b : s.buttons)
            EXPECT_EQ(alpha_range(sheet, inside(b.rect.translated(core), 4)).first, 255) << b.id;
        // The extensions above and below the core are painted too.
        EXPECT_EQ(alpha_range(sheet, QRect(0, 0, 941, 250)).first, 255);
        EXPECT_EQ(alpha_range(sheet, QRect(0, 1942, 941, 250)).first, 255);
    }
}

TEST(SheetArt, CleanFacesLeaveFlatFieldsForThePaintedTexts)
{
    // On the 720-wide layout: the name band, the word and caption field, the count's disc
    // and the deck corner, each inset so their gold edges stay out.
    const QRect fields[] = {QRect(100, 760, 520, 70), QRect(80, 880, 560, 80),
                            QRect(90, 90, 44, 44), QRect(596, 78, 66, 52)};
    for (const char* kind : {"rei", "rainha", "cavalo", "peao"}) {
        SCOPED_TRACE(kind);
        const QImage face = load(QStringLiteral("xeque/art/cartas/carta_%1_limpa2.png").arg(kind));
        ASSERT_EQ(face.width(), 720);
        ASSERT_EQ(face.height(), 1008);
        for (const QRect& f : fields) EXPECT_LT(tone(face, f).second, 12) << f.x() << "," << f.y();
    }
}

}  // namespace
}  // namespace xeque
