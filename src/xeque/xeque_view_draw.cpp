/*
 * Draws text, panels, pictures and buttons for the table view through one borrowed painter, in
 * design units that its transform maps to window pixels. A drawing starts with begin, which binds
 * the painter the drawing calls rely on; the buttons are built from the text, shape and picture
 * primitives and also register their hit areas. Costly results are kept in hash caches that are
 * emptied whole once they pass a limit, so a lost entry is simply made again. Pictures shown at a
 * steady size move from a scaled drawing to a copy made for their exact pixels, with the work per
 * frame limited on the desktop table.
 */
#include "xeque/xeque_view_draw.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "party/table_host.h"
#include "platform/lanczos.h"
#include "ui_kit/crisp_tex.h"
#include "ui_kit/fullscreen_control.h"
#include "ui_kit/mode_sound.h"
#include "ui_kit/nine_slice.h"
#include "ui_kit/outlined_text.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view_desk.h"
#include "xeque/xeque_view_desk_pieces.h"

namespace xeque {

namespace {

constexpr int TINTS_MAX = 96;
constexpr int PIXMAPS_MAX = 64;

// The opacity t.a is left out because tinting never touches it; callers apply it on the painter.
// Factors are told apart to three decimals, so 1.0801 and 1.0804 share one copy.
QString tint_key(const QImage& image, const ViewDraw::Tint& t)
{
    return QStringLiteral("%1_%2_%3_%4")
        .arg(image.cacheKey())
        .arg(t.r, 0, 'f', 3)
        .arg(t.g, 0, 'f', 3)
        .arg(t.b, 0, 'f', 3);
}

}  // namespace

void ViewDraw::begin(QPainter* painter, double k)
{
    _p = painter;
    // Kept above zero so that the factor stays a usable positive scale even when a collapsed
    // window yields 0.
    _k = std::max(1e-6, k);
}

// --- text ---

QFont ViewDraw::font(const QString& key, double size) const
{
    // An unknown key falls back to the "ui" font. The pixel size is a whole number of at least 1,
    // since Qt refuses a pixel size of zero or less; 18.4 and 17.6 both become 18.
    QFont f = _ui.fonts.value(key, _ui.fonts.value(QStringLiteral("ui")));
    f.setPixelSize(std::max(1, int(std::lround(size))));
    return f;
}

double ViewDraw::tw(const QString& text, const QString& key, double size) const
{
    // The measured width depends on font, size and text, so all three form the key. The const
    // method can fill the cache because _widths is mutable.
    QString cache_key = key;
    cache_key += QLatin1Char('|') + QString::number(size) + QLatin1Char('|') + text;
    if (auto it = _widths.constFind(cache_key); it != _widths.constEnd()) return *it;
    const double w = QFontMetricsF(font(key, size)).horizontalAdvance(text);
    if (_widths.size() > FIT_CACHE_MAX) _widths.clear();
    _widths.insert(cache_key, w);
    return w;
}

void ViewDraw::text(const QString& text, QPointF pos, const QString& key, double size,
                    QColor colour, double width, Qt::Alignment align, double outline,
                    QColor outline_colour)
{
    if (text.isEmpty() || !_p) return;
    // Text wholly outside a partial repaint is skipped (a generous box around the line).
    if (!_area.isEmpty() &&
        outside(QRectF(pos.x() - outline - 4, pos.y() - 1.3 * size - outline,
                       (width > 0 ? width : 0.8 * size * text.size()) + 2 * outline + 8, 1.7 * size + 2 * outline))) {
        return;
    }
    if (width > 0) {
        // pos is the left end of the width until here. In a width of 100, a text 60 wide moves
        // right by 20 when centred and by 40 when aligned right; left alignment needs no shift.
        const double w = tw(text, key, size);
        if (align & Qt::AlignHCenter) pos.rx() += (width - w) / 2;
        else if (align & Qt::AlignRight) pos.rx() += width - w;
    }
    // Every text goes through the shared painter of texts, which keeps each one drawn once at
    // its size on screen.
    ui_kit::OutlinedText::draw(*_p, pos, text, look(key, size, colour, outline, outline_colour));
}

ui_kit::TextLook ViewDraw::look(const QString& key, double size, QColor colour, double outline,
                                QColor outline_colour) const
{
    ui_kit::TextLook look;
    look.font = font(key, size);
    look.fill = colour;
    if (outline > 0) {
        look.outline = outline_colour;
        // The look's width is a pen's: half of it lies past the letters.
        look.outline_px = 2 * outline;
    }
    return look;
}

// Scales the size by room over width, then steps down by 1 while the real measure is still too
// wide, because glyph widths do not scale exactly with size. A text 200 wide at size 40 in a room
// of 150 starts at 30. The search stops at 9, where the text may still be wider than the room, and
// a size of 9 or less comes back unchanged.
double ViewDraw::fit(const QString& text, const QString& key, double size, double room)
{
    if (size <= 9) return size;
    // The text is filled in last, so a percent sign followed by a digit inside it cannot be taken
    // for a placeholder by a later arg call.
    const QString cache_key = QStringLiteral("%1|%2|%3|%4")
                                  .arg(key)
                                  .arg(size)
                                  .arg(room, 0, 'f', 2)
                                  .arg(text);
    if (auto it = _fit.constFind(cache_key); it != _fit.constEnd()) return *it;
    double out = size;
    const double w = tw(text, key, size);
    if (w > room) {
        out = std::clamp(std::floor(size * room / std::max(1e-6, w)), 9.0, size - 1);
        while (out > 9 && tw(text, key, out) > room) out -= 1;
        out = std::clamp(out, 9.0, size);
    }
    if (_fit.size() > FIT_CACHE_MAX) _fit.clear();
    _fit.insert(cache_key, out);
    return out;
}

double ViewDraw::rich_width(const QString& text, const QString& key, double size) const
{
    double total = 0;
    // Measures the parts without their stars, exactly as rich draws them, so that the centring
    // there comes out right.
    for (const QString& part : text.split(QLatin1Char('*'))) total += tw(part, key, size);
    return total;
}

void ViewDraw::rich(const QString& text, QPointF centre, const QString& key, double size,
                    QColor colour, QColor highlight)
{
    const QStringList parts = text.split(QLatin1Char('*'));
    double x = centre.x() - rich_width(text, key, size) / 2;
    for (int i = 0; i < parts.size(); ++i) {
        // Odd parts lie between stars. A line that opens with a star still works, since the split
        // gives an empty part first: "*b* c" becomes "", "b", " c", and "b" keeps index 1. The
        // call is written with this-> because the parameter named text hides the method.
        this->text(parts[i], QPointF(x, centre.y()), key, size, i % 2 ? highlight : colour);
        x += tw(parts[i], key, size);
    }
}

// --- shapes ---

void ViewDraw::stair(const QRectF& r, double d, QColor colour)
{
    if (outside(r)) return;
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const QPolygonF shape({{x + 2 * d, y},         {x + w - 2 * d, y},     {x + w - 2 * d, y + d},
                           {x + w - d, y + d},     {x + w - d, y + 2 * d}, {x + w, y + 2 * d},
                           {x + w, y + h - 2 * d}, {x + w - d, y + h - 2 * d},
                           {x + w - d, y + h - d}, {x + w - 2 * d, y + h - d},
                           {x + w - 2 * d, y + h}, {x + 2 * d, y + h},     {x + 2 * d, y + h - d},
                           {x + d, y + h - d},     {x + d, y + h - 2 * d}, {x, y + h - 2 * d},
                           {x, y + 2 * d},         {x + d, y + 2 * d},     {x + d, y + d},
                           {x + 2 * d, y + d}});
    // Every edge runs along an axis: drawn without smoothing, which costs a tenth.
    const bool aa = _p->testRenderHint(QPainter::Antialiasing);
    _p->setRenderHint(QPainter::Antialiasing, false);
    _p->setPen(Qt::NoPen);
    _p->setBrush(colour);
    _p->drawPolygon(shape);
    _p->setRenderHint(QPainter::Antialiasing, aa);
}

// The key must name everything the drawing depends on besides its pixel size, such as colours and
// hover, or a stale picture is shown. The first sighting draws directly and only marks the size,
// the second renders into an image, and later ones copy it. Under a turned or mirrored transform
// nothing is kept. The callback must draw through this object's _p, which is redirected while the
// image is made.
void ViewDraw::kept(const QString& key, const QRectF& outer, const std::function<void()>& draw)
{
    if (outside(outer)) return;
    if (!axis_aligned()) {
        draw();
        return;
    }
    const QTransform world = _p->worldTransform();
    const QRectF dev = world.mapRect(outer);
    // The corner is rounded down and the far side up, with one pixel to spare, so no partly
    // covered edge is cut off. A span from 10.3 to 50.2 starts at 10 and gets 51 - 10 + 1 = 42
    // pixels.
    const QPoint at(int(std::floor(dev.left())), int(std::floor(dev.top())));
    const QSize px(int(std::ceil(dev.right())) - at.x() + 1, int(std::ceil(dev.bottom())) - at.y() + 1);
    const QString full = QStringLiteral("%1|%2x%3").arg(key).arg(px.width()).arg(px.height());
    auto it = _kept.constFind(full);
    if (it == _kept.constEnd()) {
        if (_kept_seen.value(full) == 0) {
            if (_kept_seen.size() > 512) _kept_seen.clear();
            _kept_seen[full] = 1;
            draw();
            return;
        }
        QImage img(px, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter q(&img);
        q.setRenderHints(_p->renderHints());
        // The shift comes after the world transform, so it is in device pixels and moves the
        // picture's corner to the image's origin.
        q.setTransform(world * QTransform::fromTranslate(-at.x(), -at.y()));
        QPainter* was = _p;
        const QRegion area = _area;
        // The repaint area is in window pixels and means nothing inside the image. Left in place,
        // it would make outside() skip parts, and the gaps would stay in the kept picture.
        _area = QRegion();
        _p = &q;
        draw();
        _p = was;
        _area = area;
        q.end();
        // The clearing comes before the insertion so that the iterator used below still points at
        // a live entry.
        if (_kept.size() > 96) _kept.clear();
        it = _kept.insert(full, img);
    }
    _p->save();
    _p->resetTransform();
    // Only the transform was reset, so the caller's opacity and clip still apply to the copied
    // picture.
    _p->drawImage(at, *it);
    _p->restore();
}

void ViewDraw::panel(const QRectF& r, QColor border, bool glow, QColor top, QColor bottom)
{
    const QString key = QStringLiteral("panel_%1_%2_%3_%4_%5_%6")
                            .arg(r.width())
                            .arg(r.height())
                            .arg(border.rgba())
                            .arg(glow)
                            .arg(top.rgba())
                            .arg(bottom.rgba());
    // The margin of 20 holds the widest halo step, 4 + 3 * 4 = 16 units, and the 3-unit dark edge.
    // The position is not in the key, so equal panels in different places share one picture.
    kept(key, r.adjusted(-20, -20, 20, 20), [=] { _panel(r, border, glow, top, bottom); });
}

void ViewDraw::_panel(const QRectF& r, QColor border, bool glow, QColor top, QColor bottom)
{
    if (glow) {
        // Five shapes grow from 4 to 16 units past the edge while their alpha falls from 0.13 to
        // 0.042. They overlap, so the light is strongest next to the panel and fades outward.
        for (int i = 0; i < 5; ++i) {
            QColor c = border;
            c.setAlphaF(float(0.13 - 0.022 * i));
            const double g = 4 + 3 * i;
            stair(r.adjusted(-g, -g, g, g), 3, c);
        }
    }
    stair(r.adjusted(-3, -3, 3, 3), 3, QColor::fromRgba(EDGE_DARK));
    stair(r, 3, border);
    const QRectF inner = r.adjusted(3, 3, -3, -3);
    stair(inner, 2, bottom);
    // Inset by the same 2 units as the step of the stair below it, so the square corners of the
    // gradient land on the inner steps and do not stick out of the cut corners.
    const QRectF fill = inner.adjusted(2, 2, -2, -2);
    QLinearGradient grad(fill.topLeft(), fill.bottomLeft());
    grad.setColorAt(0, top);
    grad.setColorAt(1, bottom);
    _p->fillRect(fill, grad);
    // A one-unit highlight along the top, held 6 units in from each side because the stair's top
    // edge begins there (two steps of 3).
    _p->fillRect(QRectF(r.left() + 6, r.top(), r.width() - 12, 1), QColor::fromRgbF(1, 0.95f, 0.7f, 0.55f));
}

void ViewDraw::chip(const QRectF& r, const QString& label, QColor fill, QColor border,
                    QColor text_colour, double size)
{
    if (outside(r.adjusted(-1, -1, 1, 1))) return;
    _p->fillRect(r.adjusted(-1, -1, 1, 1), QColor::fromRgba(EDGE_DARK));
    _p->fillRect(r, border);
    _p->fillRect(r.adjusted(2, 2, -2, -2), fill);
    // The label gets 5 units of room on each side. The baseline then sits 0.36 of the fitted size
    // below the middle, about 6.5 units at size 18, so a shrunken label stays centred in height.
    const double s = fit(label, QStringLiteral("ui_sp"), size, r.width() - 10);
    text(label, QPointF(r.left(), r.center().y() + 0.36 * s), QStringLiteral("ui_sp"), s,
         text_colour, r.width(), Qt::AlignHCenter);
}

void ViewDraw::arrow(QPointF pos, QColor colour)
{
    const QPointF c = pos + QPointF(16, -13);
    // The shaft runs from 16 left of c to 4 right of it, while the head starts at 2, so they
    // overlap by 2 units and show no seam.
    _p->fillRect(QRectF(c + QPointF(-16, -3), QSizeF(20, 6)), colour);
    _p->setPen(Qt::NoPen);
    _p->setBrush(colour);
    _p->drawPolygon(QPolygonF({c + QPointF(2, -11), c + QPointF(18, 0), c + QPointF(2, 11)}));
}

// Made white so that tinting can give it any colour, and at two pixels per unit. The stroke
// straddles the rectangle's edge, half outside: a width of 100 with stroke 2 gives 204 pixels of
// ring plus 3 clear pixels on each side, which let the outer edge blend when it is scaled down.
QImage ViewDraw::ring_texture(double w, double h, double stroke)
{
    const int s = std::max(1, int(std::lround(2 * stroke)));
    const int iw = int(std::ceil((w + stroke) * 2)) + 6;
    const int ih = int(std::ceil((h + stroke) * 2)) + 6;
    QImage img(iw, ih, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    const QRect in(3, 3, iw - 6, ih - 6);
    p.fillRect(QRect(in.left(), in.top(), in.width(), s), Qt::white);
    p.fillRect(QRect(in.left(), in.bottom() - s + 1, in.width(), s), Qt::white);
    p.fillRect(QRect(in.left(), in.top(), s, in.height()), Qt::white);
    p.fillRect(QRect(in.right() - s + 1, in.top(), s, in.height()), Qt::white);
    return img;
}

void ViewDraw::rect_aa(const QRectF& r, QColor colour, double stroke)
{
    // Width and height are cut to whole units both here and in the texture, so 100.2 and 100.9
    // share a ring; it is placed on the centre of r to spread the difference evenly.
    const QString key = QString::asprintf("%d_%d_%d", int(r.width()), int(r.height()), int(2 * stroke));
    auto it = _rings.find(key);
    if (it == _rings.end()) {
        if (_rings.size() > RING_CACHE_MAX) _rings.clear();
        it = _rings.insert(key, ring_texture(int(r.width()), int(r.height()), stroke));
    }
    const QImage ring = tinted(*it, {colour.redF(), colour.greenF(), colour.blueF(), 1});
    const QSizeF size(ring.width() / 2.0, ring.height() / 2.0);
    const double was = _p->opacity();
    // The colour's alpha goes through the painter's opacity, since tinted changes only red, green
    // and blue.
    _p->setOpacity(was * colour.alphaF());
    _p->setRenderHint(QPainter::SmoothPixmapTransform);
    _p->drawImage(QRectF(r.center() - QPointF(size.width() / 2, size.height() / 2), size), ring);
    _p->setOpacity(was);
}

QImage ViewDraw::glow_texture()
{
    QImage img(128, 128, QImage::Format_ARGB32);
    const double m = GLOW_M;
    for (int y = 0; y < 128; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < 128; ++x) {
            // The distance to the inner square from 34 to 93 is zero inside it, and those pixels
            // stay clear. Outside, the alpha falls along a smooth curve and reaches 0 at 34
            // pixels: at a distance of 17 the factor is 0.5 and the alpha 108.
            const double dx = std::max({0.0, m - x, x - (127 - m)});
            const double dy = std::max({0.0, m - y, y - (127 - m)});
            const double d = std::sqrt(dx * dx + dy * dy);
            double a = std::clamp(1 - d / m, 0.0, 1.0);
            a = a * a * (3 - 2 * a);
            line[x] = d > 0 ? qRgba(255, 255, 255, int(std::lround(255 * 0.85 * a))) : 0;
        }
    }
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool ViewDraw::axis_aligned() const
{
    // No rotation or shear and no mirroring, which is what copying device pixels directly
    // requires. Needs a bound painter.
    const QTransform& t = _p->worldTransform();
    return t.m12() == 0 && t.m21() == 0 && t.m11() > 0 && t.m22() > 0;
}

bool ViewDraw::outside(const QRectF& r) const
{
    // An empty area stands for a full repaint, so nothing is skipped. Otherwise the mapped
    // rectangle is widened to whole pixels, and a pixel touched only in part still counts.
    if (_area.isEmpty() || !_p) return false;
    return !_area.intersects(_p->worldTransform().mapRect(r).toAlignedRect());
}

void ViewDraw::blit(const QImage& device_image, QPointF design_top_left)
{
    // The point is mapped while the design transform is still set, then rounded, so the image
    // lands on whole pixels and is not resampled.
    const QPointF at = _p->worldTransform().map(design_top_left);
    _p->save();
    _p->resetTransform();
    _p->drawImage(QPoint(int(std::lround(at.x())), int(std::lround(at.y()))), device_image);
    _p->restore();
}

void ViewDraw::glow(const QRectF& r, QColor colour, double spread)
{
    if (_glow.isNull()) _glow = glow_texture();
    const QRectF outer = r.adjusted(-spread, -spread, spread, spread);
    if (outside(outer)) return;
    const double was = _p->opacity();
    _p->setOpacity(was * colour.alphaF());
    const Tint tint{colour.redF(), colour.greenF(), colour.blueF(), 1};
    if (!axis_aligned()) {
        // The slice of 36 pixels takes in the whole 34-pixel fade plus 2 clear ones, so only the
        // strips between the corners stretch. The scale makes the fade exactly as wide as the
        // spread: 34 * 14 / 34 = 14 units.
        nine(_glow, outer, GLOW_M + 2, spread / GLOW_M, tint);
        _p->setOpacity(was);
        return;
    }
    // Made once per size on screen and colour, then copied: the halo is drawn every frame
    // around cards and plates.
    const QSizeF device = _p->worldTransform().mapRect(outer).size();
    const QSize px(std::max(1, int(std::lround(device.width()))), std::max(1, int(std::lround(device.height()))));
    // rgb() carries no alpha, so halos that differ only in strength share one picture and get
    // their opacity from the painter. A pulsing halo therefore makes no new copies.
    const QString key = QStringLiteral("%1x%2_%3_%4").arg(px.width()).arg(px.height()).arg(spread).arg(colour.rgb());
    auto it = _glows.find(key);
    if (it == _glows.end()) {
        if (_glows.size() > 64) _glows.clear();
        QImage img(px, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter q(&img);
        QPainter* outer_p = _p;
        const QRegion area = _area;
        _area = QRegion();
        _p = &q;
        q.scale(px.width() / outer.width(), px.height() / outer.height());
        // As in kept, the painter is swapped and the area cleared for this call. The scale set
        // above stretches the halo to fill the rounded pixel size exactly.
        nine(_glow, QRectF(QPointF(0, 0), outer.size()), GLOW_M + 2, spread / GLOW_M, tint);
        _p = outer_p;
        _area = area;
        q.end();
        it = _glows.insert(key, img);
    }
    blit(*it, outer.topLeft());
    _p->setOpacity(was);
}

// --- pictures ---

QImage ViewDraw::tinted(const QImage& image, Tint t)
{
    // An untinted picture comes back as the same image with the same cacheKey; tex_rect relies on
    // that to tell whether a tint was applied.
    if (image.isNull() || (t.r == 1 && t.g == 1 && t.b == 1)) return image;
    const QString key = tint_key(image, t);
    if (auto it = _tints.constFind(key); it != _tints.constEnd()) return *it;
    const QImage out = tint_pixels(image, t);
    if (_tints.size() > TINTS_MAX) _tints.clear();
    _tints.insert(key, out);
    return out;
}

QImage ViewDraw::tint_pixels(const QImage& image, Tint t)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        // Writing through scanLine detaches the copy, so the caller's image is untouched. Each
        // channel is capped at the pixel's alpha, as the premultiplied format demands: red 200 at
        // alpha 220 with factor 1.5 gives 220, not 300.
        for (int x = 0; x < out.width(); ++x) line[x] = tint_pixel(line[x], t);
    }
    return out;
}

QPixmap ViewDraw::_pixmap_of(const QImage& image)
{
    // An image that has been changed gets a new cacheKey, so it is converted afresh and never
    // shown from its old pixmap.
    const QString key = QString::number(image.cacheKey());
    auto it = _pixmaps.find(key);
    if (it == _pixmaps.end()) {
        if (_pixmaps.size() > PIXMAPS_MAX) _pixmaps.clear();
        it = _pixmaps.insert(key, QPixmap::fromImage(image));
    }
    return *it;
}

QSizeF ViewDraw::_crisp_level(const QImage& image, QSizeF on_screen)
{
    // Sizes step by a sixth, so a card growing or shrinking every frame reuses a few copies
    // instead of making one per frame.
    const double w = on_screen.width();
    // An empty size tells the callers that no smaller copy is needed and the picture itself will
    // do.
    if (w >= image.width() * ui_kit::CrispTex::NO_COPY_FRACTION) return {};
    double level = image.width();
    while (level * 0.84 >= w) level *= 0.84;
    // The level is the last step not below the width asked for, so the copy is only ever shrunk
    // further. A picture 1000 wide shown at 600 steps to 840 and 705.6, and stops there because
    // 592.7 would be too small.
    return QSizeF(level, level * image.height() / image.width());
}

QPixmap ViewDraw::crisp(const QImage& image, QSizeF on_screen)
{
    if (image.isNull()) return {};
    const QPixmap pm = _pixmap_of(image);
    const QSizeF level = _crisp_level(image, on_screen);
    if (level.isEmpty()) return pm;
    adopt_made_copy(_ui.art, image, pm, on_screen, level, false);
    return ui_kit::CrispTex::at(pm, level);
}

bool ViewDraw::crisp_in_bands(const QImage& image, QSizeF on_screen, int bands)
{
    if (image.isNull()) return true;
    const QSizeF level = _crisp_level(image, on_screen);
    // Nothing to make counts as done, as does a null picture, so a caller that repeats until true
    // comes to an end.
    if (level.isEmpty()) return true;
    return ui_kit::CrispTex::at_in_bands(_pixmap_of(image), level, 0, bands);
}

bool ViewDraw::_spend(qint64 cost)
{
    // The first copy of a frame is accepted whatever its cost, so something gets made each frame.
    // After that a refusal takes nothing: with 150,000 spent, a cost of 60,000 is turned down but
    // 40,000 still fits.
    if (_exact_spent > 0 && _exact_spent + cost > EXACT_PX_PER_FRAME) return false;
    _exact_spent += cost;
    return true;
}

QImage ViewDraw::_exact_within_budget(const QString& key, const QImage& source, QSize px)
{
    const qint64 cost = qint64(source.width()) * source.height();
    if (cost <= EXACT_PX_PER_FRAME && _exact_rows.key != key)
        return _spend(cost) ? platform::Lanczos::resize(source, px) : QImage();
    // One large copy at a time, a band of rows each frame: the same pixels as at once.
    if (_exact_rows.key != key) {
        // A large copy starts only when no other is under way and the frame has spent nothing yet.
        // A null result means the caller draws the ordinary way and asks again at a later drawing.
        if (!_exact_rows.key.isEmpty() || _exact_spent > 0) return {};
        // Rounded up so that no band exceeds the budget: 1000 x 900 source pixels make 5 bands of
        // 180,000 each.
        const int bands = int((cost + EXACT_PX_PER_FRAME - 1) / EXACT_PX_PER_FRAME);
        _exact_rows = {key, source.convertToFormat(QImage::Format_ARGB32_Premultiplied), QImage(), 0, bands};
    }
    ExactRows& job = _exact_rows;
    if (!_spend((cost + job.bands - 1) / job.bands)) return {};
    const int h = px.height();
    // Each band ends at the row where the next begins, by the same integer division, so rows are
    // neither missed nor done twice. For 333 rows in 5 bands the limits are 0, 66, 133, 199, 266
    // and 333.
    platform::Lanczos::resize_rows(job.source, px, h * job.next / job.bands, h * (job.next + 1) / job.bands, job.rows);
    if (++job.next < job.bands) return {};
    // job refers to _exact_rows itself, so the finished picture must be taken out before the
    // reset, which frees the place for the next large copy.
    const QImage whole = job.rows;
    _exact_rows = {};
    return whole;
}

QHash<QString, QImage>::const_iterator ViewDraw::_adopt_exact(const QString& key, const QImage& image, QSize px)
{
    // Looked for at a size's first sighting only.
    if (_sizes_seen.contains(key)) return _exact.constEnd();
    const QString relative = _ui.art.relative_of(image);
    if (relative.isEmpty()) return _exact.constEnd();
    const std::optional<QImage> made = _ui.art.take_made(made_exact_key(relative, px));
    // A ready copy of another size is refused, because tex_rect copies it pixel for pixel without
    // scaling.
    if (!made || made->size() != px) return _exact.constEnd();
    if (_exact.size() > 96) _exact.clear();
    return _exact.insert(key, *made);
}

// Tries the exact copy first: an existing one, then one made ahead, then, from the second sighting
// of the size, a new one. If none is ready it draws through the crisp pixmap or the picture
// itself, so something is shown in the meantime.
void ViewDraw::tex_rect(const QImage& image, const QRectF& r, Tint tint)
{
    if (image.isNull() || outside(r)) return;
    const QImage source = tinted(image, tint);
    if (axis_aligned()) {
        const QRectF dev = _p->worldTransform().mapRect(r);
        const QSize px(int(std::lround(dev.width())), int(std::lround(dev.height())));
        // Exact copies only shrink. A rectangle larger than the source in either direction, or one
        // that rounds to no pixels, takes the scaled path below.
        if (px.width() > 0 && px.height() > 0 && px.width() <= source.width() && px.height() <= source.height()) {
            const QString key = QStringLiteral("%1_%2x%3").arg(source.cacheKey()).arg(px.width()).arg(px.height());
            auto it = _exact.constFind(key);
            // Copies made ahead are looked up by picture and size with no tint, so they serve only
            // when tinting left the image as it was.
            if (it == _exact.constEnd() && source.cacheKey() == image.cacheKey()) it = _adopt_exact(key, image, px);
            if (it == _exact.constEnd() && _sizes_seen.value(key) > 0) {
                const QImage made = desk(_ui) ? _exact_within_budget(key, source, px)
                                              : platform::Lanczos::resize(source, px);
                if (!made.isNull()) {
                    if (_exact.size() > 96) _exact.clear();
                    it = _exact.insert(key, made);
                }
            }
            if (it != _exact.constEnd()) {
                const double was = _p->opacity();
                if (tint.a != 1) _p->setOpacity(was * tint.a);
                _p->save();
                _p->resetTransform();
                _p->drawImage(QPoint(int(std::lround(dev.left())), int(std::lround(dev.top()))), *it);
                _p->restore();
                _p->setOpacity(was);
                return;
            }
            // Reached only when no exact copy was drawn; the count is what lets the next drawing
            // at this size make one.
            if (_sizes_seen.size() > 512) _sizes_seen.clear();
            _sizes_seen[key] += 1;
        }
    }
    // A picture drawn near its own size or larger needs no smaller copy: it is drawn itself,
    // as its pixmap would be, without first copying a large one into a pixmap.
    const bool itself = source.format() == QImage::Format_ARGB32_Premultiplied &&
                        r.width() * _k >= source.width() * ui_kit::CrispTex::NO_COPY_FRACTION;
    const QPixmap pm = itself ? QPixmap() : crisp(source, r.size() * _k);
    const double was = _p->opacity();
    if (tint.a != 1) _p->setOpacity(was * tint.a);
    _p->setRenderHint(QPainter::SmoothPixmapTransform, _smooth);
    if (itself) _p->drawImage(r, source, QRectF(source.rect()));
    else _p->drawPixmap(r, pm, QRectF(pm.rect()));
    // Smoothing is switched back on whatever _smooth says, so the setting does not leak into later
    // drawings.
    _p->setRenderHint(QPainter::SmoothPixmapTransform);
    _p->setOpacity(was);
}

void ViewDraw::tex_center(const QImage& image, QPointF centre, double scale, double rotation,
                          Tint tint)
{
    if (image.isNull()) return;
    const QSizeF size(image.width() * scale, image.height() * scale);
    if (rotation == 0) {
        tex_rect(image, QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size), tint);
        return;
    }
    _p->save();
    _p->translate(centre);
    // The rotation is given in radians while the painter takes degrees. The picture is placed
    // around the origin after the shift, so it turns about its own centre.
    _p->rotate(rotation * 180.0 / M_PI);
    tex_rect(image, QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), tint);
    _p->restore();
}

