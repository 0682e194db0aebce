// The stand-in as a strict server: one account per address however it is typed, sessions that
// really end, return addresses matched exactly, bounded tables, and owner-only files.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrlQuery>
#include <memory>

#include "server_fixture.h"
#include "standin_client.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using standin_test::Ws;

namespace {

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

}  // namespace

// Adds the probes the session tests share. They come in pairs: the HTTP ones try a session's
// access and refresh tokens, the link ones ask whether an open link still has its account and
// whether it was told why not.
class StandinHardeningTest : public standin_test::ServerFixture {
protected:
    // A link signed in with that access token.
    std::unique_ptr<Ws> linked(const QString& access)
    {
        auto ws = link();
        EXPECT_FALSE(
            ws->ask({{"type", "acct_auth"}, {"access_token", access}}, "acct_state").isEmpty());
        return ws;
    }
    // Whether the link still holds its account: an account-only request is answered as one.
    static bool holds_account(Ws& ws)
    {
        ws.send({{"type", "bot_progress"}});
        // A link without its account is recognised by silence, so a false answer takes the whole 3
        // seconds. Other messages that come meanwhile stay in the inbox for later checks.
        return !ws.wait(QStringLiteral("bot_progress"), 3000).isEmpty();
    }
    static bool told_invalid_token(Ws& ws)
    {
        return str(ws.wait(QStringLiteral("acct_error")), "code") == QLatin1String("invalid_token");
    }
    int user_status(const QString& access)
    {
        // 200 while the session lives, 401 once it has ended.
        return http.get(auth("/auth/v1/user"), access).status;
    }
    int refresh_status(const QString& refresh)
    {
        // 200 gives new tokens; a refresh token whose session has ended gets 400.
        return http
            .post(auth("/auth/v1/token?grant_type=refresh_token"), {{"refresh_token", refresh}})
            .status;
    }
};

TEST_F(StandinHardeningTest, OneAddressIsOneAccountHoweverItIsTyped)
{
    // The accent is one code point here, U+00E9. This is the form the account keeps, whichever
    // form is typed later.
    const QString nfc = QStringLiteral("jos\u00e9@exemplo.com");
    ASSERT_EQ(sign_up(nfc).status, 200);
    struct Case {
        const char* name;
        QString email;
    };
    // The same address in other forms finds the same account.
    const Case same[] = {
        {"decomposed accent", QStringLiteral("jose\u0301@exemplo.com")},
        {"capitals", QStringLiteral("JOS\u00c9@EXEMPLO.COM")},
        {"full-width letters", QStringLiteral("\uff4a\uff4f\uff53\u00e9@exemplo.com")},
        {"blanks around", QStringLiteral("  jos\u00e9@exemplo.com ")},
    };
    for (const Case& c : same) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(str(sign_up(c.email).body, "error_code"), QStringLiteral("user_already_exists"));
        const auto in = sign_in(c.email);
        ASSERT_EQ(in.status, 200);
        EXPECT_EQ(str(in.body.value("user").toObject(), "email"), nfc);
    }
    // Invisible and format characters make no second account: they are refused.
    const Case refused[] = {
        {"zero-width space", QStringLiteral("jos\u00e9\u200b@exemplo.com")},
        {"word joiner", QStringLiteral("\u2060jos\u00e9@exemplo.com")},
        {"soft hyphen", QStringLiteral("jo\u00ads\u00e9@exemplo.com")},
        {"right-to-left mark", QStringLiteral("jos\u00e9@exemplo.com\u200f")},
        {"byte order mark", QStringLiteral("jos\u00e9@exemplo\ufeff.com")},
        {"hangul filler", QStringLiteral("jos\u00e9\u3164@exemplo.com")},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        const auto made = sign_up(c.email);
        EXPECT_EQ(made.status, 400);
        EXPECT_EQ(str(made.body, "error_code"), QStringLiteral("validation_failed"));
        // Signing in with the same text fails too, so it neither made an account nor found the
        // existing one.
        EXPECT_EQ(sign_in(c.email).status, 400);
    }
}

