/*
 * Shows a banner made of a painted picture with a text column laid over it. Placement computes the
 * column's rectangle from the widget's size and may raise the minimum height so that the text
 * fits; it runs on every resize and, deferred, when the column's layout asks. Painting copies a
 * kept image and redraws it only when the pixel size or the side-by-side setting differs. The
 * picture is either a scene with separate chess pieces or a cropped splash, both faded into a
 * ground colour where the text goes.
 */
#include "monetization/showcase.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "platform/asset_locator.h"

namespace monetization {

namespace {

// The splash fades end in this same colour, which is why the picture's edges merge into the
// background.
const QColor GROUND = QColor::fromRgbF(0.03f, 0.02f, 0.01f);
const QColor INK = QColor::fromRgbF(0.029f, 0.036f, 0.05f);
const QColor BORDER = QColor::fromRgbF(0.79f, 0.6f, 0.27f, 0.85f);

QImage load(const char* path)
{
    // A file that cannot be read gives a null image, which the drawing code tests before use.
    return QImage(platform::AssetLocator().path(QString::fromLatin1(path)));
}

void strip(QPainter& p, const QRectF& r, const QColor& c, double opacity)
{
    QColor f = c;
    // The given opacity replaces the colour's own alpha instead of multiplying it.
    f.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    p.fillRect(r, f);
}

}  // namespace

Showcase::Showcase(const QString& kind_id, QWidget* parent, bool load_art)
    : QWidget(parent), kind(kind_id)
{
    setObjectName(QStringLiteral("Showcase_") + kind);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // As a child widget the overlay is painted after, and so on top of, this widget's picture.
    _overlay = new QWidget(this);
    _overlay->setObjectName(QStringLiteral("ShowcaseText"));
    _overlay_layout = new QVBoxLayout(_overlay);
    _overlay_layout->setContentsMargins(0, 0, 0, 0);
    _overlay->installEventFilter(this);
    // Without art the images stay null and the banner still gets its ground, fades and border.
    if (!load_art) return;
    if (kind == u"club") {
        arena = load(CLUB_ARENA);
        pieces = load(CLUB_PIECES);
    } else {
        splash = load(SPLASH);
    }
}

bool Showcase::eventFilter(QObject* watched, QEvent* event)
{
    // A badge or button added later lays the banner out again at the end of the frame.
    if (watched == _overlay && (event->type() == QEvent::LayoutRequest) && !_place_queued) {
        // The flag folds a burst of layout requests into one placement. It is cleared before
        // _place() runs, so a request made during placement can queue another. With `this` as the
        // timer's context, the call is dropped if the banner is destroyed first.
        _place_queued = true;
        QTimer::singleShot(0, this, [this] {
            _place_queued = false;
            _place();
        });
    }
    return QWidget::eventFilter(watched, event);
}

void Showcase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _place();
}

void Showcase::_place()
{
    const double W = width(), H = height();
    const int col_w = static_cast<int>(W * (pieces_right ? 0.5 : 0.9));
    // Wrapped text needs a height for this exact column width; a layout without such items gives
    // its plain minimum.
    const int h = _overlay_layout->hasHeightForWidth() ? _overlay_layout->heightForWidth(col_w)
                                                       : _overlay_layout->minimumSize().height();
    double x = 0, y = 0;
    if (pieces_right) {
        // A column taller than the banner (its buttons on lines of their own in a smaller
        // window) makes the banner grow rather than be cut at its foot.
        const int need = h + 16;
        // The checks ignore very narrow widths, let the minimum only grow, and refuse heights of
        // 2.6 widths or more. For W = 800, H = 300 and h = 320, need is 336, so the minimum
        // becomes 336. The resize that follows places again, and need no longer exceeds H, so it
        // stops there.
        if (col_w > 120 && need > H + 1 && need > minimumHeight() && need < 2.6 * W)
            setMinimumHeight(need);
        x = 0.045 * W;
        y = std::max(8.0, (H - h) / 2);
    } else if (kind == u"club") {
        x = 0.05 * W;
        y = 0.04 * H;
    } else {
        // This must equal the band height used in _draw_splash() for the stacked layout, or the
        // text will not line up with the art.
        const double art = std::min(0.5 * H, 0.62 * W);
        // Room for 92% of the widest art, the text and 16 px: W = 400 and h = 150 give 228.16 +
        // 166, rounded up to 395.
        const int need = static_cast<int>(std::ceil(0.62 * W * 0.92 + h + 16));
        if (col_w > 120 && need > H + 1 && need > minimumHeight() && need < 2.6 * W)
            setMinimumHeight(need);
        // The text sits 14 px above the foot but not higher than 92% of the art, a part that is
        // already fading.
        y = std::max(0.92 * art, H - h - 14);
        x = 0.05 * W;
    }
    _overlay->setGeometry(static_cast<int>(x), static_cast<int>(y), col_w, h);
    update();
}

