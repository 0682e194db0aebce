/*
 * Paints small custom widgets entirely by hand: no paintEvent here calls its base class. Colours
 * are picked from the style or tone string at paint time, so the setters just store the string and
 * call update(). Animation runs on FrameClock ticks: a tick changes the state, update() schedules
 * a repaint, and paintEvent reads the state. Pictures for buttons and glyphs come from one shared
 * cache in Glyph::picture. Public fields such as shimmer, icon, ring and colour schedule no
 * repaint when written, so a change shows at the next paint.
 */
#include "analysis/analysis_kit.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <cmath>

#include "platform/asset_locator.h"
#include "platform/frame_clock.h"
#include "ui_kit/kit.h"

namespace analysis {

namespace {

struct Tones {
    QColor top, bottom, edge, text;
};

// Any name other than the three tested here, a misspelt one included, gets the dark tones of the
// last line.
Tones cta_tones(const QString& style)
{
    if (style == u"gold") return {QColor(0xf3d27a), QColor(0xb9862f), QColor(0x5b3c10), QColor(0x2a1a06)};
    if (style == u"green") return {QColor(0x5fc46e), QColor(0x23773a), QColor(0x0f3a1c), QColor(0xf6fff0)};
    if (style == u"ember") return {QColor(0xe0714a), QColor(0x8f2f1c), QColor(0x45140a), QColor(0xfff0e6)};
    return {QColor(0x2a3447), QColor(0x141a26), QColor(0xc99a45), QColor(0xf1e6c8)};
}

}  // namespace

Cta::Cta(const QString& text, const QString& style, int height, int font_px, QWidget* parent)
    : QPushButton(text, parent), _style(style)
{
    setFixedHeight(height);
    setFont(ui_kit::Kit::serif_bold(font_px));
    setCursor(Qt::PointingHandCursor);
    setMinimumWidth(80);
}

void Cta::set_style(const QString& style)
{
    _style = style;
    update();
}

// Each call adds another connection, so binding the same clock twice would run the shimmer at
// double speed. A null clock leaves the button still. With this as the context object, Qt drops
// the connection when the button is destroyed.
void Cta::bind_clock(platform::FrameClock* clock)
{
    if (!clock) return;
    connect(clock, &platform::FrameClock::ticked, this, [this](double dt) {
        // Time stands still while the button is hidden or shimmer is off, so the band resumes
        // where it stopped and no repaints are spent on it.
        if (!shimmer || !isVisible()) return;
        _t += dt;
        update();
    });
}

void Cta::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    Tones t = cta_tones(_style);
    const bool on = isEnabled();
    if (!on) {
        // Disabled replaces all four tones, so every style looks the same grey, and it is tested
        // first so that hover and press have no effect on it.
        t = {QColor(0x3a3a3a), QColor(0x242424), QColor(0x555049), QColor(0x8b8b80)};
    } else if (isDown()) {
        // Swapping the ends of the gradient makes the face look pressed in; edge and text stay as
        // they are.
        std::swap(t.top, t.bottom);
    } else if (underMouse()) {
        t.top = t.top.lighter(112);
        t.bottom = t.bottom.lighter(112);
    }
    // The face leaves two pixels free at the bottom for the shadow, which is the same shape moved
    // down by two and must be drawn first.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(r.translated(0, 2), 8, 8);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, t.top);
    g.setColorAt(1, t.bottom);
    p.setBrush(g);
    p.setPen(QPen(t.edge, 1.5));
    p.drawRoundedRect(r, 8, 8);
    // A light rim along the top edge.
    p.setPen(QPen(QColor(255, 255, 255, on ? 60 : 20), 1));
    p.drawLine(QPointF(r.left() + 8, r.top() + 1.5), QPointF(r.right() - 8, r.top() + 1.5));
    if (shimmer && on) {
        // The band centre runs from -0.3 to 1.3 of the width, so it enters and leaves outside the
        // face, and one pass takes 1.6 / 0.45, about 3.6 seconds. At _t = 2 it stands at 0.9 - 0.3
        // = 0.6 of the width. The band is 80 pixels wide; beyond it the gradient continues with
        // its transparent end colours.
        const double x = std::fmod(_t * 0.45, 1.6) - 0.3;
        QLinearGradient s(QPointF(r.left() + x * r.width() - 40, 0), QPointF(r.left() + x * r.width() + 40, 0));
        s.setColorAt(0, QColor(255, 255, 255, 0));
        s.setColorAt(0.5, QColor(255, 255, 255, 70));
        s.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(s);
        p.drawRoundedRect(r, 8, 8);
    }
    const QFontMetrics fm(font());
    const int icon_side = icon.isEmpty() ? 0 : int(height() * 0.5);
    const int gap = icon_side ? 8 : 0;
    const int text_w = fm.horizontalAdvance(text());
    // Icon, gap and text are centred as one block. With width 200, height 48 and a 100 pixel text,
    // the icon is 24 and the gap 8, so the block starts at 34 and the text at 66.
    int x = int((width() - text_w - icon_side - gap) / 2);
    if (icon_side) {
        const QImage img = Glyph::picture(icon);
        if (!img.isNull()) {
            p.drawImage(QRectF(x, (height() - icon_side) / 2.0, icon_side, icon_side), img);
        }
        // The space is skipped even when the picture failed to load, so the text keeps its place.
        x += icon_side + gap;
    }
    p.setFont(font());
    p.setPen(QColor(0, 0, 0, 110));
    p.drawText(QRect(x + 1, 1, text_w + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    p.setPen(t.text);
    p.drawText(QRect(x, 0, text_w + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// --- KitFrame

KitFrame::KitFrame(const QString& style, QWidget* parent) : QWidget(parent), _style(style) {}

void KitFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    QColor edge;
    if (_style == u"founder") {
        g.setColorAt(0, QColor(0x2a1d0c));
        g.setColorAt(1, QColor(0x120c05));
        edge = QColor(0xe2b85c);
    } else if (_style == u"club") {
        g.setColorAt(0, QColor(0x10261e));
        g.setColorAt(1, QColor(0x07130f));
        edge = QColor(0xc9a24e);
    } else {
        g.setColorAt(0, QColor(0x111723));
        g.setColorAt(1, QColor(0x0a0e16));
        edge = QColor(0x6b5a36);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawRoundedRect(r.translated(0, 3), 12, 12);
    p.setBrush(g);
    p.setPen(QPen(edge, 2));
    p.drawRoundedRect(r, 12, 12);
    QColor inner = edge;
    inner.setAlphaF(0.3f);
    p.setPen(QPen(inner, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(6, 6, -6, -6), 8, 8);
    // Gold corner studs.
    p.setPen(Qt::NoPen);
    p.setBrush(edge);
    // The studs sit 10 pixels in from the corners of the frame, on both axes.
    for (const QPointF c : {r.topLeft() + QPointF(10, 10), r.topRight() + QPointF(-10, 10),
                            r.bottomLeft() + QPointF(10, -10), r.bottomRight() + QPointF(-10, -10)}) {
        p.drawEllipse(c, 2.5, 2.5);
    }
}

// --- Stamp

Stamp::Stamp(const QString& text, const QString& tone, int size, QWidget* parent)
    : QLabel(parent), _tone(tone)
{
    // Set before the text, so that the label measures its size hint on the same literal characters
    // that paintEvent draws, even if they look like markup.
    setTextFormat(Qt::PlainText);
    setText(text);
    QFont f = ui_kit::Kit::serif_bold(size);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    setFont(f);
    setAlignment(Qt::AlignCenter);
    // These margins enlarge the size hint and also bound contentsRect(), in which paintEvent
    // centres the text, so they are the padding of the tag.
    setContentsMargins(12, 4, 12, 4);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void Stamp::set_tone(const QString& tone)
{
    _tone = tone;
    update();
}

void Stamp::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill, edge, ink;
    if (_tone == u"ok") {
        fill = QColor(0x173a22);
        edge = QColor(0x7fd48f);
        ink = QColor(0xcff5d4);
    } else if (_tone == u"test") {
        fill = QColor(0x3d1d12);
        edge = QColor(0xf2a070);
        ink = QColor(0xffe0cc);
    } else {
        fill = QColor(0x162238);
        edge = QColor(0x8fb3e0);
        ink = QColor(0xe3ecfb);
    }
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(edge, 1.5));
    p.setBrush(fill);
    // A radius of half the height rounds the ends fully, whatever the font size.
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setFont(font());
    p.setPen(ink);
    p.drawText(contentsRect(), Qt::AlignCenter, text());
}

// --- Sparkles

Sparkles::Sparkles(int count, QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Fixed seeds: the same scene every run.
    QRandomGenerator rng(7);
    for (int i = 0; i < count; ++i) {
        // x and y are fractions of the box, speed is box heights per second, size a radius in
        // pixels and phase an angle in radians. The braces evaluate from left to right, so
        // reordering or adding a draw changes the whole scene.
        _sparks.push_back({rng.bounded(1.0), rng.bounded(1.0), 0.03 + rng.bounded(0.05),
                           1.0 + rng.bounded(2.0), rng.bounded(6.28)});
    }
}

void Sparkles::bind_clock(platform::FrameClock* clock)
{
    if (clock) connect(clock, &platform::FrameClock::ticked, this, &Sparkles::advance);
}

// Size and phase survive a burst; position and speed are drawn anew from a fixed seed, so each
// burst starts alike. The sparkles start in the middle and lower part of the box and rise much
// faster than in a lasting layer.
void Sparkles::burst(double seconds)
{
    _left = seconds;
    QRandomGenerator rng(11);
    for (Spark& s : _sparks) {
        s.x = 0.2 + rng.bounded(0.6);
        s.y = 0.4 + rng.bounded(0.5);
        s.speed = 0.25 + rng.bounded(0.35);
    }
    show();
    raise();
}

void Sparkles::advance(double dt)
{
    // A hidden layer does not age, so the remaining time of a burst runs down only while it can be
    // seen.
    if (!isVisible()) return;
    for (Spark& s : _sparks) {
        s.y -= s.speed * dt;
        s.phase += dt * 3.0;
        // Wrapping is for the lasting layer; in a burst a sparkle that left the top stays gone.
        // The 5% margins put the jump outside the box: at speed 0.05 the way from 1.05 to -0.05
        // takes 22 seconds.
        if (s.y < -0.05 && _left < 0) s.y = 1.05;
    }
    if (_left >= 0) {
        _left -= dt;
        if (_left <= 0) {
            // Back to the lasting state before hiding, so a later tick does not end the burst
            // again. With burst(1.0) and ticks of 0.4, _left goes 0.6, 0.2, -0.2 and the third
            // tick hides the layer.
            _left = -1.0;
            hide();
        }
    }
    update();
}

void Sparkles::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const Spark& s : _sparks) {
        QColor c = colour;
        // The sine is mapped to 0..1, so the opacity swings between 0.25 and 0.60 and replaces any
        // alpha set in colour. The halo below takes 0.3 of it at three times the radius.
        c.setAlphaF(float(0.25 + 0.35 * (0.5 + 0.5 * std::sin(s.phase))));
        p.setBrush(c);
        const QPointF at(s.x * width(), s.y * height());
        p.drawEllipse(at, s.size, s.size);
        c.setAlphaF(c.alphaF() * 0.3f);
        p.setBrush(c);
        p.drawEllipse(at, s.size * 3, s.size * 3);
    }
}

// --- Glyph

QImage Glyph::picture(const QString& name)
{
    // Shared by all glyphs and buttons and used without a lock, so picture() belongs on the GUI
    // thread.
    static QHash<QString, QImage> cache;
    const auto it = cache.constFind(name);
    if (it != cache.cend()) return *it;
    QImage img;
    const QString path = platform::AssetLocator().path(QString::fromLatin1(DIR) + QStringLiteral("ico_") + name + QStringLiteral(".png"));
    if (!path.isEmpty()) img.load(path);
    // A null image is stored too: a missing picture is looked up once, not on every repaint of a
    // button, and a file that appears later is not noticed in this run.
    cache.insert(name, img);
    return img;
}

Glyph::Glyph(const QString& name, int side, QWidget* parent)
    : QWidget(parent), _name(name), _image(picture(name))
{
    setObjectName(QStringLiteral("Glyph_") + name);
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Glyph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r = QRectF(rect());
    if (ring) {
        p.setPen(QPen(QColor(0xe2b85c), 2));
        p.setBrush(QColor(0x1a1208));
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
    }
    // Inside a ring the picture is inset by 18% per side: a side of 50 leaves 9 pixels around a
    // picture of 32. The image is stretched to this box.
    const QRectF inner = ring ? r.adjusted(r.width() * 0.18, r.height() * 0.18, -r.width() * 0.18, -r.height() * 0.18) : r;
    if (!_image.isNull()) {
        p.drawImage(inner, _image);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xe9c46a));
        p.drawEllipse(inner.adjusted(inner.width() * 0.25, inner.height() * 0.25, -inner.width() * 0.25, -inner.height() * 0.25));
    }
}

}  // namespace analysis
