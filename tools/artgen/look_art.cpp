/*
 * Paints portrait frames and badge seals and wraps each one as an ArtJob with its output path and
 * promised size. jobs() only builds the list; a picture is painted later, when the job's closure
 * calls frame() or seal(). Both start from a transparent square and paint from back to front, so
 * later steps cover the edges of earlier ones. The small helpers for shading, gems and crests
 * serve both kinds of picture, and all sizes derive from the picture size or the hole, so the same
 * code draws any resolution. The only state kept between calls is a constant colour table.
 */
#include "artgen/look_art.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "artgen/gilding.h"
#include "artgen/piece_materials.h"
#include "artgen/piece_painter.h"
#include "artgen/piece_shapes.h"
#include "monetization/frame_holes.h"

namespace artgen {

namespace {

// Scales the three channels by f and clamps them, so a factor above 1 cannot leave the valid
// range. At f = 0.45 a channel of 200 becomes 90. The alpha of c is dropped and the result is
// opaque.
QColor shade(const QColor& c, double f)
{
    return QColor::fromRgbF(float(std::clamp(c.redF() * f, 0.0, 1.0)),
                            float(std::clamp(c.greenF() * f, 0.0, 1.0)),
                            float(std::clamp(c.blueF() * f, 0.0, 1.0)));
}

// r is half the diagonal, so the figure spans 2r in both directions.
QPainterPath diamond(QPointF c, double r)
{
    QPainterPath p;
    p.moveTo(c.x(), c.y() - r);
    p.lineTo(c.x() + r, c.y());
    p.lineTo(c.x(), c.y() + r);
    p.lineTo(c.x() - r, c.y());
    p.closeSubpath();
    return p;
}

// The gold diamond goes down first at 1.35 r and the stone covers its middle, which leaves the
// setting visible as a rim. The painter keeps the pen and brush set here, so callers must set
// their own before drawing again.
void gem(QPainter& p, QPointF c, double r, const QColor& colour)
{
    Gilding::fill(p, diamond(c, r * 1.35), 1.5);
    // The light centre sits up and left of the middle. The bottom tip is then about 1.33 r away
    // from it, close to the 1.4 r where the darkest stop lies, so the stone darkens towards the
    // lower right.
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.4);
    g.setColorAt(0, colour.lighter(170));
    g.setColorAt(0.5, colour);
    g.setColorAt(1, shade(colour, 0.45));
    p.setPen(QPen(Gilding::OUTLINE, 1));
    p.setBrush(g);
    p.drawPath(diamond(c, r));
}

// A small crest above the hole: a crown for most frames, a flame for the fire frames and a
// star for the night sky.
void crest(QPainter& p, const QString& id, QPointF c, double s, const QColor& colour)
{
    QPainterPath path;
    if (id == "m_chama_eterna" || id == "m_brasa") {
        path.moveTo(c.x(), c.y() - s);
        path.cubicTo(c.x() + s * 0.9, c.y() - s * 0.2, c.x() + s * 0.6, c.y() + s * 0.7, c.x(),
                     c.y() + s * 0.7);
        path.cubicTo(c.x() - s * 0.6, c.y() + s * 0.7, c.x() - s * 0.9, c.y() - s * 0.2, c.x(),
                     c.y() - s);
    } else if (id == "m_noite_estrelada") {
        for (int i = 0; i < 10; ++i) {
            // Ten points 36 degrees apart, starting straight up. Even ones lie at s and odd ones
            // at 0.42 s, which gives five spikes.
            const double a = i * M_PI / 5 - M_PI / 2;
            const double r = i % 2 ? s * 0.42 : s;
            const QPointF pt = c + QPointF(std::cos(a) * r, std::sin(a) * r);
            if (i == 0) path.moveTo(pt); else path.lineTo(pt);
        }
        path.closeSubpath();
    } else {
        // The crown is also the fallback for any other id, including the founder seal. It reaches
        // from 0.8 s above c to 0.55 s below it.
        path.moveTo(c.x() - s, c.y() + s * 0.55);
        path.lineTo(c.x() - s * 1.05, c.y() - s * 0.45);
        path.lineTo(c.x() - s * 0.45, c.y() + s * 0.05);
        path.lineTo(c.x(), c.y() - s * 0.8);
        path.lineTo(c.x() + s * 0.45, c.y() + s * 0.05);
        path.lineTo(c.x() + s * 1.05, c.y() - s * 0.45);
        path.lineTo(c.x() + s, c.y() + s * 0.55);
        path.closeSubpath();
    }
    Gilding::fill(p, path, 2.0);
    // The stone comes last, so that it lies on the gold and not under it.
    gem(p, c + QPointF(0, s * 0.15), s * 0.22, colour);
}

}  // namespace

