#pragma once

#include <QtGlobal>

namespace hub {

// The home's text colours (0xAARRGGBB): gold headings, cream names and muted notes.
struct HomeStyle {
    static constexpr quint32 GOLD = 0xfff4ce7f;
    static constexpr quint32 CREAM = 0xfff4edda;
    static constexpr quint32 MUTED = 0xffc4cbbd;
};

}  // namespace hub
