#pragma once

#include <QPointF>
#include <Qt>

namespace world {

// One input event as the board sees it: pointer events already converted into board units,
// keys as Qt key codes. The widget builds these from Qt events; the room server and tests
// build them directly, so the whole input path runs without a window.
struct BoardInput {
    enum class Kind { Press, Release, Motion, Key, FocusLost };

    Kind kind = Kind::Press;
    QPointF point;
    Qt::MouseButton button = Qt::NoButton;
    bool left_held = false;  // motion: the left button is still down
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    bool repeat = false;

    static BoardInput press(QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        BoardInput e;
        e.kind = Kind::Press;
        e.point = at;
        e.button = button;
        e.left_held = button == Qt::LeftButton;
        return e;
    }
    static BoardInput release(QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        BoardInput e;
        e.kind = Kind::Release;
        e.point = at;
        e.button = button;
        return e;
    }
    static BoardInput motion(QPointF at, bool left_held = true)
    {
        BoardInput e;
        e.kind = Kind::Motion;
        e.point = at;
        e.left_held = left_held;
        return e;
    }
    static BoardInput key_press(int key, Qt::KeyboardModifiers modifiers = {}, bool repeat = false)
    {
        BoardInput e;
        e.kind = Kind::Key;
        e.key = key;
        e.modifiers = modifiers;
        e.repeat = repeat;
        return e;
    }
    static BoardInput focus_lost()
    {
        BoardInput e;
        e.kind = Kind::FocusLost;
        return e;
    }

    bool is_left_press() const { return kind == Kind::Press && button == Qt::LeftButton; }
};

}  // namespace world
