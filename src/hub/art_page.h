#pragma once

#include <QImage>
#include <QRectF>
#include <QWidget>

#include "hub/design_box.h"

namespace hub {

class CachedPicture;

// A full art page of the desk home: one painted picture (ui_kit/pages/<name>.png) of its own
// reference size, fitted to 92 % of the desk design and centred, over a near-black backdrop
// (alpha 0.72) that covers the whole window and stops the pointer. Controls go on `sheet()`
// in the picture's own pixels. The page is laid on the desk canvas over a rectangle far larger
// than the design, so the backdrop reaches every window edge whatever the fit.
class ArtPage : public QWidget {
    Q_OBJECT

public:
    static constexpr QRectF COVER{-2400.0, -2400.0, 6472.0, 5741.0};
    static constexpr double FRACTION = 0.92;
    static constexpr double DIM = 0.72;

    ArtPage(const QString& background, QSizeF reference, QWidget* parent = nullptr);

    DesignBox* sheet() const { return _sheet; }
    // Where the sheet lies in desk design units.
    QRectF sheet_rect() const { return _sheet_rect; }
    // Whether the page picture is loaded (on the first showing).
    bool has_background() const { return !_background.isNull(); }
    // The page's picture, drawn over the home.
    CachedPicture* picture() const { return _picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString _background_name;
    QImage _background;
    QRectF _sheet_rect;
    DesignBox* _sheet = nullptr;
    CachedPicture* _picture = nullptr;
};

}  // namespace hub
