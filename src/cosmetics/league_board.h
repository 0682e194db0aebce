#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QStringView>

namespace cosmetics {

// The ornamented frame the board puts around itself under the league themes (those whose
// catalog entry has `free_arena`), coloured from the theme's `rim`. It is drawn in the
// caller's units, behind the squares: a dark band 18 units wide around the square of squares,
// three outlines, an ornament on each corner and a mark above and below every column, the
// ornaments and marks chosen by the theme id.
class LeagueBoard {
public:
    static constexpr double MARGIN = 18.0;  // the frame's reach outside the squares
    static constexpr QRgb FILL = 0x101821;
    static constexpr double MARK_OFFSET = 12.0;  // the column marks, outside the squares

    LeagueBoard() = delete;

    // `origin` is the squares' top-left corner and `side` their side.
    static void draw_frame(QPainter& canvas, QPointF origin, double side, QStringView theme,
                           const QColor& accent);

    // The accent with each colour channel multiplied by 1 - percent / 100.
    static QColor darkened(const QColor& accent, double percent);
};

}  // namespace cosmetics
