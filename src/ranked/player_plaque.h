#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace ranked {

// The painted background of a player strip (back plate), or, with `front`, the copy drawn in
// front of the strip that shows the speaking rings around the portrait. It fills its strip and
// lets every pointer event through.
class PlayerPlaque : public QWidget {
    Q_OBJECT

public:
    static inline const QColor GOLD{0xf4, 0xce, 0x7f};
    static inline const QColor RING{0x5c, 0xe0, 0x7a};
    static constexpr double INNER = 4;

    explicit PlayerPlaque(bool front, QWidget* parent = nullptr);

    QColor accent = GOLD;
    bool active = false;
    bool speaking = false;
    QString voice_state;
    QRectF portrait_rect;
    const bool front;

    // The frame's colour now.
    QColor frame_colour() const;
    // The three rings' radii, opacities and widths (none when nothing is drawn).
    struct Ring {
        double radius, opacity, width;
    };
    QList<Ring> rings() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ranked
