#pragma once

#include <QImage>
#include <QPushButton>
#include <functional>

namespace hub {

// An invisible button over a painted button of the phone art: no background and transparent
// text in every state, no keyboard focus, the pointing hand. Its caption is its text (the
// click tracking reads it) and its name is "Ref_" followed by the caption with blanks turned
// into "_", unless the caller names it otherwise.
//
// The glow is the art under the hotspot, lit (MenuEntry::lit): shown while the button is held,
// and with `hover_glow` also while a mouse hovers (never on a touch screen). A press runs the
// action, then `after` (the "ui" cue).
class MobileHotspot : public QPushButton {
    Q_OBJECT

public:
    MobileHotspot(const QString& caption, QWidget* parent = nullptr);

    static QString name_for(const QString& caption);

    void set_action(std::function<void()> action) { _action = std::move(action); }
    void set_after(std::function<void()> after) { _after = std::move(after); }
    // The art under the hotspot; null for none (no glow).
    void set_glow_art(const QImage& slice);
    void set_hover_glow(bool on) { _hover_glow = on; }
    bool glow_visible() const { return _glow_on; }
    bool has_glow_art() const { return !_glow.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void _set_glow(bool on);

    std::function<void()> _action;
    std::function<void()> _after;
    QImage _glow;
    bool _glow_on = false;
    bool _hover_glow = false;
    bool _hover = false;
};

}  // namespace hub
