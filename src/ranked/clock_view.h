#pragma once

#include <QColor>
#include <QWidget>

namespace ui_kit {
class OutlineLabel;
}

namespace ranked {

// One side's clock on the match strips, in the shared clock face (ui_kit::ClockFace); bare,
// just the text for skins that paint their own plates. It lets the pointer through.
class ClockView : public QWidget {
    Q_OBJECT

public:
    inline static constexpr qint64 LOW_MS = 30000;

    explicit ClockView(QWidget* parent = nullptr);

    bool is_active = false;
    bool low = false;
    bool bare = false;
    double pulse = 0.0;

    // Shows the time; the look changes only when `running` or the low state changes.
    void show_time(qint64 ms, bool running);
    void set_font_size(int px);
    void set_bare(bool on);
    // One frame: a running clock rocks its hourglass and pulses its glow.
    void advance(double dt);

    QString text() const;
    QColor text_color() const;
    QColor panel_fill() const;
    QColor panel_border() const;
    QColor hourglass_color() const;
    // The glow's opacity now (0 when not running or bare).
    double glow_opacity() const;
    // How many times the look was rebuilt (a frame-by-frame call must not rebuild it).
    int restyles() const { return _restyles; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _restyle();

    ui_kit::OutlineLabel* _label = nullptr;
    int _restyles = 0;
    bool _shown_once = false;
};

}  // namespace ranked
