/*
 * Composes one opaque image of the whole widget: the margin fill, then the picture, the squares
 * and the chat picture. The setters store their input and mark the image stale; composed()
 * rebuilds it when it is stale or the widget's size has changed, and paintEvent() copies the
 * exposed part. For the margins, fold_x() and fold_y() lead a point back to a pixel of the clean
 * strip and to one mirrored at the picture's edge, and shade() blends the two by distance.
 */
#include "ranked/art_bg.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace ranked {

namespace {

// p(t, L) = L - |(t mod 2L) - L|, kept inside the strip.
double bounce(double t, double len)
{
    // A strip this thin leaves no range between 0.5 and len - 0.5 to clamp to.
    if (len <= 1.0) return 0.5;
    double m = std::fmod(t, 2.0 * len);
    // fmod keeps the sign of t, so a negative rest is moved up into one full period. With len 100,
    // t = 30 gives 30, t = 130 gives 70 and t = 230 gives 30 again.
    if (m < 0) m += 2.0 * len;
    return std::clamp(len - std::abs(m - len), 0.5, len - 0.5);
}

double smoothstep(double e0, double e1, double x)
{
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Where a column (or row) outside the clean strip folds to, and the picture pixel mirrored
// back over the seam.
struct Fold {
    int src;
    int seam;
    // Distance outside the picture in picture pixels; 0 inside it.
    double d;
};

Fold fold_x(double ax, const QRectF& c, double width)
{
    double x = ax;
    // With a strip from 100 to 900 in a picture 1000 wide, 70 folds to 130, 910 to 890 and 1010 to
    // 110. The test against width comes before the one against the strip's right edge, which would
    // also match.
    if (ax < c.left()) x = c.left() + bounce(c.left() - ax, c.width());
    else if (ax >= width) x = c.left() + bounce(ax - width, c.width());
    else if (ax >= c.right()) x = c.left() + bounce(ax - c.left(), c.width());
    int seam = int(std::floor(ax));
    double d = 0;
    if (ax < 0) {
        d = -ax;
        seam = int(std::min(-ax, 7.0));
    } else if (ax >= width) {
        d = ax - width;
        // The mirror reaches 7 pixels deep and then stays there: in a width of 1000, 1002.5 takes
        // column 997 and anything from 1007 on takes 992.
        seam = int(width) - 1 - int(std::min(ax - width, 7.0));
    }
    return {std::clamp(int(x), 0, int(width) - 1), std::clamp(seam, 0, int(width) - 1), d};
}

Fold fold_y(double ay, const QRectF& c, double height)
{
    double y = ay;
    // Rows mirror at the strip's nearer edge, both inside the picture and beyond it: with a bottom
    // of 800, row 830 folds to 770.
    if (ay < c.top()) y = c.top() + bounce(c.top() - ay, c.height());
    else if (ay >= c.bottom()) y = c.bottom() - bounce(ay - c.bottom(), c.height());
    int seam = int(std::floor(ay));
    double d = 0;
    if (ay < 0) {
        d = -ay;
        seam = int(std::min(-ay, 7.0));
    } else if (ay >= height) {
        d = ay - height;
        seam = int(height) - 1 - int(std::min(ay - height, 7.0));
    }
    return {std::clamp(int(y), 0, int(height) - 1), std::clamp(seam, 0, int(height) - 1), d};
}

QRgb shade(QRgb folded, QRgb seam, double d)
{
    // The seam pixel fully at d <= 1, gone by d = 14.
    const double s = 1.0 - smoothstep(1.0, 14.0, d);
    // The first factor falls from 0.95 at the edge to 0.82 at 260 pixels; the second takes off
    // another 22% at the edge and fades quickly. At d = 0 the result is about 0.74.
    const double m = (0.95 + (0.82 - 0.95) * smoothstep(0.0, 260.0, d)) *
                     (1.0 - 0.22 * std::exp(-d / 7.0));
    const auto ch = [&](int a, int b) {
        return std::clamp(int(std::lround((a + (b - a) * s) * m)), 0, 255);
    };
    return qRgb(ch(qRed(folded), qRed(seam)), ch(qGreen(folded), qGreen(seam)),
                ch(qBlue(folded), qBlue(seam)));
}

}  // namespace

ArtBg::ArtBg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

QRgb ArtBg::fill_at(const QImage& picture, const QRectF& clean, QPointF a)
{
    const Fold fx = fold_x(a.x(), clean, picture.width());
    const Fold fy = fold_y(a.y(), clean, picture.height());
    // In a corner the larger distance decides, so the shading has no jump between side and corner.
    const double d = std::max(fx.d, fy.d);
    return shade(picture.pixel(fx.src, fy.src), picture.pixel(fx.seam, fy.seam), d);
}

void ArtBg::fill(QImage& screen, const QImage& pic, const QRectF& clean, double k, QPointF off)
{
    if (pic.isNull() || k <= 0) return;
    // Rows are read and written as QRgb below, so the source is converted, and `screen` must come
    // in a 32-bit format too.
    const QImage src = pic.convertToFormat(QImage::Format_RGB32);
    const int w = screen.width(), h = screen.height();
    const double pw = src.width(), ph = src.height();
    // Folding is separable: one table per column and per row.
    std::vector<Fold> cols(w), rows(h);
    // The pixel's centre goes back to picture pixels: with k 0.5 and an offset of 100, x = 80
    // gives -39.
    for (int x = 0; x < w; ++x) cols[x] = fold_x((x + 0.5 - off.x()) / k, clean, pw);
    for (int y = 0; y < h; ++y) rows[y] = fold_y((y + 0.5 - off.y()) / k, clean, ph);
    const QRect inside = QRectF(off, QSizeF(pw * k, ph * k)).toAlignedRect();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(screen.scanLine(y));
        const Fold& fy = rows[y];
        const auto* src_line = reinterpret_cast<const QRgb*>(src.constScanLine(fy.src));
        const auto* seam_line = reinterpret_cast<const QRgb*>(src.constScanLine(fy.seam));
        const bool row_inside = y >= inside.top() && y <= inside.bottom();
        for (int x = 0; x < w; ++x) {
            if (row_inside && x >= inside.left() && x <= inside.right()) {
                // Jumps to the last covered column, and the loop's own step moves past it. The
                // caller draws the picture over this part.
                x = inside.right();
                continue;
            }
            const Fold& fx = cols[x];
            line[x] = shade(src_line[fx.src], seam_line[fx.seam], std::max(fx.d, fy.d));
        }
    }
}