TEST_F(StandinHardeningTest, PasswordChangeEndsTheOtherSessionsAndResetEndsAll)
{
    // Two sessions of one account, as if on two devices; `here` is the one that will change the
    // password.
    const auto here = sign_up(QStringLiteral("ana@exemplo.com"));
    const auto there = sign_in(QStringLiteral("ana@exemplo.com"));
    // The access token sent along decides which session is spared.
    const auto changed = http.call("PUT", auth("/auth/v1/user"), R"({"password":"nova senha 1"})",
                                   str(here.body, "access_token"));
    ASSERT_EQ(changed.status, 200);
    // The device that changed it stays signed in; the other is out, refresh token and all.
    EXPECT_EQ(user_status(str(here.body, "access_token")), 200);
    EXPECT_EQ(refresh_status(str(here.body, "refresh_token")), 200);
    EXPECT_EQ(user_status(str(there.body, "access_token")), 401);
    EXPECT_EQ(refresh_status(str(there.body, "refresh_token")), 400);

    // A reset through the mailed link (its own page) ends every session.
    const auto a = sign_in(QStringLiteral("ana@exemplo.com"), QStringLiteral("nova senha 1"));
    ASSERT_EQ(http.post(auth("/auth/v1/recover"), {{"email", "ana@exemplo.com"}}).status, 200);
    QFile outbox(server->auth().outbox_path());
    ASSERT_TRUE(outbox.open(QIODevice::ReadOnly));
    // The outbox holds one JSON object per line with the newest last. Trimming drops the final
    // line break, without which the last piece of the split would be empty.
    const QString link = str(
        QJsonDocument::fromJson(outbox.readAll().trimmed().split('\n').last()).object(), "link");
    const QString token = QUrlQuery(QUrl(link)).queryItemValue(QStringLiteral("token"));
    // Sent as a form, the way the mailed page does it, with no access token: the token from the
    // mail is the only proof. It is percent-encoded because a bare "+" or "&" would change the
    // form's meaning.
    ASSERT_EQ(http.call("POST", auth("/auth/v1/verify"),
                        "token=" + QUrl::toPercentEncoding(token) + "&password=terceira9", {},
                        "application/x-www-form-urlencoded")
                  .status,
              200);
    EXPECT_EQ(user_status(str(a.body, "access_token")), 401);
    EXPECT_EQ(refresh_status(str(a.body, "refresh_token")), 400);
    // This session outlived the password change above, but a reset spares none.
    EXPECT_EQ(user_status(str(here.body, "access_token")), 401);
    EXPECT_EQ(sign_in(QStringLiteral("ana@exemplo.com"), QStringLiteral("terceira9")).status, 200);
}

TEST_F(StandinHardeningTest, ALinkLosesTheAccountWhenItsSessionEnds)
{
    const auto first = sign_up(QStringLiteral("bia@exemplo.com"));
    // The first session runs through all three blocks below: it watches the sign-out, makes the
    // password change, and expires last.
    const QString access = str(first.body, "access_token");

    // Sign-out of the link's own session: nothing to refresh, so the link is told it is out.
    {
        const auto s = sign_in(QStringLiteral("bia@exemplo.com"));
        auto ws = linked(str(s.body, "access_token"));
        // Same account, other session: it must not lose anything when `s` signs out.
        auto bystander = linked(access);
        ASSERT_TRUE(holds_account(*ws));
        ASSERT_EQ(http.post(auth("/auth/v1/logout"), {}, str(s.body, "access_token")).status, 204);
        EXPECT_FALSE(ws->wait(QStringLiteral("acct_logged_out")).isEmpty());
        EXPECT_FALSE(holds_account(*ws));
        EXPECT_TRUE(holds_account(*bystander));
    }
    // A password change on another device; the changing device's link keeps its account.
    {
        const auto s = sign_in(QStringLiteral("bia@exemplo.com"));
        auto ws = linked(str(s.body, "access_token"));
        auto changer = linked(access);
        // Made with the first session's token, so `s` is the one that ends.
        ASSERT_EQ(
            http.call("PUT", auth("/auth/v1/user"), R"({"password":"outra senha"})", access).status,
            200);
        EXPECT_TRUE(told_invalid_token(*ws));
        EXPECT_FALSE(holds_account(*ws));
        EXPECT_TRUE(holds_account(*changer));
    }
    // The access token's expiry.
    {
        auto ws = linked(access);
        ASSERT_TRUE(holds_account(*ws));
        // The token is already dead at exactly 3600 seconds, with no second to spare.
        now += 3600;
        EXPECT_FALSE(holds_account(*ws));
        // The error may have arrived during the check above, which waits for another type and
        // leaves it in the inbox.
        EXPECT_TRUE(told_invalid_token(*ws));
        // The client refreshes and authenticates again.
        const auto renewed = http.post(auth("/auth/v1/token?grant_type=refresh_token"),
                                       {{"refresh_token", str(first.body, "refresh_token")}});
        ASSERT_EQ(renewed.status, 200);
        // The same open link takes the new token; there is no need to connect again.
        EXPECT_FALSE(
            ws->ask({{"type", "acct_auth"}, {"access_token", str(renewed.body, "access_token")}},
                    "acct_state")
                .isEmpty());
        EXPECT_TRUE(holds_account(*ws));
    }
}

