/*
 * Lays out, colours and paints the call-to-action button by hand, without the base class's own
 * drawing. A paint puts down the body, then the live shine, then the caption, so the shine passes
 * beneath the words. Body and caption can come from picture_cache under a key built from the look
 * they show, while the shine follows t and is drawn anew. Public fields such as style and
 * icon_kind are read when painting or measuring; setting one asks for no repaint by itself.
 */
#include "monetization/premium_cta.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "monetization/premium_art.h"
#include "monetization/premium_stamp.h"
#include "platform/frame_clock.h"

namespace monetization {

namespace {

QFont bold(int px) { return PremiumArt::bold(px); }

constexpr int MIN_TEXT = 11;
// sizeHint(), text_size() and _paint_caption() all reserve this gap, so a change here keeps
// measuring and drawing in step.
constexpr double ICON_GAP = 12;

}  // namespace

Cta::Cta(const QString& caption, const QString& style_, int height, int font_size_, QWidget* parent)
    : QPushButton(caption, parent), style(style_), font_size(font_size_), _height(height)
{
    setMinimumHeight(height);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFlat(true);
    setFont(bold(font_size));
}

QSize Cta::sizeHint() const
{
    // Unless it hugs its caption, the caption never widens the button: its width is the container's.
    int w = std::max(minimumWidth(), 2 * _height);
    if (hug_caption) {
        const double icon = icon_kind.isEmpty() ? 0.0 : 0.46 * _height + ICON_GAP;
        // The margins of text_size() plus 24 px to spare, worked from _height because the button
        // may not be laid out yet. At height 64 without an icon that is 52 + 12 + 24 = 88 px
        // beyond the caption; an icon adds 29.44 + 12.
        const double room = QFontMetricsF(bold(font_size)).horizontalAdvance(text()) + icon +
                            2 * std::min(0.42 * _height, 26.0) + 12 + 2 * ICON_GAP;
        w = std::max(w, int(std::ceil(room)));
    }
    return {w, std::max(minimumHeight(), _height)};
}

QSize Cta::minimumSizeHint() const
{
    // The caption is left out, so a layout may squeeze the button below its hint and text_size()
    // then shrinks the words.
    return {minimumWidth(), std::max(minimumHeight(), _height)};
}

void Cta::bind_clock(platform::FrameClock* clock)
{
    // Without this, binding the same clock twice would advance the shine twice per tick. A null
    // clock simply unbinds.
    if (_clock) disconnect(_clock, nullptr, this, nullptr);
    _clock = clock;
    if (clock) connect(clock, &platform::FrameClock::ticked, this, &Cta::advance);
}

void Cta::advance(double dt)
{
    // t stands still while the button is hidden, so the shine resumes where it stopped.
    if (!shimmer || !isVisible()) return;
    t += dt;
    update();
}

void Cta::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    update();
}

void Cta::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    update();
}

bool Cta::lit() const { return isEnabled() && underMouse(); }

// Dragging a held press off the button drops the pressed look, because lit() fails first.
bool Cta::down() const { return lit() && isDown(); }

double Cta::notch() const { return std::min(0.42 * height(), 26.0); }

Cta::Colours Cta::colours() const
{
    // Disabled wins over the style and brings its own rim, so it must return before the shared
    // gold rim is set.
    if (!isEnabled()) return {QColor(0x3a3d36), QColor(0x1c1e1a), QColor(0x8b8f86), QColor(0x6d6656)};
    Colours c;
    if (style == u"gold")
        c = {QColor(0xf2cf6e), QColor(0xa8741f), QColor(0x2a1a04), {}};
    else if (style == u"green")
        c = {PremiumArt::acc_top(), PremiumArt::acc_bottom(), QColor(0xfff4d6), {}};
    else if (style == u"ember")
        c = {QColor(0xb4462a), QColor(0x5a1b0c), QColor(0xfff4d6), {}};
    else
        c = {QColor(0x2a1f10), QColor(0x0b0805), QColor(0xf1d58a), {}};
    c.rim = QColor(0xf1d58a);
    if (lit()) {
        c.top = PremiumArt::lightened(c.top, 0.12);
        c.bottom = PremiumArt::lightened(c.bottom, 0.08);
    }
    // Works on the top already lightened for hover, since down() implies lit(); the bottom keeps
    // its hover shade.
    if (down()) c.top = PremiumArt::darkened(c.top, 0.12);
    return c;
}

int Cta::text_size() const
{
    // At 200 by 64 with no icon the room is 200 - 52 - 12 = 136 px. The search stops at MIN_TEXT
    // even if the caption is still too wide, and a font_size already at or below it is returned
    // unchanged.
    const double room = width() - 2 * notch() - 12 - icon_side() - (icon_kind.isEmpty() ? 0 : ICON_GAP);
    int px = font_size;
    while (px > MIN_TEXT && QFontMetricsF(bold(px)).horizontalAdvance(text()) > room) --px;
    return px;
}

