#include "ui_kit/keyboard_lift.h"

#include <QApplication>
#include <QInputMethod>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/canvas_layer.h"

namespace ui_kit {

namespace {

bool is_text_field(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget);
}

// The nearest canvas layer above the field, else the window's content (the field's ancestor
// right below the window).
QWidget* lift_target(QWidget* field)
{
    QWidget* below_window = field;
    for (QWidget* at = field->parentWidget(); at; at = at->parentWidget()) {
        if (qobject_cast<platform::CanvasLayer*>(at)) return at;
        if (at->isWindow()) break;
        below_window = at;
    }
    return below_window;
}

}  // namespace

QWidget* KeyboardLift::Device::focus_widget() const
{
    return QApplication::focusWidget();
}

double KeyboardLift::Device::keyboard_height() const
{
    const QInputMethod* input = QGuiApplication::inputMethod();
    if (!input || !input->isVisible()) return 0.0;
    return input->keyboardRectangle().height() * qApp->devicePixelRatio();
}

double KeyboardLift::Device::window_physical_height(const QWidget* window) const
{
    return window ? window->height() * window->devicePixelRatioF() : 0.0;
}

KeyboardLift::KeyboardLift(QObject* parent, Device* device)
    : QObject(parent), _device(device ? device : &_default_device)
{
    setObjectName(NODE_NAME);
}

bool KeyboardLift::wanted(ui_kit::PlatformTags tags)
{
    return tags.android && !tags.web;
}

double KeyboardLift::wanted_shift(double visible_height, double keyboard_units, double field_bottom)
{
    return std::min(0.0, visible_height - keyboard_units - GAP - field_bottom);
}

void KeyboardLift::tick(double)
{
    // 1. Typing: a visible text field has the focus and the keyboard is up.
    QWidget* field = _device->focus_widget();
    const double keyboard = _device->keyboard_height();
    const bool typing = field && is_text_field(field) && field->window() &&
                        field->isVisibleTo(field->window()) && keyboard > 0.0;
    if (!typing) {
        _restore();
        return;
    }
    // 2. The keyboard in layout units.
    const QWidget* window = field->window();
    const double visible_height = window->height();
    const double units =
        keyboard * visible_height / std::max(1.0, _device->window_physical_height(window));
    // 3.-5. The target, noted once.
    QWidget* target = lift_target(field);
    if (_moved && _moved != target) _restore();
    if (!_moved) {
        _moved = target;
        _orig = target->y();
        _shift = 0.0;
    }
    // 6.-7. Only up, and only for a change of a unit or more (or when something else put the
    // target back, such as a layer following its window's resize).
    const double bottom = field->mapTo(target, QPoint(0, field->height())).y() + _orig;
    const double wanted = wanted_shift(visible_height, units, bottom);
    const int placed = _orig + static_cast<int>(std::lround(_shift));
    if (std::abs(wanted - _shift) < MIN_CHANGE && target->y() == placed) return;
    _shift = wanted;
    target->move(target->x(), _orig + static_cast<int>(std::lround(wanted)));
}

void KeyboardLift::_restore()
{
    if (_moved) _moved->move(_moved->x(), _orig);
    _moved = nullptr;
    _shift = 0.0;
}

}  // namespace ui_kit
