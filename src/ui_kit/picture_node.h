#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <functional>

namespace ui_kit {

// A widget that shows a picture (or a region of one): the program's picture node. It knows
// the packaged path it was loaded from (empty for pictures made at run time), so a sleeping
// sprite can drop the picture while hidden and load it again. The back-button pulse reads
// the picture, region and stretch mode to find the art under a painted button.
class PictureNode : public QWidget {
    Q_OBJECT

public:
    enum class Fit {
        Stretch,     // the picture (region) fills the whole rectangle
        KeepAspect,  // scaled to fit inside, centred
        Cover,       // scaled to cover, centred, cut at the sides
    };

    explicit PictureNode(QWidget* parent = nullptr);

    // A picture made at run time (no path).
    void set_image(const QImage& image);
    // Loads a picture from an absolute file path and remembers the path. False when the file
    // cannot be read (the node is then empty and still remembers the path).
    bool load(const QString& path);
    // Shows the picture read from `path` without reading it again (the caller has it already).
    void set_image_from(const QImage& image, const QString& path);
    void clear_image()
    {
        _image = QImage();
        _sync_opaque();
        update();
    }

    const QImage& image() const { return _image; }
    bool has_image() const { return !_image.isNull(); }
    QString path() const { return _path; }

    // Only this region of the picture is shown; an empty region shows it whole.
    void set_region(const QRect& region);
    QRect region() const { return _region; }
    // The region actually shown (the whole picture when none is set).
    QRect shown_region() const;

    void set_fit(Fit fit);
    Fit fit() const { return _fit; }
    void set_smooth(bool smooth);
    bool smooth() const { return _smooth; }
    // Opacity of the picture (the widget's own modulate alpha), 0..1.
    void set_opacity(double opacity);
    double opacity() const { return _opacity; }
    // Colour multiplier over the picture; white is none.
    void set_modulate(const QColor& colour);
    QColor modulate() const { return _modulate; }

    // Rectangle (widget coordinates) the picture is drawn in for the current size and fit.
    QRectF picture_rect() const;

    // Where layers above will cover the node with no see-through pixel (node coordinates);
    // left undrawn. For a backdrop under painted screens.
    std::function<QRegion()> covered;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return _min_size; }
    void set_min_size(QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& _shown_image(const QSize& device_size, double dpr);
    void _sync_opaque();

    struct ShownKey {
        qint64 image = 0;
        QRect source;
        QSize size;
        bool smooth = true;
        QRgb tint = 0;
        double dpr = 1.0;
    };
    QImage _image;
    QImage _shown;
    ShownKey _shown_key;
    qint64 _opaque_of = 0;
    bool _image_opaque = false;
    QString _path;
    QRect _region;
    Fit _fit = Fit::Stretch;
    bool _smooth = true;
    double _opacity = 1.0;
    QColor _modulate = Qt::white;
    QSize _min_size;
};

}  // namespace ui_kit