void ViewDraw::nine(const QImage& image, const QRectF& r, double m, double sm, Tint tint)
{
    if (image.isNull() || sm <= 0 || outside(r)) return;
    const int mm = int(std::lround(m));
    const ui_kit::NineSlice slice(tinted(image, tint), QMargins(mm, mm, mm, mm));
    const double was = _p->opacity();
    if (tint.a != 1) _p->setOpacity(was * tint.a);
    _p->save();
    _p->setRenderHint(QPainter::SmoothPixmapTransform);
    _p->translate(r.topLeft());
    _p->scale(sm, sm);
    // The painter is scaled by sm, so the target is divided by it to come out at the size of r:
    // 300 units at 0.5 are drawn as 600, and corners of 26 pixels cover 13 units. This division is
    // why sm must be above zero.
    slice.draw(*_p, QRectF(0, 0, r.width() / sm, r.height() / sm));
    _p->restore();
    _p->setOpacity(was);
}

// --- hits ---

void ViewDraw::hit(const QRectF& r, const QString& id)
{
    // Registered without asking whether r lies in the repainted area, so a button skipped by a
    // partial repaint can still be hit.
    _ui.add_hit(r, id);
}

// --- buttons ---

void ViewDraw::button_gold(const QRectF& r, const QString& label, const QString& id, bool enabled,
                           double size)
{
    // The button art is scaled for a height of 100 units: a button 80 high gets sm = 0.8, corners
    // of 26 * 0.8 = 20.8 units and side room of 16 for the label on each side.
    const double sm = r.height() / 100;
    const bool hover = _ui.hover_id == id;
    const bool pressed = _ui.pressed_id == id;
    const QImage gold = _ui.art.image(QStringLiteral("xeque/art/interface/botao_dourado.png"));
    const QImage dark = _ui.art.image(QStringLiteral("xeque/art/interface/botao_escuro.png"));
    const double s = fit(label, QStringLiteral("ui_sp"), size, r.width() - 40 * sm);
    if (enabled) {
        // The art reaches past r by this margin, and 2 units more under the pointer. The hit area
        // stays r, so the growth cannot make the hover flicker at the edge.
        const double g = 10 * sm + (hover ? 2 : 0);
        const Tint tint = hover ? Tint{1.08, 1.06, 1.0, 1} : Tint{};
        if (gold.isNull()) {
            panel(r, QColor(0xf2, 0xc6, 0x6d), false, QColor(0xf6, 0xd6, 0x84), QColor(0xc9, 0x92, 0x3a));
        } else {
            const QRectF art = r.adjusted(-g, -g, g, g);
            // The hover state is in the key because it changes the tint; the pressed state is not,
            // since it only moves the label, which is drawn outside the kept picture.
            kept(QStringLiteral("gold_%1x%2_%3").arg(r.width()).arg(r.height()).arg(hover), art,
                 [=] { nine(gold, art, 26, sm, tint); });
        }
        text(label, QPointF(r.left(), r.center().y() + 0.36 * s + (pressed ? 2 : 0)),
             QStringLiteral("ui_sp"), s, QColor::fromRgba(BROWN), r.width(), Qt::AlignHCenter);
        hit(r, id);
        return;
    }
    // A disabled button draws the dark art within r and returns without registering a hit, so its
    // id gets no area from here.
    if (dark.isNull()) panel(r, QColor(0x55, 0x5a, 0x60));
    else kept(QStringLiteral("dark_%1x%2").arg(r.width()).arg(r.height()), r, [=] { nine(dark, r, 26, sm); });
    QColor ivory = QColor::fromRgba(IVORY);
    ivory.setAlphaF(0.62f);
    text(label, QPointF(r.left(), r.center().y() + 0.36 * s), QStringLiteral("ui_sp"), s, ivory,
         r.width(), Qt::AlignHCenter);
}

