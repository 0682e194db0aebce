/*
 * Checks the HUD button by comparing its geometry functions with worked formulas and by counting
 * pixels of known colours in an off-screen drawing. Most buttons here have no parent, and the
 * badge then shows in the button's own picture; one test puts a button in a screen, where the
 * badge is a separate widget that has to follow it. Further tests cover margins, the icon's place
 * and radius, the standard, over-art and framed looks, and the drawing kept between paints, which
 * has to change with the fields it shows.
 */
#include "ui_kit/hud_button.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <functional>
#include <memory>

using ui_kit::HudButton;

namespace {

std::unique_ptr<HudButton> make(const QString& glyph, const QString& caption = {},
                                const QString& hint = {}, QSize size = {196, 54})
{
    // Made without a parent, so the unique_ptr is the sole owner. The default height of 54 is the
    // one the margin tests count with.
    std::unique_ptr<HudButton> button(HudButton::make(glyph, caption, hint));
    button->resize(size);
    return button;
}

QImage render(HudButton& button)
{
    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The flags leave out the window background, which would otherwise fill the transparent image
    // and hide whether the button drew a plate of its own.
    button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Pixels in `r` within a few steps of `colour`.
int count_near(const QImage& image, const QRectF& r, QColor colour, int tolerance = 24)
{
    int n = 0;
    // Grows the area to whole pixels and cuts it to the image, so a rectangle reaching outside is
    // allowed and one entirely outside counts 0.
    const QRect box = r.toAlignedRect().intersected(image.rect());
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Nearly opaque pixels count and blended edges do not, so a match means solid paint of
            // that colour.
            if (c.alpha() > 200 && std::abs(c.red() - colour.red()) <= tolerance &&
                std::abs(c.green() - colour.green()) <= tolerance &&
                std::abs(c.blue() - colour.blue()) <= tolerance) {
                ++n;
            }
        }
    }
    return n;
}

TEST(HudButtonBadge, TextFollowsTheCount)
{
    const struct {
        int count;
        const char* text;
    } cases[] = {{7, "7"}, {99, "99"}, {100, "99+"}, {5000, "99+"}, {0, ""}, {-3, ""}};
    // 99 is the last number shown exactly and 100 becomes "99+". Zero and negative counts give an
    // empty text, which stands for no badge.
    for (const auto& c : cases) {
        EXPECT_EQ(HudButton::badge_text(c.count), QString::fromUtf8(c.text)) << c.count;
    }
}

TEST(HudButtonBadge, PillOverhangsTheTopRightCorner)
{
    // Height 54: bh = 19.44, the pill starts at width - 0.8 bw and 0.22 bh above the top.
    const QRectF pill = HudButton::badge_rect(QSizeF(62, 54), QStringLiteral("7"));
    EXPECT_NEAR(pill.height(), 0.36 * 54, 1e-9);
    // The pill is at least as wide as it is high, 19.44 here. At that width it would start at 62 -
    // 15.55 = 46.45 and end at 65.89, almost 4 px past the button, with its top 4.28 px above.
    EXPECT_GE(pill.width(), 0.36 * 54 - 1e-9);
    EXPECT_NEAR(pill.left(), 62 - 0.8 * pill.width(), 1e-9);
    EXPECT_NEAR(pill.top(), -0.22 * pill.height(), 1e-9);
    EXPECT_GT(pill.right(), 62.0);
    // A wider text widens the pill past its minimum.
    const QRectF wide = HudButton::badge_rect(QSizeF(62, 54), QStringLiteral("99+"));
    EXPECT_GT(wide.width(), pill.width());
}

TEST(HudButtonBadge, DrawnOnlyForAPositiveCount)
{
    auto button = make(QStringLiteral("mail"), {}, {}, {62, 62});
    const QColor red(HudButton::BADGE_FILL);
    // The top right part of the 62 px button, where the visible part of the pill falls. At this
    // height the pill is 22.32 high and starts 4.91 above the top edge, which leaves about 17 px
    // inside.
    const QRectF corner(44, 0, 18, 12);
    EXPECT_EQ(count_near(render(*button), corner, red), 0);
    button->set_badge(3);
    EXPECT_GT(count_near(render(*button), corner, red), 10);
    button->set_badge(0);
    EXPECT_EQ(count_near(render(*button), corner, red), 0);
}