QColor LookArt::frame_colour(const QString& id)
{
    // Built once on the first call, which the language makes thread-safe, and only read
    // afterwards, so parallel jobs can share it.
    static const QHash<QString, QRgb> colours{
        {"elo_madeira", 0xb18750},      {"elo_ferro", 0xa5aeb9},
        {"elo_bronze", 0xd59861},       {"elo_prata", 0xdce7ef},
        {"elo_ouro", 0xf4ce73},         {"elo_platina", 0x86d6e7},
        {"elo_esmeralda", 0x50d397},    {"elo_diamante", 0x9de5ff},
        {"elo_mestre", 0xc295f0},       {"elo_grande_mestre", 0xe7a956},
        {"elo_challenger", 0xffd66c},   {"m_safira_real", 0x3f74e0},
        {"m_ametista_real", 0xa06ae0},  {"m_diamante_dourado", 0xf6e3a0},
        {"m_esmeralda_real", 0x2fae72}, {"m_chama_eterna", 0xff6a2a},
        {"m_brasa", 0xd8442a},          {"m_rubi_real", 0xd8424e},
        {"m_noite_estrelada", 0x3a4cb0}, {"m_diamante_prata", 0xc8d4e0},
        {"m_marmore_esmeralda", 0x9fd8b8},
    };
    // An id missing from the table gets a pale gold. fromRgb ignores the alpha byte, so these
    // six-digit values come out opaque.
    return QColor::fromRgb(colours.value(id, 0xf1d58a));
}

QImage LookArt::frame(const QString& id, int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // The bytes must outlive the loop, because the string_view compared there only points into
    // them.
    const QByteArray key = id.toLatin1();
    const monetization::FrameHole* hole = nullptr;
    for (const auto& h : monetization::FRAME_HOLES)
        if (h.id == std::string_view(key.constData(), size_t(key.size()))) hole = &h;
    // An id without a hole yields a fully transparent picture of the requested size.
    if (!hole) return img;
    const QRectF inner(hole->left * size, hole->top * size, hole->width * size,
                       hole->height * size);
    // The band takes 80% of the narrowest margin at the left, right and bottom. Margins of 80, 80
    // and 100 px give a band of 64 px and leave 16 px free at the sides. The top margin is not
    // considered here; it sets the size of the crest below.
    const double band = std::min({inner.left(), size - inner.right(), size - inner.bottom()}) * 0.8;
    const QRectF outer = inner.adjusted(-band, -band, band, band);
    const QColor colour = frame_colour(id);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The band: the frame's colour as enamel between two gold rims.
    QPainterPath ring;
    ring.addRoundedRect(outer, band * 0.5, band * 0.5);
    ring.addRect(inner);
    // The area inside the hole lies in both outlines, so odd-even filling leaves it empty and the
    // portrait can show through.
    ring.setFillRule(Qt::OddEvenFill);
    QLinearGradient enamel(outer.topLeft(), outer.bottomRight());
    enamel.setColorAt(0, colour.lighter(125));
    enamel.setColorAt(0.5, colour);
    enamel.setColorAt(1, shade(colour, 0.55));
    p.setPen(QPen(Gilding::OUTLINE, 2));
    p.setBrush(enamel);
    p.drawPath(ring);
    QPainterPath rim_out;
    rim_out.addRoundedRect(outer, band * 0.5, band * 0.5);
    // The rims follow the enamel so that they cover its edges. The 2 px minimum keeps them visible
    // when a small picture makes the band thin.
    Gilding::band(p, rim_out, std::max(2.0, band * 0.22));
    QPainterPath rim_in;
    rim_in.addRect(inner.adjusted(-1, -1, 1, 1));
    Gilding::band(p, rim_in, std::max(2.0, band * 0.18));
    // A few night-sky stars or marble veins on the enamel.
    if (id == "m_noite_estrelada") {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 248, 220, 220));
        for (int i = 0; i < 18; ++i) {
            // The step is the golden angle, about 137.5 degrees in radians, so successive stars
            // never line up in a regular pattern. Their radii cycle through 1.2, 1.7 and 2.2 px.
            const double a = i * 2.39996;
            const QPointF pt(outer.center().x() + std::cos(a) * (outer.width() / 2 - band / 2),
                             outer.center().y() + std::sin(a) * (outer.height() / 2 - band / 2));
            p.drawEllipse(pt, 1.2 + (i % 3) * 0.5, 1.2 + (i % 3) * 0.5);
        }
    }
    // Jewels on the corners and the sides.
    const double r = band * 0.32;
    const QColor jewel = id.startsWith("elo_") ? colour.lighter(115) : colour.lighter(140);
    for (const QPointF c : {outer.topLeft() + QPointF(band / 2, band / 2),
                            outer.topRight() + QPointF(-band / 2, band / 2),
                            outer.bottomLeft() + QPointF(band / 2, -band / 2),
                            outer.bottomRight() + QPointF(-band / 2, -band / 2)})
        gem(p, c, r, jewel);
    gem(p, QPointF(outer.left() + band / 2, outer.center().y()), r * 0.7, jewel);
    gem(p, QPointF(outer.right() - band / 2, outer.center().y()), r * 0.7, jewel);
    // The crest above the hole and a plaque below it.
    const double top_room = inner.top();
    // The centre is kept at least one band below the top edge. With 120 px of room and a band of
    // 64, the centre is at 64, not 54, and s is about 50.
    crest(p, id, QPointF(size / 2.0, std::max(top_room * 0.45, band)), top_room * 0.42, jewel);
    // The plaque starts 0.1 band below the hole and is 0.8 band high, so it ends inside the band's
    // lower edge.
    const QRectF plaque(size / 2.0 - inner.width() * 0.22, inner.bottom() + band * 0.1,
                        inner.width() * 0.44, band * 0.8);
    QPainterPath plate;
    plate.addRoundedRect(plaque, band * 0.3, band * 0.3);
    Gilding::fill(p, plate, 1.5);
    p.fillPath(diamond(plaque.center(), plaque.height() * 0.28), shade(colour, 0.7));
    p.end();
    return img;
}

