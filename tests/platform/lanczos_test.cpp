#include "platform/lanczos.h"

#include <gtest/gtest.h>

#include <QColor>
#include <cmath>

namespace {

using platform::Lanczos;

QImage filled(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

double mean_red(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += qRed(image.pixel(x, y));
    return sum / (image.width() * image.height());
}

TEST(LanczosTest, KernelKnownValues)
{
    EXPECT_DOUBLE_EQ(Lanczos::kernel(0.0), 1.0);
    EXPECT_NEAR(Lanczos::kernel(1.0), 0.0, 1e-12);
    EXPECT_NEAR(Lanczos::kernel(2.0), 0.0, 1e-12);
    EXPECT_NEAR(Lanczos::kernel(0.5), 0.607927, 1e-5);
    EXPECT_NEAR(Lanczos::kernel(-0.5), 0.607927, 1e-5);
    EXPECT_NEAR(Lanczos::kernel(1.5), -0.135095, 1e-5);
    EXPECT_EQ(Lanczos::kernel(3.0), 0.0);
    EXPECT_EQ(Lanczos::kernel(7.0), 0.0);
}

struct SizeCase {
    const char* name;
    QSize from;
    QSize to;
};

void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class LanczosConstantTest : public ::testing::TestWithParam<SizeCase> {};

// Renormalised taps at the borders: a flat picture stays flat right up to its edges.
TEST_P(LanczosConstantTest, ConstantImageStaysConstant)
{
    const SizeCase c = GetParam();
    const QImage out =
        Lanczos::resize(filled(c.from.width(), c.from.height(), QColor(200, 120, 40, 255)), c.to);
    ASSERT_EQ(out.size(), c.to);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QColor p = out.pixelColor(x, y);
            ASSERT_EQ(p.red(), 200) << x << "," << y;
            ASSERT_EQ(p.green(), 120);
            ASSERT_EQ(p.blue(), 40);
            ASSERT_EQ(p.alpha(), 255);
        }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LanczosConstantTest,
                         ::testing::Values(SizeCase{"Shrink", {100, 60}, {23, 17}},
                                           SizeCase{"Grow", {7, 5}, {40, 31}},
                                           SizeCase{"Same", {9, 9}, {9, 9}},
                                           SizeCase{"ToOnePixel", {50, 50}, {1, 1}},
                                           SizeCase{"FromOnePixel", {1, 1}, {8, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LanczosTest, StepEdgeKeepsItsMean)
{
    // Left half black, right half white: the mean stays mid-grey, and far from the step the
    // two sides keep their levels.
    QImage step(64, 8, QImage::Format_ARGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 64; ++x) step.setPixelColor(x, y, x < 32 ? Qt::black : Qt::white);
    const QImage down = Lanczos::resize(step, QSize(16, 2));
    EXPECT_NEAR(mean_red(down), 127.5, 2.0);
    EXPECT_EQ(qRed(down.pixel(0, 0)), 0);
    EXPECT_EQ(qRed(down.pixel(15, 1)), 255);
    const QImage up = Lanczos::resize(step, QSize(128, 8));
    EXPECT_NEAR(mean_red(up), 127.5, 2.0);
}

TEST(LanczosTest, CheckerboardShrinksToGrey)
{
    QImage board(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) board.setPixelColor(x, y, (x + y) % 2 ? Qt::white : Qt::black);
    const QImage out = Lanczos::resize(board, QSize(16, 16));
    // The widened kernel is a proper low-pass: no pixel keeps the pattern's contrast.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_NEAR(qRed(out.pixel(x, y)), 127.5, 6.0) << x << y;
}

TEST(LanczosTest, TransparentNeighboursDoNotBleedColour)
{
    // An opaque red block inside fully transparent green: straight-alpha filtering would
    // tint the soft edge green; premultiplied filtering keeps it pure red.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(QColor(0, 255, 0, 0));
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x) image.setPixelColor(x, y, QColor(255, 0, 0));
    const QImage out = Lanczos::resize(image, QSize(11, 11)).convertToFormat(QImage::Format_ARGB32);
    int soft = 0;
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x) {
            const QColor p = out.pixelColor(x, y);
            if (p.alpha() == 0) continue;
            if (p.alpha() < 250) ++soft;
            EXPECT_LE(p.green(), 2) << x << "," << y;
        }
    EXPECT_GT(soft, 0);  // there is an edge to look at
    EXPECT_EQ(out.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(out.pixelColor(5, 5).alpha(), 255);
}

TEST(LanczosTest, NullAndEmptyGiveNothing)
{
    EXPECT_TRUE(Lanczos::resize(QImage(), QSize(4, 4)).isNull());
    EXPECT_TRUE(Lanczos::resize(filled(4, 4, Qt::red), QSize(0, 4)).isNull());
    EXPECT_EQ(Lanczos::scaled(filled(10, 3, Qt::red), 0.01).size(), QSize(1, 1));
    EXPECT_EQ(Lanczos::scaled(filled(100, 40, Qt::red), 0.42).size(), QSize(42, 17));
}

}  // namespace

namespace {

// A camera-sized picture is filtered by several threads sharing out the rows; every row must
// still be filtered, and filtered alike.
TEST(LanczosTest, LargePictureIsFilteredWholeAcrossThreads)
{
    QImage stripes(2400, 1800, QImage::Format_ARGB32);
    for (int y = 0; y < stripes.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(stripes.scanLine(y));
        for (int x = 0; x < stripes.width(); ++x)
            line[x] = qRgb((x * 7) % 256, (x / 9) % 256, 200);  // columns differ, rows alike
    }
    const QImage down = platform::Lanczos::resize(stripes, QSize(1900, 1500));
    const QImage up = platform::Lanczos::resize(stripes.transformed(QTransform().rotate(90)),
                                                QSize(1500, 1900));
    ASSERT_EQ(down.size(), QSize(1900, 1500));
    // Alike up to the last bit of rounding (each row has its own weights).
    const auto close = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1 &&
               std::abs(qBlue(a) - qBlue(b)) <= 1 && std::abs(qAlpha(a) - qAlpha(b)) <= 1;
    };
    for (int y = 1; y < down.height(); ++y)
        for (int x = 0; x < down.width(); x += 13)
            ASSERT_TRUE(close(down.pixel(x, y), down.pixel(x, 0))) << x << "," << y;
    for (int y = 0; y < up.height(); ++y)
        for (int x = 1; x < up.width(); x += 13)
            ASSERT_TRUE(close(up.pixel(x, y), up.pixel(0, y))) << x << "," << y;
    EXPECT_EQ(qBlue(down.pixel(950, 750)), 200);
}

}  // namespace
