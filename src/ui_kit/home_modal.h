#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <functional>

#include "platform/canvas_layer.h"

class QAbstractButton;
class QPushButton;
class QVBoxLayout;

namespace platform {
class FrameClock;
}

namespace ui_kit {

// The framed full-screen dialog that every home-hub modal derives from (news, ranking, chat,
// crowns panels ...): a dark shade, a painted frame (landscape on wide views, portrait on tall
// ones, chosen again at every layout), a gold title band, an invisible back button over the
// back plate painted in the frame, and the content box `body` pinned to the frame's body area.
//
// A subclass calls `build` exactly once, fills `body` and opens itself through `open`. The
// owner creates it on first use and then keeps and reopens it: a reopen only lays out and
// fades in, it builds nothing. Closing paths: the back button, Escape (the Escape stack), a
// press on the shade more than 400 ms after opening, all through `go_back`, which also runs
// the one-shot `back_to`.
//
// The modal is a canvas layer at depth 96 over its parent (give it the window's root widget),
// a member of the group "veldor_modal" (`group_members`) and of the Escape stack.
class HomeModal : public platform::CanvasLayer {
    Q_OBJECT

public:
    static constexpr QRgb GOLD = 0xfff4ce7f;
    static constexpr QRgb CREAM = 0xffefe3c4;
    static constexpr QRgb DIM = 0xffb9ad8e;
    static constexpr QRgb OUTLINE = 0xff10141e;
    static constexpr char GROUP[] = "veldor_modal";
    static constexpr char BACK_NAME[] = "ModalBack";
    static constexpr char FRAME_PC[] = "ui_kit/modal/moldura_pc_voltar.png";
    static constexpr char FRAME_CEL[] = "ui_kit/modal/moldura_cel.png";
    static constexpr QSize FRAME_PC_SIZE{1672, 941};
    static constexpr int FRAME_CEL_WIDTH = 900;
    static constexpr QRect PC_TITLE{500, 96, 676, 70};
    static constexpr QRect PC_CLOSE{84, 812, 424, 70};
    static constexpr QRect PC_BODY{78, 196, 1514, 604};
    static constexpr QRect CEL_TITLE{118, 306, 664, 96};
    static constexpr QRect CEL_CLOSE{88, 488, 724, 116};
    static constexpr int CEL_TOP = 700;
    static constexpr int CEL_BOTTOM = 188;
    static constexpr int CEL_BODY_LEFT = 122;
    static constexpr int CEL_BODY_RIGHT = 778;
    static constexpr int CEL_MIN_HEIGHT = CEL_TOP + CEL_BOTTOM + 4 * 38;  // 1040
    static constexpr double SHADE_ALPHA = 0.62;
    static constexpr qint64 SHADE_GUARD_MS = 400;
    static constexpr double FADE_S = 0.14;
    static constexpr int BODY_SPACING = 8;

    explicit HomeModal(QWidget* parent);
    ~HomeModal() override;

    // One-time construction (see the class comment). `clock` drives the fade-in, the body pin
    // and the shade guard's time; without one the modal shows at once and uses the monotonic
    // clock. A second call is a soft error and does nothing.
    void build(QObject* hub, const QString& title, platform::FrameClock* clock);
    bool is_built() const { return _built; }

    // Text size for a nominal size: x1.4 on a visible area of at least 1000 x 600.
    int ts(int fs) const;
    // House label: Cinzel (SemiBold when `semi`), size ts(fs), an outline of 3 in OUTLINE.
    // Outside text set on it later stays plain text.
    QLabel* label(const QString& text, int fs, const QColor& colour, bool semi = false) const;
    // House button: no focus, pointing hand, Cinzel at ts(fs), styled by `style_button`.
    QPushButton* button(const QString& text, int fs, bool on = false) const;
    // The pill look: gold when on, navy when off.
    void style_button(QAbstractButton* button, bool on) const;

    bool is_open() const;
    virtual void open();
    virtual void close();
    void go_back();
    void esc_close() { go_back(); }

    bool portrait() const;
    bool narrow() const;

    // What the next `go_back` runs after closing; cleared by every `go_back`.
    std::function<void()> back_to;

    QObject* hub() const { return _hub; }
    QObject* account = nullptr;  // set by subclasses that talk to the server
    QWidget* shade() const { return _shade; }
    QWidget* frame() const { return _frame; }
    QLabel* title_label() const { return _title; }
    QPushButton* close_button() const { return _close_button; }
    QWidget* body() const { return _body; }
    QVBoxLayout* body_layout() const { return _body_layout; }
    qint64 opened_ms() const { return _opened_ms; }
    QRectF body_rect() const { return _body_rect; }
    QRectF frame_rect() const { return _frame_rect; }
    // Whether the phone frame is the one shown, and its scale and height in image pixels.
    bool showing_cel() const { return _cel; }
    double frame_scale() const { return _scale; }
    double frame_image_height() const { return _image_h; }
    // The title size the last layout chose (after fitting), and before fitting.
    int title_size() const { return _title_size; }
    int title_size_before_fit() const { return _title_size_raw; }
    // The frame picture shown now and the back-plate rectangle in it (`art_src`).
    QImage frame_image() const;
    QRect back_plate() const { return _cel ? CEL_CLOSE : PC_CLOSE; }
    // Fade level of frame, title and body, 0..1.
    double fade() const { return _fade; }

    // The members of "veldor_modal" alive now, in creation order.
    static QList<HomeModal*> group_members();

    // The visible size: the parent's size, or 1280 x 720 outside the tree.
    QSizeF visible_size() const;

    // The frame pictures, loaded once per run (painted in code when the packaged file is
    // missing). Exposed for tests.
    static const QImage& pc_frame();
    static const QImage& cel_frame();

    // One frame of `delta` seconds: fade and body pin. Connected to the clock by `build`.
    void tick(double delta);

signals:
    void closed();

protected:
    // Places frame, title, back button and body for the visible size. Overrides call the base
    // first and then adapt their content to `body_rect`, `portrait` and `narrow`.
    virtual void _layout();
    int _fit_title(int fs, double max_w);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _shade_input();
    void _pin_body();
    void _apply_fade();
    void _refresh_back_art();
    qint64 _now_ms() const;

    bool _built = false;
    QPointer<QObject> _hub;
    platform::FrameClock* _clock = nullptr;
    QWidget* _shade = nullptr;
    QWidget* _frame = nullptr;
    QLabel* _title = nullptr;
    QPushButton* _close_button = nullptr;
    QWidget* _body = nullptr;
    QVBoxLayout* _body_layout = nullptr;
    qint64 _opened_ms = 0;
    QRectF _body_rect;
    QRectF _frame_rect;
    QImage _back_art;
    bool _cel = false;
    double _scale = 1.0;
    double _image_h = 941.0;
    int _title_size = 0;
    int _title_size_raw = 0;
    double _fade = 1.0;
    bool _fading = false;
};

}  // namespace ui_kit
