/*
 * Paints the card faces and the common back in one fixed 720 x 1008 layout and scales that layout
 * to the width asked for. A face is built in layers: wooden frame, figure, flat fields, and for
 * the full face the texts on top. The clean face stops before the texts, so both share the same
 * picture underneath. The back reuses the frame and the crown but has no fields. The table of
 * kinds drives names, colours, figures and file names, and pictures() walks it to produce the
 * whole set.
 */
#include "xeque_art/xeque_card_art.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "artgen/piece_materials.h"
#include "artgen/piece_painter.h"
#include "artgen/piece_shapes.h"
#include "platform/fonts.h"
#include "uikit_art/art_brush.h"
#include "xeque_art/card_fields.h"
#include "xeque_art/crown_shape.h"

namespace xeque_art {

namespace {

using B = uikit_art::ArtBrush;
using F = CardFields;

struct Kind {
    // Both the lookup key of kind_of() and the part of the file name that tells the kinds apart,
    // so renaming it renames the pictures.
    const char* id;
    // Picks the figure to draw. The letter 'P' also makes figure() shrink the piece and put the
    // crown on it.
    char piece;
    const char* name;
    const char* word;
    const char* caption;
    // The four counts add up to 6 + 6 + 6 + 2 = 20, the deck size that texts() writes as a
    // literal. Changing one means changing that text too.
    int count;
    QColor colour;  // the kind's colour, as the table writes its word
};

const Kind KINDS[] = {
    {"rei", 'K', "REI", "PEÇA", "Pode ser a peça pedida", 6, QColor(0xff, 0x6a, 0x5c)},
    {"rainha", 'Q', "RAINHA", "PEÇA", "Pode ser a peça pedida", 6, QColor(0xff, 0xd2, 0x57)},
    {"cavalo", 'N', "CAVALO", "PEÇA", "Pode ser a peça pedida", 6, QColor(0x5d, 0x8e, 0xff)},
    {"peao", 'P', "PEÃO COROADO", "CORINGA", "Vale como qualquer peça", 2,
     QColor(0xe0, 0x48, 0x5a)},
};

// An id that matches no kind gets the first entry, rei, instead of an error.
const Kind& kind_of(const QString& id)
{
    for (const Kind& k : KINDS) {
        if (id == QLatin1String(k.id)) return k;
    }
    return KINDS[0];
}

// Flat field colours: the banner's wine, the words' night blue, the count's parchment.
const QColor BANNER(0x5a, 0x0e, 0x18);
const QColor WORDS(0x0e, 0x18, 0x30);
const QColor PARCHMENT(0xe9, 0xd9, 0xb0);
const QColor NIGHT(0x0c, 0x14, 0x28);

// The card's rounded outline pulled in by inset on each side. The corner radius shrinks with it so
// nested outlines keep similar corners: 46 at inset 0, 32.8 at inset 22.
QPainterPath card_outline(double inset)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(inset, inset, F::W - 2 * inset, F::H - 2 * inset), 46 - inset * 0.6,
                        46 - inset * 0.6);
    return path;
}

// The frame every card shares: dark wood, a gold band and a deep inner panel.
void frame(QPainter& p, const QColor& inner_top, const QColor& inner_bottom, std::uint32_t seed)
{
    B::wood(p, card_outline(0), seed, true, 0, 0.25);
    // The panel is filled before the gold band at inset 20, so the band covers the seam between
    // wood and panel.
    const QPainterPath inner = card_outline(22);
    QLinearGradient g(0, 22, 0, F::H - 22);
    g.setColorAt(0, inner_top);
    g.setColorAt(1, inner_bottom);
    p.fillPath(inner, g);
    B::gold_band(p, card_outline(20), 9, 2.5);
    B::gold_line(p, card_outline(32), 2);
}

// The kind's figure standing in the card's picture, a glow of its colour behind it.
void figure(QPainter& p, const Kind& k)
{
    const QPointF centre(F::W / 2, 450);
    B::glow(p, centre, 330, B::mix(k.colour, QColor(0, 0, 0), 0.35));
    // A dais under the figure.
    QPainterPath dais;
    dais.addEllipse(QPointF(F::W / 2, 676), 200, 34);
    p.fillPath(dais, QColor(0, 0, 0, 110));
    B::gold_line(p, dais, 3);

    const QSizeF box = artgen::PieceShapes::box(k.piece);
    const bool crowned = k.piece == 'P';
    // The pawn is drawn shorter to leave room for its crown. The width follows from the shape's
    // own proportions, and the target ends at y 672 in both cases, so the figure stands on the
    // dais centred at 676.
    const double height = crowned ? 330 : 470;
    const double width = height * box.width() / box.height();
    const QRectF target(F::W / 2 - width / 2, 672 - height, width, height);
    artgen::PiecePainter::paint(p, k.piece, target, artgen::PieceMaterials::classic(true));
    if (crowned) {
        // The joker: a pawn wearing the crown.
        const QRectF crown(F::W / 2 - 110, target.top() - 128, 220, 184);
        // For the pawn the target starts at 672 - 330 = 342, so the crown's box runs from 214 to
        // 398 and overlaps the head by 56 instead of floating above it.
        B::shadow(p, crown_shape(crown), QPointF(0, 6), 6, 0.5);
        B::gold_fill(p, crown_shape(crown), 4);
        p.fillPath(crown_gems(crown), k.colour);
    }
}

