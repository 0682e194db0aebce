// Checks the XEQUE table scene as the view lays it: the pictures at their frame size and
// opaque, the sharp cloth patch drawn at its slot matching the cloth painted in the scenes
// (and not matching when laid a few units off), and the backdrop really blurred.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>
#include <cmath>

namespace {

const QRectF CLOTH_SLOT(714.5, 376.5, 243, 243);

QImage load(const QString& name)
{
    return QImage(QStringLiteral(VELDOR_GENERATED_ASSETS "/xeque/art/mesa/") + name)
        .convertToFormat(QImage::Format_ARGB32);
}

// Mean channel distance of two images over a rectangle.
double mean_diff(const QImage& a, const QImage& b, const QRect& r)
{
    double sum = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * r.width() * r.height());
}

// How much neighbouring pixels differ on average (sharpness).
double roughness(const QImage& image)
{
    double sum = 0;
    int n = 0;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 1; x < image.width(); x += 3) {
            const QRgb p = image.pixel(x, y), q = image.pixel(x - 1, y);
            sum += std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            ++n;
        }
    }
    return sum / n;
}

// The scene with the patch laid over it as the view does, moved by `shift` units.
QImage with_patch(const QImage& scene, const QImage& patch, QPointF shift)
{
    QImage out = scene.copy();
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(CLOTH_SLOT.translated(shift), patch);
    return out;
}

TEST(XequeSceneArtTest, ScenesAndClothAreOpaqueAtTheirFrameSize)
{
    const struct {
        const char* name;
        QSize size;
    } rows[] = {
        {"mesa_cena_soft.png", {1672, 941}},
        {"mesa_cena_blur.png", {1672, 941}},
        {"mesa_cena_com_tapete.png", {1672, 941}},
        // Twice the slot, so the patch stays sharp on large windows.
        {"tapete_hd.png", {486, 486}},
    };
    for (const auto& row : rows) {
        const QImage image = load(QString::fromLatin1(row.name));
        ASSERT_FALSE(image.isNull()) << row.name;
        EXPECT_EQ(image.size(), row.size) << row.name;
        int clear = 0;
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7) clear += qAlpha(image.pixel(x, y)) < 255;
        EXPECT_EQ(clear, 0) << row.name;
    }
}

TEST(XequeSceneArtTest, ClothPatchSitsExactlyOnTheSceneCloth)
{
    const QImage patch = load(QStringLiteral("tapete_hd.png"));
    ASSERT_FALSE(patch.isNull());
    // The slot's inside, less the half pixel at its edges.
    const QRect inside = CLOTH_SLOT.adjusted(2, 2, -2, -2).toAlignedRect();
    // The soft scene is a little blurred all over, the sharp patch is not.
    const struct {
        const char* name;
        double tolerance;
    } scenes[] = {{"mesa_cena_com_tapete.png", 6.0}, {"mesa_cena_soft.png", 12.0}};
    for (const auto& [name, tolerance] : scenes) {
        const QImage scene = load(QString::fromLatin1(name));
        ASSERT_FALSE(scene.isNull()) << name;
        const double at_slot = mean_diff(scene, with_patch(scene, patch, {0, 0}), inside);
        EXPECT_LT(at_slot, tolerance) << name;
        for (const QPointF off : {QPointF(7, 0), QPointF(-7, 0), QPointF(0, 7), QPointF(0, -7)}) {
            const double moved = mean_diff(scene, with_patch(scene, patch, off), inside);
            EXPECT_GT(moved, at_slot + 8.0) << name << " off " << off.x() << "," << off.y();
        }
    }
    // Around the slot lies the felt, not more cloth: the wine border ends at the slot.
    const QImage scene = load(QStringLiteral("mesa_cena_com_tapete.png"));
    const QRgb border = scene.pixel(int(CLOTH_SLOT.center().x()), int(CLOTH_SLOT.top()) + 6);
    const QRgb felt = scene.pixel(int(CLOTH_SLOT.center().x()), int(CLOTH_SLOT.top()) - 14);
    EXPECT_GT(qRed(border), qBlue(border));
    EXPECT_GT(qBlue(felt), qRed(felt));
}

TEST(XequeSceneArtTest, BackdropIsTheSoftSceneBlurred)
{
    const QImage soft = load(QStringLiteral("mesa_cena_soft.png"));
    const QImage blur = load(QStringLiteral("mesa_cena_blur.png"));
    const QImage sharp = load(QStringLiteral("mesa_cena_com_tapete.png"));
    ASSERT_FALSE(soft.isNull());
    ASSERT_FALSE(blur.isNull());
    EXPECT_LT(roughness(blur), roughness(soft) / 3);
    EXPECT_LE(roughness(soft), roughness(sharp));
    // Blurred, not another picture: the big shapes stay where they were.
    EXPECT_LT(mean_diff(soft, blur, QRect(0, 0, 1672, 941)), 14.0);
}

}  // namespace
