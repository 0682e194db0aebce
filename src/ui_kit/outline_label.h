#pragma once

#include <QColor>
#include <QLabel>

#include "ui_kit/kept_drawing.h"
#include "ui_kit/outlined_text.h"

class QPainter;

namespace ui_kit {

// A one- or multi-line text label with an outline (and an optional soft drop shadow) drawn
// around the letters, the way the game's art labels look. Text is always plain text: outside
// text never turns into markup. Alignment, word wrap and font come from QLabel; the text
// colour is the palette's WindowText (set_color sets it).
class OutlineLabel : public QLabel {
    Q_OBJECT

public:
    explicit OutlineLabel(QWidget* parent = nullptr);
    explicit OutlineLabel(const QString& text, QWidget* parent = nullptr);

    void set_color(const QColor& colour);
    QColor color() const;

    void set_outline(const QColor& colour, int width);
    QColor outline_color() const { return _outline_color; }
    int outline_width() const { return _outline_width; }

    // A shadow: the text in `colour` drawn `offset` lower and to the right, under the outline.
    void set_shadow(const QColor& colour, QPoint offset);
    void clear_shadow()
    {
        _shadow_color = QColor();
        update();
    }

    // Clips text to the label's rectangle (on by default); off lets glyphs run past it.
    void set_clip(bool clip)
    {
        _clip = clip;
        update();
    }

    // The label's look, for drawing its text elsewhere the same way.
    TextLook look() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _paint(QPainter& painter);

    KeptDrawing _kept;
    QColor _outline_color = QColor(0, 0, 0, 140);
    int _outline_width = 0;
    QColor _shadow_color;
    QPoint _shadow_offset{0, 1};
    bool _clip = true;
};

}  // namespace ui_kit