// The flat fields with their gold edges, where the texts go.
void fields(QPainter& p)
{
    // In each of the four fields the gold goes down first and the flat colour second. Whatever
    // part of the band falls inside the outline is covered, which leaves the field a single colour
    // up to its edge.
    QPainterPath banner;
    banner.addRoundedRect(F::name(), 18, 18);
    B::gold_band(p, banner, 12, 2.5);
    p.fillPath(banner, BANNER);

    QPainterPath words;
    words.addRoundedRect(F::words(), 16, 16);
    B::gold_band(p, words, 8, 2);
    p.fillPath(words, WORDS);

    QPainterPath disc;
    disc.addEllipse(F::count());
    B::gold_band(p, disc, 12, 2.5);
    p.fillPath(disc, PARCHMENT);

    QPainterPath deck;
    deck.addRoundedRect(F::deck(), 14, 14);
    B::gold_band(p, deck, 8, 2);
    p.fillPath(deck, NIGHT);
}

void paint_clean(QPainter& p, const Kind& k)
{
    const QColor top = B::mix(QColor(0x14, 0x22, 0x44), k.colour, 0.18);
    frame(p, top, QColor(0x07, 0x0d, 0x1c), 31);
    figure(p, k);
    fields(p);
}

// Writes s with its middle at x and its foot on baseline. An outline of 0 draws no stroke.
void centred(QPainter& p, const QString& s, const QFont& font, double x, double baseline,
             const QColor& fill, double outline)
{
    const QFontMetricsF fm(font);
    QPainterPath path;
    path.addText(QPointF(x - fm.horizontalAdvance(s) / 2, baseline), font, s);
    if (outline > 0) {
        // The stroke lies half inside the letters. Filling afterwards covers that half, so the
        // letters keep their weight and about half the pen width shows around them.
        p.strokePath(path, QPen(QColor(0x08, 0x05, 0x03, 235), outline, Qt::SolidLine,
                                Qt::RoundCap, Qt::RoundJoin));
    }
    p.fillPath(path, fill);
}

// Shrinks the font one pixel at a time until s fits the width, stopping at 8 pixels even if the
// text is still wider. It never enlarges, and it measures the font as given, letter spacing
// included.
QFont sized(QFont font, const QString& s, double width)
{
    while (QFontMetricsF(font).horizontalAdvance(s) > width && font.pixelSize() > 8)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

// The texts the table paints on a clean face, painted once into the full face.
void texts(QPainter& p, const Kind& k)
{
    // The strings hold accented letters such as those of PEÃO and PEÇA, so they are decoded as
    // UTF-8; the ids are plain ASCII.
    const QString name = QString::fromUtf8(k.name);
    const QFont nf = sized(platform::Fonts::condensed_font(94), name, 540);
    // The baseline and outline follow the size that sized() settled on, so a shrunken name stays
    // centred in the banner. At 94 pixels the baseline is 790 + 38.07 = 828.07 and the outline is
    // 15.
    centred(p, name, nf, F::W / 2, 790 + 0.405 * nf.pixelSize(), QColor(0xfb, 0xf3, 0xdc),
            std::max(2.0, std::round(0.16 * nf.pixelSize())));
    QFont wf = platform::Fonts::condensed_font(52);
    wf.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    centred(p, QString::fromUtf8(k.word), wf, F::W / 2, 905, k.colour, 0);
    const QString caption = QString::fromUtf8(k.caption);
    const QFont cf = sized(platform::Fonts::condensed_font(48, QFont::DemiBold), caption, 560);
    centred(p, caption, cf, F::W / 2, 958, QColor(0xf1, 0xe6, 0xc8), 0);
    const QFont count = platform::Fonts::condensed_font(70);
    // The disc's centre is 112, and 0.36 of the 70 pixel size lowers the baseline to 137.2 so the
    // digit sits in the middle.
    centred(p, QString::number(k.count), count, 112, 112 + 0.36 * 70, QColor(0x3a, 0x22, 0x0c), 0);
    QFont de = platform::Fonts::condensed_font(26);
    de.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    centred(p, QStringLiteral("DE"), de, 629, 96, QColor(0xf1, 0xe6, 0xc8), 0);
    centred(p, QStringLiteral("20"), platform::Fonts::condensed_font(36), 629, 128,
            QColor(0xf1, 0xe6, 0xc8), 0);
}

// Paints on the 720 layout into a picture `width` wide.
template <typename Paint>
QImage at_width(int width, Paint paint)
{
    // The height comes from the layout's proportions: a width of 360 gives 360 * 1008 / 720 = 504.
    const int height = int(std::lround(width * F::H / F::W));
    // Pictures narrower than the layout are painted with factor 2 because their fine gold lines
    // shrink with them; at 720 the layout is painted one to one.
    const int factor = width < int(F::W) ? 2 : 1;
    return B::supersampled(width, height, factor, [&](QPainter& p) {
        p.scale(width / F::W, width / F::W);
        paint(p);
    });
}

}  // namespace