TEST_F(StandinHardeningTest, ReturnAddressesMatchTheSiteExactly)
{
    tune = [](standin::StandinConfig& c) {
        c.site_url = QStringLiteral("https://veldor.example/jogo");
    };
    restart();
    const QString site = QStringLiteral("https://veldor.example/jogo");
    struct Case {
        const char* requested;
        bool kept;
    };
    // Scheme, host and port must match and the path must be /jogo or lie below it. Capitals in the
    // host and the written-out port 443 are equal to the site's own form, and a loopback address
    // passes on any port. "/jogo.evil" only shares the first letters, and "/jogo/../admin" climbs
    // out of the folder.
    const Case cases[] = {
        {"https://veldor.example/jogo", true},
        {"https://veldor.example/jogo/senha?x=1", true},
        {"https://VELDOR.example/jogo/", true},
        {"https://veldor.example:443/jogo", true},
        {"http://127.0.0.1:9/volta", true},
        {"https://veldor.example.evil.test/jogo", false},
        {"https://veldor.example.evil.test", false},
        {"https://veldor.example/jogo.evil", false},
        {"https://veldor.example/jogo/../admin", false},
        {"https://veldor.example:8443/jogo", false},
        {"http://veldor.example/jogo", false},
        {"https://user@veldor.example/jogo", false},
        {"https://veldor.example/", false},
        {"javascript:alert(1)//veldor.example/jogo", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        // A dead link leads back to where it may, with the error in the fragment.
        const auto back = http.get(auth("/auth/v1/verify?type=recovery&token=morto&redirect_to=") +
                                   QUrl::toPercentEncoding(QString::fromLatin1(c.requested)));
        ASSERT_EQ(back.status, 303);
        // An address that is not allowed is replaced by the site, not answered with an error. An
        // allowed one comes back as typed, "VELDOR" in capitals included.
        const QString expected = c.kept ? QString::fromLatin1(c.requested) : site;
        // The fragment carries the error, so only the part before "#" is compared.
        EXPECT_EQ(back.location.section(u'#', 0, 0), expected);
    }
}

TEST_F(StandinHardeningTest, ConsentsAndMailMarksAreBounded)
{
    // A small bound, so that three requests fill the table and the fourth meets it.
    tune = [](standin::StandinConfig& c) { c.limits.max_consents = 3; };
    restart();
    // Each call that succeeds leaves one consent request open, and nothing here ever completes it.
    const auto authorize = [&](const QString& back) {
        return http
            .get(auth("/auth/v1/authorize?provider=google&redirect_to=") +
                 QUrl::toPercentEncoding(back))
            .status;
    };
    const QString back = QStringLiteral("http://127.0.0.1:9/volta");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(authorize(back), 200);
    EXPECT_EQ(authorize(back), 429);
    // Once the open requests expire there is room again.
    now += standin::AuthService::CODE_LIFETIME_S + 1;
    EXPECT_EQ(authorize(back), 200);
    // An endless return address is refused outright.
    EXPECT_EQ(authorize(back + u'/' + QString(4000, u'a')), 400);

    // Marks that hold back a second mail go once their interval has passed.
    for (int i = 0; i < 20; ++i)
        http.post(auth("/auth/v1/recover"),
                  {{"email", QStringLiteral("ninguem%1@exemplo.com").arg(i)}});
    EXPECT_EQ(server->auth().mail_marks(), 20);
    // Exactly the interval, which is enough for a mark to lapse.
    now += standin::AuthService::MAIL_INTERVAL_S;
    http.post(auth("/auth/v1/recover"), {{"email", "outro@exemplo.com"}});
    // The twenty old marks are gone by the time this request is done, and the one left is its own.
    EXPECT_EQ(server->auth().mail_marks(), 1);
}

#ifdef Q_OS_UNIX
TEST_F(StandinHardeningTest, DataFilesAreOwnerOnlyFromTheStart)
{
    // With this umask a file made with the usual mode would come out as 0644 and a folder as 0755,
    // so the tighter modes below can only come from the server. The umask belongs to the whole
    // process and is put back afterwards.
    const mode_t before = ::umask(022);
    // Neither folder exists yet, so the server has to make the path itself.
    const QString folder = dir.filePath(QStringLiteral("fresh/standin"));
    // Captured by value, since `tune` belongs to the fixture and outlives this local.
    tune = [folder](standin::StandinConfig& c) { c.data_dir = folder; };
    restart();
    // The sign-up writes to the database and the recovery mail makes the outbox, so the files
    // exist before their modes are read.
    sign_up(QStringLiteral("eva@exemplo.com"));
    http.post(auth("/auth/v1/recover"), {{"email", "eva@exemplo.com"}});
    ::umask(before);
    const auto mode = [](const QString& path) {
        struct stat st {};
        // A missing file gives -1, which equals no mode, so it fails the check instead of passing
        // unseen.
        if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
        return int(st.st_mode & 0777);
    };
    const QDir d(folder);
    EXPECT_EQ(mode(folder), 0700);
    EXPECT_EQ(mode(d.filePath(QStringLiteral("mail"))), 0700);
    // The -wal and -shm files sit beside the database while the server has it open, and hold its
    // data too, so they need the same mode.
    for (const char* file :
         {"standin.sqlite", "standin.sqlite-wal", "standin.sqlite-shm", "mail/outbox.jsonl"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(mode(d.filePath(QLatin1String(file))), 0600);
    }
}

TEST_F(StandinHardeningTest, EveryDatabaseItKeepsWritesAheadToALog)
{
    const QString folder = dir.filePath(QStringLiteral("logged"));
    tune = [folder](standin::StandinConfig& c) { c.data_dir = folder; };
    restart();
    sign_up(QStringLiteral("bia@exemplo.com"));
    for (const char* file : {"standin.sqlite", "standin_crowns.sqlite", "standin_quota.sqlite"}) {
        SCOPED_TRACE(file);
        // Qt keeps connections by name, so each file gets its own and the server's connections are
        // left alone.
        const QString name = QStringLiteral("look-") + QLatin1String(file);
        {
            // The database object and its query live in this inner block, because they must be
            // gone before `removeDatabase`; Qt warns about a connection still in use otherwise.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(QDir(folder).filePath(QLatin1String(file)));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
            EXPECT_EQ(q.value(0).toString(), QStringLiteral("wal"));
        }
        QSqlDatabase::removeDatabase(name);
    }
}

TEST_F(StandinHardeningTest, AnExistingDataFolderIsClosedAndEveryFileInItIsOwnerOnly)
{
    const QString folder = dir.filePath(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // Set outright, since the mode a new folder gets depends on the umask.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    // Takes no bits away, so any file the server makes without care for its mode shows up as open
    // to others.
    const mode_t before = ::umask(0);
    tune = [folder](standin::StandinConfig& c) { c.data_dir = folder; };
    restart();
    // Every file the stand-in keeps gets made: accounts, mail, crowns, quotas and the news.
    const auto session = sign_up(QStringLiteral("ana@exemplo.com"));
    http.post(auth("/auth/v1/recover"), {{"email", "ana@exemplo.com"}});
    EXPECT_EQ(http.get(game(QStringLiteral("/news"))).status, 200);
    auto ws = link();
    ws->ask({{"type", "acct_auth"}, {"access_token", text(session.body, "access_token")}},
            "acct_state");
    ::umask(before);

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    // The folder was 0755 before the start, so the server tightened one it did not make.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    QStringList seen;
    // Goes into subfolders and lists hidden entries too, and leaves out "." and "..", so each path
    // is something inside the folder.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        seen.append(QDir(folder).relativeFilePath(path));
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        // Looks only at the bits for group and others, so 0600 files and 0700 folders both pass:
        // 0600 & 077 is 0, while 0644 & 077 is 044.
        EXPECT_EQ(st.st_mode & 077, 0u) << seen.last().toStdString();
    }
    // Without this the loop above would also pass on an empty folder; these files must have been
    // among those it looked at.
    for (const char* file : {"standin.sqlite", "standin_crowns.sqlite", "standin_quota.sqlite",
                             "news.json", "mail/outbox.jsonl"})
        EXPECT_TRUE(seen.contains(QLatin1String(file))) << file;
}
#endif
