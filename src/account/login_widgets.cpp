/*
 * Draws a push button by hand: a gold plate, an inset face, a thin inner line, ornaments, then the
 * caption as a filled path over its own stroke. Painting bypasses the base class and reads the
 * button's state anew each time, so the enter and leave handlers only have to ask for a repaint.
 * Measuring and drawing pick the caption font by the same condition, which keeps the fitted size
 * true for the painted text. The public style fields trigger no repaint, so code that changes them
 * on a visible button must call update().
 */
#include "account/login_widgets.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include "account/login_art.h"
#include "platform/node_marks.h"

namespace account {

namespace {

// Moves each channel the fraction t of its way to white: 47 at t = 0.12 becomes 47 + 208 * 0.12,
// about 72. The result is opaque whatever the alpha of c.
QColor lighter(const QColor& c, double t)
{
    return QColor::fromRgbF(float(c.redF() + (1.0 - c.redF()) * t),
                            float(c.greenF() + (1.0 - c.greenF()) * t),
                            float(c.blueF() + (1.0 - c.blueF()) * t));
}

QFont caption_font(bool bold, int size)
{
    return bold ? LoginArt::font_bold(size) : LoginArt::font_semi(size);
}

}  // namespace

OrnateButton::OrnateButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent), label(text)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    setAttribute(Qt::WA_Hover);
    setStyleSheet(QStringLiteral("background: transparent; border: none; color: transparent;"));
}

bool OrnateButton::back_style() const
{
    return platform::has_mark(this, platform::MARK_BACK_STYLE) &&
           platform::mark(this, platform::MARK_BACK_STYLE).toBool();
}

// The second test also gives the pressed look when the left button went down elsewhere and was
// dragged onto this one.
bool OrnateButton::pressed_look() const
{
    return isDown() || (underMouse() && (QGuiApplication::mouseButtons() & Qt::LeftButton));
}

// Steps down one size at a time until the text fits between the notches. A primary button of 300
// by 50 has notches of 21, leaving 300 - 42 - 16 = 242. Text too wide even at FLOOR is still drawn
// at FLOOR, and a font_size below FLOOR is raised to it.
int OrnateButton::caption_size() const
{
    const double notch = height() * (primary ? 0.42 : 0.32);
    const double room = width() - 2.0 * notch - 16.0;
    const bool bold = primary || back_style();
    int size = font_size;
    while (size > FLOOR && QFontMetricsF(caption_font(bold, size)).horizontalAdvance(text()) > room)
        --size;
    return std::max(size, FLOOR);
}

void OrnateButton::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    update();
}

void OrnateButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    update();
}

void OrnateButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    const bool hovered = underMouse() && isEnabled();
    const bool pressed = pressed_look();
    const double notch = r.height() * (primary ? 0.42 : 0.32);

    LoginArt::vertical_gradient(p, LoginArt::pointed(r, notch), primary ? LoginArt::GOLD : LoginArt::GOLD_MID,
                                LoginArt::GOLD_DARK);
    const double in = primary ? 3.0 : 2.0;
    const QPolygonF face = LoginArt::pointed(r.adjusted(in, in, -in, -in), notch - 1.5);
    if (primary) {
        QColor top = pressed ? QColor(0x25, 0x40, 0x74) : QColor(0x2f, 0x5a, 0xa8);
        if (hovered && !pressed) top = lighter(top, 0.12);
        LoginArt::vertical_gradient(p, face, top, QColor(0x14, 0x29, 0x52));
    } else {
        QColor top(0x1f, 0x24, 0x2e);
        if (hovered) top = lighter(top, 0.06);
        LoginArt::vertical_gradient(p, face, top, QColor(0x0a, 0x0d, 0x13));
    }
    QColor line = LoginArt::GOLD;
    line.setAlphaF(primary ? 0.35f : 0.22f);
    p.setPen(QPen(line, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(LoginArt::pointed(r.adjusted(7, 7, -7, -7), std::max(0.0, notch - 4.0)));
    if (primary) {
        p.setPen(QPen(QColor(255, 255, 255, int(255 * 0.12)), 1.0));
        p.drawLine(QPointF(r.left() + notch, r.top() + in + 1.5),
                   QPointF(r.right() - notch, r.top() + in + 1.5));
        if (r.width() >= STARS_MIN_WIDTH) {
            LoginArt::star4(p, QPointF(r.left() + notch + 24.0, r.center().y()), 7.0, LoginArt::GOLD);
            LoginArt::star4(p, QPointF(r.right() - notch - 24.0, r.center().y()), 7.0, LoginArt::GOLD);
        }
    } else {
        LoginArt::diamond(p, QPointF(r.left() + notch * 0.9 + 6.0, r.center().y()), 4.0, LoginArt::GOLD_MID);
        LoginArt::diamond(p, QPointF(r.right() - notch * 0.9 - 6.0, r.center().y()), 4.0, LoginArt::GOLD_MID);
    }

    // A disabled button with the mark keeps the bold font but takes the ordinary branch below, so
    // it still gets the grey caption.
    const bool back = back_style() && isEnabled();
    const QFont font = caption_font(primary || back_style(), caption_size());
    const QFontMetricsF fm(font);
    const QPointF at((r.width() - fm.horizontalAdvance(text())) / 2.0,
                     r.height() / 2.0 + 0.36 * fm.ascent());
    QPainterPath path;
    path.addText(at, font, text());
    QPainterPathStroker s;
    s.setJoinStyle(Qt::RoundJoin);
    // The stroke is centred on the letter outline and painted first; the fill then covers its
    // inner half, leaving half the width visible as a border.
    if (back) {
        s.setWidth(std::max(4.0, font.pixelSize() * 0.18));
        p.fillPath(s.createStroke(path), QColor(0x2a, 0x12, 0x06));
        p.fillPath(path, QColor(0xf8, 0xdc, 0x8e));
        return;
    }
    s.setWidth(5.0);
    p.fillPath(s.createStroke(path), QColor(0, 0, 0, int(255 * 0.55)));
    QColor colour = primary ? LoginArt::CREAM : QColor(0xee, 0xf0, 0xea);
    if (primary && hovered) colour = LoginArt::GOLD;
    // Tested last so that grey wins over the caption colours chosen above.
    if (!isEnabled()) colour = QColor(0x8b, 0x8f, 0x86);
    p.fillPath(path, colour);
}

}  // namespace account
