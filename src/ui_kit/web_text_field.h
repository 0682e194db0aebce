#pragma once

#include <QJsonArray>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <memory>

#include "ui_kit/platform_tags.h"

class QLineEdit;
class QWidget;

namespace platform {
class FrameClock;
}

namespace ui_kit {

class MobileLayout;
class PageBridge;
class PageTextInput;

// Typing on a phone in the browser build: an input of the page is laid exactly over the
// program's single-line field, which stays in the layout but is made invisible and deaf to the
// pointer. Text, placeholder, masking, Enter and the send button flow between the two once a
// frame. In chat mode the input docks into a bar at the bottom of the page, above the
// on-screen keyboard, with "ENVIAR" and a row of quick-reply chips.
//
// Screens attach it to their fields on every build; it turns itself off where it is not
// wanted (everywhere but a browser on the phone layout), and then the field keeps its own look
// and behaviour. The overlay is a child of the field named "WebTextField".
//
// Covering: screens that cover the whole screen (home modals, the invitation card) call
// `set_covered(this, true/false)`; an open cover hides the page inputs of every field outside
// it. The registry is a mark on the covering object, so a freed owner drops out by itself.
class WebTextField : public QObject {
    Q_OBJECT

public:
    static inline constexpr char NODE_NAME[] = "WebTextField";
    static inline constexpr char ID_PREFIX[] = "veldor-text-";
    static inline constexpr char COVER_MARK[] = "covers_text_fields";
    static inline constexpr int DEFAULT_MAX_LENGTH = 512;
    static inline constexpr double CHIP_REFRESH_S = 0.5;
    static inline constexpr double FONT_SCALE = 0.42;
    static inline constexpr int FONT_MIN_PX = 16;
    static inline constexpr int FONT_MAX_PX = 28;
    static inline constexpr double CLIP_MIN_HEIGHT = 0.8;
    static inline constexpr double CLIP_MIN_WIDTH = 0.5;
    // Page-side chat bar rules (the page implementation follows them).
    static inline constexpr double KEYBOARD_OPEN_SHRINK_PX = 80.0;
    static inline constexpr double KEYBOARD_OPEN_AFTER_MS = 650.0;
    static inline constexpr double SEND_GUARD_MS = 400.0;
    static inline constexpr double BAR_DEFAULT_HEIGHT = 62.0;
    static inline constexpr double CHIPS_DEFAULT_HEIGHT = 46.0;
    static inline constexpr double INPUT_IN_BAR_TOP = 8.0;

    // What the overlays of a run share: the build's tags, the layout answer, the page, the
    // frame clock and the element id counter. The stage creates one and hands it out.
    struct Context {
        PlatformTags tags;
        const MobileLayout* layout = nullptr;
        PageBridge* page = nullptr;
        platform::FrameClock* clock = nullptr;
        int next_id = 0;  // the n-th overlay of the run gets "veldor-text-" + n, from 1
    };

    // Creates the overlay as the field's child. A null context leaves it off.
    static WebTextField* attach(QLineEdit* field, Context* context, bool chat_mode = false);
    // A browser build on the phone layout.
    static bool wanted(const Context* context);

    static void set_covered(QObject* owner, bool on);
    // Whether a registered cover hides this control (a cover never hides its own contents).
    static bool is_covered(const QWidget* control);
    // Whether enough of the field shows inside its clipping ancestors (up to a canvas layer).
    static bool inside_clip(const QWidget* field);

    // Page-side rules of the chat bar, kept here so every page implementation shares them.
    static bool keyboard_open(double visual_height, double inner_height, double ms_since_dock);
    static double bar_top(double vtop, double vheight, double bar_height, bool docked,
                          bool keyboard_is_open);
    static bool send_allowed(double now_ms, double last_send_ms);

    // Where the input lies over a target at canvas rectangle `target` (already scaled), for a
    // page of `inner` CSS size over a visible area of `visible` layout size.
    static QRect css_rect(const QRectF& target, const QSizeF& inner, const QSizeF& visible);
    static int font_px(int css_height);

    ~WebTextField() override;

    QLineEdit* field() const;
    bool chat() const { return _chat; }
    bool enabled() const { return _input != nullptr; }
    QString dom_id() const { return _dom_id; }
    // True while the input is docked in the chat bar.
    bool docked() const;

    // The chat's trigger (its visible chat button), asked once a frame; null for none.
    std::function<QWidget*()> trigger_fn;
    // The chip list: a JSON array of {id, text, sel}.
    std::function<QJsonArray()> chips_provider;

    // One frame of synchronisation; connected to the frame clock, public for tests.
    void tick(double delta);

signals:
    void chip_pressed(const QString& id);

private:
    WebTextField(QLineEdit* field, Context* context, bool chat_mode);

    void _create_input();
    void _hide_field();
    QString _input_type() const;
    void _refresh_chips(double delta);
    void _place_over(const QWidget* target);

    QPointer<QLineEdit> _field;
    Context* _context = nullptr;
    bool _chat = false;
    std::unique_ptr<PageTextInput> _input;
    QString _dom_id;
    QString _last;
    bool _shown = false;
    bool _was_docked = false;
    QPointer<QWidget> _trigger;
    QString _chips_json;
    double _chips_t = 0.0;
    QString _type;
    bool _password_kind = false;  // created masked: the type follows the masking flag
    QString _placeholder;
    QRect _placed;
    int _placed_font = 0;
};

}  // namespace ui_kit