void ViewDraw::button_dark(const QRectF& r, const QString& label, const QString& id, double size)
{
    const double sm = r.height() / 100;
    const bool hover = _ui.hover_id == id;
    const QImage dark = _ui.art.image(QStringLiteral("xeque/art/interface/botao_escuro.png"));
    const double g = 10 * sm + (hover ? 2 : 0);
    if (dark.isNull()) panel(r, hover ? QColor(0xff, 0xee, 0xa5) : QColor::fromRgba(PANEL_BORDER));
    else {
        const QRectF art = r.adjusted(-g, -g, g, g);
        // This art extends past r and may be brightened, unlike the disabled gold button's, so its
        // pictures are kept under a prefix of their own.
        kept(QStringLiteral("darkb_%1x%2_%3").arg(r.width()).arg(r.height()).arg(hover), art,
             [=] { nine(dark, art, 26, sm, hover ? Tint{1.15, 1.15, 1.1, 1} : Tint{}); });
    }
    const double s = fit(label, QStringLiteral("ui_sp"), size, r.width() - 40 * sm);
    text(label, QPointF(r.left(), r.center().y() + 0.36 * s), QStringLiteral("ui_sp"), s,
         QColor::fromRgba(IVORY), r.width(), Qt::AlignHCenter);
    hit(r, id);
}

