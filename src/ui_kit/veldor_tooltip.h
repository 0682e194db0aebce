#pragma once

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QWidget>

namespace ui_kit {

// The program's own tooltip: a gold title line over a wrapped cream body on a navy gradient
// with a gold border, corner gems and an optional arrow pointing at its control. It draws
// itself, ignores the pointer and measures itself when made.
class VeldorTooltip : public QWidget {
    Q_OBJECT

public:
    static constexpr char NODE_NAME[] = "VeldorTooltip";
    static constexpr QRgb NAVY_TOP = 0xff16284a;
    static constexpr QRgb NAVY_BOT = 0xff0a1428;
    static constexpr QRgb GOLD = 0xffe8b242;
    static constexpr QRgb GOLD_LT = 0xffffe2a0;
    static constexpr QRgb CREAM = 0xffefe6d2;
    static constexpr QRgb TITLE_COLOUR = 0xfff6d27a;
    static constexpr double ARROW_BAND = 8;
    static constexpr double ARROW_BASE = 22;
    static constexpr double EDGE = 6;
    static constexpr double ARROW_END_MIN = 18;
    static constexpr double TITLE_GAP = 6;

    explicit VeldorTooltip(QWidget* parent = nullptr);

    // A tooltip with that title and body, every size scaled by k, already measured.
    static VeldorTooltip* make(const QString& title, const QString& body, double k = 1.0,
                               QWidget* parent = nullptr);

    // Under `r` (arrow up) when it fits above `screen`'s bottom, else over it (arrow down).
    void place_near(const QRectF& r, const QRectF& screen, double gap = 8);
    // Left of `r`, or right of it when the left leaves less than 6 px; no arrow.
    void place_side(const QRectF& r, const QRectF& screen, double gap = 10);

    QString title;
    QString body;
    double arrow_x = -1;
    bool arrow_up = true;
    QSizeF pad{16, 10};
    int tfs = 17;
    int bfs = 15;
    double max_w = 360;

    QFont title_font() const;
    QFont body_font() const;
    // The body cut into lines by the greedy fill.
    QStringList lines() const;
    // Measures and resizes itself; returns the size.
    QSizeF measure();
    // The box: the tooltip less the arrow band.
    QRectF box_rect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _paint_shadow(QPainter& p, const QRectF& box);
    void _paint_background(QPainter& p, const QRectF& box);
    void _paint_arrow(QPainter& p, const QRectF& box);
    void _paint_border(QPainter& p, const QRectF& box);
    void _paint_gems(QPainter& p, const QRectF& box);
    void _paint_text(QPainter& p, const QRectF& box);
};

}  // namespace ui_kit
