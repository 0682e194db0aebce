/*
 * Stands in for a browser page and its text inputs, so that code written against the page
 * interface can be driven from a test with no browser. The bridge makes one shared record per
 * input and keeps it in `inputs`; the input handed to the caller writes into that same record.
 * Fullscreen changes, requested or not, pass through browser_sets_fullscreen, which keeps fs_on
 * and the fs record in step. Time stands still until the test writes clock_ms.
 */
#pragma once

#include <QMap>
#include <QRect>
#include <QStringList>
#include <memory>

#include "ui_kit/page_bridge.h"
#include "ui_kit/page_text_input.h"

namespace test_support {

// A page input whose state the test reads and changes directly.
struct FakeInputState {
    ui_kit::PageTextInputSpec spec;
    // A test may write this directly, as if the player had typed; value_writes then stays as it
    // is, since set_value alone raises it.
    QString value;
    QMap<QString, QString> data;
    bool displayed = false;
    bool removed = false;
    int blurs = 0;
    int bar_hides = 0;
    double opacity = 1.0;
    QRect geometry;
    int font_px = 0;
    QString type;
    QString placeholder;
    QStringList chips_sent;
    int value_writes = 0;
};

class FakePageTextInput : public ui_kit::PageTextInput {
public:
    explicit FakePageTextInput(std::shared_ptr<FakeInputState> state) : _s(std::move(state)) {}
    // The bridge's list also holds the record, so a test can still read this mark after the owner
    // has dropped the input.
    ~FakePageTextInput() override { _s->removed = true; }

    QString value() override { return _s->value; }
    void set_value(const QString& text) override
    {
        _s->value = text;
        ++_s->value_writes;
    }
    // An unknown key gives a null QString, QMap's default value, and adds no entry.
    QString data(const QString& key) override { return _s->data.value(key); }
    void clear_data(const QString& key) override { _s->data.remove(key); }
    void set_displayed(bool on) override { _s->displayed = on; }
    void blur() override { ++_s->blurs; }
    void hide_bar() override { ++_s->bar_hides; }
    void set_opacity(double opacity) override { _s->opacity = opacity; }
    void set_geometry(const QRect& css_rect, int font_px) override
    {
        _s->geometry = css_rect;
        _s->font_px = font_px;
    }
    void set_type(const QString& type) override { _s->type = type; }
    void set_placeholder(const QString& text) override { _s->placeholder = text; }
    void set_chips(const QString& json) override { _s->chips_sent.append(json); }

private:
    std::shared_ptr<FakeInputState> _s;
};

// A scripted browser page: answers are set by the test, requests are counted, and the
// page's fullscreen record follows `browser_sets_fullscreen` the way the page's listener does.
class FakePageBridge : public ui_kit::PageBridge {
public:
    QVariant phone;
    QVariant safe_area;
    QVariant inner;
    QVariant ios;
    QVariant fs_supported = true;
    int safe_area_asks = 0;
    int phone_asks = 0;

    bool fs_on = false;
    bool lock_api = true;  // grants the Escape lock on entry
    bool grants_requests = true;
    ui_kit::PageFullscreenState fs;
    int installs = 0;
    int fs_requests = 0;
    int fs_exits = 0;
    double clock_ms = 1000.0;
    QList<QUrl> navigations;

    QList<std::shared_ptr<FakeInputState>> inputs;

    QVariant phone_probe() override
    {
        ++phone_asks;
        return phone;
    }
    QVariant safe_area_probe() override
    {
        ++safe_area_asks;
        return safe_area;
    }
    QVariant inner_size() override { return inner; }
    QVariant ios_probe() override { return ios; }

    QVariant fullscreen_supported() override { return fs_supported; }
    bool fullscreen_is_on() override { return fs_on; }
    void request_fullscreen() override
    {
        ++fs_requests;
        // The grant is immediate: fs_on is already true when this returns. A refused request still
        // counts in fs_requests but leaves fs_on and fs alone.
        if (grants_requests) browser_sets_fullscreen(true);
    }
    void exit_fullscreen() override
    {
        ++fs_exits;
        browser_sets_fullscreen(false);
    }
    void install_fullscreen_state() override { ++installs; }
    ui_kit::PageFullscreenState fullscreen_state() override { return fs; }
    void set_fullscreen_auto_done() override { fs.auto_done = true; }
    double now_ms() override { return clock_ms; }
    void navigate(const QUrl& url) override { navigations.append(url); }

    std::unique_ptr<ui_kit::PageTextInput> create_text_input(
        const ui_kit::PageTextInputSpec& spec) override
    {
        auto state = std::make_shared<FakeInputState>();
        state->spec = spec;
        // Type and placeholder start from the spec and may change later through the input, while
        // `spec` keeps what was asked for at creation.
        state->type = spec.type;
        state->placeholder = spec.placeholder;
        inputs.append(state);
        return std::make_unique<FakePageTextInput>(state);
    }

    // The browser changing fullscreen (a request, its own controls or Escape).
    void browser_sets_fullscreen(bool on)
    {
        fs_on = on;
        // The clock and the lock flag are read at this moment, so a test sets clock_ms and
        // lock_api before the change they should apply to.
        fs.on_change(on, clock_ms, lock_api);
    }
};

}  // namespace test_support
