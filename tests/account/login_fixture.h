/*
 * Lets a test play both the account service and the passing of time. set_state() stores account
 * state silently, announce() then raises the service's change signal, and say() sends a notice.
 * LoginRig wires account, layout and clock into one overlay, finds its controls by caption or
 * field key, and steps the clock through frames().
 */
#pragma once

// A login overlay over a fake account service, in a window of a chosen size, stepped by its
// own frame clock.

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <memory>

#include "account/account_service.h"
#include "account/account_ui.h"
#include "account/login_skin.h"
#include "platform/frame_clock.h"
#include "ui_kit/mobile_layout.h"

namespace account::testing {

// Session, profile and link state set straight on the service; everything else is the real
// service without set-up (it sends nothing and reports only its own local refusals).
class FakeAccount : public AccountService {
public:
    bool is_configured = true;
    bool is_signed_in = false;
    QString name;
    int ensure_calls = 0;
    bool last_quiet = false;

    bool configured() const override { return is_configured; }
    bool signed_in() const override { return is_signed_in; }
    bool has_profile() const override { return is_signed_in && _server_ready && !_profile.isEmpty(); }
    QString nickname() const override { return name; }
    void ensure_online(bool quiet) override
    {
        ++ensure_calls;
        last_quiet = quiet;
    }

    // Emits nothing, so a test can prepare the state before open() or follow it with announce().
    // The name is stored twice because nickname() reads name, while has_profile() looks at
    // _profile.
    void set_state(bool signed_in_now, bool ready, bool needs_name, bool profile)
    {
        is_signed_in = signed_in_now;
        _server_ready = ready;
        _needs_nickname = needs_name;
        _profile = profile ? QJsonObject{{"nickname", "Ana"}} : QJsonObject{};
        name = profile ? QStringLiteral("Ana") : QString();
    }
    void announce() { emit changed(); }
    void say(const QString& text, bool is_error) { emit notice(text, is_error); }
};

struct LoginRig {
    explicit LoginRig(QSize size = QSize(1280, 720), bool phone = false)
    {
        if (phone) layout.setup({QStringLiteral("--mobile-test")}, {}, nullptr);
        else layout.setup({}, {}, nullptr);
        window.resize(size);
        ui = new AccountUi(&window);
        ui->setup(&account, {.layout = &layout, .clock = &clock});
        window.show();
    }

    // One frame is 1/60 s, so frames(30) moves the clock by half a second. Pending events are
    // handled after each step, before the next one.
    void frames(int n = 3)
    {
        for (int i = 0; i < n; ++i) {
            clock.step(1.0 / 60.0);
            QCoreApplication::processEvents();
        }
    }

    // isHidden() asks whether the button itself was hidden, so one under an unshown parent still
    // counts. The first match wins, and null means none.
    QAbstractButton* button(const QString& text) const
    {
        for (QAbstractButton* b : ui->findChildren<QAbstractButton*>())
            if (b->text() == text && !b->isHidden()) return b;
        return nullptr;
    }
    bool press(const QString& text) const
    {
        QAbstractButton* b = button(text);
        if (!b) return false;
        b->click();
        return true;
    }
    void type(const QString& key, const QString& text) const
    {
        if (Field* f = ui->field(key)) f->line->setText(text);
    }
    QString status() const { return ui->status_line()->text(); }

    // Members are destroyed in reverse order: the window goes first and deletes the overlay, its
    // child, while the clock, layout and account given to it still exist.
    platform::FrameClock clock;
    ui_kit::MobileLayout layout;
    FakeAccount account;
    QWidget window;
    AccountUi* ui = nullptr;
};

}  // namespace account::testing
