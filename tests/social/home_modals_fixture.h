/*
 * Gives modal tests a window kept off the screen, a session to feed messages into, a clock they
 * move by hand and an account that records what it accepts. A test makes the window first, since
 * the lookups and the picture check go through it. Then it delivers messages or presses buttons,
 * and both let Qt's event queue run before returning. Time moves only through the stepping helper,
 * so animations and timers on this clock advance by known amounts.
 */
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QWidget>
#include <memory>

#include "account/account_service.h"
#include "desk_and_phone.h"
#include "kept_picture.h"
#include "online/session.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "render_dump.h"

// The support and ranking modals on a window of their own, over the real services of their
// families fed the server's messages through a session; the account is a fake that records
// what is sent and says whether the server accepted it.
namespace home_modals_test {

class Account : public account::AccountService {
public:
    bool profile = true;
    bool link = true;
    // Accepted messages in sending order; a refused send leaves no trace here.
    QList<QJsonObject> sent;

    bool has_profile() const override { return profile; }
    bool signed_in() const override { return profile; }
    bool send_server(const QJsonObject& msg) override
    {
        if (!link) return false;
        sent.append(msg);
        return true;
    }
    // Going off also empties the user id, whatever `uid` was passed. The fields are set directly
    // and nothing is announced from here.
    void ready(bool on, const QString& uid = QStringLiteral("eu"))
    {
        _server_ready = on;
        _user_id = on ? uid : QString();
    }
    int count(const char* type) const
    {
        int n = 0;
        // Each comparison adds 0 or 1; a message with no type compares as an empty string.
        for (const QJsonObject& m : sent) n += m.value("type").toString() == QLatin1String(type);
        return n;
    }
};

inline const test_render::KeptPicture KEPT{QStringLiteral(VELDOR_SOCIAL_REFERENCES)};

class ModalTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::Fonts::apply(); }

    void make_window(QSize size)
    {
        window = std::make_unique<QWidget>();
        window->resize(size);
        // The window still counts as shown, which press() relies on when it asks isVisible().
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->show();
    }
    void step(double s)
    {
        // The last tick is cut to what remains: 0.12 s runs as 0.05, 0.05 and 0.02. The 1e-9 keeps
        // a rounding remainder from adding another tick.
        for (double left = s; left > 1e-9; left -= 0.05) clock.step(std::min(0.05, left));
        QApplication::processEvents();
    }
    void settle()
    {
        // Handling one event can post others, so a single pass could stop too early.
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
    }
    void deliver(const QJsonObject& msg)
    {
        session.deliver(msg);
        settle();
    }
    template <class T = QWidget>
    T* find(const QString& name) const
    {
        return window->findChild<T*>(name);
    }
    QString text_of(const QString& name) const
    {
        auto* l = find<QLabel>(name);
        // The marker tells a label that is absent from one whose text is empty.
        return l ? l->text() : QStringLiteral("<none>");
    }
    void press(const QString& name)
    {
        auto* b = find<QAbstractButton>(name);
        ASSERT_TRUE(b) << name.toStdString();
        // A failed ASSERT leaves press() only; the calling test goes on.
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name.toStdString();
        b->click();
        settle();
    }
    ::testing::AssertionResult looks_as_kept(const QString& name)
    {
        step(0.3);  // past the fade
        settle();
        return KEPT.matches(test_render::grab(window.get(), name), name);
    }

    platform::FrameClock clock;
    online::Session session;
    Account account;
    // Declared last, so it is destroyed first, while the clock, session and account still exist.
    std::unique_ptr<QWidget> window;
};

}  // namespace home_modals_test
