#pragma once

#include <QColor>
#include <QImage>
#include <QPushButton>

#include "ui_kit/nine_slice.h"

namespace ui_kit {

// A push button dressed in art: a look per state (a nine-slice frame, a soft glow or
// nothing), a text colour per state, a text outline and an optional icon before the text.
// It draws everything itself (no style sheets), so kit buttons, art buttons on reference
// pages and invisible hotspots all come from it. It offers `plate_texture`, the picture its
// normal look draws with, for the back-button pulse. When it carries the mark `back_style`
// its text is drawn in the exit style (gold with a dark outline).
class ArtButton : public QPushButton {
    Q_OBJECT

public:
    enum class State { Normal, Hover, Pressed, Disabled, Focus };

    // One state's look: empty, a frame, or a rounded glow of one colour.
    struct Look {
        enum class Kind { Empty, Frame, Glow, Fill };
        Kind kind = Kind::Empty;
        NineSlice frame;
        QColor colour;      // glow or fill colour
        double radius = 0;  // glow or fill corner radius
        static Look empty() { return {}; }
        static Look of(const NineSlice& f)
        {
            Look l;
            l.kind = Kind::Frame;
            l.frame = f;
            return l;
        }
        static Look glow(const QColor& c, double r)
        {
            Look l;
            l.kind = Kind::Glow;
            l.colour = c;
            l.radius = r;
            return l;
        }
    };

    explicit ArtButton(QWidget* parent = nullptr);
    explicit ArtButton(const QString& text, QWidget* parent = nullptr);

    void set_look(State state, const Look& look);
    const Look& look(State state) const;

    void set_text_color(State state, const QColor& colour);
    QColor text_color(State state) const;
    void set_outline(const QColor& colour, int width);
    QColor outline_color() const { return _outline_color; }
    int outline_width() const { return _outline_width; }

    // Icon drawn at its own size before the text (at most `max_width` wide), `gap` before it.
    void set_art_icon(const QImage& icon, int max_width, int gap);
    const QImage& art_icon() const { return _icon; }

    // Room between the look's edge and the text; defaults to the normal frame's content
    // margins.
    void set_content_margins(const QMarginsF& margins)
    {
        _content = margins;
        _has_content = true;
        update();
    }

    // The picture the normal look draws, or a null image (the pulse's plate hook).
    Q_INVOKABLE QImage plate_texture() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    State _current_state() const;
    void _paint_look(QPainter& painter, const Look& look, const QRectF& area) const;
    void _paint_text(QPainter& painter, const QRectF& area, State state) const;

    Look _looks[5];
    QColor _text[5];
    QColor _outline_color = QColor(0, 0, 0, 140);
    int _outline_width = 0;
    QImage _icon;
    int _icon_max_width = 0;
    int _icon_gap = 0;
    QMarginsF _content;
    bool _has_content = false;
    bool _hovered = false;
};

}  // namespace ui_kit
