#pragma once

#include <QPointF>
#include <QRegion>
#include <QRectF>
#include <QSizeF>
#include <QVector>
#include <QWidget>
#include <array>
#include <random>

#include "ui_kit/static_disc.h"

namespace platform {
class FrameClock;
}

namespace stage {

// Brings the forest art behind the board to life: torch glow that flickers, embers rising
// from the four torches, glints drifting on the water, twelve fireflies around the board and
// now and then a small flock of birds. It is a child of the forest sprite (a ui_kit
// PictureNode showing WOOD_ART_PATH) and covers it; every position is in the art's own
// pixels with the origin at the art's centre, mapped onto the sprite's picture rectangle, so
// everything scales with the art. While the parent shows another picture or is not visible
// on screen nothing advances and nothing is drawn.
class AmbientLife : public QWidget {
    Q_OBJECT

public:
    static inline constexpr char WOOD_ART_PATH[] = "presentation_v019/forest_wide";
    static constexpr double ART_W = 1672;
    static constexpr double ART_H = 941;
    static inline constexpr std::array<QPointF, 4> TORCHES{
        QPointF(0.288, 0.042), QPointF(0.276, 0.551), QPointF(0.693, 0.426),
        QPointF(0.697, 0.835)};
    static inline constexpr QRectF BOARD{0.3, 0.165, 0.36, 0.615};
    static constexpr int FLY_COUNT = 12;
    static constexpr int GLINT_COUNT = 22;
    static constexpr double FIRST_FLOCK = 6.0;
    static constexpr double BIRD_MARGIN = 140.0;
    static constexpr int Z_ORDER = 12;

    struct Ember {
        QPointF pos;
        QPointF vel;
        double life = 0;
    };
    struct Glint {
        QPointF pos;
        double age = 0;
        double life = 1;
        int len = 3;
    };
    struct Fly {
        QPointF home;
        double phase = 0;
        double speed = 0.5;
        double life = 5;
        double age = 0;
    };
    struct Bird {
        QPointF pos;
        QPointF vel;
        double phase = 0;
    };

    explicit AmbientLife(QWidget* parent = nullptr);

    void bind_clock(platform::FrameClock* clock);
    // Reseeds the random source (tests); set-up seeds it at random.
    void seed(quint32 value) { _rng.seed(value); }
    // One frame of `dt` seconds; does nothing while idle.
    void advance(double dt);
    // Whether the parent shows the forest art and is visible on screen.
    bool should_run() const;

    // Art fraction (u, v) → centred art pixels.
    static QPointF art_point(double u, double v);
    // Centred art pixels → this widget's coordinates.
    QPointF to_widget(QPointF art) const;

    double time() const { return _time; }
    double next_flock() const { return _next_flock; }
    const QVector<Ember>& embers() const { return _embers; }
    const QVector<Glint>& glints() const { return _glints; }
    const QVector<Fly>& flies() const { return _flies; }
    const QVector<Bird>& birds() const { return _birds; }
    const QVector<QPointF>& water_spots() const { return _water_spots; }
    // Replaces the water table (tests; an empty table means no glints).
    void set_water_spots(const std::vector<int>& flat);
    // Torch i's flicker value.
    double flicker(int i) const;
    const QVector<ui_kit::StaticDisc>& halos() const { return _halos; }
    const QVector<ui_kit::StaticDisc>& fly_discs() const { return _fly_discs; }
    QPointF fly_position(const Fly& fly) const;
    // The firefly's fade (in and out over a second) and its pulse.
    static double fly_fade(const Fly& fly);
    double fly_pulse(const Fly& fly) const;
    // Whether a centred art point lies inside the board rectangle.
    static bool in_board(QPointF art);
    Fly new_fly();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double _rand(double lo, double hi);
    bool _chance(double p);
    void _step_embers(double dt);
    void _step_glints(double dt);
    void _step_flies(double dt);
    void _step_birds(double dt);
    void _start_flock();
    void _update_discs();
    void _follow_parent();
    QRegion _dirty_region() const;
    void _paint_glow(QPainter& p) const;
    void _paint_birds(QPainter& p) const;

    std::mt19937 _rng;
    double _time = 0;
    double _next_flock = FIRST_FLOCK;
    bool _clear_birds = false;
    QVector<Ember> _embers;
    QVector<Glint> _glints;
    QVector<QPointF> _water_spots;
    QVector<Fly> _flies;
    QVector<Bird> _birds;
    QVector<ui_kit::StaticDisc> _halos;  // big, small per torch
    QVector<ui_kit::StaticDisc> _fly_discs;
};

}  // namespace stage