QImage XequeCardArt::clean_face(const QString& id, int width)
{
    const Kind& k = kind_of(id);
    return at_width(width, [&](QPainter& p) { paint_clean(p, k); });
}

QImage XequeCardArt::face(const QString& id)
{
    const Kind& k = kind_of(id);
    return at_width(FULL_W, [&](QPainter& p) {
        paint_clean(p, k);
        texts(p, k);
    });
}

QImage XequeCardArt::back()
{
    return at_width(FULL_W, [](QPainter& p) {
        frame(p, QColor(0x4a, 0x0c, 0x16), QColor(0x1c, 0x04, 0x09), 47);
        // A gold lattice of diamonds over the wine, clipped to the inner panel.
        p.save();
        // The clip at inset 36 keeps the lattice off the frame's gold line at inset 32.
        p.setClipPath(card_outline(36));
        QPainterPath lattice;
        // Each line runs at 45 degrees and moves H sideways over the card's height. Starting at -H
        // brings in the lines that begin left of the card and cross it lower down.
        for (double d = -F::H; d < F::W + F::H; d += 72) {
            lattice.moveTo(d, 0);
            lattice.lineTo(d + F::H, F::H);
            lattice.moveTo(d, F::H);
            lattice.lineTo(d + F::H, 0);
        }
        p.strokePath(lattice, QPen(QColor(0xd6, 0xa2, 0x3c, 120), 3));
        // Rows of small diamonds 72 apart, with alternate rows shifted by 36: the row at y 36
        // starts at x 0, the row at y 108 at x 36.
        for (double y = 36; y < F::H; y += 72) {
            for (double x = (int(y / 72) % 2) ? 36 : 0; x < F::W + 36; x += 72)
                p.fillPath(B::diamond(QPointF(x, y + 36 - 36), 7, 7), QColor(0xff, 0xe3, 0x9a, 150));
        }
        p.restore();
        // The medallion: a crown over the mode's X on night blue.
        QPainterPath medal;
        medal.addEllipse(QPointF(F::W / 2, F::H / 2), 190, 190);
        B::shadow(p, medal, QPointF(0, 10), 14, 0.6);
        p.fillPath(medal, QColor(0x0c, 0x16, 0x30));
        B::gold_band(p, medal, 16, 3);
        B::gold_line(p, B::inset(medal, 44), 3);
        const QRectF crown(F::W / 2 - 120, F::H / 2 - 165, 240, 190);
        B::gold_fill(p, crown_shape(crown), 4);
        p.fillPath(crown_gems(crown), QColor(0xc0, 0x20, 0x30));
        B::gold_text(p, QStringLiteral("X"), platform::Fonts::title_font(130),
                     QPointF(F::W / 2, F::H / 2 + 150), 5);
        for (const QPointF c : {QPointF(F::W / 2, 110), QPointF(F::W / 2, F::H - 110)})
            B::gold_fill(p, B::diamond(c, 34, 46), 3);
    });
}

// Three pictures per kind and one back, 13 in total. Names with "_limpa" in them get no half-size
// copy when the tool saves them, so that part of the name matters.
QList<Picture> XequeCardArt::pictures()
{
    QList<Picture> out;
    for (const Kind& k : KINDS) {
        const QString id = QString::fromLatin1(k.id);
        out.push_back({QStringLiteral("xeque/art/cartas/carta_%1.png").arg(id), face(id)});
        out.push_back({QStringLiteral("xeque/art/cartas/carta_%1_limpa2.png").arg(id),
                       clean_face(id, CLEAN_W)});
        out.push_back({QStringLiteral("xeque/art/cartas/carta_%1_limpa2_cel.png").arg(id),
                       clean_face(id, PHONE_W)});
    }
    out.push_back({QStringLiteral("xeque/art/cartas/carta_verso.png"), back()});
    return out;
}

}  // namespace xeque_art
