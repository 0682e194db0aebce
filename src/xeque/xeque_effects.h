#pragma once

#include <QImage>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace xeque {

// The motion of the table's effects, by the seconds they have run.
namespace fx {

inline constexpr double SLAM_IN = 0.22;
inline constexpr double SLAM_HOLD = 1.0;
inline constexpr double SLAM_END = 1.6;
inline constexpr double SLAM_FLASH = 0.35;
inline constexpr double SLAM_TURN = -0.06;  // radians
inline constexpr double BEAT = 0.62;

// Slams in from 3.2 times its size and settles at 0.22 s.
inline double slam_scale(double st)
{
    if (st >= SLAM_IN) return 1;
    const double k = 1 - std::max(0.0, st) / SLAM_IN;
    return 1 + 2.2 * k * k;
}

// Whole until 1 s, gone evenly by 1.6 s.
inline double slam_opacity(double st)
{
    if (st <= SLAM_HOLD) return 1;
    return std::clamp(1 - (st - SLAM_HOLD) / (SLAM_END - SLAM_HOLD), 0.0, 1.0);
}

// The announcement image's rectangle around the slam's centre: 1180 units wide (1000 in
// portrait) with the image's aspect, its middle 60 units above the centre.
inline QRectF slam_rect(const QImage& image, bool portrait)
{
    const double w = portrait ? 1000 : 1180;
    const double h = image.isNull() || image.width() <= 0 ? w * 420 / 1180
                                                          : w * image.height() / image.width();
    return {-w / 2, -h / 2 - 60, w, h};
}

// The heartbeat frame's strength at `phase_t` seconds into the clock phase.
inline double heartbeat(double phase_t)
{
    const double hb = std::pow(std::max(0.0, std::sin(2 * std::numbers::pi * phase_t / BEAT)), 6);
    return 0.1 + 0.18 * hb;
}

}  // namespace fx

}  // namespace xeque
