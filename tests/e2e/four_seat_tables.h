// Four whole stages against the real stand-in process, for the end-to-end tests of the
// online card tables: the stand-in with a test's table settings, the devices and their
// sign-up, their frames and clicks through the window. Each test keeps its own queueing and
// play.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "account/account_service.h"
#include "account/account_ui.h"
#include "party/party_online_ui.h"
#include "platform/data_dir.h"
#include "stage/client_root.h"
#include "standin_process.h"

namespace account::e2e {

class FourSeatTables : public ::testing::Test {
protected:
    using Stage = stage::Stage;
    static constexpr char PASSWORD[] = "segredo123";

    void SetUp() override
    {
        // Nothing of an earlier test's devices (a stored session above all) reaches these.
        QDir(platform::DataDir::path()).removeRecursively();
        qputenv("VELDOR_COUNTDOWN", "0");
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
    }
    void TearDown() override
    {
        each_frame = nullptr;
        devices.clear();
        standin.stop();
        qunsetenv("VELDOR_COUNTDOWN");
    }

    // The stand-in with `limits` (the lines of its [limits] section) in a config file.
    void start_standin(const char* cfg_name, const QByteArray& limits)
    {
        ASSERT_TRUE(cfg_dir.isValid());
        const QString cfg = cfg_dir.filePath(QString::fromLatin1(cfg_name));
        QFile f(cfg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[limits]\n" + limits);
        f.close();
        ASSERT_TRUE(standin.start(0, 0, {QStringLiteral("--config"), cfg}));
    }

    // `count` devices, each signing up as `<email><i>@veldor.test` / `<nick><i>`, until every
    // one has a profile.
    void sign_up(int count, const char* email, const char* nick)
    {
        for (int i = 0; i < count; ++i) devices.push_back(device());
        for (int i = 0; i < count; ++i) {
            stage::ClientRoot& s = *devices[i];
            if (s.account_ui->is_open()) s.account_ui->hide_ui();
            s.account->sign_up(QStringLiteral("%1%2@veldor.test").arg(QLatin1String(email)).arg(i),
                               PASSWORD, QStringLiteral("%1%2").arg(QLatin1String(nick)).arg(i));
        }
        ASSERT_TRUE(run([&] {
            for (auto& s : devices)
                if (!s->account->has_profile()) return false;
            return true;
        }));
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

    // Every device's frames until `done`: the clocks run `speed` times faster than real time
    // (the screens' phases then pass quickly), the server keeps its own time.
    bool run(const std::function<bool()>& done, int timeout_ms = 30000, double speed = 1.0)
    {
        QElapsedTimer t;
        t.start();
        qint64 last = 0;
        while (t.elapsed() < timeout_ms) {
            if (done()) return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(frame_sleep_ms);
            const qint64 now = t.elapsed();
            const double delta =
                std::min(0.1, double(std::max<qint64>(1, now - last)) / 1000.0 * speed);
            for (auto& s : devices)
                if (s) s->stage()->clock.step(delta);
            if (each_frame) each_frame();
            last = now;
        }
        return done();
    }

    // Whether every device's queue screen has closed and its screen (`of` it) is in a game at
    // an online table.
    template <class Screen>
    bool all_at_table(Screen* (*of)(stage::ClientRoot&)) const
    {
        for (const auto& s : devices) {
            Screen* ui = of(*s);
            if (s->party_online->is_open() || !ui->online || ui->mode != QLatin1String("game"))
                return false;
        }
        return true;
    }

    // A click through the stage's window at a widget's centre: a covered widget fails.
    static void click(stage::ClientRoot& c, QWidget* w)
    {
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        const QPoint at = w->mapTo(c.stage(), w->rect().center());
        QWidget* under = c.stage()->childAt(at);
        ASSERT_TRUE(under == w || w->isAncestorOf(under))
            << w->objectName().toStdString() << " is covered by "
            << (under ? under->metaObject()->className() : "nothing");
        QTest::mouseClick(c.stage()->windowHandle(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    static QAbstractButton* button(QWidget* root, const char* text)
    {
        for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text() == QString::fromUtf8(text)) return b;
        return nullptr;
    }

    StandinProcess standin;
    QTemporaryDir cfg_dir;
    std::vector<std::unique_ptr<stage::ClientRoot>> devices;
    std::function<void()> each_frame;
    // The pause in each frame of `run`.
    int frame_sleep_ms = 2;
};

}  // namespace account::e2e
