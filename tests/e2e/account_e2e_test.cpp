#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <tuple>

#include "account/session_file.h"
#include "standin_process.h"

namespace account {
namespace {

using e2e::run_until;
using e2e::StandinProcess;

// Empties both stored tokens, so a test neither resumes an account nor reuses a guest left by an
// earlier run.
void forget_device()
{
    SessionFile("account_session.cfg", "session", "refresh_token").write("");
    SessionFile("guest_session.cfg", "guest", "token").write("");
}

// An empty spy gives an empty string, so failure messages can call this even when no signal came;
// last() on an empty list would be invalid.
QString last_text(const QSignalSpy& spy, int index = 0)
{
    return spy.isEmpty() ? QString() : spy.last().at(index).toString();
}

QByteArray small_png()
{
    QImage image(32, 32, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels; filling it makes the uploaded bytes the same on every
    // run.
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The system browser, played by the test: it opens the authorize page, picks the test Google
// account on the stand-in's consent page and follows the redirects to the game server.
class TestBrowser {
public:
    // The final status after the redirects, or 0.
    int sign_in(const QUrl& authorize, const QString& email)
    {
        // The empty second argument makes this a GET. The page carries a hidden "request" value
        // that must go back with the form; without it there is nothing to approve, and the result
        // is 0.
        const auto [status, page, location] = fetch(authorize, {});
        const QRegularExpression field(QStringLiteral("name=\"request\" value=\"([^\"]+)\""));
        const auto match = field.match(QString::fromUtf8(page));
        if (status != 200 || !match.hasMatch()) return 0;
        QUrlQuery form;
        form.addQueryItem("request", match.captured(1));
        form.addQueryItem("email", email);
        form.addQueryItem("action", "allow");
        QUrl consent = authorize;
        // Scheme, host and port stay those of the authorize address; only the path changes, and
        // the old query is dropped.
        consent.setPath("/auth/v1/consent");
        consent.setQuery(QString());
        auto answer = fetch(consent, form.toString(QUrl::FullyEncoded).toUtf8());
        // Integer division picks out the redirects: 302 / 100 is 3 and goes on, 200 / 100 is 2 and
        // stops. After five hops the last 3xx status is returned, so a redirect loop fails the
        // caller's check for 200. Resolving against the consent address lets Location be relative.
        for (int hops = 0; hops < 5 && std::get<0>(answer) / 100 == 3; ++hops)
            answer = fetch(consent.resolved(QUrl(std::get<2>(answer))), {});
        return std::get<0>(answer);
    }

private:
    std::tuple<int, QByteArray, QString> fetch(const QUrl& url, const QByteArray& post)
    {
        QNetworkRequest request(url);
        // Redirects are left to sign_in, which needs to see each 3xx status and its Location
        // header.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        // A null body, not merely an empty one, selects GET.
        QNetworkReply* reply = post.isNull() ? _net.get(request) : _net.post(request, post);
        testing_wait(reply);
        // Without an HTTP answer the attribute is an invalid QVariant and toInt gives 0, which
        // sign_in treats as a failure.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray body = reply->readAll();
        const QString location = QString::fromUtf8(reply->rawHeader("Location"));
        reply->deleteLater();
        return {status, body, location};
    }
    // Waits by processing events for up to five seconds; the reply makes no progress while the
    // event loop stands still.
    static void testing_wait(QNetworkReply* reply)
    {
        // The caller's checks on the reply's status fail loudly if it never finished.
        (void)QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000);
    }
    // Shared by all fetches of one sign-in, so cookies set by one page are sent with the next
    // request.
    QNetworkAccessManager _net;
};

class AccountEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        forget_device();
        // A fatal failure here makes GoogleTest skip the test body.
        ASSERT_TRUE(standin.start());
    }
    StandinProcess standin;
};

TEST_F(AccountEndToEnd, SignUpSignInNicknameChangeAndRestartThroughRefresh)
{
    const QString email = QStringLiteral("ana.e2e@veldor.test");
    {
        AccountService account;
        account.setup(standin.client_options());
        ASSERT_TRUE(account.configured());
        QSignalSpy notices(&account, &AccountService::notice);
        QSignalSpy created(&account, &AccountService::profile_created);
        // Sign-up: the typed name becomes the profile by itself once the server asks for one.
        account.sign_up(email, "segredo123", QStringLiteral("Ana_E2E\u200B"));
        ASSERT_TRUE(run_until(account, [&] { return account.has_profile(); }))
            << last_text(notices).toStdString();
        // The typed name ended in a zero-width space (U+200B), which must not survive into the
        // profile.
        EXPECT_EQ(account.nickname(), "Ana_E2E");
        EXPECT_EQ(created.size(), 1);
        EXPECT_TRUE(account.socket_open());
        EXPECT_TRUE(account.server_ready());

        // The name check and change, then the 30-day lock.
        QSignalSpy checked(&account, &AccountService::nickname_checked);
        QSignalSpy renamed(&account, &AccountService::nickname_changed);
        QSignalSpy failed(&account, &AccountService::nickname_failed);
        ASSERT_TRUE(account.check_nickname("Rainha_E2E"));
        ASSERT_TRUE(run_until(account, [&] { return !checked.isEmpty(); }));
        EXPECT_TRUE(checked.last().at(1).toBool());
        ASSERT_TRUE(account.change_nickname("Rainha_E2E"));
        ASSERT_TRUE(run_until(account, [&] { return account.nickname() == "Rainha_E2E"; }));
        ASSERT_EQ(renamed.size(), 1);
        EXPECT_FALSE(account.nickname_next_change_at().isEmpty());
        // The call still returns true; the refusal arrives later through nickname_failed, with its
        // code as the first argument.
        ASSERT_TRUE(account.change_nickname("Outra_E2E"));
        ASSERT_TRUE(run_until(account, [&] { return !failed.isEmpty(); }));
        EXPECT_EQ(failed.last().at(0).toString(), "nickname_cooldown");
        EXPECT_FALSE(failed.last().at(2).toString().isEmpty());
    }
    // A new run of the client on this device: the stored refresh token signs it back in.
    {
        AccountService account;
        account.setup(standin.client_options());
        // Checked before any events run: setup itself must have found the stored token.
        EXPECT_TRUE(account.account_pending());
        ASSERT_TRUE(run_until(account, [&] { return account.has_profile(); }));
        EXPECT_EQ(account.nickname(), "Rainha_E2E");
        EXPECT_EQ(account.email(), email);

        QSignalSpy notices(&account, &AccountService::notice);
        account.sign_out();
        // No wait comes before this check, so sign_out has to emit its notice before it returns.
        EXPECT_EQ(last_text(notices), "Você saiu da conta.");
        EXPECT_FALSE(account.signed_in());
        EXPECT_TRUE(account.socket_open());
        EXPECT_EQ(SessionFile("account_session.cfg", "session", "refresh_token").read(), "");

        account.sign_in(email, "senha-errada");
        // The sign-out notice was the first, so the refused password makes two.
        ASSERT_TRUE(run_until(account, [&] { return notices.size() == 2; }));
        EXPECT_EQ(last_text(notices), "E-mail ou senha incorretos.");
        account.sign_in(email, "segredo123");
        ASSERT_TRUE(run_until(account, [&] { return account.has_profile(); }));
    }
}

TEST_F(AccountEndToEnd, GuestPlayAvatarLookAndDeletion)
{
    AccountService account;
    account.setup(standin.client_options());
    account.ensure_online(true);
    ASSERT_TRUE(run_until(account, [&] { return account.guest_ready(); }));
    EXPECT_FALSE(account.display_name().isEmpty());
    const QString guest_token = SessionFile("guest_session.cfg", "guest", "token").read();
    EXPECT_FALSE(guest_token.isEmpty());

    account.sign_up("bia.e2e@veldor.test", "segredo123", "Bia_E2E");
    ASSERT_TRUE(run_until(account, [&] { return account.has_profile(); }));

    QSignalSpy avatar(&account, &AccountService::avatar_saved);
    ASSERT_TRUE(account.upload_avatar(small_png()));
    ASSERT_TRUE(run_until(account, [&] { return !avatar.isEmpty(); }));
    EXPECT_FALSE(avatar.last().at(0).toString().isEmpty());
    // Waited for separately, as the address may be updated after avatar_saved.
    ASSERT_TRUE(run_until(account, [&] { return !account.avatar_url().isEmpty(); }));
    ASSERT_TRUE(account.clear_avatar());
    ASSERT_TRUE(run_until(account, [&] { return avatar.size() == 2; }));
    EXPECT_EQ(avatar.last().at(0).toString(), "");

    // A look the player does not own is refused by the server.
    QSignalSpy look_failed(&account, &AccountService::cosmetics_failed);
    ASSERT_TRUE(account.set_cosmetics({{"frame", "fundador"}}));
    ASSERT_TRUE(run_until(account, [&] { return !look_failed.isEmpty(); }));
    EXPECT_EQ(look_failed.last().at(2).toString(), "frame");

    // Deletion: the service signs out and goes on as the guest.
    QSignalSpy deleted(&account, &AccountService::account_deleted);
    // The confirmation is typed in lower case although the profile is Bia_E2E, so case must not
    // matter.
    ASSERT_TRUE(account.delete_account("bia_e2e"));
    ASSERT_TRUE(run_until(account, [&] { return !account.signed_in(); }));
    ASSERT_TRUE(run_until(account, [&] { return account.guest_ready(); }));
    EXPECT_EQ(deleted.size(), 1);
    account.sign_in("bia.e2e@veldor.test", "segredo123");
    QSignalSpy notices(&account, &AccountService::notice);
    ASSERT_TRUE(run_until(account, [&] { return !notices.isEmpty(); }));
    // The right password now gets the wrong-password text, which shows the account is gone.
    EXPECT_EQ(last_text(notices), "E-mail ou senha incorretos.");
}

TEST_F(AccountEndToEnd, GoogleSignInThroughTheSystemBrowserAndPasswordRecovery)
{
    AccountService account;
    QList<QUrl> opened;
    auto options = standin.client_options();
    // Records the address instead of opening a browser; returning true reports that it was opened.
    options.open_url = [&](const QUrl& url) {
        opened.append(url);
        return true;
    };
    account.setup(options);
    QSignalSpy notices(&account, &AccountService::notice);
    account.sign_in_google();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(last_text(notices), "Entre com o Google no navegador e volte para o app.");
    EXPECT_EQ(TestBrowser().sign_in(opened.first(), "davi.e2e@gmail.test"), 200);
    ASSERT_TRUE(run_until(
        account, [&] { return account.signed_in(); }, 15000))
        << last_text(notices).toStdString();
    EXPECT_EQ(last_text(notices), "Pronto! Você entrou com o Google.");
    EXPECT_EQ(account.provider(), "google");
    EXPECT_EQ(account.email(), "davi.e2e@gmail.test");
    // A new Google account still needs its name.
    ASSERT_TRUE(run_until(account, [&] { return account.server_ready(); }));
    // Read only after server_ready, because before that a missing profile may just mean the server
    // has not answered yet.
    EXPECT_TRUE(account.needs_nickname());
    account.create_profile("Davi_E2E");
    ASSERT_TRUE(run_until(account, [&] { return account.has_profile(); }));

    account.sign_out();
    account.recover("davi.e2e@gmail.test");
    ASSERT_TRUE(run_until(account, [&] { return !account.busy(); }));
    // The wording is conditional, so it does not reveal whether the address has an account.
    EXPECT_EQ(last_text(notices),
              "Se existir uma conta com este e-mail, enviamos um link para criar uma nova senha.");
}

}  // namespace
}  // namespace account
