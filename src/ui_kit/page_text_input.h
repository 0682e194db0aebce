#pragma once

#include <QRect>
#include <QString>

namespace ui_kit {

// How a page input is created (the first evaluation of a text-field overlay).
struct PageTextInputSpec {
    QString id;    // "veldor-text-" + n
    QString type;  // "email", "password" or "text"
    int max_length = 512;
    QString placeholder;
    bool chat = false;  // also build the bar with "ENVIAR" and the chip row
};

// One HTML input of the page laid over a program text field, with its chat bar and chips.
// The page implementation owns the page-side behaviour (docking into the bar, the 400 ms send
// guard, placing the bar on the keyboard); the program reads and writes it once a frame.
// Destroying the object blurs the input and removes the input, bar and chip row from the page.
class PageTextInput {
public:
    virtual ~PageTextInput() = default;

    virtual QString value() = 0;
    virtual void set_value(const QString& text) = 0;
    // Data attributes "submit", "chip", "docked" and "ts"; an unset one reads empty.
    virtual QString data(const QString& key) = 0;
    virtual void clear_data(const QString& key) = 0;

    virtual void set_displayed(bool on) = 0;  // shown or display:none
    virtual void blur() = 0;
    virtual void hide_bar() = 0;
    virtual void set_opacity(double opacity) = 0;
    // Whole CSS pixels and a font size in px.
    virtual void set_geometry(const QRect& css_rect, int font_px) = 0;
    virtual void set_type(const QString& type) = 0;
    virtual void set_placeholder(const QString& text) = 0;
    // Rebuilds the chip row from a JSON list of {id, text, sel}.
    virtual void set_chips(const QString& json) = 0;
};

}  // namespace ui_kit
