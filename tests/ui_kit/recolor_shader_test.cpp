/*
 * Checks the recolouring both as separate parts and as a whole: the breathing factor, the moving
 * glint band, the shading of one pixel, then a full picture. The single-pixel result becomes the
 * reference for the picture test, so a fault in shade shows up in both. Times are passed in as
 * plain seconds, so no test waits or depends on a clock.
 */
#include "ui_kit/recolor_shader.h"

#include <gtest/gtest.h>

#include <QColor>

namespace {

using ui_kit::RecolorParams;
using ui_kit::RecolorShader;

// Time 2.0 with phase 0 lies between glint sweeps (the band runs during 0..1 of every 5 s).
constexpr double QUIET = 2.0;

TEST(RecolorShaderTest, BreathingSwellsAndFades)
{
    RecolorParams params;
    // The samples fit a sine of 2.6 s: 0.65 s is a quarter turn and gives 1 + 0.08, 1.95 s is
    // three quarters and gives 1 - 0.08.
    EXPECT_DOUBLE_EQ(RecolorShader::breath_factor(params, 0.0), 1.0);
    EXPECT_NEAR(RecolorShader::breath_factor(params, 0.65), 1.08, 1e-9);
    EXPECT_NEAR(RecolorShader::breath_factor(params, 1.95), 0.92, 1e-9);
    params.breathe = 0;
    EXPECT_DOUBLE_EQ(RecolorShader::breath_factor(params, 0.65), 1.0);
}

TEST(RecolorShaderTest, GlintSweepsDuringTheFirstSecondOnly)
{
    RecolorParams params;
    // At 0.5 s the band's line crosses x + (y - 0.5) * 0.5 = 0.5.
    EXPECT_DOUBLE_EQ(RecolorShader::band(params, QPointF(0.5, 0.5), 0.5), 1.0);
    // 0.75 + (0.0 - 0.5) * 0.5 = 0.5, so this point lies on the same line as the centre.
    EXPECT_DOUBLE_EQ(RecolorShader::band(params, QPointF(0.75, 0.0), 0.5), 1.0);  // slanted "/"
    EXPECT_DOUBLE_EQ(RecolorShader::band(params, QPointF(0.5, 0.5), 0.0), 0.0);
    EXPECT_DOUBLE_EQ(RecolorShader::band(params, QPointF(0.5, 0.5), 1.0), 0.0);
    EXPECT_DOUBLE_EQ(RecolorShader::band(params, QPointF(0.5, 0.5), 3.0), 0.0);
    EXPECT_DOUBLE_EQ(RecolorShader::band(params, QPointF(0.5, 0.5), 5.5), 1.0);
    // The phase shifts the cycle.
    params.phase = 2.0;
    // The phase is added to the time: 3.5 + 2.0 = 5.5, which is 0.5 s into the next 5 s cycle.
    EXPECT_DOUBLE_EQ(RecolorShader::band(params, QPointF(0.5, 0.5), 3.5), 1.0);
    EXPECT_DOUBLE_EQ(RecolorShader::band(params, QPointF(0.5, 0.5), 0.5), 0.0);
}

TEST(RecolorShaderTest, NavyTurnsWineAndGoldStays)
{
    RecolorParams params;
    const double k = RecolorShader::breath_factor(params, QUIET);
    const QColor navy(0x22, 0x33, 0x5a);
    const QColor out =
        QColor::fromRgba(RecolorShader::shade(navy.rgba(), params, QUIET, {0.5, 0.5}));
    EXPECT_NEAR(out.hueF(), 0.992, 0.01);
    EXPECT_NEAR(out.valueF(), navy.valueF() * 0.95 * k, 0.01);
    const QColor gold(0xf2, 0xc6, 0x6d);
    // Compared exactly, although the breathing factor at 2.0 s is near its low point: gold escapes
    // the breathing as well as the change of hue.
    EXPECT_EQ(QColor::fromRgba(RecolorShader::shade(gold.rgba(), params, QUIET, {0.5, 0.5})), gold);
    // Dark pixels move towards wine.
    const QColor dark(0x10, 0x10, 0x10);
    const QColor dark_out =
        QColor::fromRgba(RecolorShader::shade(dark.rgba(), params, QUIET, {0.5, 0.5}));
    EXPECT_GT(dark_out.red(), dark_out.green() * 3);
    // Opacity is never changed.
    const QRgb half = qRgba(0x22, 0x33, 0x5a, 128);
    EXPECT_EQ(qAlpha(RecolorShader::shade(half, params, QUIET, {0.5, 0.5})), 128);
}

TEST(RecolorShaderTest, OutsideTheMaskOnlyBreathes)
{
    RecolorParams params;
    const QColor navy(0x22, 0x33, 0x5a);
    const QColor out =
        QColor::fromRgba(RecolorShader::shade(navy.rgba(), params, 0.65, {0.5, 0.5}, false));
    EXPECT_NEAR(out.hueF(), navy.hueF(), 0.01);
    EXPECT_NEAR(out.valueF(), navy.valueF() * 1.08, 0.01);
}

TEST(RecolorShaderTest, WholePictureAgreesWithSinglePixels)
{
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(QColor(0x22, 0x33, 0x5a));
    RecolorParams params;
    params.box = QSizeF(20, 10);
    const QImage out =
        RecolorShader::apply(image, params, 0.5).convertToFormat(QImage::Format_ARGB32);
    for (int x : {0, 5, 10, 19}) {
        // Pixel centres as fractions of the box: x = 10 gives 0.525 and y = 5 gives 0.55.
        const QPointF p((x + 0.5) / 20.0, 5.5 / 10.0);
        const QRgb expected = RecolorShader::shade(image.pixel(x, 5), params, 0.5, p);
        EXPECT_NEAR(qRed(out.pixel(x, 5)), qRed(expected), 1) << x;
        EXPECT_NEAR(qGreen(out.pixel(x, 5)), qGreen(expected), 1) << x;
    }
    // The band lights the middle more than the left end at 0.5 s.
    EXPECT_GT(qGreen(out.pixel(10, 5)), qGreen(out.pixel(0, 5)) + 40);
}

}  // namespace
