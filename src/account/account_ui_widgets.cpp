/*
 * Draws the overlay's text lines and its terms checkbox in reference units, at whatever scale
 * set_ref_scale() last gave them. Measuring and painting of a TextLine share text_font() and
 * wrap(), so the height reported to the layout matches what is later drawn. The checkbox keeps a
 * warning that lasts until it is ticked and a halo that tick() fades out. Setters only store state
 * and request a repaint; the drawing happens in the paint events.
 */
#include "account/account_ui_widgets.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "account/login_art.h"
#include "platform/fonts.h"

namespace account {

namespace {

// The size is rounded to whole pixels and kept at 1 or more, since Qt rejects a pixel size of
// zero: 0.3 rounds to 0 and becomes 1. Titles use the LoginArt title face, other lines the body
// face.
QFont text_font(double px, bool title)
{
    platform::Fonts::apply();
    QFont f = title ? LoginArt::font_bold(px)
                    : platform::Fonts::body_font(std::max(1, int(std::lround(px))), QFont::Bold);
    f.setPixelSize(std::max(1, int(std::lround(px))));
    return f;
}

// The lines of a wrapped text at a width, in the font's units.
QList<QTextLine> wrap(QTextLayout& layout, double width)
{
    // The returned lines are handles into `layout`, not copies, so the caller has to keep the
    // layout alive for as long as it uses them.
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QTextLine> lines;
    double y = 0;
    while (true) {
        QTextLine line = layout.createLine();
        // An invalid line means that the text is used up; for an empty text this happens at once
        // or after one blank line.
        if (!line.isValid()) break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        lines.append(line);
    }
    layout.endLayout();
    return lines;
}

}  // namespace

// --- TextLine ---

TextLine::TextLine(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// A scale of zero or less would make paintEvent() divide by zero or mirror the text, so it becomes
// 1. An unchanged scale returns early and costs no repaint.
void TextLine::set_ref_scale(double k)
{
    k = k > 0 ? k : 1.0;
    if (k == _k) return;
    _k = k;
    update();
}

double TextLine::ref_height(double ref_width) const
{
    // Empty text still claims about one line, 32.5 units at the default size of 25, so the space
    // does not collapse. Other text gets at least 1.2 times the size, here 30.
    if (text().isEmpty()) return size * 1.3;
    QTextLayout layout(text(), text_font(size, title));
    const QList<QTextLine> lines = wrap(layout, ref_width);
    double h = 0;
    for (const QTextLine& l : lines) h += l.height();
    return std::max(h, size * 1.2);
}

void TextLine::paintEvent(QPaintEvent*)
{
    if (text().isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Laid out in reference units, as its height was measured, then drawn at the scale: the
    // lines break at the same words at every size.
    p.scale(_k, _k);
    // Converts the widget's pixels back to reference units: 300 pixels at a scale of 0.5 are laid
    // out as 600 units.
    const double w = width() / _k, h = height() / _k;
    const QFont font = text_font(size, title);
    QTextLayout layout(text(), font);
    const QList<QTextLine> lines = wrap(layout, w);
    double total = 0;
    for (const QTextLine& l : lines) total += l.height();
    // Titles are centred vertically in the widget, while plain lines start at its top edge.
    const double top = title ? (h - total) / 2.0 : 0.0;
    if (title) {
        for (const QTextLine& l : lines) {
            const QString part = text().mid(l.textStart(), l.textLength());
            QPainterPath path;
            // addText() expects the baseline, hence the ascent. The left edge of the natural text
            // rectangle carries the centring offset, which a path would otherwise lose.
            path.addText(QPointF(l.x() + l.naturalTextRect().left(), top + l.y() + l.ascent()),
                         font, part);
            p.fillPath(path.translated(0, 4), QColor(0, 0, 0, 150));
            QPainterPathStroker s;
            s.setWidth(7.0);
            s.setJoinStyle(Qt::RoundJoin);
            // Half of the 7-unit stroke falls inside the letters. Filling the letters afterwards
            // covers that half and leaves an outline of 3.5 units.
            p.fillPath(s.createStroke(path), QColor(0x3a, 0x1f, 0x06));
            p.fillPath(path, colour);
        }
        return;
    }
    p.setPen(QColor(0, 0, 0, 160));
    layout.draw(&p, QPointF(0, top + 2.0));
    p.setPen(colour);
    layout.draw(&p, QPointF(0, top));
}

// --- TermsCheck ---

TermsCheck::TermsCheck(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("TermsCheck"));
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // Ticking the box withdraws the warning and stops the halo at once. Clearing it again does not
    // bring the warning back; only flash() does.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on) {
            _warning = false;
            _halo = 0.0;
        }
        update();
    });
}