QImage LookArt::seal(const QString& id, int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const bool founder = id == "fundador";
    const QColor field = founder ? QColor(0x5a1e14) : QColor(0x1f5a43);
    const QPointF c(size / 2.0, size / 2.0);
    // The radius leaves 3% of the size free on each side for the outline: about 7.7 px at 256.
    const double R = size * 0.47;
    // A scalloped gold seal with an enamel field.
    QPainterPath outer;
    const int points = 16;
    for (int i = 0; i <= points * 2; ++i) {
        const double a = i * M_PI / points;
        // Alternating radii at steps of 11.25 degrees make 16 scallops. The last step, i = 32,
        // returns to the starting point.
        const double rr = i % 2 ? R * 0.9 : R;
        const QPointF pt = c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
        if (i == 0) outer.moveTo(pt); else outer.lineTo(pt);
    }
    outer.closeSubpath();
    // Line widths follow the size but have a floor: 4 px at 256 and 1.5 px at 96.
    Gilding::fill(p, outer, std::max(1.5, size / 64.0));
    QRadialGradient g(c - QPointF(R * 0.2, R * 0.25), R * 0.8);
    g.setColorAt(0, field.lighter(160));
    g.setColorAt(1, shade(field, 0.6));
    p.setPen(QPen(Gilding::OUTLINE, std::max(1.0, size / 96.0)));
    p.setBrush(g);
    p.drawEllipse(c, R * 0.7, R * 0.7);
    if (founder) {
        crest(p, id, c, R * 0.42, QColor(0xd8423a));
    } else {
        // Any id other than the founder, club_a and club_b gets the knight.
        const char kind = id == "club_a" ? 'Q' : id == "club_b" ? 'B' : 'N';
        const QSizeF box = PieceShapes::board_size(kind);
        // Scales the piece's own box to a height of R and keeps its proportions, so it fits the
        // enamel circle, which is 1.4 R across.
        const double k = R * 1.0 / box.height();
        const QSizeF s = box * k;
        PiecePainter::paint(p, kind,
                            QRectF(c.x() - s.width() / 2, c.y() - s.height() / 2, s.width(),
                                   s.height()),
                            PieceMaterials::colour_set("club", true));
    }
    p.end();
    return img;
}

// The list follows FRAME_HOLES, so a new hole brings its own job, and frame_colour() falls back to
// its default until the id gets a colour. The closures capture by value because they run after
// this function has returned.
std::vector<ArtJob> LookArt::jobs()
{
    std::vector<ArtJob> out;
    for (const auto& h : monetization::FRAME_HOLES) {
        const QString id = QString::fromLatin1(h.id.data(), qsizetype(h.id.size()));
        const int size = monetization::FRAME_ART_SIZE;
        // The promised size and the size passed to the painter come from the same value, as the
        // caller compares the two.
        out.push_back({QStringLiteral("monetization/frames/%1.png").arg(id), QSize(size, size),
                       [id, size] { return frame(id, size); }});
    }
    const std::pair<const char*, const char*> seals[] = {{"fundador", "founder_badge"},
                                                         {"club_a", "club_badge_a"},
                                                         {"club_b", "club_badge_b"},
                                                         {"club_c", "club_badge_c"}};
    for (const auto& [id, file] : seals) {
        const QString badge = QString::fromLatin1(id);
        const QString name = QString::fromLatin1(file);
        out.push_back({QStringLiteral("monetization/art/%1.png").arg(name),
                       QSize(SEAL_LARGE, SEAL_LARGE), [badge] { return seal(badge, SEAL_LARGE); }});
        out.push_back({QStringLiteral("monetization/art/%1_small.png").arg(name),
                       QSize(SEAL_SMALL, SEAL_SMALL), [badge] { return seal(badge, SEAL_SMALL); }});
    }
    return out;
}

}  // namespace artgen
