#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace platform {
class IniSettings;
}

namespace ui_kit {

class WindowFullscreen;

// Where the desktop window opens and what of it is remembered between runs: the windowed
// client area (as QWidget::setGeometry takes it), and whether it was maximised or
// fullscreen, in the settings file "window.cfg".
//
// A first run opens centred on the screen and maximised, as a desktop game does. A remembered
// place is used only while it still lies on one of the screens (a monitor may have gone), and
// never larger than that screen's free area.
class WindowPlacement {
public:
    inline static constexpr char FILE_NAME[] = "window.cfg";
    inline static constexpr char SECTION[] = "window";
    // Smaller than this the match screen's controls no longer fit beside the board.
    inline static constexpr QSize MIN_SIZE{640, 480};
    // The first run's windowed size, as a share of the screen's free area.
    static constexpr double FIRST_SHARE = 0.85;

    struct State {
        QRect normal;  // the windowed window's client area
        bool maximized = false;
        bool fullscreen = false;
        bool operator==(const State&) const = default;
    };

    // The remembered state, or none when the file holds no usable one.
    static std::optional<State> load(const platform::IniSettings& file);
    static void save(platform::IniSettings& file, const State& state);

    // Where to open, from the remembered state and the free areas of the screens (the primary
    // one first).
    static State plan(const std::optional<State>& saved, const QList<QRect>& screens);

    // The window's state now; a fullscreen window reports the windowed place that `memory`
    // kept when it went fullscreen.
    static State capture(const QWidget* window, const WindowFullscreen* memory);
    // Puts the window at the state's windowed place (showing it, maximised or not, is the
    // caller's).
    static void apply(QWidget* window, const State& state);

    // The free areas of the screens, the primary one first.
    static QList<QRect> screen_areas();
};

}  // namespace ui_kit
