/*
 * Fits a line of text to a measured rectangle, choosing a pixel size from the rectangle's height
 * and then shrinking or squeezing the text to its width. `make` stores the rectangle and limits,
 * then `set_text` runs `fit`, which keeps the resulting size and squeeze and places the widget.
 * Painting reuses those two results without searching again, so after changing the kind or the
 * limits, call `fit` to bring them up to date.
 */
#include "ui_kit/ref_text.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/fonts.h"
#include "ui_kit/outlined_text.h"

namespace ui_kit {

namespace {

constexpr double DEFAULT_CAP = 0.715;
constexpr double OSWALD_CAP = 0.8;
// Pixels, not a fraction: the same drop is added at every font size.
constexpr double OSWALD_DROP = 2.0;

bool is_oswald(const QString& kind)
{
    return kind == QLatin1String("oswald");
}

}  // namespace

RefText::RefText(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

RefText* RefText::make(const QString& text, const QRectF& rect, const QString& font_kind,
                       const QColor& colour, bool centred, QWidget* parent)
{
    auto* control = new RefText(parent);
    control->font_kind = font_kind;
    control->color = colour;
    control->align_center = centred;
    control->target_width = rect.width();
    control->cap_height = rect.height();
    // The rectangle and limits must be stored before `set_text`, because that call already fits
    // and places the widget.
    control->_ref_rect = rect;
    control->set_text(text);
    return control;
}

double RefText::cap_of(const QString& kind)
{
    return is_oswald(kind) ? OSWALD_CAP : DEFAULT_CAP;
}

double RefText::drop_of(const QString& kind)
{
    return is_oswald(kind) ? OSWALD_DROP : 0.0;
}

bool RefText::has_font() const
{
    // Only the "oswald" kind can lack a font; other kinds use the widget's own font.
    return !is_oswald(font_kind) || !platform::Fonts::condensed_family(600).isEmpty();
}

QFont RefText::_font_at(int size) const
{
    QFont f = is_oswald(font_kind) ? platform::Fonts::condensed_font(size, 600) : font();
    f.setPixelSize(std::max(1, size));
    return f;
}

QFont RefText::the_font() const
{
    return has_font() ? _font_at(_size) : QFont();
}

double RefText::_width_at(int size) const
{
    if (_text.isEmpty()) return 0.0;
    return QFontMetricsF(_font_at(size)).horizontalAdvance(_text);
}

void RefText::set_text(const QString& text)
{
    _text = text;
    fit();
}

void RefText::fit()
{
    // Without the font there is nothing to measure, so the last size and geometry stay, and
    // painting is skipped too.
    if (!has_font()) return;
    const double cap = cap_of(font_kind);
    // Turns the wanted capital height into a font size: 20 px at 0.715 gives 27. With no height
    // set, the start value is 64, which the next line cuts to MAX_SIZE.
    const int cap_max = cap_height > 0 ? int(std::floor(cap_height / cap)) : NO_HEIGHT_SIZE;
    int s = std::min(MAX_SIZE, std::max(cap_max, MIN_SIZE));
    // A little overrun is accepted before the text is reduced: a width of 100 allows 105.
    const double limit = target_width * 1.03 + 2.0;
    double sx = 1.0;
    if (font_kind == QLatin1String("squeeze")) {
        const double w0 = _width_at(s);
        // Text 150 wide with a limit of 105 gets 0.7. At 250 the ratio 0.42 is raised to
        // MIN_SQUEEZE, so the text may still run past the rectangle.
        if (w0 > 0 && target_width > 0) sx = std::clamp(limit / w0, MIN_SQUEEZE, 1.0);
    } else {
        while (s > MIN_SIZE && target_width > 0 && _width_at(s) > limit) --s;
    }
    // Both results must be stored before `_place`, which measures with them.
    _size = s;
    _sx = sx;
    _place();
    update();
}

// With the default outline of 3 and no bold this gives 10. It is read only when placing, so a much
// wider outline set later needs another `fit`.
int RefText::_pad() const
{
    // Roomy enough for the outlines callers usually set after `make`.
    return std::max({outline_size, bold, 8}) + 2;
}

void RefText::_place()
{
    // A control built without `make` has no rectangle and keeps the geometry its owner gave it.
    if (_ref_rect.isNull()) return;
    const int pad = _pad();
    const QFontMetricsF fm(_font_at(_size));
    const double w = std::max(_ref_rect.width(), ink_width());
    const double h =
        std::max(_ref_rect.height(), cap_of(font_kind) * _size + drop_of(font_kind) + fm.descent());
    setGeometry(QRectF(_ref_rect.topLeft() - QPointF(pad, pad), QSizeF(w + 2 * pad, h + 2 * pad))
                    .toAlignedRect());
}

double RefText::ink_width() const
{
    if (!has_font() || _text.isEmpty()) return 0.0;
    return _width_at(_size) * _sx;
}

void RefText::paintEvent(QPaintEvent*)
{
    if (!has_font() || _text.isEmpty()) return;
    QPainter painter(this);
    const QFont f = _font_at(_size);
    const double w = ink_width();
    // Where the reference rectangle lies in this widget, as last placed (an outline set after
    // `make` does not move the text).
    const QPointF origin =
        _ref_rect.isNull() ? QPointF(0, 0) : _ref_rect.topLeft() - QPointF(geometry().topLeft());
    const double box_w = _ref_rect.isNull() ? width() : _ref_rect.width();
    const double x = origin.x() + (align_center ? (box_w - w) / 2.0 : 0.0);
    // The capitals' top meets the rectangle's top: at size 20, "default" puts the baseline 14.3 px
    // below it.
    const double baseline = origin.y() + cap_of(font_kind) * _size + drop_of(font_kind);
    TextLook look;
    look.font = f;
    look.fill = color;
    look.outline = outline;
    look.outline_px = outline_size * 2.0;
    look.shadow = QColor(0, 0, 0, 140);
    look.shadow_outlined = false;
    look.shadow_over_outline = true;
    look.bold_px = bold * 2.0;
    look.squeeze = std::min(1.0, _sx);
    OutlinedText::draw(painter, QPointF(x, baseline), _text, look);
}

}  // namespace ui_kit
