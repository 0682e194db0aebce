/*
 * Draws an ornate panel frame from vector shapes and two knight images, back to front, so later
 * parts cover earlier ones. The setters store a rectangle, a scale or the compact flag and go
 * through `_place`, which makes the widget larger than the frame by `reach`. `paintEvent` then
 * maps frame units to widget pixels and hands over to `paint_frame`, which calls the part painters
 * in a fixed order. Clock ticks move `_time` while the widget is visible, and the crown in the
 * crest is the one part that reads it. In compact mode ornament sizes shrink by the factor k =
 * 0.7, while the rectangle itself stays as given.
 */
#include "account/login_frame.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "account/login_art.h"
#include "platform/asset_locator.h"
#include "platform/frame_clock.h"

namespace account {

namespace {

constexpr double PI = std::numbers::pi;

// Replaces the colour's alpha instead of multiplying it; values outside 0..1 are clamped first.
QColor alpha(QColor c, double a)
{
    c.setAlphaF(float(std::clamp(a, 0.0, 1.0)));
    return c;
}

// Moves each channel the fraction t of its remaining way to 1, so 0 keeps the colour and 1 gives
// white: a channel of 0.6 with t = 0.15 becomes 0.66. The result is opaque whatever alpha came in.
QColor lighter_to_white(const QColor& c, double t)
{
    return QColor::fromRgbF(float(c.redF() + (1.0 - c.redF()) * t),
                            float(c.greenF() + (1.0 - c.greenF()) * t),
                            float(c.blueF() + (1.0 - c.blueF()) * t));
}

// Strokes a rectangle whose line lies wholly between `inset` and `inset + width` inside r. It
// leaves its pen and an empty brush set on the painter.
void outline_rect(QPainter& p, const QRectF& r, double inset, double width, const QColor& c)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so half the width is added: inset 2 and width 7 draw the path
    // 5.5 in, and the line covers 2 to 9.
    const double d = inset + width / 2.0;
    p.drawRect(r.adjusted(d, d, -d, -d));
}

// Runs clockwise from the top left corner. The last point ends on the left side at 45 % of the
// height, and closing the polygon draws that straight side.
QPolygonF shield(const QRectF& r)
{
    // Notched top, straight sides to 45 % of the height, then a point at the bottom.
    const double w = r.width(), h = r.height();
    const double notch = w * 0.12;
    QPolygonF out{{r.left(), r.top()},
                  {r.left() + w * 0.32, r.top()},
                  {r.center().x(), r.top() + notch},
                  {r.right() - w * 0.32, r.top()},
                  {r.right(), r.top()},
                  {r.right(), r.top() + h * 0.45}};
    // A quarter ellipse down the right side: near t = 0 it leaves the straight side vertically,
    // and at t = 1 it reaches the tip at the middle of the bottom edge.
    for (int i = 1; i <= 10; ++i) {
        const double t = i / 10.0;
        out.append(QPointF(r.right() - (w / 2.0) * (1.0 - std::cos(t * PI / 2.0)),
                           r.top() + h * 0.45 + (h * 0.55) * std::sin(t * PI / 2.0)));
    }
    // The same curve mirrored and walked back up. It starts at 9 because the tip was already added
    // by the loop above, and goes down to 0 to land on the left side.
    for (int i = 9; i >= 0; --i) {
        const double t = i / 10.0;
        out.append(QPointF(r.left() + (w / 2.0) * (1.0 - std::cos(t * PI / 2.0)),
                           r.top() + h * 0.45 + (h * 0.55) * std::sin(t * PI / 2.0)));
    }
    return out;
}

// Moves each vertex along its line from c, so a factor above 1 grows the shape and one below 1
// shrinks it. The resulting rim is proportional to the distance from c, not equally wide all
// round.
QPolygonF scaled_about(const QPolygonF& poly, QPointF c, double f)
{
    QPolygonF out;
    for (const QPointF& pt : poly) out.append(c + (pt - c) * f);
    return out;
}

}  // namespace

