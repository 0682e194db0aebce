#pragma once

#include <QPointer>
#include <QString>

#include "platform/canvas_layer.h"

class QLabel;
class QProgressBar;
class QVariantAnimation;

namespace platform {
class FrameClock;
}

namespace ui_kit {

class MobileLayout;

// The volume display: a panel at the top of the screen that shows the effects or music level
// for a moment while the player moves a settings slider. Fades in, stays 1.1 s after the last
// change, fades out over 0.35 s. A canvas layer at depth 95 that never takes the pointer.
class VolumeOsd : public platform::CanvasLayer {
    Q_OBJECT

public:
    static constexpr char NODE_NAME[] = "VolumeOSD";
    static constexpr double HOLD_S = 1.1;
    static constexpr double FADE_IN_S = 0.12;
    static constexpr double FADE_OUT_S = 0.35;
    static constexpr char MUTE_SUFFIX[] = "  ·  MUDO";

    // `layout` may be null (desktop); `clock` counts the hold and drives the fades.
    VolumeOsd(QWidget* parent, const MobileLayout* layout, platform::FrameClock* clock);

    // kind "music" or "effects" (any other counts as effects); value in percent 0..100.
    void show_volume(const QString& kind, double value);

    void tick(double delta);

    QWidget* panel() const { return _panel; }
    QString title_text() const;
    QString value_text() const;
    int bar_value() const;
    double opacity() const { return _opacity; }
    double hold() const { return _hold; }
    bool panel_visible() const;

protected:
    bool event(QEvent* event) override;

private:
    void _layout();
    void _fade_to(double target, double seconds);

    const MobileLayout* _layout_rules = nullptr;
    QWidget* _panel = nullptr;
    QLabel* _title = nullptr;
    QLabel* _value = nullptr;
    QProgressBar* _bar = nullptr;
    double _hold = 0.0;
    double _opacity = 0.0;
    // The running fade: from, to, seconds, elapsed; none when _fade_len < 0.
    double _fade_from = 0.0;
    double _fade_to_v = 0.0;
    double _fade_len = -1.0;
    double _fade_t = 0.0;
};

}  // namespace ui_kit
