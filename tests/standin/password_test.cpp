// Password checks against the stand-in: they run on worker threads, never on the event loop
// every link shares, and repeated failures are held off per account and per address.

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSemaphore>
#include <memory>

#include "server_fixture.h"
#include "standin/signin_guard.h"
#include "standin_client.h"

using standin_test::spin_until;

namespace {

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

}  // namespace

TEST(SigninGuard, DelaysGrowThenTheKeyIsLockedUntilItsTimeHasPassed)
{
    standin::StandinLimits l;
    l.signin_account_free = 2;
    l.signin_account_max = 5;
    l.signin_address_free = 100;
    l.signin_address_max = 0;
    l.signin_delay_ms = 100;
    l.signin_lock_s = 900;
    standin::SigninGuard guard;
    guard.configure(l);
    const QString who = QStringLiteral("a@b.co");
    const QString where = QStringLiteral("10.0.0.1");
    struct Step {
        int delay_ms;
        bool refused;
    };
    // The verdict before each attempt, every attempt failing.
    const Step steps[] = {{0, false},   {0, false},   {100, false},
                          {200, false}, {400, false}, {0, true}};
    qint64 now = 1000;
    for (const Step& s : steps) {
        const auto v = guard.check(who, where, now);
        EXPECT_EQ(v.delay_ms, s.delay_ms);
        EXPECT_EQ(v.refused, s.refused);
        if (!v.refused) guard.failed(who, where, now);
        now += 10;
    }
    // Locked for the lock time after the last failure, with the time left as the retry time.
    const qint64 last_failure = now - 20;
    EXPECT_EQ(guard.check(who, where, now).retry_after_s, 900 - 20);
    EXPECT_TRUE(guard.check(who, where, last_failure + 899).refused);
    EXPECT_FALSE(guard.check(who, where, last_failure + 900).refused);
    // Another account from the same address is not held off; a success clears the key.
    EXPECT_FALSE(guard.check(QStringLiteral("c@d.co"), where, now).refused);
    guard.succeeded(who, where);
    EXPECT_EQ(guard.check(who, where, now).delay_ms, 0);
    EXPECT_FALSE(guard.check(who, where, now).refused);
    // Switched off, nothing is counted.
    l.signin_limiter = false;
    guard.configure(l);
    for (int i = 0; i < 10; ++i) guard.failed(who, where, now);
    EXPECT_FALSE(guard.check(who, where, now).refused);
}

class StandinPasswordTest : public standin_test::ServerFixture {};

TEST_F(StandinPasswordTest, PasswordChecksRunOffTheEventLoop)
{
    ASSERT_EQ(sign_up(QStringLiteral("ana@exemplo.com")).status, 200);
    auto ws = link();
    // Each hash waits on the worker until the test lets it go.
    QSemaphore entered;
    QSemaphore go;
    server->auth().set_before_hash([&] {
        entered.release();
        go.acquire();
    });
    QNetworkAccessManager nam;
    QNetworkRequest request(QUrl(auth("/auth/v1/token?grant_type=password")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    request.setRawHeader("apikey", http.apikey.toUtf8());
    QNetworkReply* reply =
        nam.post(request, R"({"email":"ana@exemplo.com","password":"errada123"})");
    ASSERT_TRUE(spin_until([&] { return entered.tryAcquire(); }));
    EXPECT_EQ(server->auth().password_jobs(), 1);
    // While the hash is being computed, the link and other requests are answered.
    EXPECT_FALSE(ws->ask({{"type", "ping"}}, "pong").isEmpty());
    EXPECT_EQ(http.get(game(QStringLiteral("/app-version"))).status, 200);
    EXPECT_FALSE(reply->isFinished());
    go.release();
    ASSERT_TRUE(spin_until([&] { return reply->isFinished(); }));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 400);
    EXPECT_EQ(server->auth().password_jobs(), 0);
    reply->deleteLater();
    server->auth().set_before_hash({});

    // A client that goes away while its hash runs gets no answer and breaks nothing.
    server->auth().set_before_hash([&] {
        entered.release();
        go.acquire();
    });
    QNetworkReply* gone =
        nam.post(request, R"({"email":"ana@exemplo.com","password":"segredo123"})");
    ASSERT_TRUE(spin_until([&] { return entered.tryAcquire(); }));
    gone->abort();
    gone->deleteLater();
    go.release();
    ASSERT_TRUE(spin_until([&] { return server->auth().password_jobs() == 0; }));
    server->auth().set_before_hash({});
    EXPECT_EQ(sign_in(QStringLiteral("ana@exemplo.com")).status, 200);
}

TEST_F(StandinPasswordTest, RepeatedFailuresAreHeldOffPerAccountAndPerAddress)
{
    struct Case {
        const char* name;
        bool per_account;
    };
    const Case cases[] = {{"per account", true}, {"per address", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tune = [&c](standin::StandinConfig& config) {
            auto& l = config.limits;
            l.signin_delay_ms = 1;
            l.signin_lock_s = 900;
            l.signin_account_free = c.per_account ? 2 : 100;
            l.signin_account_max = c.per_account ? 4 : 0;
            l.signin_address_free = c.per_account ? 100 : 2;
            l.signin_address_max = c.per_account ? 0 : 4;
        };
        restart();
        const QString ana = QStringLiteral("ana%1@exemplo.com").arg(c.per_account);
        const QString bia = QStringLiteral("bia%1@exemplo.com").arg(c.per_account);
        ASSERT_EQ(sign_up(ana).status, 200);
        ASSERT_EQ(sign_up(bia).status, 200);
        // Four failures (the last two after a delay); per address they may hit any account.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(
                sign_in(c.per_account || i % 2 ? ana : bia, QStringLiteral("errada123")).status,
                400);
        // Then even the right password is refused until the lock has passed.
        const auto locked = sign_in(ana);
        EXPECT_EQ(locked.status, 429);
        EXPECT_EQ(str(locked.body, "error_code"), QStringLiteral("over_request_rate_limit"));
        EXPECT_EQ(locked.body.value("retry_after").toInt(), 900);
        EXPECT_EQ(sign_in(bia).status, c.per_account ? 200 : 429);
        now += 900;
        EXPECT_EQ(sign_in(ana).status, 200);
        // The success cleared the count: four more failures before the next lock.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(sign_in(ana, QStringLiteral("errada123")).status, 400);
        EXPECT_EQ(sign_in(ana).status, 429);
    }
}
