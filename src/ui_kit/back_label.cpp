/*
 * Lays out and paints a door icon with an outlined caption beside it, inside a fraction of the
 * widget's rectangle. Painting computes the layout afresh from the current size, text and inner
 * rectangle, so a change to these needs only a repaint. The door picture is loaded once and shared
 * between instances; without it the caption is still drawn.
 */
#include "ui_kit/back_label.h"

#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "ui_kit/back_pulse.h"
#include "ui_kit/outlined_text.h"

namespace ui_kit {

BackLabel::BackLabel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QImage BackLabel::door_image()
{
    // Initialised on the first call only, so a failed load is kept as a null image too and the
    // disk is not tried again.
    static const QImage door = [] {
        const QString path =
            platform::AssetLocator().path(QString::fromLatin1(BackPulse::DOOR_ASSET));
        QImage image = path.isEmpty() ? QImage() : QImageReader(path).read();
        return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }();
    return door;
}

BackLabel::Layout BackLabel::layout_for(QSizeF size) const
{
    Layout out;
    const QRectF ir(inner_frac.x() * size.width(), inner_frac.y() * size.height(),
                    inner_frac.width() * size.width(), inner_frac.height() * size.height());
    const double H = ir.height();
    const QImage door = door_image();
    const double door_h = 0.66 * H;
    const double door_w = door.isNull() ? 0.0 : door_h * door.width() / door.height();
    const double door_x = ir.left() + std::max(0.32 * H, 0.06 * ir.width());
    out.door = QRectF(door_x, ir.center().y() - door_h / 2.0, door_w, door_h);
    const double x0 = out.door.right() + 0.2 * H;
    const double x1 = ir.right() - 0.3 * H;
    // With H = 100 the text starts at 50 px and shrinks a pixel at a time, stopping at 8 even if
    // it is still too wide.
    int s = int(0.5 * H);
    auto width_at = [&](int px) {
        return QFontMetricsF(platform::Fonts::title_font(std::max(1, px), QFont::Bold))
            .horizontalAdvance(text);
    };
    while (s > 8 && width_at(s) > x1 - x0) --s;
    out.font_px = std::max(1, s);
    out.text_width = width_at(out.font_px);
    const double centred = ir.center().x() + door_w / 2.0 - out.text_width / 2.0;
    // The x0 bound is applied last, so a caption wider than the room starts beside the door
    // instead of sliding over it.
    out.text_x = std::max(x0, std::min(centred, x1 - out.text_width));
    out.baseline = ir.center().y() + 0.36 * out.font_px;
    return out;
}

void BackLabel::paintEvent(QPaintEvent*)
{
    if (!isEnabled()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const Layout l = layout_for(QSizeF(size()));
    const QImage door = door_image();
    if (!door.isNull()) {
        // The shadow: the door's shape in black at 45 %, one right and two down.
        QImage shadow = door;
        QPainter sp(&shadow);
        // SourceIn keeps the door's alpha and replaces its colour. Painting detaches this copy, so
        // the shared door stays unchanged.
        sp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        sp.fillRect(shadow.rect(), QColor(0, 0, 0, 115));
        sp.end();
        painter.drawImage(l.door.translated(1, 2), shadow);
        painter.drawImage(l.door, door);
    }
    const QFont font = platform::Fonts::title_font(l.font_px, QFont::Bold);
    TextLook look;
    look.font = font;
    look.fill = QColor(BackPulse::EXIT_FILL);
    look.outline = QColor(BackPulse::EXIT_OUTLINE);
    look.outline_px = std::max(2, int(l.font_px * 0.16)) * 2;
    look.shadow = QColor(0, 0, 0, 89);
    look.shadow_offset = QPointF(1, 2);
    OutlinedText::draw(painter, QPointF(l.text_x, l.baseline), text, look);
}

}  // namespace ui_kit
