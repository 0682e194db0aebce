#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <memory>

#include "ui_kit/page_text_input.h"

namespace ui_kit {

// The page-side fullscreen record the fullscreen control keeps in the browser page (one per
// page, shared by every control on it). Times are page milliseconds.
struct PageFullscreenState {
    double last_exit = 0.0;   // when fullscreen last went from on to off
    bool user_left = false;   // set on every on-to-off change
    bool auto_done = false;   // an entry was requested (by a button or the first gesture)
    bool was_on = false;      // the state at the last change
    bool esc_locked = false;  // the page holds a keyboard lock on Escape

    // The page's fullscreen-change handler: stamps the exit, remembers the state and keeps
    // the Escape lock only while fullscreen (`lock_granted` is the Keyboard Lock answer).
    void on_change(bool on, double now_ms, bool lock_granted)
    {
        if (!on && was_on) {
            last_exit = now_ms;
            user_left = true;
        }
        was_on = on;
        esc_locked = on && lock_granted;
    }
};

// The browser page the program runs in, reached through the JavaScript bridge. The base class
// is the native implementation: there is no page, so every question has no answer (an invalid
// QVariant) and every request does nothing. Browser builds and test fakes override it.
//
// Answers keep the raw shape the page gives (a bool or a number, a JSON text, a list), so the
// callers own the rules for reading them. A page implementation must JSON-encode every value
// it writes into a script; nothing here takes script text from callers.
class PageBridge {
public:
    virtual ~PageBridge() = default;

    // Yes/no answers come back as a boolean or as a number: true, or a number whose integer
    // part is 1, is yes; anything else (a text, a list, no answer) is no.
    static bool answer_is_yes(const QVariant& answer)
    {
        switch (answer.typeId()) {
            case QMetaType::Bool:
                return answer.toBool();
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Float:
            case QMetaType::Double: {
                const double value = answer.toDouble();
                return value >= 1.0 && value < 2.0;
            }
            default:
                return false;
        }
    }

    // --- layout probes ---
    // 1 or 0 (or true/false): the user agent names a phone, or a coarse pointer with touch.
    virtual QVariant phone_probe() { return {}; }
    // A JSON text "[left, top, right, bottom]" of the CSS safe-area insets measured through
    // the "veldor-safe-area-probe" element; no answer while hidden or without a body.
    virtual QVariant safe_area_probe() { return {}; }
    // [inner width, inner height] in CSS pixels, [0, 0] while the page is hidden.
    virtual QVariant inner_size() { return {}; }
    // 1 or 0 (or true/false): the browser runs on iOS (iPhone/iPad/iPod in the user agent, or
    // "MacIntel" with more than one touch point).
    virtual QVariant ios_probe() { return {}; }

    // --- fullscreen (Fullscreen API and Keyboard Lock API) ---
    // Whether the root element offers a fullscreen request and fullscreen is not disabled.
    virtual QVariant fullscreen_supported() { return {}; }
    virtual bool fullscreen_is_on() { return false; }
    // Root element to fullscreen, navigation hidden; refusals are dropped silently.
    virtual void request_fullscreen() {}
    virtual void exit_fullscreen() {}
    // Creates the page's fullscreen record and its change listeners once per page.
    virtual void install_fullscreen_state() {}
    virtual PageFullscreenState fullscreen_state() { return {}; }
    virtual void set_fullscreen_auto_done() {}
    // The page clock in milliseconds.
    virtual double now_ms() { return 0.0; }
    // Sends the page to another address (only ever a checked http/https address).
    virtual void navigate(const QUrl& url) { (void)url; }

    // --- text inputs ---
    // Creates a page input (and in chat mode its bar and chip row); none without a page.
    virtual std::unique_ptr<PageTextInput> create_text_input(const PageTextInputSpec& spec)
    {
        (void)spec;
        return nullptr;
    }
};

}  // namespace ui_kit
