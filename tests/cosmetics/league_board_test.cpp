#include "cosmetics/league_board.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>

namespace cosmetics {
namespace {

// The board's own geometry: squares from (210, 186), side 600, drawn one unit per pixel.
const QPointF ORIGIN(210, 186);
constexpr double SIDE = 600;
const QColor ACCENT(0xa5, 0xdb, 0xe7);

QImage frame(const char* theme, bool antialias = true)
{
    QImage img(1024, 1024, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, antialias);
    LeagueBoard::draw_frame(p, ORIGIN, SIDE, QString::fromLatin1(theme), ACCENT);
    return img;
}

QImage box(const QImage& img, QPointF centre, int half)
{
    return img.copy(int(centre.x()) - half, int(centre.y()) - half, 2 * half, 2 * half);
}

TEST(LeagueBoard, BandAndOutlinesAreTheAccentShades)
{
    const QImage img = frame("platina");
    const int y = 486;  // the left edge's middle, away from every mark
    // The frame's edge is at x 192: an 8-wide line on it, a 2-wide one 5 inside, a 2-wide one
    // 12 inside, the band's fill between them.
    EXPECT_EQ(img.pixel(191, y), LeagueBoard::darkened(ACCENT, 50).rgb());
    EXPECT_EQ(img.pixel(196, y), ACCENT.rgb());
    EXPECT_EQ(img.pixel(200, y), QColor(LeagueBoard::FILL).rgb());
    EXPECT_EQ(img.pixel(203, y), LeagueBoard::darkened(ACCENT, 25).rgb());
    EXPECT_EQ(img.pixel(208, y), QColor(LeagueBoard::FILL).rgb());
    // The fill runs on under the squares, which cover it; nothing beyond the outer line.
    EXPECT_EQ(img.pixel(211, y), QColor(LeagueBoard::FILL).rgb());
    EXPECT_EQ(img.pixel(510, 486), QColor(LeagueBoard::FILL).rgb());
    EXPECT_EQ(qAlpha(img.pixel(185, y)), 0);
    // The other three sides reach the same distance.
    EXPECT_EQ(img.pixel(831, y), LeagueBoard::darkened(ACCENT, 50).rgb());
    EXPECT_EQ(img.pixel(510, 167), LeagueBoard::darkened(ACCENT, 50).rgb());
    EXPECT_EQ(img.pixel(510, 804), LeagueBoard::darkened(ACCENT, 50).rgb());
}

TEST(LeagueBoard, DarkeningScalesEachChannel)
{
    const QColor c = LeagueBoard::darkened(QColor(200, 100, 40), 25);
    EXPECT_EQ(c.red(), 150);
    EXPECT_EQ(c.green(), 75);
    EXPECT_EQ(c.blue(), 30);
}

TEST(LeagueBoard, SquareCornersCarryADarkCentre)
{
    const QImage img = frame("mestre", false);
    for (const QPoint c :
         {QPoint(192, 168), QPoint(828, 168), QPoint(192, 804), QPoint(828, 804)}) {
        EXPECT_EQ(img.pixel(c), LeagueBoard::darkened(ACCENT, 65).rgb()) << c.x() << "," << c.y();
        EXPECT_EQ(img.pixel(c + QPoint(7, 0)), ACCENT.rgb());
        EXPECT_EQ(img.pixel(c + QPoint(-7, -7)), ACCENT.rgb());
    }
}

struct DiamondCase {
    const char* theme;
    int radius;
};

class DiamondCorners : public ::testing::TestWithParam<DiamondCase> {};

TEST_P(DiamondCorners, AreCrossedByAWhiteLine)
{
    const QImage img = frame(GetParam().theme, false);
    const int r = GetParam().radius;
    for (const QPoint c : {QPoint(192, 168), QPoint(828, 804)}) {
        EXPECT_EQ(img.pixel(c + QPoint(0, 4)), QColor(Qt::white).rgb());
        EXPECT_EQ(img.pixel(c + QPoint(r - 3, 0)), ACCENT.rgb());
        // Outside the diamond's tip the frame's own lines show again.
        EXPECT_NE(img.pixel(c + QPoint(-r - 2, 0)), ACCENT.rgb());
        // The square corner's diagonal is not part of a diamond.
        EXPECT_NE(img.pixel(c + QPoint(-7, -7)), ACCENT.rgb());
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, DiamondCorners,
                         ::testing::Values(DiamondCase{"esmeralda", 10},
                                           DiamondCase{"diamante", 10},
                                           DiamondCase{"challenger", 13}),
                         [](const auto& info) { return std::string(info.param.theme); });

// Column marks sit above and below each column's centre, 12 outside the squares, and only
// there; their shape is the theme's.
TEST(LeagueBoard, MarksStandOnEveryColumnAndOnlyThere)
{
    const QImage img = frame("platina", false);
    for (int i = 0; i < 8; ++i) {
        const int x = int(ORIGIN.x() + (i + 0.5) * SIDE / 8);
        EXPECT_EQ(img.pixel(x, 175), ACCENT.rgb()) << i;  // top bar, below the inner line
        EXPECT_EQ(img.pixel(x, 797), ACCENT.rgb()) << i;  // bottom bar, above it
        // Between two columns the band is bare there.
        if (i < 7) {
            EXPECT_EQ(img.pixel(int(ORIGIN.x() + (i + 1) * SIDE / 8), 175),
                      QColor(LeagueBoard::FILL).rgb());
        }
    }
}

TEST(LeagueBoard, EachThemeHasItsOwnMark)
{
    const QPointF mark(ORIGIN.x() + SIDE / 16, ORIGIN.y() + SIDE + LeagueBoard::MARK_OFFSET);
    const char* themes[] = {"mestre", "grande_mestre", "esmeralda", "challenger", "platina"};
    std::vector<QImage> marks;
    for (const char* t : themes) marks.push_back(box(frame(t), mark, 8));
    for (size_t a = 0; a < marks.size(); ++a)
        for (size_t b = a + 1; b < marks.size(); ++b)
            EXPECT_NE(marks[a], marks[b]) << themes[a] << " vs " << themes[b];
    // Themes without their own mark share the plain bar.
    EXPECT_EQ(box(frame("fundador"), mark, 8), marks.back());
    EXPECT_EQ(box(frame("club"), mark, 8), marks.back());
}

TEST(LeagueBoard, LeavesThePainterAsItWas)
{
    QImage img(64, 64, QImage::Format_ARGB32);
    QPainter p(&img);
    p.setPen(QPen(Qt::red, 3));
    p.setBrush(Qt::green);
    LeagueBoard::draw_frame(p, QPointF(20, 20), 24, u"challenger", ACCENT);
    EXPECT_EQ(p.pen().color(), QColor(Qt::red));
    EXPECT_EQ(p.pen().widthF(), 3.0);
    EXPECT_EQ(p.brush().color(), QColor(Qt::green));
}

}  // namespace
}  // namespace cosmetics