// In a screen the pill overhangs the button's top-right corner: it is drawn by a badge widget
// beside the button that follows it and never takes the pointer.
TEST(HudButtonBadge, OverhangsInsideItsScreen)
{
    QWidget screen;
    screen.resize(400, 200);
    HudButton* button = HudButton::make(QStringLiteral("mail"), {}, {}, &screen);
    button->setGeometry(100, 100, 62, 62);
    screen.show();
    button->set_badge(120);
    QWidget* badge = button->badge_widget();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_TRUE(badge->testAttribute(Qt::WA_TransparentForMouseEvents));
    const QRectF pill = HudButton::badge_rect(QSizeF(62, 62), QStringLiteral("99+"));
    // badge_rect() speaks in the button's coordinates, hence the shift by its position (100, 100).
    // The inset of 1 px allows for rounding to the badge widget's whole pixels.
    EXPECT_TRUE(QRectF(badge->geometry()).contains(pill.translated(100, 100).adjusted(1, 1, -1, -1)));
    EXPECT_LT(badge->y(), 100);
    EXPECT_GT(badge->geometry().right(), 162);

    QImage image(screen.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    screen.render(&image);
    // Row 99 lies just above the button, which cannot paint there itself, so colour found in it
    // comes from the badge widget. Fill and border are added together because either may cross
    // this row.
    const QPointF above(pill.center().x() + 100, 99);  // above the button's top edge
    EXPECT_GT(count_near(image, QRectF(above - QPointF(3, 1), QSizeF(6, 2)),
                         QColor(HudButton::BADGE_FILL), 40) +
                  count_near(image, QRectF(above - QPointF(3, 1), QSizeF(6, 2)),
                             QColor(HudButton::BADGE_BORDER), 40),
              0);

    // The badge is not a child of the button, so Qt does not move, hide or delete it along with
    // the button; the button has to do that itself.
    button->move(200, 50);
    EXPECT_LT(badge->y(), 50);
    button->hide();
    EXPECT_FALSE(badge->isVisible());
    button->show();
    button->set_badge(0);
    EXPECT_FALSE(badge->isVisible());
    delete button;
    EXPECT_TRUE(screen.findChildren<QWidget*>(QStringLiteral("HudBadge")).isEmpty());
}

TEST(HudButtonMargins, CaptionAndHint)
{
    auto plain = make(QStringLiteral("home"), QStringLiteral("INÍCIO"));
    EXPECT_FALSE(plain->icon_only);
    // The text starts after the 54 px icon box, less 4.
    EXPECT_EQ(plain->margin_left(), 54 - 4);
    EXPECT_EQ(plain->margin_right(), 16);

    auto hinted = make(QStringLiteral("home"), QStringLiteral("INÍCIO"), QStringLiteral("ESC"));
    QFont f;
    f.setPixelSize(12);
    // The hint is measured at 12 px, rounded up and padded by 12; the right margin adds 22 more. A
    // text 20.3 px wide would give 21 + 12 = 33, and a margin of 55.
    const int hint_w = int(std::ceil(QFontMetricsF(f).horizontalAdvance(QStringLiteral("ESC")))) + 12;
    EXPECT_EQ(HudButton::hint_width(QStringLiteral("ESC")), hint_w);
    EXPECT_EQ(hinted->margin_right(), hint_w + 22);

    auto icon = make(QStringLiteral("gear"), {}, {}, {54, 54});
    EXPECT_TRUE(icon->icon_only);
    EXPECT_EQ(icon->margin_left(), 0);
    EXPECT_EQ(icon->icon_centre(), QPointF(27, 27));
}

TEST(HudButtonMargins, RecomputedOnResizeAndOnRequest)
{
    auto button = make(QStringLiteral("crown"), QStringLiteral("120"));
    button->show();  // a hidden widget gets its resize event only when shown
    button->icon_box = 0.78 * 80;
    button->resize(200, 80);  // a resize recomputes with the new icon box
    // 0.78 * 80 is 62.4, cut to 62, less 4 gives 58.
    EXPECT_EQ(button->margin_left(), int(0.78 * 80) - 4);
    button->icon_only = true;
    // icon_only is a plain field, so writing it changes no margin until this call. set_hint()
    // below needs no such call.
    button->update_margins();
    EXPECT_EQ(button->margin_left(), 0);
    button->set_hint(QStringLiteral("ESC"));
    EXPECT_EQ(button->margin_right(), HudButton::hint_width(QStringLiteral("ESC")) + 22);
}

TEST(HudButtonGeometry, SubTextRaisesAndShrinksTheIcon)
{
    auto button = make(QStringLiteral("crown"), {}, {}, {60, 60});
    // The radius comes from the 54 px icon box and not from the 60 px button: 0.22 * 54 = 11.88.
    // With a sub text it drops to 0.17 * 54 = 9.18, and the centre rises from 30 to 22.2.
    EXPECT_NEAR(button->icon_radius(), 0.22 * 54, 1e-9);
    button->sub_text = QStringLiteral("1.250");
    EXPECT_EQ(button->icon_centre(), QPointF(30, 0.37 * 60));
    EXPECT_NEAR(button->icon_radius(), 0.17 * 54, 1e-9);
    EXPECT_DOUBLE_EQ(button->line_width(), 3.0);
    // A caption keeps the icon in its area at the left.
    auto captioned = make(QStringLiteral("home"), QStringLiteral("INÍCIO"));
    EXPECT_EQ(captioned->icon_centre(), QPointF(54 / 2.0 + 2, 27));
}

// Corner gems: 6 px in from each corner, only with a glyph and not in the framed look. A glyph
// outside the table draws nothing but keeps the gems.
TEST(HudButtonLook, CornerGems)
{
    const QColor dim(HudButton::GOLD_DIM);
    // A 6 px square around the gem's centre at (6, 6) in the top left corner.
    const QRectF gem(3, 3, 6, 6);

    // Over art, so that no border crosses the corners.
    auto unknown = make(QStringLiteral("no_such_glyph"), {}, {}, {54, 54});
    unknown->set_over_art(true);
    EXPECT_GT(count_near(render(*unknown), gem, dim, 30), 3);

    auto empty = make(QString(), QStringLiteral("TEXTO"), {}, {120, 54});
    empty->set_over_art(true);
    EXPECT_EQ(count_near(render(*empty), gem, dim, 30), 0);

    auto framed = make(QStringLiteral("trophy"), {}, {}, {54, 54});
    QImage plate(20, 20, QImage::Format_ARGB32_Premultiplied);
    plate.fill(QColor(0x203040));
    framed->set_frame(plate);
    EXPECT_TRUE(framed->framed);
    EXPECT_EQ(count_near(render(*framed), gem, dim, 30), 0);
}

// The framed look tints the caller's picture by state: disabled 0.6, normal unchanged.
TEST(HudButtonLook, FramedPictureTintedByState)
{
    auto button = make(QString(), {}, {}, {60, 40});
    QImage plate(30, 30, QImage::Format_ARGB32_Premultiplied);
    plate.fill(QColor(200, 150, 100));
    button->set_frame(plate, 6);
    // The plate has a single colour, so stretching it to 60 x 40 leaves the centre pixel as it
    // was. Disabled, (200, 150, 100) times 0.6 is (120, 90, 60), give or take 1 for rounding.
    EXPECT_EQ(render(*button).pixelColor(30, 20), QColor(200, 150, 100));
    button->setEnabled(false);
    const QColor dim = render(*button).pixelColor(30, 20);
    EXPECT_NEAR(dim.red(), 120, 1);
    EXPECT_NEAR(dim.green(), 90, 1);
    EXPECT_NEAR(dim.blue(), 60, 1);
}

TEST(HudButtonLook, DisabledSoundOffCrossIsGrey)
{
    auto button = make(QStringLiteral("sound_off"), {}, {}, {60, 60});
    // The cross sits right of the speaker: s + (1.15 r, 0), s = c + (-0.55 r, 0).
    const double r = button->icon_radius();
    // -0.55 r + 1.15 r is 0.6 r. With r = 11.88 the cross is about 7 px right of the icon's
    // centre, and the square around it is about 9.5 px wide.
    const QPointF cross = button->icon_centre() + QPointF(0.6 * r, 0);
    const QRectF around(cross - QPointF(0.4 * r, 0.4 * r), QSizeF(0.8 * r, 0.8 * r));
    const QColor red(HudButton::CROSS_RED);
    EXPECT_GT(count_near(render(*button), around, red), 5);
    button->setEnabled(false);
    const QImage disabled = render(*button);
    EXPECT_EQ(count_near(disabled, around, red), 0);
    EXPECT_GT(count_near(disabled, around, QColor(HudButton::GLYPH_DISABLED)), 5);
}

TEST(HudButtonLook, OverArtAndBack)
{
    auto button = make(QStringLiteral("chat"), {}, {}, {54, 54});
    button->set_over_art(true);
    EXPECT_EQ(button->look(), HudButton::Look::OverArt);
    // Transparent at rest: only the glyph and gems draw, no navy plate.
    const QImage image = render(*button);
    // 15 px left of the centre, outside the icon's radius of 11.88 and clear of the corner gems,
    // so a plate is all that could be painted here.
    EXPECT_EQ(image.pixelColor(12, 27).alpha(), 0);
    button->set_over_art(false);
    EXPECT_EQ(button->look(), HudButton::Look::Standard);
    EXPECT_GT(render(*button).pixelColor(12, 27).alpha(), 200);
}

TEST(HudButtonLook, EveryTableGlyphDrawsSomething)
{
    for (const char* id : {"fullscreen", "exit_fullscreen", "home", "gear", "bookmark",
                           "magnifier", "sound_on", "sound_off", "trophy", "chat", "crown",
                           "community", "instagram", "mail", "support", "restart"}) {
        auto button = make(QString::fromUtf8(id), {}, {}, {60, 60});
        button->set_over_art(true);
        const QImage image = render(*button);
        // The middle 30 px leave out the corner gems, which are drawn even for an unknown glyph
        // and would otherwise hide a glyph that draws nothing.
        const int lit = count_near(image, QRectF(15, 15, 30, 30), QColor(HudButton::GLYPH_IDLE), 40);
        EXPECT_GT(lit, 20) << id;
    }
}

}  // namespace