LoginFrame::LoginFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    // The widget covers more than the frame's rectangle, so without this its margins would also
    // catch clicks meant for what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    const platform::AssetLocator assets;
    // A file that cannot be read leaves a null image; `_paint_knight` tests for that and still
    // draws the glow and the pedestal.
    _knight_black = QImage(assets.path(QString::fromLatin1(KNIGHT_BLACK)));
    _knight_white = QImage(assets.path(QString::fromLatin1(KNIGHT_WHITE)));
}

void LoginFrame::setup(platform::FrameClock* clock)
{
    // A null clock leaves the frame still. Each call adds a connection, so a second call with the
    // same clock would advance the time twice per tick.
    if (clock) connect(clock, &platform::FrameClock::ticked, this, &LoginFrame::tick);
}

void LoginFrame::set_compact(bool on)
{
    if (_compact == on) return;
    _compact = on;
    // `reach` depends on the compact flag, so the widget's geometry has to change and not just its
    // picture.
    _place();
}

void LoginFrame::set_scale(double scale)
{
    // Zero and negative scales become 1, because `paintEvent` divides by this value.
    _scale = scale > 0 ? scale : 1.0;
    _place();
}

void LoginFrame::set_frame_rect(const QRectF& rect)
{
    _frame = rect;
    _place();
}

// The top margin is the largest because of the knights: 118 tall with their feet 22 below the
// edge, they rise 96 above it. The other sides hold the 30 units of shadow. Compact gives 21, 70,
// 21 and 21. Enlarging an ornament past these margins would get it cut off at the widget's edge.
QMarginsF LoginFrame::reach(bool compact)
{
    const double k = compact ? 0.7 : 1.0;
    return QMarginsF(30.0 * k, 100.0 * k, 30.0 * k, 30.0 * k);
}

void LoginFrame::_place()
{
    const QMarginsF m = reach(_compact);
    // The margins are frame units and the rectangle is in pixels, hence the scaling.
    // `toAlignedRect` rounds outwards to whole pixels, so nothing is lost; `paintEvent` works the
    // fraction back in.
    setGeometry(_frame
                    .adjusted(-m.left() * _scale, -m.top() * _scale, m.right() * _scale,
                              m.bottom() * _scale)
                    .toAlignedRect());
    // Needed even when the rounded geometry comes out the same, for example after a small change
    // of the frame's fraction.
    update();
}

double LoginFrame::glow_at(double time)
{
    // One cycle takes 2π / 1.6, about 3.9 seconds, and time 0 starts at the middle value 0.5.
    return 0.5 + 0.5 * std::sin(1.6 * time);
}

void LoginFrame::tick(double delta)
{
    if (!isVisible()) return;
    _time += delta;
    update();
}

void LoginFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Where the exact frame starts inside the rounded widget. With scale 1 and a frame left of
    // 100.5, the widget starts at 70 and the origin is 30.5, so the frame keeps its half pixel.
    const QPointF origin = _frame.topLeft() - QPointF(geometry().topLeft());
    // The origin is in pixels, so the translation must come before the scaling.
    p.translate(origin);
    p.scale(_scale, _scale);
    // Dividing by the scale here cancels the painter's scale, so the drawn rectangle covers
    // exactly `_frame`.
    paint_frame(p, QRectF(0, 0, _frame.width() / _scale, _frame.height() / _scale));
}

// The order is the stacking: the panel hides the inner part of the shadow, the knights stand over
// the banners and the crest comes last. Pen and brush are not restored, so a caller who needs its
// own must save them. The compact flag and the time come from this object, on whichever painter it
// draws.
void LoginFrame::paint_frame(QPainter& p, const QRectF& r) const
{
    const double k = _compact ? 0.7 : 1.0;
    _paint_shadow(p, r, k);
    _paint_panel(p, r);
    _paint_lattice(p, r);
    _paint_border(p, r);
    _paint_corners(p, r, k);
    _paint_medallions(p, r, k);
    _paint_filigree(p, r, k);
    _paint_banner(p, r, k, true);
    _paint_banner(p, r, k, false);
    _paint_knight(p, r, k, true);
    _paint_knight(p, r, k, false);
    _paint_crest(p, r, k);
}

