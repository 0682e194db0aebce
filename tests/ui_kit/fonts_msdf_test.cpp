/*
 * Checks the size and known entries of the font list, and that font setup takes effect on the
 * first call and does nothing on the second.
 */
#include "ui_kit/fonts_msdf.h"

#include <gtest/gtest.h>

namespace {

using ui_kit::FontsMsdf;

TEST(FontsMsdfTest, SetsUpTheGamesEightFontsOnce)
{
    const QStringList fonts = FontsMsdf::font_list();
    ASSERT_EQ(fonts.size(), 8);
    EXPECT_EQ(fonts.first(), QStringLiteral("account/fonts/Cinzel-Bold.woff"));
    EXPECT_TRUE(fonts.contains(QStringLiteral("ui_kit/fonts/Alegreya-Medium.woff")));
    EXPECT_TRUE(fonts.contains(QStringLiteral("marcha/art/fonts/oswald-latin-600-normal.woff")));
    EXPECT_EQ(fonts.last(), QStringLiteral("xeque/art/fontes/Grenze-Bold.woff"));

    // Setup must not have run earlier in this process, or this first call would return false.
    EXPECT_TRUE(FontsMsdf::apply());
    EXPECT_TRUE(FontsMsdf::done());
    const QStringList families = FontsMsdf::families();
    // A second call changes nothing.
    EXPECT_FALSE(FontsMsdf::apply());
    EXPECT_EQ(FontsMsdf::families(), families);
    // Files that share a family name give fewer names than files. Below, removeDuplicates()
    // returns how many entries it took out, so 0 means no name is repeated.
    EXPECT_LE(families.size(), 8);
    QStringList unique = families;
    EXPECT_EQ(unique.removeDuplicates(), 0);
}

}  // namespace