void Showcase::paintEvent(QPaintEvent*)
{
    if (width() < 4 || height() < 4) return;
    // The picture changes only with the size and the layout: drawn once, copied after.
    const qreal dpr = devicePixelRatioF();
    // The kept image is measured in device pixels, so a change of screen scale also shows up here.
    // The product has to be formed as in _draw_picture(), or rounding could make every paint
    // redraw.
    if (_kept.size() != size() * dpr || _kept_right != pieces_right) {
        _kept_right = pieces_right;
        // The scale is part of the key because one widget size can need different images: 400x200
        // at 1.5 is 600x300 pixels.
        const QString key = QStringLiteral("showcase:%1:%2x%3:%4:%5")
                                .arg(kind)
                                .arg(width())
                                .arg(height())
                                .arg(pieces_right)
                                .arg(dpr);
        _kept = picture_cache ? picture_cache(key, [this, dpr] { return _draw_picture(dpr); })
                              : _draw_picture(dpr);
    }
    QPainter(this).drawImage(0, 0, _kept);
}

QImage Showcase::_draw_picture(qreal dpr) const
{
    QImage img(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is created, so the drawing code can work in widget coordinates at any
    // scale.
    img.setDevicePixelRatio(dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (kind == u"club")
        _draw_club(p);
    else
        _draw_splash(p);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(BORDER, 2));
    p.setBrush(Qt::NoBrush);
    // Drawn last, above the fades. Inset by 1 with a pen of 2, the line fills exactly the outer 2
    // px.
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    p.end();
    return img;
}

void Showcase::_draw_splash(QPainter& p) const
{
    const double W = width(), H = height();
    p.fillRect(rect(), GROUND);
    const double sc = (pieces_right ? 0.96 * H : std::min(0.5 * H, 0.62 * W)) / SPLASH_BAND_H;
    const double cx = pieces_right ? 0.74 * W : 0.5 * W;
    // Shifts the band so that the source column SPLASH_PIECES_X lands on cx at any scale.
    const double x0 = cx - SPLASH_PIECES_X * sc;
    // The height left over is split 62% above and 38% below: H = 300 leaves 12, so the band starts
    // at 7.44.
    const double top = pieces_right ? (H - SPLASH_BAND_H * sc) * 0.62 : 0.0;
    const QRectF band(x0, top, SPLASH_BAND_W * sc, SPLASH_BAND_H * sc);
    if (!splash.isNull())
        p.drawImage(band, splash, QRectF(0, SPLASH_BAND_Y, SPLASH_BAND_W, SPLASH_BAND_H));
    if (pieces_right) {
        // The fade covers at least the left half. The factor 1.15 keeps its first four strips
        // fully solid, and the extra half pixel on each strip overlaps the next so that no seam
        // shows.
        const double D = std::max(x0 + 0.18 * W, 0.5 * W);
        for (int i = 0; i < 28; ++i)
            strip(p, QRectF(D * i / 28.0, 0, D / 28.0 + 0.5, H), GROUND,
                  std::min(1.0, (1 - i / 28.0) * 1.15));
    } else {
        // The lowest 18% of the band fades out; the last strip has opacity 16/16 and meets the
        // solid fill below.
        const double from = top + 0.82 * band.height(), span = band.height() * 0.18;
        for (int i = 0; i < 16; ++i)
            strip(p, QRectF(0, from + span * i / 16.0, W, span / 16.0 + 0.5), GROUND,
                  (i + 1) / 16.0);
        p.fillRect(QRectF(0, band.bottom(), W, H - band.bottom()), GROUND);
    }
}

void Showcase::_draw_club(QPainter& p) const
{
    const double W = width(), H = height();
    p.fillRect(rect(), INK);
    if (!arena.isNull()) {
        // The larger ratio makes the arena cover the banner, cropping the other direction. A
        // 1000x500 image on 400x300 gives s = 0.6 and a visible width of about 667, with about 167
        // cut from each side.
        const double s = std::max(W / arena.width(), H / arena.height());
        const double vw = W / s, vh = H / s;
        const double sx = (arena.width() - vw) / 2;
        // Of the height to be cropped, 30% comes off the top and the rest off the bottom.
        const double sy = std::clamp((arena.height() - vh) * 0.3, 0.0, arena.height() - vh);
        p.drawImage(QRectF(0, 0, W, H), arena, QRectF(sx, sy, vw, vh));
    }
    if (pieces_right) {
        const double span = 0.62 * W;
        for (int i = 0; i < 24; ++i)
            strip(p, QRectF(span * i / 24.0, 0, span / 24.0 + 0.5, H), INK, 0.86 * (1 - i / 24.0));
    } else {
        const double span = 0.6 * H;
        for (int i = 0; i < 20; ++i)
            strip(p, QRectF(0, span * i / 20.0, W, span / 20.0 + 0.5), INK, 0.82 * (1 - i / 20.0));
    }
    // A light darkening over the lowest 15%, from 0 to 0.54, before the pieces so that they stay
    // bright.
    for (int i = 0; i < 10; ++i)
        strip(p, QRectF(0, H * (0.85 + 0.015 * i), W, H * 0.016), INK, 0.06 * i);
    const double floor = pieces_right ? H * 0.93 : H * 0.95;
    const double cx = pieces_right ? W * 0.75 : W * 0.5;
    // The king's height, limited by the width too, so the group still fits a narrow banner.
    // 800x300 side by side gives min(222, 160) = 160 and a gap of 76.8.
    const double pz = pieces_right ? std::min(H * 0.74, W * 0.2) : std::min(H * 0.5, W * 0.36);
    const double gap = 0.48 * pz;
    // Back to front: dark rook, dark knight, light queen, light knight, light king.
    _piece(p, 1, true, cx - 2.05 * gap, floor - 0.1 * pz, 0.62 * pz, 0.95);
    // Pieces further back stand a little higher and are smaller, which gives depth; the king comes
    // last and overlaps its neighbours.
    _piece(p, 2, true, cx + 2.05 * gap, floor - 0.1 * pz, 0.66 * pz, 0.95);
    _piece(p, 4, false, cx - 0.95 * gap, floor - 0.03 * pz, 0.84 * pz, 1);
    _piece(p, 2, false, cx + 1.0 * gap, floor - 0.03 * pz, 0.8 * pz, 1);
    _piece(p, 5, false, cx, floor, pz, 1);
}

void Showcase::_piece(QPainter& p, int code, bool dark, double fx, double fy, double size,
                      double opacity) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The shadow goes under the piece at 45% of its opacity, and is drawn even when the piece art
    // is missing.
    p.setOpacity(0.45 * opacity);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(fx, fy - 0.035 * size), 0.3 * size, 0.066 * size);
    p.setOpacity(opacity);
    if (!pieces.isNull()) {
        // Six columns of cells, light above dark; a cell taller than wide keeps its shape.
        const int cw = pieces.width() / 6, ch = pieces.height() / 2;
        const QRect src(code * cw, (dark ? 1 : 0) * ch, cw, ch);
        // A 1200x600 sheet has 200x300 cells, so size 90 gives a width of 60. The lower bound
        // avoids dividing by zero for a sheet under 2 px high.
        const double w = size * cw / std::max(1, ch);
        // (fx, fy) is the middle of the cell's bottom edge, so pieces of different sizes stand on
        // their own floor line.
        p.drawImage(QRectF(fx - w / 2, fy - size, w, size), pieces, src);
    }
    p.restore();
}

}  // namespace monetization