namespace {

// The button keeps its drawing between frames: every field it shows must bring a new one.
TEST(HudButtonLook, KeptDrawingFollowsEveryShownField)
{
    // Each entry changes one shown field. The glyph and the sub text are written straight to the
    // field with no setter, so the button has to notice them when it paints.
    const struct {
        const char* what;
        std::function<void(HudButton&)> change;
    } cases[] = {
        {"glyph", [](HudButton& b) { b.glyph = QStringLiteral("gear"); }},
        {"caption", [](HudButton& b) { b.setText(QStringLiteral("SAIR")); }},
        {"hint", [](HudButton& b) { b.set_hint(QStringLiteral("F1")); }},
        {"sub text", [](HudButton& b) { b.sub_text = QStringLiteral("12"); }},
        {"badge", [](HudButton& b) { b.set_badge(3); }},
        {"checked", [](HudButton& b) { b.setCheckable(true); b.setChecked(true); }},
        {"disabled", [](HudButton& b) { b.setEnabled(false); }},
        {"size", [](HudButton& b) { b.resize(180, 54); }},
        {"font", [](HudButton& b) { QFont f = b.font(); f.setItalic(true); b.setFont(f); }},
    };
    for (const auto& c : cases) {
        // A new button for each case, so that one change cannot hide the lack of effect of
        // another.
        auto button = make(QStringLiteral("home"), QStringLiteral("INÍCIO"), QStringLiteral("ESC"));
        const QImage before = render(*button);
        EXPECT_EQ(render(*button), before) << c.what;  // unchanged: the same drawing
        c.change(*button);
        EXPECT_NE(render(*button), before) << c.what;
    }
}

}  // namespace
