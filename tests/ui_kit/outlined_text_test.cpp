#include "ui_kit/outlined_text.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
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

// Pixels of `a` with no pixel of `b` within one pixel of them of nearly their colour: ink that
// moved further, changed colour or was smeared. Glyph hinting may move an edge by a pixel.
int pixels_missing(const QImage& a, const QImage& b, int by)
{
    const auto near = [by](QRgb p, QRgb q) {
        return std::abs(qRed(p) - qRed(q)) <= by && std::abs(qGreen(p) - qGreen(q)) <= by &&
               std::abs(qBlue(p) - qBlue(q)) <= by;
    };
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int qx = x + dx, qy = y + dy;
                    if (qx >= 0 && qy >= 0 && qx < b.width() && qy < b.height())
                        found = near(p, b.pixel(qx, qy));
                }
            if (!found) ++n;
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

// The look drawn the precise way: every layer's outline stroked around the glyphs' paths.
void reference(QPainter& p, const QPointF& origin, const QString& text, const TextLook& look)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(origin);
    QPainterPath path;
    path.addText(QPointF(0, 0), look.font, text);
    if (look.squeeze != 1.0) path = QTransform::fromScale(look.squeeze, 1.0).map(path);
    const auto pen = [](const QColor& c, double w) {
        return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    };
    const bool outlined = look.outline.isValid() && look.outline.alpha() > 0 && look.outline_px > 0;
    if (look.glow.isValid() && look.glow_px > 0) {
        QColor c = look.glow;
        c.setAlphaF(look.glow.alphaF() / 4);
        for (int i = 4; i >= 1; --i) p.strokePath(path, pen(c, look.outline_px + 2 * look.glow_px * i / 4));
    }
    const auto shadow = [&] {
        if (!look.shadow.isValid()) return;
        const QPainterPath moved = path.translated(look.shadow_offset);
        p.fillPath(moved, look.shadow);
        if (look.shadow_outlined && outlined) p.strokePath(moved, pen(look.shadow, look.outline_px));
    };
    if (!look.shadow_over_outline) shadow();
    if (outlined) p.strokePath(path, pen(look.outline, look.outline_px));
    if (look.shadow_over_outline) shadow();
    if (look.bold_px > 0) p.strokePath(path, pen(look.fill, look.bold_px));
    p.fillPath(path, look.fill);
    p.restore();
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

// The copied picture must look like the text with its outlines stroked around the glyphs,
// for every layer: the same ink in the same places, only the edges' shading may differ.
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
        {"see-through outline", [](TextLook& l) {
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
            reference(p, QPointF(20, 60), text, look);
        }
        {
            QPainter p(&copied);
            OutlinedText::draw(p, QPointF(20, 60), text, look);
        }
        const int ink = changed_pixels(direct, blank(QSize(1, 1)).pixel(0, 0));
        EXPECT_GT(ink, 500) << c.name;
        EXPECT_LE(pixels_missing(direct, copied, 40), ink / 15) << c.name;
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
// pixels, so it stays as sharp as the text drawn there (never a blown-up small picture).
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
                reference(p, at, text, look);
            else
                OutlinedText::draw(p, at, text, look);
        }
        // A picture resampled from a smaller one would blur every edge.
        const int ink = changed_pixels(direct, blank(QSize(1, 1)).pixel(0, 0));
        EXPECT_LE(pixels_missing(direct, copied, 40), ink / 20) << c.dpr << " x " << c.scale;
        const OutlinedText::Sprite s = OutlinedText::sprite(text, look, c.dpr);
        EXPECT_DOUBLE_EQ(s.image.devicePixelRatio(), c.dpr);
        EXPECT_GE(s.image.width(), int(OutlinedText::advance(text, look) * c.dpr));
    }
}

