/*
 * Runs a real server inside the test process and checks what a client sees of it: HTTP statuses,
 * error codes and redirects, and the messages on a WebSocket link. The fixture gives a test its
 * own data folder, free ports and a clock that moves when the test adds to `now`, so lifetimes and
 * locks need no waiting. A typical path signs up or in over HTTP, hands the access token to a link
 * with acct_auth, then sends messages and waits for a reply type. What was stored is checked by
 * closing the server and reading its files or starting it again on the same folder.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <memory>

#include "server_fixture.h"
#include "standin/standin_server.h"
#include "standin_client.h"

using standin_test::Http;
using standin_test::Ws;

namespace {

// A missing key, or a value that is not a string, gives an empty text instead of an error.
QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// Builds the `moves` field of a bot_victory message. The moves go to the server as written, legal
// or not.
QJsonArray uci(std::initializer_list<const char*> list)
{
    QJsonArray out;
    for (const char* m : list) out.append(QString::fromLatin1(m));
    return out;
}

// The part after "#" or "?" of an address, as key/value pairs.
QUrlQuery fragment(const QString& address)
{
    // Reads the part after "#". It is kept percent-encoded until QUrlQuery has split it, so that
    // an encoded & or = inside a value is not taken for a separator.
    return QUrlQuery(QUrl(address).fragment(QUrl::FullyEncoded));
}

}  // namespace

// Gives these tests a suite name of their own; the set-up and helpers all come from the fixture.
class StandinServerTest : public standin_test::ServerFixture {};

TEST_F(StandinServerTest, SignUpSignInAndBadInputs)
{
    // The address is trimmed and put in lower case before it is kept. That is why the sign-in
    // further down, with other capitals and a leading space, finds the same account.
    const auto made = sign_up(QStringLiteral("  Ana@Exemplo.com "));
    ASSERT_EQ(made.status, 200);
    EXPECT_FALSE(str(made.body, "access_token").isEmpty());
    EXPECT_FALSE(str(made.body, "refresh_token").isEmpty());
    // One hour in seconds. TokensRefreshExpireAndEnd moves the clock by 3601 to get past it.
    EXPECT_EQ(made.body.value("expires_in").toInt(), 3600);
    const QJsonObject user = made.body.value("user").toObject();
    EXPECT_EQ(str(user, "email"), QStringLiteral("ana@exemplo.com"));
    EXPECT_EQ(str(user.value("app_metadata").toObject(), "provider"), QStringLiteral("email"));

    struct Case {
        const char* name;
        standin_test::HttpReply reply;
        int status;
        const char* code;
    };
    // The requests run while this table is being built, from the first row to the last, and the
    // loop below just compares the replies. The rows rely on the account made above. A wrong
    // password and an unknown address get the same status and code, so a failed sign-in does not
    // tell which of the two it was.
    const Case cases[] = {
        {"taken e-mail", sign_up(QStringLiteral("ana@exemplo.com")), 422, "user_already_exists"},
        {"short password", sign_up(QStringLiteral("b@exemplo.com"), QStringLiteral("1234567")), 422,
         "weak_password"},
        {"bad e-mail", sign_up(QStringLiteral("ana@exemplo")), 400, "validation_failed"},
        // Has the e-mail's form: it is kept as plain text, like any other address.
        {"sql-looking e-mail", sign_up(QStringLiteral("x'--@a.b;DROP")), 200, ""},
        {"wrong password", sign_in(QStringLiteral("ana@exemplo.com"), QStringLiteral("errada123")),
         400, "invalid_credentials"},
        {"unknown e-mail", sign_in(QStringLiteral("ninguem@exemplo.com")), 400,
         "invalid_credentials"},
        {"sql in password",
         sign_in(QStringLiteral("ana@exemplo.com"), QStringLiteral("' OR '1'='1")), 400,
         "invalid_credentials"},
        {"unknown grant", http.post(auth("/auth/v1/token?grant_type=magic"), {}), 400,
         "validation_failed"},
        {"not json", http.call("POST", auth("/auth/v1/token?grant_type=password"), "{{{"), 400,
         "invalid_credentials"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.reply.status, c.status) << c.name;
        // The accepted row expects an empty code, which is what str gives for a body without
        // error_code.
        EXPECT_EQ(str(c.reply.body, "error_code").toStdString(), c.code) << c.name;
    }
    const auto in = sign_in(QStringLiteral(" ANA@exemplo.com"));
    ASSERT_EQ(in.status, 200);
    // The same id proves that this is the first account and not a second one under another
    // spelling.
    EXPECT_EQ(str(in.body.value("user").toObject(), "id"), str(user, "id"));

    // Without the public key nothing is answered.
    Http keyless;
    // This client was given no apikey, unlike the fixture's own. The e-mail and password are
    // right, so the 401 comes from the missing key.
    EXPECT_EQ(keyless
                  .post(auth("/auth/v1/token?grant_type=password"),
                        {{"email", "ana@exemplo.com"}, {"password", "segredo123"}})
                  .status,
              401);

    // The database keeps neither the password nor any token in the clear.
    QFile db(QDir(dir.path()).filePath(QStringLiteral("standin.sqlite")));
    // The server goes first, so that nothing is still being written while the files are read.
    server.reset();
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    QByteArray bytes = db.readAll();
    // SQLite in write-ahead mode can hold recent changes in this file beside the database, so a
    // search of the main file alone could miss them. The log may also be gone after closing, hence
    // no assertion on opening it.
    QFile wal(db.fileName() + QStringLiteral("-wal"));
    if (wal.open(QIODevice::ReadOnly)) bytes += wal.readAll();
    // This literal must stay equal to the fixture's PASSWORD, which the account was made with.
    // With any other text the check would pass without testing anything.
    EXPECT_FALSE(bytes.contains("segredo123"));
    EXPECT_FALSE(bytes.contains(str(in.body, "access_token").toUtf8()));
    EXPECT_FALSE(bytes.contains(str(in.body, "refresh_token").toUtf8()));
}

// Follows one account through several sessions. The steps depend on their order, since the tokens
// used later come from earlier replies and the clock just moves forward.
TEST_F(StandinServerTest, TokensRefreshExpireAndEnd)
{
    const auto s = sign_up(QStringLiteral("rui@exemplo.com"));
    const QString access = str(s.body, "access_token");
    const QString refresh = str(s.body, "refresh_token");
    EXPECT_EQ(http.get(auth("/auth/v1/user"), access).status, 200);
    EXPECT_EQ(http.get(auth("/auth/v1/user"), QStringLiteral("forjado")).status, 401);

    const auto renewed =
        http.post(auth("/auth/v1/token?grant_type=refresh_token"), {{"refresh_token", refresh}});
    ASSERT_EQ(renewed.status, 200);
    // A refresh also replaces the refresh token, so a client has to store the new one each time.
    EXPECT_NE(str(renewed.body, "refresh_token"), refresh);
    // A refresh token is good once.
    const auto again =
        http.post(auth("/auth/v1/token?grant_type=refresh_token"), {{"refresh_token", refresh}});
    EXPECT_EQ(again.status, 400);
    // The name of this failure is read from `error`, while most other refusals in these tests are
    // read from `error_code`.
    EXPECT_EQ(str(again.body, "error"), QStringLiteral("invalid_grant"));

    // Past its lifetime the access token is dead, while the refresh token still buys a new one.
    now += 3601;
    // The token was issued before the clock moved and is now 3601 seconds old, one more than its
    // 3600. The settings read the clock through a function that returns `now`, so the running
    // server sees the jump at once.
    EXPECT_EQ(http.get(auth("/auth/v1/user"), str(renewed.body, "access_token")).status, 401);
    const auto late = http.post(auth("/auth/v1/token?grant_type=refresh_token"),
                                {{"refresh_token", str(renewed.body, "refresh_token")}});
    // The session of this reply is the one that is signed out next, so the test cannot go on
    // without it.
    ASSERT_EQ(late.status, 200);

    // Signing out ends the session: neither of its tokens works afterwards.
    EXPECT_EQ(http.post(auth("/auth/v1/logout"), {}, str(late.body, "access_token")).status, 204);
    // The clock has not moved since this token was issued, so the 401 is due to the sign-out and
    // not to its age.
    EXPECT_EQ(http.get(auth("/auth/v1/user"), str(late.body, "access_token")).status, 401);
    EXPECT_EQ(http.post(auth("/auth/v1/token?grant_type=refresh_token"),
                        {{"refresh_token", str(late.body, "refresh_token")}})
                  .status,
              400);

    // A refresh stays in its session: signing out with the new token ends the old one too.
    const auto first = sign_in(QStringLiteral("rui@exemplo.com"));
    // The new pair comes from the refresh token of `first`, so both access tokens belong to one
    // session. Neither has run out when the old one is tried below, which leaves the sign-out as
    // the reason for its 401.
    const auto next = http.post(auth("/auth/v1/token?grant_type=refresh_token"),
                                {{"refresh_token", str(first.body, "refresh_token")}});
    EXPECT_EQ(http.post(auth("/auth/v1/logout"), {}, str(next.body, "access_token")).status, 204);
    EXPECT_EQ(http.get(auth("/auth/v1/user"), str(first.body, "access_token")).status, 401);

    // A refresh token past its own lifetime is refused too.
    const auto other = sign_in(QStringLiteral("rui@exemplo.com"));
    // 31 days are 2,678,400 seconds, more than a refresh token lives. This one was never used or
    // signed out, so age alone makes it fail.
    now += 31LL * 24 * 3600;
    EXPECT_EQ(http.post(auth("/auth/v1/token?grant_type=refresh_token"),
                        {{"refresh_token", str(other.body, "refresh_token")}})
                  .status,
              400);
}

// The order of the steps matters: one mail gives one link, the link gives one session, and that
// session changes the password. Trying the link a second time comes after that.
TEST_F(StandinServerTest, RecoveryMailLeadsToANewPassword)
{
    sign_up(QStringLiteral("lia@exemplo.com"));
    // Nothing has to listen at this address. The client hands back the redirect and its location
    // instead of following it.
    const QString back = QStringLiteral("http://127.0.0.1:9/jogo");
    // The return address has a colon and slashes of its own, so it is percent-encoded to travel as
    // a single query value.
    const QString recover = auth("/auth/v1/recover?redirect_to=") + QUrl::toPercentEncoding(back);
    EXPECT_EQ(http.post(recover, {{"email", "lia@exemplo.com"}}).status, 200);
    // Unknown addresses get the same answer and no mail.
    EXPECT_EQ(http.post(recover, {{"email", "ninguem@exemplo.com"}}).status, 200);
    // The clock has not moved since the first request for this address, so the repeat is held
    // back. The unknown address in between was still answered.
    EXPECT_EQ(http.post(recover, {{"email", "lia@exemplo.com"}}).status, 429);

    QFile outbox(server->auth().outbox_path());
    ASSERT_TRUE(outbox.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = outbox.readAll().trimmed().split('\n');
    // One line is one mail. The sign-up, the unknown address and the request that was held back
    // have written nothing.
    ASSERT_EQ(lines.size(), 1);
    // The links in this file open a session for whoever holds them, so neither the group nor other
    // users may read it.
    EXPECT_EQ(outbox.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    const QJsonObject mail = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(str(mail, "to"), QStringLiteral("lia@exemplo.com"));
    const QString link = str(mail, "link");
    EXPECT_FALSE(lines[0].contains("segredo123"));

    // Opening the link uses up its token and redirects to the return address, with the session in
    // the part after "#". A browser does not send that part to the server it is led to.
    const auto followed = http.get(link);
    ASSERT_EQ(followed.status, 303);
    ASSERT_TRUE(followed.location.startsWith(back + u'#'));
    const QUrlQuery hash = fragment(followed.location);
    EXPECT_EQ(hash.queryItemValue("type"), QStringLiteral("recovery"));
    const QString access = hash.queryItemValue("access_token");
    // The session from the link is enough to set a new password; the old one is not asked for.
    const auto changed =
        http.call("PUT", auth("/auth/v1/user"), R"({"password":"novasenha1"})", access);
    ASSERT_EQ(changed.status, 200);
    // The second try is refused for its content and not for its token, which shows that the access
    // token outlived the password change.
    EXPECT_EQ(http.call("PUT", auth("/auth/v1/user"), R"({"password":"novasenha1"})", access)
                  .body.value("error_code")
                  .toString(),
              QStringLiteral("same_password"));
    EXPECT_EQ(sign_in(QStringLiteral("lia@exemplo.com"), QStringLiteral("novasenha1")).status, 200);
    // With one argument sign_in uses PASSWORD, which is the old password here and must no longer
    // work.
    EXPECT_EQ(sign_in(QStringLiteral("lia@exemplo.com")).status, 400);

    // The link works once; afterwards it leads back with an error instead of a session.
    const auto reused = http.get(link);
    // The refusal is also a redirect, so the page that asked for the mail can read the error from
    // the address.
    EXPECT_EQ(fragment(reused.location).queryItemValue("error_code"),
              QStringLiteral("otp_expired"));
    // Its token is not in the database either.
    const QString token = QUrlQuery(QUrl(link)).queryItemValue("token");
    // The server is closed first and the write-ahead log is searched along with the database, as
    // in the sign-up test.
    server.reset();
    QFile db(QDir(dir.path()).filePath(QStringLiteral("standin.sqlite")));
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    QByteArray bytes = db.readAll();
    QFile wal(db.fileName() + QStringLiteral("-wal"));
    if (wal.open(QIODevice::ReadOnly)) bytes += wal.readAll();
    EXPECT_FALSE(bytes.contains(token.toUtf8()));
}

// The outbox's newest mail of that kind: its link.
static QString last_link(const QString& outbox, const char* kind)
{
    QFile file(outbox);
    // An outbox that cannot be opened gives an empty text, the same as a search without a match.
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString link;
    // The search runs to the end and overwrites earlier matches, so the last line of that kind
    // wins. The empty piece after the final newline parses to an empty object and matches no kind.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QJsonObject mail = QJsonDocument::fromJson(line).object();
        if (str(mail, "kind") == QLatin1String(kind)) link = str(mail, "link");
    }
    return link;
}

// The requests here carry no redirect_to. The links therefore answer with a page of the server
// itself and status 200, where RecoveryMailLeadsToANewPassword gets a 303.
TEST_F(StandinServerTest, WithoutAPageToReturnToTheLinksShowTheirOwnPages)
{
    // Recovery: the link opens a form for the new password.
    sign_up(QStringLiteral("max@exemplo.com"));
    http.post(auth("/auth/v1/recover"), {{"email", "max@exemplo.com"}});
    const QString link = last_link(server->auth().outbox_path(), "recovery");
    const auto form = http.get(link);
    ASSERT_EQ(form.status, 200);
    // The form is not parsed. The token is taken from the link, and the posts below send it as the
    // form would.
    const QString token = QUrlQuery(QUrl(link)).queryItemValue("token");
    // A password that is too short is refused without using up the token, so the same token still
    // works in the next post.
    const auto weak = http.call("POST", auth("/auth/v1/verify"),
                                "token=" + QUrl::toPercentEncoding(token) + "&password=curta", {},
                                "application/x-www-form-urlencoded");
    EXPECT_EQ(weak.status, 422);
    // In a form body a plus sign stands for a space, so the stored password must be "outra senha
    // 9". The sign-in below sends it as JSON with real spaces, and would fail if the plus signs
    // had been kept.
    const auto saved =
        http.call("POST", auth("/auth/v1/verify"),
                  "token=" + QUrl::toPercentEncoding(token) + "&password=outra+senha+9", {},
                  "application/x-www-form-urlencoded");
    EXPECT_EQ(saved.status, 200);
    EXPECT_EQ(sign_in(QStringLiteral("max@exemplo.com"), QStringLiteral("outra senha 9")).status,
              200);
    // The successful post has used up the token. The password here is long enough, so the 400 is
    // about the token.
    EXPECT_EQ(http.call("POST", auth("/auth/v1/verify"),
                        "token=" + QUrl::toPercentEncoding(token) + "&password=terceira9", {},
                        "application/x-www-form-urlencoded")
                  .status,
              400);

    // Confirmation: with it switched on, a new account signs in only after the mailed link.
    confirm_email = true;
    // start() copies confirm_email into the settings, so the flag takes effect with the next
    // server. The old server is released first because both use the same data folder.
    server.reset();
    start();
    const auto made = sign_up(QStringLiteral("nova@exemplo.com"));
    ASSERT_EQ(made.status, 200);
    // Until the address is confirmed, the sign-up answers with the bare user, whose id is at the
    // top level, and with no session.
    EXPECT_FALSE(made.body.contains("access_token"));
    EXPECT_FALSE(str(made.body, "id").isEmpty());
    // The password is right, so the missing confirmation is what refuses this sign-in.
    EXPECT_EQ(str(sign_in(QStringLiteral("nova@exemplo.com")).body, "error_code"),
              QStringLiteral("email_not_confirmed"));
    // Opening the link is all it takes to confirm; the same sign-in passes right after it.
    EXPECT_EQ(http.get(last_link(server->auth().outbox_path(), "signup")).status, 200);
    EXPECT_EQ(sign_in(QStringLiteral("nova@exemplo.com")).status, 200);
}

// Plays all three parties of the sign-in: the app that waits with a claim code, the browser that
// shows the consent page, and the app again when it trades the code for a session.
TEST_F(StandinServerTest, GoogleAppFlowEndToEnd)
{
    // Two random 64-bit numbers of 16 hexadecimal digits each make a claim code of 32. number()
    // drops leading zeros and rightJustified puts them back; without it about one run in eight
    // would have a code that is too short.
    const QString claim = QString::fromLatin1(
        QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, '0') +
        QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, '0'));
    // PKCE: the app keeps this verifier to itself and sends just its SHA-256 with the authorize
    // call. A code that is caught on its way through the browser is then useless without the
    // verifier. The standard allows 43 to 128 characters, and 64 lies in between.
    const QString verifier = QString(64, u'a');
    // The hash is taken over the ASCII text of the verifier and written as base64url without
    // padding, the form PKCE prescribes. Ordinary base64 would give another text whenever it holds
    // + or / and would also end in =.
    const QString challenge = QString::fromLatin1(
        QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    // The claim code ties the two sides together: the browser ends at /app-login/done with it, and
    // the app asks /app-login/claim for the same one.
    const QString back = game(QStringLiteral("/app-login/done?c=") + claim);
    // The return address has a query of its own, so it is encoded as a whole; otherwise its parts
    // could mix with those of this address. The method is in lower case here and written S256 in
    // one of the refusals, and both are accepted.
    const QString authorize =
        auth("/auth/v1/authorize?provider=google&prompt=select_account&redirect_to=") +
        QUrl::toPercentEncoding(back) + QStringLiteral("&code_challenge=") + challenge +
        QStringLiteral("&code_challenge_method=s256");

    // Before the browser has come back, the claim answers that the sign-in is pending and gives no
    // code.
    EXPECT_EQ(http.get(game(QStringLiteral("/app-login/claim?c=") + claim))
                  .body.value("pending")
                  .toBool(),
              true);
    // The test sends what the browser would, and gets the consent page as HTML.
    const auto consent_page = http.get(authorize);
    ASSERT_EQ(consent_page.status, 200);
    const QString html = QString::fromUtf8(consent_page.raw);
    // The form's `request` value ties the consent to this authorize call, so it has to be read
    // from the page. The marker searched for is 22 characters long, so the value starts at at + 22
    // and ends before the next quote.
    const qsizetype at = html.indexOf(QStringLiteral("name=\"request\" value=\""));
    ASSERT_GT(at, 0);
    const QString request = html.mid(at + 22, html.indexOf(u'"', at + 22) - at - 22);

    // Takes the place of the user who fills in an address and presses allow. The @ is written as
    // %40 because this is a form body.
    const auto given = http.call(
        "POST", auth("/auth/v1/consent"),
        "request=" + QUrl::toPercentEncoding(request) + "&email=gabi%40gmail.com&action=allow", {},
        "application/x-www-form-urlencoded");
    ASSERT_EQ(given.status, 303);
    // The code is added with & and not with ?, since the return address already has a query.
    ASSERT_TRUE(given.location.startsWith(back + QStringLiteral("&code=")));
    // The test follows the redirect itself, as the browser would, and so brings the code to the
    // /app-login/done page.
    EXPECT_EQ(http.get(given.location).status, 200);

    const auto claimed = http.get(game(QStringLiteral("/app-login/claim?c=") + claim));
    const QString code = str(claimed.body, "code");
    // Without a code the exchange below would fail for the wrong reason, so the test stops here.
    ASSERT_FALSE(code.isEmpty());
    // The claim answers once.
    EXPECT_TRUE(http.get(game(QStringLiteral("/app-login/claim?c=") + claim))
                    .body.value("pending")
                    .toBool());

    // The exchange needs both halves: the code from the claim and the verifier whose hash went out
    // with the authorize call.
    const auto session = http.post(auth("/auth/v1/token?grant_type=pkce"),
                                   {{"auth_code", code}, {"code_verifier", verifier}});
    ASSERT_EQ(session.status, 200) << session.raw.toStdString();
    const QJsonObject user = session.body.value("user").toObject();
    // No sign-up came before, so this flow has made the account itself, with the address given on
    // the consent page and google as its provider.
    EXPECT_EQ(str(user, "email"), QStringLiteral("gabi@gmail.com"));
    EXPECT_EQ(str(user.value("app_metadata").toObject(), "provider"), QStringLiteral("google"));
    // The code is spent.
    EXPECT_NE(http.post(auth("/auth/v1/token?grant_type=pkce"),
                        {{"auth_code", code}, {"code_verifier", verifier}})
                  .status,
              200);
}

TEST_F(StandinServerTest, GoogleFlowRefusals)
{
    // A return address that is neither loopback nor under the site address is refused.
    EXPECT_EQ(
        http
            .get(auth(
                "/auth/v1/authorize?provider=google&redirect_to=https%3A%2F%2Fevil.example%2F"))
            .status,
        400);
    EXPECT_EQ(
        http
            .get(auth(
                "/auth/v1/authorize?provider=github&redirect_to=http%3A%2F%2F127.0.0.1%3A1%2F"))
            .status,
        400);
    // A wrong verifier gets no session, and a claim code must have its form.
    const QString back = game(QStringLiteral("/app-login/done?c=") + QString(32, u'b'));
    // The challenge is not the hash of a verifier the test knows, and authorize takes it all the
    // same. The mismatch comes to light when the code is exchanged.
    const auto page = http.get(auth("/auth/v1/authorize?provider=google&redirect_to=") +
                               QUrl::toPercentEncoding(back) +
                               QStringLiteral("&code_challenge=abc&code_challenge_method=S256"));
    const QString html = QString::fromUtf8(page.raw);
    const qsizetype at = html.indexOf(QStringLiteral("name=\"request\" value=\""));
    // Cut out as in the end-to-end test: skip the marker's 22 characters and read up to the next
    // quote.
    const QString request = html.mid(at + 22, html.indexOf(u'"', at + 22) - at - 22);
    const auto given = http.call(
        "POST", auth("/auth/v1/consent"),
        "request=" + QUrl::toPercentEncoding(request) + "&email=gabi%40gmail.com&action=allow", {},
        "application/x-www-form-urlencoded");
    // The code is read straight from the redirect, which is not followed. Nothing is thus
    // delivered under this claim code before the declined round below uses it again.
    const QString code = QUrlQuery(QUrl(given.location)).queryItemValue("code");
    ASSERT_FALSE(code.isEmpty());
    // The code itself is good and unused, so the verifier is the reason for the refusal.
    const auto wrong = http.post(auth("/auth/v1/token?grant_type=pkce"),
                                 {{"auth_code", code}, {"code_verifier", "nao-e-esse"}});
    EXPECT_EQ(wrong.status, 400);
    EXPECT_EQ(str(wrong.body, "error_code"), QStringLiteral("bad_code_verifier"));
    // Text that does not have the form of a claim code gets a 400, not the pending answer of a
    // well-formed code that is still waiting.
    EXPECT_EQ(http.get(game(QStringLiteral("/app-login/claim?c=../../etc"))).status, 400);
    // Declining leads back with an error that the claim then reports.
    const auto page2 = http.get(auth("/auth/v1/authorize?provider=google&redirect_to=") +
                                QUrl::toPercentEncoding(back) +
                                QStringLiteral("&code_challenge=abc&code_challenge_method=s256"));
    const QString html2 = QString::fromUtf8(page2.raw);
    const qsizetype at2 = html2.indexOf(QStringLiteral("name=\"request\" value=\""));
    // The second page needs its own `request` value, cut out in the same way.
    const QString request2 = html2.mid(at2 + 22, html2.indexOf(u'"', at2 + 22) - at2 - 22);
    // A refusal needs no e-mail address. It is answered with a redirect just as consent is, so the
    // waiting app hears of it in the same way.
    const auto denied = http.call("POST", auth("/auth/v1/consent"),
                                  "request=" + QUrl::toPercentEncoding(request2) + "&action=deny",
                                  {}, "application/x-www-form-urlencoded");
    ASSERT_EQ(denied.status, 303);
    // Following the redirect brings the error to the /app-login/done page, where the claim below
    // can pick it up.
    EXPECT_EQ(http.get(denied.location).status, 200);
    EXPECT_FALSE(
        str(http.get(game(QStringLiteral("/app-login/claim?c=") + QString(32, u'b'))).body, "error")
            .isEmpty());
}

TEST_F(StandinServerTest, LinkAnswersPingsGuestsAndJunk)
{
    auto ws = link();
    EXPECT_FALSE(ws->ask({{"type", "ping"}}, "pong").isEmpty());

    // An empty token asks for a new guest. The reply carries the token under which that guest can
    // come back.
    const QJsonObject guest = ws->ask({{"type", "guest_auth"}, {"token", ""}}, "guest_state");
    EXPECT_FALSE(guest.value("account").toBool());
    const QString token = str(guest, "token");
    EXPECT_FALSE(token.isEmpty());
    EXPECT_TRUE(str(guest, "nickname").startsWith(QStringLiteral("Convidado")));
    // The fixture does not touch the mode list, so these four are the default settings.
    EXPECT_EQ(guest.value("casual_modes").toArray().size(), 4);

    // The same token on a new link is the same guest.
    auto again = link();
    // The second link stays open beside the first, and is used again at the end of the test.
    const QJsonObject back = again->ask({{"type", "guest_auth"}, {"token", token}}, "guest_state");
    EXPECT_EQ(str(back, "token"), token);
    EXPECT_EQ(str(back, "nickname"), str(guest, "nickname"));

    // Text that is not JSON and JSON that is not an object get the same code. An object whose type
    // is unknown or missing gets unknown_type instead. The link stays open through all four.
    ws->socket.sendTextMessage(QStringLiteral("{not json"));
    EXPECT_EQ(str(ws->wait("error"), "code"), QStringLiteral("bad_json"));
    ws->socket.sendTextMessage(QStringLiteral("[1,2]"));
    EXPECT_EQ(str(ws->wait("error"), "code"), QStringLiteral("bad_json"));
    EXPECT_EQ(str(ws->ask({{"type", "no_such_thing"}}, "error"), "code"),
              QStringLiteral("unknown_type"));
    EXPECT_EQ(str(ws->ask({{"nothing", 1}}, "error"), "code"), QStringLiteral("unknown_type"));
    EXPECT_EQ(
        str(ws->ask({{"type", "acct_auth"}, {"access_token", "forjado"}}, "acct_error"), "code"),
        QStringLiteral("invalid_token"));
    // The link is a guest's, and the forged token just before has not changed that. Ranked play,
    // profile changes and ladder wins all need an account.
    EXPECT_EQ(
        str(ws->ask({{"type", "ranked_queue"}, {"mode", "ranked_5min"}}, "acct_error"), "code"),
        QStringLiteral("auth_required"));
    // The nickname is a valid one, so the refusals are about the missing sign-in and not about the
    // name.
    for (const char* type :
         {"acct_create_profile", "acct_change_nickname", "acct_avatar_upload", "acct_avatar_clear"})
        EXPECT_EQ(str(ws->ask({{"type", type}, {"nickname", "Valido"}}, "acct_error"), "code"),
                  QStringLiteral("auth_required"))
            << type;
    EXPECT_EQ(str(ws->ask({{"type", "bot_victory"}, {"bot_id", "madeira"}}, "bot_error"), "code"),
              QStringLiteral("auth_required"));

    // A 2 MiB frame closes that link (message too big) and nothing else.
    ws->socket.sendTextMessage(QString(2 * 1024 * 1024, u'x'));
    ASSERT_TRUE(standin_test::spin_until([&] { return ws->closed; }));
    EXPECT_EQ(ws->socket.closeCode(), QWebSocketProtocol::CloseCodeTooMuchData);
    EXPECT_FALSE(again->ask({{"type", "ping"}}, "pong").isEmpty());
}

TEST_F(StandinServerTest, OddFieldsNeverBreakTheServer)
{
    // Every message of the account family with fields of the wrong kind, as a guest and
    // signed in with a profile: each gets some answer or none, and the link stays usable.
    const QJsonValue odd[] = {QJsonValue(),          QJsonValue(42),
                              QJsonValue(true),      QJsonArray{1, QJsonObject{}},
                              QJsonObject{{"x", 1}}, QJsonValue(QString(5000, u'\u202E'))};
    const char* types[] = {"acct_auth",
                           "guest_auth",
                           "acct_create_profile",
                           "acct_check_nickname",
                           "acct_change_nickname",
                           "acct_set_status",
                           "acct_avatar_upload",
                           "acct_avatar_clear",
                           "acct_set_cosmetics",
                           "bot_victory",
                           "bot_progress",
                           "acct_delete",
                           "ui_event",
                           "ui_link"};
    const char* fields[] = {"access_token", "token",       "nickname", "status",
                            "data",         "avatar_id",   "badge",    "frame",
                            "bot_id",       "human_color", "moves",    "confirm"};
    // The two links take different paths: many messages stop at the sign-in check for the guest,
    // while the member's reach the code that reads the fields.
    auto guest = link();
    auto member = account(QStringLiteral("odd@exemplo.com"), QStringLiteral("Odd_1"));
    for (Ws* ws : {guest.get(), member.get()}) {
        for (const char* type : types) {
            for (const QJsonValue& value : odd) {
                // Each listed field gets the same odd value at once, so a handler meets it in
                // whichever of these fields it reads.
                QJsonObject msg{{"type", type}};
                for (const char* field : fields) msg.insert(QLatin1String(field), value);
                // Keep the member signed in: a bad token would sign the link out.
                if (ws == member.get() &&
                    (QByteArray(type) == "acct_auth" || QByteArray(type) == "guest_auth" ||
                     QByteArray(type) == "acct_delete"))
                    continue;
                // Sent without waiting, because some of these messages get no answer. The guest
                // sends 14 types with 6 values, 84 messages; the member leaves out three types and
                // sends 66.
                ws->send(msg);
            }
        }
        // No ping has gone out yet, so no pong may be there. The wait also gives the replies so
        // far 100 ms to arrive, and the real ping after it shows that the link still answers.
        EXPECT_FALSE(ws->wait("pong", 100).size());
        EXPECT_FALSE(ws->ask({{"type", "ping"}}, "pong").isEmpty());
    }
    // With proper fields, account messages must still get their usual replies after all that.
    EXPECT_EQ(str(member->ask({{"type", "bot_progress"}}, "bot_progress"), "type"),
              QStringLiteral("bot_progress"));
    EXPECT_FALSE(
        member->ask({{"type", "acct_check_nickname"}, {"nickname", "Odd_1"}}, "acct_nickname_check")
            .isEmpty());
}

// The first half makes one profile after several refusals, and the second half renames another
// player's. The clock stands still until the lock is to run out, so the dates can be compared
// exactly.
TEST_F(StandinServerTest, ProfileAndNicknameRulesWithTheLock)
{
    // Without a nickname, account() signs in and stops there. The link has no profile yet, so its
    // creation can be tried several times.
    auto ws = account(QStringLiteral("ze@exemplo.com"));
    EXPECT_EQ(
        str(ws->ask({{"type", "acct_create_profile"}, {"nickname", "x'); DROP TABLE profiles;--"}},
                    "acct_error"),
            "code"),
        QStringLiteral("nickname_invalid"));
    // Two characters are below the shortest name allowed.
    EXPECT_EQ(
        str(ws->ask({{"type", "acct_create_profile"}, {"nickname", "Ze"}}, "acct_error"), "code"),
        QStringLiteral("nickname_invalid"));
    // The name is fine, but the avatar is a reward this account has not won. The refusal stores
    // nothing, as the creation with the same name right after it succeeds.
    EXPECT_EQ(str(ws->ask({{"type", "acct_create_profile"},
                           {"nickname", "Ze_Bom"},
                           {"avatar_id", "ferro_reward"}},
                          "acct_error"),
                  "code"),
              QStringLiteral("profile_error"));
    // Invisible characters are cleaned away before the name is stored.
    const QJsonObject state =
        ws->ask({{"type", "acct_create_profile"}, {"nickname", QStringLiteral("Ze_Bom\u200B")}},
                "acct_state");
    const QJsonObject profile = state.value("profile").toObject();
    EXPECT_EQ(str(profile, "nickname"), QStringLiteral("Ze_Bom"));
    EXPECT_FALSE(state.value("needs_nickname").toBool());
    // Making the profile does not start the rename lock, so the first change is open at once.
    EXPECT_TRUE(profile.value("nickname_next_change_at").isNull());
    // The message named no avatar, so the profile gets this one by default.
    EXPECT_EQ(str(state.value("cosmetics").toObject(), "avatar_id"), QStringLiteral("warrior"));
    EXPECT_EQ(state.value("ranked").toObject().size(), 4);
    EXPECT_TRUE(state.value("bots").toObject().value("available").toBool());
    // The account has its profile by now, and a second one is refused although the name is valid.
    EXPECT_EQ(str(ws->ask({{"type", "acct_create_profile"}, {"nickname", "Outro"}}, "acct_error"),
                  "code"),
              QStringLiteral("profile_error"));

    // Another player sees the name as taken, in any case.
    auto other = account(QStringLiteral("outro@exemplo.com"), QStringLiteral("Outro_1"));
    // The owner wrote Ze_Bom. Asking for ze_bom must find it, since names are compared without
    // regard to case.
    const QJsonObject check = other->ask({{"type", "acct_check_nickname"}, {"nickname", "ze_bom"}},
                                         "acct_nickname_check");
    EXPECT_FALSE(check.value("available").toBool());
    EXPECT_TRUE(str(check, "error").startsWith(QStringLiteral("Esse nome")));
    // The rename applies the same rule itself and does not rely on the client having asked first.
    EXPECT_EQ(
        str(other->ask({{"type", "acct_change_nickname"}, {"nickname", "ZE_BOM"}}, "acct_error"),
            "code"),
        QStringLiteral("nickname_taken"));
    // The reply holds the cleaned name, without the spaces typed around it.
    const QJsonObject free = other->ask(
        {{"type", "acct_check_nickname"}, {"nickname", " Livre_9 "}}, "acct_nickname_check");
    EXPECT_TRUE(free.value("available").toBool());
    EXPECT_EQ(str(free, "nickname"), QStringLiteral("Livre_9"));

    // A change starts the 30-day lock.
    const QJsonObject changed = other->ask(
        {{"type", "acct_change_nickname"}, {"nickname", "Livre_9"}}, "acct_nickname_changed");
    EXPECT_EQ(str(changed, "nickname"), QStringLiteral("Livre_9"));
    const QString next = str(changed, "next_change_at");
    // 30 days are 2,592,000 seconds. The date travels as ISO text and is turned back into seconds
    // to compare it with the test's clock.
    EXPECT_EQ(QDateTime::fromString(next, Qt::ISODate).toSecsSinceEpoch(), now + 30LL * 24 * 3600);
    // A rename sends a fresh acct_state after its own reply, and both must give the same end of
    // the lock.
    EXPECT_EQ(str(other->wait("acct_state").value("profile").toObject(), "nickname_next_change_at"),
              next);
    // The new name is valid and free, so the lock is the one reason to refuse it.
    const QJsonObject locked =
        other->ask({{"type", "acct_change_nickname"}, {"nickname", "Livre_10"}}, "acct_error");
    EXPECT_EQ(str(locked, "code"), QStringLiteral("nickname_cooldown"));
    EXPECT_EQ(str(locked, "next_change_at"), next);
    // The old name is free again, and once the lock has run out the name may change again.
    EXPECT_TRUE(
        ws->ask({{"type", "acct_check_nickname"}, {"nickname", "Outro_1"}}, "acct_nickname_check")
            .value("available")
            .toBool());
    // One second past the end, so that the test does not depend on whether the last second still
    // counts as locked.
    now += 30LL * 24 * 3600 + 1;
    // The link's access token died meanwhile: the client signs in again on the same link.
    EXPECT_FALSE(other
                     ->ask({{"type", "acct_auth"},
                            {"access_token",
                             str(sign_in(QStringLiteral("outro@exemplo.com")).body, "access_token")}},
                           "acct_state")
                     .isEmpty());
    EXPECT_EQ(str(other->ask({{"type", "acct_change_nickname"}, {"nickname", "Livre_10"}},
                             "acct_nickname_changed"),
                  "nickname"),
              QStringLiteral("Livre_10"));
}

TEST_F(StandinServerTest, TwoPlayersRaceForOneName)
{
    // Both accounts are signed in before either name is sent, which brings the two requests as
    // close together as the test can.
    auto a = account(QStringLiteral("a@exemplo.com"));
    auto b = account(QStringLiteral("b@exemplo.com"));
    // Sent one after the other without waiting for a reply. The two spellings count as the same
    // name, so there can be one winner.
    a->send({{"type", "acct_create_profile"}, {"nickname", "Unico"}});
    b->send({{"type", "acct_create_profile"}, {"nickname", "unico"}});
    // The links are read on threads of their own: either may come first. One gets the name,
    // as it wrote it, and the other is told it is taken.
    const auto answer = [](Ws& ws) {
        QJsonObject found;
        // The answer may be of either type, so the inbox is searched for both. If neither comes
        // before spin_until gives up, `found` stays empty and the type checks below fail.
        standin_test::spin_until([&] {
            for (const QJsonObject& m : std::as_const(ws.inbox)) {
                const QString type = str(m, "type");
                if (type == QLatin1String("acct_state") || type == QLatin1String("acct_error")) {
                    found = m;
                    return true;
                }
            }
            return false;
        });
        return found;
    };
    const QJsonObject first = answer(*a);
    const QJsonObject second = answer(*b);
    // Either order is right, so the answers are sorted into winner and loser first. If both were
    // refused, `won` would hold an error, and if both had succeeded, `lost` would hold a state;
    // the checks below catch either case.
    const bool a_won = str(first, "type") == QLatin1String("acct_state");
    const QJsonObject& won = a_won ? first : second;
    const QJsonObject& lost = a_won ? second : first;
    EXPECT_EQ(str(won, "type"), QStringLiteral("acct_state"));
    EXPECT_EQ(str(won.value("profile").toObject(), "nickname"),
              a_won ? QStringLiteral("Unico") : QStringLiteral("unico"));
    EXPECT_EQ(str(lost, "type"), QStringLiteral("acct_error"));
    EXPECT_EQ(str(lost, "code"), QStringLiteral("nickname_taken"));
}

TEST_F(StandinServerTest, StatusPhotoAndLooks)
{
    auto ws = account(QStringLiteral("eva@exemplo.com"), QStringLiteral("Eva"));
    EXPECT_EQ(
        str(ws->ask({{"type", "acct_set_status"}, {"status", QStringLiteral(" oi\u200B  mundo ")}},
                    "acct_status_saved"),
            "status"),
        QStringLiteral("oi mundo"));
    // 41 letters are too many. The text is refused and not cut to length.
    EXPECT_EQ(str(ws->ask({{"type", "acct_set_status"}, {"status", QString(41, u'a')}},
                          "acct_status_error"),
                  "code"),
              QStringLiteral("status_too_long"));

    // The eight bytes that open every PNG file, followed by filler. The upload is accepted on this
    // alone, so the test needs no real picture. The length is given because the bytes are data,
    // not text.
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += QByteArray(100, 'p');
    const QJsonObject saved =
        ws->ask({{"type", "acct_avatar_upload"}, {"data", QString::fromLatin1(png.toBase64())}},
                "acct_avatar_saved");
    const QString url = str(saved, "avatar_url");
    ASSERT_FALSE(url.isEmpty());
    // The picture is served byte for byte as it was sent, without being converted.
    EXPECT_EQ(http.get(url).raw, png);
    EXPECT_EQ(str(ws->wait("acct_state").value("profile").toObject(), "avatar_url"), url);
    struct Case {
        QByteArray data;
        const char* code;
    };
    // The first row has no image signature. The second has one, so its size is what refuses it:
    // 108 bytes and 409,600 more make 409,708.
    const Case bad[] = {
        {QByteArray("not an image at all"), "avatar_invalid"},
        {png + QByteArray(409600, 'x'), "avatar_too_large"},
    };
    for (const Case& c : bad)
        EXPECT_EQ(str(ws->ask({{"type", "acct_avatar_upload"},
                               {"data", QString::fromLatin1(c.data.toBase64())}},
                              "acct_error"),
                      "code")
                      .toStdString(),
                  c.code);
    // Text that is not base64 gets the same code as bytes that are not a picture.
    EXPECT_EQ(
        str(ws->ask({{"type", "acct_avatar_upload"}, {"data", "@@not base64@@"}}, "acct_error"),
            "code"),
        QStringLiteral("avatar_invalid"));
    // Clearing answers with the same type as an upload, with an empty address. The old address
    // must then stop working, which the 404 below checks.
    EXPECT_EQ(str(ws->ask({{"type", "acct_avatar_clear"}}, "acct_avatar_saved"), "avatar_url"),
              QString());
    EXPECT_EQ(http.get(url).status, 404);

    // Only owned looks are granted.
    const QJsonObject refused = ws->ask(
        {{"type", "acct_set_cosmetics"}, {"avatar_id", "madeira_reward"}}, "acct_cosmetics_error");
    // The refusal names the field, as one message can ask for several looks at once.
    EXPECT_EQ(str(refused, "field"), QStringLiteral("avatar_id"));
    EXPECT_EQ(str(ws->ask({{"type", "acct_set_cosmetics"}, {"frame", "elo_diamante"}},
                          "acct_cosmetics_error"),
                  "field"),
              QStringLiteral("frame"));
    // Drops the earlier messages, so that what is found from here on belongs to the requests
    // below.
    ws->inbox.clear();
    EXPECT_FALSE(
        ws->ask({{"type", "acct_set_cosmetics"}, {"avatar_id", "archer"}, {"frame", "elo_madeira"}},
                "acct_cosmetics_saved")
            .isEmpty());
    const QJsonObject look = ws->ask({{"type", "bot_progress"}}, "bot_progress");
    EXPECT_TRUE(look.value("available").toBool());
}

TEST_F(StandinServerTest, LookChangesAreRateLimitedPerAccount)
{
    auto ws = account(QStringLiteral("moda@exemplo.com"), QStringLiteral("Moda"));
    int saved = 0;
    QString code;
    // Tries one change more than the burst allows, as i runs from 0 up to and including
    // LOOK_BURST. The first refusal sets `code` and ends the loop.
    for (int i = 0; i <= standin::GameServer::LOOK_BURST && code.isEmpty(); ++i) {
        // Emptied before each request, so the counts below belong to the one just sent.
        ws->inbox.clear();
        // The two avatars are free for everybody, so ownership cannot be the cause of a refusal.
        ws->send({{"type", "acct_set_cosmetics"}, {"avatar_id", i % 2 ? "archer" : "warrior"}});
        // Waits for either answer, since the last request is expected to fail where the ones
        // before it succeed.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return ws->count("acct_cosmetics_saved") + ws->count("acct_cosmetics_error") > 0;
        }, 10000));
        if (ws->count("acct_cosmetics_saved") > 0) ++saved;
        else code = str(ws->wait("acct_cosmetics_error"), "code");
    }
    // A limit that strikes too early leaves this number short, and a missing limit makes it one
    // too high.
    EXPECT_EQ(saved, standin::GameServer::LOOK_BURST);
    EXPECT_EQ(code, QStringLiteral("rate_limited"));
    // Another account is not held back by this one.
    auto other = account(QStringLiteral("outra@exemplo.com"), QStringLiteral("Outra"));
    EXPECT_FALSE(other->ask({{"type", "acct_set_cosmetics"}, {"avatar_id", "archer"}},
                            "acct_cosmetics_saved")
                     .isEmpty());
}

TEST_F(StandinServerTest, LadderWinNeedsARealMate)
{
    auto ws = account(QStringLiteral("bia@exemplo.com"), QStringLiteral("Bia"));
    // The four moves are legal, so the replay reaches the end and the claim fails for want of a
    // mate.
    const QJsonObject fake = ws->ask({{"type", "bot_victory"},
                                      {"bot_id", "madeira"},
                                      {"human_color", "b"},
                                      {"moves", uci({"e2e4", "e7e5", "d1h5", "b8c6"})}},
                                     "bot_error");
    // The link stays usable after a refused claim; the same account wins below.
    EXPECT_EQ(str(fake, "code"), QStringLiteral("not_mate"));
    EXPECT_EQ(str(fake, "bot_id"), QStringLiteral("madeira"));
    // This game is a real mate. It is refused because madeira, the bot before ferro, has not been
    // beaten yet.
    EXPECT_EQ(str(ws->ask({{"type", "bot_victory"},
                           {"bot_id", "ferro"},
                           {"human_color", "b"},
                           {"moves", uci({"f2f3", "e7e5", "g2g4", "d8h4"})}},
                          "bot_error"),
                  "code"),
              QStringLiteral("locked"));

    // Kept in a variable because the same game is claimed twice: once as the first win and once as
    // a replay.
    const QJsonArray fools = uci({"f2f3", "e7e5", "g2g4", "d8h4"});
    const QJsonObject won = ws->ask(
        {{"type", "bot_victory"}, {"bot_id", "madeira"}, {"human_color", "b"}, {"moves", fools}},
        "bot_progress");
    // new_bot names the bot beaten for the first time. The list in the next check holds just
    // madeira, so the two refused claims have left no trace.
    EXPECT_EQ(str(won, "new_bot"), QStringLiteral("madeira"));
    EXPECT_EQ(won.value("defeated").toArray(), QJsonArray{QStringLiteral("madeira")});
    // A replay is confirmed without a new bot.
    EXPECT_TRUE(ws->ask({{"type", "bot_victory"},
                         {"bot_id", "madeira"},
                         {"human_color", "b"},
                         {"moves", fools}},
                        "bot_progress")
                    .value("new_bot")
                    .isNull());
    // The reward is now owned.
    EXPECT_FALSE(ws->ask({{"type", "acct_set_cosmetics"}, {"avatar_id", "madeira_reward"}},
                         "acct_cosmetics_saved")
                     .isEmpty());
}

// The parts build on one another: the restart needs the accounts made first, the suspended
// player's link is used again after the deletion, and the mode change comes last.
TEST_F(StandinServerTest, DeletionSuspensionAndRestart)
{
    auto ws = account(QStringLiteral("dan@exemplo.com"), QStringLiteral("Dan_1"));
    // Gives the account a ladder win besides its profile, so the restart has two kinds of data to
    // bring back.
    ws->ask({{"type", "bot_victory"},
             {"bot_id", "madeira"},
             {"human_color", "b"},
             {"moves", uci({"f2f3", "e7e5", "g2g4", "d8h4"})}},
            "bot_progress");
    auto victim = account(QStringLiteral("eli@exemplo.com"), QStringLiteral("Eli_1"));

    // Everything survives a restart of the server on the same data folder.
    ws.reset();
    // The links go before the server they are connected to.
    victim.reset();
    // Released before start() runs, because both servers use the same data folder.
    server.reset();
    start();
    const auto in = sign_in(QStringLiteral("dan@exemplo.com"));
    ASSERT_EQ(in.status, 200);
    // Port 0 lets the system choose, so the new server may listen elsewhere than the old one.
    // link() and the address helpers ask the current server for its address each time.
    ws = link();
    const QJsonObject state = ws->ask(
        {{"type", "acct_auth"}, {"access_token", str(in.body, "access_token")}}, "acct_state");
    EXPECT_EQ(str(state.value("profile").toObject(), "nickname"), QStringLiteral("Dan_1"));
    // The one win from before the restart is still counted.
    EXPECT_EQ(state.value("bots").toObject().value("defeated").toArray().size(), 1);

    // Suspension reaches the live link and refuses later sign-ins on the link.
    auto eli = link();
    // The sign-in and acct_auth must come before the suspension, so that there is a live link to
    // tell about it.
    const auto eli_in = sign_in(QStringLiteral("eli@exemplo.com"));
    eli->ask({{"type", "acct_auth"}, {"access_token", str(eli_in.body, "access_token")}},
             "acct_state");
    // The request is complete except for the admin key. The key that works below is the one the
    // fixture puts in the settings.
    EXPECT_EQ(http.call("POST", game(QStringLiteral("/standin/suspend")),
                        R"({"email":"eli@exemplo.com","message":"Suspensa."})", {},
                        "application/json", {{"x-standin-admin", "errada"}})
                  .status,
              403);
    EXPECT_EQ(http.call("POST", game(QStringLiteral("/standin/suspend")),
                        R"({"email":"eli@exemplo.com","message":"Suspensa."})", {},
                        "application/json", {{"x-standin-admin", "test-admin"}})
                  .status,
              204);
    // This message comes unasked on the open link, with the text the admin gave.
    EXPECT_EQ(str(eli->wait("acct_suspended"), "message"), QStringLiteral("Suspensa."));
    // The access token is the one from before the suspension and has not run out, yet it no longer
    // signs the link in.
    EXPECT_FALSE(
        eli->ask({{"type", "acct_auth"}, {"access_token", str(eli_in.body, "access_token")}},
                 "acct_suspended")
            .isEmpty());

    // Deletion needs the name typed, and leaves nothing to sign in to.
    EXPECT_FALSE(
        ws->ask({{"type", "acct_delete"}, {"confirm", "Outro"}}, "acct_delete_error").isEmpty());
    // The typed name may differ in case: dan_1 confirms the deletion of Dan_1.
    EXPECT_FALSE(
        ws->ask({{"type", "acct_delete"}, {"confirm", "dan_1"}}, "acct_deleted").isEmpty());
    // The password is the right one, so the refusal shows that the account itself is gone.
    EXPECT_EQ(sign_in(QStringLiteral("dan@exemplo.com")).status, 400);
    // The link outlives the account but is signed out, and account messages on it are refused like
    // a guest's.
    EXPECT_EQ(str(ws->ask({{"type", "acct_change_nickname"}, {"nickname", "Dan_2"}}, "acct_error"),
                  "code"),
              QStringLiteral("auth_required"));
    // The name is free for others.
    EXPECT_TRUE(
        eli->ask({{"type", "acct_check_nickname"}, {"nickname", "Dan_1"}}, "acct_nickname_check")
            .value("available")
            .toBool());

    // New mode lists reach the links under their own type name.
    http.call("POST", game(QStringLiteral("/standin/modes")), R"({"casual_modes":["casual_5min"]})",
              {}, "application/json", {{"x-standin-admin", "test-admin"}});
    // A guest who joins after the change still gets a guest_state and an answer to its ping.
    auto guest = link();
    guest->ask({{"type", "guest_auth"}, {"token", ""}}, "guest_state");
    EXPECT_EQ(guest->ask({{"type", "ping"}}, "pong").isEmpty(), false);
}
