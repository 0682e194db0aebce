/*
 * Paints a push button entirely by hand: background, caption, corner gems, a vector glyph, a key
 * hint and a red count pill. Setters and mouse events change fields and ask for a repaint;
 * `paintEvent` then builds a key from the current state and passes it to `_kept` with a callback
 * to `_paint_all`, which runs the painting steps from back to front. GlyphPainter turns a glyph id
 * into strokes and fills scaled by one radius. The pill overhangs the button's corner, so inside a
 * parent it is a sibling widget, HudBadge, which `_sync_badge` creates, moves and restacks as the
 * button changes.
 */
#include "ui_kit/hud_button.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QResizeEvent>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "ui_kit/outlined_text.h"

namespace ui_kit {

namespace {

// Captions in the fill colour with the button's dark ink around them.
TextLook inked(const QFont& font, const QColor& fill)
{
    // The caption and the sub text both get their look here, so a change to the outline width
    // alters both.
    TextLook look;
    look.font = font;
    look.fill = fill;
    look.outline = QColor(HudButton::INK);
    look.outline_px = 4;
    return look;
}

// `hint_width` and `badge_rect` measure with this font and the paint methods draw with it; the two
// have to stay the same or the boxes no longer match their text.
QFont default_font(int px)
{
    QFont font;
    font.setPixelSize(px);
    return font;
}

// Multiplies a picture's colours by a tint (values above 1 brighten, clamped).
QImage tinted(const QImage& source, double r, double g, double b)
{
    // Factors of exactly 1 hand back the source in its own pixel format; the path below returns
    // ARGB32_Premultiplied.
    if (r == 1.0 && g == 1.0 && b == 1.0) return source;
    QImage out = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            const int a = qAlpha(c);
            // In premultiplied pixels no channel may exceed alpha, so the clamp is the pixel's own
            // alpha and not 255. Red 120 at alpha 128 times 1.22 gives 146 and is stored as 128.
            // Alpha is kept, so the picture's shape does not change.
            line[x] = qRgba(std::min(a, int(qRed(c) * r)), std::min(a, int(qGreen(c) * g)),
                            std::min(a, int(qBlue(c) * b)), a);
        }
    }
    return out;
}

// Cuts picture and target into a 3 x 3 grid and draws cell by cell: corners map to corners, the
// edges stretch along their length and the middle stretches both ways.
void draw_stretched(QPainter& p, const QImage& image, const QRectF& target, double margin)
{
    // A frame picture with `margin` pixels kept on every side, the rest stretched.
    const double m = std::min({margin, image.width() / 2.0, image.height() / 2.0});
    // The target margin shrinks again for a small target, so opposite corners meet instead of
    // crossing. With m = 40 and a target of 200 x 60, tm is 30 and the corner pieces are drawn
    // scaled down from 40 to 30 pixels.
    const double tm = std::min({m, target.width() / 2.0, target.height() / 2.0});
    const double sx[4] = {0, m, image.width() - m, double(image.width())};
    const double sy[4] = {0, m, image.height() - m, double(image.height())};
    const double dx[4] = {target.left(), target.left() + tm, target.right() - tm, target.right()};
    const double dy[4] = {target.top(), target.top() + tm, target.bottom() - tm, target.bottom()};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const QRectF src(sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]);
            const QRectF dst(dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]);
            // A cell loses its area when two margins meet, as the middle row does in a target 60
            // high with tm = 30.
            if (src.isEmpty() || dst.isEmpty()) continue;
            p.drawImage(dst, image, src);
        }
    }
}

// `r` runs from the centre to each tip, so the shape is 2r wide and high. The painter keeps the
// pen and brush set here.
void diamond(QPainter& p, QPointF c, double r, const QColor& colour)
{
    QPolygonF shape{{c.x(), c.y() - r}, {c.x() + r, c.y()}, {c.x(), c.y() + r}, {c.x() - r, c.y()}};
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(shape);
}

// Draws one glyph: offsets are in units of r from c; angles clockwise from the right.
class GlyphPainter {
public:
    // The painter is held by reference and has to outlive this object. `w` is the base pen width
    // in pixels, which the width factors below multiply.
    GlyphPainter(QPainter& p, QPointF c, double r, double w, QColor colour, bool disabled)
        : _p(p), _c(c), _r(r), _w(w), _colour(colour), _disabled(disabled)
    {
    }

