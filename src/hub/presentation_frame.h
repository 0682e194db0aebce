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
// art covers the window it paints nothing. Otherwise it fills #0f1625, lays the artwork itself
// darkened and stretched to cover behind the bands (the forest goes on beyond the frame), and
// darkens the outer strips so the eye stays on the desk. Without a picture: #151a25.
class PresentationFrame : public QWidget {
    Q_OBJECT

public:
    explicit PresentationFrame(QWidget* parent = nullptr);

    void set_artwork(const QImage* art) { _art = art; update(); }
    void set_art_rect(const QRectF& rect);
    QRectF art_rect() const { return _art_rect; }
    // Whether the art rectangle leaves any band to paint.
    bool paints_bands() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage* _art = nullptr;
    QRectF _art_rect;
};

}  // namespace hub
