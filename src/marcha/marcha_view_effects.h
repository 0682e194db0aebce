#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <array>
#include <vector>

// The timed effects of the MARCHA REAL table as plain functions of their clock: the crown
// celebration over the board, a card's flight to the pile, and the result panel's pop, crown,
// rays and confetti. The drawing reads one state per frame; tests step the clock.
namespace marcha::effects {

// --- a crown celebration, lengths in board units ---
struct Celebration {
    bool drawn = false;
    double k = 0;
    QPointF centre;       // of the emblem
    double width = 0;     // the emblem's width before its spin
    double spin = 1;      // width factor of the spin, at least 0.04
    bool back = false;    // the back of the emblem shows
    double hold = 0;      // the board's darkening is 0.55 × this
    bool title = false;
    double title_alpha = 0;
    double title_width = 0;
    QPointF title_centre;  // shaken
    // The landing rings: radius and opacity, none before k 0.9.
    struct Ring {
        double r = 0, alpha = 0;
    };
    std::vector<Ring> rings;
    QPointF ring_centre;
};
inline constexpr double CELEB_T = 2.2;
inline constexpr double EMBLEM_W = 600;
inline constexpr double TITLE_W = 800;
// `age` seconds old, for a pawn crowned at `p`, the board's centre `centre`, clock `t`. The
// title sits below the emblem by its height: `emblem_aspect` is its height / width.
Celebration celebration(double age, QPointF p, QPointF centre, double t, double emblem_aspect);

// --- a card flying to the pile, in design units ---
struct Flight {
    bool drawn = false;
    QPointF centre;
    QSizeF size;
    double angle = 0;
};
inline constexpr double CARD_FLY = 0.45;
Flight flight(double t, const QRectF& from, const QRectF& pile);

// --- the result panel, `e` seconds since it first showed ---
// The panel's scale about its centre: an ease-out with overshoot, 1 from 0.55 s on.
double panel_scale(double e);
struct Crown {
    double lift = 0;   // above its resting place
    double alpha = 1;
    double scale = 1;
};
Crown crown(double e);

struct Ray {
    double angle = 0, length = 0;
    bool bright = false;
};
inline constexpr int RAYS = 18;
inline constexpr double RAY_WIDTH = 0.14;
std::array<Ray, RAYS> rays(double e);
// The soft disc behind the panel.
double glow_radius(double e);

struct Confetti {
    bool drawn = false;
    QPointF p;
    double angle = 0;
    double w = 0, h = 0;  // h already flipped
    QColor colour;
};
inline constexpr int CONFETTI = 90;
std::vector<Confetti> confetti(double e, double design_w, double design_h);

}  // namespace marcha::effects
