#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

#include "ui_kit/kept_drawing.h"
#include "ui_kit/static_disc.h"

namespace hub {

class NewsFeed;

// The banner line of the home (node `NewsTicker`): one line of the feed at a time, held
// SWAP_S, faded to the next; a line too long for its room scrolls to its end first. Drawn by
// itself on a gradient with a pulsing chevron; a press opens the news (wired by the hub).
// Time passes only while it and its parents are shown.
class NewsTicker : public QPushButton {
    Q_OBJECT

public:
    inline static constexpr double SWAP_S = 6.0;
    inline static constexpr double SCROLL_PX_S = 34.0;
    inline static constexpr double FADE_PER_S = 3.0;
    inline static constexpr double PULSE_S = 1.6;

    explicit NewsTicker(QWidget* parent = nullptr);

    void setup(NewsFeed* feed, int font_px, const QColor& top, const QColor& bottom);
    void tick(double delta);
    void _reload();

    QString current() const;
    int index() const { return _index; }
    QStringList lines() const { return _lines; }
    double opacity() const { return _opacity; }
    double scroll_offset() const { return _scroll; }
    double shown_time() const { return _shown; }
    int text_px() const;
    QRectF icon_rect() const;
    double text_room() const;
    double line_width() const;
    // The line as drawn now (for the bench: one frame's work without a window).
    void render(QPainter& p);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double _line_offset() const;
    QFont _font() const;
    void _paint_band(QPainter& p);
    void _paint_chevron(QPainter& p);

    QPointer<NewsFeed> _feed;
    int _font_px = 20;
    QColor _top{0x14, 0x22, 0x3e};
    QColor _bottom{0x0a, 0x12, 0x22};
    QStringList _lines;
    int _index = 0;
    double _shown = 0;
    double _opacity = 1.0;
    double _scroll = 0;
    double _pulse = 0;
    mutable QString _measured_text;
    mutable int _measured_px = 0;
    mutable double _measured_w = 0;
    ui_kit::KeptDrawing _band;
    ui_kit::KeptDrawing _chevron;
    ui_kit::StaticDisc _halo{32.0, QColor(0xf2, 0xc6, 0x6d)};
};

}  // namespace hub