    // Ids are compared exactly, case included, and one that matches nothing draws nothing. A new
    // glyph needs a line here besides its drawing method.
    void draw(const QString& id)
    {
        // The first id has its corners at 1.0 r with arms running in to 0.4 r; the second has them
        // at 0.35 r with arms running out to 0.95 r.
        if (id == QLatin1String("fullscreen")) return _brackets(1.0, -1.0);
        if (id == QLatin1String("exit_fullscreen")) return _brackets(0.35, 1.0);
        if (id == QLatin1String("home")) return _home();
        if (id == QLatin1String("gear")) return _gear();
        if (id == QLatin1String("bookmark")) return _bookmark();
        if (id == QLatin1String("magnifier")) return _magnifier();
        if (id == QLatin1String("sound_on")) return _speaker(false);
        if (id == QLatin1String("sound_off")) return _speaker(true);
        if (id == QLatin1String("trophy")) return _trophy();
        if (id == QLatin1String("chat")) return _chat();
        if (id == QLatin1String("crown")) return _crown();
        if (id == QLatin1String("community")) return _community();
        if (id == QLatin1String("instagram")) return _instagram();
        if (id == QLatin1String("mail")) return _mail();
        if (id == QLatin1String("support")) return _support();
        if (id == QLatin1String("restart")) return _restart();
        if (id == QLatin1String("copy")) return _copy();
    }

private:
    // `base` shifts a whole figure and is in units of r too. With r = 10 and base (0, 0.25), the
    // point (0, -1.25) lands 10 px above the centre: 2.5 - 12.5 = -10.
    QPointF at(double x, double y, QPointF base = {}) const
    {
        return _c + base * _r + QPointF(x, y) * _r;
    }
    // A default-constructed QColor is invalid, and the helpers use that to mean the glyph's own
    // colour.
    QPen pen(double width_factor = 1.0, QColor colour = {}) const
    {
        QPen p(colour.isValid() ? colour : _colour, _w * width_factor);
        p.setCapStyle(Qt::RoundCap);
        p.setJoinStyle(Qt::RoundJoin);
        return p;
    }
    // This and the next helpers set both pen and brush, because the painter keeps whatever the
    // previous call left. Code that draws on `_p` directly has to set what it depends on as well.
    void stroke(const QPolygonF& line, double width_factor = 1.0, QColor colour = {})
    {
        _p.setPen(pen(width_factor, colour));
        _p.setBrush(Qt::NoBrush);
        _p.drawPolyline(line);
    }
    void fill(const QPolygonF& shape, QColor colour = {})
    {
        _p.setPen(Qt::NoPen);
        _p.setBrush(colour.isValid() ? colour : _colour);
        _p.drawPolygon(shape);
    }
    void disc(QPointF centre, double radius, QColor colour = {})
    {
        _p.setPen(Qt::NoPen);
        _p.setBrush(colour.isValid() ? colour : _colour);
        _p.drawEllipse(centre, radius, radius);
    }
    void ring(QPointF centre, double radius, double width_factor = 1.0, QColor colour = {})
    {
        _p.setPen(pen(width_factor, colour));
        _p.setBrush(Qt::NoBrush);
        _p.drawEllipse(centre, radius, radius);
    }
    // An arc around `centre`, from `a0` to `a1` degrees clockwise from the right.
    void arc(QPointF centre, double radius, double a0, double a1, double width_factor = 1.0,
             QColor colour = {})
    {
        // Qt wants the box of the full circle, not of the arc. For -45 to 45 the start becomes 720
        // and the span -1440 sixteenths: from the upper right, clockwise through the right, to the
        // lower right.
        const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        _p.setPen(pen(width_factor, colour));
        _p.setBrush(Qt::NoBrush);
        // Qt counts angles counter-clockwise in 1/16 degree.
        _p.drawArc(box, int(std::lround(-a0 * 16)), int(std::lround(-(a1 - a0) * 16)));
    }

