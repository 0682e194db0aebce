#pragma once

#include <QColor>
#include <QObject>
#include <QRectF>
#include <QUrl>

#include "ui_kit/platform_tags.h"

class QEvent;
class QKeyEvent;
class QPainter;

namespace ui_kit {

class PageBridge;

// What the fullscreen control needs of the stage on a desktop: whether its window fills the
// screen (either kind of fullscreen) and the stage's own switch (`toggle_fullscreen`, which
// remembers and restores the windowed geometry; see WindowFullscreen).
class FullscreenHost {
public:
    virtual ~FullscreenHost() = default;
    virtual bool window_fullscreen() const = 0;
    virtual void toggle_fullscreen() = 0;
};

// The one place that knows whether the game fills the screen, and switches it. In a browser
// it drives the page's Fullscreen API and, while fullscreen, locks Escape where the browser
// allows it so that Escape closes the game's own modals. On a desktop it asks the stage to
// switch the window. A native phone offers no fullscreen.
//
// The stage creates one as its child "ScreenMode", calls `setup`, hands it to the home hub and
// asks `esc_belongs_to_fullscreen` first on every Escape press. The state is polled from
// `tick` (the frame clock's delta) every 0.2 s, at once on the frame after `enter`/`exit`.
class FullscreenControl : public QObject {
    Q_OBJECT

public:
    static inline constexpr char NODE_NAME[] = "ScreenMode";
    static inline constexpr int ESC_GRACE_MS = 600;
    static inline constexpr double POLL_S = 0.2;
    static inline constexpr int LEAVE_TO_SITE_DELAY_MS = 120;
    static inline constexpr double GLYPH_WIDTH = 3.0;

    explicit FullscreenControl(QObject* parent = nullptr);

    // `page` may be null outside a browser; `stage` may be null (then the desktop does
    // nothing). `site_url` is where `leave_to_site` sends the page; only http/https counts.
    // Decides `supported` and takes the first polled state.
    void setup(PlatformTags tags, PageBridge* page, FullscreenHost* stage,
               const QUrl& site_url = {});

    bool supported() const { return _supported; }
    bool is_web() const { return _web; }
    // Asks now.
    bool is_on() const;
    // The state at the last poll; cheap enough for drawing code.
    bool on_cached() const { return _last_on; }

    void toggle();
    void enter();
    void exit();

    // Per-frame update: counts the poll down and emits `changed` when the state moved.
    void tick(double delta);

    // Whether an Escape press is the browser's own way out of fullscreen (fullscreen on, or
    // left less than 600 ms ago) and must close nothing in the game. False outside a browser
    // and while Escape is locked.
    bool esc_belongs_to_fullscreen() const;
    bool esc_locked() const;

    // In a supported browser, the first mouse-button or touch release asks for fullscreen
    // once, unless an entry was already asked for or the player left fullscreen.
    void auto_on_first_gesture(const QEvent& event);

    // Browser only: leave fullscreen, then 120 ms later send the page to the site address.
    void leave_to_site();

    // Alt+Enter: a press, not a repeat. The stage toggles native fullscreen on it.
    static bool is_toggle_shortcut(const QKeyEvent& event);

    // The four-corner icon: brackets at the corners pointing in (off: enter fullscreen) or
    // brackets near the centre opening outward (on: leave fullscreen).
    static void draw_glyph(QPainter& painter, const QRectF& rect, bool on, const QColor& color,
                           double width = GLYPH_WIDTH);

signals:
    void changed(bool on);

private:
    void _poll_now();

    bool _web = false;
    bool _native_mobile = false;
    bool _supported = false;
    bool _last_on = false;
    double _poll = 0.0;
    PageBridge* _page = nullptr;
    FullscreenHost* _stage = nullptr;
    QUrl _site_url;
};

}  // namespace ui_kit
