// Checks the XEQUE table's pictures as the game reads them: every file the screen loads is
// painted at its size, the clean faces leave their text fields flat for the table to write
// on while the full faces carry their texts there, the logo's plaque is flat, and the clock's
// five states read apart.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cmath>

#include "xeque_art/card_fields.h"

namespace {

using xeque_art::CardFields;

QImage load(const QString& rel)
{
    return QImage(QStringLiteral(VELDOR_GENERATED_ASSETS) + QLatin1Char('/') + rel)
        .convertToFormat(QImage::Format_ARGB32);
}

// The largest channel distance from the rectangle's first pixel, inside the rectangle.
int spread(const QImage& image, const QRect& r)
{
    const QRgb ref = image.pixel(r.topLeft());
    int worst = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(c) - qRed(ref)), std::abs(qGreen(c) - qGreen(ref)),
                              std::abs(qBlue(c) - qBlue(ref)), std::abs(qAlpha(c) - qAlpha(ref))});
        }
    }
    return worst;
}

// A field of the 720 layout on a face `width` wide, shrunk so its rounded edges stay out.
QRect field_at(const QRectF& field, int width, double inset)
{
    const double s = width / CardFields::W;
    return QRectF(field.left() * s, field.top() * s, field.width() * s, field.height() * s)
        .adjusted(inset * s, inset * s, -inset * s, -inset * s)
        .toAlignedRect();
}

// The half-size copies the tutorial page reads: half their picture's size, and the same picture
// (close to the full one shrunk), so the page shows what the table shows.
TEST(XequeArtTest, TheTutorialsHalfSizeCopiesShowTheirPictures)
{
    QStringList paths;
    for (const char* id : {"rei", "rainha", "cavalo", "peao", "verso"})
        paths << QStringLiteral("xeque/art/cartas/carta_%1.png").arg(QLatin1String(id));
    for (const char* s : {"neutro", "pulsando", "perigo", "quase", "disparado"})
        paths << QStringLiteral("xeque/art/relogio/relogio_%1.png").arg(QLatin1String(s));
    paths << QStringLiteral("xeque/art/interface/botao_xeque_r125_normal.png");
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const QImage full = load(path);
        QString mini_path = path;
        mini_path.replace(QLatin1String(".png"), QLatin1String("_mini.png"));
        const QImage mini = load(mini_path);
        ASSERT_FALSE(full.isNull());
        ASSERT_FALSE(mini.isNull());
        ASSERT_EQ(mini.size(), full.size() / 2);
        const QImage shrunk = full.scaled(mini.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        double total = 0;
        for (int y = 0; y < mini.height(); ++y) {
            for (int x = 0; x < mini.width(); ++x) {
                const QRgb a = mini.pixel(x, y), b = shrunk.pixel(x, y);
                total += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                         std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
            }
        }
        EXPECT_LT(total / (4.0 * mini.width() * mini.height()), 4.0) << "mean channel difference";
    }
}

TEST(XequeArtTest, EveryPictureTheScreenLoadsIsPaintedAtItsSize)
{
    struct Row {
        QString path;
        QSize size;
    };
    std::vector<Row> rows;
    const QString cards = QStringLiteral("xeque/art/cartas/carta_");
    for (const char* id : {"rei", "rainha", "cavalo", "peao"}) {
        const QString k = QString::fromLatin1(id);
        rows.push_back({cards + k + QStringLiteral(".png"), {360, 504}});
        rows.push_back({cards + k + QStringLiteral("_limpa2.png"), {720, 1008}});
        rows.push_back({cards + k + QStringLiteral("_limpa2_cel.png"), {360, 504}});
    }
    rows.push_back({cards + QStringLiteral("verso.png"), {360, 504}});
    for (const char* s : {"neutro", "pulsando", "perigo", "quase", "disparado"})
        rows.push_back({QStringLiteral("xeque/art/relogio/relogio_%1.png").arg(QLatin1String(s)),
                        {512, 512}});
    const QString ui = QStringLiteral("xeque/art/interface/");
    for (const char* s : {"normal", "hover", "pressionado", "desabilitado", "ativado"})
        rows.push_back({ui + QStringLiteral("botao_xeque_r125_%1.png").arg(QLatin1String(s)),
                        {864, 520}});
    rows.push_back({ui + QStringLiteral("xeque_anuncio_r126.png"), {1180, 420}});
    rows.push_back({ui + QStringLiteral("coroa.png"), {228, 192}});
    rows.push_back({ui + QStringLiteral("coroa_perdida.png"), {228, 192}});
    rows.push_back({ui + QStringLiteral("botao_dourado.png"), {240, 100}});
    rows.push_back({ui + QStringLiteral("botao_escuro.png"), {240, 100}});
    rows.push_back({ui + QStringLiteral("logo_r125.png"), {684, 422}});
    for (const Row& row : rows) {
        const QImage image = load(row.path);
        ASSERT_FALSE(image.isNull()) << qPrintable(row.path);
        EXPECT_EQ(image.size(), row.size) << qPrintable(row.path);
        // Every picture shows something: a good share of it is opaque.
        int opaque = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) opaque += qAlpha(image.pixel(x, y)) > 200;
        EXPECT_GT(opaque * 4, image.width() * image.height() / 5) << qPrintable(row.path);
    }
    // The clean faces keep the card's aspect, so the table lays them over the full faces.
    const QImage phone = load(cards + QStringLiteral("rei_limpa2_cel.png"));
    EXPECT_NEAR(double(phone.height()) / phone.width(), 1.4, 0.01);
}