    void _brackets(double corner, double direction)
    {
        // direction -1: strokes point back toward the centre; +1: away from it.
        for (int sx : {-1, 1}) {
            for (int sy : {-1, 1}) {
                const QPointF k = at(sx * corner, sy * corner);
                const double along = 0.6 * _r;
                const QPointF hx(direction * sx * along, 0);
                const QPointF hy(0, direction * sy * along);
                stroke(QPolygonF{k + hx, k, k + hy});
            }
        }
    }
    void _home()
    {
        // The shift of 0.25 r puts the roof tip at -1.0 r and the floor at 1.1 r, so the house
        // sits about evenly around the centre.
        const QPointF base(0, 0.25);
        stroke(QPolygonF{at(-1.05, -0.2, base), at(0, -1.25, base), at(1.05, -0.2, base)});
        stroke(QPolygonF{at(-0.75, -0.45, base), at(-0.75, 0.85, base), at(0.75, 0.85, base),
                         at(0.75, -0.45, base)});
        _p.setPen(Qt::NoPen);
        _p.setBrush(_colour);
        _p.drawRect(QRectF(at(-0.22, 0.2, base), QSizeF(0.44, 0.65) * _r));
    }
    void _gear()
    {
        ring(_c, 0.72 * _r);
        disc(_c, 0.22 * _r);
        for (int i = 0; i < 8; ++i) {
            const double a = qDegreesToRadians(45.0 * i);
            const QPointF d(std::cos(a), std::sin(a));
            // Set again here because `disc` left no pen. Flat caps end each tooth exactly at 0.78
            // r and 1.12 r; round caps would add half a pen width at both ends.
            _p.setPen(QPen(_colour, 1.3 * _w, Qt::SolidLine, Qt::FlatCap));
            _p.drawLine(_c + d * 0.78 * _r, _c + d * 1.12 * _r);
        }
    }
    void _bookmark()
    {
        fill(QPolygonF{at(-0.6, -1), at(0.6, -1), at(0.6, 1), at(0, 0.55), at(-0.6, 1)});
    }
    void _magnifier()
    {
        ring(at(-0.2, -0.2), 0.62 * _r, 1.2);
        stroke(QPolygonF{at(0.3, 0.3), at(0.95, 0.95)}, 1.8);
    }
    void _speaker(bool off)
    {
        // `s` is the middle of the edge where the box meets the cone; the waves and the cross are
        // placed from it, so moving it moves the whole glyph.
        const QPointF s = at(-0.55, 0);
        _p.setPen(Qt::NoPen);
        _p.setBrush(_colour);
        _p.drawRect(QRectF(s.x() - 0.5 * _r, s.y() - 0.38 * _r, 0.5 * _r, 0.76 * _r));
        fill(QPolygonF{s + QPointF(0, -0.38 * _r), s + QPointF(0.65 * _r, -0.95 * _r),
                       s + QPointF(0.65 * _r, 0.95 * _r), s + QPointF(0, 0.38 * _r)});
        if (!off) {
            const QPointF wave = s + QPointF(0.6 * _r, 0);
            arc(wave, 0.55 * _r, -45, 45);
            arc(wave, 0.95 * _r, -45, 45);
            return;
        }
        const QPointF x = s + QPointF(1.15 * _r, 0);
        const double h = 0.38 * _r;
        // The cross stays red while the button is hovered or pressed, but a disabled button draws
        // it in the glyph's grey so that nothing on it looks active.
        const QColor cross = _disabled ? _colour : QColor(HudButton::CROSS_RED);
        stroke(QPolygonF{x + QPointF(-h, -h), x + QPointF(h, h)}, 1.2, cross);
        stroke(QPolygonF{x + QPointF(-h, h), x + QPointF(h, -h)}, 1.2, cross);
    }
    void _trophy()
    {
        const QPointF base(0, -0.15);
        fill(QPolygonF{at(-0.78, -0.75, base), at(0.78, -0.75, base), at(0.25, 0.35, base),
                       at(-0.25, 0.35, base)});
        // Clockwise from the right, 90 to 270 passes through the left and -90 to 90 through the
        // right, so each handle bulges away from the cup.
        arc(at(-0.72, -0.42, base), 0.34 * _r, 90, 270);
        arc(at(0.72, -0.42, base), 0.34 * _r, -90, 90);
        // The arcs left a pen and no brush behind, so both are set again for the stem and the
        // foot.
        _p.setPen(Qt::NoPen);
        _p.setBrush(_colour);
        _p.drawRect(QRectF(at(-0.12, 0.35, base), QSizeF(0.24, 0.42) * _r));
        _p.drawRect(QRectF(at(-0.55, 0.77, base), QSizeF(1.1, 0.3) * _r));
        diamond(_p, at(0, -0.3, base), 0.16 * _r, QColor(HudButton::INK));
    }
    void _chat()
    {
        const QRectF bubble(at(-1.05, -0.8), QSizeF(2.1, 1.35) * _r);
        QPainterPath path;
        path.addRoundedRect(bubble, 0.35 * _r, 0.35 * _r);
        QPolygonF tail{at(-0.7, 0.5), at(-0.85, 1.1), at(-0.2, 0.5)};
        path.addPolygon(tail);
        _p.setPen(Qt::NoPen);
        _p.setBrush(_colour);
        _p.drawPath(path.simplified());
        // The dots follow the bubble's centre, which is 0.125 r above the glyph's centre to make
        // room for the tail.
        const double y = bubble.center().y();
        for (int i = -1; i <= 1; ++i) {
            disc(QPointF(bubble.center().x() + i * 0.55 * _r, y), 0.15 * _r,
                 QColor(HudButton::INK));
        }
    }
    void _crown()
    {
        const QPointF base(0, 0.1);
        fill(QPolygonF{at(-1.05, -0.65, base), at(-0.5, -0.1, base), at(0, -0.95, base),
                       at(0.5, -0.1, base), at(1.05, -0.65, base), at(1.0, 0.1, base),
                       at(-1.0, 0.1, base)});
        _p.setPen(Qt::NoPen);
        _p.setBrush(_colour);
        _p.drawRect(QRectF(at(-1.0, 0.1, base), QSizeF(2.0, 0.3) * _r));
        // These repeat the three upper points of the outline above; move a point there and its
        // ball has to move here too.
        for (const QPointF tip : {at(-1.05, -0.65, base), at(0, -0.95, base),
                                  at(1.05, -0.65, base)}) {
            disc(tip, 0.17 * _r);
        }
        for (double x : {-0.5, 0.0, 0.5}) disc(at(x, 0.25), 0.11 * _r, QColor(HudButton::INK));
    }
    void _figure(QPointF point, double scale, bool outlined)
    {
        const QPointF head = point + QPointF(0, -0.55 * scale * _r);
        const QPointF shoulders = point + QPointF(0, 0.75 * scale * _r);
        // Ink goes down a little wider than the figure (0.42 against 0.34 for the head) before the
        // fill, which leaves a dark rim where the figure overlaps another.
        if (outlined) {
            ring(head, 0.42 * scale * _r, 1.6, QColor(HudButton::INK));
            arc(shoulders, 0.85 * scale * _r, 180, 360, 1.6, QColor(HudButton::INK));
        }
        disc(head, 0.34 * scale * _r);
        const double rr = 0.78 * scale * _r;
        QPainterPath half;
        half.moveTo(shoulders + QPointF(-rr, 0));
        // Painter paths count angles counter-clockwise, unlike `arc` above: from 180 with a sweep
        // of -180 the curve goes from the left over the top to the right. It begins at the point
        // given to `moveTo`, so no extra line is added.
        half.arcTo(QRectF(shoulders.x() - rr, shoulders.y() - rr, 2 * rr, 2 * rr), 180, -180);
        half.closeSubpath();
        _p.setPen(Qt::NoPen);
        _p.setBrush(_colour);
        _p.drawPath(half);
    }
    void _community()
    {
        // The rear figure has to come first: the front one covers part of it, and its ink rim
        // separates the two.
        _figure(at(0.55, -0.1), 0.82, false);
        _figure(at(-0.3, 0.05), 1.0, true);
    }
    void _instagram()
    {
        // The lower limits, 2 px for the lines and 1.5 px for the dot, keep the details visible on
        // very small buttons.
        const double stroke_w = std::max(2.0, 1.15 * _w);
        _p.setPen(QPen(_colour, stroke_w));
        _p.setBrush(Qt::NoBrush);
        _p.drawRoundedRect(QRectF(at(-0.92, -0.92), QSizeF(1.84, 1.84) * _r), 0.52 * _r,
                           0.52 * _r);
        _p.drawEllipse(_c, 0.42 * _r, 0.42 * _r);
        disc(at(0.5, -0.5), std::max(1.5, 0.12 * _r));
    }
    void _mail()
    {
        const QRectF body(at(-1.05, -0.72), QSizeF(2.1, 1.44) * _r);
        _p.setPen(Qt::NoPen);
        _p.setBrush(_colour);
        _p.drawRect(body);
        const QColor ink(HudButton::INK);
        // The seams are ink on the filled body. The flap's tip lies 0.12 r below the centre, and
        // the lower seams stop 0.3 r to either side of it.
        stroke(QPolygonF{body.topLeft(), at(0, 0.12), body.topRight()}, 1.1, ink);
        stroke(QPolygonF{body.bottomLeft(), at(-0.3, 0.1)}, 0.8, ink);
        stroke(QPolygonF{body.bottomRight(), at(0.3, 0.1)}, 0.8, ink);
    }
    void _support()
    {
        const QPointF base(0, 0.05);
        arc(at(0, 0, base), 0.95 * _r, 180, 360, 1.1);
        _p.setPen(Qt::NoPen);
        _p.setBrush(_colour);
        for (double x : {-0.95, 0.95}) {
            _p.drawRoundedRect(QRectF(at(x - 0.32, -0.05, base), QSizeF(0.64, 0.85) * _r),
                               0.2 * _r, 0.2 * _r);
        }
        // Starts inside the right-hand pad at (0.95, 0.62) r and curves down to about (0.26, 1.21)
        // r, beside the closing disc.
        arc(at(0.35, 0.62), 0.6 * _r, 0, 99);
        disc(at(-0.05, 1.18), 0.2 * _r);
    }
    void _restart()
    {
        // Sweeps 290 degrees and leaves a gap of 70 at the upper left; the arrow head is placed at
        // the -70 end, using the same radius.
        arc(_c, 0.85 * _r, -70, 220);
        const double a = qDegreesToRadians(-70.0);
        const QPointF end = _c + QPointF(std::cos(a), std::sin(a)) * 0.85 * _r;
        fill(QPolygonF{end + QPointF(-0.45, -0.15) * _r, end + QPointF(0.15, -0.45) * _r,
                       end + QPointF(0.1, 0.25) * _r});
    }

