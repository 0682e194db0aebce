#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QWidget>
#include <optional>

#include "marcha/records.h"

namespace marcha {

class MarchaUi;

// A plain view of the MARCHA REAL screen, drawn in code: the lobby with today's access, the
// board with its sixteen pawns, the hand, the play controls, the choice box, the menu, the
// tutorial pages and the result. It registers each control it draws as a hit of the
// controller and passes presses on; it decides nothing.
class MarchaView : public QWidget {
    Q_OBJECT

public:
    static constexpr double DESIGN_W = 1600;
    static constexpr double DESIGN_H = 900;
    // The board's square on the design, and its scale from board units.
    static constexpr QRectF BOARD{520, 40, 640, 556.7};

    MarchaView(MarchaUi* ui, QWidget* parent);

    // A seat's plate, in window coordinates (chat bubbles, the player card).
    QRect seat_rect(int seat) const;
    // Where the table chat's button docks while a match shows, in window coordinates.
    QRect chat_rect() const;
    // A drawn control's rectangle in window coordinates (empty when not drawn).
    QRect hit_rect(const QString& id) const;
    // The offered piece nearest a press within reach, in view coordinates.
    std::optional<PawnRef> piece_at(QPointF p) const;
    // Where a pawn stands on the design.
    QPointF pawn_point(PawnRef p) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    double _k() const;
    QPointF _origin() const;
    QRectF _to_view(const QRectF& design) const;
    QPointF _to_view(QPointF design) const;

    MarchaUi* _ui;
};

}  // namespace marcha
