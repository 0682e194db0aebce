/*
 * Draws a link button entirely by itself and opens its target when clicked. Each paint compares
 * the size, pixel ratio, hover and down state with those of the kept pixmap, redraws it only on a
 * difference, then copies it to the widget. The layers go down in a fixed order: body, inner
 * frame, badge, texts, chevron. Their measurements are mostly fractions of the height, so the
 * plate scales with it, while extra width goes to the text.
 */
#include "ui_kit/outbound_button.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/fonts.h"
#include "ui_kit/link_opener.h"

namespace ui_kit {

namespace {

QFont font_of(const QString& family, int weight, int px)
{
    QFont font;
    if (!family.isEmpty()) font.setFamily(family);
    font.setWeight(static_cast<QFont::Weight>(weight));
    // Qt accepts only pixel sizes above zero.
    font.setPixelSize(std::max(1, px));
    return font;
}

QColor with_alpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

}  // namespace

OutboundButton::OutboundButton(Look look, QWidget* parent)
    : QAbstractButton(parent), _look(std::move(look))
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    // The target is read in the click handler, not here: address() is pure virtual and has no
    // override in place while this constructor runs.
    connect(this, &QAbstractButton::clicked, this, [this] { _open(); });
}

// Measures at each size from start downward and stops at the first that fits. MIN_FONT_PX itself
// is returned without measuring, so the text can still be wider than room there; a smaller start
// is raised to it.
int OutboundButton::fit_size(const QString& text, const QString& family, int weight, int start,
                             double room)
{
    int size = std::max(start, MIN_FONT_PX);
    for (; size > MIN_FONT_PX; --size) {
        if (QFontMetricsF(font_of(family, weight, size)).horizontalAdvance(text) <= room) break;
    }
    return size;
}

void OutboundButton::_open()
{
    LinkOpener::open(target());
}

void OutboundButton::enterEvent(QEnterEvent* event)
{
    _hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void OutboundButton::leaveEvent(QEvent* event)
{
    _hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void OutboundButton::paintEvent(QPaintEvent*)
{
    // The outlined lower line is a stroked path, slow to fill on every repaint of the window
    // behind it: the plate is drawn once per size and state and copied after.
    const qreal dpr = devicePixelRatioF();
    // The look is set once in the constructor, so it needs no place in the key. A subclass badge
    // that depends on anything else keeps its old picture until one of these four values changes.
    const Drawn key{size(), dpr, _hover, isDown()};
    if (_drawn.isNull() || !(key == _drawn_for)) {
        _drawn_for = key;
        // Allocated in device pixels and then given the ratio, so the painting below works in
        // widget units: 200 by 50 at ratio 1.5 becomes 300 by 75 pixels.
        _drawn = QPixmap((QSizeF(size()) * dpr).toSize());
        _drawn.setDevicePixelRatio(dpr);
        _drawn.fill(Qt::transparent);
        QPainter painter(&_drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        const double w = width();
        const double h = height();
        _paint_body(painter, w, h);
        _paint_inner_frame(painter, w, h);
        _paint_badge_at(painter, h);
        _paint_texts(painter, w, h);
        _paint_chevron(painter, w, h);
    }
    QPainter(this).drawPixmap(0, 0, _drawn);
}

void OutboundButton::_paint_body(QPainter& painter, double w, double h) const
{
    const int radius = static_cast<int>(std::round(0.22 * h));
    const int border = std::max(2, static_cast<int>(std::round(0.05 * h)));
    const double shadow = std::max(2.0, 0.08 * h);
    // The soft shadow: a few widening rounded plates below the body, fading out.
    for (int i = 3; i >= 1; --i) {
        const double grow = shadow * i / 3.0;
        const QRectF plate =
            QRectF(0, 0, w, h).adjusted(-grow, -grow, grow, grow).translated(0, 0.04 * h);
        painter.setPen(Qt::NoPen);
        painter.setBrush(with_alpha(Qt::black, 0.45 / 3.0));
        painter.drawRoundedRect(plate, radius + grow, radius + grow);
    }
    const QColor fill = _hover ? _look.body_hover : _look.body;
    // QAbstractButton repaints itself when its down state changes, so this edge needs no press
    // handler.
    const QColor edge = isDown() ? PRESSED_BORDER : GOLD;
    // A pen is centred on its path, so the rectangle moves in by half the border to keep the whole
    // stroke inside the widget. A height of 60 gives a border of 3 and an inset of 1.5.
    const double half = border / 2.0;
    painter.setBrush(fill);
    painter.setPen(QPen(edge, border));
    painter.drawRoundedRect(QRectF(half, half, w - border, h - border), radius, radius);
}

void OutboundButton::_paint_inner_frame(QPainter& painter, double w, double h) const
{
    const double inset = 0.11 * h;
    // The corner is tighter than the body's because the frame lies inside it: a height of 50 gives
    // 11 for the body and 7 here.
    const double radius = std::max(1.0, std::round(0.22 * h) - 0.08 * h);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(with_alpha(GOLD, 0.35), 1.0));
    painter.drawRoundedRect(QRectF(inset, inset, w - 2 * inset, h - 2 * inset), radius, radius);
}

void OutboundButton::_paint_badge_at(QPainter& painter, double h) const
{
    const double r = 0.34 * h;
    // Saving confines the moved origin, and whatever state the subclass sets while drawing, to the
    // badge; the texts that follow rely on widget coordinates.
    painter.save();
    painter.translate(0.62 * h, 0.5 * h);
    painter.setPen(Qt::NoPen);
    painter.setBrush(with_alpha(Qt::black, 0.35));
    painter.drawEllipse(QPointF(0, 0.03 * h), r, r);
    _paint_badge(painter, r, h);
    painter.restore();
}

void OutboundButton::_paint_texts(QPainter& painter, double w, double h) const
{
    const double x = 1.1 * h;
    // The texts get the space between badge and chevron. At 300 by 50 they start at 55 and have
    // 217.5 of room.
    const double room = w - 1.1 * h - 0.55 * h;
    const QString upper_family = platform::Fonts::body_family(QFont::Bold);
    const QString lower_family = platform::Fonts::title_family(QFont::Bold);

    const int upper_px =
        fit_size(_look.upper, upper_family, QFont::Bold, static_cast<int>(0.3 * h), room);
    painter.setFont(font_of(upper_family, QFont::Bold, upper_px));
    painter.setPen(CREAM);
    painter.drawText(QPointF(x, 0.42 * h), _look.upper);

    const int lower_px =
        fit_size(_look.lower, lower_family, QFont::Bold, static_cast<int>(0.34 * h), room);
    QPainterPath text;
    text.addText(QPointF(x, 0.8 * h), font_of(lower_family, QFont::Bold, lower_px), _look.lower);
    const double outline = std::max(2.0, 0.05 * h);
    painter.setBrush(Qt::NoBrush);
    // Half of a stroke falls inside the letters, so the pen is twice the wanted outline. The fill
    // must come after it, to cover that inner half.
    painter.setPen(
        QPen(_look.lower_outline, outline * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(text);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_look.lower_color);
    painter.drawPath(text);
}

void OutboundButton::_paint_chevron(QPainter& painter, double w, double h) const
{
    const double a = 0.12 * h;
    const QPointF tip(w - 0.36 * h, 0.5 * h);
    QPainterPath chevron;
    chevron.moveTo(tip + QPointF(-a, -1.6 * a));
    chevron.lineTo(tip);
    chevron.lineTo(tip + QPointF(-a, 1.6 * a));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(GOLD, std::max(2.0, 0.06 * h), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(chevron);
}

}  // namespace ui_kit
