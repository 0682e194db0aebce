/*
 * Measures a caption, wraps it under an optional width cap, fixes the widget to the resulting size
 * and paints it on a pointed badge. Measuring stores the lines that painting later draws, so it
 * has to run again after the caption or font size changes. Painting looks the colours up from the
 * tone each time and shrinks a line that is still too wide.
 */
#include "monetization/premium_stamp.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "monetization/premium_art.h"

namespace monetization {

namespace {

QFont bold(int px) { return PremiumArt::bold(px); }

constexpr double PAD = 26;  // the caption's room on both ends together

}  // namespace

Stamp::Stamp(const QString& caption, const QString& tone_, int size, QWidget* parent)
    : QWidget(parent), text(caption), tone(tone_), font_size(size)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _measure();
}

void Stamp::set_text(const QString& caption)
{
    text = caption;
    _measure();
    // The new caption may measure to the same size, in which case no resize would cause a repaint.
    update();
}

void Stamp::_measure()
{
    const QFontMetricsF fm(bold(font_size));
    const int cap = stamp_cap;
    lines = QStringList{text};
    // A cap of zero or less means no limit. With a cap of 120, the text itself may take up to 94
    // before it wraps.
    if (cap > 0 && fm.horizontalAdvance(text) + PAD > cap) {
        const QString sep = text.contains(QStringLiteral(" · ")) ? QStringLiteral(" · ") : QStringLiteral(" ");
        lines.clear();
        QString line;
        for (const QString& part : text.split(sep)) {
            const QString joined = line.isEmpty() ? part : line + sep + part;
            // Greedy filling: a part joins the line while it fits, and the separator at a break is
            // dropped. A single part wider than the cap keeps a line to itself, to be shrunk when
            // painted.
            if (!line.isEmpty() && fm.horizontalAdvance(joined) + PAD > cap) {
                lines << line;
                line = part;
            } else {
                line = joined;
            }
        }
        lines << line;
    }
    double widest = 0;
    for (const QString& l : lines) widest = std::max(widest, fm.horizontalAdvance(l));
    int w = int(std::ceil(widest + PAD));
    if (cap > 0) w = std::min(w, cap);
    // At font size 14, one line gives a height of 28 and two give 45.
    const int h = font_size + 14 + int(lines.size() - 1) * (font_size + 3);
    setFixedSize(w, h);
}

Stamp::Colours Stamp::colours(const QString& tone)
{
    // Values are in the order of the struct's fields: fill, text, rim.
    if (tone == u"new") return {QColor(0xf6c85a), QColor(0x3a2408), QColor(0xfff1c0)};
    if (tone == u"info") return {PremiumArt::acc_pill(), QColor(PremiumArt::GOLD), QColor(0xf1d58a)};
    if (tone == u"ok") return {PremiumArt::acc_pill(), QColor(0xfff1c0), QColor(0xf1d58a)};
    if (tone == u"soon") return {QColor::fromRgbF(0.12f, 0.13f, 0.10f, 0.92f), QColor(PremiumArt::MUTED), QColor(0x8c8569)};
    return {QColor::fromRgbF(0.42f, 0.10f, 0.05f, 0.95f), QColor(0xffe2c8), QColor(0xf2a070)};
}

QPolygonF Stamp::badge(const QRectF& r, double notch)
{
    const double cy = r.center().y();
    // Six corners clockwise from the upper left shoulder. The notch should be at most half the
    // width, or the shoulders cross.
    return QPolygonF{{r.left() + notch, r.top()},    {r.right() - notch, r.top()}, {r.right(), cy},
                     {r.right() - notch, r.bottom()}, {r.left() + notch, r.bottom()}, {r.left(), cy}};
}

void Stamp::paintEvent(QPaintEvent*)
{
    const double w = width(), h = height();
    const Colours c = colours(tone);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The rim is kept whole inside the widget.
    p.setPen(QPen(c.rim, 1.5));
    p.setBrush(c.fill);
    // The inset of 0.75 is half the pen width. A height of 28 gives a notch of 8.96; taller stamps
    // stop at 9.
    p.drawPolygon(badge(QRectF(0.75, 0.75, w - 1.5, h - 1.5), std::min(0.32 * h, 9.0)));
    const QFontMetricsF base(bold(font_size));
    const double step = font_size + 3;
    // Centres the block of lines: with height 45 and a step of 17, the first line's middle is at
    // 22.5 - 8.5 = 14, and 0.36 of the ascent moves from there to the baseline.
    double baseline = h / 2 - (lines.size() - 1) * step / 2 + 0.36 * base.ascent();
    p.setPen(c.text);
    for (const QString& line : lines) {
        // Each line shrinks on its own, down to 9 px at the least, while the line step stays that
        // of the full font size.
        int px = font_size;
        QFont f = bold(px);
        while (px > 9 && QFontMetricsF(f).horizontalAdvance(line) > w - 18) f = bold(--px);
        p.setFont(f);
        const double lw = QFontMetricsF(f).horizontalAdvance(line);
        p.drawText(QPointF((w - lw) / 2, baseline), line);
        baseline += step;
    }
}

}  // namespace monetization
