/*
 * Paints an image over a rectangle in nine pieces, so that corners keep their size, edges stretch
 * along one axis and the centre along both. draw first gets the picture from _tinted, then cuts
 * source and target at matching positions and paints each non-empty pair. The tinted copy is built
 * when first needed and reused until the tint or the image changes.
 */
#include "ui_kit/nine_slice.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ui_kit {

NineSlice::NineSlice(QImage image, QMargins margins, QColor tint)
    : _image(std::move(image)), _margins(margins)
{
    _tint[0] = tint.redF();
    _tint[1] = tint.greenF();
    _tint[2] = tint.blueF();
    _tint[3] = tint.alphaF();
}

void NineSlice::set_tint(double r, double g, double b, double a)
{
    _tint[0] = r;
    _tint[1] = g;
    _tint[2] = b;
    _tint[3] = a;
    // The cache key covers only the image, so a new tint must drop the old copy itself.
    _tinted_cache = QImage();
}

QImage NineSlice::_tinted() const
{
    const bool plain = _tint[0] == 1.0 && _tint[1] == 1.0 && _tint[2] == 1.0 && _tint[3] == 1.0;
    // With a white, opaque tint the original is returned and no pixel work is done.
    if (plain || _image.isNull()) return _image;
    if (!_tinted_cache.isNull() && _tinted_key == _image.cacheKey()) return _tinted_cache;
    QImage out = _image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        // scanLine detaches `out` from any data it shares with _image, so the source stays
        // untinted.
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            const int a = std::clamp(int(std::lround(qAlpha(p) * _tint[3])), 0, 255);
            // Example: alpha 200 and red 100 with both tints at 0.5 give a = 100, s = 0.5 and red
            // 100 * 0.5 * 0.5 = 25. A transparent pixel takes 0, which avoids dividing by zero.
            const double s = qAlpha(p) ? double(a) / qAlpha(p) : 0.0;
            // Premultiplied: scale colour by the tint and by the alpha change, keep <= alpha.
            const int r = std::clamp(int(std::lround(qRed(p) * _tint[0] * s)), 0, a);
            const int g = std::clamp(int(std::lround(qGreen(p) * _tint[1] * s)), 0, a);
            const int b = std::clamp(int(std::lround(qBlue(p) * _tint[2] * s)), 0, a);
            line[x] = qRgba(r, g, b, a);
        }
    }
    _tinted_cache = out;
    _tinted_key = _image.cacheKey();
    return out;
}

void NineSlice::draw(QPainter& painter, const QRectF& target) const
{
    if (_image.isNull() || target.width() <= 0 || target.height() <= 0) return;
    const QImage image = _tinted();
    const double iw = image.width();
    const double ih = image.height();
    double l = std::clamp(double(_margins.left()), 0.0, iw);
    // The right margin gets only what the left one leaves: margins of 8 and 5 on a 10-wide image
    // become 8 and 2.
    double r = std::clamp(double(_margins.right()), 0.0, iw - l);
    double t = std::clamp(double(_margins.top()), 0.0, ih);
    double b = std::clamp(double(_margins.bottom()), 0.0, ih - t);
    // Destination margins: as in the picture, shrunk in proportion when the target is small.
    double dl = l, dr = r, dt = t, db = b;
    if (dl + dr > target.width()) {
        // Margins of 12 and 12 in an 18-wide target give k = 0.75, so 9 each and no centre column.
        const double k = target.width() / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (dt + db > target.height()) {
        const double k = target.height() / (dt + db);
        dt *= k;
        db *= k;
    }
    // Four cuts per axis bound three slices; source and target use the same index.
    const double sx[4] = {0, l, iw - r, iw};
    const double sy[4] = {0, t, ih - b, ih};
    const double dx[4] = {target.left(), target.left() + dl, target.right() - dr, target.right()};
    const double dy[4] = {target.top(), target.top() + dt, target.bottom() - db, target.bottom()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const QRectF src(sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]);
            const QRectF dst(dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]);
            // Margins of zero, or ones that use up an axis, leave empty cells.
            if (src.width() <= 0 || src.height() <= 0 || dst.width() <= 0 || dst.height() <= 0)
                continue;
            painter.drawImage(dst, image, src);
        }
}

}  // namespace ui_kit
