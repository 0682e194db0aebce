#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <algorithm>
#include <functional>

#include "ui_kit/outlined_text.h"
#include <vector>

class QPainter;

namespace xeque {

class XequeUi;

inline constexpr QRgb EDGE_DARK = 0xff120a06;
inline constexpr QRgb PANEL_BORDER = 0xffe8b242;
inline constexpr QRgb PANEL_TOP = 0xff13264d;
inline constexpr QRgb PANEL_BOTTOM = 0xff0a1631;
inline constexpr QRgb IVORY = 0xfff6ecd2;
inline constexpr QRgb BROWN = 0xff2a1505;
inline constexpr int FIT_CACHE_MAX = 512;
inline constexpr int RING_CACHE_MAX = 48;
inline constexpr int GLOW_M = 34;

// Multipliers of a picture's colours (above 1 brightens) and its opacity.
struct Tint {
    double r = 1, g = 1, b = 1, a = 1;
};

// The drawing primitives of the XEQUE table view, in design units under the painter's current
// transform (design → window). One painter is bound per drawing; the caches (fitted sizes,
// rings, tinted copies) live as long as the view.
class ViewDraw {
public:
    explicit ViewDraw(XequeUi& ui) : _ui(ui) {}

    // Bound for one drawing, with the window pixels per design unit.
    void begin(QPainter* painter, double k);
    void end() { _p = nullptr; }
    // A new frame: its budget for exact copies refills.
    void next_frame() { _exact_spent = 0; }
    QPainter& p() const { return *_p; }
    double k() const { return _k; }
    XequeUi& ui() const { return _ui; }

    // --- text ---
    QFont font(const QString& key, double size) const;
    double tw(const QString& text, const QString& key, double size) const;
    // Baseline at `pos`; with `width` > 0 aligned in that width (Qt::AlignLeft, AlignHCenter,
    // AlignRight). An outline > 0 is drawn first, under the letters.
    void text(const QString& text, QPointF pos, const QString& key, double size, QColor colour,
              double width = -1, Qt::Alignment align = Qt::AlignLeft, double outline = 0,
              QColor outline_colour = QColor::fromRgba(EDGE_DARK));
    // The look `text` draws a text of `key` at `size` in with those colours and outline.
    ui_kit::TextLook look(const QString& key, double size, QColor colour, double outline = 0,
                          QColor outline_colour = QColor::fromRgba(EDGE_DARK)) const;
    // The largest size not above `size` (and not below 9) at which the text fits `room`.
    double fit(const QString& text, const QString& key, double size, double room);
    // "a *b* c": the starred parts in `highlight`, the line centred on centre.x, baseline y.
    void rich(const QString& text, QPointF centre, const QString& key, double size, QColor colour,
              QColor highlight);
    double rich_width(const QString& text, const QString& key, double size) const;

    // --- shapes ---
    void stair(const QRectF& r, double d, QColor colour);
    void panel(const QRectF& r, QColor border = QColor::fromRgba(PANEL_BORDER), bool glow = false,
               QColor top = QColor::fromRgba(PANEL_TOP), QColor bottom = QColor::fromRgba(PANEL_BOTTOM));
    void chip(const QRectF& r, const QString& label, QColor fill, QColor border, QColor text_colour,
              double size = 18);
    void arrow(QPointF pos, QColor colour);
    // A smooth outline from a ring picture at twice the resolution (48 kept).
    void rect_aa(const QRectF& r, QColor colour, double stroke);
    // A soft halo around the rectangle, clear inside it.
    void glow(const QRectF& r, QColor colour, double spread = 14);

    // --- pictures ---
    // Centred on `centre` at the picture's pixel size × scale; `tint` multiplies its colours
    using Tint = xeque::Tint;
    void tex_center(const QImage& image, QPointF centre, double scale, double rotation = 0,
                    Tint tint = {});
    // Drawn into `r`, from a copy made for its size on screen.
    void tex_rect(const QImage& image, const QRectF& r, Tint tint = {});
    // Nine-sliced: cut `m` pixels from each edge, corners drawn m × sm units.
    void nine(const QImage& image, const QRectF& r, double m, double sm, Tint tint = {});
    // A copy of `image` with its colours multiplied (kept while the view lives, 96 at most).
    QImage tinted(const QImage& image, Tint tint);
    // The colours multiplied as `tinted` does, on no cache (any thread may use it).
    static QImage tint_pixels(const QImage& image, Tint tint);
    // One premultiplied pixel as `tint_pixels` colours it.
    static QRgb tint_pixel(QRgb c, Tint t)
    {
        const int a = qAlpha(c);
        return qRgba(std::min(a, int(qRed(c) * t.r)), std::min(a, int(qGreen(c) * t.g)),
                     std::min(a, int(qBlue(c) * t.b)), a);
    }
    // The picture shrunk for its size on screen (the crisp copy).
    QPixmap crisp(const QImage& image, QSizeF on_screen);
    // The size `crisp` copies a picture to for `on_screen`, empty when it draws the picture.
    static QSizeF _crisp_level(const QImage& image, QSizeF on_screen);
    // The same copy made a band of rows a call: true once it is made.
    bool crisp_in_bands(const QImage& image, QSizeF on_screen, int bands);

