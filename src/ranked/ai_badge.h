#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {
class FrameClock;
}

namespace ranked {

// The small robot head shown at the corner of the opponent's portrait when the opponent is
// the server's computer player. A press is taken (it does not reach the portrait below) and
// shows the tip "IA" beside the badge for two seconds.
class AiBadge : public QWidget {
    Q_OBJECT

public:
    static constexpr double TIP_SECONDS = 2.0;
    static inline constexpr char TIP_TEXT[] = "IA";

    explicit AiBadge(QWidget* parent = nullptr);

    void bind_clock(platform::FrameClock* clock);
    // Frame time passes; the tip's time falls and the tip hides at 0.
    void advance(double dt);
    // Starts (or restarts) the tip.
    void show_tip();
    double tip_left() const { return _tip_left; }
    // The tip's box (a sibling beside the badge, 4 px to its right), or null before the first.
    QWidget* tip() const { return _tip; }
    // The largest square centred in the badge, where the head is drawn.
    QRectF face_square() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void _place_tip();

    double _tip_left = 0;
    QPointer<QWidget> _tip;
    platform::FrameClock* _clock = nullptr;
};

}  // namespace ranked
