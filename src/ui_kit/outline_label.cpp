/*
 * Splits plain text into lines, places them by the label's alignment and hands each one to
 * OutlinedText, which draws its shadow, outline and fill. Painting goes through a kept drawing
 * identified by the label's size and a string key, and _paint does the layout when that drawing
 * has to be made. The size hints use the same line splitting but without wrapping, so the width
 * they report is that of the longest paragraph.
 */
#include "ui_kit/outline_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QTextLayout>

namespace ui_kit {

namespace {

struct Line {
    QString text;
    double width;
};

// Lines as drawn: split at newlines and, with word wrap, at the label's width.
QList<Line> lines_of(const QString& text, const QFont& font, double width, bool wrap)
{
    QList<Line> lines;
    const QFontMetricsF fm(font);
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        if (!wrap || width <= 0) {
            lines.push_back({paragraph, fm.horizontalAdvance(paragraph)});
            continue;
        }
        QTextLayout layout(paragraph, font);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(width);
            // Trimming drops the space left at a wrap point, so centred and right-aligned lines
            // are placed by their visible text alone.
            const QString part = paragraph.mid(line.textStart(), line.textLength()).trimmed();
            lines.push_back({part, fm.horizontalAdvance(part)});
        }
        layout.endLayout();
        if (paragraph.isEmpty()) lines.push_back({QString(), 0});
    }
    return lines;
}

}  // namespace

OutlineLabel::OutlineLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

OutlineLabel::OutlineLabel(const QString& text, QWidget* parent) : OutlineLabel(parent)
{
    setText(text);
}

void OutlineLabel::set_color(const QColor& colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, colour);
    setPalette(pal);
    update();
}

QColor OutlineLabel::color() const
{
    return palette().color(QPalette::WindowText);
}

void OutlineLabel::set_outline(const QColor& colour, int width)
{
    _outline_color = colour;
    _outline_width = std::max(0, width);
    update();
    // The outline width is part of sizeHint, so a layout has to ask again. The shadow is not,
    // which is why set_shadow only repaints.
    updateGeometry();
}

void OutlineLabel::set_shadow(const QColor& colour, QPoint offset)
{
    _shadow_color = colour;
    _shadow_offset = offset;
    update();
}

QSize OutlineLabel::sizeHint() const
{
    const QFontMetricsF fm(font());
    double w = 0;
    const QList<Line> lines = lines_of(text(), font(), 0, false);
    for (const Line& l : lines) w = std::max(w, l.width);
    const double h = fm.height() * std::max<qsizetype>(1, lines.size());
    // Room for the outline on both sides plus two spare pixels: an outline of 3 pads by 8.
    const int pad = _outline_width * 2 + 2;
    return QSize(int(std::ceil(w)) + pad, int(std::ceil(h)) + pad);
}

QSize OutlineLabel::minimumSizeHint() const
{
    // A wrapping label may be narrowed to nothing by its layout, so only one line's height is
    // demanded; otherwise the full text has to fit.
    return wordWrap() ? QSize(0, QFontMetrics(font()).height()) : sizeHint();
}

TextLook OutlineLabel::look() const
{
    TextLook l;
    l.font = font();
    l.fill = color();
    l.outline = _outline_color;
    // TextLook counts the full pen width, half of which lies outside the letters, so a visible
    // outline of 3 is passed as 6.
    l.outline_px = _outline_width * 2;
    l.shadow = _shadow_color;
    l.shadow_offset = _shadow_offset;
    return l;
}

void OutlineLabel::paintEvent(QPaintEvent*)
{
    if (text().isEmpty()) return;
    QPainter painter(this);
    // Laying out and measuring the lines costs more than the text's picture: the whole label
    // is kept until its text or look changes.
    const QChar sep(0x1f);
    // Anything _paint reads must be in this key, or the label would go on showing an outdated
    // picture. An invalid colour reads as opaque black through rgba(), so a missing shadow gets an
    // empty field to tell it from a black one.
    const QString key = text() + sep + font().key() + sep + QString::number(color().rgba(), 16) +
                        sep + QString::number(_outline_color.rgba(), 16) + sep +
                        QString::number(_outline_width) + sep +
                        (_shadow_color.isValid() ? QString::number(_shadow_color.rgba(), 16)
                                                 : QString()) +
                        sep + QString::number(_shadow_offset.x()) + ',' +
                        QString::number(_shadow_offset.y()) + sep +
                        QString::number(int(alignment())) + QString::number(int(wordWrap())) +
                        QString::number(int(_clip));
    _kept.paint(painter, size(), key, [this](QPainter& p) { _paint(p); });
}

void OutlineLabel::_paint(QPainter& painter)
{
    if (_clip) painter.setClipRect(rect());
    const TextLook l = look();
    const QFontMetricsF fm(l.font);
    // Wrapping and horizontal placement leave one outline width free at either side, so the
    // strokes of the outer letters have room: a width of 100 with an outline of 3 leaves 94.
    const QRectF area = QRectF(rect()).adjusted(_outline_width, 0, -_outline_width, 0);
    const QList<Line> lines = lines_of(text(), l.font, area.width(), wordWrap());
    const double line_h = fm.height();
    const double block_h = line_h * lines.size();
    const Qt::Alignment align = alignment();
    // The lines move as one block. Two lines of 20 in a height of 60 start at 10 when centred and
    // at 20 at the bottom; with neither flag they stay at the top.
    double y0 = area.top();
    if (align & Qt::AlignVCenter)
        y0 = area.center().y() - block_h / 2.0;
    else if (align & Qt::AlignBottom)
        y0 = area.bottom() - block_h;
    for (int i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        double x = area.left();
        if (align & Qt::AlignHCenter)
            x = area.center().x() - line.width / 2.0;
        else if (align & Qt::AlignRight)
            x = area.right() - line.width;
        // The origin passed on is the baseline, so the ascent is added to the top of the line.
        OutlinedText::draw(painter, QPointF(x, y0 + i * line_h + fm.ascent()), line.text, l);
    }
}

}  // namespace ui_kit
