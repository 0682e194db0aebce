#pragma once

#include <QColor>
#include <QPointF>
#include <QRandomGenerator>
#include <QRectF>
#include <QVector>
#include <QWidget>

namespace platform {
class FrameClock;
}

namespace ui_kit {

// The reward backdrop: turning rays of light, a pulsing glow and rising sparks behind a reward
// (bot result modal, first rival modal). The caller sets the fields before adding it; it then
// runs from the frame clock until it is removed. Pointer input passes through.
class RewardFx : public QWidget {
    Q_OBJECT

public:
    struct Spark {
        QPointF pos;
        QPointF vel;
        double life = 0;
        double full_life = 1;
        double radius = 2;
    };

    static constexpr double TURN_SPEED = 0.35;
    static constexpr double RAY_WIDTH = 0.42;
    static constexpr double REBIRTH_MARGIN = 40.0;

    explicit RewardFx(QWidget* parent = nullptr);

    QPointF center{0, 0};
    double radius = 300;
    int rays = 14;
    QColor ray_color = QColor::fromRgbF(1.0f, 0.82f, 0.38f, 0.16f);
    QColor glow_color = QColor::fromRgbF(1.0f, 0.78f, 0.3f, 0.3f);
    QRectF sparkle_area;
    int sparkles = 26;
    double t = 0;

    // Advances every frame from this clock (null: only `advance` moves it).
    void bind_clock(platform::FrameClock* clock);
    // One frame of `delta` seconds.
    void advance(double delta);
    // A fixed seed makes the sparks repeatable (tests).
    void seed(quint32 value) { _rng.seed(value); }

    const QVector<Spark>& sparks() const { return _sparks; }
    bool sparks_started() const { return _started; }

    // Drawing parts, exposed for tests.
    double glow_pulse() const;
    double turn() const { return TURN_SPEED * t; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Spark _new_spark(QPointF pos);
    void _paint_rays(QPainter& painter) const;
    void _paint_glow(QPainter& painter) const;
    void _paint_sparks(QPainter& painter) const;

    QVector<Spark> _sparks;
    bool _started = false;
    QRandomGenerator _rng{0x5eed};
};

}  // namespace ui_kit
