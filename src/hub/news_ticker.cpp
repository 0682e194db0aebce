/*
 * Shows the feed's banner texts one at a time on a clickable strip that paints itself. A feed
 * change goes through _reload(), which takes the new lines and keeps the index in range. tick()
 * takes elapsed seconds and moves the scroll, hold, fade and pulse, then asks for a repaint;
 * render() turns that state into a picture without advancing it. The geometry derives from the
 * widget's height, so both tick() and the painting ask the same helpers for the room and the
 * line's width.
 */
#include "hub/news_ticker.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "hub/news_feed.h"
#include "platform/fonts.h"
#include "ui_kit/outlined_text.h"

namespace hub {

NewsTicker::NewsTicker(QWidget* parent) : QPushButton(parent) {}

void NewsTicker::setup(NewsFeed* feed, int font_px, const QColor& top, const QColor& bottom)
{
    _feed = feed;
    _font_px = font_px;
    _top = top;
    _bottom = bottom;
    setObjectName(QStringLiteral("NewsTicker"));
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    setToolTip(QStringLiteral("Novidades: atualizações, notícias, campeonatos e eventos"));
    // With this attribute Qt repaints on mouse enter and leave, which the hover tint in
    // _paint_band() needs.
    setAttribute(Qt::WA_Hover);
    if (feed) connect(feed, &NewsFeed::changed, this, &NewsTicker::_reload);
    _reload();
}

void NewsTicker::_reload()
{
    // _feed is a QPointer, so a feed that was never given and one already destroyed both lead to
    // the default banner.
    _lines = _feed ? _feed->banner_texts() : QStringList{QString::fromUtf8(NewsFeed::DEFAULT_BANNER)};
    // A shorter list must not leave the index past its end: at index 4, a new list of two lines
    // gives 1, and an empty list gives 0.
    _index = std::clamp(_index, 0, std::max(0, int(_lines.size()) - 1));
    _scroll = 0;
    update();
}

QString NewsTicker::current() const
{
    return _lines.isEmpty() ? QString() : _lines.value(_index);
}

// Scales the font down on strips lower than 36 px but never up: a 20 px font on a 27 px strip
// gives 15. Before the widget has a height the plain font size is returned.
int NewsTicker::text_px() const
{
    const double h = height();
    if (h <= 0) return _font_px;
    return std::max(9, int(std::lround(_font_px * std::min(1.0, h / 36.0))));
}

QFont NewsTicker::_font() const
{
    return platform::Fonts::title_font(text_px());
}

QRectF NewsTicker::icon_rect() const
{
    const double h = height();
    const double s = 0.78 * h;
    return QRectF(width() - 0.16 * h - s, (h - s) / 2, s, s);
}

// This is the x where the text area ends, half a height short of the icon.
double NewsTicker::text_room() const
{
    return icon_rect().left() - 0.5 * height();
}

double NewsTicker::line_width() const
{
    const QString line = current();
    const int px = text_px();
    // Measured once per line and size: the ticker asks every frame.
    if (line != _measured_text || px != _measured_px) {
        _measured_text = line;
        _measured_px = px;
        _measured_w = QFontMetricsF(_font()).horizontalAdvance(line);
    }
    return _measured_w;
}

void NewsTicker::tick(double d)
{
    if (!isVisible()) return;  // hidden here or above: time stands still
    // Wrapping at a full period keeps the value small, and the sine in render() meets itself there
    // without a jump.
    _pulse = std::fmod(_pulse + d, PULSE_S);
    const double w = line_width();
    const double room = text_room();
    const bool fits = w <= room;
    if (!fits) _scroll += SCROLL_PX_S * d;
    _shown += d;
    // A long line is held for its scroll plus 2.5 s: 340 px of excess take 340 / 34 + 2.5 = 12.5
    // s. A short excess still gets the full SWAP_S.
    const double hold = fits ? SWAP_S : std::max(SWAP_S, (w - room) / SCROLL_PX_S + 2.5);
    // Past the hold the line fades out, and the index moves on when the opacity reaches 0, so the
    // text never changes while visible. Resetting _shown then sends the next ticks into the
    // fade-in branch. A single line never enters here.
    if (_lines.size() > 1 && _shown > hold) {
        _opacity -= FADE_PER_S * d;
        if (_opacity <= 0) {
            _opacity = 0;
            _index = (_index + 1) % int(_lines.size());
            _shown = 0;
            _scroll = 0;
        }
    } else if (_opacity < 1) {
        _opacity = std::min(1.0, _opacity + FADE_PER_S * d);
    }
    update();
}

void NewsTicker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    render(p);
}