TEST_F(OutlinedTextTest, TurnedTextIsTurnedWithThePainter)
{
    const TextLook look = base_look();
    QImage direct = blank(QSize(300, 300));
    QImage drawn = blank(QSize(300, 300));
    for (QImage* image : {&direct, &drawn}) {
        QPainter p(image);
        p.translate(150, 150);
        p.rotate(30);
        if (image == &direct)
            reference(p, QPointF(-80, 10), QStringLiteral("XEQUE"), look);
        else
            OutlinedText::draw(p, QPointF(-80, 10), QStringLiteral("XEQUE"), look);
    }
    const int ink = changed_pixels(direct, blank(QSize(1, 1)).pixel(0, 0));
    EXPECT_GT(ink, 500);
    EXPECT_LE(pixels_missing(direct, drawn, 40), ink / 50);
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

namespace {

// The picture a painter scaled by `k` draws of `text`, on a device of `dpr`.
QImage drawn_picture(const QString& text, const TextLook& look, double k, double dpr)
{
    QImage target = blank(QSize(900, 160), dpr);
    QPainter p(&target);
    p.scale(k, k);
    OutlinedText::draw(p, QPointF(12, 100), text, look);
    return target;
}

}  // namespace

// A picture made a share of its copies a call over several calls is the one made at once,
// pixel for pixel, and counts as one picture drawn; the draw that comes before its last call
// finishes it.
TEST_F(OutlinedTextTest, APictureMadeOverSeveralCallsIsTheOneMadeAtOnce)
{
    struct Case {
        const char* name;
        double outline_px, glow_px, bold_px;
        bool shadow;
        double k, dpr;
        int steps;
    };
    const Case cases[] = {
        {"thick outline", 20, 0, 0, false, 1.0, 1.0, 4},
        {"glow and shadow", 6, 8, 0, true, 0.75, 1.0, 7},
        {"bold at twice the pixels", 12, 0, 3, false, 1.0, 2.0, 3},
        {"in one call", 4, 0, 0, false, 1.0, 1.0, 1},
    };
    const QString text = QStringLiteral("O BARALHO DESTA PARTIDA");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextLook look = base_look();
        look.font = platform::Fonts::body_font(48);
        look.outline_px = c.outline_px;
        if (c.glow_px > 0) {
            look.glow = QColor(255, 200, 80, 160);
            look.glow_px = c.glow_px;
        }
        look.bold_px = c.bold_px;
        if (c.shadow) look.shadow = QColor(0, 0, 0, 200);
        OutlinedText::clear();
        const QImage at_once = drawn_picture(text, look, c.k, c.dpr);
        OutlinedText::clear();
        const qint64 before = OutlinedText::drawn();
        int calls = 1;
        while (!OutlinedText::warm(text, look, c.dpr, c.k, c.k, c.steps) && calls <= c.steps) ++calls;
        EXPECT_EQ(calls, c.steps);
        EXPECT_EQ(OutlinedText::drawn() - before, 1);
        EXPECT_EQ(drawn_picture(text, look, c.k, c.dpr), at_once);
        EXPECT_EQ(OutlinedText::drawn() - before, 1) << "copied, not drawn again";
        EXPECT_TRUE(OutlinedText::warm(text, look, c.dpr, c.k, c.k, c.steps)) << "kept";
        if (c.steps > 1) {
            OutlinedText::clear();
            EXPECT_FALSE(OutlinedText::warm(text, look, c.dpr, c.k, c.k, c.steps));
            EXPECT_EQ(drawn_picture(text, look, c.k, c.dpr), at_once) << "finished by the draw";
        }
    }
    // As `sprite` makes it at a scale.
    TextLook look = base_look();
    look.outline_px = 12;
    OutlinedText::clear();
    const OutlinedText::Sprite once = OutlinedText::sprite(text, look, 1.5);
    OutlinedText::clear();
    while (!OutlinedText::warm(text, look, 1.5, 1, 1, 5)) {}
    const qint64 before = OutlinedText::drawn();
    EXPECT_EQ(OutlinedText::sprite(text, look, 1.5).image, once.image);
    EXPECT_EQ(OutlinedText::drawn(), before);
}
