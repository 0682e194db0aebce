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
    EXPECT_EQ(WideHome::applies(GetParam().window, GetParam().phone), GetParam().wide);
}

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
    const WideHome::Fit f = WideHome::fit({2340, 1080});
    EXPECT_NEAR(f.scale, 1.82125, 1e-4);
    EXPECT_NEAR(f.offset.x(), -352.56, 0.01);
    EXPECT_NEAR(f.offset.y(), -568.23, 0.01);
    EXPECT_NEAR(f.visible.left(), 193.58, 0.01);
    EXPECT_NEAR(f.visible.top(), 312, 0.01);
    EXPECT_NEAR(f.visible.width(), 1284.83, 0.01);
    EXPECT_NEAR(f.visible.height(), 593, 0.01);
    EXPECT_NEAR(f.kl, 0.9057, 1e-4);
    EXPECT_NEAR(f.kr, 0.7498, 1e-4);
    EXPECT_NEAR(f.ki, 0.6580, 1e-4);
    // The profile group hugs the right edge, the account group the bottom left.
    const auto profile = WideHome::target(QStringLiteral("profile"), f);
    EXPECT_NEAR(profile.corner.x() + 446 * profile.k + WideHome::MARGIN, f.visible.right(), 1e-6);
    const auto account = WideHome::target(QStringLiteral("account"), f);
    EXPECT_NEAR(account.corner.y() + (100 + WideHome::MARGIN) * f.kl, f.visible.bottom(), 1e-6);
}

}  // namespace
