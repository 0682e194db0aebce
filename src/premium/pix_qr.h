#pragma once

#include <QImage>
#include <QWidget>

namespace premium {

// The PIX code's QR image on a white panel with curved corners, scaled by nearest-neighbour
// sampling so that its squares stay sharp. A text that is not a base64 PNG leaves the panel
// empty.
class PixQr : public QWidget {
    Q_OBJECT

public:
    static constexpr int MARGIN = 10;

    PixQr(const QString& base64_png, int side, QWidget* parent = nullptr);

    static QImage decode(const QString& base64_png);
    const QImage& image() const { return _image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage _image;
    QImage _scaled;
};

}  // namespace premium
