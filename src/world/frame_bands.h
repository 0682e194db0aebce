#pragma once

#include <QRect>
#include <vector>

namespace world {

// The parts of `area` outside `hole`, as at most four rectangles that do not overlap: the
// rows above and below the hole, then the columns left and right of it. Whole pixels, so a
// picture clipped to each in turn lands exactly where it would in one piece.
struct FrameBands {
    static std::vector<QRect> around(const QRect& hole, const QRect& area)
    {
        std::vector<QRect> out;
        const QRect bands[] = {
            QRect(QPoint(area.left(), area.top()), QPoint(area.right(), hole.top() - 1)),
            QRect(QPoint(area.left(), hole.bottom() + 1), QPoint(area.right(), area.bottom())),
            QRect(QPoint(area.left(), hole.top()), QPoint(hole.left() - 1, hole.bottom())),
            QRect(QPoint(hole.right() + 1, hole.top()), QPoint(area.right(), hole.bottom())),
        };
        for (const QRect& b : bands) {
            const QRect part = b & area;
            if (!part.isEmpty()) out.push_back(part);
        }
        return out;
    }
};

}  // namespace world
