// The desktop leave question's art (733 × 410): a framed night panel with a title band, the
// body's space, and the two painted answer areas, red to leave and green to stay, each with
// its icon in the first 88 px (the label is drawn by the code to the right of it).
#include <QLinearGradient>

#include "stage_art/frame_kit.h"
#include "stage_art/stage_pictures.h"

namespace stage_art {

namespace {

using K = FrameKit;
using B = uikit_art::ArtBrush;

const QRectF RED(48, 288, 307, 70);
const QRectF GREEN(374, 288, 311, 70);

QImage modal_abandon()
{
    constexpr int W = 733, H = 410;
    QImage image = B::canvas(W, H);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath well = K::framed_panel(p, QRectF(4, 4, W - 8, H - 8), 501, 26, 24);
    p.save();
    p.setClipPath(well);
    B::glow(p, QPointF(W / 2.0, 140), 300, QColor(255, 170, 80, 40));
    p.restore();
    // Crossed swords over the top edge, and the title band under them.
    const QPointF c(W / 2.0, 56);
    K::sword(p, c + QPointF(-70, -30), c + QPointF(54, 44), 10);
    K::sword(p, c + QPointF(70, -30), c + QPointF(-54, 44), 10);
    K::shield(p, QRectF(c.x() - 26, c.y() - 28, 52, 62),
              B::Plate{QColor(0x8e, 0x22, 0x2a), QColor(0x3e, 0x09, 0x10)}, 502);
    K::rule(p, 60, W - 60, 96);
    K::recess(p, QRectF(92, 110, W - 184, 58), 12);
    K::rule(p, 60, W - 60, 184);
    // The two answers.
    const QPainterPath red = K::button_plate(p, RED, B::wine(), 503);
    const QPainterPath green = K::button_plate(p, GREEN, B::green(), 504);
    K::icon_door(p, QPointF(RED.left() + 50, RED.center().y()), 34);
    K::icon_shield(p, QPointF(GREEN.left() + 50, GREEN.center().y()), 34);
    for (const QPainterPath* plate : {&red, &green}) {
        const QRectF r = plate->boundingRect();
        p.fillRect(QRectF(r.left() + 84, r.top() + 10, 1.5, r.height() - 20),
                   QColor(0xf2, 0xc6, 0x6d, 90));
    }
    return image;
}

}  // namespace

Pictures modal_abandon_art()
{
    return {{QStringLiteral("ui_v022/assets/modal_abandon.png"), modal_abandon()}};
}

}  // namespace stage_art
