/*
 * Lays out, fades and paints a chat bubble that frees itself. make cuts and wraps the text and
 * fixes the widget's size once; play then runs a clock whose value opacity_at turns into an
 * opacity, and each change asks for a repaint. Measuring and painting share the same fonts and
 * margins, so a change to one side must be matched in the other or text will leave its frame.
 */
#include "social/chat_bubble.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "platform/fonts.h"

namespace social {

namespace {

QFont name_font()
{
    return platform::Fonts::title_font(ChatBubble::NAME_PX, QFont::Bold);
}

QFont text_font()
{
    return platform::Fonts::body_font(ChatBubble::TEXT_PX, QFont::Bold);
}

// The text's lines wrapped in `width` at word boundaries, a word too long for a line broken
// anywhere; only the first `max_lines`.
QStringList wrap(const QString& text, double width, int max_lines)
{
    QString laid = text;
    // QTextLayout breaks at a line separator, not at '\n'. Swapping one character for one keeps
    // the line positions valid for mid() below.
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, text_font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    // Text beyond the last permitted line is dropped without an ellipsis.
    while (lines.size() < max_lines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        QString s = laid.mid(line.textStart(), line.textLength());
        s.remove(QChar::LineSeparator);
        while (s.endsWith(QLatin1Char(' '))) s.chop(1);
        lines.append(s);
    }
    layout.endLayout();
    return lines;
}

// The frame (its shadow, fill and border) drawn once per look and pixel ratio as a small
// picture whose corners keep their shape while its edges and middle stretch: an antialiased
// path fill costs a tenth of a millisecond or more, a copy almost nothing.
QImage frame_picture(const QColor& fill, qreal dpr)
{
    // Shared by all bubbles without a lock, so painting has to stay on one thread. The pictures
    // are kept until the program ends.
    static QHash<QString, QImage> kept;
    const QString key = QStringLiteral("%1@%2").arg(fill.rgba()).arg(dpr);
    if (const auto it = kept.constFind(key); it != kept.constEnd()) return *it;
    // Two corners of EDGE units plus 4 units in the middle that can be stretched.
    const double side = 2 * ChatBubble::EDGE + 4;
    QImage img((QSizeF(side, side) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double sh = ChatBubble::SHADOW;
    const QRectF frame(sh, sh, side - 2 * sh, side - 2 * sh);
    // A soft shadow: a few widening, fainter copies of the frame, a little low.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 26));
    // The copies share one faint colour and darken where they overlap. At i = 1 the copy is the
    // frame moved down by one, and the largest still ends inside the picture.
    for (int i = int(sh); i >= 1; --i)
        p.drawRoundedRect(frame.adjusted(-i + 1, -i + 2, i - 1, i), ChatBubble::RADIUS + i, ChatBubble::RADIUS + i);
    // A stroke is centred on its path, so half a border of inset puts its outer side on the frame.
    const double half = ChatBubble::BORDER / 2;
    QPainterPath body;
    body.addRoundedRect(frame.adjusted(half, half, -half, -half), ChatBubble::RADIUS, ChatBubble::RADIUS);
    p.fillPath(body, fill);
    p.strokePath(body, QPen(QColor::fromRgb(ChatBubble::BORDER_COLOUR), ChatBubble::BORDER));
    p.end();
    kept.insert(key, img);
    return img;
}

// `picture` over `target`: corners of `edge` units as they are, edges and middle stretched.
void draw_stretched(QPainter& p, const QImage& picture, const QRectF& target, double edge)
{
    // drawImage takes the source in image pixels but the target in painter units, hence the dpr
    // factor on the source only.
    const double dpr = picture.devicePixelRatio();
    const double w = picture.width() / dpr, h = picture.height() / dpr;
    const double sx[4] = {0, edge, w - edge, w};
    const double sy[4] = {0, edge, h - edge, h};
    const double dx[4] = {target.left(), target.left() + edge, target.right() - edge, target.right()};
    const double dy[4] = {target.top(), target.top() + edge, target.bottom() - edge, target.bottom()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const QRectF dst(dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]);
            // A target just two edges wide has no middle to draw.
            if (dst.width() <= 0 || dst.height() <= 0) continue;
            const QRectF src(sx[i] * dpr, sy[j] * dpr, (sx[i + 1] - sx[i]) * dpr, (sy[j + 1] - sy[j]) * dpr);
            p.drawImage(dst, picture, src);
        }
}

}  // namespace

ChatBubble::ChatBubble(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    // Clicks pass through to whatever lies beneath the bubble.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Counts a surrogate pair as one character: a letter and an emoji stored as a pair are three
// QChars but count as 2. A lone surrogate counts as one.
int ChatBubble::length(const QString& text)
{
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++n)
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
    return n;
}

// Steps exactly as length does, so a cut never splits a pair.
QString ChatBubble::cut(const QString& text, int n)
{
    qsizetype i = 0;
    for (int taken = 0; i < text.size() && taken < n; ++i, ++taken)
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
    return text.left(i);
}

double ChatBubble::stay_for(int chars)
{
    // 20 characters stay 3.7 s; up to 8 get the minimum of 3 s, and from 75 on the 7 s cap holds.
    return std::clamp(2.5 + 0.06 * chars, 3.0, 7.0);
}

double ChatBubble::opacity_at(double t, double stay)
{
    // Measured back from the end, so the last moment is exactly transparent.
    const double left = FADE_IN_S + stay + FADE_OUT_S - t;
    if (t <= 0 || left <= 0) return 0.0;
    if (t < FADE_IN_S) return t / FADE_IN_S;
    // Halfway through the fade-out, left is FADE_OUT_S / 2 and the result 0.5.
    return left < FADE_OUT_S ? left / FADE_OUT_S : 1.0;
}

ChatBubble* ChatBubble::make(const QString& name, const QString& text, double max_width, bool mine,
                             QWidget* parent)
{
    auto* b = new ChatBubble(parent);
    b->_mine = mine;
    // Cut after upper-casing, which can lengthen a name: a German sharp s becomes SS.
    b->_name = mine ? QString::fromUtf8(OWN_NAME) : cut(name.toUpper(), NAME_CUT);
    b->_text = cut(text, TEXT_CUT);

    const QFontMetricsF text_fm(text_font());
    const QFontMetricsF name_fm(name_font());
    double one_line = 0;
    for (const QString& part : b->_text.split(QLatin1Char('\n')))
        one_line = std::max(one_line, text_fm.horizontalAdvance(part));
    double w = std::min(max_width, one_line + 4);
    // The name has the last word and may push the width past max_width. With a text 50 wide and a
    // name 80 wide, w goes from 54 to 84.
    w = std::max(w, name_fm.horizontalAdvance(b->_name) + 4);
    b->_text_w = std::max(w, 1.0);
    b->_lines = wrap(b->_text, b->_text_w, MAX_LINES);
    b->_line_h = text_fm.height();
    b->_name_h = name_fm.height();
    // An empty text still gets the height of one line. _draw uses one of the 2 spare units above
    // the text.
    b->_text_h = b->_line_h * std::max<qsizetype>(1, b->_lines.size()) + 2;

    const double fw = MARGIN_X * 2 + b->_text_w;
    const double fh = MARGIN_Y * 2 + b->_name_h + GAP + b->_text_h;
    b->setFixedSize(int(std::ceil(fw + 2 * SHADOW)), int(std::ceil(fh + 2 * SHADOW)));
    return b;
}

QRectF ChatBubble::frame_rect() const
{
    return QRectF(SHADOW, SHADOW, width() - 2 * SHADOW, height() - 2 * SHADOW);
}

QColor ChatBubble::fill() const
{
    return _mine ? QColor::fromRgbF(0.12f, 0.09f, 0.04f, 0.95f) : QColor::fromRgbF(0.05f, 0.09f, 0.2f, 0.95f);
}

void ChatBubble::set_opacity(double opacity)
{
    opacity = std::clamp(opacity, 0.0, 1.0);
    // During the stay the clock keeps ticking at opacity 1.0; returning here spares those
    // repaints.
    if (opacity == _opacity) return;
    _opacity = opacity;
    update();
}

void ChatBubble::play(QObject* owner)
{
    if (_fade) {
        // The old fade's destroyed signal would otherwise delete this bubble, so it is
        // disconnected before the fade is let go.
        disconnect(_fade, nullptr, this, nullptr);
        _fade->deleteLater();
    }
    auto* fade = new QVariantAnimation(owner ? owner : this);
    _fade = fade;
    const double stay_s = stay();
    // The animated value is the elapsed time in seconds, which opacity_at expects; only the
    // duration is in milliseconds.
    fade->setStartValue(0.0);
    fade->setEndValue(duration());
    fade->setDuration(int(std::lround(duration() * 1000)));
    connect(fade, &QVariantAnimation::valueChanged, this,
            [this, stay_s](const QVariant& t) { set_opacity(opacity_at(t.toDouble(), stay_s)); });
    connect(fade, &QVariantAnimation::finished, this, &QObject::deleteLater);
    // Replaced or freed early, the fade goes with the bubble; a fade cut short with its owner
    // takes the bubble along, so none is left on screen for good.
    connect(this, &QObject::destroyed, fade, &QObject::deleteLater);
    connect(fade, &QObject::destroyed, this, &QObject::deleteLater);
    set_opacity(0.0);
    fade->start();
}

void ChatBubble::_draw(QPainter& p)
{
    const qreal dpr = devicePixelRatioF();
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF frame = frame_rect();
    // The target is the whole widget, not `frame`, because the picture includes the shadow margin.
    draw_stretched(p, frame_picture(fill(), dpr), rect(), EDGE);

    const double left = frame.left() + MARGIN_X;
    double y = frame.top() + MARGIN_Y;
    p.setFont(name_font());
    p.setPen(QColor::fromRgb(NAME_COLOUR));
    // drawText places the baseline, so the ascent is added to the top of the line.
    p.drawText(QPointF(left, y + QFontMetricsF(name_font()).ascent()), _name);
    y += _name_h + GAP + 1;
    const QFontMetricsF fm(text_font());
    p.setFont(text_font());
    p.setPen(QColor::fromRgb(TEXT_COLOUR));
    for (const QString& line : _lines) {
        p.drawText(QPointF(left, y + fm.ascent()), line);
        y += _line_h;
    }
}

void ChatBubble::paintEvent(QPaintEvent*)
{
    if (_opacity <= 0) return;
    QPainter p(this);
    // The fade is applied to the painter, so _draw itself never depends on _opacity.
    p.setOpacity(_opacity);
    _kept.paint(p, size(), QString(), [this](QPainter& q) { _draw(q); });
}

}  // namespace social
