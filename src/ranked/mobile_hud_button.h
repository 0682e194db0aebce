#pragma once

#include <QGraphicsEffect>
#include <QPushButton>
#include <functional>

namespace ranked {

// Multiplies the colours of a widget and its children by a tint (values above 1 brighten,
// never past full colour). With a white tint it steps aside and the widget draws as it is.
class TintEffect : public QGraphicsEffect {
    Q_OBJECT

public:
    explicit TintEffect(QObject* parent = nullptr);

    void set_tint(double r, double g, double b);
    double r() const { return _r; }
    double g() const { return _g; }
    double b() const { return _b; }
    bool white() const { return _r == 1 && _g == 1 && _b == 1; }

    // `image` multiplied by the tint, premultiplied alpha kept.
    static void multiply(QImage& image, double r, double g, double b);

protected:
    void draw(QPainter* painter) override;

private:
    double _r = 1, _g = 1, _b = 1;
};

// A flat button of the phone match HUD: no box in any state, no focus, a pointing hand. While
// held it brightens warm; each press plays the interface tap through `tap`.
class MobileHudButton : public QPushButton {
    Q_OBJECT

public:
    static constexpr double PRESS_R = 1.25, PRESS_G = 1.18, PRESS_B = 1.0;

    explicit MobileHudButton(QWidget* parent = nullptr);

    std::function<void()> tap;
    TintEffect* tint() const { return _tint; }
    bool held_tint() const { return !_tint->white(); }

private:
    TintEffect* _tint = nullptr;
};

}  // namespace ranked
