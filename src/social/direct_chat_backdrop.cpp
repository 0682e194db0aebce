/*
 * Paints the dim and the framed art, and reports presses that land outside the art. The
 * constructor settles the landscape image, and portrait_art() derives the portrait one from it on
 * demand. Painting and hit testing take their rectangle from the same DirectChatLayout functions,
 * so a press is judged against exactly what is drawn.
 */
#include "social/direct_chat_backdrop.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/asset_locator.h"
#include "platform/layer_depths.h"
#include "social/direct_chat_layout.h"

namespace social {

using L = DirectChatLayout;

namespace {

// Without the painted art the window still reads: a dark board with a gold line.
QImage plain_frame()
{
    QImage img(L::ART.toSize(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x2a, 0x1a, 0x0e));
    p.setPen(QPen(QColor(0xf2, 0xc6, 0x6d), 6));
    p.drawRoundedRect(QRectF(QPointF(20, 20), L::ART - QSizeF(40, 40)), 40, 40);
    p.setBrush(QColor(0x0d, 0x14, 0x24));
    p.setPen(Qt::NoPen);
    p.drawRect(L::LIST.adjusted(-12, -12, 12, 12));
    return img;
}

}  // namespace

DirectChatBackdrop::DirectChatBackdrop(QWidget* parent)
    : platform::CanvasLayer(platform::LAYER_ADMIN_CHAT, parent, Input::Block)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    const QString path = platform::AssetLocator().path(QString::fromLatin1(FRAME_ART));
    if (!path.isEmpty()) _landscape.load(path);
    // The layout's zones are measured on 1448 x 1086, so an art of another size gives way to the
    // plain frame as well.
    if (_landscape.isNull() || _landscape.size() != L::ART.toSize()) _landscape = plain_frame();
    _landscape = _landscape.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage DirectChatBackdrop::portrait_from(const QImage& landscape)
{
    // Brought to the layout's size and a 32-bit format, so the column numbers below hold and each
    // scan line can be read as QRgb.
    const QImage src =
        landscape.scaled(L::ART.toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(L::PORTRAIT_ART.toSize(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    // 1. The art right of the side panel, moved left.
    p.drawImage(QPointF(L::KEPT_LEFT, 0),
                src.copy(int(L::PANEL_END), 0, int(L::ART.width() - L::PANEL_END), src.height()));
    // The painter must be finished with the image before its pixels are written directly.
    p.end();
    // 2. The frame's own left edge over it: fully, then fading out column by column.
    const int kept = int(L::KEPT_LEFT);
    const int fade = int(L::FADE);
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < kept + fade; ++x) {
            // Falls in steps of 1/27: about 0.96 at column 110 and 0.04 at column 135, so neither
            // end of the fade shows a hard edge.
            const double a = x < kept ? 1.0 : 1.0 - double(x - kept + 1) / double(fade + 1);
            const QRgb s = from[x];
            const QRgb d = to[x];
            // Premultiplied "source over" with the source scaled by `a`.
            const double sa = qAlpha(s) * a / 255.0;
            // For an opaque source at a = 0.5, 200 over 100 gives 150; the added 0.5 rounds to
            // nearest.
            const auto mix = [&](int sc, int dc) { return int(sc * a + dc * (1.0 - sa) + 0.5); };
            to[x] = qRgba(mix(qRed(s), qRed(d)), mix(qGreen(s), qGreen(d)), mix(qBlue(s), qBlue(d)),
                          mix(qAlpha(s), qAlpha(d)));
        }
    }
    return out;
}

const QImage& DirectChatBackdrop::portrait_art()
{
    // Cannot go stale, as _landscape changes only in the constructor.
    if (_portrait.isNull()) _portrait = portrait_from(_landscape);
    return _portrait;
}

void DirectChatBackdrop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, int(255 * L::DIM + 0.5)));
    const QSizeF screen = size();
    const bool portrait = L::portrait(screen);
    const QImage& art = portrait ? portrait_art() : _landscape;
    // On a 1920 x 1080 screen the height decides: k is about 0.935 and the art's corner lies near
    // (283, 32).
    const double k = L::scale(screen);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(L::origin(screen), L::source(portrait) * k), art);
}

void DirectChatBackdrop::mousePressEvent(QMouseEvent* event)
{
    const QSizeF screen = size();
    const QRectF art(L::origin(screen), L::source(L::portrait(screen)) * L::scale(screen));
    if (!art.contains(event->position())) emit dim_pressed();
    // Accepted inside and outside the art alike, so the press does not travel on to the parent
    // widget.
    event->accept();
}

}  // namespace social
