// Checks the art kit pictures as the game reads them: every kit picture at its path, big enough
// for its nine-slice margins and stretchable between them; the home modal frames at their
// sizes, with back plates that the exit pulse can cut into a clean plate and a portrait middle
// that tiles without seams; the door icon and the countdown pictures.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <cmath>

#include "ui_kit/kit.h"
#include "ui_kit/plate_patch.h"

namespace {

using ui_kit::Kit;
using ui_kit::PlatePatch;

QImage load(const QString& rel)
{
    return QImage(QStringLiteral(VELDOR_GENERATED_ASSETS) + QLatin1Char('/') + rel)
        .convertToFormat(QImage::Format_ARGB32);
}

double distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
}

TEST(UikitArtTest, EveryFramePictureFitsItsMarginsAndStretchesCleanly)
{
    for (const Kit::FrameRow& row : Kit::FRAMES) {
        const QString name = QString::fromLatin1(row.picture);
        const QImage image = load(QStringLiteral("ui_kit/art/") + name + QStringLiteral(".png"));
        ASSERT_FALSE(image.isNull()) << row.picture;
        // Room for a middle that can stretch.
        EXPECT_GT(image.width(), row.left + row.right + 8) << row.picture;
        EXPECT_GT(image.height(), row.top + row.bottom + 4) << row.picture;
        // The middle is a plate (navy, green, red or dark): buttons opaque, boxes and fields at
        // least half covering what lies under them.
        const QRgb centre = image.pixel(image.width() / 2, image.height() / 2);
        const bool is_button =
            name.startsWith(QLatin1String("btn_")) || name.startsWith(QLatin1String("fr_btn_"));
        EXPECT_GE(qAlpha(centre), is_button ? 255 : 128) << row.picture;
        EXPECT_FALSE(PlatePatch::is_gold(centre)) << row.picture;
        // The top and bottom edge bands are the same all along the stretched middle, so a
        // stretch shows no ornament pulled out of shape (wood grain may run along it).
        if (name.startsWith(QLatin1String("painel"))) continue;
        for (int y : {2, row.top / 2, image.height() - 1 - row.bottom / 2}) {
            const int x0 = row.left;
            const int x1 = image.width() - row.right - 1;
            double worst = 0;
            for (int x = x0; x <= x1; ++x)
                worst = std::max(worst, distance(image.pixel(x, y), image.pixel((x0 + x1) / 2, y)));
            EXPECT_LT(worst, 90) << row.picture << " row " << y;
        }
    }
    for (const char* extra : {"ico_lupa", "placa_titulo", "sec_linha", "back_door"}) {
        const QImage image = load(QStringLiteral("ui_kit/art/") + QString::fromLatin1(extra) +
                                  QStringLiteral(".png"));
        EXPECT_FALSE(image.isNull()) << extra;
    }
}

TEST(UikitArtTest, KitButtonPlatesHaveAClosedFrameForTheExitMask)
{
    // A material-mode exit button recolours only inside its plate's frame; an open frame
    // would recolour the whole button.
    for (const char* name : {"btn_azul", "btn_verde", "fr_btn_azul", "campo"}) {
        const QImage image = load(QStringLiteral("ui_kit/art/") + QString::fromLatin1(name) +
                                  QStringLiteral(".png"));
        const QImage mask = PlatePatch::mask(image);
        ASSERT_FALSE(mask.isNull()) << name;
        EXPECT_EQ(qAlpha(mask.pixel(mask.width() / 2, mask.height() / 2)), 255) << name;
        EXPECT_EQ(qAlpha(mask.pixel(0, 0)), 0) << name;
    }
}

struct FrameCase {
    const char* file;
    QRect title;
    QRect back;
};

