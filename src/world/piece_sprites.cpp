/*
 * Prepares piece pictures in three stages, each cached, so that a repeated draw comes down to one
 * pixmap copy. find() looks a piece up in the table and on a miss asks the lookup for a source,
 * which _compose() paints with its shadow at source resolution. draw() then scales that picture to
 * device pixels and stores the result inside the sprite itself, through its mutable fields. Call
 * follow() before find() when the drawing fields may have changed, since a filled slot is not
 * looked up again.
 */
#include "world/piece_sprites.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace world {

// QRect's bottom-right corner is inclusive, hence the - 1. Edges at 10.4 and 30.7 round to 10 and
// 31, giving pixels 10 to 30, a width of 21.
QRect copy_pixels(const QRectF& r)
{
    const int left = int(std::lround(r.left()));
    const int top = int(std::lround(r.top()));
    return QRect(QPoint(left, top),
                 QPoint(int(std::lround(r.right())) - 1, int(std::lround(r.bottom())) - 1));
}

namespace {

// The smallest rectangle holding every pixel of `image` that is not fully clear; empty for a
// clear image.
QRect visible_box(const QImage& source)
{
    // The loop below reads scan lines as 32-bit QRgb values, so other formats are converted first.
    const QImage image = source.format() == QImage::Format_ARGB32_Premultiplied
                             ? source
                             : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The bounds start inverted; `right` still at -1 after the scan means no visible pixel was
    // found.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

// Drops the table but keeps _sprites, so going back to an earlier set can reuse its composed
// pictures.
void PieceSprites::follow(quint64 stamp)
{
    if (stamp == _stamp) return;
    _stamp = stamp;
    _table = {};
}

// White takes slots 0 to 5 and black 6 to 11 in the order of KINDS, so a black knight is 6 + 1 =
// 7.
int PieceSprites::_slot(chess::Piece piece)
{
    static constexpr char KINDS[] = "PNBRQK";
    const char* k = piece.kind ? std::find(KINDS, KINDS + 6, piece.kind) : KINDS + 6;
    if (k == KINDS + 6) return -1;
    if (piece.color == chess::WHITE) return int(k - KINDS);
    if (piece.color == chess::BLACK) return 6 + int(k - KINDS);
    return -1;
}

const PieceSprites::Sprite* PieceSprites::find(chess::Piece piece, const Lookup& lookup)
{
    const int slot = _slot(piece);
    if (slot >= 0 && _table[std::size_t(slot)].known) {
        const Entry& e = _table[std::size_t(slot)];
        return e.sprite ? &*e.sprite : nullptr;
    }
    const std::optional<Source> source = lookup(piece);
    const Sprite* sprite = source ? &_compose(*source) : nullptr;
    if (slot < 0) return sprite;
    Entry& e = _table[std::size_t(slot)];
    // A missing picture is remembered too, so the lookup is not repeated until follow() sees a new
    // stamp.
    e.known = true;
    e.sprite.reset();
    // The table holds its own copy of the sprite, so clearing _sprites in _compose() cannot
    // invalidate the pointer returned for a slot.
    if (sprite) e.sprite = *sprite;
    return e.sprite ? &*e.sprite : nullptr;
}

const PieceSprites::Sprite& PieceSprites::_compose(const Source& s)
{
    const QString key = QStringLiteral("%1:%2,%3,%4,%5:%6x%7")
                            .arg(s.image.cacheKey())
                            .arg(s.region.x())
                            .arg(s.region.y())
                            .arg(s.region.width())
                            .arg(s.region.height())
                            .arg(s.w)
                            .arg(s.h);
    const auto found = _sprites.constFind(key);
    if (found != _sprites.cend()) return *found;
    if (_sprites.size() > 96) _sprites.clear();  // old piece sets

    // The piece and its soft shadow composed once, at the source's own resolution, so each
    // frame draws one picture per piece.
    const double res = std::max(1.0, s.region.height() / s.h);
    // The box is symmetric about the piece's centre and wide enough for the wider of piece and
    // shadow. Its lower edge allows for the shadow's vertical radius of 3.
    const double half = std::max(s.w / 2.0, s.shadow_rx);
    const QRectF rect(-half, s.bottom - s.h, 2 * half,
                      std::max(s.bottom, s.shadow_below + 3.0) - (s.bottom - s.h));
    // Rounded up so that a fractional last row or column is not cut off.
    QImage image(int(std::ceil(rect.width() * res)), int(std::ceil(rect.height() * res)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is shared with the sprite.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // From here on coordinates are board units with the piece's centre at the origin, matching
        // the sprite's `rect`.
        p.scale(res, res);
        p.translate(-rect.topLeft());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgbF(0.02f, 0.01f, 0.0f, 0.28f));
        // The shadow goes first so that the piece covers it.
        p.drawEllipse(QPointF(0, s.shadow_below), s.shadow_rx, 3.0);
        p.drawImage(QRectF(-s.w / 2, s.bottom - s.h, s.w, s.h), s.image, s.region);
    }
    Sprite sprite;
    sprite.image = image;
    sprite.rect = rect;
    sprite.key = key;
    return *_sprites.insert(key, sprite);
}

void PieceSprites::draw(QPainter& painter, const Sprite& sprite, QPointF center)
{
    const QRectF target = sprite.rect.translated(center);
    if (sprite.image.isNull() || target.isEmpty()) return;
    const QTransform world = painter.combinedTransform();
    if (world.type() > QTransform::TxScale) {
        // Turned or sheared: no copy would match the pixels, so let the painter filter.
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(target, sprite.image);
        painter.restore();
        return;
    }
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QRectF logical = world.mapRect(target);
    // The combined transform yields logical pixels, so the pixel ratio is applied before rounding.
    const QRect pixels = copy_pixels(QRectF(logical.topLeft() * dpr, logical.size() * dpr));
    if (pixels.isEmpty()) return;
    Sprite::Copy* copy = nullptr;
    // Position is not part of the match, only size and ratio. A height of 50.5 gives 51 pixels
    // from 10.2 (10 to 61) but 50 from 10.6 (11 to 61), which is why a moving piece alternates
    // between two copies.
    for (Sprite::Copy& c : sprite.copies)
        if (c.size == pixels.size() && c.dpr == dpr) copy = &c;
    if (!copy) {
        copy = &sprite.copies[std::size_t(sprite.next)];
        // The slots are refilled in turn, so a third size replaces the one stored longest ago.
        sprite.next = (sprite.next + 1) % int(sprite.copies.size());
        const QImage scaled = sprite.image.size() == pixels.size()
                                  ? sprite.image
                                  : sprite.image.scaled(pixels.size(), Qt::IgnoreAspectRatio,
                                                        Qt::SmoothTransformation);
        // Only the rows and columns holding a visible pixel are kept: blending the clear
        // margin around the piece and its shadow changes no pixel. At a pixel ratio the copy
        // stays whole, so it lands exactly where the picture would.
        const QRect box = dpr == 1.0 ? visible_box(scaled) : scaled.rect();
        // A fully clear picture is stored as a null pixmap with its size, so later draws match it
        // and return without scaling again.
        copy->pixmap = box.isEmpty()
                           ? QPixmap()
                           : QPixmap::fromImage(box == scaled.rect() ? scaled : scaled.copy(box));
        copy->pixmap.setDevicePixelRatio(dpr);
        copy->offset = box.topLeft();
        copy->size = pixels.size();
        copy->dpr = dpr;
    }
    if (copy->pixmap.isNull()) return;
    const QTransform kept = painter.worldTransform();
    // The target is already in device pixels; leaving the painter's transform on would apply it
    // twice. Dividing by the ratio turns the position back into logical units.
    painter.resetTransform();
    painter.drawPixmap(QPointF(pixels.topLeft() + copy->offset) / dpr, copy->pixmap);
    painter.setTransform(kept);
}

}  // namespace world
