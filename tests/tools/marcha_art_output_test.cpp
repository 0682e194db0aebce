// Checks the MARCHA REAL pictures as the game reads them: every file the screen loads is
// painted at its size; every track cell, lane cell and home slot of the board geometry lands
// on its painted cell of the table plate; the kingdom colour pieces sit exactly over what
// they recolour; the fields the game writes on are dark or light enough for its text.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

#include "marcha/board_layout_r57.h"
#include "marcha_art/board_art.h"
#include "marcha_art/marcha_look.h"

namespace {

using Layout = marcha::BoardLayoutR57;
using marcha_art::BoardArt;
using marcha_art::kingdom;

QImage load(const QString& rel)
{
    return QImage(QStringLiteral(VELDOR_GENERATED_ASSETS) + QLatin1Char('/') + rel)
        .convertToFormat(QImage::Format_ARGB32);
}

// Where a board point lies on the table plate, from the layout's own constants.
QPointF plate_point(marcha::BoardPoint q)
{
    const double s = double(Layout::ART_RECT.width) / Layout::SIZE;
    return {Layout::ART_RECT.x + q.x * s, Layout::ART_RECT.y + q.y * s};
}

int distance(QRgb a, const QColor& b)
{
    return std::max({std::abs(qRed(a) - b.red()), std::abs(qGreen(a) - b.green()),
                     std::abs(qBlue(a) - b.blue())});
}

// The worst distance to `expected` over the point and four points `reach` px around it.
int worst_around(const QImage& image, QPointF c, int reach, const QColor& expected)
{
    int worst = 0;
    for (const QPoint d :
         {QPoint(0, 0), QPoint(reach, 0), QPoint(-reach, 0), QPoint(0, reach), QPoint(0, -reach)}) {
        const QPoint at = c.toPoint() + d;
        worst = std::max(worst, distance(image.pixel(at), expected));
    }
    return worst;
}

double luminance(const QImage& image, const QRect& r)
{
    double sum = 0;
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x, ++n) {
            const QRgb c = image.pixel(x, y);
            sum += 0.3 * qRed(c) + 0.59 * qGreen(c) + 0.11 * qBlue(c);
        }
    return n ? sum / n : 0;
}

QImage over(const QImage& base, const QImage& piece, QPointF at)
{
    QImage out = base.copy();
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(at, QSizeF(piece.size())), piece);
    return out;
}

QPointF centred_at(const QImage& piece, QPointF c)
{
    return c - QPointF(piece.width() / 2.0, piece.height() / 2.0);
}

constexpr int SAME = 26;   // a sampled flat colour may drift this far from its paint
constexpr int APART = 60;  // the way between two cells is at least this far from a cell

