#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {
class FrameClock;
}

namespace premium {

// The waiting ring of the payment steps: a faint full ring with a bright arc of 0.9 π
// turning at 5 radians a second, redrawn every frame.
class PaymentSpinner : public QWidget {
    Q_OBJECT

public:
    static constexpr double SPEED = 5.0;  // radians a second

    PaymentSpinner(int side, platform::FrameClock* clock, QWidget* parent = nullptr);

    double angle = 0.0;
    void advance(double dt);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<platform::FrameClock> _clock;
};

}  // namespace premium
