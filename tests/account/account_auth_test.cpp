/*
 * Drives the account service against the rig's fake authentication and game servers, from password
 * sign-in to token refresh, sign-out and recovery. A test starts the rig, calls the service, then
 * runs frames until the reply has been handled, since HTTP and link replies arrive later while the
 * rig's clock is stepped by hand. Local refusals come back inside the call and need no frame.
 * Session files outlive a rig, so a restart is played by a second rig that reads what the first
 * one left, and the fixture clears both files before each test.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSignalSpy>

#include "account/session_file.h"
#include "account_rig.h"

namespace account {
namespace {

using testing::AccountRig;
using testing::FakeHttpServer;
using testing::HttpCall;

// Must use the same three arguments as the service does for its refresh token. If they part, the
// checks read another entry and SetUp leaves the real session in place.
SessionFile stored_session()
{
    return SessionFile("account_session.cfg", "session", "refresh_token");
}

class AccountAuth : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A session left by an earlier test would start a refresh in rig.start() and upset the
        // counts of requests.
        stored_session().write("");
        // A stored guest token opens the link at start-up, so it would add messages that a test
        // did not ask for.
        SessionFile("guest_session.cfg", "guest", "token").write("");
    }
    // Takes argument 0 of each notice in the order raised. Argument 1, true for the errors and
    // false for the plain message tested here, is checked apart.
    QStringList notice_texts(const QSignalSpy& spy)
    {
        QStringList out;
        for (const auto& args : spy) out.append(args.at(0).toString());
        return out;
    }
};

TEST_F(AccountAuth, SignInAdoptsTheSessionAndAuthenticatesOnTheLink)
{
    AccountRig rig;
    rig.start();
    ASSERT_TRUE(rig.account.configured());
    ASSERT_TRUE(rig.sign_in_and_wait());
    EXPECT_EQ(rig.account.user_id(), "u-1");
    EXPECT_EQ(rig.account.provider(), "email");
    EXPECT_EQ(rig.account.nickname(), "Ana");
    // The request carried the public key and the trimmed e-mail.
    const HttpCall call = rig.auth.calls_to("/auth/v1/token?grant_type=password").first();
    EXPECT_EQ(call.headers.value("apikey"), "pub-key");
    EXPECT_EQ(call.json().value("email").toString(), "ana@veldor.com");
    // The link is given the access token from the HTTP answer, while the refresh token goes only
    // to the session file here.
    EXPECT_EQ(rig.game.of_type("acct_auth").first().value("access_token").toString(), "acc-1");
    EXPECT_EQ(rig.logins, (QStringList{"email/start", "email/ok"}));
    // The refresh token is kept for the next run, in an owner-only file.
    EXPECT_EQ(stored_session().read(), "ref-1");
    EXPECT_FALSE(QFileInfo(stored_session().path()).permissions() & QFile::ReadOther);
    // The countdown is read a few frames after the token came, hence the half second of tolerance.
    // The test of a sleeping program moves the clock by 3500 s just to pass these 3480 s.
    EXPECT_NEAR(rig.account.refresh_in(), 3480.0, 0.5);
}

TEST_F(AccountAuth, SignInErrorsBecomePortugueseNotices)
{
    AccountRig rig;
    // Replaces the rig's own answers for every request, so no sign-in can succeed in this test.
    rig.auth.handler = [](const HttpCall&) {
        return FakeHttpServer::Answer{
            400, {{"error_code", "invalid_credentials"}, {"msg", "Invalid login credentials"}}};
    };
    rig.start();
    QSignalSpy notices(&rig.account, &AccountService::notice);
    // Refused before any request: the notice is there without running a frame, and the count of
    // one call at the end covers this attempt too.
    rig.account.sign_in("ana", "x");
    EXPECT_EQ(notice_texts(notices), QStringList{"Digite e-mail e senha."});
    rig.account.sign_in("ana@veldor.com", "segredo123");
    // Busy is set inside sign_in, before any answer. The repeated call below therefore leaves
    // neither a notice nor a request.
    EXPECT_TRUE(rig.account.busy());
    rig.account.sign_in("ana@veldor.com", "segredo123");  // ignored while busy
    // Two notices: the local refusal above and the translated answer of the service.
    ASSERT_TRUE(rig.frames_until([&] { return notices.size() == 2; }));
    EXPECT_EQ(notices.last().at(0).toString(), "E-mail ou senha incorretos.");
    EXPECT_TRUE(notices.last().at(1).toBool());
    EXPECT_EQ(rig.auth.calls.size(), 1);
    // The log entry joins the service's error code and the HTTP status, here invalid_credentials
    // and 400.
    EXPECT_EQ(rig.logins.last(), "email/error/invalid_credentials http_400");
}

TEST_F(AccountAuth, SignUpWaitingForConfirmationKeepsTheNameForTheNextSignIn)
{
    AccountRig rig;
    // The game server will report an account without a profile, which is what makes the service
    // look for a name to send.
    rig.account_state = QJsonObject{{"type", "acct_state"}, {"needs_nickname", true}};
    rig.auth.handler = [&rig](const HttpCall& call) -> std::optional<FakeHttpServer::Answer> {
        // The answer has an id but no tokens, so there is no session to adopt yet. Other requests
        // keep the rig's normal answers, which the later sign-in needs.
        if (call.target.startsWith("/auth/v1/signup"))
            return FakeHttpServer::Answer{200, {{"id", "u-1"}}};
        return rig.auth_answer(call);
    };
    rig.start();
    QSignalSpy notices(&rig.account, &AccountService::notice);
    // The spaces and the zero-width space U+200B exercise the cleaning: the notice shows the bare
    // address, and the name goes out as "Ana_1".
    rig.account.sign_up(" ana@veldor.com ", "segredo123", QStringLiteral("Ana\u200B_1"));
    ASSERT_TRUE(rig.frames_until([&] { return notices.size() == 1; }));
    EXPECT_EQ(notices.first().at(0).toString(),
              "Conta criada! Confirme pelo link enviado para ana@veldor.com e depois entre.");
    EXPECT_FALSE(notices.first().at(1).toBool());
    // The account state asks for a name: the sign-up name goes out by itself, cleaned.
    rig.account.sign_in("ana@veldor.com", "segredo123");
    // Waiting at the game server covers the whole chain: HTTP sign-in, acct_auth, the acct_state
    // reply and the profile request that follows from it.
    ASSERT_TRUE(
        rig.frames_until([&] { return !rig.game.of_type("acct_create_profile").isEmpty(); }));
    const QJsonObject create = rig.game.of_type("acct_create_profile").first();
    EXPECT_EQ(create.value("nickname").toString(), "Ana_1");
    EXPECT_EQ(create.value("avatar_id").toString(), "warrior");
    // set_terms_accepted was not called here, so the field is left out rather than sent empty.
    EXPECT_FALSE(create.contains("terms"));
}

TEST_F(AccountAuth, SignUpRefusalsBeforeAnyRequest)
{
    AccountRig rig;
    rig.start();
    QSignalSpy notices(&rig.account, &AccountService::notice);
    // Each call breaks one rule: an address without "@", a password of 5 characters where 8 are
    // needed, and a name of 2 where 3 are needed.
    rig.account.sign_up("x", "segredo123", "Ana");
    rig.account.sign_up("a@b.co", "curta", "Ana");
    rig.account.sign_up("a@b.co", "segredo123", "jo");
    EXPECT_EQ(notice_texts(notices), (QStringList{"Digite um e-mail válido.",
                                                  "A senha precisa ter pelo menos 8 caracteres.",
                                                  "O nome precisa ter entre 3 e 20 caracteres."}));
    EXPECT_TRUE(rig.auth.calls.isEmpty());
}

TEST_F(AccountAuth, RestartStaysSignedInThroughTheStoredRefreshToken)
{
    {
        // The inner scope destroys the first rig, so the session file is all that passes from one
        // run to the next.
        AccountRig rig;
        rig.start();
        ASSERT_TRUE(rig.sign_in_and_wait());
    }
    ASSERT_EQ(stored_session().read(), "ref-1");
    AccountRig rig;
    rig.start();
    // Refreshing: no link until the new token is in.
    EXPECT_TRUE(rig.account.account_pending());
    EXPECT_FALSE(rig.account.signed_in());
    // The profile comes over the link after authentication, so by then the refresh has been
    // answered and acct_auth sent.
    ASSERT_TRUE(rig.frames_until([&] { return rig.account.has_profile(); }));
    EXPECT_EQ(rig.auth.calls_to("/auth/v1/token?grant_type=refresh_token")
                  .first()
                  .json()
                  .value("refresh_token")
                  .toString(),
              "ref-1");
    EXPECT_EQ(rig.game.of_type("acct_auth").first().value("access_token").toString(), "acc-r");
    // The refresh brought a new refresh token, which has to replace the old one on disk or the
    // next start would present "ref-1" again.
    EXPECT_EQ(stored_session().read(), "ref-r");
}

// One answer to a refresh request: the HTTP status and whether the session must survive it.
struct RefreshCase {
    // Becomes the last part of the test's name, so googletest wants it unique and made of letters,
    // digits and underscores.
    const char* name;
    int status;
    bool stays;
};

// Deriving from AccountAuth brings its SetUp along, so every row starts without a stored session.
class RefreshFailure : public AccountAuth, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(RefreshFailure, OnlyARejectedTokenSignsOut)
{
    const RefreshCase& c = GetParam();
    AccountRig rig;
    // A lifetime of 100 s leaves a countdown of 30 s, short enough to run through in 60 steps of
    // half a second.
    rig.expires_in = 100;
    rig.start();
    ASSERT_TRUE(rig.sign_in_and_wait());
    EXPECT_NEAR(rig.account.refresh_in(), 30.0, 0.5);
    // Set after the sign-in and before the countdown ends, so that it meets the first refresh.
    rig.refresh_status = c.status;
    rig.run(30.0, 0.5);
    // Seeing the request is not enough, as its answer may still be on the way. The second half
    // waits for the outcome: signed out, or a new countdown set.
    ASSERT_TRUE(rig.frames_until([&] {
        return rig.auth.calls_to("/auth/v1/token?grant_type=refresh").size() == 1 &&
               (!rig.account.signed_in() || rig.account.refresh_in() > 0);
    }));
    EXPECT_EQ(rig.account.signed_in(), c.stays);
    // A kept session tries again in 15 s with the same stored token. The exact comparison works
    // because the wait stops as soon as the countdown is set, before another frame takes time off
    // it.
    if (c.stays) {
        EXPECT_DOUBLE_EQ(rig.account.refresh_in(), 15.0);
        EXPECT_EQ(stored_session().read(), "ref-1");
    } else {
        EXPECT_EQ(stored_session().read(), "");
        EXPECT_FALSE(rig.account.has_profile());
    }
}

// 503 and 429 say nothing about the token itself, so the session stays. 400 and 401 reject the
// token, and trying it again would not help.
INSTANTIATE_TEST_SUITE_P(Table, RefreshFailure,
                         ::testing::Values(RefreshCase{"ServiceDown", 503, true},
                                           RefreshCase{"Throttled", 429, true},
                                           RefreshCase{"InvalidGrant", 400, false},
                                           RefreshCase{"Unauthorised", 401, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountAuth, NoAnswerToARefreshKeepsTheSessionAndRetriesIn15Seconds)
{
    AccountRig rig;
    rig.expires_in = 60;
    rig.start();
    ASSERT_TRUE(rig.sign_in_and_wait());
    // The service goes away: the next refresh gets no answer at all.
    rig.auth.handler = [](const HttpCall&) -> std::optional<FakeHttpServer::Answer> {
        // No answer means that the fake server keeps the connection open in its held list until
        // the test deals with it.
        return std::nullopt;
    };
    rig.run(30.0, 0.5);
    ASSERT_TRUE(rig.frames_until([&] { return !rig.auth.held.isEmpty(); }))
        << rig.auth.calls.size() << " " << rig.account.refresh_in();
    // Every connection is dropped without an answer (the network stack may try again once).
    ASSERT_TRUE(rig.frames_until([&] {
        // Runs on each pass, since a repeated attempt by the network stack adds another held
        // connection that must be dropped too.
        for (auto& s : rig.auth.held)
            if (s) s->abort();
        rig.auth.held.clear();
        // The countdown is not above zero while the request is out, so a positive value shows that
        // the failure has been handled.
        return rig.account.refresh_in() > 0;
    }));
    EXPECT_DOUBLE_EQ(rig.account.refresh_in(), 15.0);
    EXPECT_TRUE(rig.account.signed_in());
}

TEST_F(AccountAuth, SignOutRacingARefreshStaysSignedOut)
{
    AccountRig rig;
    rig.expires_in = 60;
    rig.start();
    ASSERT_TRUE(rig.sign_in_and_wait());
    // Keeps the refresh answer back until release(), so that the sign-out can be placed between
    // request and answer.
    rig.hold_refresh = true;
    rig.run(30.0, 0.5);
    ASSERT_TRUE(rig.frames_until([&] { return rig.auth.held.size() == 1; }));
    QSignalSpy notices(&rig.account, &AccountService::notice);
    rig.account.sign_out();
    EXPECT_EQ(notices.first().at(0).toString(), "Você saiu da conta.");
    // Counted before the late answer arrives, so that a single acct_auth sent because of it would
    // show below.
    const qsizetype auths = rig.game.of_type("acct_auth").size();
    // The late answer is a complete session. Adopting it would sign the player in again and write
    // "ref-late" to disk.
    rig.auth.release({200, rig.session("acc-late", "ref-late")});
    // The expected result is that nothing happens, so there is no condition to wait for, only a
    // second of frames in which a wrong reaction could show.
    rig.run(1.0, 0.05);
    EXPECT_FALSE(rig.account.signed_in());
    EXPECT_EQ(rig.account.refresh_token(), "");
    EXPECT_EQ(stored_session().read(), "");
    EXPECT_EQ(rig.game.of_type("acct_auth").size(), auths);
    // The link stays, and the server heard the sign-out.
    EXPECT_TRUE(rig.account.socket_open());
    EXPECT_EQ(rig.game.of_type("acct_logout").size(), 1);
    ASSERT_TRUE(rig.frames_until([&] { return rig.auth.calls_to("/auth/v1/logout").size() == 1; }));
    // The logout request still carries the access token of the closed session, so that token has
    // to be taken before the session is cleared.
    EXPECT_EQ(rig.auth.calls_to("/auth/v1/logout").first().headers.value("authorization"),
              "Bearer acc-1");
}

TEST_F(AccountAuth, ARejectedTokenOnTheLinkIsRefreshedOnceThenShown)
{
    AccountRig rig;
    rig.auth.handler = [&rig](const HttpCall& call) -> std::optional<FakeHttpServer::Answer> {
        if (call.target.startsWith("/auth/v1/token?grant_type=password"))
            return FakeHttpServer::Answer{200, rig.session("bad-1", "ref-1")};
        if (call.target.startsWith("/auth/v1/token?grant_type=refresh_token"))
            return FakeHttpServer::Answer{200, rig.session("bad-2", "ref-2")};
        return rig.auth_answer(call);
    };
    rig.start();
    QSignalSpy notices(&rig.account, &AccountService::notice);
    rig.account.sign_in("ana@veldor.com", "segredo123");
    // The first rejection passes without a notice and leads to a refresh. Only the second one is
    // shown.
    ASSERT_TRUE(rig.frames_until([&] { return notices.size() == 1; }, 600));
    EXPECT_EQ(notices.first().at(0).toString(), "Token inválido.");
    const auto auths = rig.game.of_type("acct_auth");
    // Exactly two attempts: a third would mean that rejection and refresh can go round in a loop.
    ASSERT_EQ(auths.size(), 2);
    EXPECT_EQ(auths.at(1).value("access_token").toString(), "bad-2");
}

TEST_F(AccountAuth, DeletionIsPassedOnBeforeSigningOutAndSuspensionAfter)
{
    AccountRig rig;
    rig.start();
    rig.account.ensure_online(true);  // a guest link was wanted once
    ASSERT_TRUE(rig.sign_in_and_wait());
    // Records signed_in() at the moment each signal is raised, which tells whether listeners still
    // see the account. The deletion adds true, the suspension false.
    QList<bool> signed_when;
    QObject::connect(&rig.account, &AccountService::account_deleted, &rig.account,
                     [&] { signed_when.append(rig.account.signed_in()); });
    QObject::connect(&rig.account, &AccountService::account_suspended, &rig.account,
                     [&] { signed_when.append(rig.account.signed_in()); });
    QSignalSpy notices(&rig.account, &AccountService::notice);
    rig.game.send({{"type", "acct_deleted"}});
    // The deletion signal comes while still signed in, so the sign-out after it has to be awaited
    // separately.
    ASSERT_TRUE(
        rig.frames_until([&] { return signed_when.size() == 1 && !rig.account.signed_in(); }));
    EXPECT_EQ(signed_when, QList<bool>{true});
    EXPECT_EQ(notices.last().at(0).toString(),
              "Conta excluída. Você pode continuar jogando como convidado.");
    // Signed out, the link goes on as the guest.
    ASSERT_TRUE(rig.frames_until([&] { return rig.account.guest_ready(); }));

    ASSERT_TRUE(rig.sign_in_and_wait());
    rig.game.send({{"type", "acct_suspended"}, {"message", "Conta suspensa por denúncias."}});
    ASSERT_TRUE(rig.frames_until([&] { return signed_when.size() == 2; }));
    EXPECT_EQ(signed_when, (QList<bool>{true, false}));
    // The server's own message is placed before the fixed sentence.
    EXPECT_EQ(notices.last().at(0).toString(),
              "Conta suspensa por denúncias. Você pode continuar jogando como convidado.");
    EXPECT_TRUE(notices.last().at(1).toBool());
}

TEST_F(AccountAuth, PasswordUpdateChecksTheAnsweredAccount)
{
    AccountRig rig;
    int put_status = 200;
    QString put_id = "u-1";
    // Captures by reference, so that changing put_id further down changes the next answer without
    // a new handler.
    rig.auth.handler = [&](const HttpCall& call) -> std::optional<FakeHttpServer::Answer> {
        if (call.method == "PUT") return FakeHttpServer::Answer{put_status, {{"id", put_id}}};
        return rig.auth_answer(call);
    };
    rig.start();
    QSignalSpy notices(&rig.account, &AccountService::notice);
    // Refused at once for want of a session, as is the pair of differing passwords after the
    // sign-in. Neither needs a frame.
    rig.account.update_password("segredo123");
    EXPECT_EQ(notices.last().at(0).toString(), "Entre na sua conta para definir uma senha.");
    ASSERT_TRUE(rig.sign_in_and_wait());
    rig.account.update_password("segredo123", "segredo124");
    EXPECT_EQ(notices.last().at(0).toString(), "As senhas não conferem.");
    rig.account.update_password("segredo123");
    ASSERT_TRUE(rig.frames_until([&] { return !rig.account.busy(); }));
    EXPECT_EQ(notices.last().at(0).toString(),
              "Senha salva. Agora você também pode entrar com e-mail e senha.");
    // The status stays 200, but the answer now names another account than the signed-in "u-1".
    // Success therefore depends on the id as well.
    put_id = "u-2";
    rig.account.update_password("segredo123");
    ASSERT_TRUE(rig.frames_until([&] { return !rig.account.busy(); }));
    EXPECT_EQ(notices.last().at(0).toString(),
              "Resposta inesperada do serviço de contas. A senha não foi confirmada.");
}

TEST_F(AccountAuth, RecoveryDoesNotTellWhetherTheAccountExists)
{
    AccountRig rig;
    // The same empty 200 for every address, so the notice can only be worded as a possibility.
    rig.auth.handler = [](const HttpCall&) { return FakeHttpServer::Answer{200, {}}; };
    rig.start();
    QSignalSpy notices(&rig.account, &AccountService::notice);
    rig.account.recover("ninguem");
    EXPECT_EQ(notices.last().at(0).toString(), "Digite o e-mail da sua conta.");
    rig.account.recover("ninguem@veldor.com");
    ASSERT_TRUE(rig.frames_until([&] { return notices.size() == 2; }));
    EXPECT_EQ(notices.last().at(0).toString(),
              "Se existir uma conta com este e-mail, enviamos um link para criar uma nova senha.");
}

TEST_F(AccountAuth, ComingBackWithATokenAboutToExpireRefreshesAtOnce)
{
    AccountRig rig;
    rig.start();
    ASSERT_TRUE(rig.sign_in_and_wait());
    // Right after the sign-in about 3480 s are left, so focus alone must not cause a refresh.
    rig.account.application_focused();  // not due yet
    rig.run(0.2, 0.05);
    EXPECT_TRUE(rig.auth.calls_to("/auth/v1/token?grant_type=refresh").isEmpty());
    // Moves the clock without running frames, so the lateness can only be found by comparing
    // times: 3500 s is past the 3480 s countdown.
    rig.s += 3500.0;  // the wall clock moved on while the program slept
    rig.account.application_focused();
    ASSERT_TRUE(rig.frames_until(
        [&] { return rig.auth.calls_to("/auth/v1/token?grant_type=refresh").size() == 1; }));
    // has_profile() may still hold from the first sign-in, so the second acct_auth is what proves
    // that the new token was used.
    ASSERT_TRUE(rig.frames_until(
        [&] { return rig.account.has_profile() && rig.game.of_type("acct_auth").size() == 2; }));
    EXPECT_EQ(rig.game.of_type("acct_auth").last().value("access_token").toString(), "acc-r");
}

TEST_F(AccountAuth, AStoredGuestTokenLinksUpAtStartUp)
{
    // Written before the rig starts, because the stored token is what start-up looks for.
    SessionFile("guest_session.cfg", "guest", "token").write("g-old");
    AccountRig rig;
    rig.start();
    ASSERT_TRUE(rig.frames_until([&] { return rig.account.guest_ready(); }));
    EXPECT_EQ(rig.game.of_type("guest_auth").first().value("token").toString(), "g-old");
    // The token in the server's reply replaces the stored one, so the next run presents "g-1".
    EXPECT_EQ(SessionFile("guest_session.cfg", "guest", "token").read(), "g-1");
}

}  // namespace
}  // namespace account
