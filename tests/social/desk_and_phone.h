#pragma once

#include <QSize>

// The two layouts the friends pictures are kept at: the wide desktop and the phone upright.
namespace social_render {

struct LayoutCase {
    const char* name;
    QSize window;
    bool phone;
};

inline const LayoutCase DESK_AND_PHONE[] = {
    {"Wide1920", {1920, 1080}, false},
    {"PhonePortrait", {390, 844}, true},
};

}  // namespace social_render
