/*
 * Draws a frame around a control's face, either as one picture fitted by its hole or as a painted
 * band with jewels, a pulsing halo and a running light. The still parts are painted into images as
 * large as the widget, and paintEvent() rebuilds them when the size, pixel ratio, face, style or
 * form has changed. Each repaint then stacks those images and draws the moving parts from t, which
 * the bound clock advances. With fill_parent set the widget follows its parent's size through an
 * event filter, and reach() tells how far the frame extends past the face.
 */
#include "monetization/club_frame.h"

#include <QEvent>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/asset_locator.h"
#include "platform/frame_clock.h"

namespace monetization {

namespace {

// Gem colourings of the animated frame: the band's gold is shifted towards the gem.
std::optional<QColor> gem_tint(const QString& id)
{
    static const QHash<QString, QRgb> gems{{"prata", 0xd9e2ec},    {"rubi", 0xd8424e},
                                           {"safira", 0x3f74e0},   {"jade", 0x46c08a},
                                           {"ametista", 0xa06ae0}, {"obsidiana", 0x3a3f4c}};
    // An id that is not in the table gets no tint, and its band stays plain gold.
    const auto it = gems.constFind(id);
    if (it == gems.constEnd()) return std::nullopt;
    return QColor::fromRgb(*it);
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor alpha(QColor c, double a)
{
    c.setAlphaF(float(std::clamp(a, 0.0, 1.0)));
    return c;
}

void diamond(QPainter& p, QPointF c, double r, const QColor& colour)
{
    QPainterPath path;
    path.moveTo(c.x(), c.y() - r);
    path.lineTo(c.x() + r, c.y());
    path.lineTo(c.x(), c.y() + r);
    path.lineTo(c.x() - r, c.y());
    path.closeSubpath();
    p.fillPath(path, colour);
}

void crown(QPainter& p, const QRectF& r, const QColor& colour)
{
    QPainterPath path;
    const double w = r.width(), h = r.height();
    path.moveTo(r.left() + 0.1 * w, r.top() + 0.78 * h);
    path.lineTo(r.left() + 0.05 * w, r.top() + 0.28 * h);
    path.lineTo(r.left() + 0.32 * w, r.top() + 0.52 * h);
    path.lineTo(r.left() + 0.5 * w, r.top() + 0.15 * h);
    path.lineTo(r.left() + 0.68 * w, r.top() + 0.52 * h);
    path.lineTo(r.left() + 0.95 * w, r.top() + 0.28 * h);
    path.lineTo(r.left() + 0.9 * w, r.top() + 0.78 * h);
    path.closeSubpath();
    p.fillPath(path, colour);
    p.fillRect(QRectF(r.left() + 0.1 * w, r.top() + 0.82 * h, 0.8 * w, 0.1 * h), colour);
}

void star(QPainter& p, QPointF c, double r, const QColor& colour)
{
    QPainterPath path;
    for (int i = 0; i < 8; ++i) {
        // Eight points, 45 degrees apart from the top, alternate between the full radius and 0.32
        // of it, which makes a star with four rays.
        const double a = i * M_PI / 4.0 - M_PI / 2.0;
        const double rr = i % 2 == 0 ? r : r * 0.32;
        const QPointF pt(c.x() + std::cos(a) * rr, c.y() + std::sin(a) * rr);
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    p.fillPath(path, colour);
}

}  // namespace

ClubFrame::ClubFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The parent's resize events reach this widget only through the filter; without it the frame
    // would keep its old size when the parent grows.
    if (parent) parent->installEventFilter(this);
    _fit();
}

void ClubFrame::set_style(const QString& id)
{
    if (id == _style) return;
    _style = id;
    update();
}

void ClubFrame::bind_clock(platform::FrameClock* clock)
{
    // The old clock is disconnected first, or t would advance twice per tick after a change of
    // clock. A null clock just unbinds, and the animation stands still.
    if (_clock) disconnect(_clock, nullptr, this, nullptr);
    _clock = clock;
    if (!clock) return;
    connect(clock, &platform::FrameClock::ticked, this, [this](double delta) {
        // A picture style has nothing that moves, so it asks for no repaints. While the frame is
        // hidden t stops too, and the light later goes on from where it was.
        if (is_art(_style) || !isVisible()) return;
        t += delta;
        update();
    });
}

std::optional<FrameHole> ClubFrame::hole(const QString& id)
{
    // The view compared below points into key, so key has to live through the whole loop.
    const QByteArray key = id.toLatin1();
    for (const FrameHole& h : FRAME_HOLES)
        if (h.id == std::string_view(key.constData(), size_t(key.size()))) return h;
    return std::nullopt;
}

bool ClubFrame::is_art(const QString& id)
{
    return hole(id).has_value();
}

QImage ClubFrame::art_texture(const QString& id)
{
    // Ids without an entry in FRAME_HOLES stop here and never become part of a file path.
    if (!is_art(id)) return {};
    static QMutex mutex;
    static QHash<QString, QImage> cache;
    // The cache is shared by all frames, and the lock covers the load as well, so two threads do
    // not decode the same picture twice.
    QMutexLocker lock(&mutex);
    const auto found = cache.constFind(id);
    if (found != cache.constEnd()) return *found;
    const QString path = platform::AssetLocator().path(QString::fromLatin1(ART_DIR) + id + ".png");
    QImage image = path.isEmpty() ? QImage() : QImage(path);
    // Only a picture that loaded is kept; after a failure the next call tries again.
    if (!image.isNull()) cache.insert(id, image);
    return image;
}

QRectF ClubFrame::art_rect(const QString& id, const QRectF& rect)
{
    const auto h = hole(id);
    if (!h) return {};
    // The hole is given in fractions of the picture, so dividing the face by them gives the
    // picture's full size. With a hole from 0.2 and 0.5 wide, a face 100 wide needs a picture 200
    // wide that starts 40 to the left.
    const double w = rect.width() / h->width;
    const double hh = rect.height() / h->height;
    return QRectF(rect.left() - h->left * w, rect.top() - h->top * hh, w, hh);
}

void ClubFrame::draw_art(QPainter& canvas, const QString& id, const QRectF& rect)
{
    const QImage art = art_texture(id);
    if (art.isNull()) return;
    canvas.save();
    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    canvas.drawImage(art_rect(id, rect), art);
    canvas.restore();
}

double ClubFrame::band() const
{
    const QRectF f = face();
    const double side = std::min(f.width(), f.height());
    // A tenth of the shorter side, or 7% when compact, from 4 to 14: a side of 100 gives 10, or 7
    // compact, and a side of 30 gives 4. reach() repeats this formula, so the two must change
    // together.
    return std::clamp(side * (compact ? 0.07 : 0.1), 4.0, 14.0);
}

QColor ClubFrame::gold_at(double k)
{
    // Light gold outside, a dark metallic dip across the middle, deep gold inside.
    k = std::clamp(k, 0.0, 1.0);
    static const QColor stops[] = {QColor(0xfff3c4), QColor(0xf1d58a), QColor(0x8a6424),
                                   QColor(0xe0b860), QColor(0x6e4a14)};
    const double x = k * 4.0;
    // Five stops make four spans. At k = 1, x is 4, and the limit of 3 selects the last span with
    // a fraction of 1 instead of reading past the array.
    const int i = std::min(3, int(x));
    return mix(stops[i], stops[i + 1], x - i);
}

QColor ClubFrame::band_color(double k) const
{
    QColor c;
    // k runs from the outer edge at 0 to the inner edge at 1. This style has a gold rim on each
    // side of a dark middle, which is darkest at k = 0.5; the others run through nearly the whole
    // gold scale.
    if (_style == QLatin1String("fundador")) {
        if (k < 0.22)
            c = gold_at(0.15 + 2 * k);
        else if (k > 0.8)
            c = gold_at(0.35 + 2 * (k - 0.8));
        else
            c = mix(QColor(0x1b150e), QColor(0x3a2c1a), std::abs(k - 0.5) * 2);
    } else {
        c = gold_at(0.08 + 0.84 * k);
    }
    if (const auto gem = gem_tint(_style)) c = mix(c, *gem, 0.6);
    return c;
}

QColor ClubFrame::medallion_color() const
{
    return _style == QLatin1String("fundador") ? QColor(0x140d06) : QColor(0x0f1b32);
}

QColor ClubFrame::halo_color()
{
    return QColor::fromRgbF(1.0f, 0.85f, 0.4f);
}

QColor ClubFrame::gem_color() const
{
    return _style == QLatin1String("fundador") ? QColor(0xd8423a) : QColor(0xfff3cf);
}

bool ClubFrame::event(QEvent* e)
{
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show) _fit();
    if (e->type() == QEvent::Resize) update();
    // A new parent needs the filter as well. The old parent may still send events here, which is
    // why eventFilter() compares watched with the current parent.
    if (e->type() == QEvent::ParentChange && parentWidget())
        parentWidget()->installEventFilter(this);
    return QWidget::event(e);
}

bool ClubFrame::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == parentWidget() && e->type() == QEvent::Resize) _fit();
    return QWidget::eventFilter(watched, e);
}

