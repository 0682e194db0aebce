/*
 * Checks the premium widgets by their measures, their state and the pixels they paint. Most
 * picture tests build a widget, size it, draw it through render() onto a transparent image, and
 * compare chosen pixels with a colour through distance(), within a tolerance that absorbs
 * gradients and smoothing. Animation is never left to real time: a FrameClock is stepped, or
 * advance() is called, with fixed seconds. The fixture loads the fonts before its first test and
 * clears the static stamp cap after each one. With VELDOR_RENDER_DIR set, the drawn images are
 * also saved there for viewing.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHash>
#include <QImage>
#include <QPainter>

#include "monetization/premium_art.h"
#include "monetization/premium_cta.h"
#include "monetization/premium_frame.h"
#include "monetization/premium_glyph.h"
#include "monetization/premium_sparkles.h"
#include "monetization/premium_stamp.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"

namespace {

using namespace monetization;

// The widget's own drawing over transparency (a window's background left out).
QImage render(QWidget& w, const QString& name)
{
    // The widget counts as shown, so it is laid out and answers isVisible(), but no window appears
    // on the screen. The attribute has to be set before show().
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.show();
    QImage img(w.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // Without DrawWindowBackground the untouched pixels keep alpha 0, which the tests on bare
    // corners rely on.
    w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    const QString dir = qEnvironmentVariable("VELDOR_RENDER_DIR");
    if (!dir.isEmpty()) img.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    return img;
}

// Colour distance in 0..255 per channel, largest channel.
int distance(QColor a, QColor b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// Derived fixtures inherit both steps, so the table of frame variants also runs with the fonts
// loaded. The cap has to be cleared because it is static: left at 140, it would wrap captions in
// later tests.
class PremiumWidgets : public testing::Test {
protected:
    static void SetUpTestSuite() { platform::Fonts::apply(); }
    void TearDown() override { Stamp::stamp_cap = 0; }
};

// --- Frame

struct GemCase {
    const char* variant;
    QRgb gem_dark;
};

// Joins the shared fixture with a table parameter, so each GemCase becomes a test of its own.
class FrameGems : public PremiumWidgets, public testing::WithParamInterface<GemCase> {};

TEST_P(FrameGems, CornerGemShowsTheVariantsDarkFacet)
{
    Frame f(QString::fromLatin1(GetParam().variant));
    f.resize(240, 140);
    const QImage img = render(f, QStringLiteral("frame_") + QString::fromLatin1(GetParam().variant));
    // The point 9 px in from both edges lies on a facet of the corner gem; the tolerance of 24 per
    // channel leaves room for smoothing and shading.
    EXPECT_LE(distance(img.pixelColor(9, 9), QColor(GetParam().gem_dark)), 24) << GetParam().variant;
}

// The unknown variant "whatever" must show the same gem as "dark". The club's colour is asked from
// PremiumArt because it follows the accent. The variant doubles as the test's name, so it must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, FrameGems,
                         testing::Values(GemCase{"dark", 0x1d4c99}, GemCase{"founder", 0x8a1712},
                                         GemCase{"reward", 0x8a1712}, GemCase{"test", 0x8a3a18},
                                         GemCase{"parchment", 0x5a3d12}, GemCase{"whatever", 0x1d4c99},
                                         GemCase{"club", PremiumArt::acc_gem_dark().rgb()}),
                         [](const auto& info) { return std::string(info.param.variant); });

TEST_F(PremiumWidgets, FrameMarginsAreFourSmallerOnParchment)
{
    // With a padding of 10 the dark frame's margins are 10 + 6 = 16, and the parchment's are 10 +
    // 2 = 12.
    Frame dark(QStringLiteral("dark"), 10), parchment(QStringLiteral("parchment"), 10), plain;
    EXPECT_EQ(dark.body()->contentsMargins(), QMargins(16, 16, 16, 16));
    EXPECT_EQ(parchment.body()->contentsMargins(), QMargins(12, 12, 12, 12));
    EXPECT_EQ(plain.body()->contentsMargins().left(), 28);
}

TEST_F(PremiumWidgets, FrameUnderTwelvePixelsDrawsNothingButLaysOutItsContent)
{
    QWidget host;
    host.resize(200, 200);
    auto* f = new Frame(QStringLiteral("founder"), 0, &host);
    auto* child = new QWidget(f);
    f->body()->addWidget(child);
    // A width of 11 is the largest whole number under the limit of twelve; the height of 120 is
    // ample, so the width alone must stop the drawing.
    f->setGeometry(0, 0, 11, 120);
    QImage img(11, 120, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    f->show();
    f->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    // Every column is read on every seventh row, from 0 to 119. ASSERT ends the test at the first
    // painted pixel instead of reporting hundreds.
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); ++x) ASSERT_EQ(qAlpha(img.pixel(x, y)), 0) << x << "," << y;
    EXPECT_TRUE(f->body()->geometry().isValid());
}

TEST_F(PremiumWidgets, CrestOnlyOnLargeCornersWiderThan160)
{
    const QColor dark(0x4a2e0c);
    struct Case {
        const char* variant;
        int width;
        bool crest;
    };
    // The two founder widths pin the limit: 161 has a crest and 160 has none. Dark and test at 300
    // show that width alone is not enough; the variant must have large corners too.
    for (const Case c : {Case{"founder", 161, true}, Case{"founder", 160, false}, Case{"club", 300, true},
                         Case{"dark", 300, false}, Case{"test", 300, false}}) {
        Frame f(QString::fromLatin1(c.variant));
        f.resize(c.width, 120);
        const QImage img = render(f, QStringLiteral("crest_%1_%2").arg(c.variant).arg(c.width));
        // The crest's bar covers the dark outer border at the top centre (left of its gem).
        const QColor at = img.pixelColor(c.width / 2 - 20, 1);
        // A pixel far from the border's dark brown means that something covers the border there.
        // For a width of 300 the point is x = 130, y = 1.
        EXPECT_EQ(distance(at, dark) > 40, c.crest) << c.variant << " " << c.width;
    }
}

TEST_F(PremiumWidgets, FrameGlowClockRunsOnlyWhileGlowing)
{
    platform::FrameClock clock;
    Frame f;
    f.bind_clock(&clock);
    // The glow is still off, so this half second must not count. Only the two later steps of 0.25
    // add up to 0.5; had this one counted, t would be 1.0.
    clock.step(0.5);
    EXPECT_DOUBLE_EQ(f.t, 0.0);
    f.glow = true;
    clock.step(0.25);
    clock.step(0.25);
    EXPECT_DOUBLE_EQ(f.t, 0.5);  // hidden, and still running
}

// --- Stamp

TEST_F(PremiumWidgets, StampMeasuresFromItsCaptionAndSize)
{
    Stamp s(QStringLiteral("NOVO"), QStringLiteral("new"), 14);
    QFont f = platform::Fonts::title_font(14, QFont::Bold);
    // Sets the size in pixels, so that the test measures the caption at the 14 px the stamp was
    // given.
    f.setPixelSize(14);
    EXPECT_EQ(s.lines, QStringList{QStringLiteral("NOVO")});
    // The 26 px beyond the caption are the stamp's two ends together, and the tolerance of 1
    // covers rounding to a whole width. The height is the size plus 14, so 14 + 14 = 28.
    EXPECT_NEAR(s.width(), QFontMetricsF(f).horizontalAdvance(QStringLiteral("NOVO")) + 26, 1.0);
    EXPECT_EQ(s.height(), 28);
    // An empty caption leaves just the ends. It also shows that set_text measures again at once.
    s.set_text(QString());
    EXPECT_EQ(s.width(), 26);
}

TEST_F(PremiumWidgets, StampWrapsOnlyUnderTheCap)
{
    const QString long_caption = QStringLiteral("ESTE SELO TEM UM TEXTO BEM COMPRIDO DEMAIS");
    struct Case {
        const char* name;
        QString text;
        int cap;
        QStringList lines;
    };
    const QString dotted = QStringLiteral("CLUB VELDOR · ANÁLISES ILIMITADAS · TREINOS");
    // A caption with separators breaks at them and drops them, and the blank inside "ANÁLISES
    // ILIMITADAS" stays unbroken. A lone word has nowhere to break, so it keeps one line even when
    // it is wider than its cap.
    const Case cases[] = {
        {"no cap never wraps", long_caption, 0, {long_caption}},
        {"fits the cap", QStringLiteral("OK"), 200, {QStringLiteral("OK")}},
        {"breaks only at separators", dotted, 120,
         {QStringLiteral("CLUB VELDOR"), QStringLiteral("ANÁLISES ILIMITADAS"), QStringLiteral("TREINOS")}},
        {"a lone word wider than the cap", QStringLiteral("INCONSTITUCIONALMENTE"), 60,
         {QStringLiteral("INCONSTITUCIONALMENTE")}},
    };
    for (const Case& c : cases) {
        // The cap must be in place before the stamp is built, because the constructor already
        // works out the lines and the size.
        Stamp::stamp_cap = c.cap;
        Stamp s(c.text, QStringLiteral("info"), 14);
        EXPECT_EQ(s.lines, c.lines) << c.name;
        if (c.cap > 0) { EXPECT_LE(s.width(), c.cap) << c.name; }
        // Each line after the first adds 17 px: one line gives 28, and the three lines of the
        // dotted caption give 28 + 2 * 17 = 62.
        EXPECT_EQ(s.height(), 14 + 14 + (int(c.lines.size()) - 1) * 17) << c.name;
    }
    Stamp::stamp_cap = 60;
    Stamp lone(QStringLiteral("INCONSTITUCIONALMENTE"));
    // The box is held at exactly the cap even though its word is wider.
    EXPECT_EQ(lone.width(), 60);
    // Blanks wrap a caption without separators, keeping each line inside the cap.
    Stamp::stamp_cap = 140;
    Stamp words(long_caption);
    EXPECT_GT(words.lines.size(), 1);
    // Joining the lines with single blanks must restore the caption, so wrapping loses no word and
    // changes no order.
    EXPECT_EQ(words.lines.join(QLatin1Char(' ')), long_caption);
}

TEST_F(PremiumWidgets, StampToneColoursPaint)
{
    struct Case {
        const char* tone;
        QColor fill;
    };
    // "other" stands for a tone outside the named ones and must still get a fill of its own. The
    // info fill is asked from PremiumArt because it follows the accent.
    for (const Case c : {Case{"new", QColor(0xf6c85a)}, Case{"info", PremiumArt::acc_pill()},
                         Case{"soon", QColor::fromRgbF(0.12f, 0.13f, 0.10f)},
                         Case{"other", QColor::fromRgbF(0.42f, 0.10f, 0.05f)}}) {
        Stamp s(QStringLiteral("A"), QString::fromLatin1(c.tone), 14);
        const QImage img = render(s, QStringLiteral("stamp_") + QString::fromLatin1(c.tone));
        // Between the pointed end and the caption only the fill shows.
        EXPECT_LE(distance(img.pixelColor(7, s.height() / 2), c.fill), 14) << c.tone;
        EXPECT_EQ(qAlpha(img.pixel(0, 1)), 0) << c.tone;  // the corner is left bare
    }
}

// --- Cta

TEST_F(PremiumWidgets, CtaColoursByStyleAndState)
{
    struct Case {
        const char* style;
        QColor top, bottom, text;
    };
    // An unknown style must look like "dark". Green takes its gradient from the accent functions,
    // so this row holds for either accent.
    for (const Case c : {Case{"gold", QColor(0xf2cf6e), QColor(0xa8741f), QColor(0x2a1a04)},
                         Case{"green", PremiumArt::acc_top(), PremiumArt::acc_bottom(), QColor(0xfff4d6)},
                         Case{"ember", QColor(0xb4462a), QColor(0x5a1b0c), QColor(0xfff4d6)},
                         Case{"dark", QColor(0x2a1f10), QColor(0x0b0805), QColor(0xf1d58a)},
                         Case{"unknown", QColor(0x2a1f10), QColor(0x0b0805), QColor(0xf1d58a)}}) {
        Cta b(QStringLiteral("JOGAR"), QString::fromLatin1(c.style));
        const Cta::Colours k = b.colours();
        EXPECT_EQ(k.top, c.top) << c.style;
        EXPECT_EQ(k.bottom, c.bottom) << c.style;
        EXPECT_EQ(k.text, c.text) << c.style;
        EXPECT_EQ(k.rim, QColor(0xf1d58a)) << c.style;
        // Being disabled overrides the style: whatever the button looked like before, its top,
        // text and rim become the same greys.
        b.setEnabled(false);
        EXPECT_EQ(b.colours().top, QColor(0x3a3d36)) << c.style;
        EXPECT_EQ(b.colours().text, QColor(0x8b8f86)) << c.style;
        EXPECT_EQ(b.colours().rim, QColor(0x6d6656)) << c.style;
    }
}

TEST_F(PremiumWidgets, CtaIsSizedByItsContainerAndTakesNoFocus)
{
    QWidget host;
    auto* row = new QHBoxLayout(&host);
    auto* b = new Cta(QStringLiteral("UM TEXTO MUITO MUITO LONGO PARA O BOTÃO CABER"), QStringLiteral("gold"), 50, 22);
    // From here the layout decides the width. The caption would ask for far more than 200 px, and
    // the button must accept less and shrink its text instead.
    row->addWidget(b);
    host.resize(200, 80);
    render(host, QStringLiteral("cta_host"));
    EXPECT_LE(b->width(), 200);
    EXPECT_EQ(b->height(), 50);
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(b->text_size(), 11);  // shrinks to 11 and no further
    // The short caption brings the full 22 back without a resize, so the size follows the current
    // text and an earlier shrink does not stick.
    b->setText(QStringLiteral("OK"));
    EXPECT_EQ(b->text_size(), 22);
}

TEST_F(PremiumWidgets, CtaDrawsItsBadgeAndGreysWhenDisabled)
{
    // The caption is empty so that the pixels read along the middle show the button's face and no
    // letters.
    Cta b(QString(), QStringLiteral("gold"), 60, 20);
    b.resize(240, 60);
    QImage on = render(b, QStringLiteral("cta_gold"));
    // Inside, near the top: the gold gradient; the pointed ends leave the corners bare.
    EXPECT_LE(distance(on.pixelColor(120, 8), QColor(0xf2cf6e)), 40);
    EXPECT_EQ(qAlpha(on.pixel(1, 1)), 0);
    b.setEnabled(false);
    // Shimmer is on and t is partway, yet the middle of the disabled button must still be plain
    // grey.
    b.shimmer = true;
    b.t = 0.5;
    const QImage off = render(b, QStringLiteral("cta_disabled"));
    const QColor mid = off.pixelColor(120, 30);
    EXPECT_LE(distance(mid, QColor(0x2b2e28)), 24);
    // Gold would fail this: in f2cf6e red and green differ by 242 - 207 = 35.
    EXPECT_LE(std::abs(mid.red() - mid.green()), 8);  // grey, no gold left
}

TEST_F(PremiumWidgets, CtaShineAdvancesOnlyWhileShownAndShimmering)
{
    platform::FrameClock clock;
    Cta b(QStringLiteral("VAI"));
    b.bind_clock(&clock);
    b.shimmer = true;
    // The clock is bound and shimmer is on, but the button has not been shown, so the step is
    // dropped, not saved up. Of the 0.6 seconds stepped in this test only the middle 0.2 count.
    clock.step(0.2);
    EXPECT_DOUBLE_EQ(b.t, 0.0);  // not shown
    b.setAttribute(Qt::WA_DontShowOnScreen);
    b.show();
    clock.step(0.2);
    EXPECT_DOUBLE_EQ(b.t, 0.2);
    b.shimmer = false;
    clock.step(0.2);
    EXPECT_DOUBLE_EQ(b.t, 0.2);
}

TEST_F(PremiumWidgets, CtaIconSitsBeforeTheCaptionCentredTogether)
{
    // Both buttons share caption, style and size, so any shift between their pictures comes from
    // the icon alone.
    Cta plain(QStringLiteral("CLUB"), QStringLiteral("dark"), 60, 20);
    Cta crowned(QStringLiteral("CLUB"), QStringLiteral("dark"), 60, 20);
    crowned.icon_kind = QStringLiteral("crown");
    for (Cta* b : {&plain, &crowned}) b->resize(300, 60);
    const QImage a = render(plain, QStringLiteral("cta_plain"));
    const QImage b = render(crowned, QStringLiteral("cta_icon"));
    // The icon's side is 0.46 of the button's height, 27.6 px here. With the 12 px gap the pair is
    // 39.6 px wider than the caption alone, so its left end moves by half of that, 19.8 px.
    EXPECT_DOUBLE_EQ(crowned.icon_side(), 0.46 * 60);
    // Leftmost column holding caption ink (near-cream) in each.
    const auto first_ink = [](const QImage& img) {
        // The rim has the same colour as the caption in this style, so the scan leaves out 30
        // columns at each end and 12 rows above and below; otherwise it would stop at the rim.
        for (int x = 30; x < img.width() - 30; ++x)
            for (int y = 12; y < img.height() - 12; ++y)
                if (distance(img.pixelColor(x, y), QColor(0xf1d58a)) < 30) return x;
        return -1;
    };
    const int plain_x = first_ink(a), icon_x = first_ink(b);
    ASSERT_GT(plain_x, 0);
    // The pair (icon, gap, caption) is centred, so the icon starts half of it further left.
    EXPECT_NEAR(plain_x - icon_x, (0.46 * 60 + 12) / 2, 3);
}

// --- Glyph

TEST_F(PremiumWidgets, GlyphRingHoldsASmallerIcon)
{
    Glyph bare(QStringLiteral("star"));
    Glyph ringed(QStringLiteral("star"), 44, QColor(PremiumArt::GOLD), true);
    for (Glyph* g : {&bare, &ringed}) g->resize(44, 44);
    EXPECT_EQ(bare.icon_rect(), QRectF(0, 0, 44, 44));
    // The ring leaves the icon 0.56 of the side: 0.56 * 44 = 24.64.
    EXPECT_NEAR(ringed.icon_rect().width(), 24.64, 1e-9);
    // A centred square of 24.64 px ends at 22 + 12.32 = 34.32, so the point at y = 35 lies just
    // under the icon and still inside the ring.
    const QImage img = render(ringed, QStringLiteral("glyph_ring"));
    // Between the ring and the icon: the medallion's dark blue.
    EXPECT_LE(distance(img.pixelColor(22, 35), QColor::fromRgbF(0.028f, 0.047f, 0.085f)), 12);
    EXPECT_LE(distance(img.pixelColor(22, 22), QColor(PremiumArt::GOLD)), 20);  // the star's heart
    EXPECT_TRUE(ringed.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(PremiumWidgets, IconOfAnUnknownKindIsTheSmallDiamond)
{
    for (const QString& kind : {QString(), QStringLiteral("nada")}) {
        QImage img(40, 40, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        // False tells the caller that the kind is unknown, but the diamond is drawn all the same.
        // The empty name is treated like any other unknown one.
        EXPECT_FALSE(PremiumArt::icon(p, kind, QRectF(0, 0, 40, 40), Qt::white));
        p.end();
        EXPECT_EQ(qAlpha(img.pixel(20, 20)), 255);
        // Nine pixels above the centre is just beyond the tip of the diamond, so a larger one
        // would be caught.
        EXPECT_EQ(qAlpha(img.pixel(20, 11)), 0);  // half-diagonal 0.2 × 40 = 8
    }
}

// Every kind of the kit's set: its own drawing (not the fallback diamond), inside the
// centred square, and answered as known.
TEST_F(PremiumWidgets, EveryIconKindDrawsItsOwnPictureInTheCentredSquare)
{
    // The box is 100 × 40 on purpose of shape: the centred square is 40 px wide and runs from x =
    // 30 to x = 70, so an icon stretched to the whole box would leave ink outside it.
    const auto draw = [](const QString& kind, bool* known) {
        QImage img(100, 40, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        *known = PremiumArt::icon(p, kind, QRectF(0, 0, 100, 40), Qt::white);
        return img;
    };
    bool unknown = true;
    // The fallback drawn into the same box is the picture that no known kind may equal.
    const QImage diamond = draw(QStringLiteral("?"), &unknown);
    EXPECT_FALSE(unknown);
    const char* kinds[] = {"crown",  "shield", "book",     "chart",     "scroll", "chat",   "pawn",
                           "castle", "frame",  "seal",     "star",      "hourglass", "target", "magnifier",
                           "sword",  "trophy", "gem",      "brush",     "calendar",  "megaphone", "heart",
                           "server", "hammer", "people",   "check",     "lock",   "card",   "pix"};
    // Guards the list itself: a kind dropped from it by mistake would otherwise go untested
    // without notice.
    EXPECT_EQ(std::size(kinds), 28u);
    for (const char* kind : kinds) {
        bool known = false;
        const QImage img = draw(QString::fromLatin1(kind), &known);
        EXPECT_TRUE(known) << kind;
        EXPECT_NE(img, diamond) << kind;
        if (const QString dir = qEnvironmentVariable("VELDOR_RENDER_DIR"); !dir.isEmpty())
            img.save(dir + QStringLiteral("/icon_") + QString::fromLatin1(kind) + QStringLiteral(".png"));
        int inked = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                if (qAlpha(img.pixel(x, y)) == 0) continue;
                ++inked;
                // Pixels 30 to 69 fill the square; 29 and 70 allow one pixel of smoothing on each
                // side.
                EXPECT_TRUE(x >= 29 && x <= 70) << kind << " draws outside its square at " << x;
            }
        // A blank image would also differ from the diamond and stay inside the square, so a least
        // amount of ink is asked for as well.
        EXPECT_GT(inked, 40) << kind;
    }
}

// --- Sparkles

TEST_F(PremiumWidgets, SparklesFillOnePerFrameUpToTheirCount)
{
    QWidget host;
    host.resize(300, 200);
    auto* s = new Sparkles(90, QColor(PremiumArt::GOLD), &host);
    host.setAttribute(Qt::WA_DontShowOnScreen);
    host.show();
    EXPECT_EQ(s->geometry(), host.rect());
    // One mote joins per call, whatever the step's length: 60 calls give 60. The next 100 calls
    // would reach 160 but stop at the count of 90.
    for (int i = 0; i < 60; ++i) s->advance(1.0 / 60);
    EXPECT_EQ(s->motes.size(), 60u);
    for (int i = 0; i < 100; ++i) s->advance(1.0 / 60);
    EXPECT_EQ(s->motes.size(), 90u);
    for (const auto& m : s->motes) {
        EXPECT_GE(m.speed, 12);
        EXPECT_LE(m.speed, 34);
        EXPECT_GE(m.life, 0.6);
        EXPECT_LE(m.life, 1.0);
    }
    host.resize(500, 260);
    // The overlay must follow its host at once; no events are processed between the resize and
    // this check.
    EXPECT_EQ(s->geometry(), host.rect());
}

TEST_F(PremiumWidgets, SparklesRiseFadeAndLeaveAtTheTop)
{
    QWidget host;
    host.resize(100, 100);
    auto* s = new Sparkles(1, QColor(PremiumArt::GOLD), &host);
    host.setAttribute(Qt::WA_DontShowOnScreen);
    host.show();
    // With a count of 0 no new mote joins, so motes[0] stays the one placed by hand.
    s->count = 0;
    s->motes = {{QPointF(50, 50), 20, 2, 0, 1.0}};
    s->advance(0.5);
    // At speed 20 for 0.5 s the mote rises 10 px, from 50 to 40. The phase grows by 1.7 per
    // second, to 0.85, and the sideways sway uses the phase already advanced.
    EXPECT_NEAR(s->motes[0].pos.y(), 40, 1e-9);
    EXPECT_NEAR(s->motes[0].phase, 0.85, 1e-9);
    EXPECT_NEAR(s->motes[0].pos.x(), 50 + 0.25 * std::sin(0.85), 1e-9);
    // The 0.4 matches a height of 40 in a host 100 px tall, so a mote fades as it nears the top.
    // The twinkle runs at twice the phase, 2 * 0.85 = 1.7, and the whole comes to about 0.299.
    EXPECT_NEAR(s->alpha(s->motes[0]), 0.4 * 0.75 * (0.6 + 0.4 * std::sin(1.7)), 1e-9);
    // From -9 a step of 0.1 s at speed 20 reaches -11, past the limit, and the mote is removed.
    s->motes[0].pos.setY(-9);
    s->advance(0.1);  // rises past -10
    EXPECT_TRUE(s->motes.empty());
}

TEST_F(PremiumWidgets, SparklesStayStillWhileHiddenAndNeedAWidth)
{
    QWidget host;
    auto* s = new Sparkles(10, QColor(PremiumArt::GOLD), &host);
    host.setAttribute(Qt::WA_DontShowOnScreen);
    // The host is shown and has a height, so the zero width alone keeps motes from being added.
    host.resize(0, 100);
    host.show();
    for (int i = 0; i < 5; ++i) s->advance(0.016);
    EXPECT_TRUE(s->motes.empty());  // zero width
    host.resize(100, 100);
    s->advance(0.016);
    // ASSERT guards the index below. A single mote also shows that the five earlier calls left
    // nothing waiting to be added.
    ASSERT_EQ(s->motes.size(), 1u);
    const QPointF at = s->motes[0].pos;
    // Hiding the host hides the overlay with it, and advance() must then leave the mote where it
    // is, even for a long step.
    host.hide();
    s->advance(0.5);
    EXPECT_EQ(s->motes[0].pos, at);
}

// Buttons sharing a picture cache draw what they would draw alone: a cached layer never
// leaks into a button of another caption or state.
TEST(CtaCache, SharedLayersFollowCaptionAndState)
{
    QHash<QString, QImage> kept;
    // Draws only when the key is new and otherwise returns the stored picture. A key must
    // therefore name everything its layer depends on, or one button would get another's picture.
    const auto cache = [&kept](const QString& key, const std::function<QImage()>& draw) {
        auto it = kept.find(key);
        return it != kept.end() ? *it : *kept.insert(key, draw());
    };
    const auto shot = [](Cta& b) {
        b.resize(260, 64);
        QImage img(b.size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::black);
        b.render(&img);
        return img;
    };
    const struct {
        const char* text;
        bool enabled;
    } cases[] = {{"COMPRAR", true}, {"ASSINAR", true}, {"COMPRAR", false}, {"COMPRAR", true}};
    // The order matters: the second case changes the caption, the third the state, and the fourth
    // returns to the first look when layers of all the others are already stored.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.enabled ? " on" : " off"));
        Cta alone(QString::fromLatin1(c.text));
        Cta shared(QString::fromLatin1(c.text));
        // The cache is handed over before the first drawing; the other button never gets one and
        // serves as the reference.
        shared.picture_cache = cache;
        alone.setEnabled(c.enabled);
        shared.setEnabled(c.enabled);
        // Layers composed over each other may round a channel by a step or two.
        const QImage a = shot(shared), b = shot(alone);
        int worst = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                  std::abs(qBlue(p) - qBlue(q))});
            }
        EXPECT_LE(worst, 3);
    }
    // The fourth case repeats the first one's caption and state, so it must find its layers
    // stored; a key that differed from one drawing to the next would push the count past six.
    EXPECT_EQ(kept.size(), 6);
}

}  // namespace