TEST(MarchaArtTest, EveryPictureTheScreenLoadsIsPaintedAtItsSize)
{
    struct Row {
        QString path;
        QSize size;  // empty: any size, checked by `aspect` when that is set
        double aspect = 0;
    };
    const QString r57 = QStringLiteral("marcha/art/r57/");
    std::vector<Row> rows = {
        {r57 + "mesa.png", {1672, 941}},
        {r57 + "salao.png", {1494, 834}},
        {r57 + "botao_jogar_vazio.png", {273, 62}},
        {r57 + "botao_jogar_agora_vazio.png", {525, 80}},
        {r57 + "salao_botoes_cel.png", {615, 235}},
        {"marcha/art/r86/painel_vez_baixo.png", {}, 330.0 / 220.0},
        {"marcha/art/cards/carta_verso.png", {}, 138.0 / 195.0},
        {"marcha/art/coroa_coroacao.png", {}, 1.0},
        {"marcha/art/coroacao_emblema.png", {}, 1.0},
        {"marcha/art/coroado_pixel.png", {}, 0},
        {"marcha/art/simbolos_de_acao.png", {}, 0},
    };
    for (int s = 1; s <= 3; ++s)
        rows.push_back({r57 + QStringLiteral("placa_perfil_%1.png").arg(s), {240, 108}});
    for (const char* rank :
         {"A_copas", "K_espadas", "Q_copas", "J_ouros", "10_paus", "9_ouros", "8_espadas", "7_paus",
          "6_copas", "5_ouros", "4_paus", "3_copas", "2_espadas"})
        rows.push_back({QStringLiteral("marcha/art/cards/carta_%1.png").arg(QLatin1String(rank)),
                        {},
                        138.0 / 195.0});
    for (const char* id : {"rei_do_blitz", "lady_torre", "cavalo_louco"})
        rows.push_back(
            {QStringLiteral("marcha/art/portraits/%1.png").arg(QLatin1String(id)), {}, 1.0});
    for (const QString& row_path : [&] {
             QStringList paths;
             for (const char* k : {"marfim", "rubi", "onix", "esmeralda"})
                 for (const char* suffix : {"", "_dama"})
                     paths << QStringLiteral("marcha/art/pawns/peao_%1%2.png")
                                  .arg(QLatin1String(k), QLatin1String(suffix));
             return paths;
         }())
        rows.push_back({row_path, {}, 0});
    for (const Row& row : rows) {
        const QImage image = load(row.path);
        ASSERT_FALSE(image.isNull()) << qPrintable(row.path);
        if (!row.size.isEmpty()) EXPECT_EQ(image.size(), row.size) << qPrintable(row.path);
        if (row.aspect > 0)
            EXPECT_NEAR(double(image.width()) / image.height(), row.aspect, 0.01)
                << qPrintable(row.path);
        // Every picture shows something.
        int opaque = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) opaque += qAlpha(image.pixel(x, y)) > 200;
        EXPECT_GT(opaque * 4 * 6, image.width() * image.height()) << qPrintable(row.path);
    }
    // The wide plates are wider than their plates and as high; the pawns all one size, drawn
    // at about twice their home height of 84 board units on a full-HD table.
    EXPECT_GT(load(r57 + "mesa_wide.png").width(), 1672);
    EXPECT_EQ(load(r57 + "mesa_wide.png").height(), 941);
    EXPECT_GT(load(r57 + "salao_wide.png").width(), 1494);
    EXPECT_EQ(load(r57 + "salao_wide.png").height(), 834);
    const QImage pawn = load("marcha/art/pawns/peao_marfim.png");
    EXPECT_GE(pawn.height(), 2 * 84 * 1080.0 / 941 * 730 / 1600);
    for (const char* k : {"rubi", "onix", "esmeralda"})
        EXPECT_EQ(
            load(QStringLiteral("marcha/art/pawns/peao_%1_dama.png").arg(QLatin1String(k))).size(),
            pawn.size());
}

TEST(MarchaArtTest, EveryCellOfTheGeometryLandsOnItsPaintedCell)
{
    const QImage table = load(QStringLiteral("marcha/art/r57/mesa.png"));
    ASSERT_EQ(table.size(), QSize(1672, 941));
    for (int i = 0; i < Layout::TRACK_LEN; ++i) {
        const QPointF c = plate_point(Layout::track_cell(i));
        const QPointF next = plate_point(Layout::track_cell(i + 1));
        // A gate shows its kingdom's colour, every other cell the wall's stone.
        const bool gate = i % Layout::ARM == 0;
        const QColor paint = gate ? kingdom(i / Layout::ARM).main : BoardArt::TRACK_CELL;
        EXPECT_LE(worst_around(table, c, 4, paint), SAME) << "track " << i;
        EXPECT_GT(distance(table.pixel(((c + next) / 2).toPoint()), BoardArt::TRACK_CELL), APART)
            << "between track " << i << " and " << i + 1;
    }
    for (int s = 0; s < 4; ++s) {
        for (int k = 0; k < 4; ++k) {
            const QPointF c = plate_point(Layout::lane_cell(s, k));
            EXPECT_LE(worst_around(table, c, 4, kingdom(s).light), SAME) << "lane " << s << k;
            if (k < 3) {
                const QPointF mid = (c + plate_point(Layout::lane_cell(s, k + 1))) / 2;
                EXPECT_GT(distance(table.pixel(mid.toPoint()), kingdom(s).light), APART)
                    << "between lane cells " << s << k;
            }
            // Each lane lies inside the rectangle the game recolours.
            EXPECT_TRUE(BoardArt::lane_rect(s).adjusted(10, 10, -10, -10).contains(c.toPoint()))
                << "lane " << s << k;
        }
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_LE(
                worst_around(table, plate_point(Layout::home_cell(s, slot)), 6, BoardArt::SLOT),
                SAME)
                << "home " << s << " slot " << slot;
        // Between the upper slots lies the kingdom's courtyard.
        const QPointF mid =
            (plate_point(Layout::home_cell(s, 0)) + plate_point(Layout::home_cell(s, 1))) / 2;
        EXPECT_GT(distance(table.pixel(mid.toPoint()), BoardArt::SLOT), APART) << "home " << s;
        EXPECT_LE(distance(table.pixel(mid.toPoint()), kingdom(s).main), 50) << "home " << s;
    }
}