void ClubFrame::set_face(const QRectF& face)
{
    if (face == _face) return;
    _face = face;
    update();
}

QRectF ClubFrame::face() const
{
    // An empty face means that the whole widget is the face.
    return _face.isEmpty() ? QRectF(rect()) : _face;
}

QMargins ClubFrame::reach(const QString& id, bool compact, bool round_shape, const QSizeF& side)
{
    // Measures in the face's own coordinates how far the drawing goes past each edge, so its
    // numbers must match the drawing code. A square face of 100, not compact, has b = 10: the
    // light's widest disc reaches 19, which gives margins of 20, and the medallion reaches 27.16
    // above the edge, which gives 29 at the top.
    const QRectF r(QPointF(0, 0), side);
    if (is_art(id)) {
        const QRectF art = art_rect(id, r);
        // Rounding up keeps the last partial pixel of the picture inside the margin.
        return QMargins(int(std::ceil(-art.left())), int(std::ceil(-art.top())),
                        int(std::ceil(art.right() - r.right())),
                        int(std::ceil(art.bottom() - r.bottom())));
    }
    const double b =
        std::clamp(std::min(side.width(), side.height()) * (compact ? 0.07 : 0.1), 4.0, 14.0);
    // The halo's outer edge, or the running light's widest disc centred on the edge.
    const int around = int(std::ceil(std::max(8 + 1.5, (round_shape ? 1.8 : 1.9) * b))) + 1;
    int top = around;
    if (!compact) {
        const double m = std::min(side.width(), side.height());
        // The medallion's outer gold disc (and the square one's shadow) above the top edge.
        const double above = round_shape ? [&] {
            const double cs = std::clamp(0.25 * m, 16.0, 40.0);
            return 0.1 * cs + 0.62 * cs + 1.5;
        }()
                                         : [&] {
                                               const double cs = std::clamp(0.34 * m, 18.0, 44.0);
                                               return 0.12 * cs + 0.62 * cs + 2;
                                           }();
        top = std::max(top, int(std::ceil(above)) + 1);
    }
    return QMargins(around, top, around, around);
}