    // Two sheets, the front one offset down and right.
    void _copy()
    {
        _p.setPen(pen());
        _p.setBrush(Qt::NoBrush);
        const double s = 1.2 * _r;
        _p.drawRoundedRect(QRectF(at(-0.85, -0.85), QSizeF(s, s)), 0.15 * _r, 0.15 * _r);
        // The front sheet is filled with a dark colour so that it hides the part of the back
        // sheet's outline lying beneath it.
        _p.setBrush(QColor(0x18, 0x21, 0x31));
        _p.drawRoundedRect(QRectF(at(-0.35, -0.35), QSizeF(s, s)), 0.15 * _r, 0.15 * _r);
    }

    QPainter& _p;
    QPointF _c;
    double _r;
    double _w;
    QColor _colour;
    bool _disabled;
};

// The red count pill at `pill` (in the painter's coordinates) for a button `height` tall.
void draw_badge(QPainter& p, const QRectF& pill, const QString& label, double height)
{
    // Has to match the font size in `badge_rect`, which sized the pill for this text. A button 50
    // px tall gives 12; below 42 px the size stays at 10.
    const int bs = std::max(10, int(0.24 * height));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(HudButton::BADGE_BORDER), 2));
    p.setBrush(QColor(HudButton::BADGE_FILL));
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    QFont f = default_font(bs);
    const double tw = QFontMetricsF(f).horizontalAdvance(label);
    p.setFont(f);
    p.setPen(Qt::white);
    // `drawText` takes the baseline, and 0.36 of the font size below the centre puts digits
    // roughly in the middle.
    p.drawText(QPointF(pill.center().x() - tw / 2, pill.center().y() + 0.36 * bs), label);
}

}  // namespace

