#pragma once

#include <QPointF>
#include <QPointer>
#include <QString>
#include <functional>
#include <utility>

#include "platform/canvas_layer.h"
#include "ui_kit/veldor_tooltip.h"

namespace platform {
class FrameClock;
}

namespace ui_kit {

// Shows the controls' ordinary tooltip texts in the program's own tooltip: after the mouse
// has rested 0.45 s on a control, or after a finger has been held 0.5 s on it (the held press
// is then cancelled, so lifting the finger does not also press the control). One host per run,
// "VeldorTooltips", a canvas layer at depth 125 that never takes the pointer; it watches the
// application's input and runs on the frame clock. At most one tooltip exists at a time, and
// the platform's own tooltip popup stays off while the host lives.
class TooltipHost : public platform::CanvasLayer {
    Q_OBJECT

public:
    static constexpr char NODE_NAME[] = "VeldorTooltips";
    static constexpr double DELAY = 0.45;
    static constexpr double HOLD = 0.5;
    static constexpr double HOLD_SLOP = 12.0;
    static constexpr int SPLIT_MAX_INDEX = 42;
    static constexpr int TITLE_ONLY_MAX = 34;
    static constexpr QPointF CANCEL_POINT{-9999.0, -9999.0};

    // The separators between title and body, tried in this order.
    static const QStringList& seps();

    TooltipHost(QWidget* parent, platform::FrameClock* clock);
    ~TooltipHost() override;

    static std::pair<QString, QString> split(const QString& text);
    static QString tip_of(const QWidget* control);
    // Size factor for a visible size.
    static double size_factor(const QSizeF& visible);

    void show_for(QWidget* control, const QString& text);
    void hide_tip();

    VeldorTooltip* tip() const { return _tip; }
    QString shown_text() const { return _shown_text; }
    bool touch_mode() const { return _touch_mode; }
    double hover_t() const { return _hover_t; }
    double hold_t() const { return _hold_t; }
    bool hold_shown() const { return _hold_shown; }

    // The control under the pointer each frame; by default the widget at the last pointer
    // position seen. Tests replace it.
    std::function<QWidget*()> pointer_target;
    // Whether the left mouse button is held; by default what the last events said.
    bool left_held() const { return _left_held; }

    void tick(double delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* _under_pointer() const;
    void _cancel_held_press(QWidget* control);

    QPointer<VeldorTooltip> _tip;
    QPointer<QWidget> _target;
    QPointer<QWidget> _owner;
    QString _shown_text;
    double _hover_t = 0.0;
    bool _touch_mode = false;
    double _hold_t = -1.0;
    QPointF _hold_pos;
    bool _hold_shown = false;
    bool _faking = false;
    bool _left_held = false;
    bool _hide_at_frame_end = false;
    QPointF _pointer_global{-1e9, -1e9};
};

}  // namespace ui_kit
