#include "social/emote_banner.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "emote/emote_fx.h"
#include "platform/fonts.h"
#include "render_dump.h"

namespace {

using social::EmoteBanner;

class Banner : public testing::Test {
protected:
    static void SetUpTestSuite() { platform::Fonts::apply(); }
};

TEST(BannerSplit, CutsAtTheBlankNearestTheMiddle)
{
    const struct {
        const char* text;
        QStringList want;
    } cases[] = {
        {"BOA JOGADA!", {"BOA", "JOGADA!"}},
        {"OLÁ!", {}},
        {"", {}},
        {"A B C", {"A", "B C"}},  // blanks at 1 and 3 tie around 2: the earlier wins
        {"MATE VEM AÍ", {"MATE", "VEM AÍ"}},
        {"O REI CHEGOU!", {"O REI", "CHEGOU!"}},
        {"QUE JOGADA", {"QUE", "JOGADA"}},
        {"DE NOVO?", {"DE", "NOVO?"}},
        {" X", {"", "X"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EmoteBanner::split(QString::fromUtf8(c.text)), c.want) << c.text;
}

bool fits(const QStringList& lines, int px, const QSizeF& room)
{
    const QFontMetricsF fm(platform::Fonts::title_font(px, QFont::Bold));
    double widest = 0;
    for (const QString& l : lines) widest = std::max(widest, fm.horizontalAdvance(l));
    return widest <= room.width() && EmoteBanner::line_height(px, int(lines.size())) * lines.size() <= room.height();
}

// The chosen size is the largest that fits the plate (or 6), the phrase is upper case, and it
// takes two lines only when they win clearly.
TEST_F(Banner, FitsThePhraseToThePlate)
{
    const struct {
        const char* phrase;
        double height;
        int lines;  // 0: either, checked by the rule alone
        int px;     // 0: any that obeys the rule
    } cases[] = {
        {"Olá!", 208, 1, 62},  // short: the largest size
        {"Olá!", 84, 1, 25},
        {"Interessante!", 208, 1, 0},  // one word is never split
        {"Interessante!", 44, 1, 0},
        {"Boa jogada!", 208, 0, 0},
        {"Boa jogada!", 84, 0, 0},
        {"Mate vem aí", 44, 0, 0},
        {"O rei chegou!", 64, 0, 0},
        {"Que jogada", 160, 0, 0},
        {"Uma frase comprida demais para caber em qualquer placa deste tamanho", 44, 0, 6},
        {"Supercalifragilisticexpialidocious-e-ainda-mais", 44, 1, 6},  // may pass the plate
    };
    for (const auto& c : cases) {
        const QString phrase = QString::fromUtf8(c.phrase);
        const EmoteBanner::Fit f = EmoteBanner::fit(phrase, c.height);
        const double u = c.height / 208;
        const int o = std::max(1, int(std::lround(4 * u)));
        const QSizeF room(344 * u - 2 * o, 100 * u);
        const int largest = std::max(6, int(std::floor(62 * u)));
        SCOPED_TRACE(c.phrase);
        EXPECT_EQ(f.outline, o);
        EXPECT_EQ(f.lines.join(' '), phrase.toUpper());
        if (c.lines) { EXPECT_EQ(f.lines.size(), c.lines); }
        if (c.px) { EXPECT_EQ(f.px, c.px); }
        // Largest that fits: it fits (unless at 6) and one more does not (unless the top).
        if (f.px > 6) { EXPECT_TRUE(fits(f.lines, f.px, room)); }
        if (f.px < largest) { EXPECT_FALSE(fits(f.lines, f.px + 1, room)); }
        // Two lines only when they clearly beat one.
        const int one = EmoteBanner::best_size({phrase.toUpper()}, room, largest);
        const QStringList halves = EmoteBanner::split(phrase.toUpper());
        const int two = halves.isEmpty() ? 0 : EmoteBanner::best_size(halves, room, largest);
        const bool want_two = two > 0 && (two > 1.5 * one || (one < 10 && two > one));
        EXPECT_EQ(f.lines.size(), want_two ? 2 : 1) << one << " vs " << two;
    }
}

// Where the two rules meet: two lines need 1.5 times the one-line size, or, when one line
// falls below 10, any larger size.
TEST_F(Banner, TwoWordsSplitOnlyWhenTheTwoLineSizeWinsClearly)
{
    const struct {
        const char* phrase;
        double height;
        QStringList lines;
        int px;
    } cases[] = {
        {"Sensacional inacreditável", 208, {"SENSACIONAL", "INACREDITÁVEL"}, 39},  // 39 > 1.5 x 20
        {"Interessantíssima partida", 208, {"INTERESSANTÍSSIMA PARTIDA"}, 21},    // 30 < 1.5 x 21
        {"Interessantíssima partida", 84, {"INTERESSANTÍSSIMA", "PARTIDA"}, 12},  // 8 < 10
        {"Espetacular demais", 84, {"ESPETACULAR DEMAIS"}, 11},                   // 16 < 1.5 x 11
        {"Respeito total", 44, {"RESPEITO TOTAL"}, 8},                            // a tie stays
        {"Parabéns parabéns", 44, {"PARABÉNS", "PARABÉNS"}, 8},                   // 8 > 6
        {"Boa jogada!", 208, {"BOA JOGADA!"}, 47},
    };
    for (const auto& c : cases) {
        const EmoteBanner::Fit f = EmoteBanner::fit(QString::fromUtf8(c.phrase), c.height);
        EXPECT_EQ(f.lines, c.lines) << c.phrase << " at " << c.height;
        EXPECT_EQ(f.px, c.px) << c.phrase << " at " << c.height;
    }
}

TEST_F(Banner, SizedFromItsHeightWithTheIconOnTheMedal)
{
    for (double h : {44.0, 84.0, 208.0}) {
        SCOPED_TRACE(h);
        std::unique_ptr<EmoteBanner> b(EmoteBanner::make("Olá!", "emote_ola", h));
        const double u = h / 208;
        EXPECT_EQ(b->objectName(), "EmoteBanner");
        EXPECT_TRUE(b->testAttribute(Qt::WA_TransparentForMouseEvents));
        EXPECT_EQ(b->size(), QSize(int(std::lround(640 * u)), int(std::lround(h))));
        ASSERT_NE(b->icon(), nullptr);
        EXPECT_EQ(b->icon()->emote_id, "emote_ola");
        const int side = int(std::lround(1.62 * 69 * u));
        EXPECT_EQ(b->icon()->size(), QSize(side, side));
        EXPECT_NEAR(QRectF(b->icon()->geometry()).center().x(), 129 * u, 1.0);
        EXPECT_NEAR(QRectF(b->icon()->geometry()).center().y(), 119 * u, 1.0);
        // The block sits in the middle of the plate, each line on whole units.
        const auto origins = b->line_origins();
        ASSERT_EQ(origins.size(), b->text_fit().lines.size());
        for (const QPointF& o : origins) {
            EXPECT_EQ(o.x(), std::round(o.x()));
            EXPECT_EQ(o.y(), std::round(o.y()));
            EXPECT_GT(o.x(), 224 * u - 2);
        }
    }
    std::unique_ptr<EmoteBanner> bare(EmoteBanner::make("Olá!", "", 84));
    EXPECT_EQ(bare->icon(), nullptr);
    EXPECT_EQ(bare->findChild<emote::EmoteFx*>(), nullptr);
}

bool is_gold(QRgb c)
{
    return qRed(c) > 170 && qGreen(c) > 120 && qBlue(c) < 150 && qRed(c) > qBlue(c) + 60;
}

int count(const QImage& img, const QRect& r, bool (*test)(QRgb))
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += test(img.pixel(x, y));
    return n;
}

// Drawn offscreen: the gold ring and the icon in the medal, the navy plate with the gold
// phrase on it, nothing outside the ribbon.
TEST_F(Banner, RendersTheMedalThePlateAndThePhrase)
{
    QWidget host;
    host.resize(700, 260);
    host.setAutoFillBackground(true);
    QPalette pal;
    pal.setColor(QPalette::Window, QColor(0x30, 0x80, 0x30));  // green: never in the art
    host.setPalette(pal);
    EmoteBanner* b = EmoteBanner::make("Obrigado!", "emote_obrigado", 208, &host);
    b->move(10, 20);
    EmoteBanner* bare = EmoteBanner::make("Obrigado!", "", 208);
    bare->setParent(&host);
    bare->hide();
    host.show();
    const QImage img = test_render::grab(&host, "emote_banner").convertToFormat(QImage::Format_RGB32);
    const QPoint o(10, 20);
    const auto px = [&](int x, int y) { return img.pixel(o + QPoint(x, y)); };
    const auto is_green = [](QRgb c) { return qGreen(c) > 100 && qRed(c) < 80 && qBlue(c) < 80; };

    ASSERT_TRUE(is_green(px(-5, -5)));
    EXPECT_TRUE(is_green(px(2, 2))) << "the corner outside the medal is see-through";
    EXPECT_TRUE(is_green(px(639 - 2, 104))) << "the swallowtail's notch";
    // The medal's ring (radius 69 round (129, 119)) is gold.
    EXPECT_TRUE(is_gold(px(129, 119 - 64)));
    EXPECT_TRUE(is_gold(px(129 + 64, 119)));
    // The heart glyph fills the medal's middle in gold.
    EXPECT_TRUE(is_gold(px(129, 125)));
    // The plate is a dark navy well, with the phrase in gold across its middle.
    const QRgb well = px(232, 72);
    EXPECT_LT(qRed(well), 70);
    EXPECT_LE(qRed(well), qBlue(well));
    const QRect middle = QRect(224, 94, 344, 40).translated(o);
    EXPECT_GT(count(img, middle, is_gold), 400);
    EXPECT_EQ(count(img, QRect(240, 70, 30, 6).translated(o), is_gold), 0);

    // Without an emote the medal's middle stays dark.
    bare->move(10, 20);
    b->hide();
    bare->show();
    const QImage empty = test_render::grab(&host, "emote_banner_bare").convertToFormat(QImage::Format_RGB32);
    const QRgb centre = empty.pixel(o + QPoint(129, 125));
    EXPECT_FALSE(is_gold(centre));
    EXPECT_LT(qRed(centre), 90);
}

// Coming in, the banner grows from its left middle: the icon rides along, and at no opacity
// nothing is drawn.
TEST_F(Banner, ScaleAndOpacityCarryTheIcon)
{
    QWidget host;
    host.resize(400, 120);
    EmoteBanner* b = EmoteBanner::make("Uau!", "emote_uau", 84, &host);
    const QPointF full = QRectF(b->icon()->geometry()).center();
    b->set_scale(0.92);
    const QPointF small = QRectF(b->icon()->geometry()).center();
    EXPECT_NEAR(small.x(), full.x() * 0.92, 1.0);
    EXPECT_NEAR(small.y(), 42 + (full.y() - 42) * 0.92, 1.0);
    EXPECT_DOUBLE_EQ(b->icon()->zoom, 0.92);
    b->set_scale(1);
    EXPECT_EQ(QRectF(b->icon()->geometry()).center(), full);

    b->set_opacity(0);
    EXPECT_DOUBLE_EQ(b->icon()->opacity, 0);
    QImage img(b->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    b->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    bool any = false;
    for (int y = 0; y < img.height() && !any; ++y)
        for (int x = 0; x < img.width() && !any; ++x) any = qAlpha(img.pixel(x, y)) != 0;
    EXPECT_FALSE(any);
}

}  // namespace
