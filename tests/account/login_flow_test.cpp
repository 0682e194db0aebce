/*
 * Drives the real account service and the overlay together, with both on one frame clock that the
 * test steps. SetUp() starts the server first, because the service's options are made from the
 * running server, and only then builds the overlay on the configured service. The test acts
 * through captions and field keys, and steps frames in one place, the wait for the sign-up to
 * finish. The other page changes are checked straight after the call or click that causes them.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

#include "account/account_service.h"
#include "account/account_ui.h"
#include "account/login_skin.h"
#include "platform/frame_clock.h"
#include "standin/standin_server.h"
#include "standin_account.h"
#include "real_time_frames.h"

namespace {

// The whole road through the overlay's own buttons, against the stand-in's auth service and
// game server on free loopback ports: sign up with a name, have the profile made, look at the
// account and sign out.
class LoginFlowTest : public ::testing::Test {
protected:
    // The order matters at tear-down, which runs backwards: the window deletes the overlay, its
    // child, before the service goes, the service goes before the clock and the server, and the
    // folder is removed last.
    QTemporaryDir dir;
    std::unique_ptr<standin::StandinServer> server;
    platform::FrameClock clock;
    account::AccountService account;
    QWidget window;
    account::AccountUi* ui = nullptr;

    // A failed ASSERT here ends the set-up and keeps the test body from running, so the body can
    // rely on a started server and a non-null ui.
    void SetUp() override
    {
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
        ASSERT_TRUE(dir.isValid());
        standin::StandinConfig c = test_support::quick_standin_config(dir.path());
        server = std::make_unique<standin::StandinServer>(c);
        const auto started = server->start();
        ASSERT_TRUE(started) << started.error();

        account::AccountService::Options o = test_support::standin_account_options(*server);
        account.setup(o, &clock);

        window.resize(1280, 720);
        ui = new account::AccountUi(&window);
        ui->setup(&account, {.clock = &clock});
        window.show();
    }

    // Gives up after max frames, so a sign-up that never finishes fails the test instead of
    // hanging it.
    bool frames_until(const std::function<bool()>& done, int max = 1500)
    {
        return test_support::stepped_frames_until(clock, done, max);
    }

    QAbstractButton* button(const QString& text) const
    {
        for (QAbstractButton* b : ui->findChildren<QAbstractButton*>())
            if (b->text() == text && !b->isHidden()) return b;
        return nullptr;
    }
    bool press(const QString& text) const
    {
        QAbstractButton* b = button(text);
        if (b) b->click();
        return b != nullptr;
    }
    void type(const QString& key, const QString& text) const
    {
        ui->field(key)->line->setText(text);
    }
};

TEST_F(LoginFlowTest, SignUpCreateProfileAndSignOut)
{
    ui->open();
    ASSERT_EQ(ui->page(), QStringLiteral("login"));
    ASSERT_TRUE(press(QStringLiteral("Criar conta")));
    ASSERT_EQ(ui->page(), QStringLiteral("signup"));
    type(QStringLiteral("nickname"), QStringLiteral("Tester_1"));
    type(QStringLiteral("email"), QStringLiteral("tester@veldor.com"));
    type(QStringLiteral("password"), QStringLiteral("segredo123"));
    // Without this tick the create button would only show the terms message, and no sign-up would
    // begin.
    ui->terms_check()->click();
    // Both spies must exist before the press, since a QSignalSpy counts only what is emitted after
    // it is made.
    QSignalSpy closed(ui, &account::AccountUi::closed);
    QSignalSpy created(&account, &account::AccountService::profile_created);
    ASSERT_TRUE(press(QStringLiteral("CRIAR CONTA")));

    // Signed up and signed in, the name kept from the sign-up becomes the profile, and the
    // overlay closes by itself.
    ASSERT_TRUE(frames_until([&] { return closed.count() > 0; })) << ui->page().toStdString()
                                                                   << " / "
                                                                   << ui->status_line()->text().toStdString();
    EXPECT_TRUE(account.has_profile());
    EXPECT_EQ(account.nickname(), QStringLiteral("Tester_1"));
    EXPECT_EQ(created.count(), 1);
    EXPECT_FALSE(ui->is_open());

    ui->open();
    ASSERT_EQ(ui->page(), QStringLiteral("account"));
    bool named = false;
    // The search covers the whole overlay, so hidden lines are skipped: the name has to be on a
    // line that is not put away.
    for (auto* line : ui->findChildren<account::TextLine*>())
        if (!line->isHidden() && line->text() == QStringLiteral("Jogador: Tester_1")) named = true;
    EXPECT_TRUE(named);
    EXPECT_NE(button(QStringLiteral("ALTERAR SENHA")), nullptr);  // an e-mail account

    ASSERT_TRUE(press(QStringLiteral("SAIR DA CONTA")));
    // No frames are stepped after the press, so signing out has to change the page, the message
    // and the session within the click itself.
    EXPECT_EQ(ui->page(), QStringLiteral("login"));
    EXPECT_EQ(ui->status_line()->text(), QStringLiteral("Você saiu da conta."));
    EXPECT_FALSE(account.signed_in());
    EXPECT_TRUE(ui->is_open());
}

}  // namespace
