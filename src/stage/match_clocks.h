#pragma once

#include <QRectF>
#include <QString>
#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui_kit/clock_face.h"

namespace platform {
class FrameClock;
}

namespace stage {

// Both chess clocks of a timed bot match: the opponent's by the board's top edge, the
// player's by its bottom edge, each in the shared clock face (ui_kit::ClockFace); bare, only
// the times show, on plates a skin paints. It covers its parent and takes no pointer input;
// the plates are rectangles in that parent's coordinates.
class MatchClocks : public QWidget {
    Q_OBJECT

public:
    static constexpr qint64 LOW_MS = 30000;

    struct Side {
        qint64 ms = 0;
        bool running = false;
        bool operator==(const Side&) const = default;
    };
    struct Reading {
        Side top;     // the opponent
        Side bottom;  // the player
        bool operator==(const Reading&) const = default;
    };

    explicit MatchClocks(QWidget* parent = nullptr);

    // "mm:ss", the seconds rounded up so a clock shows a second until it has fully run out;
    // minutes take more digits when needed.
    static QString format(qint64 ms);
    static bool low(qint64 ms) { return ui_kit::ClockFace::low(ms); }

    // What the clocks read now; none hides them (no timed match).
    std::function<std::optional<Reading>()> source;
    QRectF top_rect;
    QRectF bottom_rect;
    bool bare = false;
    int bare_font_px = 0;  // the bare time's size (0: from the plate's height)

    // Reads the source on every frame, redrawing when the shown times change and while a
    // clock runs (its hourglass rocks and its glow pulses).
    void bind_clock(platform::FrameClock* clock);
    // Reads the source now; shows or hides itself by it. Returns what it shows.
    std::optional<Reading> refresh(double delta = 0.0);
    std::optional<Reading> shown() const { return _shown; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _paint_plate(QPainter& p, const QRectF& rect, const Side& side);

    struct Cached {
        QString key;
        QImage image;
    };
    Cached _cached[2];
    std::optional<Reading> _shown;
    QRectF _drawn_top;  // the plates where a bare clock last drew
    QRectF _drawn_bottom;
    double _pulse = 0.0;
};

}  // namespace stage
