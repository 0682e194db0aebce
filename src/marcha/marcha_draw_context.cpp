/*
 * Supplies the drawing helpers for one painter: they turn board and plate positions into design
 * units, fetch pictures and text widths kept by the view, and draw text, panels and buttons. The
 * button helpers draw the hover look by comparing their id with ui.hover_id, and enabled ones add
 * their rectangle to ui.hits, so drawing and pointer areas come from the same call. Order matters:
 * art_button expects its plate to be drawn already, and shade empties the hit list, so whatever
 * should react above it must be drawn afterwards.
 */
#include "marcha/marcha_draw_context.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "marcha/marcha_ui.h"
#include "marcha/marcha_view.h"
#include "platform/fonts.h"
#include "ui_kit/crisp_tex.h"
#include "ui_kit/outlined_text.h"

namespace marcha {

namespace {

const QColor GOLD(222, 182, 92);
const QColor GOLD_DEEP(150, 104, 40);
const QColor INK(34, 20, 10);
const QColor LIGHT(248, 238, 214);

// `r` reaches from the centre to each tip. Pen and brush stay changed afterwards, so a caller that
// needs its own must save them, as panel does.
void diamond(QPainter& p, QPointF c, double r, const QColor& fill)
{
    const QPointF pts[4] = {c + QPointF(0, -r), c + QPointF(r, 0), c + QPointF(0, r), c + QPointF(-r, 0)};
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPolygon(pts, 4);
}

}  // namespace

DrawContext::DrawContext(QPainter& painter, MarchaUi& controller, TableView& table_view)
    : p(painter), ui(controller), view(table_view), lay(controller.layout), t(controller.t),
      design(controller.layout.design), k(controller.layout.k)
{
}

void DrawContext::hit(const QRectF& rect, const QString& id)
{
    ui.hits.push_back({rect, id});
}

// Design units per board unit. The width alone sets it and it serves both axes, so board points
// keep their proportions.
double DrawContext::board_s() const
{
    return lay.board_rect().width() / TableLayout::BOARD_UNITS;
}

QPointF DrawContext::board_to_design(BoardPoint q) const
{
    return board_to_design(QPointF(q.x, q.y));
}

QPointF DrawContext::board_to_design(QPointF q) const
{
    return lay.board_rect().topLeft() + q * board_s();
}

QPixmap DrawContext::r57(const QString& key) const
{
    return view.r57(key);
}

QPixmap DrawContext::tex(const QString& path) const
{
    return view.tex(path);
}

QPixmap DrawContext::card_face(Rank rank) const
{
    return view.face(rank);
}

QPixmap DrawContext::pawn(int seat, bool crowned) const
{
    // Pictures go by the seat as turned by view_seat, not by the seat itself: seat 3 with
    // view_seat 2 gives 5, wrapped to 1. The second modulo keeps a negative sum inside the file
    // table.
    const int kingdom = ((seat + ui.view_seat) % SEATS + SEATS) % SEATS;
    return view.tex(QStringLiteral("marcha/art/pawns/peao_%1%2.png")
                        .arg(QString::fromLatin1(MarchaUi::PAWN_FILES[std::size_t(kingdom)]),
                             crowned ? QStringLiteral("_dama") : QString()));
}

void DrawContext::crisp(const QPixmap& picture, const QRectF& rect, double opacity)
{
    if (picture.isNull() || rect.isEmpty()) return;
    // `rect` is in design units; k and the device's pixel ratio turn its size into real pixels. A
    // width of 100 at k 0.5 on a ratio of 2 asks for a copy 100 pixels wide.
    const QPixmap copy = ui_kit::CrispTex::at(picture, rect.size() * k * p.device()->devicePixelRatioF());
    // Multiplied into the opacity already set, so fades combine: 0.5 inside a 0.8 fade draws at
    // 0.4. The old value is put back for the next drawing.
    const double was = p.opacity();
    if (opacity < 1) p.setOpacity(was * opacity);
    p.drawPixmap(rect, copy, QRectF(copy.rect()));
    if (opacity < 1) p.setOpacity(was);
}

// Leaves the scaling to the painter instead of asking for a copy in the target size as crisp does.
void DrawContext::plain(const QPixmap& picture, const QRectF& rect)
{
    if (picture.isNull() || rect.isEmpty()) return;
    p.drawPixmap(rect, picture, QRectF(picture.rect()));
}

QFont DrawContext::font(Face face, double size) const
{
    // Sizes are rounded to whole pixels, and the floor of 1 keeps a strongly scaled-down size from
    // becoming 0.
    const int px = std::max(1, int(std::lround(size)));
    QFont f;
    double spacing = 0;
    switch (face) {
    case Face::title: f = platform::Fonts::title_font(px); break;
    case Face::bold: f = platform::Fonts::body_font(px, QFont::Bold); break;
    case Face::semi: f = platform::Fonts::body_font(px, QFont::DemiBold); break;
    case Face::bold_sp:
        f = platform::Fonts::body_font(px, QFont::Bold);
        spacing = 1;
        break;
    case Face::semi_sp:
        f = platform::Fonts::body_font(px, QFont::DemiBold);
        spacing = 1;
        break;
    case Face::semi_sp2:
        f = platform::Fonts::body_font(px, QFont::DemiBold);
        spacing = 2;
        break;
    case Face::r57_name: f = platform::Fonts::condensed_font(px, QFont::Normal); break;
    case Face::r57_head:
        f = platform::Fonts::condensed_font(px, QFont::DemiBold);
        spacing = 1;
        break;
    case Face::r57_bold: f = platform::Fonts::condensed_font(px, QFont::Bold); break;
    }
    // The spacing is a fixed number of pixels per letter and does not grow with the size, so text
    // must be measured with the very face it is drawn in.
    if (spacing > 0) f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return f;
}

// `pos` is the left end of the baseline. Alignment needs a `width`; with 0 the text starts at
// `pos` whatever `align` says.
void DrawContext::text(const QString& s, QPointF pos, Face face, double size, const QColor& colour,
                       double width, Qt::Alignment align, double outline,
                       const QColor& outline_colour)
{
    if (s.isEmpty()) return;
    ui_kit::TextLook look;
    look.font = font(face, size);
    look.fill = colour;
    if (outline > 0) {
        look.outline = outline_colour;
        look.outline_px = outline;
    }
    // In a width of 200 a text of 120 moves right by 40 when centred and by 80 when right-aligned.
    // A text wider than the width gets a negative shift, so when centred it sticks out equally on
    // both sides.
    if (width > 0 && !(align & Qt::AlignLeft)) {
        const double w = ui_kit::OutlinedText::advance(s, look);
        if (align & Qt::AlignHCenter) pos.rx() += (width - w) / 2;
        else if (align & Qt::AlignRight) pos.rx() += width - w;
    }
    ui_kit::OutlinedText::draw(p, pos, s, look);
}

double DrawContext::text_w(const QString& s, Face face, double size) const
{
    // Shaping a line costs more than the rest of a still frame; the lines and sizes repeat.
    QHash<QString, double>& known = view.text_widths();
    // The text comes last in the key, so colons inside it cannot be confused with the separators.
    const QString key = QString::number(int(face)) + QLatin1Char(':') + QString::number(size) + QLatin1Char(':') + s;
    if (const auto it = known.constFind(key); it != known.constEnd()) return *it;
    // Texts with changing numbers would let the table grow without end; past the limit it is
    // emptied whole and fills again from the lines still in use.
    if (known.size() > 4096) known.clear();
    const double w = QFontMetricsF(font(face, size)).horizontalAdvance(s);
    known.insert(key, w);
    return w;
}

// Goes down in steps of 1 and stops at 10 or just below (10.5 can end at 9.5), so the result may
// still be wider than `room`.
double DrawContext::fit(const QString& s, Face face, double size, double room) const
{
    while (size > 10 && text_w(s, face, size) > room) size -= 1;
    return size;
}

void DrawContext::rtext(const QString& s, QPointF plate_pos, Face face, double size,
                        const QColor& colour, double width, Qt::Alignment align, double room,
                        double outline, const QColor& outline_colour, bool lobby)
{
    // `size`, `width` and `room` are in plate units and are scaled by the factor at this position,
    // while `outline` is passed on unscaled. Size 30 at a factor of 0.5 starts at 15 pixels.
    const double sc = lay.r57_s_at(plate_pos, lobby);
    double px = std::round(size * sc);
    // px is already scaled, so it is compared with the scaled room. A room of 0 means no
    // shrinking, and at 9 pixels the text may still overflow.
    if (room > 0)
        while (px > 9 && text_w(s, face, px) > room * sc) px -= 1;
    const QPointF at = lobby ? lay.lp(plate_pos) : lay.rp(plate_pos);
    text(s, at, face, px, colour, width * sc, align, outline, outline_colour);
}

QStringList DrawContext::wrap(const QString& s, Face face, double size, double width) const
{
    QStringList lines;
    QString line;
    const QFontMetricsF m(font(face, size));
    for (const QString& word : s.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString next = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A line is closed only when it already has a word, so a single word wider than `width`
        // gets a line of its own, unbroken, and no empty line is produced.
        if (!line.isEmpty() && m.horizontalAdvance(next) > width) {
            lines << line;
            line = word;
        } else {
            line = next;
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

void DrawContext::cover(const QPixmap& picture, const QRectF& rect)
{
    // Refusing an empty rect also keeps the aspect ratio below from dividing by 0.
    if (picture.isNull() || rect.isEmpty()) return;
    const double aspect = rect.width() / rect.height();
    QRectF src(QPointF(0, 0), QSizeF(picture.size()) / picture.devicePixelRatioF());
    // Fills the rect without distortion by cutting the surplus equally from two opposite sides. A
    // picture of 200 by 100 in a square rect keeps its middle 100 by 100, starting at x 50; one
    // that is too tall loses top and bottom instead.
    if (src.width() / src.height() > aspect) {
        const double w = src.height() * aspect;
        src = QRectF(src.x() + (src.width() - w) / 2, src.y(), w, src.height());
    } else {
        const double h = src.width() / aspect;
        src = QRectF(src.x(), src.y() + (src.height() - h) / 2, src.width(), h);
    }
    p.drawPixmap(rect, picture, src);
}

// The button's face is part of the plate, so in its normal state nothing is drawn here: a disabled
// one is darkened and takes no hits, and a hovered one is covered by a brightened cut-out of the
// plate.
void DrawContext::art_button(const QPixmap& plate, const QRectF& art_rect, const QRectF& rect,
                             const QString& id, bool enabled)
{
    if (!enabled) {
        p.fillRect(rect, QColor(0, 0, 0, int(0.32 * 255)));
        return;
    }
    if (ui.hover_id == id && !plate.isNull()) {
        // The picture's cache key and the cut-out together name the lit copy, so the pixel loop
        // runs only when the view has none kept, not on each hovered frame.
        const QString key = QStringLiteral("lit:%1:%2,%3,%4,%5")
                                .arg(plate.cacheKey())
                                .arg(art_rect.x())
                                .arg(art_rect.y())
                                .arg(art_rect.width())
                                .arg(art_rect.height());
        QPixmap lit = view.kept(key);
        if (lit.isNull()) {
            // The loop reads each pixel as a QRgb, which needs this 32-bit format; its colours are
            // not premultiplied, so they can be raised while alpha stays.
            QImage region = plate.copy(art_rect.toAlignedRect()).toImage().convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < region.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(region.scanLine(y));
                for (int x = 0; x < region.width(); ++x) {
                    const QRgb c = row[x];
                    // Red is raised most and blue least, which warms the light. The cap matters: a
                    // red of 220 would become 268 and spill into the neighbouring channel.
                    row[x] = qRgba(std::min(255, int(qRed(c) * 1.22)), std::min(255, int(qGreen(c) * 1.18)),
                                   std::min(255, int(qBlue(c) * 1.10)), qAlpha(c));
                }
            }
            lit = QPixmap::fromImage(region);
            view.keep(key, lit);
        }
        p.drawPixmap(rect, lit, QRectF(lit.rect()));
    }
    hit(rect, id);
}

void DrawContext::panel(const QRectF& r, bool glow)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (glow) {
        for (int i = 4; i >= 1; --i) {
            QColor c = GOLD;
            // Rings are drawn from the outside in, 16 units out at an alpha of 0.055 down to 4
            // units out at 0.13, so the glow fades away from the panel.
            c.setAlphaF(0.10 * (5 - i) / 4.0 + 0.03);
            p.setPen(QPen(c, 3));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(-4.0 * i, -4.0 * i, 4.0 * i, 4.0 * i), 14 + 2.0 * i, 14 + 2.0 * i);
        }
    }
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(58, 30, 72));
    g.setColorAt(1, QColor(26, 12, 36));
    p.setPen(QPen(GOLD, 4));
    p.setBrush(g);
    p.drawRoundedRect(r, 14, 14);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(GOLD_DEEP, 2));
    p.drawRoundedRect(r.adjusted(9, 9, -9, -9), 9, 9);
    p.setPen(QPen(QColor(222, 182, 92, 110), 1));
    p.drawRoundedRect(r.adjusted(14, 14, -14, -14), 6, 6);
    for (const QPointF c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(),
                            QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom())})
        diamond(p, c, 9, GOLD);
    p.restore();
}