// Draws the button's badge in the button's parent, just above the button.
class HudBadge : public QWidget {
public:
    static constexpr double PAD = 2;  // room for the border outside the pill

    // The badge is a child of the button's parent, not of the button. `_owner` is a plain pointer,
    // which holds because the button deletes its badge in its own destructor.
    HudBadge(HudButton* owner, QWidget* parent) : QWidget(parent), _owner(owner)
    {
        setObjectName(QStringLiteral("HudBadge"));
        // Clicks on the pill pass through to the widget beneath, so the overlapped corner of the
        // button still works.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    // Placed over the pill, in the parent's coordinates.
    void sync()
    {
        const QString label = HudButton::badge_text(_owner->_badge);
        // `isVisibleTo` asks whether the button would show once the parent does, so a badge set
        // before the window opens is not hidden by mistake.
        if (label.isEmpty() || !_owner->isVisibleTo(parentWidget())) {
            hide();
            return;
        }
        _pill = HudButton::badge_rect(QSizeF(_owner->size()), label);
        const QRectF area = _pill.adjusted(-PAD, -PAD, PAD, PAD).translated(_owner->pos());
        setGeometry(area.toAlignedRect());
        // Converts the pill from button to badge coordinates, and needs `setGeometry` first
        // because that rounds to whole pixels. For a 200 x 50 button at (100, 50) and a pill 18
        // wide, the pill starts at (185.6, -3.96), the badge lands at (283, 44) and the pill is
        // drawn at (2.6, 2.04) inside it.
        _pill.translate(QPointF(_owner->pos()) - QPointF(pos()));
        // Just above the button, wherever the button sits among its siblings.
        stackUnder(_owner);
        _owner->stackUnder(this);
        show();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        draw_badge(p, _pill, HudButton::badge_text(_owner->_badge), _owner->height());
    }

private:
    HudButton* _owner;
    QRectF _pill;
};

HudButton::HudButton(QWidget* parent) : QPushButton(parent)
{
    setAttribute(Qt::WA_Hover);
}

HudButton::~HudButton()
{
    // The parent owns the badge, so without this it would stay on screen with a dangling `_owner`.
    // If the parent has already deleted it, the pointer is null and nothing happens.
    delete _badge_widget.data();
}

HudButton* HudButton::make(const QString& glyph_id, const QString& caption,
                           const QString& key_hint, QWidget* parent)
{
    // With a null parent the caller owns the result. The fields are filled before `_style`,
    // because that computes the margins from `icon_only` and `_hint`.
    auto* button = new HudButton(parent);
    button->glyph = glyph_id;
    button->setText(caption);
    button->_hint = key_hint;
    button->icon_only = caption.isEmpty();
    button->_style();
    return button;
}

void HudButton::set_hint(const QString& hint)
{
    _hint = hint;
    // The hint's width decides how much room the caption gets on the right.
    update_margins();
}

void HudButton::set_badge(int count)
{
    if (count == _badge) return;
    _badge = count;
    _sync_badge();
    update();
}

// Brings the badge widget in line with the button's parent, position, size, visibility and count.
// It may be called at any time and as often as needed.
void HudButton::_sync_badge()
{
    QWidget* parent = parentWidget();
    // After a move to another parent the old badge is dropped, since stacking works only between
    // siblings. The check below relies on the pointer reading null after the delete.
    if (_badge_widget && _badge_widget->parentWidget() != parent) {
        delete _badge_widget.data();
    }
    if (!parent) return;
    if (!_badge_widget) {
        // The widget is created at the first count that has text, so buttons without a badge cost
        // nothing extra. Once it exists, a count of 0 hides it instead.
        if (badge_text(_badge).isEmpty()) return;
        _badge_widget = new HudBadge(this, parent);
    }
    static_cast<HudBadge*>(_badge_widget.data())->sync();
}

bool HudButton::event(QEvent* event)
{
    // The base class goes first, so the badge is synced against the state after the event. Size
    // changes are handled in `resizeEvent`.
    const bool handled = QPushButton::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
        _sync_badge();
        break;
    default:
        break;
    }
    return handled;
}

