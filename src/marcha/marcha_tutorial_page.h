#pragma once

#include <QRectF>
#include <QSizeF>
#include <vector>

#include "marcha/marcha_tutorial.h"

namespace marcha {

class DrawContext;

// Where a page's parts go, in design units.
struct TutorialFrame {
    QRectF panel;
    QRectF picture;  // empty: none
    QRectF text;
    double buttons_y = 0;
};
// `picture` is the size of the page's picture (empty for none or a cards page).
TutorialFrame tutorial_frame(QSizeF design, bool portrait, const TutorialPage& page, QSizeF picture);

// The heights of the boxes of a "rules" or "steps" page's rows in `room`.
double tutorial_row_height(double room, int rows);
// The height of each line of boxes of a "cards" page in `room`.
double tutorial_card_box_height(double room, int rows, bool outro);

// The page `ui.tut_page` with its buttons, over everything under it.
void draw_tutorial_page(DrawContext& ctx);

}  // namespace marcha