void Cta::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (picture_cache) p.drawImage(0, 0, _layer(QStringLiteral("body"), &Cta::_paint_body));
    else _paint_body(p);
    if (shimmer && isEnabled()) {
        const double w = width(), h = height();
        // x runs from -100 to w + 100, where the slanted band lies wholly outside, so the jump
        // back is never seen. At width 320 a pass takes 520 / 260 = 2 s.
        const double x = std::fmod(SHINE_SPEED * t, w + 200) - 100;
        QPainterPath clip;
        clip.addPolygon(Stamp::badge(QRectF(0, 0, w, h), notch()));
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipPath(clip);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgbF(1, 1, 1, 0.16f));
        p.drawPolygon(QPolygonF{{x, 4}, {x + 34, 4}, {x + 4, h - 4}, {x - 30, h - 4}});
        p.restore();
    }
    if (picture_cache) p.drawImage(0, 0, _layer(QStringLiteral("caption"), &Cta::_paint_caption));
    else _paint_caption(p);
}

QString Cta::_look_key() const
{
    const Colours c = colours();
    // The colours carry hover, press and accent into the key. The caption goes in last because
    // arg() scans the whole string again, and a "%9" inside it could otherwise swallow a later
    // value.
    return QStringLiteral("cta|%1x%2@%3|%4|%5|%6|%7|%8|%9")
        .arg(width())
        .arg(height())
        .arg(devicePixelRatioF())
        .arg(style, isEnabled() ? QStringLiteral("on") : QStringLiteral("off"), icon_kind)
        .arg(text_size())
        .arg(QStringLiteral("%1 %2 %3 %4")
                 .arg(c.top.rgba())
                 .arg(c.bottom.rgba())
                 .arg(c.text.rgba())
                 .arg(c.rim.rgba()))
        .arg(text());
}

QImage Cta::_layer(const QString& part, void (Cta::*paint)(QPainter&) const) const
{
    // The draw function holds `this` and reads the live state, so the cache must call it before
    // returning, not keep it for later.
    return picture_cache(_look_key() + QLatin1Char('|') + part, [this, paint] {
        const double dpr = devicePixelRatioF();
        QImage img(size() * dpr, QImage::Format_ARGB32_Premultiplied);
        // Set before the painter opens, so the paint methods work in the same logical pixels as on
        // the widget.
        img.setDevicePixelRatio(dpr);
        img.fill(Qt::transparent);
        QPainter q(&img);
        (this->*paint)(q);
        return img;
    });
}

void Cta::_paint_body(QPainter& p) const
{
    const double w = width(), h = height();
    const double n = notch();
    const Colours c = colours();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(PremiumArt::darkened(c.rim, 0.25));
    p.drawPolygon(Stamp::badge(QRectF(0, 0, w, h), n));
    // A gradient over the whole height blends each corner of the inset shape by its height.
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, c.top);
    g.setColorAt(1, c.bottom);
    p.setBrush(g);
    // The 3 px inset leaves the darkened rim showing as a border. The notch shrinks with each
    // inset, 26 to 24 to 21 on a tall button.
    p.drawPolygon(Stamp::badge(QRectF(3, 3, w - 6, h - 6), n - 2));
    QColor rim = c.rim;
    rim.setAlphaF(0.45f);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rim, 1));
    p.drawPolygon(Stamp::badge(QRectF(8, 8, w - 16, h - 16), n - 5));
}

void Cta::_paint_caption(QPainter& p) const
{
    const double w = width(), h = height();
    const Colours c = colours();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double icon = icon_side();
    const double gap = icon > 0 ? ICON_GAP : 0;
    const QFont f = bold(text_size());
    const QFontMetricsF fm(f);
    const double tw = fm.horizontalAdvance(text());
    // Icon, gap and caption are centred as one group: at width 300, a 100 px caption starts at 100
    // without an icon.
    double x = (w - (icon + gap + tw)) / 2;
    if (icon > 0) {
        PremiumArt::icon(p, icon_kind, QRectF(x, (h - icon) / 2, icon, icon), c.text);
        x += icon + gap;
    }
    if (text().isEmpty()) return;
    QPainterPath path;
    path.addText(QPointF(x, h / 2 + 0.36 * fm.ascent()), f, text());
    // The fill covers the inner half of this stroke, leaving about 2 px of dark edge. Enabled gold
    // has dark text and goes without it.
    if (style != u"gold" || !isEnabled()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 0, 140), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(c.text);
    p.drawPath(path);
}

}  // namespace monetization