void HudButton::_style()
{
    _look = Look::Standard;
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    update_margins();
    update();
}

// Selects the framed look. A null picture gives null tints, and the background step then draws
// nothing.
void HudButton::set_frame(const QImage& tex, double margin)
{
    // The four state tints are made once here, not on every redraw.
    const QImage base = tex.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    _frame = base;
    _frame_hover = tinted(base, 1.22, 1.16, 1.05);
    _frame_pressed = tinted(base, 0.82, 0.82, 0.82);
    _frame_disabled = tinted(base, 0.6, 0.6, 0.6);
    _frame_margin = margin;
    _look = Look::Framed;
    // Separate from `_look`: it also keeps the corner gems away if the look changes later.
    framed = true;
    update_margins();
    update();
}

void HudButton::set_over_art(bool on)
{
    // Turning this off selects the standard look, even when a frame was set earlier; `set_frame`
    // has to be called again to get the frame back.
    if (!on) {
        _style();
        return;
    }
    _look = Look::OverArt;
    update();
}

// The 12 is 6 px of padding on each side; `_paint_hint` starts its text at the same 6.
int HudButton::hint_width(const QString& hint)
{
    return int(std::ceil(QFontMetricsF(default_font(HINT_FONT_SIZE)).horizontalAdvance(hint))) +
           12;
}

// The margins are stored, so a change to `icon_only` or `icon_box` moves the caption only after
// the next call. A hint box 20 px wide gives a right margin of 42; without a hint it is 16.
void HudButton::update_margins()
{
    _margin_left = icon_only ? 0 : int(icon_box) - 4;
    _margin_right = _hint.isEmpty() ? 16 : hint_width(_hint) + 22;
    update();
}

