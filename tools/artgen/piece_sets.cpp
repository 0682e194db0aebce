/*
 * Lists the piece pictures as jobs, each with a path, a size and a function that paints the
 * picture when called. jobs walks the colours and kinds for the single classic pieces, the theme
 * ids for the atlases and the originals table for the match pictures with their two colour sets.
 * The painting all ends in PiecePainter, with materials from PieceMaterials or slate. Nothing is
 * painted while the list is built, and the functions capture their values by copy, so they don't
 * depend on the loops that made them.
 */
#include "artgen/piece_sets.h"

#include <QPainter>
#include <cmath>

#include "artgen/piece_materials.h"
#include "artgen/piece_painter.h"
#include "artgen/piece_shapes.h"

namespace artgen {

namespace {

// The order is also the column order of the atlas, and jobs walks the string up to its closing
// null.
constexpr const char* KINDS = "PRNBQK";

// Ivory and slate, the set the match screens show on the wood board.
PieceMaterial slate()
{
    // Starting from the black classic material means that fields not set below, such as shine and
    // trim, follow any change made there.
    PieceMaterial m = PieceMaterials::classic(false);
    m.outline = QColor("#06080b");
    m.shadow = QColor("#131920");
    m.base = QColor("#2c3641");
    m.light = QColor("#5a6b7e");
    m.rim = QColor("#8aa0b6");
    m.detail = QColor("#e0c890");
    m.surface = PieceMaterial::Surface::Marble;
    m.surface_strength = 0.25;
    m.seed = 17;
    return m;
}

}  // namespace

QString PieceSets::atlas_path(const QString& id)
{
    if (id == "wood" || id == "iron")
        return QStringLiteral("cosmetics/assets/%1_pieces.png").arg(id);
    if (id == "bronze" || id == "silver" || id == "gold")
        return QStringLiteral("cosmetics/v025/%1_pieces.png").arg(id);
    if (id == "fundador" || id == "club")
        return QStringLiteral("cosmetics/v031/%1_pieces.png").arg(id);
    // An id not named above lands here without an error, so a new theme needs its own branch if it
    // belongs in another folder.
    return QStringLiteral("cosmetics/v029/%1_pieces.png").arg(id);
}

QImage PieceSets::atlas(const QString& id)
{
    QImage img(CELL_W * 6, CELL_H * 2, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    for (int row = 0; row < 2; ++row) {
        const PieceMaterial m = PieceMaterials::theme(id, row == 0);
        for (int col = 0; col < 6; ++col) {
            const char kind = KINDS[col];
            // Pieces stand 10 pixels above the cell's bottom. A white pawn of 117 x 138 starts at
            // x = 21.5, y = 232 - 10 - 138 = 84. A king 66 units tall is 198 pixels high and
            // starts at y = 24, just at IRON_OFFSET, so a larger SCALE would cross it.
            const QSize s = PiecePainter::size_at(kind, SCALE);
            // Standing on the cell's floor, centred: the tallest piece still clears the
            // iron atlas's 24 px offset.
            const QRectF r(col * CELL_W + (CELL_W - s.width()) / 2.0,
                           row * CELL_H + CELL_H - 10 - s.height(), s.width(), s.height());
            PiecePainter::paint(p, kind, r, m);
        }
    }
    p.end();
    return img;
}

const std::vector<PieceSets::Original>& PieceSets::originals()
{
    // Each region is x, y, width and height within the 96 pixel picture. The code is the colour
    // letter followed by the kind, and both are read by position elsewhere.
    static const std::vector<Original> table = {
        {"wP", "peao_branco", {18, 17, 51, 61}},   {"wR", "torre_branca", {19, 15, 52, 68}},
        {"wN", "cavalo_branco", {15, 12, 55, 71}}, {"wB", "bispo_branco", {17, 9, 53, 72}},
        {"wQ", "dama_branca", {14, 8, 72, 74}},    {"wK", "rei_branco", {18, 9, 51, 74}},
        {"bP", "peao_preto", {15, 14, 51, 65}},    {"bR", "torre_preta", {17, 11, 54, 71}},
        {"bN", "cavalo_preto", {14, 8, 56, 73}},   {"bB", "bispo_preto", {14, 4, 53, 76}},
        {"bQ", "dama_preta", {13, 7, 62, 75}},     {"bK", "rei_preto", {16, 8, 51, 73}},
    };
    return table;
}

QImage PieceSets::original(const Original& e, const PieceMaterial& m)
{
    // The piece keeps its own shape inside the fixed region: as tall as fits, standing on
    // the region's floor, centred across it.
    const char kind = e.code[1];
    const QSizeF box = PieceShapes::board_size(kind);
    const QRectF region(e.region);
    // The smaller ratio wins, so the piece fits both ways without being squeezed. For the white
    // pawn, 51 / 39 = 1.31 is below 61 / 46 = 1.33, so the width decides and the height comes to
    // about 60 of the 61 pixels.
    const double k = std::min(region.width() / box.width(), region.height() / box.height());
    const QSizeF s = box * k;
    const QRectF r(region.x() + (region.width() - s.width()) / 2.0,
                   region.bottom() + 1 - s.height(), s.width(), s.height());
    QImage img(ORIGINAL_SIZE, ORIGINAL_SIZE, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    PiecePainter::paint(p, kind, r, m);
    p.end();
    return img;
}

std::vector<ArtJob> PieceSets::jobs()
{
    std::vector<ArtJob> out;
    for (const char colour : {'w', 'b'}) {
        for (const char* k = KINDS; *k; ++k) {
            const char kind = *k;
            const QString code = QStringLiteral("%1%2").arg(QChar(colour)).arg(QChar(kind));
            // The same size goes into the job and into its render call, so the announced and the
            // painted size agree.
            const QSize size = PiecePainter::size_at(kind, SCALE);
            out.push_back(
                {QStringLiteral("visual_v018/pieces/%1.png").arg(code), size, [kind, size, colour] {
                     return PiecePainter::render(kind, size,
                                                 PieceMaterials::classic(colour == 'w'));
                 }});
        }
    }
    for (const QString& id : PieceMaterials::theme_ids())
        out.push_back({atlas_path(id), QSize(CELL_W * 6, CELL_H * 2), [id] { return atlas(id); }});
    for (const Original& e : originals()) {
        const bool white = e.code[0] == 'w';
        // Each of the twelve entries yields three jobs, thirty-six in all. White takes the classic
        // material here, but black takes slate instead of the black classic.
        out.push_back(
            {QStringLiteral("ranked/pecas/%1.png").arg(e.file), QSize(ORIGINAL_SIZE, ORIGINAL_SIZE),
             [e, white] { return original(e, white ? PieceMaterials::classic(true) : slate()); }});
        for (const char* set : {"fundador", "club"}) {
            const QString id = QString::fromLatin1(set);
            out.push_back({QStringLiteral("cosmetics/cores_pecas/%1/%2.png").arg(id, e.file),
                           QSize(ORIGINAL_SIZE, ORIGINAL_SIZE), [e, white, id] {
                               return original(e, PieceMaterials::colour_set(id, white));
                           }});
        }
    }
    return out;
}

}  // namespace artgen
