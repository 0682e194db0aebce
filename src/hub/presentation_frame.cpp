#include "hub/presentation_frame.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "hub/desk_geometry.h"

namespace hub {

DeskFit DeskFit::of(QSizeF window)
{
    const QSizeF design = DeskGeometry::DESIGN;
    const double w = std::max(0.0, window.width());
    const double h = std::max(1.0, window.height());
    const double contain = std::min(w / design.width(), h / design.height());
    const double cover = std::max(w / design.width(), h / design.height());
    DeskFit fit;
    fit.scale = std::min(cover, contain * EDGE_CROP);
    fit.offset = QPointF((w - design.width() * fit.scale) / 2.0,
                         (window.height() - design.height() * fit.scale) / 2.0);
    return fit;
}

PresentationFrame::PresentationFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PresentationFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PresentationFrame::set_art_rect(const QRectF& rect)
{
    if (rect == _art_rect) return;
    _art_rect = rect;
    update();
}

bool PresentationFrame::paints_bands() const
{
    return !_art_rect.contains(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void PresentationFrame::paintEvent(QPaintEvent*)
{
    if (!paints_bands()) return;
    QPainter p(this);
    if (!_art || _art->isNull()) {
        p.fillRect(rect(), QColor(0x15, 0x1a, 0x25));
        return;
    }
    p.fillRect(rect(), QColor(0x0f, 0x16, 0x25));
    // The forest beyond the frame: the artwork at cover scale, dimmed.
    const double k = std::max(width() / double(_art->width()), height() / double(_art->height()));
    const QSizeF s(_art->width() * k, _art->height() * k);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(0.42);
    p.drawImage(QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s), *_art);
    p.setOpacity(1.0);
    // Twelve strips darken each band outward, the outermost the darkest.
    const QColor ink = QColor::fromRgbF(0.043, 0.057, 0.085);
    const auto strips = [&](QRectF band, bool outward_is_start, bool vertical) {
        if ((vertical ? band.width() : band.height()) < 0.5) return;
        for (int i = 0; i < 12; ++i) {
            QColor c = ink;
            c.setAlphaF(std::pow((i + 1) / 12.0, 1.2) * 0.9);
            const double step = (vertical ? band.width() : band.height()) / 12.0;
            const int at = outward_is_start ? 11 - i : i;
            QRectF r = vertical ? QRectF(band.left() + at * step, 0, step + 0.5, height())
                                : QRectF(0, band.top() + at * step, width(), step + 0.5);
            p.fillRect(r, c);
        }
    };
    strips(QRectF(0, 0, _art_rect.left(), height()), true, true);
    strips(QRectF(_art_rect.right(), 0, width() - _art_rect.right(), height()), false, true);
    strips(QRectF(0, 0, width(), _art_rect.top()), true, false);
    strips(QRectF(0, _art_rect.bottom(), width(), height() - _art_rect.bottom()), false, false);
}

}  // namespace hub
