// Two whole stages against the real stand-in process, for the end-to-end tests where two
// players meet: the devices, their frames, clicks through the window and the new player's
// first steps. Each test keeps its own environment and waits.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QTest>
#include <functional>
#include <memory>

#include "account/account_service.h"
#include "account/account_ui.h"
#include "real_time_frames.h"
#include "stage/client_root.h"
#include "standin_process.h"

namespace account::e2e {

struct Player {
    const char* email;
    const char* nickname;
};

class TwoDevices : public ::testing::Test {
protected:
    static constexpr char PASSWORD[] = "segredo123";

    StandinProcess standin;
    std::unique_ptr<stage::ClientRoot> ana;
    std::unique_ptr<stage::ClientRoot> beto;

    // After the test's own environment is set: the stand-in, then both devices, so neither
    // signs in before the other exists.
    void start_devices()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
        ASSERT_TRUE(standin.start());
        ana = device();
        beto = device();
    }
    void TearDown() override
    {
        beto.reset();
        ana.reset();
        standin.stop();
    }

    std::unique_ptr<stage::ClientRoot> device()
    {
        stage::StageOptions options;
        options.run_clock = false;
        options.threads = false;
        options.home_ambience = false;
        options.quit = [] {};
        stage::ClientRoot* made = nullptr;
        options.make_account = [this, &made](online::Session* session) {
            auto* a = new account::AccountService;
            a->setup(standin.client_options(), &made->stage()->clock, session);
            return a;
        };
        auto s = std::make_unique<stage::ClientRoot>(options);
        made = s.get();
        s->stage()->resize(1600, 900);
        s->stage()->show();
        s->start();
        return s;
    }

    // Both devices' frames at the pace of real time, until `done`.
    bool frames_until(const std::function<bool()>& done, int timeout_ms = 20000)
    {
        return test_support::frames_until({ana ? &ana->stage()->clock : nullptr, beto ? &beto->stage()->clock : nullptr},
                                          done, timeout_ms);
    }

    static void sign_up(stage::ClientRoot& s, const char* email, const char* nickname)
    {
        if (s.account_ui->is_open()) s.account_ui->hide_ui();
        s.account->sign_up(QString::fromLatin1(email), QString::fromLatin1(PASSWORD),
                           QString::fromLatin1(nickname));
    }
    static void sign_up(stage::ClientRoot& s, const Player& p) { sign_up(s, p.email, p.nickname); }

    // A new player is offered a first rival over the home a little later; both pass, so the
    // question never comes over a click of the test.
    void pass_first_rival()
    {
        const QString skip = QStringLiteral("PULAR, IR PARA O MENU");
        // Both devices are watched at once: on a loaded machine the two questions come late and
        // in either order.
        bool passed[2] = {false, false};
        frames_until(
            [&] {
                stage::ClientRoot* devices[2] = {ana.get(), beto.get()};
                for (int i = 0; i < 2; ++i) {
                    if (passed[i]) continue;
                    if (QAbstractButton* b = button(devices[i]->stage(), skip)) {
                        click(*devices[i], b);
                        passed[i] = true;
                    }
                }
                return passed[0] && passed[1];
            },
            10000);
    }

    // A click on the stage's window at a widget's centre, so whatever lies above decides who
    // takes it; a covered widget fails the test.
    static void click(stage::ClientRoot& c, QWidget* w)
    {
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        const QPoint at = w->mapTo(c.stage(), w->rect().center());
        QWidget* under = c.stage()->childAt(at);
        ASSERT_TRUE(under == w || w->isAncestorOf(under))
            << w->objectName().toStdString() << " is covered by "
            << (under ? under->objectName().toStdString() + " " + under->metaObject()->className() +
                            " in " +
                            (under->parentWidget()
                                 ? under->parentWidget()->objectName().toStdString() + " " +
                                       under->parentWidget()->metaObject()->className()
                                 : "")
                      : "nothing")
            << covering_text(c.stage(), under);
        QTest::mouseClick(c.stage()->windowHandle(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    // What the widget in the way says, so a failure tells which notice or modal came up.
    static std::string covering_text(QWidget* window, QWidget* under)
    {
        QWidget* top = under;
        while (top && top->parentWidget() && top->parentWidget() != window) top = top->parentWidget();
        std::string text;
        if (!top) return text;
        for (QLabel* label : top->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                text += " \"" + label->text().toStdString() + "\"";
        return text;
    }
    // The first visible widget of `name` under `root`.
    template <class T = QWidget>
    static T* shown(QWidget* root, const char* name)
    {
        for (T* w : root->findChildren<T*>(QString::fromLatin1(name)))
            if (w->isVisible()) return w;
        return nullptr;
    }
    // The visible button under `root` that reads `text`.
    static QAbstractButton* button(QWidget* root, const QString& text)
    {
        if (!root) return nullptr;
        for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text() == text) return b;
        return nullptr;
    }
};

}  // namespace account::e2e
