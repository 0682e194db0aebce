#pragma once

#include <array>
#include <string_view>

namespace monetization {

// The art frames and the hole of each picture, as fractions of the picture: left, top,
// width, height. The frame painter and the frame widget both read this table.
struct FrameHole {
    std::string_view id;
    double left;
    double top;
    double width;
    double height;
};

inline constexpr std::array<FrameHole, 21> FRAME_HOLES{{
    {"elo_madeira", 0.1311, 0.2052, 0.7359, 0.6622},
    {"elo_ferro", 0.1631, 0.2031, 0.6728, 0.6337},
    {"elo_bronze", 0.1371, 0.2074, 0.7248, 0.6542},
    {"elo_prata", 0.1622, 0.2537, 0.6756, 0.6127},
    {"elo_ouro", 0.1568, 0.2255, 0.6893, 0.6305},
    {"elo_platina", 0.1415, 0.1766, 0.7170, 0.6595},
    {"elo_esmeralda", 0.1323, 0.2115, 0.7365, 0.6595},
    {"elo_diamante", 0.1568, 0.2293, 0.6854, 0.6337},
    {"elo_mestre", 0.1544, 0.2318, 0.6912, 0.6376},
    {"elo_challenger", 0.1806, 0.2467, 0.6379, 0.5979},
    {"elo_grande_mestre", 0.1672, 0.2635, 0.6656, 0.6225},
    {"m_safira_real", 0.1958, 0.2509, 0.6064, 0.5901},
    {"m_ametista_real", 0.1513, 0.2213, 0.6963, 0.6431},
    {"m_diamante_dourado", 0.1747, 0.2860, 0.6538, 0.5954},
    {"m_esmeralda_real", 0.1749, 0.2635, 0.6502, 0.5871},
    {"m_chama_eterna", 0.1833, 0.2707, 0.6335, 0.5864},
    {"m_brasa", 0.1779, 0.2419, 0.6452, 0.6347},
    {"m_rubi_real", 0.1818, 0.2531, 0.6474, 0.6141},
    {"m_noite_estrelada", 0.1848, 0.2669, 0.6273, 0.5870},
    {"m_diamante_prata", 0.1480, 0.2435, 0.7052, 0.6351},
    {"m_marmore_esmeralda", 0.1657, 0.2572, 0.6687, 0.6228},
}};

// Every art frame picture is painted at this size.
inline constexpr int FRAME_ART_SIZE = 256;

}  // namespace monetization
