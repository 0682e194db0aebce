/*
 * Decodes a base64 PNG and scales it once, in the constructor, so that each paint only fills a
 * rounded white panel and centres the ready image on it.
 */
#include "premium/pix_qr.h"

#include <QPainter>
#include <QPainterPath>

namespace premium {

QImage PixQr::decode(const QString& base64_png)
{
    if (base64_png.isEmpty()) return {};
    const QByteArray bytes = QByteArray::fromBase64(base64_png.toLatin1());
    QImage image;
    if (!image.loadFromData(bytes, "PNG")) return {};
    return image;
}

PixQr::PixQr(const QString& base64_png, int side, QWidget* parent)
    : QWidget(parent), _image(decode(base64_png))
{
    setObjectName(QStringLiteral("PixQr"));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // With a side of 200 and MARGIN 10 the image gets 180 pixels. A side of 20 or less leaves no
    // room, so _scaled stays null and paintEvent stops after the panel.
    const int inner = side - 2 * MARGIN;
    if (!_image.isNull() && inner > 0)
        _scaled = _image.scaled(inner, inner, Qt::KeepAspectRatio, Qt::FastTransformation);
}

void PixQr::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()), 8, 8);
    p.fillPath(panel, Qt::white);
    if (_scaled.isNull()) return;
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage((width() - _scaled.width()) / 2, (height() - _scaled.height()) / 2, _scaled);
}

}  // namespace premium
