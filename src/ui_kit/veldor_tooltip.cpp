/*
 * Sizes, places and paints a tooltip with custom drawing. make fills in the texts and scaled
 * sizes, then calls measure, which wraps the body through lines and fixes the widget's size.
 * place_near and place_side read that size, so measuring has to come first; they move the widget
 * and set arrow_x and arrow_up. Those two fields steer the painting: box_rect takes the arrow band
 * off one edge, and a negative arrow_x means no arrow. Painting wraps the body again, so changed
 * texts or sizes call for a new measure.
 */
#include "ui_kit/veldor_tooltip.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/fonts.h"

namespace ui_kit {

namespace {

// Blends linearly so that band 0 is exactly NAVY_TOP and the last band exactly NAVY_BOT. With 12
// bands, band 5 has f = 5/11 and gives (17, 31, 59). A single band would divide by zero, so it
// takes the top colour.
QColor band_colour(int i, int bands)
{
    const QColor top(VeldorTooltip::NAVY_TOP);
    const QColor bot(VeldorTooltip::NAVY_BOT);
    const double f = bands > 1 ? double(i) / (bands - 1) : 0.0;
    return QColor(int(std::lround(top.red() + (bot.red() - top.red()) * f)),
                  int(std::lround(top.green() + (bot.green() - top.green()) * f)),
                  int(std::lround(top.blue() + (bot.blue() - top.blue()) * f)));
}

}  // namespace

VeldorTooltip::VeldorTooltip(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

// The fields are set before measure because it reads them all. With k = 1.5 the fonts become 26
// and 23 px, the padding 24 by 15 and the width limit 540. Without a parent the caller owns the
// result.
VeldorTooltip* VeldorTooltip::make(const QString& t, const QString& b, double k, QWidget* parent)
{
    auto* tip = new VeldorTooltip(parent);
    tip->title = t;
    tip->body = b;
    tip->tfs = int(std::lround(17 * k));
    tip->bfs = int(std::lround(15 * k));
    tip->pad = QSizeF(16, 10) * k;
    tip->max_w = 360 * k;
    tip->measure();
    return tip;
}

QFont VeldorTooltip::title_font() const
{
    QFont font = platform::Fonts::title_font(tfs);
    // Qt refuses a pixel size of zero or less, which a very small scale would round to.
    font.setPixelSize(std::max(1, tfs));
    return font;
}

QFont VeldorTooltip::body_font() const
{
    QFont font = platform::Fonts::body_font(bfs, QFont::Bold);
    font.setPixelSize(std::max(1, bfs));
    return font;
}

// Adds words while the line fits into max_w less both side paddings, 328 px at scale 1. A single
// word wider than that gets a line of its own uncut, so measure can return a box wider than max_w.
// A body of nothing but spaces gives no lines.
QStringList VeldorTooltip::lines() const
{
    QStringList out;
    if (body.isEmpty()) return out;
    const QFontMetricsF metrics(body_font());
    const double limit = max_w - 2 * pad.width();
    QString line;
    for (const QString& word : body.split(QLatin1Char(' '))) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > limit) {
            out.append(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.isEmpty()) out.append(line);
    return out;
}

// The gap counts only when there is both a title and a body. A 20 px title over two 18 px lines
// gives 20 + 6 + 36 = 62, plus 20 of padding and 8 of arrow band, so 90. The title is not wrapped
// and can widen the box too.
QSizeF VeldorTooltip::measure()
{
    const QFontMetricsF tm(title_font());
    const QFontMetricsF bm(body_font());
    const QStringList body_lines = lines();
    double width = title.isEmpty() ? 0.0 : tm.horizontalAdvance(title);
    for (const QString& line : body_lines) width = std::max(width, bm.horizontalAdvance(line));
    double height = title.isEmpty() ? 0.0 : tm.height();
    if (!body_lines.isEmpty()) {
        height += (title.isEmpty() ? 0.0 : TITLE_GAP) + body_lines.size() * bm.height();
    }
    const QSizeF size(width + 2 * pad.width(), height + 2 * pad.height() + ARROW_BAND);
    const QSize whole(int(std::ceil(size.width())), int(std::ceil(size.height())));
    // The minimum goes first because resize cannot go below it; a shorter text could otherwise not
    // shrink the widget.
    setMinimumSize(whole);
    resize(whole);
    return size;
}

QRectF VeldorTooltip::box_rect() const
{
    const QRectF all(QPointF(0, 0), QSizeF(size()));
    // A tooltip placed at the side keeps its band at the top.
    return arrow_up ? all.adjusted(0, ARROW_BAND, 0, 0) : all.adjusted(0, 0, 0, -ARROW_BAND);
}

// Both rectangles must be in the coordinates that move uses: the parent's, or the screen's for a
// top-level tooltip. The height tested includes the arrow band.
void VeldorTooltip::place_near(const QRectF& r, const QRectF& screen, double gap)
{
    const double w = width();
    const double h = height();
    double y;
    if (r.bottom() + gap + h <= screen.bottom()) {
        y = r.bottom() + gap;
        arrow_up = true;
    } else {
        y = r.top() - gap - h;
        arrow_up = false;
    }
    double x = r.center().x() - w / 2;
    // The inner max keeps the upper bound from falling under the lower one, which std::clamp does
    // not allow. On a screen 1000 wide, a 200 px tooltip for a control centred at 950 moves from
    // 850 to 794, and arrow_x becomes 156 so that the arrow still points at the control.
    x = std::clamp(x, screen.left() + EDGE, std::max(screen.left() + EDGE, screen.right() - EDGE - w));
    arrow_x = std::clamp(r.center().x() - x, ARROW_END_MIN, std::max(ARROW_END_MIN, w - ARROW_END_MIN));
    move(int(std::lround(x)), int(std::lround(y)));
    update();
}

void VeldorTooltip::place_side(const QRectF& r, const QRectF& screen, double gap)
{
    const double w = width();
    const double h = height();
    // The negative value is what _paint_arrow and _paint_border test to leave the arrow out.
    arrow_x = -1;
    arrow_up = true;
    double x = r.left() - gap - w;
    if (x < screen.left() + EDGE) x = r.right() + gap;
    double y = r.center().y() - h / 2;
    y = std::clamp(y, screen.top() + EDGE, std::max(screen.top() + EDGE, screen.bottom() - EDGE - h));
    move(int(std::lround(x)), int(std::lround(y)));
    update();
}

// The order matters: the border's last stroke has to cover the gold edge where the arrow joins, so
// the arrow and border lines come after the background.
void VeldorTooltip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = box_rect();
    _paint_shadow(p, box);
    _paint_background(p, box);
    _paint_arrow(p, box);
    _paint_border(p, box);
    _paint_gems(p, box);
    _paint_text(p, box);
}

void VeldorTooltip::_paint_shadow(QPainter& p, const QRectF& box)
{
    p.fillRect(box.translated(3, 4), QColor(0, 0, 0, int(255 * 0.45)));
}

void VeldorTooltip::_paint_background(QPainter& p, const QRectF& box)
{
    constexpr int BANDS = 12;
    const double band_h = box.height() / BANDS;
    for (int i = 0; i < BANDS; ++i) {
        // Each band is 1 px taller than its share so that antialiased edges leave no seams; the
        // intersection keeps the last one inside the box.
        p.fillRect(QRectF(box.left(), box.top() + i * band_h, box.width(), band_h + 1)
                       .intersected(box),
                   band_colour(i, BANDS));
    }
}

void VeldorTooltip::_paint_arrow(QPainter& p, const QRectF& box)
{
    if (arrow_x < 0) return;
    const double half = ARROW_BASE / 2;
    const double base_y = arrow_up ? box.top() : box.bottom();
    const double tip_y = arrow_up ? 0.0 : height();
    const QPointF left(arrow_x - half, base_y);
    const QPointF right(arrow_x + half, base_y);
    const QPointF tip(arrow_x, tip_y);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(arrow_up ? NAVY_TOP : NAVY_BOT));
    // The fill matches the gradient's colour at that edge. Just the two slanted sides get a gold
    // line, which leaves the base open towards the box.
    p.drawPolygon(QPolygonF{left, tip, right});
    p.setPen(QPen(QColor(GOLD), 2));
    p.drawLine(left, tip);
    p.drawLine(tip, right);
}

