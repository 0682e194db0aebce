#include "hub/presentation_frame.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "hub/desk_geometry.h"
#include "platform/asset_locator.h"

namespace hub {

namespace {

// The plaques painted into the art and the controls over them come this close to the art's
// edges: the fit crops the edges only up to them, so no plaque is cut at the window's edge.
constexpr QRectF CHROME_REACH{10.0, 4.0, 1658.0, 928.0};

}  // namespace

DeskFit DeskFit::of(QSizeF window)
{
    const QSizeF design = DeskGeometry::DESIGN;
    const double w = std::max(0.0, window.width());
    const double h = std::max(1.0, window.height());
    const double contain = std::min(w / design.width(), h / design.height());
    const double cover = std::max(w / design.width(), h / design.height());
    // The art is centred: the chrome's farther side from the centre on each axis decides.
    const QPointF mid(design.width() / 2.0, design.height() / 2.0);
    const double reach_x = std::max(mid.x() - CHROME_REACH.left(), CHROME_REACH.right() - mid.x());
    const double reach_y = std::max(mid.y() - CHROME_REACH.top(), CHROME_REACH.bottom() - mid.y());
    const double chrome = std::min(w / 2.0 / reach_x, h / 2.0 / reach_y);
    DeskFit fit;
    fit.scale = std::min({cover, contain * EDGE_CROP, chrome});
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

void PresentationFrame::set_wider_forest(const QImage& forest)
{
    _forest = forest;
    _forest_read = true;
    update();
}

const QImage& PresentationFrame::_wider()
{
    if (!_forest_read) {
        _forest_read = true;
        const QString path = platform::AssetLocator().path(QString::fromLatin1(WIDER_FOREST_PATH));
        if (!path.isEmpty()) _forest = QImage(path);
    }
    return _forest;
}

void PresentationFrame::hideEvent(QHideEvent*)
{
    // Phones hide the frame while their own pages show; the large picture goes with it.
    _forest = QImage();
    _forest_read = false;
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
    const QRectF a = _art_rect;
    const double u = a.width() / DeskGeometry::DESIGN.width();
    double left = a.left();
    double right = a.right();
    const QImage& forest = _wider();
    const QColor ink = QColor::fromRgbF(0.043f, 0.057f, 0.085f);
    if (!forest.isNull() && u > 0) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Under the art itself the desk picture covers the clearing, so only its sides are drawn.
        // The clearing goes on sideways as its own edges mirrored, which meet it without a seam,
        // fading darker outward so the repeat does not draw the eye.
        const double fw = forest.width();
        const double kx = fw / DeskGeometry::DESIGN.width();
        const int ew = int(std::round(std::min(EXTENSION_W * kx, fw)));
        const double w = ew / kx * u;
        const QImage left_edge = forest.copy(0, 0, ew, forest.height()).mirrored(true, false);
        const QImage right_edge =
            forest.copy(forest.width() - ew, 0, ew, forest.height()).mirrored(true, false);
        const auto side = [&](const QImage& edge, QRectF to, bool outward_left) {
            if (to.right() < 0.0 || to.left() > width()) return;
            p.drawImage(to, edge);
            QLinearGradient fade(outward_left ? to.topRight() : to.topLeft(),
                                 outward_left ? to.topLeft() : to.topRight());
            QColor clear = ink;
            clear.setAlphaF(0.0f);
            QColor dark = ink;
            dark.setAlphaF(0.6f);
            fade.setColorAt(0.0, clear);
            fade.setColorAt(1.0, dark);
            p.fillRect(to, fade);
        };
        if (a.left() >= 0.5) {
            side(left_edge, QRectF(a.left() - w, a.top(), w, a.height()), true);
            left = a.left() - w;
        }
        if (width() - a.right() >= 0.5) {
            side(right_edge, QRectF(a.right(), a.top(), w, a.height()), false);
            right = a.right() + w;
        }
    }
    // Twelve strips darken what is left of each side band, the outermost the darkest.
    const auto strips = [&](double from, double to, bool outward_is_left) {
        const double gap = to - from;
        if (gap < 0.5) return;
        const double step = gap / 12.0;
        for (int i = 0; i < 12; ++i) {
            QColor c = ink;
            c.setAlphaF(float(std::pow((i + 1) / 12.0, 1.2) * 0.9));
            const int at = outward_is_left ? 11 - i : i;
            p.fillRect(QRectF(from + at * step, 0, step + 0.5, height()), c);
        }
    };
    strips(0.0, left, true);
    strips(right, width(), false);
}

}  // namespace hub
