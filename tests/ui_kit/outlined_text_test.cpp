#include "ui_kit/outlined_text.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <cstdlib>

#include "platform/fonts.h"

namespace {

using ui_kit::OutlinedText;
using ui_kit::TextLook;

QImage blank(QSize size, double dpr = 1.0)
{
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(QColor(0x20, 0x30, 0x50));
    return image;
}

// The largest difference of any channel between two pictures of one size.
int max_difference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            worst = std::max({worst, std::abs(qRed(ra[x]) - qRed(rb[x])),
                              std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                              std::abs(qBlue(ra[x]) - qBlue(rb[x]))});
        }
    }
    return worst;
}

// Pixels where any channel differs by more than `by`.
int pixels_apart(const QImage& a, const QImage& b, int by)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
            if (std::abs(qRed(pa) - qRed(pb)) > by || std::abs(qGreen(pa) - qGreen(pb)) > by ||
                std::abs(qBlue(pa) - qBlue(pb)) > by)
                ++n;
        }
    return n;
}

int changed_pixels(const QImage& image, QRgb background)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) ++n;
    return n;
}

TextLook base_look()
{
    TextLook look;
    look.font = platform::Fonts::title_font(34);
    look.fill = QColor(0xf4, 0xce, 0x7f);
    look.outline = QColor(0x10, 0x0a, 0x04);
    look.outline_px = 6;
    return look;
}

class OutlinedTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Fonts::apply();
        OutlinedText::clear();
    }
};

// The copied picture must look like the text drawn straight onto the target, for every layer.
TEST_F(OutlinedTextTest, CopiedPictureMatchesTheTextDrawnDirectly)
{
    struct Case {
        const char* name;
        void (*tune)(TextLook&);
    };
    const Case cases[] = {
        {"outline", [](TextLook&) {}},
        {"shadow under", [](TextLook& l) {
             l.shadow = QColor(0, 0, 0, 90);
             l.shadow_offset = QPointF(1, 2);
         }},
        {"shadow over the outline", [](TextLook& l) {
             l.shadow = QColor(0, 0, 0, 140);
             l.shadow_outlined = false;
             l.shadow_over_outline = true;
         }},
        {"glow", [](TextLook& l) {
             l.glow = QColor(255, 210, 120, 160);
             l.glow_px = 6;
         }},
        {"bold and squeezed", [](TextLook& l) {
             l.bold_px = 2;
             l.squeeze = 0.7;
         }},
        {"square joins, see-through outline", [](TextLook& l) {
             l.round = false;
             l.outline = QColor(6, 8, 14, 128);
             l.outline_px = 3;
         }},
        {"no outline", [](TextLook& l) { l.outline = QColor(); }},
    };
    for (const Case& c : cases) {
        TextLook look = base_look();
        c.tune(look);
        const QString text = QStringLiteral("VITÓRIA · Xeque");
        QImage direct = blank(QSize(420, 90));
        QImage copied = blank(QSize(420, 90));
        {
            QPainter p(&direct);
            OutlinedText::paint_direct(p, QPointF(20, 60), text, look);
        }
        {
            QPainter p(&copied);
            OutlinedText::draw(p, QPointF(20, 60), text, look);
        }
        EXPECT_GT(changed_pixels(direct, blank(QSize(1, 1)).pixel(0, 0)), 500) << c.name;
        EXPECT_LE(max_difference(direct, copied), 3) << c.name;
    }
}

TEST_F(OutlinedTextTest, EachLookIsDrawnOnceThenCopied)
{
    const TextLook look = base_look();
    QImage target = blank(QSize(400, 80));
    QPainter p(&target);
    const qint64 before = OutlinedText::drawn();
    for (int frame = 0; frame < 5; ++frame) {
        OutlinedText::draw(p, QPointF(10, 50), QStringLiteral("JOGAR"), look);
        // Moving the text reuses its picture.
        OutlinedText::draw(p, QPointF(10 + frame * 7, 50), QStringLiteral("JOGAR"), look);
    }
    EXPECT_EQ(OutlinedText::drawn() - before, 1);
    // Anything the picture shows makes a new one: text, colour, outline, font.
    TextLook other = look;
    other.fill = QColor(Qt::white);
    OutlinedText::draw(p, QPointF(10, 50), QStringLiteral("JOGAR"), other);
    other = look;
    other.outline_px = 2;
    OutlinedText::draw(p, QPointF(10, 50), QStringLiteral("JOGAR"), other);
    other = look;
    other.font = platform::Fonts::body_font(20);
    OutlinedText::draw(p, QPointF(10, 50), QStringLiteral("JOGAR"), other);
    OutlinedText::draw(p, QPointF(10, 50), QStringLiteral("JOGAR!"), look);
    EXPECT_EQ(OutlinedText::drawn() - before, 5);
    EXPECT_EQ(OutlinedText::cached(), 5);
    // Nothing to draw makes no picture.
    OutlinedText::draw(p, QPointF(10, 50), QString(), look);
    EXPECT_EQ(OutlinedText::drawn() - before, 5);
}

