#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>

class QWidget;

namespace ui_kit {

class ArtButton;
class OutlineLabel;
class PictureNode;

// Reference pages: a page is one full painted picture (packaged folder "ui_kit/pages"), and
// every control on it is placed in that picture's own pixels, the reference units. The page is
// a widget of the reference size drawn scaled (a RefPageView transform), so hotspots and texts
// land on the painted buttons and plates at any screen size.
//
// A page holds, in this order: the click blocker `ClickBlock` (dims and swallows clicks that
// miss the page's controls, over the whole screen), the background `RefBg`, then the caller's
// controls. All operations are static; pages belong to their callers.
class RefPage {
public:
    static constexpr char PAGES_FOLDER[] = "ui_kit/pages";
    static constexpr char CLICK_BLOCK_NAME[] = "ClickBlock";
    static constexpr char BACKGROUND_NAME[] = "RefBg";
    static constexpr QRgb BLOCK_COLOUR = 0xff070809;  // (0.029, 0.034, 0.043)

    // The page picture of that name (read on every call, no cache), or a null image.
    static QImage tex(const QString& name);

    // A page of the design size scaled by k about its centre, added to `canvas`.
    static QWidget* full_page(QWidget* canvas, const QString& background, QSizeF size,
                              double k = 0.92, double dim = 0.0);
    // A page of the reference size scaled to fit `fraction` of the design size, centred at
    // whole pixels, marked `ref_full` and `modal`.
    static QWidget* modal(QWidget* canvas, const QString& background, QSizeF reference,
                          QSizeF design, double dim = 0.72, double fraction = 0.92);

    // Scale and position of a page made by `modal` (the page's transform), for layout and tests.
    static double modal_scale(QSizeF reference, QSizeF design, double fraction = 0.92);
    static QPointF modal_position(QSizeF reference, QSizeF design, double fraction = 0.92);

    // A page's scale and position (as set by full_page or modal).
    static double scale_of(const QWidget* page);
    static QPointF position_of(const QWidget* page);

    static OutlineLabel* text(QWidget* parent, const QString& text, const QRectF& rect, int font_px,
                              const QColor& colour, bool serif = false,
                              Qt::Alignment halign = Qt::AlignHCenter, bool bold = true);
    static PictureNode* image(QWidget* parent, const QImage& picture, const QRectF& rect,
                              bool linear = true);
    // A nine-slice picture (margins side/side/12/12) under a transparent text button; the
    // button carries the picture node as its mark `art`.
    static ArtButton* art_button(QWidget* parent, const QString& picture, const QString& label,
                                 const QRectF& rect, int font_px, const QColor& colour,
                                 std::function<void()> action, int side = 26);
    // An invisible button that only lights up faintly under the pointer.
    static ArtButton* hotspot(QWidget* parent, const QRectF& rect, std::function<void()> action,
                              const QString& name = {});
    static void icon_text(QWidget* parent, const QImage& icon, const QString& text, QPointF centre,
                          int font_px, const QColor& colour, double icon_height);

    // Tests point the pages at their own folder.
    static void set_pages_root_for_tests(const QString& folder);
};

}  // namespace ui_kit