// Empty text means no badge, and the callers test for that: 0 and below give nothing, 99 gives
// "99" and 100 gives "99+".
QString HudButton::badge_text(int count)
{
    if (count <= 0) return {};
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

// The result is in the button's coordinates and reaches past its top right corner: a fifth of the
// width beyond the right edge and 22% of the pill's height above the top. Short text gives a
// circle, since the width never falls below the height.
QRectF HudButton::badge_rect(const QSizeF& size, const QString& text)
{
    const double h = size.height();
    QFont font = default_font(std::max(10, int(0.24 * h)));
    const double bh = 0.36 * h;
    const double bw = std::max(0.36 * h, QFontMetricsF(font).horizontalAdvance(text) + 0.16 * h);
    return QRectF(size.width() - 0.8 * bw, -0.22 * bh, bw, bh);
}

// Sub text takes precedence over `icon_only`: the icon moves up to 0.37 of the height to leave
// room for the text line, whose baseline is at 0.8.
QPointF HudButton::icon_centre() const
{
    if (!sub_text.isEmpty()) return QPointF(width() / 2.0, 0.37 * height());
    if (icon_only) return QPointF(width() / 2.0, height() / 2.0);
    return QPointF(icon_box / 2 + 2, height() / 2.0);
}

// The smaller of height and `icon_box` counts, so a low button shrinks its glyph. At a height of
// 40 under a box of 50 the radius is 8.8, or 6.8 with sub text.
double HudButton::icon_radius() const
{
    const double box = std::min(double(height()), icon_box);
    return (sub_text.isEmpty() ? 0.22 : 0.17) * box;
}

// One eighteenth of the same box, so the lines stay at 2 px up to a box of 36 and grow from there.
double HudButton::line_width() const
{
    return std::max(2.0, std::min(double(height()), icon_box) / 18);
}

// A checked button counts as lit without the mouse, which keeps a toggled glyph and its gems gold.
bool HudButton::lit() const
{
    return _hovered || isDown() || (isCheckable() && isChecked());
}

QColor HudButton::glyph_colour() const
{
    if (!isEnabled()) return QColor(GLYPH_DISABLED);
    return lit() ? QColor(GOLD) : QColor(GLYPH_IDLE);
}

// The kept drawing is reused while this string stays the same, so a newly painted property needs
// an entry here or its changes will not show. The separator keeps neighbours apart: "1", "23" and
// "12", "3" would otherwise read alike. With a parent the badge entry is fixed at 0, because the
// badge widget draws the count and the button need not be redrawn for it.
QString HudButton::_look_key() const
{
    const QChar sep(0x1f);
    return QStringList{QString::number(int(_look)), QString::number(isEnabled()),
                       QString::number(isDown()), QString::number(_hovered), QString::number(lit()),
                       text(), font().key(), glyph, QString::number(icon_only),
                       QString::number(icon_box), QString::number(caption_scale), sub_text,
                       sub_font ? sub_font->key() : QString(), QString::number(sub_size),
                       QString::number(framed), QString::number(int(caption_align)),
                       QString::number(parentWidget() ? 0 : _badge), _hint,
                       QString::number(_margin_left), QString::number(_margin_right),
                       QString::number(_frame.cacheKey()), QString::number(_frame_hover.cacheKey()),
                       QString::number(_frame_pressed.cacheKey()),
                       QString::number(_frame_disabled.cacheKey()), QString::number(_frame_margin)}
        .join(sep);
}

// The order is the stacking: each step paints over the ones before it, so the background has to
// come first.
void HudButton::_paint_all(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    _paint_background(p);
    _paint_caption(p);
    _paint_gems(p);
    _paint_glyph(p);
    _paint_sub_text(p);
    _paint_badge(p);
    _paint_hint(p);
}

void HudButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The drawing is kept per look and copied while nothing it shows has changed: these
    // buttons sit on screens redrawn every frame, and their rings and outlined captions are
    // costly to draw again.
    _kept.paint(p, size(), _look_key(), [this](QPainter& q) { _paint_all(q); });
}

void HudButton::_paint_background(QPainter& p)
{
    // Inset by 1 px because the 2 px border is centred on this edge; its outer half would
    // otherwise be cut off by the widget.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (_look == Look::Framed) {
        if (_frame.isNull()) return;
        // Disabled wins over pressed, and pressed over hovered; the other two looks use the same
        // order.
        const QImage* state = &_frame;
        if (!isEnabled()) {
            state = &_frame_disabled;
        } else if (isDown()) {
            state = &_frame_pressed;
        } else if (_hovered) {
            state = &_frame_hover;
        }
        draw_stretched(p, *state, QRectF(rect()), _frame_margin);
        return;
    }
    if (_look == Look::OverArt) {
        // Disabled and idle buttons paint no background in this look, so the artwork underneath
        // shows unchanged.
        if (!isEnabled()) return;
        QColor fill;
        if (isDown()) {
            fill = QColor::fromRgbF(0, 0, 0, 0.18f);
        } else if (_hovered) {
            fill = QColor::fromRgbF(1.0f, 0.86f, 0.45f, 0.1f);
        } else {
            return;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), 4, 4);
        return;
    }
    QColor bg = QColor::fromRgbF(0.097f, 0.129f, 0.194f, 0.93f);
    QColor border(GOLD_DIM);
    if (!isEnabled()) {
        bg = QColor::fromRgbF(0.085f, 0.099f, 0.127f, 0.8f);
        border = QColor(0x4b4a3a);
    } else if (isDown()) {
        bg = QColor::fromRgbF(0.07f, 0.094f, 0.141f, 0.96f);
        border = QColor(GOLD);
    } else if (_hovered) {
        bg = QColor::fromRgbF(0.149f, 0.198f, 0.297f, 0.96f);
        border = QColor(GOLD);
    }
    // Shadow: black at 0.45, 2 px down, softened over a few rings.
    p.setPen(Qt::NoPen);
    // From the widest ring to the narrowest, with alpha 28, 38 and 57. They overlap, so the shadow
    // darkens toward the button.
    for (int i = 3; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, int(255 * 0.45 / (i + 1))));
        p.drawRoundedRect(r.translated(0, 2).adjusted(-i, -i, i, i), 8 + i, 8 + i);
    }
    p.setBrush(bg);
    p.setPen(QPen(border, 2));
    p.drawRoundedRect(r, 8, 8);
}

