#pragma once

#include <QImage>
#include <QPointer>
#include <QPushButton>

namespace platform {
class FrameClock;
}

namespace monetization {

// The settings pages' banner into the premium offer: the founder badge, "VELDOR PREMIUM",
// the line of the two offers, an arrow and a "NOVO" tab, with a slow shine and a pulsing
// glow. A press does nothing here; the page that creates it opens the premium hub.
class PremiumEntry : public QPushButton {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "PremiumEntry";
    inline static constexpr char BADGE[] = "monetization/art/founder_badge_small.png";

    explicit PremiumEntry(QWidget* parent = nullptr);

    bool show_new = true;
    // Zero: an invisible pressable area over art that paints the banner itself.
    double drawn_opacity = 1.0;

    void bind_clock(platform::FrameClock* clock);
    // The clock runs only while the entry is visible.
    void advance(double dt);
    double clock() const { return _t; }
    double pulse() const;
    // The title's and the line's sizes at the present width.
    int title_size() const;
    int line_size() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double _room() const;
    double _t = 0.0;
    QImage _badge;
    QPointer<platform::FrameClock> _clock;
};

}  // namespace monetization