TEST(UikitArtTest, ModalFramesHoldTheirTitleBandAndACuttableBackPlate)
{
    const FrameCase cases[] = {
        {"ui_kit/modal/moldura_pc_voltar.png", QRect(500, 96, 676, 70), QRect(84, 812, 424, 70)},
        {"ui_kit/modal/moldura_cel.png", QRect(118, 306, 664, 96), QRect(88, 488, 724, 116)},
    };
    const QImage pc = load(QString::fromLatin1(cases[0].file));
    EXPECT_EQ(pc.size(), QSize(1672, 941));
    const QImage cel = load(QString::fromLatin1(cases[1].file));
    EXPECT_EQ(cel.width(), 900);
    EXPECT_GE(cel.height(), 700 + 188 + 4 * 38);
    // The content areas are plain dark wells that text reads on: no gold inside them.
    struct Body {
        const QImage* frame;
        QRect rect;
    };
    for (const Body& body :
         {Body{&pc, QRect(78, 196, 1514, 604)}, Body{&cel, QRect(122, 706, 656, 170)}}) {
        int gold = 0;
        for (int y = body.rect.top() + 4; y < body.rect.bottom() - 4; y += 3)
            for (int x = body.rect.left() + 4; x < body.rect.right() - 4; x += 3) {
                const QRgb c = body.frame->pixel(x, y);
                EXPECT_EQ(qAlpha(c), 255);
                EXPECT_LT(qGray(c), 90);
                gold += PlatePatch::is_gold(c);
            }
        EXPECT_EQ(gold, 0) << body.rect.x();
    }
    for (const FrameCase& c : cases) {
        const QImage frame = load(QString::fromLatin1(c.file));
        ASSERT_FALSE(frame.isNull()) << c.file;
        // The title band: an opaque plate, not gold, where the title is written.
        const QRgb title = frame.pixel(c.title.center());
        EXPECT_EQ(qAlpha(title), 255) << c.file;
        EXPECT_FALSE(PlatePatch::is_gold(title)) << c.file;
        // The back plate cuts into a clean wine plate that fills most of its rectangle.
        const auto patch = PlatePatch::make(frame, QRectF(c.back));
        ASSERT_TRUE(patch.has_value()) << c.file;
        EXPECT_GT(patch->inner.width(), c.back.width() * 0.85) << c.file;
        EXPECT_GT(patch->inner.height(), c.back.height() * 0.6) << c.file;
        const QColor middle =
            QColor::fromRgba(patch->plate.pixel(c.back.width() / 2, c.back.height() / 2));
        EXPECT_EQ(middle.alpha(), 255) << c.file;
        EXPECT_GT(middle.red(), middle.blue() * 2) << c.file;
        // The painted word and arrow are gone: the plate's middle row is one smooth colour.
        double worst = 0;
        const int y = patch->inner.center().y();
        for (int x = patch->inner.left() + 8; x < patch->inner.right() - 8; ++x)
            worst = std::max(worst, distance(patch->plate.pixel(x, y),
                                             patch->plate.pixel(patch->inner.center().x(), y)));
        EXPECT_LT(worst, 12) << c.file;
        // The gold frame of the plate is kept for the glint.
        int gold = 0;
        for (int y = 0; y < 6; ++y) {
            int on_row = 0;
            for (int x = 0; x < patch->gold.width(); ++x)
                on_row += qAlpha(patch->gold.pixel(x, y)) > 0;
            gold = std::max(gold, on_row);
        }
        EXPECT_GT(gold, patch->gold.width() / 2) << c.file;
    }
}

TEST(UikitArtTest, PortraitFrameMiddleTilesWithoutSeams)
{
    // The portrait frame's middle (between the fixed top 700 and bottom 188) is tiled
    // vertically: the row after its last must be its first again, so the tiles meet.
    const QImage cel = load(QStringLiteral("ui_kit/modal/moldura_cel.png"));
    ASSERT_FALSE(cel.isNull());
    const int first = 700;
    const int last = cel.height() - 188 - 1;
    double worst = 0;
    for (int x = 0; x < cel.width(); ++x)
        worst = std::max(worst, distance(cel.pixel(x, first), cel.pixel(x, last + 1)));
    EXPECT_LT(worst, 24);
    // The content area's side lines run through the middle.
    EXPECT_EQ(qAlpha(cel.pixel(450, (first + last) / 2)), 255);
}

TEST(UikitArtTest, DoorAndCountdownPictures)
{
    const QImage door = load(QStringLiteral("ui_kit/art/back_door.png"));
    ASSERT_FALSE(door.isNull());
    EXPECT_GT(door.height(), door.width());
    EXPECT_EQ(qAlpha(door.pixel(0, 0)), 0);  // drawn over the plate: see-through around it
    EXPECT_EQ(qAlpha(door.pixel(door.width() / 2, door.height() / 2)), 255);
    for (const char* name : {"n3", "n2", "n1", "vai_comecar"}) {
        const QImage image = load(QStringLiteral("ui_kit/countdown/") + QString::fromLatin1(name) +
                                  QStringLiteral(".png"));
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << name;
        EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255) << name;
    }
}

}  // namespace
