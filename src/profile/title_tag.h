#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform {
class FrameClock;
}

namespace profile {

// A player's title as one line of capitals in the title's colour, with a slowly pulsing
// glow. Empty text hides the tag. Pointer input passes through.
class TitleTag : public QWidget {
    Q_OBJECT

public:
    static constexpr int MIN_PX = 8;

    explicit TitleTag(QWidget* parent = nullptr);
    static TitleTag* make(const QString& id, int px = 16, Qt::Alignment align = Qt::AlignHCenter,
                          QWidget* parent = nullptr);

    void set_title(const QString& id, int px = -1);
    // The glow's clock; without one the glow stays still.
    void bind_clock(platform::FrameClock* clock);

    QString text;
    QColor color = QColor(0xf6d27a);
    int px = 16;
    Qt::Alignment align = Qt::AlignHCenter;
    bool glow = true;
    double t = 0.0;
    double fit_height = 0.0;

    // The font size a draw would use at the tag's current size.
    int draw_px() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<platform::FrameClock> _clock;
};

}  // namespace profile