void LoginFrame::_paint_shadow(QPainter& p, const QRectF& r, double k) const
{
    p.setPen(Qt::NoPen);
    // The alpha is cut to 17. The rectangles overlap, so the outermost 5 units get one layer and
    // those next to the frame get six, about 34 % black together, which makes the soft falloff.
    p.setBrush(QColor(0, 0, 0, int(255 * 0.07)));
    for (double grow : {30.0, 25.0, 20.0, 15.0, 10.0, 5.0}) {
        const double g = grow * k;
        p.drawRect(r.adjusted(-g, -g, g, g));
    }
}

void LoginFrame::_paint_panel(QPainter& p, const QRectF& r) const
{
    LoginArt::vertical_gradient(p, QPolygonF(r), LoginArt::GREEN_TOP, LoginArt::GREEN_BOTTOM);
}

void LoginFrame::_paint_lattice(QPainter& p, const QRectF& r) const
{
    const double k = _compact ? 0.7 : 1.0;
    // The row step is 0.8 of the column step.
    const double sx = 34.0 * k, sy = 27.2 * k;
    const QColor pale = alpha(QColor(0xb8, 0xe0, 0xc0), 0.035);
    int row = 0;
    for (double y = r.top() + sy; y <= r.bottom() - 10.0 * k; y += sy, ++row) {
        // Every second row starts half a step earlier, which staggers the diamonds. Both loops
        // stop 10 units short of the far edges.
        const double start = r.left() + (row % 2 ? sx / 2.0 : sx);
        for (double x = start; x <= r.right() - 10.0 * k; x += sx)
            LoginArt::diamond(p, QPointF(x, y), 3.0 * k, pale);
    }
}

// Stacks lines from wide and dark to narrow and bright, so each one leaves part of the last
// showing. At full size they cover 0 to 11, 2 to 9 and 3.5 to 7 units inwards. A thin highlight
// from 2.2 to 3.2 follows, then a separate faint line at 13. The two thin lines keep their width
// in compact mode.
void LoginFrame::_paint_border(QPainter& p, const QRectF& r) const
{
    const double k = _compact ? 0.7 : 1.0;
    outline_rect(p, r, 0.0, 11.0 * k, LoginArt::GOLD_DEEP);
    outline_rect(p, r, 2.0 * k, 7.0 * k, LoginArt::GOLD_DARK);
    outline_rect(p, r, 3.5 * k, 3.5 * k, LoginArt::GOLD_MID);
    outline_rect(p, r, 2.2 * k, 1.0, QColor(0xff, 0xf1, 0xc8, 150));
    outline_rect(p, r, 13.0 * k, 1.2, alpha(LoginArt::GOLD_MID, 0.55));
}

