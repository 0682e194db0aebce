#include "ui_kit/crisp_tex.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <thread>
#include <vector>

#include "ui_kit/mobile_layout.h"

namespace {

using ui_kit::CrispTex;

QPixmap picture(int w, int h, QColor colour = QColor(200, 120, 40))
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return QPixmap::fromImage(image);
}

class CrispTexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CrispTex::clear_cache();
        CrispTex::set_budget_for_tests(CrispTex::DESKTOP_BUDGET);
    }
    void TearDown() override
    {
        CrispTex::clear_cache();
        CrispTex::set_budget_for_tests(0);
    }
};

TEST_F(CrispTexTest, NearbyWidthsShareOneCopy)
{
    const QPixmap source = picture(400, 200);
    const QPixmap a = CrispTex::at(source, QSizeF(98, 49));
    EXPECT_EQ(a.size(), QSize(100, 50));
    for (double w : {99.0, 100.0, 101.0})
        EXPECT_EQ(CrispTex::at(source, QSizeF(w, 1)).cacheKey(), a.cacheKey());
    EXPECT_EQ(CrispTex::count(), 1);
    EXPECT_EQ(CrispTex::bytes(), 100 * 50 * 4);
    EXPECT_EQ(CrispTex::copy_width(400, 102, 0), 104);  // halves go up
}

TEST_F(CrispTexTest, NoCopyWhenItWouldGainNothing)
{
    const QPixmap source = picture(400, 200);
    for (double w : {0.0, -5.0, 368.0, 500.0}) {
        EXPECT_EQ(CrispTex::at(source, QSizeF(w, 10)).cacheKey(), source.cacheKey()) << w;
        EXPECT_TRUE(CrispTex::has(source, QSizeF(w, 10))) << w;
    }
    EXPECT_EQ(CrispTex::count(), 0);
    EXPECT_TRUE(CrispTex::at(QPixmap(), QSizeF(100, 10)).isNull());
    EXPECT_TRUE(CrispTex::has(QPixmap(), QSizeF(100, 10)));
}

TEST_F(CrispTexTest, PaddedCopyIsTwiceTheSizeWithATransparentBorder)
{
    const QPixmap source = picture(400, 200);
    EXPECT_FALSE(CrispTex::has(source, QSizeF(100, 50), 3));
    const QImage copy = CrispTex::at(source, QSizeF(100, 50), 3).toImage();
    EXPECT_EQ(copy.size(), QSize(212, 112));  // 200 x 100 of picture and 6 on each side
    EXPECT_EQ(qAlpha(copy.pixel(2, 50)), 0);
    EXPECT_EQ(qAlpha(copy.pixel(106, 56)), 255);
    EXPECT_EQ(CrispTex::bytes(), 212 * 112 * 4);
    EXPECT_TRUE(CrispTex::has(source, QSizeF(100, 50), 3));
    EXPECT_FALSE(CrispTex::has(source, QSizeF(100, 50)));  // the pad is part of the key

    // At least 92 % with pad: the full width, snapped (402 -> 404 as the key, 402 of art).
    const QPixmap odd = picture(402, 100);
    EXPECT_EQ(CrispTex::copy_width(402, 390, 3), 404);
    const QImage full = CrispTex::at(odd, QSizeF(390, 97), 3).toImage();
    EXPECT_EQ(full.width(), 402 + 2 * 3);
    EXPECT_TRUE(CrispTex::has(odd, QSizeF(390, 97), 3));
}

TEST_F(CrispTexTest, ManyPicturesStayWithinTheBudgetLeastRecentlyUsedFirst)
{
    // 1 MiB of copies: each 128 x 128 copy is 64 KiB, so 16 fit.
    CrispTex::set_budget_for_tests(CrispTex::MIB);
    std::vector<QPixmap> sources;
    for (int i = 0; i < 60; ++i) sources.push_back(picture(256, 256, QColor(i * 4, 100, 50)));
    const qint64 each = 128 * 128 * 4;
    for (int i = 0; i < 60; ++i) {
        CrispTex::at(sources[size_t(i)], QSizeF(128, 128));
        EXPECT_LE(CrispTex::bytes(), CrispTex::budget());
        // Keep the first picture in use: it is never the one idle longest.
        CrispTex::at(sources[0], QSizeF(128, 128));
        EXPECT_LE(CrispTex::bytes(), CrispTex::budget());
    }
    EXPECT_EQ(CrispTex::count(), 16);
    EXPECT_EQ(CrispTex::bytes(), 16 * each);
    EXPECT_TRUE(CrispTex::has(sources[0], QSizeF(128, 128)));
    EXPECT_TRUE(CrispTex::has(sources[59], QSizeF(128, 128)));
    EXPECT_TRUE(CrispTex::has(sources[45], QSizeF(128, 128)));
    EXPECT_FALSE(CrispTex::has(sources[44], QSizeF(128, 128)));
    EXPECT_FALSE(CrispTex::has(sources[1], QSizeF(128, 128)));
    EXPECT_LE(CrispTex::sources_kept(), CrispTex::SRC_KEEP);
}