void ClubFrame::_fit()
{
    // Without fill_parent the geometry is left to whoever placed the widget.
    if (fill_parent && parentWidget()) setGeometry(parentWidget()->rect());
}

namespace {

const double HALO_ALPHA[] = {0.16, 0.115, 0.07};
const double LIGHT_ALPHA[] = {0.18, 0.13, 0.08};

QColor light_color(double a)
{
    return QColor::fromRgbF(1.0f, 0.97f, 0.85f, float(a));
}

double medallion_side(double W, double H)
{
    return std::clamp(0.34 * std::min(W, H), 18.0, 44.0);
}

// The four gold discs under a medallion, then its blue or brown disc.
void medallion_discs(QPainter& p, QPointF mc, double cs, const QColor& disc, const QPen& ring)
{
    p.setPen(Qt::NoPen);
    // Each disc covers all but a thin rim of the one before, leaving gold rings 1.3 wide. For cs =
    // 34 the radii are 22.58, 21.28, 19.98 and 18.68, and the coloured disc on top has 17.08.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(ClubFrame::gold_at(0.1 + 0.25 * i));
        const double rr = 0.62 * cs + 1.5 - 1.3 * i;
        p.drawEllipse(mc, rr, rr);
    }
    p.setBrush(disc);
    p.setPen(ring);
    p.drawEllipse(mc, 0.62 * cs - 4, 0.62 * cs - 4);
    p.setPen(Qt::NoPen);
}

}  // namespace

