/*
 * Paints a push button from per-state looks and text colours. Setters store into arrays indexed by
 * `State` and ask for a repaint; `paintEvent` picks the state, paints its look, lays the focus
 * look over it and draws icon and text last. Focus is thus a layer, not a state that
 * `_current_state` returns. Text room comes from the normal look's margins unless margins were
 * set, so the content keeps its place when the state changes.
 */
#include "ui_kit/art_button.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "platform/node_marks.h"
#include "ui_kit/outlined_text.h"

namespace ui_kit {

namespace {

constexpr QRgb EXIT_FILL = 0xfff8dc8e;
constexpr QRgb EXIT_OUTLINE = 0xff2a1206;

// The value indexes `_looks` and `_text`, both of 5 entries; a sixth state needs both enlarged.
int index_of(ArtButton::State state)
{
    return int(state);
}

}  // namespace

ArtButton::ArtButton(QWidget* parent) : QPushButton(parent)
{
    setFlat(true);
    setAttribute(Qt::WA_Hover);
    for (QColor& c : _text) c = QColor(0xf1, 0xe6, 0xc8);
    _text[index_of(State::Disabled)] = QColor(0x8b, 0x8b, 0x80);
}

ArtButton::ArtButton(const QString& text, QWidget* parent) : ArtButton(parent)
{
    setText(text);
}

void ArtButton::set_look(State state, const Look& look)
{
    _looks[index_of(state)] = look;
    update();
}

const ArtButton::Look& ArtButton::look(State state) const
{
    return _looks[index_of(state)];
}

void ArtButton::set_text_color(State state, const QColor& colour)
{
    _text[index_of(state)] = colour;
    update();
}

QColor ArtButton::text_color(State state) const
{
    return _text[index_of(state)];
}

void ArtButton::set_outline(const QColor& colour, int width)
{
    _outline_color = colour;
    _outline_width = std::max(0, width);
    update();
}

void ArtButton::set_art_icon(const QImage& icon, int max_width, int gap)
{
    _icon = icon;
    _icon_max_width = max_width;
    _icon_gap = gap;
    update();
    // The icon changes `sizeHint`, so the layout has to be told; a repaint alone would keep the
    // old size.
    updateGeometry();
}

QImage ArtButton::plate_texture() const
{
    const Look& normal = _looks[index_of(State::Normal)];
    return normal.kind == Look::Kind::Frame ? normal.frame.image() : QImage();
}

QSize ArtButton::sizeHint() const
{
    const QFontMetricsF fm(font());
    const QMarginsF m =
        _has_content ? _content : _looks[index_of(State::Normal)].frame.content_margins();
    // With text 100 wide, side margins of 10, an outline of 3 and an icon 20 wide with a gap of 6,
    // the width comes to 100 + 20 + 6 + 26 = 152.
    double w = fm.horizontalAdvance(text()) + m.left() + m.right() + _outline_width * 2;
    double h = fm.height() + m.top() + m.bottom();
    if (!_icon.isNull()) {
        w += std::min(_icon.width(), _icon_max_width) + (text().isEmpty() ? 0 : _icon_gap);
        h = std::max(h, _icon.height() + m.top() + m.bottom());
    }
    return QSize(int(std::ceil(w)), int(std::ceil(h)));
}

QSize ArtButton::minimumSizeHint() const
{
    return sizeHint();
}

void ArtButton::enterEvent(QEnterEvent* event)
{
    _hovered = true;
    update();
    QPushButton::enterEvent(event);
}

void ArtButton::leaveEvent(QEvent* event)
{
    _hovered = false;
    update();
    QPushButton::leaveEvent(event);
}

ArtButton::State ArtButton::_current_state() const
{
    if (!isEnabled()) return State::Disabled;
    // A checked button looks pressed without being held, and pressed wins over hover.
    if (isDown() || isChecked()) return State::Pressed;
    if (_hovered || underMouse()) return State::Hover;
    return State::Normal;
}

void ArtButton::_paint_look(QPainter& painter, const Look& look, const QRectF& area) const
{
    switch (look.kind) {
        case Look::Kind::Empty:
            return;
        case Look::Kind::Frame:
            look.frame.draw(painter, area);
            return;
        case Look::Kind::Glow:
        case Look::Kind::Fill: {
            QPainterPath path;
            path.addRoundedRect(area, look.radius, look.radius);
            painter.fillPath(path, look.colour);
            return;
        }
    }
}

void ArtButton::_paint_text(QPainter& painter, const QRectF& area, State state) const
{
    const QMarginsF m =
        _has_content ? _content : _looks[index_of(State::Normal)].frame.content_margins();
    const QRectF inner = area.marginsRemoved(m);
    QColor fill = _text[index_of(state)];
    // The focus colour replaces just the normal one; hover, pressed and disabled text keep theirs.
    if (state == State::Normal && hasFocus()) fill = _text[index_of(State::Focus)];
    QColor outline = _outline_color;
    int outline_width = _outline_width;
    // Disabled and fully transparent text keep their own colours. The outline is 16 % of the
    // font's pixel size, at least 4: 40 px gives 6, 20 px gives 4, and so does a font sized in
    // points, whose pixel size reads -1.
    if (platform::has_mark(this, platform::MARK_BACK_STYLE) && state != State::Disabled &&
        fill.alpha() > 0) {
        fill = QColor(EXIT_FILL);
        outline = QColor(EXIT_OUTLINE);
        outline_width = std::max(4, int(font().pixelSize() * 0.16));
    }
    const QFontMetricsF fm(font());
    const double text_w = text().isEmpty() ? 0 : fm.horizontalAdvance(text());
    double icon_w = 0;
    QSizeF icon_size;
    if (!_icon.isNull()) {
        icon_size = QSizeF(_icon.size());
        if (_icon_max_width > 0 && icon_size.width() > _icon_max_width)
            icon_size *= _icon_max_width / icon_size.width();
        icon_w = icon_size.width() + (text().isEmpty() ? 0 : _icon_gap);
    }
    const double total = icon_w + text_w;
    // Icon, gap and text are centred as one block: a centre of 100 and a total of 80 start it at
    // 60.
    double x = inner.center().x() - total / 2.0;
    if (!_icon.isNull()) {
        painter.drawImage(
            QRectF(QPointF(x, inner.center().y() - icon_size.height() / 2.0), icon_size), _icon);
        x += icon_w;
    }
    // Transparent text is skipped, but the icon has already been drawn by now.
    if (text().isEmpty() || fill.alpha() == 0) return;
    TextLook look;
    look.font = font();
    look.fill = fill;
    look.outline = outline;
    look.outline_px = std::max(0, int(outline_width)) * 2;
    // This y is the baseline that centres the line: ascent 16 and descent 4 put it 6 below the
    // middle.
    OutlinedText::draw(painter, QPointF(x, inner.center().y() + (fm.ascent() - fm.descent()) / 2.0),
                       text(), look);
}

void ArtButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area(rect());
    const State state = _current_state();
    _paint_look(painter, _looks[index_of(state)], area);
    if (hasFocus() && state != State::Disabled)
        _paint_look(painter, _looks[index_of(State::Focus)], area);
    _paint_text(painter, area, state);
}

}  // namespace ui_kit
