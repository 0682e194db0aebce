/*
 * Paints thirteen card faces and one card back as vector drawings and pairs them with their output
 * paths. The FACES table drives both the list of names and the list of pictures, so the two run in
 * the same order with the same stems. A face goes from face(), which sets up the enlarged canvas,
 * to paint_face(), which lays the parchment and corners and then takes one of three routes: ace,
 * court card or pips. Positions are in the 276 by 390 design space, and the scaling is applied
 * once, on the painter. The suit strings are compared by spelling throughout, so a new suit needs
 * its own branch in suit_path() and is_red().
 */
#include "marcha_art/card_art.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <cmath>
#include <numbers>

#include "artgen/piece_materials.h"
#include "artgen/piece_painter.h"
#include "artgen/piece_shapes.h"
#include "platform/fonts.h"
#include "uikit_art/art_brush.h"

namespace marcha_art {

namespace {

using B = uikit_art::ArtBrush;
constexpr double PI = std::numbers::pi;

const QColor RED(0xa8, 0x14, 0x24);
const QColor BLACK(0x1e, 0x16, 0x14);

// Both members point at string literals, which live as long as the program, so the table owns
// nothing.
struct Face {
    const char* rank;
    const char* suit;
};

// Order matters here: names and pictures come out in this order. A misspelt suit would not fail,
// but would be drawn as black espadas, the fallback of suit_path().
const Face FACES[] = {{"A", "copas"},  {"K", "espadas"}, {"Q", "copas"},   {"J", "ouros"},
                      {"10", "paus"},  {"9", "ouros"},   {"8", "espadas"}, {"7", "paus"},
                      {"6", "copas"},  {"5", "ouros"},   {"4", "paus"},    {"3", "copas"},
                      {"2", "espadas"}};

bool is_red(const QString& suit)
{
    return suit == QLatin1String("copas") || suit == QLatin1String("ouros");
}

// A suit's sign filling a box of `size` centred on c, upright.
QPainterPath suit_path(const QString& suit, QPointF c, double size)
{
    // Shapes are built from fractions of this half size, so they scale freely. Y grows downwards,
    // so subtracting from c.y() moves up.
    const double r = size / 2;
    QPainterPath p;
    if (suit == QLatin1String("ouros")) {
        // The control points lie inside the straight edges, which makes the sides curve inwards.
        // The side tips stop at 0.78 r, so this sign is narrower than its box.
        p.moveTo(c.x(), c.y() - r);
        p.quadTo(c.x() + r * 0.35, c.y() - r * 0.3, c.x() + r * 0.78, c.y());
        p.quadTo(c.x() + r * 0.35, c.y() + r * 0.3, c.x(), c.y() + r);
        p.quadTo(c.x() - r * 0.35, c.y() + r * 0.3, c.x() - r * 0.78, c.y());
        p.quadTo(c.x() - r * 0.35, c.y() - r * 0.3, c.x(), c.y() - r);
        p.closeSubpath();
        return p;
    }
    if (suit == QLatin1String("copas")) {
        // Starts at the bottom tip and goes round by the left lobe to the notch at half r above
        // the centre, then mirrors back. The lobes peak near 0.84 r, because a curve does not
        // reach its control points.
        p.moveTo(c.x(), c.y() + r * 0.95);
        p.cubicTo(c.x() - r * 0.5, c.y() + r * 0.45, c.x() - r, c.y() + r * 0.05, c.x() - r,
                  c.y() - r * 0.35);
        p.cubicTo(c.x() - r, c.y() - r * 0.95, c.x() - r * 0.15, c.y() - r * 1.0, c.x(),
                  c.y() - r * 0.5);
        p.cubicTo(c.x() + r * 0.15, c.y() - r * 1.0, c.x() + r, c.y() - r * 0.95, c.x() + r,
                  c.y() - r * 0.35);
        p.cubicTo(c.x() + r, c.y() + r * 0.05, c.x() + r * 0.5, c.y() + r * 0.45, c.x(),
                  c.y() + r * 0.95);
        p.closeSubpath();
        return p;
    }
    // Shared by the two black suits, the red ones having returned already. It begins 0.1 r below
    // the centre, inside the body of the sign, so the union leaves no gap.
    QPainterPath stem;
    stem.moveTo(c.x(), c.y() + r * 0.1);
    stem.quadTo(c.x() + r * 0.1, c.y() + r * 0.75, c.x() + r * 0.45, c.y() + r);
    stem.lineTo(c.x() - r * 0.45, c.y() + r);
    stem.quadTo(c.x() - r * 0.1, c.y() + r * 0.75, c.x(), c.y() + r * 0.1);
    stem.closeSubpath();
    if (suit == QLatin1String("paus")) {
        const double b = r * 0.42;
        p.addEllipse(QPointF(c.x(), c.y() - r * 0.5), b, b);
        p.addEllipse(QPointF(c.x() - r * 0.5, c.y() + r * 0.08), b, b);
        p.addEllipse(QPointF(c.x() + r * 0.5, c.y() + r * 0.08), b, b);
        // A smaller disc closes the hole left between the three leaves.
        p.addEllipse(QPointF(c.x(), c.y() - r * 0.05), b * 0.6, b * 0.6);
        // With the default odd-even rule the overlaps of the discs would be left unfilled. Winding
        // fill counts them as inside, and simplified() then merges the discs into one outline
        // before the stem joins.
        p.setFillRule(Qt::WindingFill);
        return p.simplified().united(stem);
    }
    // Espadas: a heart turned over, on a stem.
    p.moveTo(c.x(), c.y() - r);
    p.cubicTo(c.x() - r * 0.5, c.y() - r * 0.5, c.x() - r, c.y() - r * 0.2, c.x() - r,
              c.y() + r * 0.22);
    p.cubicTo(c.x() - r, c.y() + r * 0.7, c.x() - r * 0.2, c.y() + r * 0.75, c.x(),
              c.y() + r * 0.3);
    p.cubicTo(c.x() + r * 0.2, c.y() + r * 0.75, c.x() + r, c.y() + r * 0.7, c.x() + r,
              c.y() + r * 0.22);
    p.cubicTo(c.x() + r, c.y() - r * 0.2, c.x() + r * 0.5, c.y() - r * 0.5, c.x(), c.y() - r);
    p.closeSubpath();
    return p.united(stem);
}

// Builds the sign round the origin, turns it there if asked, and then moves it to c. The shadow
// and the gradient are worked out after the turn, so an upside-down pip is still lit from above in
// the painter's own coordinates.
void pip(QPainter& p, const QString& suit, QPointF c, double size, bool turned)
{
    QPainterPath path = suit_path(suit, QPointF(0, 0), size);
    // Qt applies the operation added last to the points first: the rotation happens about the
    // sign's own centre, and the move to c follows.
    QTransform t = QTransform().translate(c.x(), c.y());
    if (turned) t.rotate(180);
    path = t.map(path);
    const QColor ink = is_red(suit) ? RED : BLACK;
    p.fillPath(path.translated(0, size * 0.04), QColor(0, 0, 0, 60));
    QLinearGradient g(path.boundingRect().topLeft(), path.boundingRect().bottomLeft());
    g.setColorAt(0, ink.lighter(150));
    g.setColorAt(1, ink);
    p.fillPath(path, g);
}

// The corner radius shrinks by half the inset, so nested outlines keep a similar look. An inset of
// 8 gives a 260 by 374 shape with radius 14; insets must stay below 36, where the radius reaches
// zero.
QPainterPath card_outline(double inset)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(inset, inset, CardArt::W - 2 * inset, CardArt::H - 2 * inset),
                        18 - inset * 0.5, 18 - inset * 0.5);
    return path;
}

