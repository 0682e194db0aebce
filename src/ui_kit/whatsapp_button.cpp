#include "ui_kit/whatsapp_button.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>

namespace ui_kit {

WhatsAppButton::WhatsAppButton(QWidget* parent)
    : OutboundButton(
          Look{QStringLiteral("DÚVIDAS OU BUGS?"), QStringLiteral("FALE NO WHATSAPP"),
               QColor(120, 236, 150), QColor(0x06, 0x24, 0x0f), BODY, QColor(0x14, 0x26, 0x50)},
          parent)
{
    setObjectName(NODE_NAME);
    setCursor(Qt::PointingHandCursor);
}

QUrl WhatsAppButton::url()
{
    return url(QString::fromLatin1(SUPPORT_NUMBER), QString::fromUtf8(MESSAGE));
}

QUrl WhatsAppButton::url(const QString& number, const QString& message)
{
    // Only the digits go into the path: a number written "+55 (11) ..." still works, and no
    // setting can reach another path on the host.
    QString digits;
    for (const QChar c : number)
        if (c.isDigit() && c.unicode() < 128) digits.append(c);
    QUrl url(QString::fromLatin1(CLICK_TO_CHAT) + digits);
    const QByteArray text = QUrl::toPercentEncoding(message);
    url.setQuery(QStringLiteral("text=") + QString::fromLatin1(text), QUrl::StrictMode);
    return url;
}

void WhatsAppButton::_paint_badge(QPainter& painter, double r, double h) const
{
    painter.setPen(QPen(QColor(255, 255, 255, 64), std::max(1.0, 0.025 * h)));
    painter.setBrush(GREEN);
    painter.drawEllipse(QPointF(0, 0), r, r);

    // The speech bubble: a white disc with a tail, a green disc inside, three white dots.
    const double b = 0.58 * r;
    const QPointF centre(0, -0.04 * r);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, b, b);
    const QPolygonF tail({centre + QPointF(-0.75 * b, 0.45 * b),
                          centre + QPointF(-1.05 * b, 1.15 * b),
                          centre + QPointF(-0.15 * b, 0.9 * b)});
    painter.drawPolygon(tail);
    painter.setBrush(GREEN);
    painter.drawEllipse(centre, 0.72 * b, 0.72 * b);
    painter.setBrush(Qt::white);
    for (const double x : {-0.42, 0.0, 0.42})
        painter.drawEllipse(centre + QPointF(x * b, 0), 0.13 * b, 0.13 * b);
}

}  // namespace ui_kit
