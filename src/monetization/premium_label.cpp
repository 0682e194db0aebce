/*
 * Replaces QLabel's own layout and painting with a simple wrapped text block that has a shadow.
 * The line breaker is the one source of line breaks: the height calculation counts its result and
 * painting draws it, so reserved space and drawn text agree as long as font and text are the same.
 * Size hints build on that height.
 */
#include "monetization/premium_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace monetization {

KitLabel::KitLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setWordWrap(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag on the policy, layouts would not ask for a height that depends on the
    // width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QStringList KitLabel::lines_at(int width) const
{
    QStringList out;
    const QString all = text();
    if (all.isEmpty()) return out;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : all.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before the line's start and length are read, since that is
            // what fits text into it. At least 1 keeps it positive for a zero or negative width.
            line.setLineWidth(std::max(1, width));
            out << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        if (paragraph.isEmpty()) out << QString();
    }
    return out;
}

int KitLabel::heightForWidth(int width) const
{
    const int n = std::max<qsizetype>(1, lines_at(width).size());
    const QFontMetricsF fm(font());
    // Two lines of height 15.5 give 31 + 3 = 34; the extra pixel holds the shadow, so the result
    // is 35. Empty text still counts as one line.
    return int(std::ceil(n * fm.height() + (n - 1) * LINE_GAP)) + 1;
}

QSize KitLabel::sizeHint() const
{
    const QFontMetricsF fm(font());
    double widest = 0;
    // The natural width is that of the longest paragraph without wrapping.
    for (const QString& p : text().split(QLatin1Char('\n'))) widest = std::max(widest, fm.horizontalAdvance(p));
    const int w = int(std::ceil(widest));
    return {w, heightForWidth(w)};
}

QSize KitLabel::minimumSizeHint() const
{
    // Narrow is fine: the text wraps, so only the height of one line is needed.
    return {0, heightForWidth(QWIDGETSIZE_MAX)};
}

void KitLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    const QFontMetricsF fm(font());
    const QColor colour = palette().color(QPalette::WindowText);
    QColor shadow(Qt::black);
    // The shadow fades with the text: a text alpha of 0.5 gives 0.425.
    shadow.setAlphaF(SHADOW_ALPHA * colour.alphaF());
    const Qt::Alignment h = alignment() & Qt::AlignHorizontal_Mask;
    // drawText takes a baseline, so the first one lies an ascent below the top.
    double y = fm.ascent();
    for (const QString& line : lines_at(width())) {
        const double lw = fm.horizontalAdvance(line);
        const double x = h & Qt::AlignHCenter ? (width() - lw) / 2 : h & Qt::AlignRight ? width() - lw : 0;
        p.setPen(shadow);
        p.drawText(QPointF(x, y + 1), line);
        p.setPen(colour);
        p.drawText(QPointF(x, y), line);
        y += fm.height() + LINE_GAP;
    }
}

}  // namespace monetization