QImage ClubFrame::_blank() const
{
    const qreal dpr = devicePixelRatioF();
    // The image has device pixels, while its pixel ratio lets the painter go on working in widget
    // units, so the layers stay sharp on dense screens.
    QImage image(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
}

double ClubFrame::_fw() const
{
    return face().width();
}

double ClubFrame::_fh() const
{
    return face().height();
}

QPointF ClubFrame::_centre() const
{
    return {_fw() / 2.0, _fh() / 2.0};
}

double ClubFrame::_radius() const
{
    return std::min(_fw(), _fh()) / 2.0;
}

bool ClubFrame::_layers_current() const
{
    // These are the inputs of the still layers. A new input must be compared here and recorded in
    // _build_layers(), or a change would leave old images on screen; t is absent because no layer
    // depends on it.
    return _layers.size == size() && _layers.dpr == devicePixelRatioF() && _layers.face == face() &&
           _layers.style == _style && _layers.compact == compact &&
           _layers.round_shape == round_shape;
}

void ClubFrame::_build_layers()
{
    _layers = {};
    _layers.size = size();
    _layers.dpr = devicePixelRatioF();
    _layers.style = _style;
    _layers.compact = compact;
    _layers.round_shape = round_shape;
    _layers.face = face();
    // The key is already recorded, so an empty widget counts as current and is not rebuilt at each
    // paint. There is also no image of zero size to open a painter on.
    if (size().isEmpty()) return;
    const auto paint = [this](auto draw) {
        QImage image = _blank();
        QPainter p(&image);
        // The drawing methods take the face's corner as (0, 0), while the image covers the whole
        // widget, so parts outside the face have room at negative coordinates.
        p.translate(face().topLeft());
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        draw(p);
        return image;
    };
    if (is_art(_style)) {
        _layers.art = paint(
            [this](QPainter& p) { draw_art(p, _style, QRectF(QPointF(0, 0), face().size())); });
        return;
    }
    // The halo lies outside the face: it shows where the control is grown beyond it (and,
    // round, in the corners).
    _layers.halo = paint([this](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            p.setPen(QPen(alpha(halo_color(), HALO_ALPHA[i]), 3));
            // The rings lie 2, 5 and 8 outside the edge. With pens 3 wide they meet without a gap,
            // and the outermost ends at 9.5, the figure reach() uses.
            const double out = 2 + 3 * i;
            if (round_shape)
                p.drawEllipse(_centre(), _radius() + out, _radius() + out);
            else
                p.drawRect(QRectF(0, 0, _fw(), _fh()).adjusted(-out, -out, out, out));
        }
    });
    if (round_shape) {
        // The drawing is split in two so that the running light can pass between them, above the
        // band but behind the jewels and the medallion.
        _layers.under = paint([this](QPainter& p) { _draw_round_under(p); });
        _layers.over = paint([this](QPainter& p) { _draw_round_over(p); });
        return;
    }
    _layers.under = paint([this](QPainter& p) { _draw_square_under(p); });
    _layers.over = paint([this](QPainter& p) { _draw_square_over(p); });
    // The emblem has its own layer because the pulsing glow is painted between the medallion's
    // disc and the emblem.
    if (!compact) _layers.emblem = paint([this](QPainter& p) { _draw_square_emblem(p); });
}

