#pragma once

#include <QPushButton>
#include <QString>

namespace account {

// The older ornate button drawn entirely from primitives: a pointed gold plate with a blue face
// (primary) or a dark face (secondary). The queue lobby, the match screens and the mobile home
// use it; it honours the `back_style` mark of the back-button pulse.
class OrnateButton : public QPushButton {
    Q_OBJECT

public:
    inline static constexpr int FLOOR = 10;
    inline static constexpr double STARS_MIN_WIDTH = 320.0;

    explicit OrnateButton(const QString& text = QString(), QWidget* parent = nullptr);

    bool primary = false;
    int font_size = 22;
    // A copy of the caption that callers keep beside the button's text; drawing uses text().
    QString label;

    // The caption size after fitting.
    int caption_size() const;
    bool pressed_look() const;
    bool back_style() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

}  // namespace account
