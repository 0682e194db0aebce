#pragma once

#include <QStringList>

#include "platform/canvas_layer.h"

class QLabel;

namespace platform {
class FrameClock;
}
namespace ui_kit {
class OutlineLabel;
}

namespace premium {

// The "+N COROAS" notice over everything on the home but the tooltips: it fades in, stays and
// fades out, letting the pointer through. A reward that comes while it shows starts it again
// with the new texts.
class RewardToast : public platform::CanvasLayer {
    Q_OBJECT

public:
    static constexpr double FADE_IN_S = 0.2;
    static constexpr double HOLD_S = 4.2;
    static constexpr double FADE_OUT_S = 0.5;
    inline static constexpr char BACKGROUND[] = "fr_btn_azul";
    inline static constexpr char CROWN_PICTURE[] = "ui_kit/mobile/bots_crown.png";

    // Without a clock the toast shows whole and stays until the next reward.
    RewardToast(QWidget* over, platform::FrameClock* clock);

    void show_reward(int gained, const QStringList& lines);
    // One frame of `delta` seconds.
    void tick(double delta);

    QWidget* panel() const { return _panel; }
    QString title_text() const;
    QString lines_text() const;
    // 0..1 while running; 0 when hidden.
    double opacity() const;
    bool showing() const { return _running; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _place();
    void _apply();

    QWidget* _panel = nullptr;
    ui_kit::OutlineLabel* _title = nullptr;
    ui_kit::OutlineLabel* _lines = nullptr;
    double _t = 0;
    bool _running = false;
};

}  // namespace premium
