#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <array>
#include <optional>
#include <random>
#include <vector>

#include "ui_kit/static_disc.h"

namespace platform {
class FrameClock;
}

namespace stage {

// The water spirit over the home forest's stream, node "WaterSpirit": a translucent figure
// that bobs and breathes, with a soft glow, a light on the water, a rippling reflection and
// rising bubbles from a fixed pool of 14 slots. It takes no pointer input.
class WaterSpirit : public QWidget {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "WaterSpirit";
    inline static constexpr char PICTURE[] = "ui_v022/assets/water_spirit.png";
    inline static constexpr int SLOTS = 14;
    inline static constexpr int BANDS = 18;
    inline static constexpr double LIFE_SCALE_S = 3.0;

    struct Particle {
        QPointF pos;
        QPointF vel;
        double life = 0.0;
        double phase = 0.0;
        double radius = 1.0;
        int slot = 0;
    };

    explicit WaterSpirit(QWidget* parent = nullptr);
    // `seed` fixes the random source (tests, benchmarks); the picture is the packaged one.
    void setup(platform::FrameClock* clock, std::optional<quint32> seed = std::nullopt,
               const QString& picture = {});

    void update_frame(double delta);
    void paint_spirit(QPainter& p);

    const std::vector<Particle>& particles() const { return _particles; }
    // Opacity of a particle with that much life left.
    static double particle_alpha(double life);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double _uniform(double lo, double hi);
    void _layout();

    std::mt19937 _rng;
    QImage _figure;
    double _t = 0.0;
    std::vector<Particle> _particles;
    std::array<ui_kit::StaticDisc, 3> _glows;
    std::array<ui_kit::StaticDisc, 3> _lights;
    std::array<ui_kit::StaticDisc, SLOTS> _halos;
    std::array<ui_kit::StaticDisc, SLOTS> _cores;
    QSize _last_size;
    QRectF _figure_rect;
    double _bob = 0.0;
    double _breath = 1.0;
};

}  // namespace stage
