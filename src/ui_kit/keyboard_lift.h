#pragma once

#include <QObject>
#include <QPointer>

#include "ui_kit/platform_tags.h"

class QWidget;

namespace ui_kit {

// Keeps the field being typed in above the on-screen keyboard in the Android app: while a text
// field has the focus and the keyboard is up, the field's canvas layer (or, without one, the
// window's content) moves up just far enough for the field's bottom edge to sit GAP units above
// the keyboard, and goes back as soon as the focus leaves or the keyboard closes. It never moves
// content down. The stage adds one only where `wanted` and ticks it every frame.
class KeyboardLift : public QObject {
    Q_OBJECT

public:
    static inline constexpr char NODE_NAME[] = "KeyboardLift";
    static inline constexpr double GAP = 14.0;
    static inline constexpr double MIN_CHANGE = 1.0;

    // The device facts the lift reads each frame; the default reads Qt's input method and the
    // focused widget's window. Tests give a fake.
    class Device {
    public:
        virtual ~Device() = default;
        virtual QWidget* focus_widget() const;
        // Keyboard height in physical pixels (0 while closed).
        virtual double keyboard_height() const;
        // The window's physical height.
        virtual double window_physical_height(const QWidget* window) const;
    };

    explicit KeyboardLift(QObject* parent = nullptr, Device* device = nullptr);

    // An Android build that is not a browser build.
    static bool wanted(ui_kit::PlatformTags tags);

    // Per-frame update (runs while paused as well).
    void tick(double delta);

    // The moved target and its lift (0 or negative), for tests and the stage's layout.
    QWidget* moved() const { return _moved; }
    double shift() const { return _shift; }

    // The lift wanted for a field whose bottom stands at `field_bottom` in a visible height
    // `visible_height` with a keyboard `keyboard_units` tall: min(0, room left).
    static double wanted_shift(double visible_height, double keyboard_units, double field_bottom);

private:
    void _restore();

    Device _default_device;
    Device* _device = nullptr;
    QPointer<QWidget> _moved;
    int _orig = 0;
    double _shift = 0.0;
};

}  // namespace ui_kit