TEST(MarchaArtTest, ColourPiecesRecolourExactlyTheirPlaces)
{
    const QImage table = load(QStringLiteral("marcha/art/r57/mesa.png"));
    ASSERT_FALSE(table.isNull());
    for (int s = 0; s < 4; ++s) {
        const QRect grown = BoardArt::lane_rect(s).adjusted(-1, -1, 1, 1);
        for (int c = 0; c < 4; ++c) {
            if (c == s) continue;
            const QString name =
                QStringLiteral("marcha/art/r57/cores/pista_l%1_c%2.png").arg(s).arg(c);
            const QImage lane = load(name);
            ASSERT_EQ(lane.size(), grown.size()) << qPrintable(name);
            const QImage shown = over(table, lane, grown.topLeft());
            for (int k = 0; k < 4; ++k)
                EXPECT_LE(
                    worst_around(shown, plate_point(Layout::lane_cell(s, k)), 4, kingdom(c).light),
                    SAME)
                    << qPrintable(name) << " cell " << k;
            // Its edge is the plate's own: laid on the plate it leaves no seam.
            int seam = 0;
            for (int x = 0; x < lane.width(); ++x)
                for (const int y : {0, lane.height() - 1})
                    seam =
                        std::max(seam, distance(lane.pixel(x, y),
                                                QColor(table.pixel(grown.x() + x, grown.y() + y))));
            for (int y = 0; y < lane.height(); ++y)
                for (const int x : {0, lane.width() - 1})
                    seam =
                        std::max(seam, distance(lane.pixel(x, y),
                                                QColor(table.pixel(grown.x() + x, grown.y() + y))));
            EXPECT_LE(seam, 3) << qPrintable(name);
        }
    }
    for (int c = 0; c < 4; ++c) {
        const QImage base = load(QStringLiteral("marcha/art/r57/cores/base_%1.png").arg(c));
        const QImage gate = load(QStringLiteral("marcha/art/r57/cores/saida_%1.png").arg(c));
        ASSERT_FALSE(base.isNull() || gate.isNull()) << c;
        for (const QImage* piece : {&base, &gate})
            for (const QPoint corner :
                 {QPoint(0, piece->height() - 1), QPoint(piece->width() - 1, piece->height() - 1)})
                EXPECT_EQ(qAlpha(piece->pixel(corner)), 0) << c;
        for (int s = 0; s < 4; ++s) {
            // The courtyard takes the colour; the pedestals show through, exactly where they are.
            const QImage shown =
                over(table, base, centred_at(base, plate_point(Layout::home_center(s))));
            const QPointF mid =
                (plate_point(Layout::home_cell(s, 0)) + plate_point(Layout::home_cell(s, 1))) / 2;
            EXPECT_LE(distance(shown.pixel(mid.toPoint()), kingdom(c).main), 50) << s << c;
            for (int slot = 0; slot < 4; ++slot)
                EXPECT_LE(
                    worst_around(shown, plate_point(Layout::home_cell(s, slot)), 6, BoardArt::SLOT),
                    SAME)
                    << "home " << s << " slot " << slot << " under base " << c;
            // The gate turns its colour and leaves the cells beside it alone.
            const QPointF g = plate_point(Layout::track_cell(Layout::gate_index(s)));
            const QImage at_gate = over(table, gate, centred_at(gate, g));
            EXPECT_LE(worst_around(at_gate, g, 4, kingdom(c).main), SAME) << s << c;
            for (const int n : {Layout::gate_index(s) - 1, Layout::gate_index(s) + 1}) {
                const QPointF q = plate_point(Layout::track_cell(n));
                EXPECT_LE(worst_around(at_gate, q, 4, BoardArt::TRACK_CELL), SAME) << s << c << n;
            }
        }
    }
}