    // --- hits ---
    void hit(const QRectF& r, const QString& id);

    // --- buttons ---
    void button_gold(const QRectF& r, const QString& label, const QString& id, bool enabled = true,
                     double size = 44);
    void button_dark(const QRectF& r, const QString& label, const QString& id, double size = 40);
    void square_button(const QRectF& r, const QString& glyph, const QString& id);
    void sound_button(const QRectF& r, const QString& kind);
    void fullscreen_button(const QRectF& r, bool on);

    // The window area this drawing repaints (device pixels); pictures wholly outside it are
    // skipped.
    void set_area(const QRegion& area) { _area = area; }
    // Pictures drawn scaled or turned are smoothed (the default).
    void set_smooth(bool on) { _smooth = on; }
    // True when a design rectangle, under the current transform, misses the repainted area.
    bool outside(const QRectF& r) const;
    // Draws a picture made at device pixels with its top-left at the design point, unscaled.
    void blit(const QImage& device_image, QPointF design_top_left);
    // The transform is a plain scale and shift (no rotation), so device pictures can be copied.
    bool axis_aligned() const;
    // Draws `draw` (design units, within `outer`) through a picture kept at its size on screen,
    // from the second time the same key and size are drawn: panels, halos and the pile are
    // the same frame after frame.
    void kept(const QString& key, const QRectF& outer, const std::function<void()>& draw);

    // For tests and benches.
    int fit_cached() const { return int(_fit.size()); }
    int rings_cached() const { return int(_rings.size()); }
    int kept_cached(const QString& prefix) const
    {
        int n = 0;
        for (auto it = _kept.cbegin(); it != _kept.cend(); ++it) n += it.key().startsWith(prefix);
        return n;
    }
    void forget_kept()
    {
        _kept.clear();
        _kept_seen.clear();
    }
    static QImage glow_texture();
    static QImage ring_texture(double w, double h, double stroke);

private:
    void _square_frame(const QRectF& r, const QString& id);
    void _panel(const QRectF& r, QColor border, bool glow, QColor top, QColor bottom);

    XequeUi& _ui;
    QPainter* _p = nullptr;
    double _k = 1;
    QHash<QString, double> _fit;
    // Measuring a line shapes it again each time; the same lines are measured every frame.
    mutable QHash<QString, double> _widths;
    QHash<QString, QImage> _rings;
    QHash<QString, QImage> _tints;
    QImage _glow;
    QHash<QString, QImage> _glows;
    QRegion _area;
    bool _smooth = true;
    QHash<QString, QPixmap> _pixmaps;
    // Copies at the exact size on screen of pictures drawn at one size frame after frame,
    // copied pixel for pixel; a size is kept from its second drawing on, so a picture that
    // grows or shrinks every frame makes none.
    QHash<QString, QImage> _exact;
    QHash<QString, int> _sizes_seen;
    // Source pixels resized for exact copies this frame. A match's first frames meet every
    // size at once; past the budget the rest wait for the next frames, drawn as before
    // meanwhile, so no frame makes them all; a copy of a large picture is made a band of rows
    // a frame. The desktop table only: the phone tables, smaller, make theirs on the second
    // drawing.
    static constexpr qint64 EXACT_PX_PER_FRAME = 200'000;
    qint64 _exact_spent = 0;
    // Whether a copy of `cost` source pixels fits this frame's budget (taking it when it does).
    bool _spend(qint64 cost);
    // The exact copy being made in bands.
    struct ExactRows {
        QString key;
        QImage source;  // premultiplied once
        QImage rows;
        int next = 0, bands = 0;
    };
    ExactRows _exact_rows;
    // The exact copy of `source` at `px` made, or a band more of it; null until it is whole.
    QImage _exact_within_budget(const QString& key, const QImage& source, QSize px);
    // The exact copy of `image` at `px` made ahead on the art's workers, kept under `key`;
    // the end when none was made.
    QHash<QString, QImage>::const_iterator _adopt_exact(const QString& key, const QImage& image, QSize px);
    QPixmap _pixmap_of(const QImage& image);
    QHash<QString, QImage> _kept;
    QHash<QString, int> _kept_seen;
};

}  // namespace xeque
