/*
 * A widget as large as its parent is painted with a radial fade between two opacities. It starts
 * hidden, and an event filter on the parent copies each new size, from which the next paint builds
 * its gradient.
 */
#include "ui_kit/soft_dim.h"

#include <QEvent>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

namespace ui_kit {

SoftDim::SoftDim(QWidget* parent, QColor colour, double centre_alpha, double edge_alpha)
    : QWidget(parent), _colour(colour), _centre(centre_alpha), _edge(edge_alpha)
{
    setObjectName(QStringLiteral("SoftDim"));
    setAttribute(Qt::WA_NoSystemBackground);
    // Clicks stop here: nothing behind the modal is live.
    setAttribute(Qt::WA_NoMousePropagation);
    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
    hide();
}

bool SoftDim::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void SoftDim::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF r = rect();
    // Half the diagonal puts the last stop on the corners: 800 by 600 gives 500.
    const double radius = std::hypot(r.width(), r.height()) / 2.0;
    QRadialGradient g(r.center(), std::max(1.0, radius));
    auto at = [this](double alpha) {
        QColor c = _colour;
        c.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
        return c;
    };
    g.setColorAt(0.0, at(_centre));
    // Just past halfway the opacity is the mean of both ends, 0.575 for 0.45 and 0.7.
    g.setColorAt(0.55, at((_centre + _edge) / 2.0));
    g.setColorAt(1.0, at(_edge));
    p.fillRect(r, g);
}

}  // namespace ui_kit
