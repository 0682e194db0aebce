#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <functional>

namespace platform {
class FrameClock;
}

namespace monetization {

// The premium call-to-action button: a badge with pointed ends in the style "gold", "green"
// (the accent), "ember" or "dark" (also any other value), grey while disabled, with an
// optional kit icon before the caption and a moving shine. Its caption shrinks to fit, never
// widening it; it takes no keyboard focus.
class Cta : public QPushButton {
    Q_OBJECT
public:
    inline static constexpr double SHINE_SPEED = 260.0;  // px/s

    explicit Cta(const QString& caption = QString(), const QString& style = QStringLiteral("gold"),
                 int height = 64, int font_size = 22, QWidget* parent = nullptr);

    QString style;
    int font_size;
    QString icon_kind;
    bool shimmer = false;
    // The button asks for the width that holds its caption at full size (it may still be
    // given less, and then the caption shrinks).
    bool hug_caption = false;
    double t = 0.0;
    // Where the still layers (body, caption) are kept across buttons and rebuilds; without it
    // each paint draws them afresh.
    std::function<QImage(const QString& key, const std::function<QImage()>& draw)> picture_cache;
    // The shine clock runs while the button is shown.
    void bind_clock(platform::FrameClock* clock);
    void advance(double dt);

    struct Colours {
        QColor top, bottom, text, rim;
    };
    // The colours drawn for the current state (disabled, lit, down).
    Colours colours() const;
    bool lit() const;
    bool down() const;
    double notch() const;
    // The caption size actually drawn: from `font_size` down to 11 while it is too wide.
    int text_size() const;
    double icon_side() const { return icon_kind.isEmpty() ? 0.0 : 0.46 * height(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void _paint_body(QPainter& p) const;
    void _paint_caption(QPainter& p) const;
    QString _look_key() const;
    QImage _layer(const QString& part, void (Cta::*paint)(QPainter&) const) const;
    int _height;
    QPointer<platform::FrameClock> _clock;
};

}  // namespace monetization
