/*
 * Switches a window between windowed and fullscreen through its state flags, storing the windowed
 * place on the way in and reading it back on the way out. With no window, the query answers false
 * and the toggle does nothing.
 */
#include "ui_kit/window_fullscreen.h"

namespace ui_kit {

bool WindowFullscreen::window_fullscreen() const
{
    return _window && _window->windowState().testFlag(Qt::WindowFullScreen);
}

void WindowFullscreen::toggle_fullscreen()
{
    if (!_window) return;
    if (window_fullscreen()) {
        // Both flags are cleared first so that the size and position land on a normal window;
        // maximising comes last, on top of that place.
        _window->setWindowState(_window->windowState() & ~Qt::WindowFullScreen &
                                ~Qt::WindowMaximized);
        _window->resize(_windowed_size);
        _window->move(_windowed_position);
        if (_windowed_maximized)
            _window->setWindowState(_window->windowState() | Qt::WindowMaximized);
        return;
    }
    _windowed_maximized = _window->windowState().testFlag(Qt::WindowMaximized);
    // A maximised window reports its maximised geometry; the normal one is what comes back.
    const QRect normal = _windowed_maximized ? _window->normalGeometry() : _window->geometry();
    _windowed_size = normal.isValid() ? normal.size() : _window->size();
    _windowed_position =
        _windowed_maximized && normal.isValid() ? normal.topLeft() : _window->pos();
    _window->setWindowState((_window->windowState() & ~Qt::WindowMaximized) | Qt::WindowFullScreen);
}

}  // namespace ui_kit
