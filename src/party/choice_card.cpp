/*
 * Lays out and paints a clickable card: a medallion at the left, and a wrapped title over a
 * wrapped line at the right. `set_scale` supplies the factor and text sizes from which the
 * geometry is derived, so it should run before the size hints are relied on. `_text_rect` and
 * `_medallion_d` are shared by measuring and painting, which keeps the height asked for in
 * `heightForWidth` in step with what `paintEvent` draws. The frame itself comes from
 * `OrnateFrame`, lit according to the pressed and hover states.
 */
#include "party/choice_card.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>

#include "party/ornate_frame.h"
#include "platform/fonts.h"
#include "ui_kit/crisp_tex.h"

namespace party {

namespace {

constexpr QRgb CREAM = 0xffefe3c4;

// Spaces the corners evenly on the ellipse inside `r`, starting at its right; 48 sides give steps
// of 7.5 degrees. The first point is not repeated at the end, so a path built from it has to be
// closed.
QPolygonF circle_polygon(const QRectF& r, int sides)
{
    QPolygonF out;
    out.reserve(sides);
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * M_PI * i / sides;
        out << QPointF(r.center().x() + r.width() / 2 * std::cos(a),
                       r.center().y() + r.height() / 2 * std::sin(a));
    }
    return out;
}

// One standing figure: a round head over rounded shoulders, centred on `x`, feet at `base`.
void figure(QPainter& p, double x, double base, double h, const QColor& fill)
{
    const double head = h * 0.34;
    const double body_w = h * 0.62;
    const double body_h = h * 0.5;
    QPainterPath body;
    // The body runs a quarter of `body_h` past `base`: for `h` = 100 it spans 50 above to 12.5
    // below. The head's centre then sits about 71 above `base` with radius 17, leaving a gap of
    // about 4 over the shoulders.
    body.addRoundedRect(QRectF(x - body_w / 2, base - body_h, body_w, body_h * 1.25),
                        body_w * 0.45, body_w * 0.45);
    p.setBrush(fill);
    p.setPen(QPen(QColor(0x1a0508), std::max(1.0, h * 0.04)));
    p.drawPath(body);
    p.drawEllipse(QPointF(x, base - body_h - head * 0.62), head / 2, head / 2);
}

}  // namespace

