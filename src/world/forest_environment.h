#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QWidget>

#include "platform/picture.h"
#include "world/pending_texture.h"

namespace world {

// The scenery under the wooden board: the framed board picture on which the desktop wood
// theme shows its squares (the board itself draws none there). It is the board's child
// `ForestEnvironment` so that other parts can show or hide it; it paints nothing of its own,
// because a child widget would cover the pieces: the board paints it first when it is shown.
class ForestEnvironment : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* ART_PATH = "presentation_v019/environment/tabuleiro_madeira.png";
    // The picture covers board units (178, 154) to (842, 818): 32 units of frame around the
    // 600 units of squares.
    static constexpr QRectF ART_RECT{178.0, 154.0, 664.0, 664.0};

    explicit ForestEnvironment(QWidget* parent);

    // Starts reading the art on a worker (at set-up, never in paint): the home shows first
    // and does not need it. The first use waits for it.
    void load();
    bool has_art() const;
    // The scenery's picture; null while it has none.
    const QImage* art() const { return _art.get(); }
    // Draws the scenery in board units; false when there is no art (the board then paints
    // plain squares).
    bool paint(QPainter& painter, platform::Picture& picture) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PendingTexture _art;
};

}  // namespace world