// Draws only the frame and its hover look, shared by the three square buttons; each caller draws
// its glyph on top and registers the hit under the same id, which ties the hover to the right
// button.
void ViewDraw::_square_frame(const QRectF& r, const QString& id)
{
    if (desk(_ui)) {
        DeskPieces::square(*this, r, _ui.hover_id == id);
        return;
    }
    // The desktop art's framed square belongs to the desktop table; the plain look serves until
    // it is there.
    panel(r, _ui.hover_id == id ? QColor(0xff, 0xee, 0xa5) : QColor::fromRgba(PANEL_BORDER));
}

void ViewDraw::square_button(const QRectF& r, const QString& glyph, const QString& id)
{
    _square_frame(r, id);
    const QColor ivory = QColor::fromRgba(IVORY);
    if (glyph == QLatin1String("menu")) {
        const double bw = 0.4 * r.width();
        // The fractions are the tops of three bars 3 units thick: in a square 50 high they start
        // at 18, 24.5 and 31.
        for (double f : {0.36, 0.49, 0.62}) {
            _p->fillRect(QRectF(r.center().x() - bw / 2, r.top() + f * r.height(), bw, 3), ivory);
        }
    } else {
        text(glyph, QPointF(r.left(), r.top() + 0.72 * r.height()), QStringLiteral("ui"),
             0.62 * r.height(), ivory, r.width(), Qt::AlignHCenter);
    }
    hit(r, id);
}