ChoiceCard::ChoiceCard(const QString& title, const QString& line, QWidget* parent)
    : QAbstractButton(parent), _title(title), _line(line)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setText(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ChoiceCard::set_picture(const QPixmap& picture)
{
    // The medallion's size depends on the scale alone, so a new picture needs a repaint but no new
    // geometry.
    _picture = picture;
    update();
}

void ChoiceCard::set_scale(double s, int title_px, int line_px)
{
    _s = s;
    _title_px = title_px;
    _line_px = line_px;
    // The size hints and the height for a width derive from these three values, so the parent
    // layout has to ask for them again.
    updateGeometry();
    update();
}

double ChoiceCard::_medallion_d() const
{
    return 96.0 * _s;
}

QRectF ChoiceCard::_text_rect(double width, double height) const
{
    const double m = OrnateFrame::glow_margin(_s);
    // Glow margin, inset, medallion and gap add up to the text's left edge: at scale 1 that is 8 +
    // 26 + 96 + 22 = 152, leaving 196 of a 380 wide card. The lower bounds of 40 and 10 keep the
    // rectangle positive on a very small card.
    const double left = m + 26 * _s + _medallion_d() + 22 * _s;
    return QRectF(left, m + 18 * _s, std::max(40.0, width - left - m - 24 * _s),
                  std::max(10.0, height - 2 * m - 36 * _s));
}

int ChoiceCard::heightForWidth(int width) const
{
    // The wrap width does not depend on the height, so the 1000 passed here is just ample room for
    // measuring.
    const QRectF text = _text_rect(width, 1000);
    const QFontMetricsF tm(platform::Fonts::title_font(_title_px));
    const QFontMetricsF lm(platform::Fonts::body_font(_line_px));
    const double title_h =
        tm.boundingRect(QRectF(0, 0, text.width(), 1000), Qt::TextWordWrap, _title).height();
    const double line_h =
        lm.boundingRect(QRectF(0, 0, text.width(), 1000), Qt::TextWordWrap, _line).height();
    const double m = OrnateFrame::glow_margin(_s);
    // The 36 matches the 18 that `_text_rect` leaves above and below. Short texts fall back to the
    // medallion: at scale 1 the result is at least 96 + 16 + 36 = 148.
    const double need = std::max(title_h + 6 * _s + line_h, _medallion_d()) + 2 * m + 36 * _s;
    return int(std::ceil(need));
}

QSize ChoiceCard::sizeHint() const
{
    const int w = int(380 * _s);
    return {w, heightForWidth(w)};
}

QSize ChoiceCard::minimumSizeHint() const
{
    return {int(220 * _s), int(_medallion_d() + 2 * OrnateFrame::glow_margin(_s))};
}

void ChoiceCard::enterEvent(QEnterEvent* event)
{
    _hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ChoiceCard::leaveEvent(QEvent* event)
{
    _hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ChoiceCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double m = OrnateFrame::glow_margin(_s);
    const QRectF frame = QRectF(rect()).adjusted(m, m, -m, -m);
    FrameLook look;
    // Pressed is tested first, because the pointer is normally over the card then too; a pressed
    // card darkens and loses its glow.
    if (isDown()) {
        look.brighten = -0.25;
    } else if (_hover) {
        look.brighten = 0.22;
        look.glow = 1.0;
    }
    OrnateFrame::paint(p, frame, _s, look);

    const double d = _medallion_d();
    const QRectF circle(frame.left() + 26 * _s, frame.center().y() - d / 2, d, d);
    _paint_medallion(p, circle);

    // Title over the explanation, as one block centred in the height.
    const QRectF text = _text_rect(width(), height());
    const QFont tf = platform::Fonts::title_font(_title_px);
    const QFont lf = platform::Fonts::body_font(_line_px);
    // Measured with the same fonts and wrap width as in `heightForWidth`, so the lines break alike
    // and the block fits the height given.
    const QRectF tb = QFontMetricsF(tf).boundingRect(QRectF(0, 0, text.width(), 1000),
                                                     Qt::TextWordWrap, _title);
    const QRectF lb = QFontMetricsF(lf).boundingRect(QRectF(0, 0, text.width(), 1000),
                                                     Qt::TextWordWrap, _line);
    const double block = tb.height() + 6 * _s + lb.height();
    const double top = frame.center().y() - block / 2;
    const QRectF title_r(text.left(), top, text.width(), tb.height());
    const QRectF line_r(text.left(), top + tb.height() + 6 * _s, text.width(), lb.height());
    p.setFont(tf);
    // The shadow goes first, shifted down, so the gold title covers it.
    p.setPen(QColor(0, 0, 0, 170));
    p.drawText(title_r.translated(0, 2 * _s), Qt::TextWordWrap | Qt::AlignLeft, _title);
    p.setPen(QColor(OrnateFrame::GOLD));
    p.drawText(title_r, Qt::TextWordWrap | Qt::AlignLeft, _title);
    p.setFont(lf);
    p.setPen(QColor(CREAM));
    p.drawText(line_r, Qt::TextWordWrap | Qt::AlignLeft, _line);
}

void ChoiceCard::_paint_medallion(QPainter& p, const QRectF& circle) const
{
    p.save();
    const QPolygonF ring = circle_polygon(circle, CIRCLE_SIDES);
    QRadialGradient back(circle.center(), circle.width() / 2);
    back.setColorAt(0, QColor(0x3c2030));
    back.setColorAt(1, QColor(0x12060a));
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawPolygon(ring);
    const QRectF inner = circle.adjusted(3 * _s, 3 * _s, -3 * _s, -3 * _s);
    if (!_picture.isNull()) {
        // The copy is shrunk to the size drawn in advance, so the face stays sharp.
        const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
        // The copy is sized in device pixels and drawn back into `inner`: at scale 1 the inner
        // circle is 96 - 6 = 90 wide, so a ratio of 2 asks for 180.
        const QPixmap crisp = ui_kit::CrispTex::at(_picture, inner.size() * dpr);
        QPainterPath clip;
        clip.addPolygon(circle_polygon(inner, CIRCLE_SIDES));
        clip.closeSubpath();
        p.setClipPath(clip);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(inner, crisp, QRectF(crisp.rect()));
        // The ring lies outside the inner polygon, so it would be cut away if the clip were still
        // on.
        p.setClipping(false);
    } else {
        _paint_figures(p, inner);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(OrnateFrame::GOLD_DEEP), std::max(2.0, 4.0 * _s)));
    p.drawPolygon(ring);
    p.setPen(QPen(QColor(OrnateFrame::GOLD), std::max(1.0, 1.8 * _s)));
    p.drawPolygon(ring);
    p.restore();
}

void ChoiceCard::_paint_figures(QPainter& p, const QRectF& c) const
{
    QPainterPath clip;
    clip.addEllipse(c);
    p.save();
    p.setClipPath(clip);
    // Positions are fractions of the circle, and the clip trims what hangs over it. The front
    // figure is drawn last to overlap the other two: in a circle 90 high it is 59.4 tall, against
    // 45 for those behind. Restoring the painter keeps this clip off the ring drawn afterwards.
    const double base = c.bottom() - c.height() * 0.08;
    const double h_back = c.height() * 0.5;
    const double h_front = c.height() * 0.66;
    figure(p, c.center().x() - c.width() * 0.22, base - c.height() * 0.06, h_back, QColor(0x8c7444));
    figure(p, c.center().x() + c.width() * 0.22, base - c.height() * 0.06, h_back, QColor(0x8c7444));
    figure(p, c.center().x(), base + c.height() * 0.04, h_front, QColor(OrnateFrame::GOLD));
    p.restore();
}

}  // namespace party
