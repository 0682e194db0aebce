// The bordeaux accent: this program sets VELDOR_TOM_PREMIUM before anything reads the kit,
// as a player's environment would, and checks what turns bordeaux and what stays.
#include <gtest/gtest.h>

#include <QImage>

#include "monetization/premium_art.h"
#include "monetization/premium_cta.h"
#include "monetization/premium_frame.h"
#include "monetization/premium_stamp.h"

namespace {

using namespace monetization;

QImage drawn(QWidget& w)
{
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.show();
    QImage img(w.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

int distance(QColor a, QColor b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

TEST(PremiumAccent, BordoTurnsOnlyTheAccentBordeauxForTheWholeRun)
{
    qputenv(PremiumArt::ACCENT_ENV, "bordo");
    EXPECT_EQ(PremiumArt::accent(), "bordo");
    // Read once: a later change of the variable changes nothing.
    qputenv(PremiumArt::ACCENT_ENV, "azul");
    EXPECT_EQ(PremiumArt::accent(), "bordo");

    const struct {
        QColor got;
        QRgb want;
    } accents[] = {
        {PremiumArt::acc_top(), 0x8e2236},  {PremiumArt::acc_bottom(), 0x3d0812},
        {PremiumArt::acc_text(), 0xffc4cc}, {PremiumArt::acc_gem(), 0xff5a6e},
        {PremiumArt::acc_gem_dark(), 0x7a1020},
    };
    for (const auto& a : accents) EXPECT_EQ(a.got, QColor(a.want)) << std::hex << a.want;
    EXPECT_EQ(PremiumArt::acc_pill(), QColor::fromRgbF(0.36f, 0.06f, 0.12f, 0.96f));

    // The club panel's corner gem shows the bordeaux dark facet; the dark panel's stays blue.
    for (const auto& [variant, facet] : {std::pair{"club", 0x7a1020u}, std::pair{"dark", 0x1d4c99u}}) {
        Frame f{QString::fromLatin1(variant)};
        f.resize(300, 200);
        const QImage img = drawn(f);
        EXPECT_LE(distance(img.pixelColor(10, 10), QColor(facet)), 40) << variant;
    }
    Cta green(QStringLiteral("ASSINAR"), QStringLiteral("green"));
    EXPECT_EQ(green.colours().top, QColor(0x8e2236));
    Cta gold(QStringLiteral("ASSINAR"), QStringLiteral("gold"));
    EXPECT_EQ(gold.colours().top, QColor(0xf2cf6e));
    for (const char* tone : {"info", "ok"})
        EXPECT_EQ(Stamp::colours(QString::fromLatin1(tone)).fill, PremiumArt::acc_pill()) << tone;
    EXPECT_EQ(Stamp::colours(QStringLiteral("new")).fill, QColor(0xf6c85a));
    EXPECT_EQ(QColor(PremiumArt::GOLD), QColor(0xf1d58a));
    EXPECT_EQ(QColor(PremiumArt::CREAM), QColor(0xf4e8c8));
}

}  // namespace