// On a high-density screen and under a scaled painter the picture is made at the device's
// pixels, so it stays as sharp as the text drawn directly (never a blown-up small picture).
TEST_F(OutlinedTextTest, StaysSharpAtThePixelRatioAndThePaintersScale)
{
    struct Case {
        double dpr;
        double scale;
    };
    const Case cases[] = {{2.0, 1.0}, {1.0, 2.0}, {1.5, 1.0}, {2.0, 0.5}};
    for (const Case& c : cases) {
        const TextLook look = base_look();
        const QString text = QStringLiteral("ANALISAR");
        QImage direct = blank(QSize(400, 100), c.dpr);
        QImage copied = blank(QSize(400, 100), c.dpr);
        for (QImage* image : {&direct, &copied}) {
            QPainter p(image);
            p.scale(c.scale, c.scale);
            const QPointF at(12 / c.scale, 60 / c.scale);
            if (image == &direct)
                OutlinedText::paint_direct(p, at, text, look);
            else
                OutlinedText::draw(p, at, text, look);
        }
        // Curves are flattened a little differently under a painter's scale, so a few edge
        // pixels may differ slightly; a resampled picture would blur every edge.
        const int ink = changed_pixels(direct, blank(QSize(1, 1)).pixel(0, 0));
        EXPECT_LE(pixels_apart(direct, copied, 24), ink / 200) << c.dpr << " x " << c.scale;
        const OutlinedText::Sprite s = OutlinedText::sprite(text, look, c.dpr);
        EXPECT_DOUBLE_EQ(s.image.devicePixelRatio(), c.dpr);
        EXPECT_GE(s.image.width(), int(OutlinedText::advance(text, look) * c.dpr));
    }
}

TEST_F(OutlinedTextTest, TurnedTextIsDrawnWithoutAPicture)
{
    const TextLook look = base_look();
    QImage direct = blank(QSize(300, 300));
    QImage drawn = blank(QSize(300, 300));
    const qint64 before = OutlinedText::drawn();
    for (QImage* image : {&direct, &drawn}) {
        QPainter p(image);
        p.translate(150, 150);
        p.rotate(30);
        if (image == &direct)
            OutlinedText::paint_direct(p, QPointF(-80, 10), QStringLiteral("XEQUE"), look);
        else
            OutlinedText::draw(p, QPointF(-80, 10), QStringLiteral("XEQUE"), look);
    }
    EXPECT_EQ(OutlinedText::drawn(), before);
    EXPECT_EQ(max_difference(direct, drawn), 0);
}

TEST_F(OutlinedTextTest, TheCacheKeepsToItsBudget)
{
    TextLook look = base_look();
    look.font = platform::Fonts::title_font(160);
    QImage target = blank(QSize(64, 64));
    QPainter p(&target);
    // Each picture here is well over 200 KiB: the cache must let the oldest go.
    const int texts = 320;
    for (int i = 0; i < texts; ++i)
        OutlinedText::draw(p, QPointF(0, 0), QStringLiteral("LIGA %1").arg(i), look);
    const OutlinedText::Sprite one = OutlinedText::sprite(QStringLiteral("LIGA 0"), look);
    ASSERT_GT(one.image.sizeInBytes(), 200 * 1024);
    EXPECT_LT(OutlinedText::cached(), texts);
    EXPECT_LE(qint64(OutlinedText::cached()) * one.image.sizeInBytes(),
              OutlinedText::BUDGET_BYTES * 2);
    // The newest is still kept.
    const qint64 before = OutlinedText::drawn();
    OutlinedText::draw(p, QPointF(0, 0), QStringLiteral("LIGA %1").arg(texts - 1), look);
    EXPECT_EQ(OutlinedText::drawn(), before);
}

}  // namespace