void DrawContext::gold_button(const QRectF& r, const QString& label, double size,
                              const QString& id, bool enabled)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    const bool lit = enabled && ui.hover_id == id;
    if (enabled) {
        g.setColorAt(0, lit ? QColor(255, 230, 150) : QColor(246, 212, 122));
        g.setColorAt(0.55, lit ? QColor(232, 184, 84) : QColor(214, 160, 64));
        g.setColorAt(1, QColor(160, 108, 36));
    } else {
        g.setColorAt(0, QColor(140, 128, 104));
        g.setColorAt(1, QColor(92, 82, 66));
    }
    p.setPen(QPen(QColor(60, 34, 12), 3));
    p.setBrush(g);
    p.drawRoundedRect(r, 10, 10);
    p.restore();
    // Leaves at least 12 units free on each side of the label, unless it is still too wide at the
    // smallest size.
    const double px = fit(label, Face::bold_sp, size, r.width() - 24);
    const QFontMetricsF m(font(Face::bold_sp, px));
    // Centres the line's full height on the button: with an ascent of 20 and a descent of 6 the
    // baseline lies 7 below the middle, leaving 13 above and 13 below it.
    text(label, QPointF(r.left(), r.center().y() + (m.ascent() - m.descent()) / 2), Face::bold_sp, px,
         enabled ? INK : QColor(60, 54, 44), r.width(), Qt::AlignHCenter);
    if (enabled) hit(r, id);
}

