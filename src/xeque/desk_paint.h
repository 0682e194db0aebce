#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace xeque {

// A painting surface on the processor: an RGBA image made for a reference size at a scale,
// painted with rectangles and points in design units.
class DeskCanvas {
public:
    DeskCanvas(QSizeF size, double k, QPointF origin = {});

    void fill(const QRectF& r, const QColor& colour);
    // Four bars of stroke `w` centred on the edges; each corner pixel is painted once.
    void outline(const QRectF& r, double w, const QColor& colour);
    // Row by row from `top` to `bottom`, overwriting.
    void grad(const QRectF& r, const QColor& top, const QColor& bottom);
    void diamond(QPointF centre, double hx, double hy, const QColor& colour);

    const QImage& image() const { return _img; }
    QImage& image() { return _img; }
    double k() const { return _k; }

    // The pixels a design rectangle covers, clipped to the image (may be empty).
    QRect to_pixels(const QRectF& r) const;

    static QColor darken(const QColor& c, double a);
    static QColor lighten(const QColor& c, double a);
    static QColor mix(const QColor& a, const QColor& b, double t);

private:
    QImage _img;
    QPointF _o;
    double _k;
};

// What the panel painter hands back: the texture, drawn one texture pixel per screen pixel
// into `rect` (design units, the panel grown by its margin). An empty answer (no texture)
// means this frame's builds are spent.
struct DeskPanelTex {
    QImage tex;
    QRectF rect;
    bool empty() const { return tex.isNull(); }
};

// One framed panel as asked: its place, the screen scale and its look.
struct DeskPanelLook {
    double header = 0;
    QColor border;
    bool glow = false;
    bool wine_full = false;
    QColor fill_top;
    QColor fill_bottom;
    // Not part of the key: the view always passes the same three.
    QColor wine_top;
    QColor wine_bottom;
    QColor highlight;
};

// The painter of the desktop table's framed panels: each panel painted once per size and
// look at the screen scale and kept, so a panel on every frame costs one texture draw. At
// most two are built per frame; the caller draws the rest directly until they exist.
// One painter serves the view for the whole run (it is a member, not a global).
class DeskPaint {
public:
    static constexpr double MARGIN = 4;
    static constexpr double MARGIN_GLOW = 19;
    static constexpr int BUDGET = 2;
    static constexpr int CACHE_MAX = 48;
    static constexpr double RESCALE_EPS = 0.0005;

    // `frame` is the frame counter: the budget refills whenever it changes.
    DeskPanelTex panel(const QRectF& r, double k, const DeskPanelLook& look, std::uint64_t frame);

    // Paints the panel whose own rectangle is `lr` on the canvas (also used by tests).
    static void paint_panel(DeskCanvas& c, const QRectF& lr, const DeskPanelLook& look);
    static void corners(DeskCanvas& c, const QRectF& r, const QColor& border,
                        const QColor& highlight, double s = 11);
    // The rectangle between q.x + ax·dx and q.x + bx·dx across, q.y + ay·dy and q.y + by·dy
    // down, with positive size.
    static QRectF span(QPointF q, double dx, double dy, double ax, double bx, double ay,
                       double by);
    static QString key(const QSizeF& size, double k, const DeskPanelLook& look);

    static QString hex(const QColor& c);

    int cached() const { return int(_cache.size()); }
    double scale() const { return _k; }
    int builds() const { return _builds; }

private:
    struct Entry {
        QImage tex;
        QPointF offset;
        QSizeF size;  // design units
    };
    bool _take_budget(std::uint64_t frame);

    QHash<QString, Entry> _cache;
    double _k = -1;
    std::uint64_t _frame = 0;
    bool _framed = false;
    int _left = 0;
    int _builds = 0;
};

}  // namespace xeque
