/*
 * Carries a window's place from one run to the next: load reads it from the settings, plan fits it
 * to the current screens, apply sets the geometry, and capture reads the live window for save to
 * store. The state passes between these steps as a plain value, and no window state is kept here
 * between calls. plan takes the first rectangle of its list as the primary screen, which is the
 * order screen_areas builds.
 */
#include "ui_kit/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "platform/ini_settings.h"
#include "ui_kit/window_fullscreen.h"

namespace ui_kit {

namespace {

const QString& section()
{
    static const QString s = QString::fromLatin1(WindowPlacement::SECTION);
    return s;
}

// Enough of the window's top edge (where its title bar is) on a screen to grab it.
bool reachable(const QRect& window, const QRect& area)
{
    // The test takes the top 40 pixels and wants 20 of them visible in height and 120 in width, or
    // the full width of a narrower window. On a 1920-wide area starting at 0, a 1280-wide window
    // passes at x = 1800 and fails at 1801.
    const QRect top_band(window.left(), window.top(), window.width(), 40);
    const QRect seen = top_band.intersected(area);
    return seen.width() >= std::min(120, window.width()) && seen.height() >= 20;
}

QRect centred(const QSize& size, const QRect& area)
{
    return QRect(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2, size.width(), size.height());
}

}  // namespace

std::optional<WindowPlacement::State> WindowPlacement::load(const platform::IniSettings& file)
{
    // One missing key discards the whole place, so a partly filled section counts as a first run.
    // The two flags are not checked for here.
    for (const char* key : {"x", "y", "width", "height"})
        if (!file.has(section(), QString::fromLatin1(key))) return std::nullopt;
    State s;
    s.normal = QRect(file.int_value(section(), QStringLiteral("x")),
                     file.int_value(section(), QStringLiteral("y")),
                     file.int_value(section(), QStringLiteral("width")),
                     file.int_value(section(), QStringLiteral("height")));
    if (s.normal.width() <= 0 || s.normal.height() <= 0) return std::nullopt;
    s.maximized = file.bool_value(section(), QStringLiteral("maximized"));
    s.fullscreen = file.bool_value(section(), QStringLiteral("fullscreen"));
    return s;
}

void WindowPlacement::save(platform::IniSettings& file, const State& state)
{
    // A file without a usable state loads as none, which never equals a state, so the values are
    // then written.
    if (load(file) == std::optional<State>(state)) return;
    file.set_value(section(), QStringLiteral("x"), state.normal.x());
    file.set_value(section(), QStringLiteral("y"), state.normal.y());
    file.set_value(section(), QStringLiteral("width"), state.normal.width());
    file.set_value(section(), QStringLiteral("height"), state.normal.height());
    file.set_value(section(), QStringLiteral("maximized"), state.maximized);
    file.set_value(section(), QStringLiteral("fullscreen"), state.fullscreen);
}

WindowPlacement::State WindowPlacement::plan(const std::optional<State>& saved,
                                             const QList<QRect>& screens)
{
    const QRect primary = screens.isEmpty() ? QRect(0, 0, 1280, 720) : screens.front();
    if (saved) {
        // The first area that passes wins. With no screens or no match, the saved flags are
        // dropped along with the place.
        for (const QRect& area : screens) {
            if (!reachable(saved->normal, area)) continue;
            State s = *saved;
            // Never larger than the screen it is on, never below the minimum; kept on it.
            const QSize size = saved->normal.size()
                                   .boundedTo(area.size())
                                   .expandedTo(MIN_SIZE.boundedTo(area.size()));
            // QRect::right() is x + width - 1, hence the + 1. On a 1920-wide area starting at 0, a
            // 1280-wide window saved at x = 1700 moves to 640.
            const int x = std::clamp(saved->normal.x(), area.left(),
                                     std::max(area.left(), area.right() + 1 - size.width()));
            const int y = std::clamp(saved->normal.y(), area.top(),
                                     std::max(area.top(), area.bottom() + 1 - size.height()));
            s.normal = QRect(QPoint(x, y), size);
            return s;
        }
    }
    State first;
    // On a 1920x1040 area this gives 1632x884, placed at (144, 78). Bounding comes last, so a
    // screen smaller than the minimum size wins over it.
    const QSize size(int(primary.width() * FIRST_SHARE), int(primary.height() * FIRST_SHARE));
    first.normal = centred(size.expandedTo(MIN_SIZE).boundedTo(primary.size()), primary);
    first.maximized = true;
    return first;
}

WindowPlacement::State WindowPlacement::capture(const QWidget* window,
                                                const WindowFullscreen* memory)
{
    // A null window yields an empty rectangle, which load rejects if it is ever saved.
    State s;
    if (!window) return s;
    const Qt::WindowStates states = window->windowState();
    // The client area throughout (what setGeometry takes back), so a place never drifts by
    // the frame from one run to the next.
    const QPoint frame_to_client = window->geometry().topLeft() - window->frameGeometry().topLeft();
    s.fullscreen = states.testFlag(Qt::WindowFullScreen);
    if (s.fullscreen && memory) {
        // The memory keeps the frame's corner, as move() takes it.
        s.normal = QRect(memory->windowed_position() + frame_to_client, memory->windowed_size());
        s.maximized = memory->windowed_maximized();
        return s;
    }
    s.maximized = states.testFlag(Qt::WindowMaximized);
    s.normal = s.maximized && window->normalGeometry().isValid() ? window->normalGeometry()
                                                                  : window->geometry();
    return s;
}

void WindowPlacement::apply(QWidget* window, const State& state)
{
    if (!window) return;
    window->setGeometry(state.normal);
}

QList<QRect> WindowPlacement::screen_areas()
{
    QList<QRect> areas;
    if (QScreen* primary = QGuiApplication::primaryScreen()) areas.append(primary->availableGeometry());
    // The primary screen is skipped here because it already leads the list.
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen()) areas.append(screen->availableGeometry());
    return areas;
}

}  // namespace ui_kit