// The standard pip places for 2 to 10, in columns 0..2 and rows 0..1 of the pip field.
std::vector<QPointF> pip_places(int n)
{
    // Both coordinates are fractions of the pip field, from 0 at the left or top to 1 at the right
    // or bottom; paint_face() turns them into pixels.
    const double l = 0, m = 0.5, r = 1;
    switch (n) {
        case 2:
            return {{m, 0}, {m, 1}};
        case 3:
            return {{m, 0}, {m, 0.5}, {m, 1}};
        case 4:
            return {{l, 0}, {r, 0}, {l, 1}, {r, 1}};
        case 5:
            return {{l, 0}, {r, 0}, {m, 0.5}, {l, 1}, {r, 1}};
        case 6:
            return {{l, 0}, {r, 0}, {l, 0.5}, {r, 0.5}, {l, 1}, {r, 1}};
        case 7:
            return {{l, 0}, {r, 0}, {m, 0.25}, {l, 0.5}, {r, 0.5}, {l, 1}, {r, 1}};
        case 8:
            return {{l, 0}, {r, 0}, {m, 0.25}, {l, 0.5}, {r, 0.5}, {m, 0.75}, {l, 1}, {r, 1}};
        case 9:
            return {{l, 0},       {r, 0},       {l, 1.0 / 3}, {r, 1.0 / 3}, {m, 0.5},
                    {l, 2.0 / 3}, {r, 2.0 / 3}, {l, 1},       {r, 1}};
        // Also catches any number outside 2 to 9, including the 0 that toInt() gives for text that
        // is not a number, so an unknown rank is painted with ten pips.
        default:
            return {{l, 0},       {r, 0},       {m, 1.0 / 6}, {l, 1.0 / 3}, {r, 1.0 / 3},
                    {l, 2.0 / 3}, {r, 2.0 / 3}, {m, 5.0 / 6}, {l, 1},       {r, 1}};
    }
}

