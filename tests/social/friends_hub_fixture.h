#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QWidget>
#include <memory>

#include "../friends/friends_account.h"
#include "friends/dm_service.h"
#include "friends/friends_service.h"
#include "online/session.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "profile/player_portrait.h"
#include "social/social_ui.h"
#include "ui_kit/mobile_layout.h"

// The friends hub on a window of its own, drawn from the real friends service, which the
// test feeds the server's messages through a session; the account is a fake that records
// what is sent.
namespace friends_hub_test {

inline QJsonObject person(const char* uid, const char* nick, const char* presence = nullptr,
                          int unread = 0)
{
    QJsonObject p{{"user_id", uid},
                  {"nickname", nick},
                  {"avatar_id", "warrior"},
                  {"badge", ""},
                  {"title", ""},
                  {"frame", "liga"},
                  {"league", "ouro"},
                  {"avatar_url", QJsonValue()}};
    if (presence) p.insert("presence", presence);
    if (unread) p.insert("unread", unread);
    return p;
}

inline QJsonObject list(const QJsonArray& friends, const QJsonArray& received = {},
                        const QJsonArray& sent = {}, const QJsonArray& blocked = {})
{
    return {{"type", "social_list"}, {"friends", friends}, {"received", received},
            {"sent", sent},          {"blocked", blocked}, {"presence_epoch", "e1"}};
}

// Pictures of the avatars without the packaged art: a plain disc of a colour per id.
inline QImage avatar_picture(const QString& id)
{
    QImage img(96, 96, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(0x2a, 0x3a, 0x5a));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const uint h = qHash(id);
    p.setBrush(QColor::fromHsv(int(h % 360), 120, 210));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(18, 10, 60, 60));
    p.drawRoundedRect(QRectF(10, 62, 76, 40), 20, 20);
    return img;
}

// A window of that size on a night-blue ground in place of the home, so the shade reads as it
// does in the game.
inline std::unique_ptr<QWidget> ground_window(QSize size)
{
    auto window = std::make_unique<QWidget>();
    window->resize(size);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, QColor(0x31, 0x4a, 0x3c));
    window->setPalette(pal);
    window->setAutoFillBackground(true);
    return window;
}

// The layout of a phone, or of the desktop.
inline std::unique_ptr<ui_kit::MobileLayout> test_layout(bool phone)
{
    auto layout = std::make_unique<ui_kit::MobileLayout>();
    layout->setup(phone ? QStringList{QString::fromLatin1(ui_kit::MobileLayout::MOBILE_TEST_ARG)}
                        : QStringList{},
                  ui_kit::PlatformTags{}, nullptr);
    return layout;
}

class FriendsHubTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::Fonts::apply(); }

    void SetUp() override { make(QSize(1920, 1080), false); }

    // A fresh hub on a window of that size, the phone layout on or off.
    void make(QSize size, bool phone)
    {
        hub.reset();
        window = ground_window(size);
        layout = test_layout(phone);
        if (!service) {
            service = std::make_unique<friends::FriendsService>();
            service->setup(session, &account);
            dms = std::make_unique<friends::DmService>();
            dms->setup(session, &account, service.get());
        }
        // The stage is on screen before it sets its services up.
        window->show();
        hub = std::make_unique<social::SocialUi>();
        hub->setup(service.get(), &account, avatar_picture, {hub_pictures, &clock, layout.get()},
                   window.get());
        hub->set_dms(dms.get());
        QCoreApplication::processEvents();
    }

    void signed_in()
    {
        account.sign_in_as("me");
        account.sent.clear();
    }
    void deliver(const QJsonObject& msg) { session.deliver(msg); }
    void step(double seconds, double delta = 0.05)
    {
        for (double t = 0; t < seconds - 1e-9; t += delta) clock.step(delta);
    }
    template <class T = QWidget>
    T* find(const QString& name) const
    {
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisibleTo(window.get())) return w;
        return nullptr;
    }
    // The visible button of that text, or null.
    QAbstractButton* button(const QString& text) const
    {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->text() == text && b->isVisibleTo(window.get())) return b;
        return nullptr;
    }
    // Every visible label's text, in tree order.
    QStringList texts() const
    {
        QStringList out;
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->isVisibleTo(window.get()) && !l->text().isEmpty()) out << l->text();
        return out;
    }
    QStringList types_sent() const { return account.types_sent(); }
    void settle()
    {
        QCoreApplication::processEvents();
        clock.step(0.016);
        QCoreApplication::processEvents();
    }

    online::Session session;
    friends::testing::FriendsAccount account;
    platform::FrameClock clock;
    std::unique_ptr<friends::FriendsService> service;
    std::unique_ptr<friends::DmService> dms;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<ui_kit::MobileLayout> layout;
    profile::PortraitHub* hub_pictures = nullptr;
    std::unique_ptr<social::SocialUi> hub;
};

}  // namespace friends_hub_test