void LoginFrame::_paint_corners(QPainter& p, const QRectF& r, double k) const
{
    const double arm = 46.0 * k;
    const QPointF corners[] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    // For each corner, two unit vectors that run inwards along its edges, in the same order as
    // `corners`. All ornaments below are placed with them, so one piece of code serves all four
    // corners.
    const QPointF dirs[][2] = {
        {{1, 0}, {0, 1}}, {{-1, 0}, {0, 1}}, {{-1, 0}, {0, -1}}, {{1, 0}, {0, -1}}};
    for (int i = 0; i < 4; ++i) {
        const QPointF c = corners[i];
        const QPointF a = dirs[i][0], b = dirs[i][1];
        // The dark bracket goes first and is 4 units wider, so 2 units of it remain as a rim on
        // each side of the lighter one.
        for (auto [width, colour] :
             {std::pair{9.0 * k, LoginArt::GOLD_DEEP}, std::pair{5.0 * k, LoginArt::GOLD_MID}}) {
            p.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(QPolygonF{c + a * arm, c, c + b * arm});
        }
        for (double at : {18.0, 32.0}) {
            LoginArt::diamond(p, c + a * at * k, 4.0 * k, LoginArt::GOLD);
            LoginArt::diamond(p, c + b * at * k, 4.0 * k, LoginArt::GOLD);
        }
        // Rosette: four petals around a bead, 17 in from both edges.
        const QPointF ro = c + (a + b) * 17.0 * k;
        p.setPen(Qt::NoPen);
        p.setBrush(LoginArt::GOLD_MID);
        for (int petal = 0; petal < 4; ++petal) {
            // The quarter-turn steps start at 45 degrees, which puts the petals on the diagonals.
            const double ang = petal * PI / 2.0 + PI / 4.0;
            p.drawEllipse(ro + QPointF(std::cos(ang), std::sin(ang)) * 3.6 * k, 3.0 * k, 3.0 * k);
        }
        p.setBrush(LoginArt::GOLD);
        p.drawEllipse(ro, 2.2 * k, 2.2 * k);
        LoginArt::diamond(p, c, 8.0 * k, LoginArt::GOLD);
        LoginArt::diamond(p, c, 3.4 * k, LoginArt::GOLD_DEEP);
        // The stars sit 8 units beyond the bracket's ends, 54 from the corner at full size.
        LoginArt::star4(p, c + a * (arm + 8.0 * k), 6.0 * k, LoginArt::GOLD);
        LoginArt::star4(p, c + b * (arm + 8.0 * k), 6.0 * k, LoginArt::GOLD);
    }
}

void LoginFrame::_paint_medallions(QPainter& p, const QRectF& r, double k) const
{
    // The middle of the left, right and bottom edges; the crest takes the middle of the top. The
    // diamonds shrink from call to call, so each leaves a rim of the one before.
    for (QPointF c : {QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()),
                      QPointF(r.center().x(), r.bottom())}) {
        LoginArt::diamond(p, c, 10.0 * k, LoginArt::GOLD_MID);
        LoginArt::diamond(p, c, 6.0 * k, LoginArt::GOLD);
        LoginArt::diamond(p, c, 2.6 * k, LoginArt::GOLD_DEEP);
    }
}

void LoginFrame::_paint_filigree(QPainter& p, const QRectF& r, double k) const
{
    const double inset = 13.0 * k;
    for (double y : {r.top() + inset, r.bottom() - inset}) {
        for (int side : {-1, 1}) {
            // Starting 150 from the middle clears the crest, whose outer star tips reach 44 + 70 +
            // 24 + 7 = 145. The bottom edge keeps the same gap.
            const double from = r.center().x() + side * 150.0 * k;
            const double to = side < 0 ? r.left() + 70.0 * k : r.right() - 70.0 * k;
            // On a narrow frame the start lies beyond the end, and the wave is skipped. At full
            // size it needs more than 440 of width: with 400, the right side would run from 350
            // back to 330.
            if ((to - from) * side <= 0) continue;
            QPainterPath wave;
            const int steps = 90;
            for (int i = 0; i <= steps; ++i) {
                const double t = double(i) / steps;
                // Three full sine periods, so the wave begins and ends on its centre line.
                const QPointF pt(from + (to - from) * t, y + 3.5 * k * std::sin(t * 6.0 * PI));
                if (i == 0)
                    wave.moveTo(pt);
                else
                    wave.lineTo(pt);
            }
            p.setPen(QPen(alpha(LoginArt::GOLD_MID, 0.75), 1.6 * k));
            p.setBrush(Qt::NoBrush);
            p.drawPath(wave);
            for (int bead = 0; bead < 6; ++bead) {
                // The beads sit in the middle of six equal parts. There the sine is at +1 or -1,
                // so the wave bends round each bead, above and below in turn.
                const double t = (bead + 0.5) / 6.0;
                LoginArt::diamond(p, QPointF(from + (to - from) * t, y), 2.8 * k, LoginArt::GOLD);
            }
        }
    }
}

