#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>

class QPainter;

namespace ui_kit {

// How an outlined text looks. Widths are pen widths in logical pixels: the outline reaches
// half of it past the letters' edge, rounded at every corner.
struct TextLook {
    QFont font;
    QColor fill = QColor(0xf4, 0xed, 0xda);
    QColor outline;  // invalid or transparent: no outline
    double outline_px = 0;
    // A copy of the letters in `shadow` moved by `shadow_offset`, outlined too when
    // `shadow_outlined`; under the outline, or between the outline and the fill when
    // `shadow_over_outline`.
    QColor shadow;
    QPointF shadow_offset{0, 1};
    bool shadow_outlined = true;
    bool shadow_over_outline = false;
    // A soft halo of `glow` reaching `glow_px` past the outline.
    QColor glow;
    double glow_px = 0;
    double bold_px = 0;    // a stroke in the fill colour that thickens the letters
    double squeeze = 1.0;  // horizontal scale of the whole text
};

// The one painter of outlined text. Each text is drawn once, at the device's pixel ratio and
// the painter's scale, into a picture kept in a small shared cache; later frames only copy
// that picture. The outline is the letters spread by its radius rather than a stroke around
// every glyph's curves, which costs a hundred times more.
class OutlinedText {
public:
    // A drawn text: the picture and where its top-left corner lies from the text's origin
    // (the start of the baseline), in the picture's logical pixels.
    struct Sprite {
        QImage image;
        QPointF offset;
        bool isNull() const { return image.isNull(); }
    };

    // Draws `text` with its origin at `origin` (the start of its baseline). The picture is
    // placed on whole device pixels, so it is copied, never resampled.
    static void draw(QPainter& painter, const QPointF& origin, const QString& text,
                     const TextLook& look);
    // The picture for `text` drawn at `scale` device pixels per logical pixel.
    static Sprite sprite(const QString& text, const TextLook& look, double scale = 1.0);
    // The picture `draw` makes for `text` under a painter scaled by `sx`, `sy` on a device of
    // `dpr` pixels a logical pixel (`sprite`'s at `scale`: dpr = scale, sx = sy = 1), made a
    // share of its copies a call over `steps` calls, the same pixels as at once; true once it
    // is kept. One picture is made so at a time: asking for another starts that one afresh.
    static bool warm(const QString& text, const TextLook& look, double dpr, double sx, double sy,
                     int steps);
    // The text's advance, squeeze included.
    static double advance(const QString& text, const TextLook& look);

    // The cache, for tests and benches: pictures kept, pictures drawn so far, emptying it.
    static int cached();
    static qint64 drawn();
    static void clear();
    // The cache's budget in bytes; the least recently used pictures go first.
    static constexpr qint64 BUDGET_BYTES = 48ll * 1024 * 1024;
};

}  // namespace ui_kit
