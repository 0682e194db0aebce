#pragma once

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>

namespace social {

// The chat's text field, node `ChatInput`: at most 200 characters, Enter sends. Over it lies
// a hint that invites typing: a gold frame that breathes every 1.6 s (steady while focused)
// and, while the field is empty and unfocused, a blinking gold caret. Nothing is drawn over a
// field that cannot be edited.
class ChatInput : public QLineEdit {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "ChatInput";
    inline static constexpr char PLACEHOLDER[] = "Digite sua mensagem…";
    inline static constexpr double PULSE_S = 1.6;
    inline static constexpr double BLINK_S = 1.1;
    inline static constexpr double BLINK_ON_S = 0.6;

    explicit ChatInput(QWidget* parent = nullptr);

    // The hint at `t` seconds: the frame's strength (0..1) and whether the caret bar shows.
    double frame_strength(double t) const;
    bool caret_shown(double t) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    double _t() const;

    QElapsedTimer _clock;
    QTimer _tick;
};

}  // namespace social
