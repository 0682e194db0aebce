/*
 * Paints what shows around and behind the plates, working in window pixels throughout. The
 * backdrop method chooses between the phone pictures and a desktop fill; the fill takes the plate
 * only as a measure of scale and place, and does not paint it. Missing art leaves plain dark
 * colour, because the shared blit helper skips null pictures. The bats are separate: each call
 * advances the flock held in the view by the controller's clock, paints it, and asks for another
 * repaint while there is something to move.
 */
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "marcha/marcha_ui.h"
#include "marcha/marcha_view.h"

// What lies behind the plates: the wide plate and its mirrored edges beside a desktop
// window's plate, the phone backgrounds, and the bats crossing the table's sides.
namespace marcha {

namespace {

const QColor NIGHT(14, 8, 16);
const QColor GOLD(222, 182, 92);

// A region of a picture over a window rectangle, mirrored or not; drawn once into a kept layer.
void blit(QPainter& p, const QPixmap& picture, const QRectF& target, const QRectF& source,
          bool mirrored = false)
{
    // A null picture or an empty rectangle paints nothing, so callers can pass art that failed to
    // load and keep the dark fill beneath.
    if (picture.isNull() || target.isEmpty() || source.isEmpty()) return;
    const QPixmap& copy = picture;
    const QRectF src = source;
    if (!mirrored) {
        p.drawPixmap(target, copy, src);
        return;
    }
    p.save();
    // The origin moves to the target's right edge before x is flipped, so local x runs leftwards.
    // With a target from 100 to 150, local 0 lands on 150 and local 50 on 100, which fills the
    // same rectangle in reverse.
    p.translate(target.right(), target.top());
    p.scale(-1, 1);
    p.drawPixmap(QRectF(0, 0, target.width(), target.height()), copy, src);
    p.restore();
}

// Dark room above or below a plate, lit gold where it meets the plate's edge.
void band(QPainter& p, const QRectF& room, bool light_at_bottom)
{
    // The height is negative when the plate reaches past the window's edge, so this test also
    // covers a plate larger than the window.
    if (room.height() <= 0.5) return;
    p.fillRect(room, NIGHT);
    // The glow is at most 90 pixels high and shrinks with the room, so it never runs past the
    // band.
    const double h = std::min(90.0, room.height());
    const QRectF lit = light_at_bottom ? QRectF(room.left(), room.bottom() - h, room.width(), h)
                                       : QRectF(room.left(), room.top(), room.width(), h);
    QLinearGradient g(lit.topLeft(), lit.bottomLeft());
    // Both stops are the same gold and differ only in alpha, so the fade changes opacity and not
    // hue.
    QColor on = GOLD, off = GOLD;
    on.setAlpha(70);
    off.setAlpha(0);
    g.setColorAt(light_at_bottom ? 1 : 0, on);
    g.setColorAt(light_at_bottom ? 0 : 1, off);
    p.fillRect(lit, g);
    const double y = light_at_bottom ? room.bottom() - 1 : room.top();
    p.fillRect(QRectF(room.left(), y, room.width(), 1.5), GOLD);
}

}  // namespace

void TableView::_backdrop(QPainter& p, bool lobby)
{
    const TableLayout& lay = _ui->layout;
    // A wide landscape layout takes the phone background for the table only; its lobby still goes
    // through the plate and side fill below.
    if (lay.portrait || (lay.wide_land && !lobby)) {
        _phone_backdrop(p);
        return;
    }
    const QRectF on_window = lobby ? lay.to_window(lay.lr(QRectF(QPointF(0, 0), TableLayout::R57_LOBBY)))
                                   : lay.to_window(lay.rr(QRectF(QPointF(0, 0), TableLayout::R57_SIZE)));
    _side_fill(p, r57(lobby ? QStringLiteral("salao") : QStringLiteral("mesa")),
               r57(lobby ? QStringLiteral("salao_wide") : QStringLiteral("mesa_wide")), on_window);
}

// `a` is the plate's rectangle in the window. The order matters: dark fill first, then the wide
// picture and its reflections at the plate's height, then the bands, whose gold lines close the
// top and bottom edges.
void TableView::_side_fill(QPainter& p, const QPixmap& plate, const QPixmap& wide, const QRectF& a)
{
    const QRectF all = rect();
    const bool sides = a.left() > all.left() + 0.5 || a.right() < all.right() - 0.5;
    p.fillRect(all, NIGHT);
    if (sides && !wide.isNull() && !plate.isNull()) {
        // Window pixels per plate pixel. The wide picture is shown at this same scale and centred
        // on the plate, so details continue across the plate's sides; its height is taken from the
        // plate's rectangle.
        const double s = a.width() / plate.width();
        const QSizeF ws = QSizeF(wide.size()) * s;
        const QRectF w(a.center().x() - ws.width() / 2, a.top(), ws.width(), a.height());
        blit(p, wide, w, QRectF(QPointF(0, 0), QSizeF(wide.size())));
        // Beyond the wide plate its outermost strip, mirrored.
        const double left_room = w.left() - all.left();
        if (left_room > 0.5) {
            // One reflection is at most as wide as the picture itself; room beyond it stays dark.
            // Dividing by `s` turns window pixels back into picture pixels: 100 pixels of room at
            // a scale of 0.5 take a strip 200 picture pixels wide.
            const double rw = std::min(left_room, w.width());
            blit(p, wide, QRectF(w.left() - rw, w.top(), rw, w.height()),
                 QRectF(0, 0, rw / s, wide.height()), true);
        }
        const double right_room = all.right() - w.right();
        if (right_room > 0.5) {
            const double rw = std::min(right_room, w.width());
            blit(p, wide, QRectF(w.right(), w.top(), rw, w.height()),
                 QRectF(wide.width() - rw / s, 0, rw / s, wide.height()), true);
        }
    }
    band(p, QRectF(all.left(), all.top(), all.width(), a.top() - all.top()), true);
    band(p, QRectF(all.left(), a.bottom(), all.width(), all.bottom() - a.bottom()), false);
}

void TableView::_phone_backdrop(QPainter& p)
{
    const TableLayout& lay = _ui->layout;
    const QRectF all = rect();
    p.fillRect(all, NIGHT);
    const QPixmap wide = r57(QStringLiteral("mesa_wide"));
    const QRectF src(0, 90, 740, 550);
    const auto cover_into = [&](const QRectF& target, bool mirrored) {
        // The larger of the two ratios makes the cut fill the target without distortion, and the
        // surplus is trimmed evenly around the centre. For a 400 × 800 target the ratios are about
        // 0.54 and 1.45, so a piece 275 × 550 is taken, starting at x 232.5.
        const double s = std::max(target.width() / src.width(), target.height() / src.height());
        const QSizeF shown(target.width() / s, target.height() / s);
        const QRectF cut(src.center().x() - shown.width() / 2, src.center().y() - shown.height() / 2,
                         shown.width(), shown.height());
        blit(p, wide, target, cut, mirrored);
    };
    if (lay.portrait) {
        cover_into(all, false);
        p.fillRect(all, QColor(0, 0, 0, int(0.42 * 255)));
        const double top_h = lay.origin.y() + 280 * lay.k;
        QLinearGradient g(0, 0, 0, top_h);
        // Five stops approximate a quadratic fade, with alphas 200, 112, 50, 12 and 0 from top to
        // bottom.
        for (int i = 0; i <= 4; ++i) {
            const double f = i / 4.0;
            g.setColorAt(f, QColor(0, 0, 0, int(200 * (1 - f) * (1 - f))));
        }
        p.fillRect(QRectF(0, 0, all.width(), top_h), g);
        const double low = all.height() * 0.22;
        QLinearGradient b(0, all.height() - low, 0, all.height());
        b.setColorAt(0, QColor(0, 0, 0, 0));
        b.setColorAt(1, QColor(0, 0, 0, 190));
        p.fillRect(QRectF(0, all.height() - low, all.width(), low), b);
        const double strip = all.width() * 0.012;
        // The strips overlap from the edge inwards, so the outermost one is darkened ten times and
        // the innermost once. Together they shade 12% of the width on each side.
        for (int i = 0; i < 10; ++i) {
            const QColor c(0, 0, 0, 22);
            p.fillRect(QRectF(0, 0, strip * (10 - i), all.height()), c);
            p.fillRect(QRectF(all.width() - strip * (10 - i), 0, strip * (10 - i), all.height()), c);
        }
    } else {
        // Both halves use the same cut and the right one is mirrored, so the same picture column
        // meets itself at the middle and no seam shows.
        const double half = all.width() / 2;
        cover_into(QRectF(0, 0, half, all.height()), false);
        cover_into(QRectF(half, 0, all.width() - half, all.height()), true);
        p.fillRect(all, QColor(0, 0, 0, int(0.62 * 255)));
    }
}

// Simulation and painting share this call, so the flock moves only when the view is painted.
// Positions, speeds and regions are window pixels.
void TableView::_bats(QPainter& p, bool phone)
{
    const TableLayout& lay = _ui->layout;
    // Where they fly, in window pixels.
    std::vector<QRectF> regions;
    if (phone) {
        regions.push_back(rect());
    } else {
        const QRectF pic = lay.to_window(lay.rr(TableLayout::BOARD_ART_FULL).adjusted(-30, 0, 30, 0));
        const double bottom = lay.to_window(lay.rp(QPointF(0, 560))).y();
        // The widths are held at zero when the board art fills the window; such a region then
        // fails the 60 pixel test below and gets no bats.
        regions.push_back(QRectF(0, 0, std::max(0.0, pic.left()), bottom));
        regions.push_back(QRectF(pic.right(), 0, std::max(0.0, width() - pic.right()), bottom));
    }
    const double now = _ui->t;
    // The first call has no earlier time and moves nothing. Later steps are limited to 0.1, so a
    // long gap between paints does not throw the bats across the window.
    const double dt = bat_t < 0 ? 0 : std::clamp(now - bat_t, 0.0, 0.1);
    bat_t = now;
    const double k = lay.k;
    std::uniform_real_distribution<double> u(0, 1);
    const auto rnd = [&](double a, double b) { return a + (b - a) * u(_rng); };
    bat_next -= dt;
    if (bat_next <= 0 && bats.size() < 4) {
        // The timer restarts even if the chosen region proves too small, so a narrow window does
        // not retry on each paint.
        bat_next = rnd(5, 12);
        // The index is held to the last region in case the random value rounds up to the count
        // itself.
        const QRectF region = regions[std::size_t(std::min<double>(regions.size() - 1, rnd(0, double(regions.size()))))];
        if (region.width() > 60 && region.height() > 60) {
            const int n = 1 + std::min(2, int(rnd(0, 3)));
            const bool rightwards = u(_rng) < 0.5;
            const double y0 = region.top() + region.height() * rnd(0.15, 0.8);
            const double speed = rnd(150, 240) * std::max(k, 0.4);
            for (int i = 0; i < n; ++i) {
                Bat b;
                // The region is copied into the bat, so one already flying keeps its old bounds
                // when the window changes size.
                b.region = region;
                const double off = 40.0 * (i + 1);
                b.pos = QPointF(rightwards ? region.left() - off : region.right() + off, y0 + rnd(-30, 30) * k);
                const double v = speed * rnd(0.9, 1.1);
                b.vel = QPointF(rightwards ? v : -v, -v * rnd(0.05, 0.25));
                b.phase = rnd(0, 6.283);
                b.rate = rnd(9, 13);
                b.size = rnd(18, 28) * std::max(k, 0.45);
                b.wobble = rnd(0.8, 1.6);
                bats.push_back(b);
            }
        }
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (auto it = bats.begin(); it != bats.end();) {
        Bat& b = *it;
        b.pos += b.vel * dt;
        b.pos.ry() += 22 * std::max(k, 0.4) * std::sin(3 * b.wobble * now + b.phase) * dt;
        const QRectF& r = b.region;
        // Distance to the nearest edge of the region, negative outside it. A bat is dropped beyond
        // -80 and fades in over the first 40 pixels inside: at 20 its opacity is half.
        const double inside = std::min({b.pos.x() - r.left(), r.right() - b.pos.x(), b.pos.y() - r.top(),
                                        r.bottom() - b.pos.y()});
        if (inside < -80) {
            it = bats.erase(it);
            continue;
        }
        const double alpha = std::clamp(inside / 40, 0.0, 1.0);
        if (alpha > 0) {
            const double flap = std::sin(b.rate * now + b.phase);
            const double s = b.size;
            const double dir = b.vel.x() >= 0 ? 1 : -1;
            QPainterPath wings;
            wings.moveTo(b.pos);
            // Window y grows downwards, so a positive flap lifts the wing tips and a negative one
            // lowers them.
            wings.quadTo(b.pos + QPointF(-0.5 * s, -0.5 * s * flap), b.pos + QPointF(-s, -0.6 * s * flap));
            wings.quadTo(b.pos + QPointF(-0.6 * s, 0.1 * s), b.pos + QPointF(0, 0.15 * s));
            wings.quadTo(b.pos + QPointF(0.6 * s, 0.1 * s), b.pos + QPointF(s, -0.6 * s * flap));
            wings.quadTo(b.pos + QPointF(0.5 * s, -0.5 * s * flap), b.pos);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(10, 6, 12, int(230 * alpha)));
            p.drawPath(wings);
            p.drawEllipse(b.pos + QPointF(0, 0.05 * s), 0.16 * s, 0.22 * s);
            const QPointF head = b.pos + QPointF(0.18 * s * dir, -0.14 * s);
            p.drawEllipse(head, 0.12 * s, 0.11 * s);
            const QPointF ears[3] = {head + QPointF(-0.08 * s, -0.06 * s), head + QPointF(0.02 * s * dir, -0.24 * s),
                                     head + QPointF(0.08 * s, -0.06 * s)};
            p.drawPolygon(ears, 3);
        }
        ++it;
    }
    p.restore();
    // Repaints are requested while bats fly or one is nearly due. Otherwise the countdown advances
    // only with paints that happen for other reasons.
    if (!bats.empty() || bat_next < 0.5) update();
}

}  // namespace marcha
