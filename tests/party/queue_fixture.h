/*
 * Runs the real queue screen in a bare window with a recording account and hand-driven time, so
 * waits of minutes pass without sleeping. A test opens a screen or delivers a server message, lets
 * events settle, then reads labels by object name or presses buttons with real mouse events. What
 * the screen sends ends up in the account's list, and its choice of bots in a signal spy.
 */
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QJsonObject>
#include <QLabel>
#include <QList>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "account/account_service.h"
#include "party/party_online_ui.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"

namespace party::testing {

// An account whose sign-in and link the test sets; it records every message handed to it.
class QueueAccount : public account::AccountService {
public:
    bool profile = true;
    bool link = true;
    QList<QJsonObject> sent;

    bool has_profile() const override { return profile; }
    bool send_server(const QJsonObject& msg) override
    {
        // Recorded even when the link is down, so `sent` holds attempts and the return value tells
        // whether one got through.
        sent.append(msg);
        return link;
    }
};

// The queue screen over a window of its own, with the frame clock and the monotonic time in
// the test's hands.
class QueueScreenTest : public ::testing::Test {
public:
    void SetUp() override
    {
        platform::Fonts::apply();
        make();
    }

    void make(QSize size = {1280, 720}, bool with_account = true)
    {
        // The screen is a child of the window and holds the account pointer, so it goes before
        // both are replaced; a window destroyed first would delete the screen under its
        // unique_ptr.
        screen.reset();
        window = std::make_unique<QWidget>();
        window->resize(size);
        account = with_account ? std::make_unique<QueueAccount>() : nullptr;
        screen = std::make_unique<PartyOnlineUi>(window.get());
        screen->setup(account.get(), &clock, [this] { return now_ms; });
        bots = std::make_unique<QSignalSpy>(screen.get(), &PartyOnlineUi::bots_chosen);
        window->show();
        settle();
    }

    void TearDown() override
    {
        bots.reset();
        screen.reset();
        window.reset();
    }

    // Lets the screen's end-of-frame layout run.
    void settle()
    {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // `seconds` of waiting, a frame at a time of a quarter second.
    void wait_s(double seconds)
    {
        // Both time sources move together. The small margin absorbs rounding, so 30 seconds takes
        // 120 frames; a length between quarters is rounded up.
        for (double t = 0; t < seconds - 1e-9; t += 0.25) {
            now_ms += 250;
            clock.step(0.25);
        }
        settle();
    }

    void deliver(const QJsonObject& msg)
    {
        screen->on_message(msg);
        settle();
    }

    template <class T = QWidget>
    T* find(const char* name) const
    {
        return screen->findChild<T*>(QString::fromLatin1(name));
    }
    QString text(const char* name) const
    {
        auto* label = find<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    bool shown(const char* name) const
    {
        auto* w = find(name);
        // isVisibleTo asks whether the widget would show if the screen did, so it also works while
        // the screen itself is hidden.
        return w && w->isVisibleTo(screen.get());
    }
    void press(const char* name)
    {
        auto* b = find<QAbstractButton>(name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isVisible()) << name;
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        settle();
    }
    QStringList sent_types() const
    {
        QStringList out;
        if (account)
            for (const QJsonObject& m : account->sent) out << m.value("type").toString();
        return out;
    }

    platform::FrameClock clock;
    qint64 now_ms = 1000000;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<QueueAccount> account;
    std::unique_ptr<PartyOnlineUi> screen;
    std::unique_ptr<QSignalSpy> bots;
};

}  // namespace party::testing
