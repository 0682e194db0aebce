#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;

namespace xeque {

class XequeUi;

// A plain drawing of the XEQUE screen: the seats with their names, cards held and clocks,
// the player's hand, the buttons, the phase, the message line and the result. It reads the
// controller's state only, registers a hit for every control it draws and turns the pointer
// into presses and hovers in design units. Everything it shows is decided by the controller.
class XequeView : public QWidget {
    Q_OBJECT

public:
    static constexpr char NODE_NAME[] = "XequeView";

    XequeView(XequeUi* ui, QWidget* parent);

    // The table chat's button, in design units.
    QRectF chat_rect() const;
    // Drops the grey copies of eliminated seats' avatars.
    void clear_grey_avatars() {}
    // A window point in design units.
    QPointF to_design(QPointF window) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void _paint_backdrop(QPainter& p);
    void _paint_tutorial(QPainter& p);
    void _paint_table(QPainter& p);
    void _paint_seat(QPainter& p, int seat);
    void _paint_hand(QPainter& p);
    void _paint_centre(QPainter& p);
    void _paint_buttons(QPainter& p);
    void _paint_effects(QPainter& p);
    void _paint_over(QPainter& p);
    void _paint_menu(QPainter& p);
    void _paint_flash(QPainter& p);
    // A labelled control that registers its hit.
    void _button(QPainter& p, const QRectF& r, const QString& text, const QString& id,
                 bool enabled = true, bool gold = false);
    QRectF _seat_rect(int seat) const;
    QFont _font(double px, bool bold = true) const;
    double _w() const;
    double _h() const;

    XequeUi* _ui;
};

}  // namespace xeque
