#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "ui_kit/art_source.h"
#include "ui_kit/recolor_shader.h"

namespace platform {
class FrameClock;
}

namespace ui_kit {

class BackLabel;
class GlintLayer;
class RecolorEffect;

// Every button that leaves, goes back, cancels, closes or resigns looks the same all over the
// game: a wine-red plate that breathes, with a warm glint sweeping across it every 5 seconds.
// Screens do not ask for it: `watch` follows the whole interface, recognises exit buttons by
// their node names and texts, and gives each one a child `BackPulse` that makes the look.
//
// Two modes:
// - "material": the button draws its own art; a recolour effect (ui_kit::RecolorEffect, a
//   QGraphicsEffect) turns its navy and dark pixels wine while it draws, and its texts turn
//   gold (mark `back_style`).
// - "patch": an invisible button over painted art; the plate under it is cut out of the
//   picture behind, repainted once as a clean wine plate and drawn over the button with the
//   breathing and the glint, with a door icon and the label drawn anew (children `Glint` and
//   `BackLabel`).
// Marks: `no_back_pulse` keeps a button out, `art_src` names the art under a painted button,
// `title` gives one more text to test. Screens whose art changes call `refresh`.
class BackPulse : public QWidget {
    Q_OBJECT

public:
    static constexpr char NODE_NAME[] = "BackPulse";
    static constexpr char WATCH_MARK[] = "back_pulse_watch";
    static constexpr char DOOR_ASSET[] = "ui_kit/art/back_door.png";
    static constexpr QRgb EXIT_FILL = 0xfff8dc8e;
    static constexpr QRgb EXIT_OUTLINE = 0xff2a1206;
    static constexpr int ADDED_RECHECK_MS = 250;
    static constexpr int SWEEP_RECHECK_MS = 1000;
    static constexpr int RESTYLE_MS = 300;

    enum class Mode { Unset, Patch, Material, None };

    explicit BackPulse(QAbstractButton* button);
    ~BackPulse() override;

    // Starts the watch over `root` once (mark `back_pulse_watch`); `clock` drives the
    // breathing and the glint (may be null: nothing moves then).
    static void watch(QWidget* root, platform::FrameClock* clock);
    static bool is_exit(const QAbstractButton* button);
    // The pulse child of `control`, made (filling it, input passing through) when missing.
    static BackPulse* attach(QAbstractButton* control);
    static QString label_for(const QAbstractButton* button);
    // A fresh parameter set with the defaults.
    static RecolorParams recolor_material();

    // Painted test and art source, exposed for callers and tests.
    static bool is_painted(const QAbstractButton* button);
    static std::optional<ArtSource> art_source(const QAbstractButton* button);
    // The picture a material-mode button draws its plate with (plate_texture, a picture
    // button's picture, a frame look's picture), or null.
    static QImage plate_picture(const QAbstractButton* button);

    // The run's clock for the effect, in seconds (the sum of the frame clock's deltas).
    static double time();
    static void advance(double delta);

    // Throws away what was applied and sets up again at once.
    void refresh();

    Mode mode() const { return _mode; }
    QString mode_name() const;
    double phase() const { return _phase; }
    QAbstractButton* button() const { return _button; }
    const QImage& patch_plate() const { return _patch; }
    const RecolorParams& plate_params() const { return _params; }

    // Runs the setup now (what the end-of-frame call does); tests use it.
    void set_up_now();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _schedule_setup();
    void _setup();
    bool _setup_patch(const ArtSource& source);
    void _setup_material();
    void _style_texts();
    void _hide_texts();
    void _follow_button();

    QPointer<QAbstractButton> _button;
    Mode _mode = Mode::Unset;
    double _phase = 0.0;
    QImage _patch;
    QImage _patch_scaled;
    RecolorShader::Prepared _patch_prepared;
    RecolorParams _params;
    RecolorEffect* _effect = nullptr;
    GlintLayer* _glint = nullptr;
    BackLabel* _label = nullptr;
    bool _setup_pending = false;
};

}  // namespace ui_kit