TEST_F(CrispTexTest, ACopyLargerThanTheBudgetStaysAlone)
{
    CrispTex::set_budget_for_tests(100 * 1024);
    CrispTex::at(picture(400, 400), QSizeF(100, 100));  // 40,000 bytes
    CrispTex::at(picture(400, 400), QSizeF(200, 200));  // 160,000 bytes: over the budget alone
    EXPECT_EQ(CrispTex::count(), 1);
    EXPECT_EQ(CrispTex::bytes(), 200 * 200 * 4);
}

TEST_F(CrispTexTest, SourcesAreKeptTwoAtATimeAndClearingStartsAfresh)
{
    const QPixmap a = picture(300, 300);
    const QPixmap b = picture(300, 300);
    const QPixmap c = picture(300, 300);
    const int start = CrispTex::source_decodes();
    CrispTex::at(a, QSizeF(100, 100));
    CrispTex::at(b, QSizeF(100, 100));
    CrispTex::source_image(a);  // using it does not make it younger
    EXPECT_EQ(CrispTex::source_decodes(), start + 2);
    CrispTex::at(c, QSizeF(100, 100));
    EXPECT_EQ(CrispTex::sources_kept(), 2);
    CrispTex::source_image(b);
    EXPECT_EQ(CrispTex::source_decodes(), start + 3);  // b still kept
    CrispTex::source_image(a);
    EXPECT_EQ(CrispTex::source_decodes(), start + 4);  // a was pushed out by c

    CrispTex::release_sources();
    EXPECT_EQ(CrispTex::sources_kept(), 0);
    EXPECT_EQ(CrispTex::count(), 3);
    CrispTex::clear_cache();
    EXPECT_EQ(CrispTex::count(), 0);
    EXPECT_EQ(CrispTex::bytes(), 0);
    EXPECT_EQ(CrispTex::budget(), CrispTex::DESKTOP_BUDGET);
    const int before = CrispTex::source_decodes();
    EXPECT_FALSE(CrispTex::has(a, QSizeF(100, 100)));
    CrispTex::at(a, QSizeF(100, 100));
    EXPECT_EQ(CrispTex::source_decodes(), before + 1);
}

TEST_F(CrispTexTest, PackagedPicturesDecodeFromTheirFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage art(320, 160, QImage::Format_ARGB32);
    art.fill(QColor(10, 200, 90));
    const QString file = dir.filePath(QStringLiteral("carta.png"));
    ASSERT_TRUE(art.save(file));
    const QPixmap loaded = CrispTex::load(file);
    ASSERT_FALSE(loaded.isNull());
    const QImage source = CrispTex::source_image(loaded);
    EXPECT_EQ(source.size(), QSize(320, 160));
    const QImage copy = CrispTex::at(loaded, QSizeF(80, 40)).toImage();
    EXPECT_EQ(copy.size(), QSize(80, 40));
    EXPECT_EQ(QColor(copy.pixel(40, 20)), QColor(10, 200, 90));  // a flat picture stays flat
}

TEST_F(CrispTexTest, BudgetFollowsThePhoneLayout)
{
    CrispTex::set_budget_for_tests(0);
    ui_kit::MobileLayout phone;
    phone.setup({QStringLiteral("--mobile-test")}, ui_kit::PlatformTags{}, nullptr);
    CrispTex::use_layout(&phone);
    EXPECT_EQ(CrispTex::budget(), CrispTex::PHONE_BUDGET);
    CrispTex::set_budget_for_tests(0);
    ui_kit::MobileLayout desk;
    desk.setup({}, ui_kit::PlatformTags{}, nullptr);
    CrispTex::use_layout(&desk);
    EXPECT_EQ(CrispTex::budget(), CrispTex::DESKTOP_BUDGET);
    CrispTex::use_layout(nullptr);
}

}  // namespace

namespace {

// A picture with detail in every row, so a band that read the wrong source rows shows.
QPixmap detailed(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba((x * 7 + y * 3) % 256, (x * y) % 256, (y * 11) % 256, 128 + (x + y) % 128));
    return QPixmap::fromImage(image);
}

}  // namespace