// Paints from the back forwards, so the order of the steps is the stacking order. The corners are
// common to all ranks; the ace and the court cards return early, and what is left is treated as a
// number.
void paint_face(QPainter& p, const QString& rank, const QString& suit)
{
    const double w = CardArt::W, h = CardArt::H;
    const QColor ink = is_red(suit) ? RED : BLACK;
    // Gold-edged parchment with a fine coloured line inside.
    p.fillPath(card_outline(0), QColor(0x2a, 0x18, 0x0a));
    // The last argument depends on the lengths of the two names alone: A of copas gives 900 + 31 +
    // 5 = 936, and 10 of paus gives 900 + 62 + 4 = 966. It is the same on each run.
    Look::parchment(p, card_outline(3), 900 + unsigned(rank.size() * 31 + suit.size()));
    B::gold_band(p, card_outline(7), 5, 1.2);
    p.setPen(QPen(ink, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(card_outline(15));

    // The corners: rank over suit, and the same turned at the bottom right.
    QFont f = platform::Fonts::title_font(rank.size() > 1 ? 36 : 40, QFont::Bold);
    // The second pass turns the painter half a turn about the card's centre, sending (x, y) to (w
    // - x, h - y). The rank point (38, 58) thus lands at (238, 332).
    for (int turned = 0; turned < 2; ++turned) {
        p.save();
        if (turned) {
            p.translate(w, h);
            p.rotate(180);
        }
        const QPointF at(38, 58);
        QPainterPath letters = B::text_path(rank, f, at);
        p.fillPath(letters, ink);
        // Not turned here, since the painter already is on the second pass.
        pip(p, suit, QPointF(38, 84), 24, false);
        p.restore();
    }

    const QRectF field(62, 58, w - 124, h - 116);
    if (rank == QLatin1String("A")) {
        // A large sign in a gold wreath.
        const QPointF c = field.center();
        B::glow(p, c, 110, QColor(0xff, 0xd8, 0x80, 120));
        QPainterPath ring;
        ring.addEllipse(c, 84, 84);
        B::gold_band(p, ring, 5, 1.2);
        for (int i = 0; i < 12; ++i) {
            // Twelve steps of 30 degrees place the diamonds on the wreath's circle of radius 84.
            const double a = i * PI / 6;
            p.fillPath(
                B::diamond(QPointF(c.x() + 84 * std::cos(a), c.y() + 84 * std::sin(a)), 6, 6),
                B::GOLD_LIGHT);
        }
        pip(p, suit, c, 112, false);
        return;
    }
    // The jack uses the piece lettered N. Zero marks a rank without a piece and lets the code go
    // on to the pips.
    const char piece = rank == QLatin1String("K")   ? 'K'
                       : rank == QLatin1String("Q") ? 'Q'
                       : rank == QLatin1String("J") ? 'N'
                                                    : 0;
    if (piece) {
        // The court card: its piece standing in a framed arch of the suit's colour.
        QPainterPath arch;
        arch.moveTo(field.left(), field.bottom());
        arch.lineTo(field.left(), field.top() + 60);
        // Starts at the left end, where the line above stopped, and a negative sweep runs
        // clockwise in Qt, so the arc passes over the top to the right side. A positive sweep
        // would dip below.
        arch.arcTo(QRectF(field.left(), field.top(), field.width(), 120), 180, -180);
        arch.lineTo(field.right(), field.bottom());
        arch.closeSubpath();
        // Wine behind the red suits, night blue behind the black ones.
        const QColor back = is_red(suit) ? QColor(0x8a, 0x16, 0x26) : QColor(0x24, 0x34, 0x6a);
        QLinearGradient g(field.topLeft(), field.bottomLeft());
        g.setColorAt(0, back.lighter(130));
        g.setColorAt(1, back.darker(170));
        p.fillPath(arch, g);
        B::glow(p, field.center() + QPointF(0, -20), 90, QColor(0xff, 0xe0, 0xa0, 110));
        B::gold_band(p, arch, 4, 1.2);
        const QSizeF box = artgen::PieceShapes::box(piece);
        // The height is fixed at about 181 of the field's 274, and the width follows from the
        // piece's box, so the piece is not stretched.
        const double ph = field.height() * 0.66;
        const double pw = ph * box.width() / box.height();
        artgen::PiecePainter::paint(
            p, piece, QRectF(field.center().x() - pw / 2, field.bottom() - ph - 26, pw, ph),
            artgen::PieceMaterials::theme(QStringLiteral("gold"), true));
        return;
    }
    const int n = rank.toInt();
    const auto places = pip_places(n);
    // Pip centres span x 86 to 190 and y 78 to 312. With a size of 44 they reach from x 64 to 212,
    // clear of the corner signs, which end at 50.
    const QRectF pips = field.adjusted(24, 20, -24, -20);
    for (const QPointF& q : places) {
        const QPointF c(pips.left() + q.x() * pips.width(), pips.top() + q.y() * pips.height());
        // The comparison is strict, so the middle row stays upright. In a nine, the row at 1/3 is
        // upright and the row at 2/3 is turned.
        pip(p, suit, c, 44, q.y() > 0.5);
    }
}

}  // namespace

QList<QString> CardArt::face_names()
{
    QList<QString> names;
    for (const Face& f : FACES)
        names.push_back(
            QStringLiteral("carta_%1_%2").arg(QLatin1String(f.rank), QLatin1String(f.suit)));
    return names;
}

QImage CardArt::face(const QString& rank, const QString& suit)
{
    // The canvas is 552 by 780, and the painter is scaled to match, so paint_face() can keep
    // working in design units.
    return B::supersampled(W * FACE_SCALE, H * FACE_SCALE, 2, [&](QPainter& p) {
        p.scale(FACE_SCALE, FACE_SCALE);
        paint_face(p, rank, suit);
    });
}

QImage CardArt::back()
{
    // Painted at the design size without FACE_SCALE, so this picture has half the width and height
    // of a face.
    return B::supersampled(W, H, 2, [](QPainter& p) {
        p.fillPath(card_outline(0), QColor(0x1a, 0x0a, 0x06));
        B::plate(p, card_outline(3), B::wine(), 0.8, 23);
        B::gold_band(p, card_outline(8), 5, 1.2);
        // A lattice of gold diamonds over the wine, a crown in a medallion in the middle.
        p.save();
        p.setClipPath(card_outline(18));
        p.setPen(QPen(QColor(0xd9, 0xa8, 0x52, 120), 1.4));
        // Two families of 45 degree lines, 22 apart, cross to form the diamonds. Each line moves
        // sideways by the card's height on its way down, so the starts must reach at least 390 to
        // the left of the card; the clip trims the rest.
        for (double d = -W * 2; d < W * 2; d += 22) {
            p.drawLine(QPointF(d, 0), QPointF(d + H, H));
            p.drawLine(QPointF(d + H, 0), QPointF(d, H));
        }
        // Lifts the clip before the border is drawn, as the border runs along the clip's edge and
        // would lose its outer half.
        p.restore();
        B::gold_line(p, card_outline(18), 1.6);
        const QPointF c(W / 2.0, H / 2.0);
        QPainterPath medal;
        medal.addEllipse(c, 64, 64);
        B::shadow(p, medal, QPointF(0, 3), 4, 0.5);
        QRadialGradient g(c, 64);
        g.setColorAt(0, QColor(0x5a, 0x24, 0x70));
        g.setColorAt(1, QColor(0x1c, 0x08, 0x26));
        p.fillPath(medal, g);
        B::gold_band(p, medal, 6, 1.4);
        Look::crown(p, QRectF(c.x() - 40, c.y() - 34, 80, 64), 1.8);
    });
}

QList<Picture> CardArt::pictures()
{
    QList<Picture> out;
    // The path repeats the stem pattern of face_names(); change both together.
    for (const Face& f : FACES)
        out.push_back({QStringLiteral("marcha/art/cards/carta_%1_%2.png")
                           .arg(QLatin1String(f.rank), QLatin1String(f.suit)),
                       face(QLatin1String(f.rank), QLatin1String(f.suit))});
    out.push_back({QStringLiteral("marcha/art/cards/carta_verso.png"), back()});
    return out;
}

}  // namespace marcha_art
