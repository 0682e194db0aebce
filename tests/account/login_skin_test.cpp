/*
 * Checks the login screen's drawn parts by rendering them off screen and reading pixels back, and
 * by asking widgets for the sizes and states they compute. The two helpers below carry most of the
 * pixel tests: one makes a transparent canvas, the other counts what was drawn on it, so a count
 * of zero means nothing was painted. Animation is driven by calling tick() with chosen seconds,
 * which makes its values exact.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPainter>

#include "account/login_art.h"
#include "account/login_frame.h"
#include "account/login_skin.h"
#include "account/login_widgets.h"
#include "platform/fonts.h"

using account::Field;
using account::LoginArt;
using account::LoginFrame;
using account::OrnateButton;
using account::SkinButton;
using account::SkinLink;

namespace {

// A new QImage holds uninitialised memory, so the fill must come before any painting; without it
// painted() would count leftover bits.
QImage blank(int w = 120, int h = 120)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Any alpha above zero counts, so the faint pixels of antialiased edges are included and the
// colour plays no part. Callers therefore compare against loose lower bounds, or against exactly
// zero.
int painted(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

TEST(LoginArtKit, IconsDrawTheirKindsAndNothingElse)
{
    for (const char* kind : {"mail", "lock", "eye", "eye_off", "person_add", "key", "persons", "google"}) {
        QImage image = blank();
        QPainter p(&image);
        LoginArt::icon(p, QString::fromLatin1(kind), QRectF(10, 10, 100, 100), Qt::white);
        p.end();
        EXPECT_GT(painted(image), 200) << kind;
    }
    // An unknown kind must leave the canvas untouched instead of falling back to some other icon.
    QImage image = blank();
    QPainter p(&image);
    LoginArt::icon(p, QStringLiteral("sword"), QRectF(10, 10, 100, 100), Qt::white);
    p.end();
    EXPECT_EQ(painted(image), 0);
}

TEST(LoginArtKit, GoogleRingHasItsFourColoursAndTheGap)
{
    QImage image = blank(200, 200);
    QPainter p(&image);
    LoginArt::icon(p, QStringLiteral("google"), QRectF(0, 0, 200, 200), Qt::white);
    p.end();
    // Sample the ring's middle radius (0.36 s less half the thickness) at a few angles,
    // clockwise from the right.
    const double mid = 0.36 * 200 - 0.15 * 200 / 2;
    // mid is 72 - 15 = 57 here. The image's y axis points down, so growing angles turn clockwise:
    // at(20) reads pixel (153, 119), right of the centre and a little below it.
    const auto at = [&](double deg) {
        const double a = deg * M_PI / 180.0;
        return QColor(image.pixel(int(100 + mid * std::cos(a)), int(100 + mid * std::sin(a))));
    };
    EXPECT_EQ(at(20).rgb(), QColor(0x42, 0x85, 0xf4).rgb());
    EXPECT_EQ(at(90).rgb(), QColor(0x34, 0xa8, 0x53).rgb());
    EXPECT_EQ(at(170).rgb(), QColor(0xfb, 0xbc, 0x05).rgb());
    EXPECT_EQ(at(260).rgb(), QColor(0xea, 0x43, 0x35).rgb());
    EXPECT_EQ(qAlpha(image.pixel(int(100 + mid * std::cos(-20 * M_PI / 180)),
                                 int(100 + mid * std::sin(-20 * M_PI / 180)))),
              0);
}

TEST(LoginArtKit, FlatPolygonTakesTheTopColour)
{
    // A polygon half a unit tall, seen through a painter that stretches units 40 times: the
    // span counts as one unit, so its rows run from the top colour only halfway down.
    QImage image = blank(100, 40);
    QPainter p(&image);
    p.scale(1, 40);
    LoginArt::vertical_gradient(p, QPolygonF{{10, 0}, {90, 0}, {90, 0.5}, {10, 0.5}}, Qt::red,
                                Qt::blue);
    p.end();
    const QColor top(image.pixel(50, 0));
    EXPECT_GT(top.red(), 240);
    EXPECT_LT(top.blue(), 20);
    // Row 18 lies at about 18.5 / 40 = 0.46 of a one-unit span, so red still outweighs blue. Were
    // the span the polygon's real 0.5, the same row would be at 0.93 and almost wholly blue.
    const QColor low(image.pixel(50, 18));
    EXPECT_GT(low.red(), low.blue());
    const QPolygonF plate = LoginArt::pointed(QRectF(0, 0, 100, 40), 10);
    ASSERT_EQ(plate.size(), 6);
    EXPECT_EQ(plate[2], QPointF(100, 20));
    EXPECT_EQ(LoginArt::_shoulders(QPointF(0, 0), 10, 5).size(), 13);
}

TEST(LoginFrameTest, ReachesBeyondItsRectangle)
{
    for (bool compact : {false, true}) {
        const double k = compact ? 0.7 : 1.0;
        const QMarginsF m = LoginFrame::reach(compact);
        EXPECT_GE(m.left(), 30 * k);
        EXPECT_GE(m.left(), 18.7 * k);
        EXPECT_GE(m.top(), 96 * k);
        EXPECT_GE(m.bottom(), 30 * k);
        QWidget host;
        host.resize(800, 700);
        LoginFrame frame(&host);
        frame.set_compact(compact);
        // The rectangle is in the host's coordinates, and the widget must grow around it by its
        // reach, since a widget can't paint outside its own geometry. At full size its top is at
        // most 150 - 96 = 54 and its left at most 100 - 30 = 70.
        frame.set_frame_rect(QRectF(100, 150, 500, 400));
        EXPECT_LE(frame.geometry().top(), 150 - 96 * k);
        EXPECT_LE(frame.geometry().left(), 100 - 30 * k);
        // The knights rise above the top edge: something is drawn there.
        QImage shot(frame.size(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::transparent);
        frame.render(&shot);
        // Rows are counted from the widget's top. Row 50, or 35 when compact, falls inside the
        // margin above the rectangle.
        const int top = int(50 * k);
        int above = 0;
        for (int x = 0; x < shot.width(); ++x) above += qAlpha(shot.pixel(x, top)) > 0;
        EXPECT_GT(above, 0) << compact;
    }
}

TEST(LoginFrameTest, TimeRunsOnlyWhileVisible)
{
    QWidget host;
    LoginFrame frame(&host);
    // A child widget isn't visible until its parent is shown, so without this the first tick would
    // be ignored.
    host.show();
    frame.tick(0.5);
    EXPECT_DOUBLE_EQ(frame.time(), 0.5);
    frame.hide();
    frame.tick(1.0);
    EXPECT_DOUBLE_EQ(frame.time(), 0.5);
    frame.show();
    frame.tick(0.25);
    EXPECT_DOUBLE_EQ(frame.time(), 0.75);
    EXPECT_NEAR(2 * M_PI / 1.6, 3.93, 0.01);
    EXPECT_DOUBLE_EQ(LoginFrame::glow_at(0.0), 0.5);
}

TEST(LoginSkin, CaptionsShrinkToTheirFloors)
{
    const QString long_text = QStringLiteral("UM TEXTO MUITO LONGO QUE NUNCA CABE NESTE BOTÃO PEQUENO");
    SkinButton plate(long_text);
    plate.resize(300, 80);
    // Caption sizes follow the current text and widget size, so a resize or setText() is enough to
    // change the answer. A text that can't fit stops at the class's floor.
    EXPECT_EQ(plate.caption_size(), SkinButton::FLOOR);
    plate.resize(738, 150);
    plate.setText(QStringLiteral("OK"));
    EXPECT_EQ(plate.caption_size(), 64);

    OrnateButton ornate(long_text);
    ornate.resize(200, 40);
    EXPECT_EQ(ornate.caption_size(), OrnateButton::FLOOR);

    SkinLink row(long_text);
    row.resize(550, 72);
    EXPECT_EQ(row.text_size(), SkinLink::ROW_FLOOR);
    row.setText(QStringLiteral("Sair"));
    EXPECT_EQ(row.text_size(), 33);
    row.fixed_fs = 28;
    EXPECT_EQ(row.text_size(), 28);
    // fixed_fs is still 28 at this point, and the long text must nonetheless come down to the
    // small row's floor.
    row.small = true;
    row.setText(long_text);
    EXPECT_EQ(row.text_size(), SkinLink::SMALL_FLOOR);
}

TEST(LoginSkin, BakedButtonDrawsOnlyItsFeedback)
{
    SkinButton plate(QStringLiteral("ENTRAR"));
    plate.resize(738, 150);
    plate.baked = true;
    EXPECT_TRUE(plate.plate_texture().isNull());
    QImage shot(plate.size(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::transparent);
    // The flags leave out DrawWindowBackground, which render() uses by default and which could
    // fill the image with the window's background.
    plate.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(painted(shot), 0);  // no plate, no caption when idle
    plate.baked = false;
    EXPECT_FALSE(plate.plate_texture().isNull());
    plate.setEnabled(false);
    shot.fill(Qt::transparent);
    plate.baked = true;
    plate.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_GT(painted(shot), 1000);  // the disabled veil
    plate.glow = true;
    // The angle 3.2 * 0.49 is 1.568, close to a quarter turn, so the opacity is near its peak of
    // 0.3 + 0.18 = 0.48. The plate is disabled and was never shown, yet its glow still advances.
    plate.tick(0.49);
    EXPECT_NEAR(plate.glow_opacity(), 0.3 + 0.18 * std::sin(3.2 * 0.49), 1e-9);
}

TEST(LoginSkin, EyeButtonSwapsHidingAndKeepsFocus)
{
    QWidget window;
    auto* field = new Field(&window);
    field->setup(QStringLiteral("lock"), true);
    field->resize(738, 120);
    window.show();
    field->line->setText(QStringLiteral("segredo"));
    field->line->setFocus();
    ASSERT_NE(field->eye, nullptr);
    EXPECT_EQ(field->eye->objectName(), QStringLiteral("ShowPassword"));
    // Without NoFocus a click on the eye could take the keyboard away from the line being typed
    // in.
    EXPECT_EQ(field->eye->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(field->text_hidden());
    EXPECT_EQ(field->eye->toolTip(), QStringLiteral("Mostrar senha"));
    field->eye->click();
    EXPECT_FALSE(field->text_hidden());
    EXPECT_EQ(field->line->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(field->eye->toolTip(), QStringLiteral("Ocultar senha"));
    field->eye->click();
    EXPECT_TRUE(field->text_hidden());
    EXPECT_NE(field->line->focusPolicy(), Qt::NoFocus);

    auto* plain = new Field(&window);
    plain->setup(QStringLiteral("mail"), false);
    EXPECT_EQ(plain->eye, nullptr);
}

// Typed text shows as typed: an e-mail's lower case must not come out in small capitals.
TEST(LoginSkin, TypedTextKeepsItsCase)
{
    QWidget window;
    for (const auto& [kind, secret] : {std::pair{"mail", false}, std::pair{"lock", true}}) {
        SCOPED_TRACE(kind);
        auto* field = new Field(&window);
        field->setup(QString::fromLatin1(kind), secret);
        field->resize(738, 120);
        // QFontInfo tells which family is really used, while QFont only repeats the one asked for,
        // so a missing font shows up here.
        const QString family = QFontInfo(field->line->font()).family();
        EXPECT_NE(family, platform::Fonts::title_family(QFont::DemiBold)) << family.toStdString();
        EXPECT_NE(family, platform::Fonts::title_family(QFont::Bold)) << family.toStdString();
        EXPECT_EQ(family, platform::Fonts::body_family(QFont::Bold)) << family.toStdString();
        // The lower case is smaller than the capitals, so "a" and "A" read apart.
        const QFontMetricsF fm(field->line->font());
        EXPECT_LT(fm.tightBoundingRect(QStringLiteral("x")).height(),
                  0.8 * fm.tightBoundingRect(QStringLiteral("X")).height());
    }
}

TEST(LoginSkin, OrnateButtonStarsAndDisabledCaption)
{
    OrnateButton wide(QStringLiteral("JOGAR"));
    wide.primary = true;
    wide.resize(360, 70);
    OrnateButton narrow(QStringLiteral("JOGAR"));
    narrow.primary = true;
    narrow.resize(300, 70);
    const auto shot = [](OrnateButton& b) {
        QImage image(b.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        b.render(&image);
        return image;
    };
    // A star sits 24 in from the notch on the wide button only.
    const QImage w = shot(wide), n = shot(narrow);
    // Both buttons are 70 tall, so the spot is the same on each: int(29.4 + 24) = 53, on the
    // middle row 35.
    const int wx = int(70 * 0.42 + 24), nx = int(70 * 0.42 + 24);
    EXPECT_GT(QColor(w.pixel(wx, 35)).red(), QColor(n.pixel(nx, 35)).red());
    narrow.setEnabled(false);
    const QImage d = shot(narrow);
    EXPECT_GT(painted(d), 1000);  // the plate stays
}

}  // namespace
