#pragma once

#include <QPointF>
#include <cstdint>
#include <vector>

#include "chess/rules.h"

namespace world {

inline constexpr int CAPTURE_SPARKS = 22;
inline constexpr std::uint32_t SPARK_GOLD = 0xf2cf68;  // a White piece was taken
inline constexpr std::uint32_t SPARK_RED = 0xd64d45;   // a Black piece was taken
inline constexpr double FLASH_FALL = 3.5;              // per second
inline constexpr double SPARK_DRAG = 0.93;             // velocity kept per frame

// The capture ring and the sparks thrown from a captured piece, advanced by frame deltas.
class CaptureEffects {
public:
    struct Spark {
        QPointF position;
        QPointF velocity;
        double life = 0.0;
        std::uint32_t rgb = SPARK_GOLD;
    };

    double flash = 0.0;
    QPointF flash_pos;
    std::vector<Spark> particles;

    void spawn(QPointF point, chess::Piece victim);
    void advance(double delta);
    void clear();

    static double spark_alpha(const Spark& spark);
};

}  // namespace world
