#pragma once

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "monetization/premium_art.h"

namespace platform {
class FrameClock;
}

namespace monetization {

// Golden motes rising over the whole of its parent, one more per frame up to `count`,
// twinkling and fading as they near the top. They move only while shown. Pointer input
// passes through.
class Sparkles : public QWidget {
    Q_OBJECT
public:
    explicit Sparkles(int count = 36, const QColor& tint = QColor(PremiumArt::GOLD), QWidget* parent = nullptr);

    struct Mote {
        QPointF pos;
        double speed;  // px/s upwards
        double size;   // px
        double phase;  // radians
        double life;   // 0.6..1
    };
    int count;
    QColor tint;
    std::vector<Mote> motes;

    void bind_clock(platform::FrameClock* clock);
    // One display frame of `dt` seconds.
    void advance(double dt);
    // The opacity a mote is drawn with.
    double alpha(const Mote& m) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void _cover_parent();
    QPointer<platform::FrameClock> _clock;
    QPointer<QWidget> _watched;
};

}  // namespace monetization