void TermsCheck::set_ref_scale(double k)
{
    k = k > 0 ? k : 1.0;
    if (k == _k) return;
    _k = k;
    update();
}

QSizeF TermsCheck::ref_size() const
{
    const QFontMetricsF fm(platform::Fonts::body_font(34, QFont::Bold));
    const double wider = std::max(fm.horizontalAdvance(QStringLiteral("Li e aceito os Termos de Uso")),
                                  fm.horizontalAdvance(QStringLiteral("e a Política de Privacidade")));
    // 60 is the box with its border, 22 the gap and 8 a margin on the right. paintEvent() starts
    // the text at 82, the sum of the first two, so these numbers must change together.
    return QSizeF(60.0 + 22.0 + wider + 8.0, 128.0);
}

void TermsCheck::flash()
{
    _warning = true;
    _halo = 1.0;
    update();
}

// Fades the halo by FADE_PER_S, so a full one is gone after about 0.83 seconds. Once it reaches
// zero the calls return without a repaint, and the warning itself stays.
void TermsCheck::tick(double delta)
{
    if (_halo <= 0.0) return;
    _halo = std::max(0.0, _halo - FADE_PER_S * delta);
    update();
}

void TermsCheck::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(_k, _k);
    const QColor warn(0xff, 0x9d, 0x86);
    const QRectF box(2, 20, 56, 56);
    if (_halo > 0.0) {
        QColor h = warn;
        h.setAlphaF(float(0.35 * _halo));
        // Size and opacity shrink together: at half strength the halo reaches 4 units beyond the
        // box with an alpha of 0.175.
        const double g = 8.0 * _halo;
        p.setPen(Qt::NoPen);
        p.setBrush(h);
        p.drawRoundedRect(box.adjusted(-g, -g, g, g), 8 + g, 8 + g);
    }
    p.setBrush(QColor(0x0c, 0x10, 0x1a, 230));
    p.setPen(QPen(_warning ? warn : QColor(0xe9, 0xc4, 0x6a), 4.0));
    p.drawRoundedRect(box, 8, 8);
    if (isChecked()) {
        p.setPen(QPen(QColor(0x8f, 0xe0, 0x7a), 7.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF{{box.left() + 13, box.center().y() + 1},
                                 {box.left() + 24, box.bottom() - 13},
                                 {box.right() - 11, box.top() + 13}});
    }
    // From here on the painter works in real pixels, so the text is drawn with a font of the final
    // size and every coordinate has to be multiplied by _k by hand.
    p.resetTransform();
    const QFont font = platform::Fonts::body_font(std::max(1, int(std::lround(34 * _k))), QFont::Bold);
    const QFontMetricsF fm(font);
    const auto line = [&](const QString& text, double baseline, const QFont& f, const QColor& c) {
        QPainterPath path;
        path.addText(QPointF(82 * _k, baseline * _k), f, text);
        QPainterPathStroker s;
        // Keeps the outline visible on small panels: at a scale of 0.27 it would be 1.08 pixels
        // wide and is raised to 2.
        s.setWidth(std::max(2.0, 4.0 * _k));
        s.setJoinStyle(Qt::RoundJoin);
        p.fillPath(s.createStroke(path), QColor(0x1a, 0x0e, 0x05, 220));
        p.fillPath(path, c);
    };
    const QColor cream(0xf1, 0xe6, 0xc8);
    line(QStringLiteral("Li e aceito os Termos de Uso"), 44, font, cream);
    line(QStringLiteral("e a Política de Privacidade"), 84, font, cream);
    if (_warning) {
        const QFont small = platform::Fonts::body_font(std::max(1, int(std::lround(28 * _k))), QFont::Bold);
        line(QStringLiteral("Marque para criar a conta"), 120, small, warn);
    }
}

}  // namespace account
