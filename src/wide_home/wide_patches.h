#pragma once

#include <QRectF>
#include <array>

namespace wide_home {

// The chrome groups of the wide home that carry a background of their own: the part of the
// desk art under each group, painted at build time into its own file, so that it can travel
// with its group. Rectangles are in the desk design's units; files under the assets folder.
struct WidePatch {
    const char* key;
    QRectF source;
    const char* file;
};

inline constexpr std::array<WidePatch, 5> WIDE_PATCHES{{
    {"club", {10, 4, 354, 84}, "ui_v022/assets/home_wide_club.png"},
    // Our desk's row of seven squares lies under the Club entry.
    {"icons", {14, 100, 482, 62}, "ui_v022/assets/home_wide_icons.png"},
    {"logo", {470, 0, 732, 312}, "ui_v022/assets/home_wide_logo.png"},
    {"account", {20, 832, 354, 100}, "ui_v022/assets/home_wide_account.png"},
    {"signs", {1378, 576, 226, 268}, "ui_v022/assets/home_wide_signs.png"},
}};

}  // namespace wide_home
