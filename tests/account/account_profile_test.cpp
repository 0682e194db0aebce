/*
 * Covers the signed-in account: its state from the game server, profile operations and their
 * replies, and Google sign-in in the app and in web builds. In the app a browser is opened and the
 * service polls the game server's HTTP side for a code, which it exchanges for a session. On the
 * web the page itself leaves and comes back with the result in its address. The rig plays the
 * servers, and a fake page plays the browser. Settings and handlers have to be in place before
 * setup(), which already reads the page's address.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QUrlQuery>

#include "account/account_rules.h"
#include "account/session_file.h"
#include "account_rig.h"

namespace account {
namespace {

using testing::AccountRig;
using testing::FakeHttpServer;
using testing::HttpCall;

// Clears both stored sessions before each test, so that setup starts signed out and the requests
// counted are the test's own.
class AccountProfile : public ::testing::Test {
protected:
    void SetUp() override
    {
        SessionFile("account_session.cfg", "session", "refresh_token").write("");
        SessionFile("guest_session.cfg", "guest", "token").write("");
    }
};

TEST_F(AccountProfile, AccountStateIsKeptAndItsObjectsRaised)
{
    AccountRig rig;
    // Sent as the answer to the authentication. It leaves out founder_perks and new_bot and gives
    // a null avatar, so the checks below show how gaps are filled.
    rig.account_state = QJsonObject{
        {"type", "acct_state"},
        {"profile", QJsonObject{{"nickname", "Ana"},
                                {"status", "oi"},
                                {"avatar_url", QJsonValue::Null},
                                {"nickname_next_change_at", "2027-01-30T10:00:00Z"}}},
        {"ranked", QJsonObject{{"ranked_5min", QJsonObject{{"league", 3}, {"pl", 40}}}}},
        {"persistent", false},
        {"leagues_preview", true},
        {"entitlements", QJsonObject{{"is_founder", true}}},
        {"bots", QJsonObject{{"available", true}, {"defeated", QJsonArray{"madeira"}}}},
        {"cosmetics", QJsonObject{{"badge", "ouro"}}}};
    rig.start();
    QSignalSpy entitlements(&rig.account, &AccountService::entitlements_changed);
    QSignalSpy bots(&rig.account, &AccountService::bot_progress_changed);
    QSignalSpy looks(&rig.account, &AccountService::cosmetics_state);
    ASSERT_TRUE(rig.sign_in_and_wait());
    EXPECT_EQ(rig.account.profile_status(), "oi");
    EXPECT_EQ(rig.account.avatar_url(), "");
    EXPECT_EQ(rig.account.nickname_next_change_at(), "2027-01-30T10:00:00Z");
    EXPECT_EQ(rig.account.display_name(), "Ana");
    EXPECT_FALSE(rig.account.persistent_backend());
    EXPECT_TRUE(rig.account.leagues_preview());
    EXPECT_EQ(rig.account.ranked().value("ranked_5min").toMap().value("pl").toInt(), 40);
    ASSERT_EQ(entitlements.size(), 1);
    // A missing founder_perks is filled with an empty object, so listeners need not check for the
    // key.
    EXPECT_EQ(entitlements.first().at(0).toJsonObject().value("founder_perks"), QJsonObject());
    ASSERT_EQ(bots.size(), 1);
    // A missing new_bot is passed on as an explicit null. In Qt an absent key reads as undefined,
    // for which isNull() is false.
    EXPECT_TRUE(bots.first().at(0).toJsonObject().value("new_bot").isNull());
    EXPECT_TRUE(bots.first().at(0).toJsonObject().contains("new_bot"));
    ASSERT_EQ(looks.size(), 1);
    EXPECT_FALSE(rig.account.account_pending());
}

TEST_F(AccountProfile, ProfileCreationSendsTheCleanedNameAndFinishesOnTheNextState)
{
    AccountRig rig;
    QString creator = "CRIADOR1";
    int creator_clears = 0;
    auto o = rig.options();
    // Reads the variable at each call, so once clear_creator has emptied it, the code is not found
    // again.
    o.invites.stored_creator = [&] { return creator; };
    o.invites.clear_creator = [&] {
        ++creator_clears;
        creator.clear();
    };
    o.invites.stored_code = [] { return QStringLiteral("ABCDEFG"); };
    rig.account_state = QJsonObject{{"type", "acct_state"}, {"needs_nickname", true}};
    // The init-capture copies the rig's handler before the assignment replaces it. Calling
    // rig.game.on_message from inside would call this lambda again without end.
    rig.game.on_message = [&rig, base = rig.game.on_message](QWebSocket* s,
                                                             const QJsonObject& msg) {
        // Answers the creation with a state that holds the profile, which is what finishes it.
        // Other messages go to the rig's handler, so the authentication still works.
        if (msg.value("type") == "acct_create_profile")
            rig.game.send({{"type", "acct_state"},
                           {"profile", QJsonObject{{"nickname", msg.value("nickname")}}}},
                          s);
        else
            base(s, msg);
    };
    rig.account.setup(o);
    rig.account.set_terms_accepted(true);
    QSignalSpy notices(&rig.account, &AccountService::notice);
    // A closed link refuses the creation and keeps the creator code.
    rig.account.create_profile(QStringLiteral("Ana\u200B"));
    EXPECT_EQ(notices.last().at(0).toString(),
              "Conectando ao servidor… tente novamente em instantes.");
    // The creator code may be cleared only once it has been sent, or a refused attempt would lose
    // it.
    EXPECT_EQ(creator_clears, 0);

    rig.account.sign_in("ana@veldor.com", "segredo123");
    // Both are needed: an open, accepted link, and the server's word that a name is missing.
    ASSERT_TRUE(rig.frames_until(
        [&] { return rig.account.server_ready() && rig.account.needs_nickname(); }));
    EXPECT_FALSE(rig.account.has_profile());
    QSignalSpy created(&rig.account, &AccountService::profile_created);
    rig.account.create_profile(QStringLiteral("Ana\u200B"));
    ASSERT_TRUE(rig.frames_until([&] { return created.size() == 1; }));
    const QJsonObject sent = rig.game.of_type("acct_create_profile").first();
    EXPECT_EQ(sent.value("nickname").toString(), "Ana");
    EXPECT_EQ(sent.value("avatar_id").toString(), "warrior");
    // The field appears because the terms were accepted above. It names the text that was
    // accepted, not just a yes.
    EXPECT_EQ(sent.value("terms").toString(), "24 de outubro de 2026 · versão 3");
    EXPECT_EQ(sent.value("ref").toString(), "ABCDEFG");
    EXPECT_EQ(sent.value("creator").toString(), "CRIADOR1");
    // Cleared exactly once, by the creation that went out.
    EXPECT_EQ(creator_clears, 1);
    EXPECT_TRUE(rig.account.has_profile());
}

TEST_F(AccountProfile, OperationsSendCleanedValuesAndRefuseLocally)
{
    AccountRig rig;
    rig.start();
    QSignalSpy failed(&rig.account, &AccountService::nickname_failed);
    QSignalSpy status_failed(&rig.account, &AccountService::status_failed);
    // Offline.
    EXPECT_FALSE(rig.account.change_nickname("Bruno"));
    EXPECT_EQ(failed.last().at(0).toString(), "offline");
    EXPECT_FALSE(rig.account.set_status("oi"));
    EXPECT_FALSE(rig.account.clear_avatar());
    EXPECT_FALSE(rig.account.delete_account("Ana"));

    ASSERT_TRUE(rig.sign_in_and_wait());
    // Two characters, one below the lower limit. The refusal is local and carries its own code and
    // text.
    EXPECT_FALSE(rig.account.change_nickname("jo"));
    EXPECT_EQ(failed.last().at(0).toString(), "nickname_invalid");
    EXPECT_EQ(failed.last().at(1).toString(), "O nome precisa ter entre 3 e 20 caracteres.");
    EXPECT_TRUE(rig.account.check_nickname(QStringLiteral("Ana\u200B")));
    EXPECT_TRUE(rig.account.change_nickname(QStringLiteral(" Bruno\u200B")));
    // The limit is 40 characters: 41 are refused here, and exactly 40 are accepted below.
    EXPECT_FALSE(rig.account.set_status(QString(41, 'x')));
    EXPECT_EQ(status_failed.last().at(0).toString(), "status_too_long");
    EXPECT_EQ(status_failed.last().at(1).toString(), "Status muito longo (máximo 40 caracteres).");
    EXPECT_TRUE(rig.account.set_status(QString(40, 'x')));
    EXPECT_FALSE(rig.account.upload_avatar(QByteArray()));
    // The limit is 409600 bytes, that is 400 × 1024. One byte more is refused, as is an empty
    // image.
    EXPECT_FALSE(rig.account.upload_avatar(QByteArray(409601, 'a')));
    EXPECT_TRUE(rig.account.upload_avatar(QByteArray(409600, 'a')));
    // Only known fields go out: "other" is dropped without making the call fail, as the comparison
    // of the whole message shows.
    EXPECT_TRUE(rig.account.set_cosmetics({{"badge", "ouro"}, {"other", "x"}}));
    EXPECT_TRUE(rig.account.claim_bot_victory("madeira", "w", {"e2e4"}));
    EXPECT_TRUE(rig.account.delete_account("Ana"));
    // The deletion is the last message sent, so the others have arrived before it.
    ASSERT_TRUE(rig.frames_until([&] { return !rig.game.of_type("acct_delete").isEmpty(); }));
    EXPECT_EQ(rig.game.of_type("acct_check_nickname").first().value("nickname").toString(), "Ana");
    EXPECT_EQ(rig.game.of_type("acct_change_nickname").first().value("nickname").toString(),
              "Bruno");
    EXPECT_EQ(rig.game.of_type("acct_set_status").first().value("status").toString(),
              QString(40, 'x'));
    // Base64 turns each started group of 3 bytes into 4 characters: 409600 bytes make 136534
    // groups, and so 546136 characters.
    EXPECT_EQ(rig.game.of_type("acct_avatar_upload").first().value("data").toString().size(),
              546136);
    EXPECT_EQ(rig.game.of_type("acct_set_cosmetics").first(),
              (QJsonObject{{"type", "acct_set_cosmetics"}, {"badge", "ouro"}}));
    EXPECT_EQ(rig.game.of_type("acct_delete").first().value("confirm").toString(), "Ana");
}

TEST_F(AccountProfile, ServerRepliesBecomeNotifications)
{
    AccountRig rig;
    rig.start();
    ASSERT_TRUE(rig.sign_in_and_wait());
    QSignalSpy checked(&rig.account, &AccountService::nickname_checked);
    QSignalSpy changed_name(&rig.account, &AccountService::nickname_changed);
    QSignalSpy failed(&rig.account, &AccountService::nickname_failed);
    QSignalSpy avatar_failed(&rig.account, &AccountService::avatar_failed);
    QSignalSpy saved(&rig.account, &AccountService::status_saved);
    QSignalSpy bot_failed(&rig.account, &AccountService::bot_progress_failed);
    QSignalSpy bots(&rig.account, &AccountService::bot_progress_changed);
    rig.game.send({{"type", "acct_nickname_check"}, {"nickname", "Bia"}, {"available", true}});
    // The null date has to reach listeners as an empty text, checked below as argument 1.
    rig.game.send({{"type", "acct_nickname_changed"},
                   {"nickname", "Bia"},
                   {"next_change_at", QJsonValue::Null}});
    // acct_error serves several operations, and the code decides which signal is raised:
    // nickname_cooldown goes to the name and storage_error to the avatar.
    rig.game.send({{"type", "acct_error"},
                   {"code", "nickname_cooldown"},
                   {"message", "Aguarde."},
                   {"next_change_at", "2027-02-01T00:00:00Z"}});
    rig.game.send({{"type", "acct_error"}, {"code", "storage_error"}});
    rig.game.send({{"type", "acct_status_saved"}, {"status", "novo"}});
    rig.game.send({{"type", "bot_error"}, {"code", "not_configured"}, {"bot_id", "ferro"}});
    rig.game.send({{"type", "bot_progress"}, {"available", true}, {"defeated", QJsonArray{}}});
    // bot_progress was sent last, so its signal shows that the earlier replies have been handled.
    ASSERT_TRUE(rig.frames_until([&] { return bots.size() == 1; }));
    ASSERT_EQ(checked.size(), 1);
    EXPECT_TRUE(checked.first().at(1).toBool());
    EXPECT_EQ(changed_name.first().at(1).toString(), "");
    EXPECT_EQ(failed.first().at(2).toString(), "2027-02-01T00:00:00Z");
    EXPECT_EQ(avatar_failed.first().at(0).toString(), "storage_error");
    EXPECT_EQ(rig.account.profile_status(), "novo");
    EXPECT_EQ(bot_failed.first().at(2).toString(), "ferro");
    EXPECT_EQ(bots.first().at(0).toJsonObject().value("type").toString(), "bot_progress");
    // The stored profile waits for the next account state.
    EXPECT_EQ(rig.account.nickname(), "Ana");
}

// --- Google sign-in through the system browser ---------------------------------------------

TEST_F(AccountProfile, AppGoogleSignInOpensTheBrowserAndClaimsTheCode)
{
    AccountRig rig;
    FakeHttpServer claims;  // the game server's HTTP side
    int polls = 0;
    // Filled from the opened address further down. The handler captures it by reference and so
    // compares with the later value.
    QString challenge;
    // Stands for the place where the browser leaves its result: two polls find it pending, the
    // third gets the code.
    claims.handler = [&](const HttpCall& call) -> std::optional<FakeHttpServer::Answer> {
        if (!call.target.startsWith("/app-login/claim?c=")) return FakeHttpServer::Answer{404, {}};
        ++polls;
        if (polls < 3) return FakeHttpServer::Answer{200, {{"pending", true}}};
        return FakeHttpServer::Answer{200, {{"code", "auth-code-9"}}};
    };
    // Checks the PKCE exchange as a server would: the challenge computed from the verifier must
    // equal the one in the opened address. A session comes only for the matching pair.
    rig.auth.handler = [&](const HttpCall& call) -> std::optional<FakeHttpServer::Answer> {
        if (call.target == "/auth/v1/token?grant_type=pkce") {
            const QJsonObject body = call.json();
            if (body.value("auth_code") == "auth-code-9" &&
                AccountRules::pkce_challenge(body.value("code_verifier").toString()) == challenge)
                return FakeHttpServer::Answer{200, rig.session("acc-g", "ref-g")};
            return FakeHttpServer::Answer{400, {{"error_code", "bad_code_verifier"}}};
        }
        return rig.auth_answer(call);
    };
    auto o = rig.options();
    // The claim address is derived from the link's address. Its "/ws" path has to go, as the
    // handler accepts only targets that start with "/app-login/claim".
    o.server_url = QStringLiteral("ws://127.0.0.1:%1/ws").arg(QUrl(claims.origin()).port());
    rig.account.setup(o);
    QSignalSpy notices(&rig.account, &AccountService::notice);
    rig.account.sign_in_google();
    ASSERT_EQ(rig.opened_urls.size(), 1);
    const QUrl authorize = rig.opened_urls.first();
    const QUrlQuery q(authorize);
    EXPECT_EQ(authorize.path(), "/auth/v1/authorize");
    EXPECT_EQ(q.queryItemValue("provider"), "google");
    EXPECT_EQ(q.queryItemValue("code_challenge_method"), "s256");
    challenge = q.queryItemValue("code_challenge");
    // Decoded fully, because the return address is itself a parameter and carries its own query.
    const QUrl back(q.queryItemValue("redirect_to", QUrl::FullyDecoded));
    EXPECT_EQ(back.path(), "/app-login/done");
    // The 32-character value goes with the return address, and the claim is made under a parameter
    // of the same name.
    EXPECT_EQ(QUrlQuery(back).queryItemValue("c").size(), 32);
    EXPECT_EQ(notices.first().at(0).toString(),
              "Entre com o Google no navegador e volte para o app.");

    // No poll before 3 s, then polls at least 2 s apart.
    rig.run(2.9, 0.1);
    // Gives a request sent too early the time to reach the fake server before the count.
    testing::spin_until([] { return false; }, 30);
    EXPECT_EQ(polls, 0);
    ASSERT_TRUE(rig.frames_until([&] { return rig.account.signed_in(); }, 1000, 0.1));
    // The third poll brought the code, and no further one followed while it was being exchanged.
    EXPECT_EQ(polls, 3);
    EXPECT_FALSE(rig.account.app_google_running());
    EXPECT_EQ(notices.last().at(0).toString(), "Pronto! Você entrou com o Google.");
    EXPECT_EQ(rig.logins, (QStringList{"google/start", "google/ok"}));
}

TEST_F(AccountProfile, AppGoogleSignInEndsSilentlyAfterTenMinutesOrWithTheGoogleError)
{
    AccountRig rig;
    FakeHttpServer claims;
    // Captured by reference: the first attempt stays pending, the second meets the error.
    bool fail = false;
    claims.handler = [&](const HttpCall&) {
        return fail ? FakeHttpServer::Answer{200, {{"error", "access_denied"}}}
                    : FakeHttpServer::Answer{200, {{"pending", true}}};
    };
    auto o = rig.options();
    o.server_url = QStringLiteral("ws://127.0.0.1:%1").arg(QUrl(claims.origin()).port());
    rig.account.setup(o);
    QSignalSpy notices(&rig.account, &AccountService::notice);
    rig.account.sign_in_google();
    // Passes the ten minutes, 600 s, in one jump. The single frame after it is enough to end the
    // attempt.
    rig.s += 601.0;
    rig.frame();
    EXPECT_FALSE(rig.account.app_google_running());
    // Only the notice from the start of the attempt: running out of time adds none.
    EXPECT_EQ(notices.size(), 1);

    fail = true;
    rig.account.sign_in_google();
    rig.account.application_focused();  // polls at once
    // The third notice is the error, after one opening notice for each of the two attempts.
    ASSERT_TRUE(rig.frames_until([&] { return notices.size() == 3; }));
    EXPECT_EQ(notices.last().at(0).toString(), "O Google não completou o login. Tente de novo.");
    EXPECT_EQ(rig.logins.last(), "google/error/access_denied");
}

TEST_F(AccountProfile, GoogleOutsideAppAndWebBuildsPointsToTheWebVersion)
{
    AccountRig rig;
    auto o = rig.options();
    // With no platform and web left off, neither the app's nor the page's way applies, so only the
    // hint is given.
    o.platform.clear();
    rig.account.setup(o);
    QSignalSpy notices(&rig.account, &AccountService::notice);
    rig.account.sign_in_google();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.first().at(0).toString(),
              "Entrar com Google está disponível na versão Web do VELDOR.");
}

// The browser page of a web build, as a fake.
class FakePage : public SignInPage {
public:
    QString origin() const override { return "https://veldor.com"; }
    QString path() const override { return "/jogar/"; }
    QString query() const override { return query_text; }
    QString hash() const override { return hash_text; }
    // Recorded instead of carried out, like navigate below, so a test can check both the target
    // and that nothing happened.
    void replace_history(const QString& a) override { history.append(a); }
    void navigate(const QString& a) override { navigated.append(a); }
    // QMap::value gives an empty text for an unknown key, so a missing entry does not fail.
    QString session_get(const QString& k) const override { return session.value(k); }
    void session_set(const QString& k, const QString& v) override { session[k] = v; }
    void session_remove(const QString& k) override { session.remove(k); }
    QString local_get(const QString& k) const override { return local.value(k); }
    void local_set(const QString& k, const QString& v) override { local[k] = v; }
    QString user_agent() const override { return agent; }

    QString query_text, hash_text, agent = "Mozilla/5.0 (Linux; Android 14) Chrome";
    QStringList history, navigated;
    // Two stores, as in a browser: session holds where to go after login, local the time of a
    // retry. Both last as long as the page object, which several services can share.
    QMap<QString, QString> session, local;
};

TEST_F(AccountProfile, WebSignInLeavesForTheAuthorizePageOrIsBlockedInAppBrowsers)
{
    AccountRig rig;
    auto page = std::make_shared<FakePage>();
    // The name inside the agent text is what marks the page as shown by an app's own browser.
    page->agent = "Mozilla/5.0 (Linux; Android 14) Instagram 300";
    auto o = rig.options();
    o.platform.clear();
    o.web = true;
    o.page = page;
    rig.account.setup(o);
    QSignalSpy blocked(&rig.account, &AccountService::google_blocked);
    // Blocked, so the page stays where it is and the signal gives the app and the system.
    rig.account.sign_in_google("ranked");
    ASSERT_EQ(blocked.size(), 1);
    EXPECT_EQ(blocked.first().at(0).toString(), "Instagram");
    EXPECT_EQ(blocked.first().at(1).toString(), "android");
    EXPECT_TRUE(page->navigated.isEmpty());
    // The second argument goes ahead in spite of the block.
    rig.account.sign_in_google("ranked", true);
    ASSERT_EQ(page->navigated.size(), 1);
    // The return address is percent-encoded, or its own punctuation could be read as part of the
    // outer address.
    EXPECT_TRUE(page->navigated.first().endsWith(
        "redirect_to=" +
        QString::fromLatin1(QUrl::toPercentEncoding("https://veldor.com/jogar/"))));
    // The page is about to be left, so the target goes to session storage, where it can be found
    // on return.
    EXPECT_EQ(page->session.value("veldor_after_login"), "ranked");
    // On Android an intent address hands the page to Chrome. The encoded fallback at its end
    // serves when that package cannot open it.
    rig.account.open_external_browser();
    EXPECT_EQ(page->navigated.last(),
              "intent://veldor.com/jogar/#Intent;scheme=https;package=com.android.chrome;"
              "S.browser_fallback_url=https%3A%2F%2Fveldor.com%2Fjogar%2F;end");
}

TEST_F(AccountProfile, WebRedirectWithARecoveryTokenSignsInAndOpensTheNewPasswordPage)
{
    AccountRig rig;
    auto page = std::make_shared<FakePage>();
    // The tokens come in the fragment, and type=recovery tells this return from an ordinary Google
    // sign-in.
    page->hash_text = "access_token=acc-w&refresh_token=ref-w&type=recovery";
    page->session["veldor_after_login"] = "ranked";
    auto o = rig.options();
    o.platform.clear();
    o.web = true;
    o.page = page;
    rig.account.setup(o);
    QSignalSpy recovery(&rig.account, &AccountService::recovery_started);
    // Already known after setup(), before any frame, because setup reads the address.
    EXPECT_TRUE(rig.account.redirect_pending());
    EXPECT_EQ(rig.account.after_login(), "ranked");
    // The address is replaced by the bare path, so the tokens do not stay in the address bar or
    // take effect again on a reload.
    EXPECT_EQ(page->history, QStringList{"/jogar/"});
    ASSERT_TRUE(rig.frames_until([&] { return rig.account.has_profile(); }));
    EXPECT_EQ(recovery.size(), 1);
    // The fragment has no user id, so it had to be asked for with the access token.
    EXPECT_EQ(rig.account.user_id(), "u-1");  // looked up
    EXPECT_FALSE(rig.logins.contains("google/ok"));
}

TEST_F(AccountProfile, APlainPageAnchorIsLeftAlone)
{
    AccountRig rig;
    auto page = std::make_shared<FakePage>();
    // A fragment without sign-in fields is an ordinary anchor. Replacing the history here would
    // lose the reader's place.
    page->hash_text = "regras";
    auto o = rig.options();
    o.platform.clear();
    o.web = true;
    o.page = page;
    rig.account.setup(o);
    EXPECT_FALSE(rig.account.redirect_pending());
    EXPECT_TRUE(page->history.isEmpty());
    rig.run(0.1, 0.05);
    EXPECT_FALSE(rig.account.signed_in());
}

TEST_F(AccountProfile, WebStateErrorRetriesOnceThenExplains)
{
    AccountRig rig;
    auto page = std::make_shared<FakePage>();
    // A failure comes back in the query, not in the fragment.
    page->query_text =
        "error=invalid_request&error_code=bad_oauth_state&error_description=OAuth+state+missing";
    auto o = rig.options();
    o.platform.clear();
    o.web = true;
    o.page = page;
    {
        // Ends with its scope like a page that is left, while the shared page object keeps the
        // stored values as a browser would.
        AccountService first;
        first.setup(o);
        QSignalSpy notices(&first, &AccountService::notice);
        // The notice waits for the first update, which leaves time to connect listeners after
        // setup().
        first.update(0.016);
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(notices.first().at(0).toString(), "Quase lá! Continuando o login com Google…");
        EXPECT_EQ(page->navigated.size(), 1);
        // The time of the retry goes to local storage, because nothing in the service survives the
        // change of page.
        EXPECT_FALSE(page->local.value("veldor_oauth_retry_at").isEmpty());
    }
    // Comes back to the same error with the retry already recorded, so it explains instead of
    // leaving again.
    AccountService second;
    second.setup(o);
    QSignalSpy notices(&second, &AccountService::notice);
    second.update(0.016);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.first().at(0).toString().startsWith("O login com Google não terminou"));
    // Still the one navigation of the first service. A second would send the player round in
    // circles.
    EXPECT_EQ(page->navigated.size(), 1);
}

}  // namespace
}  // namespace account