// A copy made band by band over several calls is the copy `at` makes at once, pixel for pixel,
// and is in the cache only after its last band.
TEST_F(CrispTexTest, ACopyMadeInBandsIsTheCopyMadeAtOnce)
{
    struct Case {
        QSize source;
        double width;
        int pad;
        int bands;
        int calls;  // until the copy is made
    };
    const Case cases[] = {
        {{360, 504}, 150, 3, 4, 4},  // a padded face, twice its drawn size
        {{360, 504}, 100, 0, 3, 3},  // a plain copy
        {{300, 420}, 200, 3, 7, 1},  // padded at the source's own size: nothing to shrink
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pad * 1000 + c.bands);
        CrispTex::clear_cache();
        const QPixmap source = detailed(c.source.width(), c.source.height());
        const QSizeF wanted(c.width, c.width * 1.4);
        const QImage whole = CrispTex::at(source, wanted, c.pad).toImage();
        CrispTex::clear_cache();
        for (int band = 1; band < c.calls; ++band) {
            EXPECT_FALSE(CrispTex::at_in_bands(source, wanted, c.pad, c.bands)) << band;
            EXPECT_FALSE(CrispTex::has(source, wanted, c.pad)) << band;
        }
        EXPECT_TRUE(CrispTex::at_in_bands(source, wanted, c.pad, c.bands));
        ASSERT_TRUE(CrispTex::has(source, wanted, c.pad));
        EXPECT_EQ(CrispTex::at(source, wanted, c.pad).toImage(), whole);
        // Asked again, it is there at once.
        EXPECT_TRUE(CrispTex::at_in_bands(source, wanted, c.pad, c.bands));
        EXPECT_EQ(CrispTex::count(), 1);
    }
}

// Its source readied on a call of its own first, the copy takes no more bands and is the
// same pixels.
TEST_F(CrispTexTest, ACopyWhoseSourceIsReadiedFirstIsTheCopyMadeAtOnce)
{
    for (const int pad : {0, 3}) {
        SCOPED_TRACE(pad);
        CrispTex::clear_cache();
        const QPixmap source = detailed(360, 504);
        const QSizeF wanted(150, 210);
        const QImage whole = CrispTex::at(source, wanted, pad).toImage();
        CrispTex::clear_cache();
        const int decodes = CrispTex::source_decodes() + 1;
        CrispTex::begin_bands(source, wanted, pad);
        EXPECT_FALSE(CrispTex::has(source, wanted, pad));
        EXPECT_EQ(CrispTex::source_decodes(), decodes);
        // Readied again it is not read again.
        CrispTex::begin_bands(source, wanted, pad);
        EXPECT_EQ(CrispTex::source_decodes(), decodes);
        for (int band = 1; band < 5; ++band) EXPECT_FALSE(CrispTex::at_in_bands(source, wanted, pad, 5)) << band;
        EXPECT_TRUE(CrispTex::at_in_bands(source, wanted, pad, 5));
        EXPECT_EQ(CrispTex::source_decodes(), decodes);
        EXPECT_EQ(CrispTex::at(source, wanted, pad).toImage(), whole);
    }
}

// A copy made on another thread from the picture's own image and then adopted is the copy
// `at` makes, pixel for pixel; one of another size, or none, is not taken.
TEST_F(CrispTexTest, ACopyMadeElsewhereAndAdoptedIsTheCopyAtMakes)
{
    struct Case {
        double width;
        int pad;
    };
    const Case cases[] = {{150, 3}, {100, 0}, {340, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pad * 1000 + int(c.width));
        CrispTex::clear_cache();
        const QPixmap source = detailed(360, 504);
        const QSizeF wanted(c.width, c.width * 1.4);
        const QImage whole = CrispTex::at(source, wanted, c.pad).toImage();
        CrispTex::clear_cache();
        const QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32);
        QImage made;
        std::thread([&] { made = CrispTex::make_copy(image, wanted, c.pad); }).join();
        if (c.width >= 360 * CrispTex::NO_COPY_FRACTION && c.pad == 0) {
            EXPECT_TRUE(made.isNull()) << "the picture itself is drawn";
            continue;
        }
        CrispTex::adopt(source, wanted * 0.5, c.pad, made);
        EXPECT_FALSE(CrispTex::has(source, wanted * 0.5, c.pad)) << "a copy of another size";
        CrispTex::adopt(source, wanted, c.pad, made);
        ASSERT_TRUE(CrispTex::has(source, wanted, c.pad));
        const int decodes = CrispTex::source_decodes();
        EXPECT_EQ(CrispTex::at(source, wanted, c.pad).toImage(), whole);
        EXPECT_EQ(CrispTex::source_decodes(), decodes) << "taken, not made again";
    }
}
