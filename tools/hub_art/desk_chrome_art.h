#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace hub_art {

// One painted picture and its path under the assets folder.
struct DeskPicture {
    QString path;
    QImage image;
};

// The desk home's chrome in the house style (lacquered navy and green plates, gold trim, cream
// Cinzel capitals): the logo, the menu and the plaques painted into the forest artwork, and the
// separate pictures the hub lays over it or opens as pages (the profile plate, the top-button
// frames, the menu atlas, the bot ladder, side chooser and settings pages and their small
// icons, buttons and slider parts). Rectangles come from src/hub/desk_geometry.h.
class DeskChromeArt {
public:
    static void paint_into_forest(QImage& forest);
    // The logo and the plaques of paint_into_forest on a clear picture of that size.
    static QImage paint_plates_alone(QSize size);
    static QList<DeskPicture> pictures();
};

}  // namespace hub_art
