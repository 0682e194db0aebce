#include "desk_chrome/chrome_fit.h"

#include <gtest/gtest.h>

namespace desk_chrome {
namespace {

TEST(DeskChromeShift, ACornerMovesInByItsOverflowOnly)
{
    const QRectF visible(29, 16, 1614, 909);
    const struct {
        QRectF bounds;
        QPointF shift;
    } cases[] = {
        {{14, 10, 346, 78}, {15, 6}},          // cut on the left and the top
        {{1198, 5, 470, 235}, {-25, 11}},      // cut on the right and the top
        {{1388, 856, 262, 74}, {-7, -5}},      // cut on the right and the bottom
        {{600, 400, 200, 100}, {0, 0}},        // fully seen
        {{0, 400, 2000, 100}, {0, 0}},         // wider than the window: left alone
    };
    for (const auto& c : cases) {
        const QPointF got = ChromeFit::shift_into(c.bounds, visible);
        EXPECT_NEAR(got.x(), c.shift.x(), 1e-9);
        EXPECT_NEAR(got.y(), c.shift.y(), 1e-9);
    }
}

}  // namespace
}  // namespace desk_chrome
