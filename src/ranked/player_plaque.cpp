/*
 * Paints a player strip in one of two roles fixed at construction: the back plate draws a panel, a
 * light band, two frames and four corner diamonds, while the front copy draws just the speaking
 * rings. The caller sets the public fields and paintEvent reads them afresh on each paint; they
 * are plain fields that call no update(), so a change shows at the next repaint. rings() keeps the
 * geometry apart from the painting and depends on the widget's height as well as on portrait_rect.
 */
#include "ranked/player_plaque.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace ranked {

PlayerPlaque::PlayerPlaque(bool is_front, QWidget* parent) : QWidget(parent), front(is_front)
{
    setObjectName(is_front ? QStringLiteral("PlaqueFront") : QStringLiteral("Plaque"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QColor PlayerPlaque::frame_colour() const
{
    if (active) return accent;
    // Inactive keeps the accent's hue at 55 percent of its strength: a channel of 200 comes out at
    // 110.
    return QColor::fromRgbF(accent.redF() * 0.55, accent.greenF() * 0.55, accent.blueF() * 0.55);
}

QList<PlayerPlaque::Ring> PlayerPlaque::rings() const
{
    if (!speaking || portrait_rect.isEmpty()) return {};
    const double r = std::min(portrait_rect.width(), portrait_rect.height()) / 2;
    // A portrait 80 across gives r = 40 and w = 3.6, so the radii are 40.72, 43.96 and 47.2 before
    // the room limit.
    const double w = std::clamp(r * 0.09, 2.0, 4.0);
    const QPointF c = portrait_rect.center();
    // A ring may not cross the strip's inner edge on the left, top or bottom.
    const double room = std::min({c.x() - INNER, c.y() - INNER, height() - INNER - c.y()});
    const double opacity[] = {0.95, 0.5, 0.2};
    QList<Ring> out;
    for (int i = 0; i < 3; ++i) {
        const double width = i == 0 ? w : 0.8 * w;
        double radius = r + w * (0.2 + 0.9 * i);
        // A ring that would cross the edge is pulled in until its outer stroke touches it, so in a
        // tight strip the outer rings can share one radius; no room at all gives 0.
        if (radius + width / 2 > room) radius = std::max(0.0, room - width / 2);
        out.push_back({radius, opacity[i], width});
    }
    return out;
}

void PlayerPlaque::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (front) {
        const QPointF c = portrait_rect.center();
        for (const Ring& ring : rings()) {
            QColor col = RING;
            col.setAlphaF(ring.opacity);
            p.setPen(QPen(col, ring.width));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, ring.radius, ring.radius);
        }
        return;
    }
    // The inset keeps the outer half of the 2 pixel frame pen inside the widget.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.fillRect(r, QColor(6, 8, 14, int(255 * 0.92)));
    QLinearGradient band(r.topLeft(), QPointF(r.left(), r.top() + r.height() * 0.42));
    band.setColorAt(0, QColor(255, 255, 255, 26));
    band.setColorAt(1, QColor(255, 255, 255, 6));
    p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.42), band);
    const QColor frame = frame_colour();
    p.setPen(QPen(frame, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    QColor inner = accent;
    inner.setAlphaF(active ? 0.35 : 0.18);
    p.setPen(QPen(inner, 1));
    p.drawRect(r.adjusted(INNER, INNER, -INNER, -INNER));
    p.setPen(Qt::NoPen);
    p.setBrush(frame);
    for (const QPointF c : {QPointF(r.left() + 7, r.top() + 7), QPointF(r.right() - 7, r.top() + 7),
                            QPointF(r.left() + 7, r.bottom() - 7), QPointF(r.right() - 7, r.bottom() - 7)}) {
        QPainterPath d;
        d.moveTo(c + QPointF(0, -4));
        d.lineTo(c + QPointF(4, 0));
        d.lineTo(c + QPointF(0, 4));
        d.lineTo(c + QPointF(-4, 0));
        d.closeSubpath();
        p.drawPath(d);
    }
}

}  // namespace ranked
