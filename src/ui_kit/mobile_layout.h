#pragma once

#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QStringList>

#include "ui_kit/platform_tags.h"

class QWidget;

namespace platform {
class FrameClock;
}

namespace ui_kit {

class PageBridge;

// The phone-layout rules: whether this run uses the phone layout, the safe rectangle a phone
// screen may draw its controls in, and keeping the window's layout size equal to the page's
// CSS size (browser) or the density-independent size (native phone).
//
// One object per run, created by the stage and handed by reference to every screen that asks
// (there is no global): the stage calls `setup` with the user arguments, the build's tags and
// the page before anything asks `active`. The answer is decided on the first call of `active`
// and kept for the run, so a later resize never switches layouts. Widgets built before set-up
// (or in tests) get a default object, which is the desktop layout.
//
// The window's layout size is the size the interface is laid out in. It lives on the window
// as the property LAYOUT_SIZE_PROPERTY (read it with `layout_size`); without it the window's
// own size is the layout size. On the desktop build it stays the window size, and
// "--mobile-test" only switches the layout and opens a phone-shaped window.
class MobileLayout {
public:
    // Minimum insets in layout units (left, top, right, bottom).
    static inline constexpr double MIN_INSET_LEFT = 12.0;
    static inline constexpr double MIN_INSET_TOP = 8.0;
    static inline constexpr double MIN_INSET_RIGHT = 12.0;
    static inline constexpr double MIN_INSET_BOTTOM = 8.0;

    static inline constexpr char MOBILE_TEST_ARG[] = "--mobile-test";
    static inline constexpr char CONFIGURED_MARK[] = "mobile_layout_configured";
    static inline constexpr char RESIZE_BUSY_MARK[] = "mobile_resize_busy";
    static inline constexpr char LAYOUT_SIZE_PROPERTY[] = "mobile_layout_size";
    static inline constexpr char ORIENTATION_NAME[] = "MobileOrientation";

    // Window sizes on the desktop build: the ordinary window, and the phone-shaped window of a
    // "--mobile-test" run.
    static inline constexpr QSize DESKTOP_WINDOW_SIZE{1280, 720};
    static inline constexpr QSize PHONE_TEST_WINDOW_SIZE{390, 844};

    MobileLayout() = default;
    // The orientation layer keeps a reference: the object stays where the stage made it.
    MobileLayout(const MobileLayout&) = delete;
    MobileLayout& operator=(const MobileLayout&) = delete;

    // `page` may be null (no page: the native builds). Calling it again before the first
    // `active` replaces the inputs; after it, the decided answer stays. An object that was
    // never set up decides from the program's own arguments and build tags, so a
    // "--mobile-test" run gets the phone layout wherever the answer is asked.
    void setup(const QStringList& user_args, PlatformTags tags, PageBridge* page);

    // True when the phone layout is in use; decided once (see the class comment).
    bool active() const;

    // A visible rectangle strictly taller than wide; a square is landscape.
    static bool is_portrait(const QSizeF& visible);

    // The visible rectangle less the safe-area insets (each side at least 1 long), or the
    // whole rectangle on the desktop layout. `window` is used by native phone builds to
    // measure the display's safe area; it may be null.
    QRectF safe_rect(const QRectF& visible, const QWidget* window = nullptr) const;

    // The insets in use now (left, top, right, bottom), in layout units.
    QMarginsF insets() const { return _insets; }
    // Marks the insets for measuring again (the orientation layer does it on every resize).
    void mark_insets_dirty() const { _insets_dirty = true; }

    // Density-independent size: physical / max(1, dpi / 160) per axis, rounded, at least 1.
    static QSize dp_size(const QSize& physical, int dpi);
    // A physical safe area as insets in viewport units; all 0 for a non-positive size.
    static QMarginsF native_insets(const QSize& window_size, const QRect& safe,
                                   const QSizeF& viewport_size);

    // The size to open the desktop window at.
    QSize desktop_window_size() const;

    // Sets up phone sizing on the window once (nothing on the desktop layout): re-syncs its
    // layout size and adds the invisible orientation layer (depth 200), which re-syncs once
    // on the frame after any resize, focus regain or resume. `clock` gives those frames.
    void configure_window(QWidget* window, platform::FrameClock& clock);

    // The layout size the window should have: the page's inner size in a browser (zero while
    // hidden), the dp size on a native phone, else the window's physical size.
    QSize css_size(const QWidget* window) const;
    // Applies `css_size` to the window's layout size unless a resize of ours is under way.
    void sync_window(QWidget* window) const;

    // The window's layout size (its own size when none was set).
    static QSize layout_size(const QWidget* window);

private:
    bool _decide() const;
    void _measure_page_insets(const QSizeF& visible) const;
    void _measure_native_insets(const QSizeF& visible, const QWidget* window) const;
    void _apply_measured(const QMarginsF& measured, const QSizeF& visible) const;

    QStringList _args;
    PlatformTags _tags;
    PageBridge* _page = nullptr;
    bool _set_up = false;

    mutable int _active_cache = -1;  // -1 undecided, 0 desktop, 1 phone
    mutable QMarginsF _insets{MIN_INSET_LEFT, MIN_INSET_TOP, MIN_INSET_RIGHT, MIN_INSET_BOTTOM};
    mutable QSizeF _insets_size;
    mutable bool _insets_dirty = true;
};

}  // namespace ui_kit
