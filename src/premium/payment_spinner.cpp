/*
 * Turns a clock's ticks into a growing angle, which the next paint draws as a bright arc on a
 * faint ring.
 */
#include "premium/payment_spinner.h"

#include <QPainter>
#include <cmath>
#include <numbers>

#include "monetization/premium_art.h"
#include "platform/frame_clock.h"

namespace premium {

PaymentSpinner::PaymentSpinner(int side, platform::FrameClock* clock, QWidget* parent)
    : QWidget(parent), _clock(clock)
{
    setObjectName(QStringLiteral("PaymentSpinner"));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without a clock the ring stands still unless advance is called directly. A hidden ring skips
    // its ticks and goes on from the angle it had.
    if (clock)
        connect(clock, &platform::FrameClock::ticked, this, [this](double dt) {
            if (isVisible()) advance(dt);
        });
}

void PaymentSpinner::advance(double dt)
{
    // Wrapped at a full turn: 6.2 plus 5.0 × 0.1 makes 6.7, kept as about 0.42.
    angle = std::fmod(angle + SPEED * dt, 2 * std::numbers::pi);
    update();
}

void PaymentSpinner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Leaves room for the outer half of the 4-pixel pen.
    const double r = std::min(width(), height()) / 2.0 - 3;
    const QRectF ring(width() / 2.0 - r, height() / 2.0 - r, 2 * r, 2 * r);
    QColor faint(monetization::PremiumArt::GOLD);
    faint.setAlpha(60);
    p.setPen(QPen(faint, 4));
    p.drawEllipse(ring);
    p.setPen(QPen(QColor(monetization::PremiumArt::GOLD), 4, Qt::SolidLine, Qt::RoundCap));
    // Qt counts sixteenths of a degree, counter-clockwise; the arc turns clockwise.
    const double deg = angle * 180.0 / std::numbers::pi;
    p.drawArc(ring, static_cast<int>(-deg * 16), static_cast<int>(-0.9 * 180 * 16));
}

}  // namespace premium