void ClubFrame::paintEvent(QPaintEvent*)
{
    if (!_layers_current()) _build_layers();
    QPainter p(this);
    if (is_art(_style)) {
        // Drawn before the painter is moved to the face, since the layer already covers the whole
        // widget.
        p.drawImage(0, 0, _layers.art);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    // The layers hold the whole control; what moves is placed on the face.
    p.translate(face().topLeft());
    if (round_shape)
        _paint_round(p);
    else
        _paint_square(p);
}

void ClubFrame::_draw_square_under(QPainter& p) const
{
    const double b = band();
    const QRectF r(0, 0, _fw(), _fh());
    p.setBrush(Qt::NoBrush);
    // One outline per unit of thickness, coloured from outside in; a band of 10 uses k = 0, 1/9
    // and so on to 1. The pen of 1.2 is wider than the step of 1, so neighbouring lines overlap
    // and leave no seams.
    const int n = int(std::ceil(b));
    for (int i = 0; i < n; ++i) {
        p.setPen(QPen(band_color(double(i) / std::max(1, n - 1)), 1.2));
        const double in = i + 0.5;
        p.drawRect(r.adjusted(in, in, -in, -in));
    }
    p.setPen(QPen(QColor(0x5a3d10), 1));
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(QPen(QColor(0x3a2608), 1));
    p.drawRect(r.adjusted(b, b, -b, -b));
    p.setPen(QPen(alpha(QColor::fromRgb(GOLD), 0.55), 1));
    p.drawRect(r.adjusted(b + 1.5, b + 1.5, -b - 1.5, -b - 1.5));
}

void ClubFrame::_draw_square_over(QPainter& p) const
{
    const double W = _fw(), H = _fh();
    const double b = band();
    const QColor gold = QColor::fromRgb(GOLD);
    const QColor jewel_mid =
        _style == QLatin1String("fundador") ? QColor(0x1b150e) : QColor(0xc99a45);
    const double ds = b * (compact ? 0.9 : 1.15);
    const QPointF corners[] = {
        {b / 2, b / 2}, {W - b / 2, b / 2}, {W - b / 2, H - b / 2}, {b / 2, H - b / 2}};
    for (int i = 0; i < 4; ++i) {
        const QPointF c = corners[i];
        diamond(p, c, ds + 1.5, QColor(0x5a3d10));
        diamond(p, c, ds, gold);
        diamond(p, c, 0.5 * ds, jewel_mid);
        diamond(p, c, 0.22 * ds, gem_color());
        // The corners run clockwise from the top left, so 0 and 3 are on the left and 0 and 1 at
        // the top. The signs point inwards, which puts the two small diamonds along the edges that
        // meet at the corner.
        const double sx = i == 0 || i == 3 ? 1 : -1;
        const double sy = i < 2 ? 1 : -1;
        diamond(p, c + QPointF(sx * 2.2 * ds, 0), 0.45 * ds, gold);
        diamond(p, c + QPointF(0, sy * 2.2 * ds), 0.45 * ds, gold);
    }
    // The middle of the top edge gets no diamond; in the full form the medallion sits there.
    for (const QPointF c :
         {QPointF(b / 2, H / 2), QPointF(W - b / 2, H / 2), QPointF(W / 2, H - b / 2)}) {
        diamond(p, c, 0.75 * ds, QColor(0x5a3d10));
        diamond(p, c, 0.6 * ds, gold);
    }
    if (compact) return;
    const double cs = medallion_side(W, H);
    // The negative y puts the centre above the face's top edge. The same place is worked out again
    // for the emblem and the glow, and reach() counts on it.
    const QPointF mc(W / 2, -0.12 * cs);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 115));
    p.drawEllipse(mc + QPointF(0, 2), 0.62 * cs + 2, 0.62 * cs + 2);
    medallion_discs(p, mc, cs, medallion_color(), QPen(alpha(gold, 0.6), 1));
}

void ClubFrame::_draw_square_emblem(QPainter& p) const
{
    const double cs = medallion_side(_fw(), _fh());
    const QPointF mc(_fw() / 2.0, -0.12 * cs);
    if (_style == QLatin1String("fundador")) {
        // The seal is read from its file when the layers are built, not at each repaint. If it
        // cannot be loaded, the medallion keeps its plain disc.
        const QImage seal(platform::AssetLocator().path(QString::fromLatin1(FOUNDER_SEAL)));
        if (!seal.isNull()) p.drawImage(QRectF(mc.x() - cs / 2, mc.y() - cs / 2, cs, cs), seal);
        return;
    }
    const double e = 0.72 * cs;
    crown(p, QRectF(mc.x() - e / 2, mc.y() - e / 2, e, e), QColor(0xffe6a0));
}

void ClubFrame::_paint_square(QPainter& p)
{
    const double W = _fw(), H = _fh();
    const double pulse = 0.5 + 0.5 * std::sin(2 * t);
    const double b = band();
    p.setOpacity(0.5 + 0.5 * pulse);
    // The painter is already moved to the face, and the negative offset takes the image back to
    // the widget's corner. Opacity follows the pulse between 0.5 and 1 and must return to 1 before
    // the band is drawn.
    p.drawImage(-face().topLeft(), _layers.halo);
    p.setOpacity(1.0);
    p.drawImage(-face().topLeft(), _layers.under);
    // The running light, clockwise from the top-left corner.
    const double perimeter = 2 * (W + H);
    // The light covers 18% of the perimeter per unit of t, so a lap takes about 5.6 units whatever
    // the size.
    double d = std::fmod(0.18 * perimeter * t, perimeter);
    QPointF light;
    // Each failed test takes one side's length off d, so the order of the branches matters. With W
    // = 100 and H = 60, d = 130 leaves 30 on the right side, at (100, 30), and d = 300 ends on the
    // left side at (0, 20).
    if (d < W)
        light = {d, 0};
    else if ((d -= W) < H)
        light = {W, d};
    else if ((d -= H) < W)
        light = {W - d, H};
    else
        light = {0, H - (d - W)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(light_color(LIGHT_ALPHA[i]));
        p.drawEllipse(light, (0.9 + 0.5 * i) * b, (0.9 + 0.5 * i) * b);
    }
    p.drawImage(-face().topLeft(), _layers.over);
    if (compact) return;
    const double cs = medallion_side(W, H);
    const QPointF mc(W / 2, -0.12 * cs);
    p.setBrush(alpha(halo_color(), 0.08 + 0.12 * pulse));
    p.drawEllipse(mc, 0.45 * cs, 0.45 * cs);
    p.drawImage(-face().topLeft(), _layers.emblem);
    for (int i = 0; i < 4; ++i) {
        // The phase of 1.6 per corner makes the stars shine at different moments. Below 0.4 a star
        // is left out, so those drawn have radii from 3 to 4.5.
        const double a = 0.5 + 0.5 * std::sin(1.9 * t + 1.6 * i);
        if (a < 0.4) continue;
        const double sx = i == 0 || i == 3 ? 1 : -1;
        const double sy = i < 2 ? 1 : -1;
        const QPointF corner(sx > 0 ? 0 : W, sy > 0 ? 0 : H);
        star(p, corner + QPointF(sx * 1.8 * b, sy * 1.8 * b), 2 + 2.5 * a,
             QColor::fromRgbF(1.0f, 0.98f, 0.85f, float(0.8 * a)));
    }
}

