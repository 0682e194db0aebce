#pragma once

#include <QImage>
#include <QRectF>
#include <QWidget>

namespace ranked {

// The painted background of the phone match HUD (node "MobileMatchArt"), behind the board:
// in portrait the forest fill over the whole screen, slightly darkened, and the soft table
// under the plates and the board; in landscape the forest art covering the screen and the
// board's frame. Composed once per size and layout, so a frame only copies it.
class MobileHudArt : public QWidget {
    Q_OBJECT

public:
    explicit MobileHudArt(QWidget* parent = nullptr);

    struct Piece {
        QImage image;
        QRectF rect;
        bool tint = false;  // darkened (0.8, 0.84, 0.8)
    };
    void set_pieces(const QList<Piece>& pieces);
    int compositions() const { return _compositions; }
    const QImage& composed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<Piece> _pieces;
    QImage _screen;
    bool _dirty = true;
    int _compositions = 0;
};

}  // namespace ranked