TEST(XequeArtTest, CleanFacesLeaveTheirTextFieldsFlatAndFullFacesFillThem)
{
    const QRectF fields[] = {CardFields::name(), CardFields::words(), CardFields::count(),
                             CardFields::deck()};
    for (const char* id : {"rei", "rainha", "cavalo", "peao"}) {
        const QString base = QStringLiteral("xeque/art/cartas/carta_") + QLatin1String(id);
        const QImage desk = load(base + QStringLiteral("_limpa2.png"));
        const QImage phone = load(base + QStringLiteral("_limpa2_cel.png"));
        const QImage full = load(base + QStringLiteral(".png"));
        ASSERT_FALSE(desk.isNull() || phone.isNull() || full.isNull()) << id;
        for (const QRectF& f : fields) {
            // The disc's square inside its circle; rounded corners left out elsewhere.
            const double inset = f == CardFields::count() ? 22 : 14;
            EXPECT_LE(spread(desk, field_at(f, desk.width(), inset)), 2) << id;
            EXPECT_LE(spread(phone, field_at(f, phone.width(), inset)), 3) << id;
            // The full face writes its texts in the same places.
            EXPECT_GT(spread(full, field_at(f, full.width(), inset)), 60) << id;
        }
        // The picture between the corners is not flat: the figure stands there.
        EXPECT_GT(spread(desk, QRect(260, 250, 200, 300)), 60) << id;
    }
}

TEST(XequeArtTest, TheLogosPlaqueIsFlatAndTheClockStatesDiffer)
{
    const QImage logo = load(QStringLiteral("xeque/art/interface/logo_r125.png"));
    ASSERT_FALSE(logo.isNull());
    // Left, top, width, height as fractions of the logo; the table writes the round there.
    const QRectF plaque(0.1951 * logo.width(), 0.8086 * logo.height(), 0.6112 * logo.width(),
                        0.0747 * logo.height());
    EXPECT_LE(spread(logo, plaque.adjusted(4, 4, -4, -4).toAlignedRect()), 2);
    EXPECT_EQ(qAlpha(logo.pixel(plaque.center().toPoint())), 255);

    // Each state of danger looks different from the calm one, the fired one most of all.
    const QImage calm = load(QStringLiteral("xeque/art/relogio/relogio_neutro.png"));
    ASSERT_FALSE(calm.isNull());
    double previous = 0;
    for (const char* s : {"pulsando", "perigo", "quase", "disparado"}) {
        const QImage state = load(QStringLiteral("xeque/art/relogio/relogio_%1.png").arg(QLatin1String(s)));
        ASSERT_EQ(state.size(), calm.size()) << s;
        double diff = 0;
        for (int y = 0; y < calm.height(); y += 4) {
            for (int x = 0; x < calm.width(); x += 4) {
                const QRgb a = calm.pixel(x, y), b = state.pixel(x, y);
                diff += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                        std::abs(qBlue(a) - qBlue(b));
            }
        }
        EXPECT_GT(diff, previous) << s;
        previous = diff;
    }
}

}  // namespace
