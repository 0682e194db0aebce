#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

namespace hub {

// How the desk design (1672 x 941) fits a window: the contain fit, enlarged by up to 3.5 %
// (cropping the edges) but never beyond the cover fit, centred on both axes.
struct DeskFit {
    static constexpr double EDGE_CROP = 1.035;
    double scale = 1.0;
    QPointF offset;

    static DeskFit of(QSizeF window);
};

// `PresentationFrame`: the bands around the desk art on windows of another shape. When the
// art covers the window it paints nothing. Otherwise it fills #0f1625, lays the bare clearing
// (the forest without the desk's logo, menu and plaques) under the art, goes on beside it with
// the clearing's edges mirrored, and darkens what lies beyond in strips so the eye stays on the
// desk. Above and below the art only the fill shows. Without a desk picture: #151a25.
class PresentationFrame : public QWidget {
    Q_OBJECT

public:
    explicit PresentationFrame(QWidget* parent = nullptr);

    // The bare clearing, read when bands first show and let go while the frame is hidden.
    static constexpr char WIDER_FOREST_PATH[] = "presentation_v019/forest_wide.png";
    // How much of the clearing's edge, in design units, is mirrored beside it.
    static constexpr double EXTENSION_W = 336.0;

    void set_artwork(const QImage* art) { _art = art; update(); }
    // Replaces the clearing read from the assets (tests; a null image paints none).
    void set_wider_forest(const QImage& forest);
    void set_art_rect(const QRectF& rect);
    QRectF art_rect() const { return _art_rect; }
    // Whether the art rectangle leaves any band to paint.
    bool paints_bands() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    const QImage& _wider();

    const QImage* _art = nullptr;
    QImage _forest;
    bool _forest_read = false;
    QRectF _art_rect;
};

}  // namespace hub