TEST(MarchaArtTest, FieldsTheGameWritesOnReadAndPiecesStandFree)
{
    const QImage table = load(QStringLiteral("marcha/art/r57/mesa.png"));
    const QImage hall = load(QStringLiteral("marcha/art/r57/salao.png"));
    ASSERT_FALSE(table.isNull() || hall.isNull());
    // Every control the game presses on a plate is painted there: gold frames and glyphs.
    struct Control {
        const QImage* image;
        QRect rect;
        const char* what;
    };
    const Control controls[] = {
        {&table, QRect(1300, 12, 54, 53), "fullscreen"},
        {&table, QRect(1370, 12, 54, 53), "music"},
        {&table, QRect(1440, 12, 54, 53), "effects"},
        {&table, QRect(1510, 12, 54, 53), "help"},
        {&table, QRect(1577, 12, 54, 53), "menu"},
        {&table, QRect(62, 840, 273, 62), "play"},
        {&hall, QRect(1165, 12, 50, 50), "fullscreen"},
        {&hall, QRect(1222, 12, 50, 50), "music"},
        {&hall, QRect(1282, 12, 50, 50), "effects"},
        {&hall, QRect(1342, 12, 50, 50), "tutorial"},
        {&hall, QRect(1409, 12, 51, 50), "back"},
        {&hall, QRect(441, 576, 319, 89), "bots"},
        {&hall, QRect(770, 576, 279, 89), "online"},
        {&hall, QRect(445, 672, 320, 63), "tutorial"},
        {&hall, QRect(775, 672, 275, 63), "back"},
        {&hall, QRect(535, 740, 425, 63), "invite"},
    };
    for (const Control& c : controls) {
        int gold = 0;
        for (int y = c.rect.top(); y <= c.rect.bottom(); ++y)
            for (int x = c.rect.left(); x <= c.rect.right(); ++x) {
                const QRgb px = c.image->pixel(x, y);
                gold += qRed(px) > 170 && qGreen(px) > 120 && qBlue(px) < 130 &&
                        qRed(px) > qBlue(px) + 70;
            }
        EXPECT_GT(gold * 25, c.rect.width() * c.rect.height()) << c.what;
    }
    struct Field {
        const QImage* image;
        QRect rect;
        bool light;  // dark ink on it (else light ink)
        const char* what;
    };
    const Field fields[] = {
        {&table, QRect(60, 52, 250, 16), false, "round line"},
        {&table, QRect(82, 740, 225, 70), true, "turn panel"},
        {&table, QRect(1442, 836, 180, 22), false, "player's name"},
        {&hall, QRect(240, 520, 570, 20), false, "access line"},
        {&hall, QRect(240, 464, 570, 82), false, "access band, room for a note of two lines"},
    };
    for (const Field& f : fields) {
        const double l = luminance(*f.image, f.rect);
        if (f.light)
            EXPECT_GT(l, 150) << f.what;
        else
            EXPECT_LT(l, 50) << f.what;
    }
    // The seat plates' name fields are dark, their avatars show their own bots.
    QImage previous;
    for (int s = 1; s <= 3; ++s) {
        const QImage plate = load(QStringLiteral("marcha/art/r57/placa_perfil_%1.png").arg(s));
        ASSERT_FALSE(plate.isNull());
        EXPECT_LT(luminance(plate, QRect(130, 44, 95, 22)), 50) << s;
        if (!previous.isNull()) {
            int differ = 0;
            for (int y = 20; y < 85; y += 3)
                for (int x = 40; x < 112; x += 3)
                    differ += distance(plate.pixel(x, y), QColor(previous.pixel(x, y))) > 40;
            EXPECT_GT(differ, 60) << s;
        }
        previous = plate;
    }
    // The blank play button is the plate's button without its label: alike at the card mark,
    // unlike where "JOGAR CARTA" is written.
    const QImage blank = load(QStringLiteral("marcha/art/r57/botao_jogar_vazio.png"));
    ASSERT_EQ(blank.size(), QSize(273, 62));
    auto region_diff = [&](const QRect& r) {
        double sum = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                sum += distance(blank.pixel(x, y), QColor(table.pixel(62 + x, 840 + y)));
        return sum / (r.width() * r.height());
    };
    EXPECT_LT(region_diff(QRect(12, 12, 50, 38)), 12);
    EXPECT_GT(region_diff(QRect(90, 18, 160, 26)), 20);
    // Pawns, crowns and card corners are cut out: transparent at their corners, solid within.
    for (const char* path :
         {"marcha/art/pawns/peao_rubi.png", "marcha/art/pawns/peao_onix_dama.png",
          "marcha/art/coroa_coroacao.png", "marcha/art/coroacao_emblema.png",
          "marcha/art/cards/carta_A_copas.png", "marcha/art/cards/carta_verso.png",
          "marcha/art/coroado_pixel.png"}) {
        const QImage image = load(QLatin1String(path));
        ASSERT_FALSE(image.isNull()) << path;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << path;
        EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0) << path;
    }
    const QImage pawn = load(QStringLiteral("marcha/art/pawns/peao_esmeralda.png"));
    EXPECT_EQ(qAlpha(pawn.pixel(pawn.width() / 2, pawn.height() * 3 / 4)), 255);
}

}  // namespace