void DrawContext::dark_button(const QRectF& r, const QString& label, double size,
                              const QString& id, bool enabled)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    const bool lit = enabled && ui.hover_id == id;
    g.setColorAt(0, lit ? QColor(86, 50, 104) : QColor(64, 34, 80));
    g.setColorAt(1, QColor(30, 14, 40));
    QColor frame = GOLD;
    // A disabled dark button keeps its body colours and fades only its frame and label fill, where
    // gold_button turns grey.
    if (!enabled) frame.setAlpha(90);
    p.setPen(QPen(frame, 3));
    p.setBrush(g);
    p.drawRoundedRect(r, 10, 10);
    p.restore();
    const double px = fit(label, Face::bold_sp, size, r.width() - 20);
    const QFontMetricsF m(font(Face::bold_sp, px));
    QColor ink = LIGHT;
    if (!enabled) ink.setAlpha(110);
    text(label, QPointF(r.left(), r.center().y() + (m.ascent() - m.descent()) / 2), Face::bold_sp, px,
         ink, r.width(), Qt::AlignHCenter, 3, QColor(16, 8, 20));
    if (enabled) hit(r, id);
}

// `point` is the middle of the box's lower edge; the pointer's tip reaches 18 units below it
// before scaling.
void DrawContext::tag(QPointF point, const QString& label, const QColor& colour)
{
    const double pulse = 1 + 0.06 * std::sin(7 * t);
    const double w = text_w(label, Face::bold_sp, 46) + 44;
    p.save();
    p.translate(point);
    // Scaling after the move to `point` makes the tag swell between 0.94 and 1.06 around that
    // spot, which itself stays still.
    p.scale(pulse, pulse);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(-w / 2, -66, w, 66);
    p.setPen(QPen(QColor(20, 12, 8), 3));
    p.setBrush(colour);
    p.drawRoundedRect(box, 12, 12);
    const QPointF tri[3] = {QPointF(-14, 0), QPointF(14, 0), QPointF(0, 18)};
    p.drawPolygon(tri, 3);
    const QFontMetricsF m(font(Face::bold_sp, 46));
    text(label, QPointF(box.left(), box.center().y() + (m.ascent() - m.descent()) / 2), Face::bold_sp,
         46, Qt::white, w, Qt::AlignHCenter, 4);
    p.restore();
}

void DrawContext::shade()
{
    p.fillRect(QRectF(QPointF(0, 0), design), QColor(0, 0, 0, int(0.62 * 255)));
    // Everything drawn so far lies under the shade and must no longer react to the pointer.
    ui.hits.clear();
}

}  // namespace marcha
