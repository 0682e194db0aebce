#pragma once

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include "ui_kit/fullscreen_control.h"

namespace ui_kit {

// Native fullscreen of a desktop window, the stage's `toggle_fullscreen`: from windowed it
// remembers the size, position and whether the window was maximised, then fills the screen;
// from fullscreen it goes back to exactly that size and position, maximised again if it was.
// Web builds never use it (the page's fullscreen is the control's business).
class WindowFullscreen : public FullscreenHost {
public:
    static inline constexpr QSize START_WINDOWED_SIZE{1280, 720};

    explicit WindowFullscreen(QWidget* window = nullptr) : _window(window) {}
    void set_window(QWidget* window) { _window = window; }

    bool window_fullscreen() const override;
    void toggle_fullscreen() override;

    QSize windowed_size() const { return _windowed_size; }
    QPoint windowed_position() const { return _windowed_position; }
    bool windowed_maximized() const { return _windowed_maximized; }

private:
    QPointer<QWidget> _window;
    QSize _windowed_size = START_WINDOWED_SIZE;
    QPoint _windowed_position{0, 0};
    bool _windowed_maximized = false;
};

}  // namespace ui_kit