// Both banners have the same symmetrical shape, so `left` just chooses the position.
void LoginFrame::_paint_banner(QPainter& p, const QRectF& r, double k, bool left) const
{
    const double w = 34.0 * k, len = 150.0 * k, notch = 16.0 * k;
    const double edge = left ? r.left() : r.right();
    // 55 % of the width hangs outside the frame.
    const double x0 = left ? edge - 0.55 * w : edge - 0.45 * w;
    const double top = r.top() + 58.0 * k;
    // The middle of the lower edge is raised by `notch`, which cuts the swallowtail.
    const QPolygonF cloth{{x0, top},
                          {x0 + w, top},
                          {x0 + w, top + len},
                          {x0 + w / 2.0, top + len - notch},
                          {x0, top + len}};
    LoginArt::vertical_gradient(p, cloth, QColor(0x26, 0x3a, 0x62), QColor(0x11, 0x1c, 0x32));
    p.setPen(QPen(LoginArt::GOLD_MID, 1.6 * k));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(cloth);
    // The rod across its top.
    p.setPen(QPen(LoginArt::GOLD, 3.2 * k, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x0 - 4.0 * k, top), QPointF(x0 + w + 4.0 * k, top));
    // Emblem at 42 % of the length: a diamond over two curls and a bar.
    const QPointF e(x0 + w / 2.0, top + len * 0.42);
    LoginArt::diamond(p, e, 6.0 * k, LoginArt::GOLD);
    p.setPen(QPen(LoginArt::GOLD, 1.4 * k));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right, so 180 * 16
    // draws the upper half.
    p.drawArc(QRectF(e.x() - 9.0 * k, e.y() + 4.0 * k, 8.0 * k, 8.0 * k), 0, 180 * 16);
    p.drawArc(QRectF(e.x() + 1.0 * k, e.y() + 4.0 * k, 8.0 * k, 8.0 * k), 0, 180 * 16);
    p.drawLine(QPointF(e.x() - 8.0 * k, e.y() + 13.0 * k),
               QPointF(e.x() + 8.0 * k, e.y() + 13.0 * k));
}

