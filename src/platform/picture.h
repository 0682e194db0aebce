#pragma once

#include <QCache>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <QString>

namespace platform {

// Draws pictures scaled into rectangles without scaling in paint: the copy at the exact
// device-pixel size is made once and kept in a small cache (least recently used out first,
// within a byte budget), so paintEvent only composes. Nearest filtering keeps pixel art
// square-edged; Smooth suits painted art.
//
// The source key names the picture (its asset path, say); an empty key uses the image's own
// cache key. Give each screen or widget its own Picture.
class Picture {
public:
    enum class Filter { Nearest, Smooth };

    static constexpr qsizetype DEFAULT_BUDGET_BYTES = 32 * 1024 * 1024;

    explicit Picture(qsizetype budget_bytes = DEFAULT_BUDGET_BYTES);

    // Draws `image` to fill `target` (in the painter's current coordinates).
    void draw(QPainter& painter, const QRectF& target, const QImage& image,
              Filter filter = Filter::Smooth, const QString& source_key = {});
    void draw(QPainter& painter, const QRectF& target, const QPixmap& pixmap,
              Filter filter = Filter::Smooth, const QString& source_key = {});

    // The copy of `image` at `size` pixels (from the cache when present).
    QPixmap scaled(const QImage& image, QSize size, Filter filter, const QString& source_key = {});

    void clear();
    int cached_count() const { return int(_cache.count()); }
    int hits() const { return _hits; }
    int misses() const { return _misses; }

private:
    template <typename MakeImage>
    QPixmap _scaled(const QString& key, QSize size, Filter filter, double dpr,
                    MakeImage make_image);
    template <typename Source>
    void _draw(QPainter& painter, const QRectF& target, const Source& source, Filter filter,
               const QString& key);

    QCache<QString, QPixmap> _cache;
    int _hits = 0;
    int _misses = 0;
};

}  // namespace platform