void VeldorTooltip::_paint_border(QPainter& p, const QRectF& box)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(GOLD), 2));
    p.drawRect(box.adjusted(1, 1, -1, -1));
    QColor inner(GOLD_LT);
    inner.setAlphaF(0.35f);
    p.setPen(QPen(inner, 1));
    p.drawRect(box.adjusted(4.5, 4.5, -4.5, -4.5));
    if (arrow_x >= 0) {
        // Opens the border into the arrow's mouth.
        const double y = arrow_up ? box.top() + 1 : box.bottom() - 1;
        // The 3 px stroke covers the 2 px gold border under the arrow. It spans 20 px of the 22 px
        // base, so the slanted lines still meet the border at both ends.
        p.setPen(QPen(QColor(arrow_up ? NAVY_TOP : NAVY_BOT), 3, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(arrow_x - 10, y), QPointF(arrow_x + 10, y));
    }
}

void VeldorTooltip::_paint_gems(QPainter& p, const QRectF& box)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(GOLD));
    for (const QPointF c : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        p.drawPolygon(QPolygonF{c + QPointF(0, -4), c + QPointF(4, 0), c + QPointF(0, 4),
                                c + QPointF(-4, 0)});
    }
}

// Repeats the vertical steps of measure; a change to the spacing in one has to be made in the
// other.
void VeldorTooltip::_paint_text(QPainter& p, const QRectF& box)
{
    double y = box.top() + pad.height();
    const double x = pad.width();
    if (!title.isEmpty()) {
        const QFont font = title_font();
        const QFontMetricsF m(font);
        QPainterPath path;
        path.addText(QPointF(x, y + m.ascent()), font, title);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor::fromRgbF(0.03f, 0.02f, 0.0f, 0.8f), 3, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        // The outline is stroked first and the fill laid over it, so just the outer half of the 3
        // px stroke stays visible and the letters keep their weight.
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(TITLE_COLOUR));
        p.drawPath(path);
        y += m.height() + TITLE_GAP;
    }
    const QFont font = body_font();
    const QFontMetricsF m(font);
    p.setFont(font);
    p.setPen(QColor(CREAM));
    for (const QString& line : lines()) {
        p.drawText(QPointF(x, y + m.ascent()), line);
        y += m.ascent() + m.descent();
    }
}

}  // namespace ui_kit
