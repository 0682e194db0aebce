#pragma once

#include <QImage>
#include <QPointer>
#include <QRectF>
#include <array>

#include "platform/canvas_layer.h"

namespace platform {
class FrameClock;
}

namespace ui_kit {

// The match countdown: "3", "2", "1" and a "go" picture over a shade, 3.7 s on the frame
// clock, before a XEQUE or MARCHA REAL match. It takes every pointer press while it runs,
// ticks once per step through the mode sounds (when given a stage), emits `finished` once and
// frees itself. Callers keep the pointer and look at `running`. Depth 112.
class Countdown : public platform::CanvasLayer {
    Q_OBJECT

public:
    static constexpr char NODE_NAME[] = "MatchCountdown";
    static constexpr char ENV[] = "VELDOR_COUNTDOWN";
    static constexpr double STEP = 0.85;
    static constexpr double GO = 1.15;
    static constexpr double TOTAL = STEP * 3 + GO;
    static constexpr std::array<const char*, 4> SEQ{{"3", "2", "1", "go"}};
    static constexpr std::array<const char*, 4> ART{{"ui_kit/countdown/n3.png",
                                                     "ui_kit/countdown/n2.png",
                                                     "ui_kit/countdown/n1.png",
                                                     "ui_kit/countdown/vai_comecar.png"}};
    static constexpr char STEP_SFX[] = "audio_v025/padrao/movimento.mp3";
    static constexpr double DIGIT_DB = -5.0;
    static constexpr double GO_DB = -2.0;
    static constexpr double GO_PITCH = 0.9;
    static constexpr double SHADE_MAX = 0.55;

    // Null when `enabled` says no; otherwise a running countdown on `parent`, driven by
    // `clock`. `stage` (may be null) gives the game audio for the ticks.
    static Countdown* play(QWidget* parent, QObject* stage, platform::FrameClock* clock);
    // VELDOR_COUNTDOWN "0" disables, "1" enables; otherwise enabled except in a headless run
    // without a GUI application (the room server).
    static bool enabled();

    bool running() const { return _running; }
    double t() const { return _t; }
    // The state of the frame shown now.
    int step() const { return _step; }
    double picture_alpha() const { return _pic_alpha; }
    double picture_scale() const { return _pic_scale; }
    QRectF picture_rect() const { return _pic_rect; }
    double shade_alpha() const { return _shade_alpha; }
    int ticks_played() const { return _ticks; }

    // The picture of a step, packaged or painted in code when missing (loaded once).
    static const QImage& picture(int step);

    void tick(double delta);

signals:
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Countdown(QWidget* parent, QObject* stage);
    void _show_frame(double tt);
    void _play_tick(int step);

    QPointer<QObject> _stage;
    bool _running = true;
    int _last = -1;
    double _t = 0.0;
    int _step = 0;
    double _pic_alpha = 0.0;
    double _pic_scale = 1.0;
    QRectF _pic_rect;
    double _shade_alpha = 0.0;
    int _ticks = 0;
};

}  // namespace ui_kit