void ArtBg::set_art(const QImage& picture, const QRectF& screen_rect, const QRectF& clean)
{
    // Copies of one QImage share a cache key, so a repeated call with the same art costs no new
    // composition and no pixel comparison.
    if (picture.cacheKey() == _picture.cacheKey() && screen_rect == _rect && clean == _clean)
        return;
    _picture = picture;
    _rect = screen_rect;
    _clean = clean;
    _dirty = true;
    update();
}

void ArtBg::set_squares(const QImage& picture, const QRectF& screen_rect)
{
    if (picture.cacheKey() == _squares.cacheKey() && screen_rect == _squares_rect) return;
    _squares = picture;
    _squares_rect = screen_rect;
    _dirty = true;
    update();
}

void ArtBg::set_chat(const QImage& picture, const QRectF& screen_rect)
{
    if (picture.cacheKey() == _chat.cacheKey() && screen_rect == _chat_rect) return;
    _chat = picture;
    _chat_rect = screen_rect;
    _dirty = true;
    update();
}

const QImage& ArtBg::composed()
{
    if (_dirty || _screen.size() != size()) _compose();
    return _screen;
}

void ArtBg::_compose()
{
    _dirty = false;
    ++_compositions;
    // At least 1 by 1, as a painter cannot open on a null image.
    _screen = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    _screen.fill(QColor(0x0f, 0x16, 0x25));
    if (_picture.isNull()) return;
    // Taken from the width alone, so the rectangle must keep the picture's proportions.
    const double k = _rect.width() / _picture.width();
    fill(_screen, _picture, _clean, k, _rect.topLeft());
    QPainter p(&_screen);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(_rect, _picture);
    if (!_squares.isNull()) p.drawImage(_squares_rect, _squares);
    if (!_chat.isNull()) p.drawImage(_chat_rect, _chat);
}

void ArtBg::paintEvent(QPaintEvent* event)
{
    if (_picture.isNull()) return;
    const QImage& screen = composed();
    QPainter p(this);
    const QRect r = event->rect();
    p.drawImage(r.topLeft(), screen, r);
}

}  // namespace ranked