void HudButton::_paint_caption(QPainter& p)
{
    if (text().isEmpty()) return;
    QColor colour(0xf1e4c2);
    // Being checked does not turn the caption gold, unlike the glyph and the gems, which follow
    // `lit`.
    if (!isEnabled()) {
        colour = QColor(GLYPH_DISABLED);
    } else if (_hovered || isDown()) {
        colour = QColor(GOLD);
    }
    QFont f = font();
    f.setPixelSize(std::max(1, int(std::lround(CAPTION_SIZE * caption_scale))));
    const QRectF area = QRectF(rect()).adjusted(_margin_left, 0, -_margin_right, 0);
    const Qt::Alignment align = caption_align;
    // Shrinking stops at 9 px; whatever is still too wide is elided below.
    if (caption_shrinks) {
        const double wide = QFontMetricsF(f).horizontalAdvance(text());
        if (wide > area.width() && wide > 0)
            f.setPixelSize(std::max(9, int(CAPTION_SIZE * area.width() / wide)));
    }
    // Built after the font size is final, since eliding, centring and the baseline all use these
    // numbers.
    QFontMetricsF metrics(f);
    const QString shown = metrics.elidedText(text(), Qt::ElideRight, area.width());
    const double tw = metrics.horizontalAdvance(shown);
    // Only horizontal centring is told apart; any other alignment starts at the left margin.
    const double x = (align & Qt::AlignHCenter) ? area.center().x() - tw / 2 : area.left();
    // Centres the line box, not the letters: an ascent of 16 and a descent of 4 put the baseline 6
    // px below the middle.
    const double y = area.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    OutlinedText::draw(p, QPointF(x, y), shown, inked(f, colour));
}

void HudButton::_paint_gems(QPainter& p)
{
    if (glyph.isEmpty() || _look == Look::Framed || framed) return;
    const QColor colour = lit() ? QColor(GOLD) : QColor(GOLD_DIM);
    const double w = width();
    const double h = height();
    for (const QPointF c : {QPointF(6, 6), QPointF(w - 6, 6), QPointF(6, h - 6),
                            QPointF(w - 6, h - 6)}) {
        diamond(p, c, 2.5, colour);
    }
}

void HudButton::_paint_glyph(QPainter& p)
{
    if (glyph.isEmpty()) return;
    // Made anew for each drawing, so it picks up the current size, state and colour.
    GlyphPainter painter(p, icon_centre(), icon_radius(), line_width(), glyph_colour(),
                         !isEnabled());
    painter.draw(glyph);
}

void HudButton::_paint_sub_text(QPainter& p)
{
    if (sub_text.isEmpty()) return;
    QFont f = sub_font.value_or(QFont());
    // Replaces whatever size `sub_font` carries; only its other properties are used.
    f.setPixelSize(sub_size);
    const double tw = QFontMetricsF(f).horizontalAdvance(sub_text);
    OutlinedText::draw(p, QPointF(width() / 2.0 - tw / 2, 0.8 * height()), sub_text,
                       inked(f, QColor(GOLD)));
}

void HudButton::_paint_badge(QPainter& p)
{
    // Inside a parent the badge widget draws it, overhanging the corner.
    if (parentWidget()) return;
    const QString label = badge_text(_badge);
    if (label.isEmpty()) return;
    draw_badge(p, badge_rect(QSizeF(size()), label), label, height());
}

void HudButton::_paint_hint(QPainter& p)
{
    if (_hint.isEmpty()) return;
    const int hw = hint_width(_hint);
    // Measured from the right edge, so the box stays put when the caption changes and grows to the
    // left with a longer hint.
    const QRectF box(width() - HINT_RIGHT - hw, (height() - HINT_BOX_H) / 2.0, hw, HINT_BOX_H);
    p.setPen(QPen(QColor(GOLD_DIM), 1));
    p.setBrush(QColor(0, 0, 0, int(255 * 0.35)));
    p.drawRoundedRect(box, 4, 4);
    p.setFont(default_font(HINT_FONT_SIZE));
    p.setPen(QColor(0xd8c79c));
    p.drawText(QPointF(box.left() + 6, box.top() + 16), _hint);
}

void HudButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    // The badge's place and font follow the button's size, so it is synced here along with the
    // margins.
    update_margins();
    _sync_badge();
}

void HudButton::enterEvent(QEnterEvent* event)
{
    // The button keeps its own flag because the painting steps and `_look_key` both read it.
    _hovered = true;
    update();
    QPushButton::enterEvent(event);
}

void HudButton::leaveEvent(QEvent* event)
{
    _hovered = false;
    update();
    QPushButton::leaveEvent(event);
}

}  // namespace ui_kit
