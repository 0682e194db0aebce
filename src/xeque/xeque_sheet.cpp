/*
 * Does the geometry, outcome and text of the result sheets shown after a match. SheetOutcome turns
 * the winner and the finishing order into the rows and wording, while SheetMap converts points of
 * the painted art to design units, through a block if one holds the point. SheetText builds on
 * both the map and the cached faces of SheetFonts: layout settles size and position in screen
 * pixels, and draw paints from that result. SideFill and cover_source work out which parts of a
 * picture fill which area.
 */
#include "xeque/xeque_sheet.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/fonts.h"
#include "ui_kit/outlined_text.h"

namespace xeque {

namespace {

constexpr int SEATS = 4;

bool seat_ok(int s) { return s >= 0 && s < SEATS; }

}  // namespace

// Both slot tables are built on first use and live until the program ends, so the returned
// reference can be kept.
const SheetSlots::Portrait& SheetSlots::p177(bool win)
{
    static const Portrait vitoria{
        {298, 344, 342, 300},
        469, 707,
        470, 800, 48,
        223, 968,
        {{{158, 1033, 90, 85}, {158, 1141, 90, 85}, {158, 1249, 90, 85}, {158, 1358, 90, 89}}},
        {1071, 1179, 1287, 1397}, 36,
        {1104, 1213, 1322, 1432}, 32,
        {{{"again", {32, 1515, 298, 85}},
          {"over_tutorial", {345, 1515, 253, 85}},
          {"over_menu", {612, 1515, 293, 85}}}},
        QColor(0xfb, 0xf1, 0xd8), QColor(0xf2, 0xc6, 0x5a), QColor(0xf6, 0xea, 0xcc),
        QColor(0xf4, 0xec, 0xd6)};
    static const Portrait derrota{
        {311, 336, 315, 300},
        468, 706,
        470, 793, 45,
        223, 972,
        {{{162, 1039, 86, 85}, {162, 1144, 86, 86}, {162, 1248, 86, 86}, {162, 1356, 86, 87}}},
        {1069, 1176, 1281, 1390}, 35,
        {1102, 1210, 1315, 1424}, 31,
        {{{"again", {38, 1515, 294, 85}},
          {"over_tutorial", {352, 1515, 248, 85}},
          {"over_menu", {622, 1515, 280, 85}}}},
        QColor(0xf2, 0xe8, 0xd8), QColor(0xe8, 0xb8, 0x58), QColor(0xf0, 0xe2, 0xcc),
        QColor(0xea, 0xe2, 0xd4)};
    return win ? vitoria : derrota;
}

// `finish_order` lists seats from the first one out. With no winner named and the order 2, 0, 3,
// seat 1 is left standing and becomes the hero, the player places third, and the rows read 1, 3,
// 0, 2.
SheetOutcome SheetOutcome::of(int winner, const std::vector<int>& finish_order)
{
    SheetOutcome o;
    std::vector<int> finished;
    // Seats outside the table and repeats are dropped first, because a place is derived from the
    // position in this list.
    for (int s : finish_order)
        if (seat_ok(s) && std::find(finished.begin(), finished.end(), s) == finished.end())
            finished.push_back(s);
    // The first seat out gets place 4, the next 3, and so on; 0 means the seat has not finished.
    const auto place_of = [&](int seat) {
        for (std::size_t i = 0; i < finished.size(); ++i)
            if (finished[i] == seat) return SEATS - int(i);
        return 0;
    };
    if (!finished.empty()) o.last_mated = finished.back();
    std::vector<int> standing;
    for (int s = 0; s < SEATS; ++s)
        if (place_of(s) == 0) standing.push_back(s);
    // Without a winner named, one seat left standing is the winner in all but name.
    int top = seat_ok(winner) ? winner : (standing.size() == 1 ? standing.front() : -1);
    // The winner is tested before the finishing order, so a player named as winner is placed first
    // even if also listed as out.
    if (top == 0) o.placing = 1;
    else if (place_of(0) > 0) o.placing = place_of(0);
    // Still standing when the match ended: the lowest place still open, never a win.
    else o.placing = std::max(2, int(standing.size()));
    o.win = top == 0;
    o.hero = top;
    // The hero leads, followed by the others from last out to first. Seats still standing without
    // being the hero get no row, so there can be fewer than four.
    if (top >= 0) o.rows.push_back(top);
    for (auto it = finished.rbegin(); it != finished.rend() && o.rows.size() < 4; ++it)
        if (*it != top) o.rows.push_back(*it);
    return o;
}

QString SheetOutcome::row_line(int row, int seat, int eliminated_round, bool person)
{
    if (row == 0) return QStringLiteral("Último de pé");
    if (row == 1) return QStringLiteral("Xeque-mate final na rodada %1").arg(eliminated_round);
    // The bots' names carry their gender; a person's seat says nothing of theirs.
    if (person) return QStringLiteral("Fora na rodada %1").arg(eliminated_round);
    return QStringLiteral("Eliminad%1 na rodada %2")
        .arg(seat == 1 ? QStringLiteral("a") : QStringLiteral("o"))
        .arg(eliminated_round);
}

QString SheetOutcome::banner(const QString& last_mated_name)
{
    // Without a name to announce, the banner falls back to a plain end-of-match text.
    if (last_mated_name.isEmpty()) return QStringLiteral("FIM DE PARTIDA");
    return QStringLiteral("XEQUE-MATE FINAL EM %1").arg(last_mated_name.toUpper());
}

QString SheetOutcome::placing_line(int placing)
{
    return QStringLiteral("VOCÊ FICOU EM %1º LUGAR").arg(placing);
}

const SheetBlock* SheetMap::block(QPointF p) const
{
    // Exact hits are sought in all blocks before the two-pixel margin is tried. Otherwise a point
    // near a seam could go to an earlier neighbour's margin instead of its own block.
    for (const SheetBlock& b : blocks)
        if (b.src.contains(p)) return &b;
    for (const SheetBlock& b : blocks)
        if (b.src.adjusted(-2, -2, 2, 2).contains(p)) return &b;
    return nullptr;
}

double SheetMap::sc_at(QSizeF d, QPointF p) const
{
    const SheetBlock* b = block(p);
    return b ? b->s : scale(d);
}

QPointF SheetMap::p(QSizeF d, QPointF p) const
{
    // The offset inside the block is scaled and added to where the block is drawn. The result is
    // in design units, not yet in screen pixels.
    if (const SheetBlock* b = block(p)) return b->dst.topLeft() + (p - b->src.topLeft()) * b->s;
    const double sc = scale(d);
    return QPointF((d.width() - SheetSlots::R57_W * sc) / 2, 0) + p * sc;
}

QRectF SheetMap::r(QSizeF d, const QRectF& r) const
{
    // The top-left corner alone picks the block and scale, so a rectangle reaching into a second
    // block still follows the first.
    const double s = sc_at(d, r.topLeft());
    return QRectF(p(d, r.topLeft()), r.size() * s);
}

SheetBlock SheetMap::portrait_block(const QRectF& visible)
{
    // The smaller scale wins. A window of 1080 by 1920 allows 1.209 across and 1.148 down, so the
    // height decides; in a narrower window up to 24 art pixels may be cut from each side.
    const double s = std::min(visible.width() / (SheetSlots::P177_W - 2 * SheetSlots::P177_SIDE_CROP),
                              visible.height() / SheetSlots::P177_H);
    const QPointF o = visible.center() -
                      QPointF(SheetSlots::P177_W * s / 2, SheetSlots::P177_H * s / 2);
    // One block holds every point, so nothing falls back to the desktop mapping.
    const QRectF all(-1e6, -1e6, 2e6, 2e6);
    // `src` and `dst` start from the same shifted corner, so the mapping reduces to `o` plus the
    // point times `s`.
    return SheetBlock{all, QRectF(o + all.topLeft() * s, all.size() * s), s,
                      QStringLiteral("p177")};
}

// At scale 1 a margin of 250 gets a mirrored strip of 200 next to the sheet and a stretched column
// over the remaining 50. A margin of up to 200 needs the mirror alone.
std::vector<SideFill> SideFill::of(const QRectF& sheet, const QRectF& visible)
{
    std::vector<SideFill> out;
    const double sc = sheet.width() / SheetSlots::R57_W;
    if (sc <= 0) return out;
    const double mirror_w = SheetSlots::SIDE_MIRROR * sc;
    const double dim_r = 0.93, dim_g = 0.92, dim_b = 0.92;
    const double far = 0.7;
    const auto side = [&](double margin, bool left) {
        // Also ends here when the sheet reaches past the window, where the margin is negative.
        if (margin <= 0.01) return;
        const double w = std::min(margin, mirror_w);
        const double src_w = w / sc;
        SideFill m;
        m.mirrored = true;
        m.r = dim_r, m.g = dim_g, m.b = dim_b;
        m.src = left ? QRectF(0, 0, src_w, SheetSlots::R57_H)
                     : QRectF(SheetSlots::R57_W - src_w, 0, src_w, SheetSlots::R57_H);
        m.dst = left ? QRectF(sheet.left() - w, sheet.top(), w, sheet.height())
                     : QRectF(sheet.right(), sheet.top(), w, sheet.height());
        out.push_back(m);
        if (margin <= mirror_w) return;
        SideFill c;
        c.r = dim_r * far, c.g = dim_g * far, c.b = dim_b * far;
        // The column is taken from the art at the mirror's outer end, pixels 197 to 200 on the
        // left, so the stretched part continues the picture where the mirror stops.
        const double from_edge = SheetSlots::SIDE_MIRROR - SheetSlots::SIDE_COLUMN;
        c.src = left ? QRectF(from_edge, 0, SheetSlots::SIDE_COLUMN, SheetSlots::R57_H)
                     : QRectF(SheetSlots::R57_W - SheetSlots::SIDE_MIRROR, 0,
                              SheetSlots::SIDE_COLUMN, SheetSlots::R57_H);
        const double rest = margin - mirror_w;
        c.dst = left ? QRectF(sheet.left() - mirror_w - rest, sheet.top(), rest, sheet.height())
                     : QRectF(sheet.right() + mirror_w, sheet.top(), rest, sheet.height());
        out.push_back(c);
    };
    side(sheet.left() - visible.left(), true);
    side(visible.right() - sheet.right(), false);
    return out;
}

QRectF cover_source(QSizeF tex, QSizeF dst)
{
    // An empty size would lead to a division by zero below.
    if (tex.isEmpty() || dst.isEmpty()) return {};
    const double want = dst.width() / dst.height();
    const double have = tex.width() / tex.height();
    // A texture too wide loses its sides, one too tall its top and bottom. For 1600 by 900 into a
    // square, the cut is 900 wide and starts at x 350.
    if (have > want) {
        const double w = tex.height() * want;
        return QRectF((tex.width() - w) / 2, 0, w, tex.height());
    }
    const double h = tex.width() / want;
    return QRectF(0, (tex.height() - h) / 2, tex.width(), h);
}

QFont SheetFonts::face(const QString& key, int spacing)
{
    // Spacing is part of the key because it is set on the face itself. Size is not: the 20 below
    // is a starting value, and callers set the pixel size on their own copy.
    const QString id = key + QLatin1Char('|') + QString::number(spacing);
    if (const auto it = _faces.constFind(id); it != _faces.constEnd()) return *it;
    QFont f;
    if (key == QLatin1String("name")) f = platform::Fonts::display_font(20, QFont::Bold);
    else if (key == QLatin1String("mono")) f = platform::Fonts::mono_font(20);
    else if (key == QLatin1String("oswald")) f = platform::Fonts::condensed_font(20, QFont::DemiBold);
    else f = platform::Fonts::pixel_font(20);
    f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    f.setHintingPreference(QFont::PreferNoHinting);
    return *_faces.insert(id, f);
}

namespace {

double width_at(QFont f, int px, const QString& s)
{
    // The font came by value, so the cached face keeps its size. Qt does not accept a pixel size
    // of zero or less, hence the minimum of 1.
    f.setPixelSize(std::max(1, px));
    return QFontMetricsF(f).horizontalAdvance(s);
}

}  // namespace

// Works in two stages: the size is first fitted in design units, then converted to screen pixels
// by `k`. The choice to shrink therefore doesn't depend on the view's scale.
SheetTextLayout SheetText::layout(const SheetMap& map, SheetFonts& fonts, QSizeF d, double k,
                                  QPointF origin, const QString& s, QPointF pos, const Style& st)
{
    SheetTextLayout out;
    const double sc = map.sc_at(d, pos);
    const QFont design_face = fonts.face(st.fkey, int(std::lround(st.sp * sc)));
    const int asked = int(std::lround(st.fs * sc));
    int size = asked;
    double w = width_at(design_face, size, s);
    // `room` is in art pixels and is scaled before comparing. Shrinking stops at size 10, so a
    // very long text can still exceed its room.
    if (st.room > 0) {
        while (w > st.room * sc && size > 10) {
            --size;
            w = width_at(design_face, size, s);
        }
    }
    out.design_px = size;
    out.width = w / sc;
    out.screen_spacing = int(std::lround(st.sp * sc * k));
    // Text that was not shrunk is scaled from the unrounded size, to avoid rounding twice: 24.4 at
    // `k` 2 gives 49, while the rounded 24 would give 48.
    out.screen_px = size != asked ? std::max(6, int(std::lround(size * k)))
                                  : std::max(6, int(std::lround(st.fs * sc * k)));
    const QPointF at = origin + map.p(d, pos) * k;
    QPointF px(std::round(at.x()), std::round(at.y()));
    // Alignment needs a field width; without one the text starts at `pos`. It is measured again
    // with the screen face and size: in a field of 300 pixels, a text of 200 shifts 50 when
    // centred and 100 when right-aligned.
    if (st.width > 0 && st.align != Left) {
        const double text_px =
            width_at(fonts.face(st.fkey, out.screen_spacing), out.screen_px, s);
        const double share = st.align == Centre ? 0.5 : 1.0;
        px.rx() += std::round((st.width * sc * k - text_px) * share);
    }
    out.origin = px;
    // The outline never drops below one pixel, and view scales under 0.5 count as 0.5, so it stays
    // visible in small windows.
    out.outline_px = st.outline > 0 ? std::max(1.0, std::round(st.outline * std::max(k, 0.5))) : 0;
    out.bold_px = st.bold ? std::max(0.5, 0.9 * k) : 0;
    return out;
}

double SheetText::draw(QPainter& p, const SheetMap& map, SheetFonts& fonts, QSizeF d, double k,
                       QPointF origin, const QString& s, QPointF pos, const Style& st)
{
    const SheetTextLayout l = layout(map, fonts, d, k, origin, s, pos, st);
    if (s.isEmpty()) return l.width;
    ui_kit::TextLook look;
    look.font = fonts.face(st.fkey, l.screen_spacing);
    look.font.setPixelSize(l.screen_px);
    look.fill = st.col;
    if (l.outline_px > 0) {
        look.outline = st.ocol;
        // The outline reaches its width past the letters; the pen is twice that.
        look.outline_px = 2 * l.outline_px;
    }
    // The layout already includes the view's scale and origin, so the painter's own transform
    // would apply them twice. It is restored after drawing.
    p.save();
    p.resetTransform();
    ui_kit::OutlinedText::draw(p, l.origin, s, look);
    // Bold is a second pass of the fill, moved slightly right. It has no outline, which would
    // otherwise be painted over the first pass's letters.
    if (l.bold_px > 0) {
        ui_kit::TextLook again = look;
        again.outline = QColor();
        again.outline_px = 0;
        ui_kit::OutlinedText::draw(p, l.origin + QPointF(l.bold_px, 0), s, again);
    }
    p.restore();
    return l.width;
}

}  // namespace xeque