void LoginFrame::_paint_knight(QPainter& p, const QRectF& r, double k, bool left) const
{
    // The box is 236 wide for each 330 of height, about 84 by 118 at full size.
    const double h = 118.0 * k, w = h * 236.0 / 330.0;
    const double feet = r.top() + 22.0 * k;
    const double cx = left ? r.left() + 30.0 * k + w / 2.0 : r.right() - 30.0 * k - w / 2.0;
    const QRectF box(cx - w / 2.0, feet - h, w, h);
    // A faint warm glow behind the statue.
    QRadialGradient g(box.center(), h * 0.6);
    g.setColorAt(0.0, QColor(255, 200, 110, 46));
    g.setColorAt(1.0, QColor(255, 200, 110, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // The ellipse has the same radius as the gradient, whose alpha reaches 0 there, so the glow
    // shows no edge.
    p.drawEllipse(box.center(), h * 0.6, h * 0.6);
    const QImage& image = left ? _knight_black : _knight_white;
    if (!image.isNull()) {
        const QSizeF fit = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
        // Centred across the box but aligned to its bottom, so the feet meet the pedestal whatever
        // the image's proportions.
        const QRectF at(box.center().x() - fit.width() / 2.0, box.bottom() - fit.height(),
                        fit.width(), fit.height());
        p.save();
        if (left) {
            // Mirrors about the image's own centre line: a point 10 right of it lands 10 left.
            // Scaling by -1 without the two moves would throw the image across the painter's
            // origin. The save and restore keep the mirroring off the pedestal.
            p.translate(at.center().x(), 0);
            p.scale(-1, 1);
            p.translate(-at.center().x(), 0);
        }
        p.drawImage(at, image);
        p.restore();
    }
    // The pedestal, 12 high, under the feet.
    const QRectF base(box.left() - 4.0 * k, feet, w + 8.0 * k, 12.0 * k);
    LoginArt::vertical_gradient(p, QPolygonF(base), LoginArt::GOLD, LoginArt::GOLD_DARK);
    p.setPen(QPen(QColor(0xff, 0xf1, 0xc8, 170), 1.2));
    p.drawLine(base.topLeft() + QPointF(1, 1), base.topRight() + QPointF(-1, 1));
}

void LoginFrame::_paint_crest(QPainter& p, const QRectF& r, double k) const
{
    const double w = 88.0 * k, h = 104.0 * k;
    const double cx = r.center().x();
    // Half the height minus 6 stands above the frame's edge: at full size the shield goes from 46
    // above it to 58 below.
    const QRectF sr(cx - w / 2.0, r.top() + 6.0 * k - h * 0.5, w, h);
    // Arms: gold bars reaching out, a diamond and a star beyond each.
    for (int side : {-1, 1}) {
        const double x0 = cx + side * w * 0.5, x1 = x0 + side * 70.0 * k;
        const double y = sr.top() + h * 0.36;
        p.setPen(QPen(LoginArt::GOLD_DEEP, 6.0 * k, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x0, y), QPointF(x1, y));
        p.setPen(QPen(LoginArt::GOLD_MID, 3.0 * k, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x0, y), QPointF(x1, y));
        LoginArt::diamond(p, QPointF(x1 + side * 9.0 * k, y), 6.0 * k, LoginArt::GOLD);
        LoginArt::star4(p, QPointF(x1 + side * 24.0 * k, y), 7.0 * k, LoginArt::GOLD);
    }
    const QPolygonF outline = shield(sr);
    // The gold copy at 1.12 goes under the navy shield, so just its rim stays visible; the line at
    // 0.86 is then drawn on top.
    LoginArt::vertical_gradient(p, scaled_about(outline, sr.center(), 1.12), LoginArt::GOLD,
                                LoginArt::GOLD_DARK);
    LoginArt::vertical_gradient(p, outline, QColor(0x28, 0x3b, 0x62), QColor(0x0f, 0x1a, 0x2f));
    p.setPen(QPen(alpha(LoginArt::GOLD, 0.9), 1.5 * k));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(scaled_about(outline, sr.center(), 0.86));
    // The crown: three points with balls, a band under it and a blue jewel.
    const double cw = w * 0.52, ch = h * 0.26;
    const QRectF cr(cx - cw / 2.0, sr.top() + h * 0.3, cw, ch);
    const QPolygonF crown{{cr.left(), cr.bottom()},
                          {cr.left(), cr.top() + ch * 0.15},
                          {cr.left() + cw * 0.25, cr.top() + ch * 0.55},
                          {cr.center().x(), cr.top()},
                          {cr.right() - cw * 0.25, cr.top() + ch * 0.55},
                          {cr.right(), cr.top() + ch * 0.15},
                          {cr.right(), cr.bottom()}};
    // The glow lifts the gold at most 15 % of the way to white. The crown, its band and its balls
    // share this colour, so they shine together.
    const QColor top = lighter_to_white(LoginArt::GOLD, 0.15 * glow_at(_time));
    LoginArt::vertical_gradient(p, crown, top, LoginArt::GOLD_MID);
    // Sits directly under the crown's lower edge and juts out 2 units on each side.
    const QRectF band(cr.left() - 2.0 * k, cr.bottom(), cw + 4.0 * k, ch * 0.28);
    LoginArt::vertical_gradient(p, QPolygonF(band), top, LoginArt::GOLD_MID);
    p.setPen(Qt::NoPen);
    p.setBrush(top);
    for (QPointF ball :
         {QPointF(cr.left(), cr.top() + ch * 0.15), QPointF(cr.center().x(), cr.top()),
          QPointF(cr.right(), cr.top() + ch * 0.15)})
        p.drawEllipse(ball, 2.6 * k, 2.6 * k);
    p.setBrush(QColor(0x2f, 0x5a, 0xa8));
    p.drawEllipse(QPointF(cx, cr.top() + ch * 0.7), 3.2 * k, 3.2 * k);
}

}  // namespace account