void ViewDraw::sound_button(const QRectF& r, const QString& kind)
{
    const bool music = kind == QLatin1String("music");
    // Any kind other than "music" is treated as the effects button, for both the id and the muted
    // state.
    const QString id = music ? QStringLiteral("mute_music") : QStringLiteral("mute_fx");
    _square_frame(r, id);
    // Without a host the hub is null and is passed on as such to the mute queries.
    QWidget* hub = _ui.host ? _ui.host->sound_hub() : nullptr;
    const bool muted = music ? ui_kit::ModeSound::music_muted(hub) : ui_kit::ModeSound::effects_muted(hub);
    ui_kit::ModeSound::glyph(*_p, r.adjusted(6, 6, -6, -6), kind, muted,
                             muted ? QColor(0x8d, 0x90, 0x92) : QColor::fromRgba(IVORY));
    hit(r, id);
}

void ViewDraw::fullscreen_button(const QRectF& r, bool on)
{
    // The id is the same whether fullscreen is on or off; only the glyph changes, so the receiver
    // of the hit has to treat it as a toggle.
    const QString id = QStringLiteral("fullscreen");
    _square_frame(r, id);
    ui_kit::FullscreenControl::draw_glyph(*_p, r.adjusted(6, 6, -6, -6), on,
                                          QColor::fromRgba(IVORY), 2.5);
    hit(r, id);
}

}  // namespace xeque
