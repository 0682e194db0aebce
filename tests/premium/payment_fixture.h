/*
 * Runs a real premium overlay in a window of its own, while the account records what is sent and
 * the home and card form return fixed or recorded values. A press travels through the hub and its
 * modal to the payment link and ends in the recording account; a server answer goes the other way
 * through receive(). SetUp connects session, account and link to the home before building the hub
 * from it, and the window owns the hub. Lookups go by object name and accept what is visible in
 * the window, so tests have to let the event loop run after a change.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <memory>

#include "account/account_service.h"
#include "monetization/card_form_web.h"
#include "monetization/entitlements.h"
#include "monetization/monetization_state.h"
#include "online/session.h"
#include "premium/payment_mock_ui.h"
#include "premium/payment_real_ui.h"
#include "premium/premium_home.h"
#include "premium/premium_hub.h"
#include "premium_link/payment_link.h"

#include "../premium_link/recording_account.h"

namespace premium::testing {

using PayAccount = premium_link::testing::RecordingAccount;

// The provider's card form as the browser build would drive it, without a page.
class FakeCardForm : public monetization::CardFormWeb {
public:
    using CardFormWeb::CardFormWeb;
    // Counts calls, so a test can tell a form that opened by itself once from one opened twice.
    // The outcomes are kept the same way in `accepted` and `rejected`.
    int opened = 0;
    int accepted = 0;
    QStringList rejected;
    QJsonObject last_config;

    void open(const QString& key, int cents, const QString& email, const QString& title,
              const QString& price, bool club) override
    {
        ++opened;
        _open = true;
        // Built by the base class's own config(), so tests check the values derived from the
        // arguments, for example 1990 cents as an amount of 19.9.
        last_config = config(key, cents, email, title, price, club);
    }
    void resolve_ok() override { ++accepted; }
    // Leaves _open as it is: after a refusal the form stays up for another card.
    void resolve_reject(const QString& message) override { rejected << message; }
    void close() override { _open = false; }
};

// The home as the premium screens see it, with only what a purchase reads.
class FakeHome : public PremiumHome {
public:
    monetization::Entitlements rights;
    premium_link::PaymentLink* link = nullptr;
    account::AccountService* acct = nullptr;

    // Without a clock nothing advances the modal's frames, so tests call frame_tick() themselves
    // and decide exactly how many pass.
    platform::FrameClock* frame_clock() const override { return nullptr; }
    const ui_kit::MobileLayout* phone_layout() const override { return nullptr; }
    // The interface asks for a changeable object from a const method. The cast is valid because
    // `rights` is not declared const, as long as the home itself is not created const.
    monetization::Entitlements* entitlements() const override
    {
        return const_cast<monetization::Entitlements*>(&rights);
    }
    account::AccountService* account() const override { return acct; }
    player::Look* look() const override { return nullptr; }
    player::Standing* standing() const override { return nullptr; }
    cosmetics::ThemeManager* theme_manager() const override { return nullptr; }
    // Asked of `rights` on every call, so rights applied during a test count from the next
    // question on.
    bool is_founder() const override { return rights.is_founder(); }
    bool club_active() const override { return rights.club_active(); }
    bool crowns_store_offered() const override { return false; }
    void open_store(const QString&) override {}
    void open_board_colors() override {}
    QImage avatar_texture(const QString& = {}) const override { return {}; }
    QString effective_board_color() const override { return QStringLiteral("madeira"); }
    QString effective_piece_color() const override { return QStringLiteral("original"); }
    bool lab_coords() const override { return false; }
    bool lab_coordinates_on() const override { return false; }
    bool set_lab_coordinates(bool) override { return false; }
    premium_link::PaymentLink* payments() const override { return link; }
    // The modal compares checkout addresses with this origin: plain http on this same host and
    // port may open, another port may not.
    QString server_url() const override { return QStringLiteral("ws://127.0.0.1:18080"); }
};

// A premium overlay in a window of its own over a payment link with a recording account.
class PaymentScreen : public ::testing::Test {
public:
    void SetUp() override
    {
        // mode() is virtual and SetUp runs after construction, so a derived fixture's override
        // takes effect. The same holds for size().
        qputenv("VELDOR_PAYMENT_MODE", mode());
        home.acct = &acct;
        link.setup(session, &acct, nullptr);
        home.link = &link;
        window = std::make_unique<QWidget>();
        window->resize(size());
        hub = new PremiumHub(&home, window.get());
        hub->setGeometry(window->rect());
        // Keeps the address instead of starting a browser. Returning true reports that the system
        // opened it; a test that needs a failure installs its own opener.
        hub->url_opener = [this](const QUrl& url) {
            opened << url.toString();
            return true;
        };
        window->show();
        hub->open(QStringLiteral("hub"));
        // Widgets added to a shown layout show on the next turn of the loop.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The modal and the hub go first, while the link and the home they use are still alive.
        window.reset();
        qunsetenv("VELDOR_PAYMENT_MODE");
    }
    virtual QByteArray mode() const { return "real"; }
    virtual QSize size() const { return {1920, 1080}; }

    // Null when no such modal exists. Closing and reopening makes another object, so tests ask
    // again instead of keeping the pointer.
    PaymentRealUi* real() const { return hub->findChild<PaymentRealUi*>(PaymentRealUi::NODE_NAME); }
    PaymentMockUi* mock() const { return hub->findChild<PaymentMockUi*>(PaymentMockUi::NODE_NAME); }

    // The visible button of that name in the open modal (or the overlay), or null.
    QPushButton* button(const QString& name) const
    {
        for (QPushButton* b : hub->findChildren<QPushButton*>(name))
            if (b->isVisibleTo(window.get())) return b;
        return nullptr;
    }
    QLabel* label(const QString& name) const
    {
        QCoreApplication::processEvents();
        for (QLabel* l : hub->findChildren<QLabel*>(name))
            if (l->isVisibleTo(window.get())) return l;
        return nullptr;
    }
    bool shows(const QString& name) const
    {
        QCoreApplication::processEvents();
        for (QWidget* w : hub->findChildren<QWidget*>(name))
            if (w->isVisibleTo(window.get())) return true;
        return false;
    }
    // The loop runs before the lookup, so a button just added can be found, and after the click,
    // so its effect can be checked. False means absent, hidden or disabled.
    bool click(const QString& name)
    {
        QCoreApplication::processEvents();
        QPushButton* b = button(name);
        if (!b || !b->isEnabled()) return false;
        b->click();
        QCoreApplication::processEvents();
        return true;
    }
    // Every label text shown now, joined.
    QString texts() const
    {
        // One label per line. Tests search it for a part of a text, so a message need not have a
        // label with a known name; button captions are not included.
        QCoreApplication::processEvents();
        QStringList out;
        for (QLabel* l : hub->findChildren<QLabel*>())
            if (l->isVisibleTo(window.get()) && !l->text().isEmpty()) out << l->text();
        return out.join(QLatin1Char('\n'));
    }
    void receive(const QJsonObject& msg)
    {
        link.receive(msg);
        QCoreApplication::processEvents();
    }

    PayAccount acct;
    online::Session session;
    // Declared after the account and the session it is set up with, so it is destroyed before
    // them.
    premium_link::PaymentLink link;
    FakeHome home;
    std::unique_ptr<QWidget> window;
    PremiumHub* hub = nullptr;
    QStringList opened;
};

}  // namespace premium::testing
