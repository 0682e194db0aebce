#pragma once

#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace skin_art {

struct Picture {
    QString path;
    QImage image;
};
using Pictures = QList<Picture>;

// The desktop table: both table pictures over the given forest (a night gradient stands in
// when it is null), the three chat boxes and the settings card's frame.
Pictures table_art(const QImage& forest);
// The phone match HUD's pictures, ranked/art/mob_hud_*.png, over the same forest.
Pictures hud_art(const QImage& forest);

// Shared strokes of both families.
namespace icons {
void mic(QPainter& p, const QRectF& box, const QColor& c);
void headphones(QPainter& p, const QRectF& box, const QColor& c);
void leave(QPainter& p, const QRectF& box, const QColor& c);
void gear(QPainter& p, const QRectF& box, const QColor& c);
void music(QPainter& p, const QRectF& box, const QColor& c);
void speaker(QPainter& p, const QRectF& box, const QColor& c);
void fullscreen(QPainter& p, const QRectF& box, const QColor& c);
void home(QPainter& p, const QRectF& box, const QColor& c);
void flag(QPainter& p, const QRectF& box, const QColor& c);
void hourglass(QPainter& p, const QRectF& box, const QColor& c);
void chat(QPainter& p, const QRectF& box, const QColor& c);
void bars(QPainter& p, const QRectF& box, const QColor& c);
void bookmark(QPainter& p, const QRectF& box, const QColor& c);
void close(QPainter& p, const QRectF& box, const QColor& c);
void back(QPainter& p, const QRectF& box, const QColor& c);
}  // namespace icons

}  // namespace skin_art
