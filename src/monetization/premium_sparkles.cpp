/*
 * Keeps a transparent layer stretched over its parent and animates drifting light specks on it. A
 * bound clock's tick drives each step, which adds, moves and removes specks and then requests a
 * repaint; painting only reads them. An event filter on the parent follows its size, and a change
 * of parent moves that filter.
 */
#include "monetization/premium_sparkles.h"

#include <QEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

#include "platform/frame_clock.h"

namespace monetization {

namespace {

double uniform(double lo, double hi)
{
    return lo + QRandomGenerator::global()->generateDouble() * (hi - lo);
}

}  // namespace

Sparkles::Sparkles(int count_, const QColor& tint_, QWidget* parent) : QWidget(parent), count(count_), tint(tint_)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _cover_parent();
}

void Sparkles::bind_clock(platform::FrameClock* clock)
{
    // The old clock is disconnected first, otherwise two clocks would both advance the motes.
    // Passing null just stops the animation.
    if (_clock) disconnect(_clock, nullptr, this, nullptr);
    _clock = clock;
    if (clock) connect(clock, &platform::FrameClock::ticked, this, &Sparkles::advance);
}

bool Sparkles::event(QEvent* e)
{
    if (e->type() == QEvent::ParentChange) _cover_parent();
    return QWidget::event(e);
}

void Sparkles::_cover_parent()
{
    // The filter comes off the former parent first, so its resizes no longer reach this widget.
    if (_watched) _watched->removeEventFilter(this);
    _watched = parentWidget();
    if (!_watched) return;
    _watched->installEventFilter(this);
    setGeometry(_watched->rect());
}

bool Sparkles::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == _watched && e->type() == QEvent::Resize) setGeometry(_watched->rect());
    return QWidget::eventFilter(watched, e);
}

void Sparkles::advance(double dt)
{
    if (!isVisible()) return;
    const double w = width(), h = height();
    if (int(motes.size()) < count && w > 0) {
        // Motes start 0 to 40 px below the bottom edge, so they drift into view at different
        // moments.
        motes.push_back({QPointF(uniform(0, w), h + uniform(0, 40)), uniform(12, 34), uniform(1.2, 3.2),
                         uniform(0, 2 * M_PI), uniform(0.6, 1.0)});
    }
    for (Mote& m : motes) {
        m.pos.ry() -= m.speed * dt;
        m.phase += 1.7 * dt;
        m.pos.rx() += 0.25 * std::sin(m.phase);
    }
    // Removal makes room below `count`, so later frames add a replacement at the bottom.
    std::erase_if(motes, [](const Mote& m) { return m.pos.y() < -10; });
    update();
}

double Sparkles::alpha(const Mote& m) const
{
    const double h = std::max(1, height());
    // Halfway up a 200 px widget, with life 0.8, the product is 0.5 * 0.75 * 0.8 = 0.3, and the
    // twinkle scales it between 0.2 and 1, giving 0.06 to 0.3. The lower bound on the height
    // avoids dividing by zero.
    return std::clamp(m.pos.y() / h, 0.0, 1.0) * 0.75 * m.life * (0.6 + 0.4 * std::sin(2 * m.phase));
}

void Sparkles::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const Mote& m : motes) {
        const double a = alpha(m);
        if (a <= 0) continue;
        QColor c = tint;
        // A wide halo at 18% of the opacity goes under the solid core.
        c.setAlphaF(float(std::clamp(0.18 * a, 0.0, 1.0)));
        p.setBrush(c);
        p.drawEllipse(m.pos, 2.4 * m.size, 2.4 * m.size);
        c.setAlphaF(float(std::clamp(a, 0.0, 1.0)));
        p.setBrush(c);
        p.drawEllipse(m.pos, m.size, m.size);
    }
}

}  // namespace monetization
