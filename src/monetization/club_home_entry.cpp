/*
 * Draws a clickable ribbon in one of two modes: a plate painted in full here, or a caption and
 * seal laid over art and placed in the art's own pixels. Still parts are painted into cached
 * images under a key built from the look, size and pixel ratio, while moving parts are separate
 * child layers driven by one time value, `_t`. Widget events and `set_active` go to `refresh`,
 * which shows, places and repaints the layers and records the look it drew. Clock ticks go to
 * `advance`, which repaints the moving layers or falls back to `refresh` when the look has changed
 * since. The layers are built in the constructor, since `refresh` uses them unchecked.
 */
#include "monetization/club_home_entry.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

#include "monetization/premium_art.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"

namespace monetization {

namespace {

struct Stop {
    double at;
    QRgb colour;
};
// `gold_at` walks this table in order, so `at` must rise from 0 to 1. The colours carry no alpha
// byte: QColor built from a QRgb ignores alpha and is opaque.
constexpr Stop GOLD_STOPS[] = {{0.0, 0xfff3cf}, {0.18, 0xf3d98a}, {0.42, 0xc99a45},
                               {0.5, 0x8f6a22}, {0.56, 0xd8b35a}, {0.8, 0xc99a45},
                               {1.0, 0x6e4b18}};

const QString SUB_OFF = QStringLiteral("Jogue. Analise. Evolua.");
const QString SUB_ON = QStringLiteral("Análises ilimitadas · moldura premium");

QColor with_alpha(QColor c, double a)
{
    c.setAlphaF(float(std::clamp(a, 0.0, 1.0)));
    return c;
}

// The stroke is centred on the glyph edge and the fill goes on top, so only its outer half stays
// visible: a 4 px outline shows about 2 px around the letters. Filling first would let the stroke
// eat into them.
void outlined(QPainter& p, const QPointF& at, const QFont& font, const QString& text,
              const QColor& fill, const QColor& outline, double outline_px)
{
    QPainterPath path;
    path.addText(at, font, text);
    p.setPen(QPen(outline, outline_px, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.fillPath(path, fill);
}

}  // namespace

// A drawing layer of the entry: repainted on its own, never taking the pointer.
// A still layer (`key` given) is drawn once per look and copied after.
class ClubEntryLayer : public QWidget {
public:
    ClubEntryLayer(const QString& name, QWidget* parent, std::function<void(QPainter&)> draw,
                   std::function<QString()> key = {})
        : QWidget(parent), _draw(std::move(draw)), _key(std::move(key))
    {
        setObjectName(name);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Without a key the layer is painted afresh on each paint event, which suits parts that
        // depend on `_t`.
        if (!_key) {
            p.setRenderHint(QPainter::Antialiasing);
            _draw(p);
            return;
        }
        const qreal dpr = devicePixelRatioF();
        // Size and pixel ratio belong to the key, so a resize or a move to a screen with another
        // scale redraws the picture even if the look is the same.
        const QString key =
            _key() + QStringLiteral("|%1x%2@%3").arg(width()).arg(height()).arg(dpr);
        if (key != _kept_key) {
            // The image is sized in device pixels, 300x44 at ratio 2 giving 600x88. The ratio is
            // set before the painter opens, so `_draw` keeps working in widget coordinates.
            _kept = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
            _kept.setDevicePixelRatio(dpr);
            _kept.fill(Qt::transparent);
            QPainter q(&_kept);
            q.setRenderHint(QPainter::Antialiasing);
            _draw(q);
            _kept_key = key;
        }
        p.drawImage(0, 0, _kept);
    }

private:
    std::function<void(QPainter&)> _draw;
    std::function<QString()> _key;
    QImage _kept;
    QString _kept_key;
};

ClubHomeEntry::ClubHomeEntry(QWidget* parent) : QPushButton(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    setText(QString::fromUtf8(TITLE_OFF));
    setToolTip(QStringLiteral("VELDOR PREMIUM"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    // The caption stays the button's text for the tap tracking, never drawn as such.
    setStyleSheet(
        QStringLiteral("QPushButton{background:transparent;border:none;"
                       "color:rgba(0,0,0,0);}"));
    _build_layers();
}

// Finds the first stop at or past `k` and blends from the one before it. For k = 0.09 that is the
// pair 0.0 and 0.18, f = 0.5, halfway between the first two colours. With `lit`, each channel then
// moves 12% of its remaining way to white.
QColor ClubHomeEntry::gold_at(double k, bool lit)
{
    k = std::clamp(k, 0.0, 1.0);
    QColor c(GOLD_STOPS[0].colour);
    for (size_t i = 1; i < std::size(GOLD_STOPS); ++i) {
        const Stop& lo = GOLD_STOPS[i - 1];
        const Stop& hi = GOLD_STOPS[i];
        if (hi.at < k) continue;
        const double f = (k - lo.at) / std::max(0.001, hi.at - lo.at);
        const QColor a(lo.colour), b(hi.colour);
        c = QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * f),
                             float(a.greenF() + (b.greenF() - a.greenF()) * f),
                             float(a.blueF() + (b.blueF() - a.blueF()) * f));
        break;
    }
    if (lit)
        c = QColor::fromRgbF(float(c.redF() + (1 - c.redF()) * 0.12),
                             float(c.greenF() + (1 - c.greenF()) * 0.12),
                             float(c.blueF() + (1 - c.blueF()) * 0.12), c.alphaF());
    return c;
}

// A six-cornered ribbon whose left and right tips sit at half height. `inset` pulls the outline
// inwards and shortens the notch by 0.6 of itself, never below zero. With w 200, h 40, notch 12
// and inset 5, n is 9: the top left corner is (14, 5) and the left tip (5, 20).
QPolygonF ClubHomeEntry::ribbon(double w, double h, double notch, double inset)
{
    const double n = std::max(0.0, notch - 0.6 * inset);
    return QPolygonF({{inset + n, inset},
                      {w - inset - n, inset},
                      {w - inset, h / 2},
                      {w - inset - n, h - inset},
                      {inset + n, h - inset},
                      {inset, h / 2}});
}

// The left and right edges of the uninset ribbon at height `y`. At half height it is the full
// width; at top and bottom it loses `notch` on both sides. With w 200, h 40, notch 12 and y 10, k
// is 0.5 and the span runs from 6 to 194.
std::pair<double, double> ClubHomeEntry::span(double w, double h, double notch, double y)
{
    const double k = std::abs(y - h / 2) / std::max(0.001, h / 2);
    return {notch * k, w - notch * k};
}

void ClubHomeEntry::set_active(bool value)
{
    if (value == _active) return;
    _active = value;
    setText(QString::fromUtf8(value ? TITLE_ON : TITLE_OFF));
    refresh();
}

void ClubHomeEntry::bind_clock(platform::FrameClock* clock)
{
    // The old clock is dropped first, otherwise binding again would advance `_t` more than once
    // per tick. Passing null leaves the entry without a clock.
    if (_clock) disconnect(_clock, nullptr, this, nullptr);
    _clock = clock;
    if (clock) connect(clock, &platform::FrameClock::ticked, this, &ClubHomeEntry::advance);
}

// Swings between 0 and 1, starting at 0.5, with a full cycle about every 2.6 units of `_t`.
double ClubHomeEntry::pulse() const
{
    return 0.5 + 0.5 * std::sin(2.4 * _t);
}

bool ClubHomeEntry::lit() const
{
    return underMouse() || hasFocus();
}

bool ClubHomeEntry::down() const
{
    // `isDown` covers a press the button itself took, keyboard included. The second half also
    // counts a left button held while the pointer is over the entry.
    return isDown() || (underMouse() && (QGuiApplication::mouseButtons() & Qt::LeftButton));
}

QPointF ClubHomeEntry::medallion_centre() const
{
    return {notch() + border() + medallion() / 2 - 2, height() / 2.0};
}

double ClubHomeEntry::spark_brightness(int i) const
{
    // The 1.3 phase step per index keeps neighbouring sparks from twinkling together.
    return 0.5 + 0.5 * std::sin(1.7 * _t + 1.3 * i);
}

QPointF ClubHomeEntry::spark_at(int i) const
{
    // The floor of 1 keeps `fmod` from dividing by zero or a negative length on a narrow entry.
    // With width 264 and notch 12 the travel is 220, so spark 4 starts at 246.8 mod 220 = 26.8,
    // that is x = 48.8, and drifts right until it wraps.
    const double travel = std::max(1.0, width() - 2 * notch() - 20);
    const double x = notch() + 10 + std::fmod(61.7 * i + 9 * _t, travel);
    // Even sparks run along the top border and odd ones along the bottom. The press offset is
    // added here because the spark layers do not translate their painter.
    const double y = i % 2 == 0 ? border() / 2.0 : height() - border() / 2.0;
    return {x, y + (down() && !over_art ? 2 : 0)};
}

// What the still pictures are compared by. A state that alters them must be listed here and in
// `_look_key`, or `advance` will not notice it and the cached images will stay as they were.
ClubHomeEntry::LookState ClubHomeEntry::_look() const
{
    return {_active, lit(), down(), size(), over_art, compact};
}

// Siblings stack in order of creation, so the order below is the drawing order: the glow lies over
// the medallion's discs but under the crown, and the seal's pulse under its tick. The lambdas
// capture the entry, so `width()` and `height()` in them are the entry's, not the layer's.
void ClubHomeEntry::_build_layers()
{
    // The halo spreads past the entry, so it lies under it in the parent.
    _halo = new ClubEntryLayer(QStringLiteral("Halo"), parentWidget(), [this](QPainter& p) {
        const double w = width(), h = height();
        // The halo widget starts 10 px left of and above the entry, so this brings the origin back
        // to the entry's corner. The widest ribbon grows by 9 px and a press adds 2 below, which
        // the 10 px margins and the 12 px one at the bottom hold.
        p.translate(10, 10 + (down() ? 2 : 0));
        p.setPen(Qt::NoPen);
        const double grow[] = {3, 6, 9}, alpha[] = {0.16, 0.115, 0.07};
        for (int i = 0; i < 3; ++i) {
            QPolygonF r = ribbon(w + 2 * grow[i], h + 2 * grow[i], notch() + 0.4 * grow[i], 0);
            r.translate(-grow[i], -grow[i]);
            // The three ribbons overlap, so their alphas add up towards the entry and fade
            // outwards. The pulse scales them between 0.6 and 1.
            p.setBrush(with_alpha(QColor(0xf3c767), alpha[i] * (0.6 + 0.4 * pulse())));
            p.drawPolygon(r);
        }
    });
    _shine = new ClubEntryLayer(QStringLiteral("Shine"), this, [this](QPainter& p) {
        const double w = width(), h = height();
        p.setClipPath([&] {
            QPainterPath path;
            path.addPolygon(ribbon(w, h, notch(), border()));
            return path;
        }());
        const double speed = _active ? 150 : 95;
        // The band starts 110 px left of the entry and wraps 110 px past its right edge, so the
        // jump back happens out of sight. At width 280 a pass is 500 px, about 5.3 units of `_t`
        // at speed 95 and 3.3 at 150.
        const double x = -110 + std::fmod(_t * speed, w + 220);
        const double dy = down() ? 2 : 0;
        QPolygonF band({{x, dy}, {x + 34, dy}, {x + 34 - h * 0.5, h + dy}, {x - h * 0.5, h + dy}});
        p.setPen(Qt::NoPen);
        p.setBrush(with_alpha(QColor(0xfff6e0), _active ? 0.16 : 0.1));
        p.drawPolygon(band);
    });
    _mid = new ClubEntryLayer(
        QStringLiteral("Mid"), this,
        [this](QPainter& p) {
            const double w = width(), h = height();
            p.translate(0, down() ? 2 : 0);
            for (double x : {border() + 4.0, w - border() - 4.0}) {
                PremiumArt::diamond(p, QPointF(x, h / 2), 3.5, QColor(0xfff3cf));
                PremiumArt::diamond(p, QPointF(x, h / 2), 1.4, QColor(0x1a1208));
            }
            if (down()) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0, 0, 0, 31));
                p.drawPolygon(ribbon(w, h, notch(), 0));
            }
            const QPointF c = medallion_centre();
            const double ms = medallion();
            const double ks[] = {0.15, 0.37, 0.59, 0.81};
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 4; ++i) {
                p.setBrush(gold_at(ks[i], lit()));
                const double r = ms / 2 - i * ms / 10;
                p.drawEllipse(c, r, r);
            }
            p.setBrush(QColor(0x14213d));
            p.setPen(QPen(QColor(0xf3d98a), 1));
            p.drawEllipse(c, ms / 2 - 2, ms / 2 - 2);
        },
        [this] { return _look_key(); });
    _glow = new ClubEntryLayer(QStringLiteral("Glow"), this, [this](QPainter& p) {
        p.translate(0, down() ? 2 : 0);
        p.setPen(Qt::NoPen);
        p.setBrush(with_alpha(QColor(0xffd27a), 0.1 + 0.14 * pulse()));
        p.drawEllipse(medallion_centre(), 0.36 * medallion(), 0.36 * medallion());
    });
    _front = new ClubEntryLayer(
        QStringLiteral("Front"), this,
        [this](QPainter& p) {
            const double w = width(), h = height();
            p.translate(0, down() ? 2 : 0);
            const QPointF c = medallion_centre();
            const double ms = medallion();
            const double icon = 0.62 * ms;
            PremiumArt::icon(p, QStringLiteral("crown"),
                             QRectF(c.x() - icon / 2, c.y() - icon / 2, icon, icon),
                             QColor(0xfff0c0));
            p.setPen(Qt::NoPen);
            for (int side : {-1, 1})
                for (int i = 0; i < 4; ++i) {
                    // Four dots on either side of the medallion, at -0.48, -0.16, 0.16 and 0.48
                    // radians from the horizontal, 2 px outside its rim.
                    const double a = (side < 0 ? M_PI : 0) + (i - 1.5) * 0.32;
                    p.setBrush(gold_at(0.2 + 0.15 * i));
                    p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * (ms / 2 + 2), 1.3, 1.3);
                }
            const double tx = c.x() + ms / 2 + 8;
            // The width left for text. When active it keeps 0.55 h + 10 free for the seal, whose
            // left edge then falls 8 px past the end of the text.
            const double room = w - tx - (notch() + border() + (_active ? 0.55 * h + 10 : 6));
            const QString title = QString::fromUtf8(_active ? TITLE_ON : TITLE_OFF);
            const QString sub = _active ? SUB_ON : SUB_OFF;
            QFont tf = platform::Fonts::title_font(18);
            const int ts = PremiumArt::fit(tf, title, compact ? 16 : 18, room, 11);
            tf = platform::Fonts::title_font(ts);
            QFont sf = platform::Fonts::body_font(12, QFont::DemiBold);
            // From 40 px up the subtitle has its own line. Below that it follows the title on the
            // same baseline, in what remains after the title and a 10 px gap, and is left out at
            // 20 px or less: with room 200, a 150 px title leaves 40 and it is drawn, a 175 px
            // title leaves 15 and it is not.
            const bool two = h >= 40;
            const double title_w = QFontMetricsF(tf).horizontalAdvance(title);
            const QString sub_text = two ? sub : QStringLiteral("· ") + sub;
            const double sub_room = two ? room : room - title_w - 10;
            const int ss = PremiumArt::fit(sf, sub_text, compact ? 11 : 12, sub_room, 9);
            sf = platform::Fonts::body_font(ss, QFont::DemiBold);
            // Text is placed by its baseline, so a share of the font size is added to move it down
            // from the line's middle. With h 44 and size 18 the title's baseline is 18.48 + 5.76 =
            // 24.24.
            const double ty = two ? 0.42 * h + 0.32 * ts : 0.5 * h + 0.36 * ts;
            // A pale copy 1 px higher gives the title a light upper edge. Its outline colour is
            // fully transparent, so the zero-width pen, which Qt would draw as a hairline, leaves
            // no mark.
            outlined(p, QPointF(tx, ty - 1), tf, title, QColor(255, 246, 214, 120),
                     QColor(0, 0, 0, 0), 0);
            outlined(p, QPointF(tx, ty), tf, title, lit() ? QColor(0xffe7a0) : QColor(0xf3d98a),
                     QColor(0x140c04), 4);
            p.setFont(sf);
            p.setPen(_active ? QColor(0xbfe8c4) : QColor(0xf4e8c8));
            if (two)
                p.drawText(QPointF(tx, 0.8 * h + 1), sub_text);
            else if (sub_room > 20)
                p.drawText(QPointF(tx + title_w + 10, ty), sub_text);
            if (_active) {
                const double s = 0.55 * h;
                const QPointF sc(w - notch() - border() - s / 2 - 2, h / 2);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0, 0, 0, 90));
                p.drawEllipse(sc + QPointF(0, 1.5), s / 2, s / 2);
                const double ks[] = {0.1, 0.4, 0.7};
                for (int i = 0; i < 3; ++i) {
                    p.setBrush(gold_at(ks[i]));
                    const double r = s / 2 - i * s / 8;
                    p.drawEllipse(sc, r, r);
                }
                const double ic = 0.56 * s;
                PremiumArt::icon(p, QStringLiteral("check"),
                                 QRectF(sc.x() - ic / 2, sc.y() - ic / 2, ic, ic),
                                 QColor(0x14213d));
            }
        },
        [this] { return _look_key(); });
    // `i` is captured by value, so each spark keeps its own index after the loop ends. Separate
    // layers let `advance` hide a dim spark without touching the others.
    for (int i = 0; i < 5; ++i)
        _sparks[size_t(i)] =
            new ClubEntryLayer(QStringLiteral("Spark%1").arg(i), this, [this, i](QPainter& p) {
                const double a = spark_brightness(i);
                p.setOpacity(0.8 * a);
                PremiumArt::star(p, spark_at(i), 1.5 + 1.8 * a, QColor(0xfff8e8));
            });
    _seal_pulse = new ClubEntryLayer(QStringLiteral("SealPulse"), this, [this](QPainter& p) {
        p.setTransform(art_transform(), true);
        // After the art transform this offset is in the art's pixels, matching the one-pixel shift
        // `_paint_over_art` gives the seal and caption when pressed.
        p.translate(0, down() ? 1 : 0);
        p.setPen(Qt::NoPen);
        p.setBrush(with_alpha(QColor(0xffe08a), 0.35 * pulse()));
        p.drawEllipse(art_seal, 15, 15);
    });
    _seal_top = new ClubEntryLayer(
        QStringLiteral("SealTop"), this,
        [this](QPainter& p) {
            p.setTransform(art_transform(), true);
            p.translate(0, down() ? 1 : 0);
            p.setPen(QPen(QColor(255, 246, 214, 200), 1.5));
            p.setBrush(Qt::NoBrush);
            const QRectF r(art_seal.x() - 14, art_seal.y() - 14, 28, 28);
            // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock. The
            // start of -198 degrees equals 162, and the span of -144 runs clockwise over the top
            // to 18, so the highlight sits on the seal's upper edge.
            p.drawArc(r, int(-1.1 * 180 * 16), int(-0.8 * 180 * 16));
            QPainterPath check;
            check.moveTo(art_seal + QPointF(-6, 0));
            check.lineTo(art_seal + QPointF(-2, 5));
            check.lineTo(art_seal + QPointF(7, -5));
            p.setPen(QPen(QColor(0x14213d), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(check);
        },
        [this] { return _look_key(); });
}

void ClubHomeEntry::_place_layers()
{
    for (QWidget* w : {_shine, _mid, _glow, _front, _seal_pulse, _seal_top}) w->setGeometry(rect());
    for (QWidget* s : _sparks) s->setGeometry(rect());
    // The halo is a sibling of the entry, so it must follow it to a new parent: its geometry is in
    // the parent's coordinates, and `stackUnder` works only between siblings.
    if (_halo->parentWidget() != parentWidget()) _halo->setParent(parentWidget());
    _halo->setGeometry(geometry().adjusted(-10, -10, 10, 12));
    _halo->stackUnder(this);
}

void ClubHomeEntry::refresh()
{
    const bool plate = !over_art;
    const bool on = _active;
    // Being a sibling, the halo does not inherit the entry's visibility, so it is tested here.
    _halo->setVisible(plate && (on || lit()) && isVisible());
    _shine->setVisible(plate);
    _mid->setVisible(plate);
    _glow->setVisible(plate && on);
    _front->setVisible(plate);
    for (QWidget* s : _sparks) s->setVisible(plate && on);
    _seal_pulse->setVisible(!plate && on);
    _seal_top->setVisible(!plate && on);
    _place_layers();
    // Must come before `advance(0)`, which compares the look with `_drawn` and would call back
    // into `refresh` if they still differed.
    _drawn = _look();
    update();
    for (QWidget* w : {_halo, _shine, _mid, _glow, _front, _seal_pulse, _seal_top}) w->update();
    // With no time added, this applies the brightness limit to the sparks that were all just
    // shown. On a hidden entry it returns at once.
    advance(0);
}

void ClubHomeEntry::advance(double dt)
{
    // Time stands still while the entry is hidden, so the animation resumes where it stopped.
    if (!isVisible()) return;
    // Catches changes that reach no handler here, such as `over_art` or `compact` being assigned
    // directly. That tick goes to the redraw and its `dt` is not added.
    if (!(_look() == _drawn)) {
        _drawn = _look();
        refresh();
        return;
    }
    _t += dt;
    if (over_art) {
        if (_active) _seal_pulse->update();
        return;
    }
    _shine->update();
    if (_halo->isVisible()) _halo->update();
    if (_active) {
        _glow->update();
        for (int i = 0; i < 5; ++i) {
            QWidget* s = _sparks[size_t(i)];
            // A spark below 0.35 is hidden and costs no repaint. At the limit its opacity is 0.8 *
            // 0.35 = 0.28, so it appears and vanishes while faint.
            s->setVisible(spark_brightness(i) >= 0.35);
            if (s->isVisible()) s->update();
        }
    }
}

// One digit per flag: active and lit on an uncompact plate gives "11000". Size is left out because
// the painters append it with the pixel ratio, as in "11000|300x44@2".
QString ClubHomeEntry::_look_key() const
{
    const LookState l = _look();
    return QStringLiteral("%1%2%3%4%5")
        .arg(l.active)
        .arg(l.lit)
        .arg(l.down)
        .arg(l.over_art)
        .arg(l.compact);
}

// The base class paint is not called, so the style draws no button or caption of its own. The
// child layers are painted after this, on top of the body.
void ClubHomeEntry::paintEvent(QPaintEvent*)
{
    // The body moves only with the look: drawn once per look, copied on every frame.
    QPainter p(this);
    const qreal dpr = devicePixelRatioF();
    const QString key =
        _look_key() + QStringLiteral("|%1x%2@%3").arg(width()).arg(height()).arg(dpr);
    if (key != _body_key) {
        _body = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
        _body.setDevicePixelRatio(dpr);
        _body.fill(Qt::transparent);
        QPainter q(&_body);
        q.setRenderHint(QPainter::Antialiasing);
        if (over_art)
            _paint_over_art(q);
        else
            _paint_plate(q);
        _body_key = key;
    }
    p.drawImage(0, 0, _body);
}

void ClubHomeEntry::_paint_plate(QPainter& p)
{
    const double w = width(), h = height();
    const bool pressed = down();
    p.setPen(Qt::NoPen);
    QPolygonF shadow = ribbon(w, h, notch(), 0);
    // The shadow is drawn before the press offset is applied. At rest it lies 4 px below the
    // plate; pressed, both move to 2 px and the plate seems to sit flat on its shadow.
    shadow.translate(0, pressed ? 2 : 4);
    p.setBrush(QColor(0, 0, 0, 140));
    p.drawPolygon(shadow);
    p.translate(0, pressed ? 2 : 0);
    QPolygonF rim = ribbon(w + 4, h + 4, notch() + 1, 0);
    rim.translate(-2, -2);
    p.setBrush(QColor(0x2a1a08));
    p.drawPolygon(rim);
    // The gold is laid in 2 px rows, as wide as the ribbon is at the row's middle and coloured by
    // height. The last row is cut to what is left: at h 45 the row at y 44 is 1 px high. At h 44
    // the row at y 22 takes k = 0.5, the dark dip in the gradient.
    for (double y = 0; y < h; y += 2) {
        const auto [l, r] = span(w, h, notch(), std::min(h, y + 1));
        p.fillRect(QRectF(l, y, r - l, std::min(2.0, h - y)), gold_at(y / h, lit()));
    }
    p.setPen(QPen(QColor(255, 248, 220, 170), 1));
    p.drawLine(QPointF(notch() + 1, 1.5), QPointF(w - notch() - 1, 1.5));
    p.setPen(QPen(QColor(60, 38, 10, 190), 1));
    p.drawLine(QPointF(notch() + 1, h - 1.5), QPointF(w - notch() - 1, h - 1.5));
    p.setPen(QPen(QColor(0x7a5520), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(ribbon(w, h, notch(), 0.5));
    // The blue field covers the gold rows inside the border, leaving them visible only as a frame
    // around it.
    const QPolygonF field = ribbon(w, h, notch(), border());
    QLinearGradient g(0, border(), 0, h - border());
    QColor top = _active ? QColor(0x2a4a8a) : QColor(0x1c3060);
    if (lit()) top = PremiumArt::lightened(top, 0.1);
    g.setColorAt(0, top);
    g.setColorAt(1, QColor(0x070b16));
    p.setBrush(g);
    p.setPen(QPen(QColor(10, 8, 4, 220), 1));
    p.drawPolygon(field);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(243, 217, 138, 70), 1));
    p.drawPolygon(ribbon(w, h, notch(), border() + 2));
}

double ClubHomeEntry::art_scale() const
{
    // Without an art size the scale is 1, which avoids a division by zero. Otherwise the smaller
    // ratio wins, so the art fits whole and keeps its proportions.
    if (art_size.isEmpty()) return 1.0;
    return std::min(width() / art_size.width(), height() / art_size.height());
}

// Maps the art's pixels to the entry, centred. Qt applies the later call to a point first, so it
// is scaled, then moved. Art of 200x40 in a 600x80 entry gets scale 2 and offset (100, 0), which
// puts the art's (10, 10) at (120, 20).
QTransform ClubHomeEntry::art_transform() const
{
    const double u = art_scale();
    QTransform t;
    t.translate((width() - art_size.width() * u) / 2, (height() - art_size.height() * u) / 2);
    t.scale(u, u);
    return t;
}

// Builds the caption as paths at baselines moved down by `dy`. Painting and `caption_rect` both
// use it, so the reported area follows the fitted text. The subtitle's path stays empty when
// `art_sub` is off, and callers test for that.
ClubHomeEntry::Caption ClubHomeEntry::_caption(double dy) const
{
    // Fitted in the art's pixels, never past the art's right edge.
    const double room = std::max(0.0, art_size.width() - art_tx);
    Caption c;
    const QString title = QString::fromUtf8(_active ? TITLE_ON : TITLE_OFF);
    QFont tf = platform::Fonts::body_font(art_title_size, QFont::Bold);
    tf = platform::Fonts::body_font(
        PremiumArt::fit(tf, title, art_title_size, std::min(art_title_room, room), 14),
        QFont::Bold);
    c.title.addText(QPointF(art_tx, art_title_y + dy), tf, title);
    if (art_sub) {
        const QString sub = _active ? SUB_ON : SUB_OFF;
        QFont sf = platform::Fonts::body_font(12, QFont::DemiBold);
        sf = platform::Fonts::body_font(PremiumArt::fit(sf, sub, 12, std::min(196.0, room), 9),
                                        QFont::DemiBold);
        c.sub.addText(QPointF(art_tx, art_sub_y + dy), sf, sub);
    }
    return c;
}

QRectF ClubHomeEntry::caption_rect() const
{
    const Caption c = _caption(0);
    // The margins are half the outline widths in `_paint_over_art`, 5 px for the title and 3 px
    // for the subtitle, since a stroke reaches half its width past the path. The caption is
    // measured unpressed.
    QRectF r = c.title.boundingRect().adjusted(-2.5, -2.5, 2.5, 2.5);
    if (!c.sub.isEmpty()) r |= c.sub.boundingRect().adjusted(-1.5, -1.5, 1.5, 1.5);
    return art_transform().mapRect(r);
}

void ClubHomeEntry::_paint_over_art(QPainter& p)
{
    p.setTransform(art_transform(), true);
    const double w = art_size.width(), h = art_size.height();
    const double dy = down() ? 1 : 0;
    if (lit()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 214, 130, 26));
        p.drawRoundedRect(QRectF(art_tx - 5, 7, w - 8 - (art_tx - 5), h - 12), 6, 6);
    }
    const Caption c = _caption(dy);
    p.setBrush(Qt::NoBrush);
    // The order builds the edge: a wide dark stroke, a thin gold one over its middle, then the
    // fill, which hides the inner halves of both.
    p.setPen(QPen(QColor(0x140c04), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(c.title);
    p.setPen(QPen(QColor(0xc99a45), 1));
    p.drawPath(c.title);
    p.fillPath(c.title, lit() ? QColor(0xffe7a0) : QColor(0xf3d98a));
    if (!c.sub.isEmpty()) {
        p.setPen(QPen(QColor(0x140c04), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(c.sub);
        p.fillPath(c.sub, QColor(0xf4e8c8));
    }
    p.setPen(Qt::NoPen);
    const QPointF s = art_seal + QPointF(0, dy);
    // These discs are the seal's still base; the `SealPulse` and `SealTop` layers add the glow and
    // the tick above them. When inactive an arrow takes the same spot and slides 4 px right while
    // lit.
    if (_active) {
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawEllipse(s + QPointF(0, 2), 19, 19);
        p.setBrush(QColor(0x3a2410));
        p.drawEllipse(s, 19, 19);
        p.setBrush(QColor(0xe08a2a));
        p.drawEllipse(s, 17.5, 17.5);
        p.setBrush(QColor(0xf3d98a));
        p.drawEllipse(s, 15, 15);
    } else {
        const double x = s.x() - 5 + (lit() ? 4 : 0);
        QPolygonF arrow({{x, s.y() - 9}, {x + 10, s.y()}, {x, s.y() + 9}});
        p.setPen(QPen(QColor(0x140c04), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(0xf3d98a));
        p.drawPolygon(arrow);
    }
}

void ClubHomeEntry::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    refresh();
}

void ClubHomeEntry::moveEvent(QMoveEvent* event)
{
    QPushButton::moveEvent(event);
    // Only the halo needs this on a move, as the other layers are children and travel with the
    // entry. The look is unchanged, so no full refresh is needed.
    _place_layers();
}

void ClubHomeEntry::showEvent(QShowEvent* event)
{
    QPushButton::showEvent(event);
    // The entry already counts as visible when its show event arrives, so the halo can appear now
    // and `advance` no longer returns early.
    refresh();
}

void ClubHomeEntry::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    refresh();
}

void ClubHomeEntry::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    refresh();
}

void ClubHomeEntry::focusInEvent(QFocusEvent* event)
{
    QPushButton::focusInEvent(event);
    refresh();
}

void ClubHomeEntry::focusOutEvent(QFocusEvent* event)
{
    QPushButton::focusOutEvent(event);
    refresh();
}

void ClubHomeEntry::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first because it sets the down state that `refresh` then reads.
    QPushButton::mousePressEvent(event);
    refresh();
}

void ClubHomeEntry::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handler clears the down state and may emit `clicked`, so connected slots can run
    // before this refresh, which then draws whatever state they left.
    QPushButton::mouseReleaseEvent(event);
    refresh();
}

}  // namespace monetization
