#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "world/board_geometry.h"
#include "world/world.h"

namespace stage::testing {

// The margin labels of a board as its window shows them: the picture of the rank digit left
// of display row `row` (0 at the top) and of the file letter under display column `column`.
struct MarginLabels {
    QImage shot;            // the window
    QWidget* window;
    world::World* board;

    // The cut of a label's place, one size for every place of its kind.
    QImage cut(const QRectF& units, const QRectF& first) const
    {
        const QPoint a = board->mapTo(window, board->to_widget(units.topLeft()).toPoint());
        const QPointF s0 = board->to_widget(first.topLeft());
        const QPointF s1 = board->to_widget(first.bottomRight());
        const QSize size(int(s1.x() - s0.x()), int(s1.y() - s0.y()));
        return shot.copy(QRect(a, size)).convertToFormat(QImage::Format_RGB32);
    }
    QImage rank(int row) const
    {
        return cut(world::BoardGeometry::rank_margin_rect(row),
                   world::BoardGeometry::rank_margin_rect(0));
    }
    QImage file(int column) const
    {
        return cut(world::BoardGeometry::file_margin_rect(column),
                   world::BoardGeometry::file_margin_rect(0));
    }

    // The light strokes of a cut: the labels are pale gold on the dark band of the frame.
    static bool ink(QRgb p) { return qGray(p) > 140; }
    // How many pixels are ink in one cut and not in the other (everything for two sizes).
    static int distance(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size() || a.isNull()) return a.width() * a.height() + 1;
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) n += ink(a.pixel(x, y)) != ink(b.pixel(x, y));
        return n;
    }
};

// White's board and Black's stand on the same art, so at one place the two pictures differ
// only where their labels do: at every place of the band Black shows another digit or letter
// than White ("1" where White has "8", "h" where it has "a"). A label that ignores the side
// gives two equal cuts.
inline void expect_turned(const MarginLabels& white, const MarginLabels& black)
{
    for (int i = 0; i < 8; ++i) {
        EXPECT_GT(MarginLabels::distance(black.rank(i), white.rank(i)), 4) << "rank row " << i;
        EXPECT_GT(MarginLabels::distance(black.file(i), white.file(i)), 4) << "file column " << i;
    }
}

}  // namespace stage::testing