// How far a line too long for its room has scrolled; it stops once its end shows.
double NewsTicker::_line_offset() const
{
    // The 0.4 of the height is the left inset of the text; with it the greatest offset puts the
    // line's end exactly at text_room().
    return std::min(_scroll, line_width() - text_room() + 0.4 * height());
}

void NewsTicker::render(QPainter& p)
{
    // The band with its line and the chevron's disc are kept pictures; only the halo that
    // pulses between them is drawn every frame.
    const QChar sep(0x1f);
    const double w = line_width();
    const bool scrolls = w > text_room();
    // The key must hold whatever _paint_band() reads apart from the size, or an old picture would
    // stay up. The offset goes in only for a scrolling line, so a line that fits keeps its picture
    // between ticks.
    const QString band_key =
        current() + sep + QString::number(text_px()) + sep + QString::number(_top.rgba(), 16) +
        QString::number(_bottom.rgba(), 16) + sep + QString::number(int(underMouse())) + sep +
        QString::number(_opacity) + sep + (scrolls ? QString::number(_line_offset()) : QString());
    _band.paint(p, size(), band_key, [this](QPainter& q) { _paint_band(q); });
    // The halo is a disc drawn once and scaled: filling a smooth circle every frame costs the
    // raster painter far more than copying one.
    const QRectF ir = icon_rect();
    // Runs from 0 to 1 and back. At 0 the halo is as wide as the chevron's disc; at 1 it is 18%
    // wider and fully transparent.
    const double pulse = 0.5 + 0.5 * std::sin(2 * M_PI * _pulse / PULSE_S);
    _halo.position = ir.center();
    _halo.scale = ir.width() / 2 * (1 + 0.18 * pulse) / _halo.radius();
    _halo.alpha = 0.16 * (1 - pulse);
    _halo.draw(p);
    // Painted after the halo, so the opaque disc covers its middle and just the rim outside shows.
    _chevron.paint(p, size(), QString(), [this](QPainter& q) { _paint_chevron(q); });
}

void NewsTicker::_paint_band(QPainter& p)
{
    const double h = height();
    const double W = width();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, _top);
    g.setColorAt(1, _bottom);
    p.fillRect(rect(), g);
    if (underMouse()) p.fillRect(rect(), QColor(255, 214, 120, 22));
    const QFont f = _font();
    p.setFont(f);
    const QString line = current();
    const double w = line_width();
    const double room = text_room();
    const double left = 0.4 * h;
    // Text is placed by its baseline, hence the shift below the middle: 36 px high with 20 px text
    // gives 18 + 7.2 = 25.2.
    const double base = h / 2 + 0.36 * text_px();
    const QColor cream(0xf1, 0xe6, 0xc8);
    if (w <= room) {
        const double x = left + (room - left - w) / 2 + 0.1 * h;
        ui_kit::TextLook look;
        look.font = f;
        look.fill = cream;
        look.outline = QColor(0x06, 0x08, 0x0e, 128);
        look.outline_px = 3;
        p.setOpacity(_opacity);
        ui_kit::OutlinedText::draw(p, QPointF(x, base), line, look);
    } else {
        const double offset = _line_offset();
        p.setOpacity(_opacity);
        p.setPen(cream);
        p.drawText(QPointF(left - offset, base), line);
        // Full opacity must return before the strips are filled; at the line's fading opacity the
        // text would show through them.
        p.setOpacity(1.0);
        // The strips outside the room get the gradient back, so the text shows only between.
        p.fillRect(QRectF(0, 0, left, h), g);
        p.fillRect(QRectF(room, 0, W - room, h), g);
    }
}

void NewsTicker::_paint_chevron(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF ir = icon_rect();
    const QPointF c = ir.center();
    const double r = ir.width() / 2;
    const QColor gold(0xf2, 0xc6, 0x6d);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0a, 0x0e, 0x18));
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, 2));
    // A 2 px pen reaches 1 px to each side of its path, so the smaller radius keeps the ring
    // inside the disc.
    p.drawEllipse(c, r - 1, r - 1);
    const double a = 0.36 * r;
    QPainterPath chev;
    chev.moveTo(c + QPointF(-a / 2, -a));
    chev.lineTo(c + QPointF(0.6 * a, 0));
    chev.lineTo(c + QPointF(-a / 2, a));
    p.setPen(QPen(gold, std::max(2.0, 0.16 * r), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(chev);
}

}  // namespace hub
