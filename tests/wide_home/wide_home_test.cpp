// The wide home's fit: which windows get it, and the canvas and group scales of a wide phone.
#include <gtest/gtest.h>

#include "wide_home/wide_home.h"

namespace {

using wide_home::WideHome;

struct RatioCase {
    const char* name;
    QSizeF window;
    bool phone;
    bool wide;
};

class WideApplies : public ::testing::TestWithParam<RatioCase> {};

TEST_P(WideApplies, OnlyAPhoneWiderThanTheRatio)
{
    // The same shape is judged differently by the phone flag alone: 2000 x 1000 is wide enough but
    // stays false without it.
    EXPECT_EQ(WideHome::applies(GetParam().window, GetParam().phone), GetParam().wide);
}

// The limit is 1.85 and is itself excluded: 1850 / 1000 fails and 1851 / 1000 passes. A height of
// 0 is taken as 1, so 844 x 0 has the ratio 844 and passes.
INSTANTIATE_TEST_SUITE_P(
    Windows, WideApplies,
    ::testing::Values(RatioCase{"phone_landscape", {844, 390}, true, true},
                      RatioCase{"exactly_the_ratio", {1850, 1000}, true, false},
                      RatioCase{"just_above", {1851, 1000}, true, true},
                      RatioCase{"desktop_twice_as_wide", {2000, 1000}, false, false},
                      RatioCase{"phone_portrait", {390, 844}, true, false},
                      RatioCase{"height_zero_counts_as_one", {844, 0}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WideFit, APhoneAt2340x1080KeepsTheBandAndScalesTheColumns)
{
    // The height sets the scale: 1080 / 593 = 1.82125, which leaves 2340 / 1.82125 = 1284.83 units
    // visible across.
    const WideHome::Fit f = WideHome::fit({2340, 1080});
    EXPECT_NEAR(f.scale, 1.82125, 1e-4);
    EXPECT_NEAR(f.offset.x(), -352.56, 0.01);
    EXPECT_NEAR(f.offset.y(), -568.23, 0.01);
    // The visible corner is the offset undone by the scale: 352.56 / 1.82125 = 193.58 and 568.23 /
    // 1.82125 = 312.
    EXPECT_NEAR(f.visible.left(), 193.58, 0.01);
    EXPECT_NEAR(f.visible.top(), 312, 0.01);
    EXPECT_NEAR(f.visible.width(), 1284.83, 0.01);
    EXPECT_NEAR(f.visible.height(), 593, 0.01);
    EXPECT_NEAR(f.kl, 0.9057, 1e-4);
    EXPECT_NEAR(f.kr, 0.7498, 1e-4);
    EXPECT_NEAR(f.ki, 0.6580, 1e-4);
    // The profile group hugs the right edge, the account group the bottom left.
    const auto profile = WideHome::target(QStringLiteral("profile"), f);
    // The margin is added unscaled here, while the account check below multiplies it by kl
    // together with the 100 units.
    EXPECT_NEAR(profile.corner.x() + 446 * profile.k + WideHome::MARGIN, f.visible.right(), 1e-6);
    const auto account = WideHome::target(QStringLiteral("account"), f);
    EXPECT_NEAR(account.corner.y() + (100 + WideHome::MARGIN) * f.kl, f.visible.bottom(), 1e-6);
}

struct LogoCase {
    const char* name;
    double top;
    bool visible;
    double height;
};

class WideLogo : public ::testing::TestWithParam<LogoCase> {};

// At 2340 x 1080 the left column is 322.4 units wide and the account group begins at 792.7.
TEST_P(WideLogo, FillsTheColumnLeftAboveTheAccount)
{
    const WideHome::Fit f = WideHome::fit({2340, 1080});
    const WideHome::LogoPlace at = WideHome::logo_place(f, GetParam().top);
    EXPECT_EQ(at.visible, GetParam().visible);
    EXPECT_NEAR(at.rect.height(), GetParam().height, 0.1);
    // Both sides shrink together, so the 732 : 312 shape holds whichever bound decides the size.
    EXPECT_NEAR(at.rect.width() / at.rect.height(), 732.0 / 312, 1e-9);
    // Centred across the column and between the top and the account group.
    const double left = f.visible.left() + WideHome::MARGIN;
    const double column = WideHome::MENU_LEFT - f.visible.left() - 2 * WideHome::MARGIN;
    EXPECT_NEAR(at.rect.center().x(), left + column / 2, 1e-6);
    const double bottom = f.visible.bottom() - (100 + 2 * WideHome::MARGIN) * f.kl;
    EXPECT_NEAR(at.rect.center().y(), (GetParam().top + bottom) / 2, 1e-6);
}

// The column allows a height of 322.4 * 312 / 732 = 137.4. From 700 only 792.7 - 700 = 92.7 is
// left, so the height decides. From 740 the remaining 52.7 is under the least height of 62.4: the
// logo hides, yet its rectangle keeps that size, even when the gap turns negative at 802.6.
INSTANTIATE_TEST_SUITE_P(
    Tops, WideLogo,
    ::testing::Values(LogoCase{"width_bound", 400, true, 137.4},
                      LogoCase{"height_bound", 700, true, 92.7},
                      LogoCase{"too_small_hides", 740, false, 62.4},
                      LogoCase{"past_the_account_keeps_the_least_size", 802.6, false, 62.4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
