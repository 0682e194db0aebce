#include <gtest/gtest.h>

#include <QPixmap>
#include <QStringList>
#include <atomic>
#include <future>
#include <thread>

#include "platform/asset_locator.h"
#include "ui_kit/crisp_tex.h"
#include "xeque/xeque_art.h"

// The small copies a page reads of the table's art: shrunk to fit, never enlarged, kept, and
// the same whether read one by one or side by side.
namespace xeque {
namespace {

const QString CLOCK = QStringLiteral("xeque/art/relogio/relogio_neutro.png");
const QString CARD = QStringLiteral("xeque/art/cartas/carta_rei.png");
const QString BUTTON = QStringLiteral("xeque/art/interface/botao_xeque_r125_normal.png");

TEST(XequeArtWithin, ShrinksToFitKeepingItsShapeAndNeverGrows)
{
    XequeArt art;
    EXPECT_TRUE(art.image_within(CLOCK, {200, 100}).isNull()) << "read before the art is loaded";
    art.load_images(true);
    const struct {
        QString path;
        QSize fit;
    } cases[] = {{CLOCK, {200, 100}}, {CARD, {1000, 1000}}, {BUTTON, {300, 300}}, {CARD, {90, 400}},
                 // About the half-size copies packaged beside them: larger reads need the whole.
                 {CLOCK, {256, 256}}, {CLOCK, {300, 300}}, {CARD, {180, 252}}, {BUTTON, {500, 400}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QImage full = art.image(c.path);
        ASSERT_FALSE(full.isNull());
        const QImage small = art.image_within(c.path, c.fit);
        ASSERT_FALSE(small.isNull());
        EXPECT_LE(small.width(), std::min(c.fit.width(), full.width()));
        EXPECT_LE(small.height(), std::min(c.fit.height(), full.height()));
        EXPECT_TRUE(small.width() == c.fit.width() || small.height() == c.fit.height() ||
                    small.size() == full.size());
        EXPECT_NEAR(double(small.width()) / small.height(), double(full.width()) / full.height(), 0.02);
        EXPECT_EQ(art.image_within(c.path, c.fit).cacheKey(), small.cacheKey()) << "read twice";
        // As the whole picture shrunk; past half its size read from the whole, never from the
        // half-size copy blown up.
        // Compared premultiplied: the colour of a clear pixel does not count.
        const QImage a = small.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage b = full.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                             .scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        double total = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                         std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
            }
        }
        const double mean = total / (4.0 * a.width() * a.height());
        const bool past_half = small.width() > full.width() / 2 || small.height() > full.height() / 2;
        EXPECT_LT(mean, past_half ? 0.5 : 2.5) << "mean channel difference from the whole shrunk";
    }
    EXPECT_TRUE(art.image_within(QStringLiteral("xeque/art/nenhuma.png"), {50, 50}).isNull());
}

TEST(XequeArtWithin, ReadSideBySideAsOneByOneAndKept)
{
    const QStringList paths{CLOCK, CARD, BUTTON, CARD, QStringLiteral("xeque/art/nenhuma.png")};
    const QSize fit(180, 140);
    XequeArt together, alone;
    together.load_images(false);
    alone.load_images(false);
    together.read_within(paths, fit);
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const QImage a = together.image_within(path, fit);
        EXPECT_EQ(together.image_within(path, fit).cacheKey(), a.cacheKey()) << "not kept";
        EXPECT_EQ(a, alone.image_within(path, fit));
    }
    const qint64 before = together.image_within(CLOCK, fit).cacheKey();
    together.release();
    together.load_images(false);
    EXPECT_NE(together.image_within(CLOCK, fit).cacheKey(), before) << "kept after release";
}

// The copies the table's first frame takes from the workers, made there from a read of the
// file, are the copies the table makes from the picture it draws, pixel for pixel.
TEST(XequeArtCopies, MadeFromTheFileAsFromTheDrawnPicture)
{
    const struct {
        QString path;
        double width;
    } cases[] = {{QStringLiteral("xeque/art/interface/logo_r125.png"), 300},
                 {QStringLiteral("xeque/art/interface/botao_xeque_r125_desabilitado.png"), 320},
                 {QStringLiteral("xeque/art/cartas/carta_rainha_limpa2.png"), 104}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ui_kit::CrispTex::clear_cache();
        const QString file = platform::AssetLocator().path(c.path);
        ASSERT_FALSE(file.isEmpty());
        const QImage read(file);
        const QSizeF wanted(c.width, c.width * read.height() / read.width());
        const QImage made = ui_kit::CrispTex::make_copy(QImage(file), wanted);
        ASSERT_FALSE(made.isNull());
        EXPECT_EQ(made, ui_kit::CrispTex::at(QPixmap::fromImage(read), wanted).toImage());
    }
    ui_kit::CrispTex::clear_cache();
}

// While the workers are all busy, a job hurried ahead is the next taken, a picture still
// waiting its turn is not ready (taking it would wait), and one no longer wanted is dropped
// whether it waits or is being made.
TEST(XequeArtJobs, AHurriedJobGoesFirstAWaitingOneIsNotReadyAndAForgottenOneIsNotKept)
{
    XequeArt art;
    std::promise<void> gate;
    const std::shared_future<void> open = gate.get_future().share();
    std::atomic<int> busy{0};
    const int workers = int(XequeArt::workers());
    for (int i = 0; i < workers; ++i) {
        const QString key = QStringLiteral("busy %1").arg(i);
        art.prefetch_made({key}, [open, &busy, key] {
            ++busy;
            open.wait();
            return XequeArt::Made{{key, QImage()}};
        });
    }
    while (busy < workers) std::this_thread::yield();
    for (const char* key : {"a", "b", "c"}) {
        const QString k = QString::fromLatin1(key);
        art.prefetch_made({k}, [k] { return XequeArt::Made{{k, QImage(4, 4, QImage::Format_ARGB32_Premultiplied)}}; });
    }
    EXPECT_FALSE(art.ready(QStringLiteral("a")));
    EXPECT_TRUE(art.ready(QStringLiteral("never asked")));
    art.hurry({QStringLiteral("c")});
    const QStringList waiting = art.made_untaken();
    ASSERT_EQ(waiting.size(), workers + 3);
    EXPECT_EQ(waiting.mid(waiting.size() - 3), (QStringList{"c", "a", "b"}));
    art.forget(QStringLiteral("b"));
    art.forget(QStringLiteral("busy 0"));
    EXPECT_FALSE(art.made_untaken().contains(QStringLiteral("b")));
    EXPECT_TRUE(art.ready(QStringLiteral("b")));
    gate.set_value();
    art.wait_idle();
    for (const char* key : {"c", "a"}) {
        ASSERT_TRUE(art.take_made(QString::fromLatin1(key)).has_value()) << key;
        EXPECT_TRUE(art.ready(QString::fromLatin1(key))) << key;
    }
    EXPECT_FALSE(art.take_made(QStringLiteral("b")).has_value());
    const QStringList left = art.made_untaken();
    EXPECT_FALSE(left.contains(QStringLiteral("busy 0")));
    EXPECT_EQ(left.size(), workers - 1);
}

}  // namespace
}  // namespace xeque