void ClubFrame::_draw_round_under(QPainter& p) const
{
    const QPointF c = _centre();
    const double r = _radius();
    const double b = band();
    p.setBrush(Qt::NoBrush);
    const int n = int(std::ceil(b));
    for (int i = 0; i < n; ++i) {
        p.setPen(QPen(band_color(double(i) / std::max(1, n - 1)), 1.4));
        p.drawEllipse(c, r - i - 0.5, r - i - 0.5);
    }
    p.setPen(QPen(QColor(0x5a3d10), 1));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(0x3a2608), 1));
    p.drawEllipse(c, r - b, r - b);
    p.setPen(QPen(alpha(QColor::fromRgb(GOLD), 0.55), 1));
    p.drawEllipse(c, r - b - 1.5, r - b - 1.5);
}

void ClubFrame::_draw_round_over(QPainter& p) const
{
    const QPointF c = _centre();
    const double r = _radius();
    const double b = band();
    const QColor gold = QColor::fromRgb(GOLD);
    const double ds = b * (compact ? 0.7 : 0.9);
    for (int i = 0; i < 8; ++i) {
        // Starting at 22.5 degrees keeps all eight jewels off the topmost point, where the
        // medallion sits in the full form.
        const double a = (22.5 + 45.0 * i) * M_PI / 180.0;
        const QPointF j = c + QPointF(std::cos(a), std::sin(a)) * (r - b / 2);
        diamond(p, j, ds + 1, QColor(0x5a3d10));
        diamond(p, j, ds, gold);
        diamond(p, j, 0.4 * ds, gem_color());
    }
    if (compact) return;
    // Only the discs and the crown in this form, for "fundador" too.
    const double cs = std::clamp(0.5 * r, 16.0, 40.0);
    // reach() repeats this offset and the size above, with 0.25 of the shorter side standing for
    // half the radius; a change here needs the same change there.
    const QPointF mc(c.x(), -0.1 * cs);
    medallion_discs(p, mc, cs, medallion_color(), Qt::NoPen);
    const double e = 0.72 * cs;
    crown(p, QRectF(mc.x() - e / 2, mc.y() - e / 2, e, e), QColor(0xffe6a0));
}

void ClubFrame::_paint_round(QPainter& p)
{
    const QPointF c = _centre();
    const double r = _radius();
    const double b = band();
    const double pulse = 0.5 + 0.5 * std::sin(2 * t);
    p.setOpacity(0.5 + 0.5 * pulse);
    p.drawImage(-face().topLeft(), _layers.halo);
    p.setOpacity(1.0);
    p.drawImage(-face().topLeft(), _layers.under);
    // The light turns 1.4 radians per unit of t, a full turn in about 4.5 units. It starts at the
    // right and goes clockwise, since y grows downwards, along the middle of the band.
    const double ang = std::fmod(1.4 * t, 2 * M_PI);
    const QPointF light = c + QPointF(std::cos(ang), std::sin(ang)) * (r - b / 2);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(light_color(LIGHT_ALPHA[i]));
        p.drawEllipse(light, (0.8 + 0.5 * i) * b, (0.8 + 0.5 * i) * b);
    }
    // Drawn last, so the light disappears behind the jewels and the medallion as it passes.
    p.drawImage(-face().topLeft(), _layers.over);
}

}  // namespace monetization
