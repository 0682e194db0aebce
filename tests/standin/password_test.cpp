// Password checks against the stand-in: they run on worker threads, never on the event loop
// every link shares, and repeated failures are held off per account and per address.

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSemaphore>
#include <QTcpSocket>
#include <atomic>
#include <memory>

#include "server_fixture.h"
#include "standin/secrets.h"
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

TEST(SigninGuard, WrongPasswordsFromOneAddressLockThatAddressOutOnly)
{
    standin::StandinLimits l;
    l.signin_account_free = 5;
    l.signin_account_max = 10;
    l.signin_address_free = 20;
    l.signin_address_max = 100;
    l.signin_delay_ms = 500;
    l.signin_lock_s = 900;
    standin::SigninGuard guard;
    guard.configure(l);
    const QString who = QStringLiteral("ana@exemplo.com");
    const QString a = QStringLiteral("10.0.0.1");
    const QString b = QStringLiteral("10.0.0.2");
    const QString c = QStringLiteral("10.0.0.3");
    qint64 now = 1000;
    for (int i = 0; i < 10; ++i) {
        ASSERT_FALSE(guard.check(who, a, now).refused) << i;
        guard.failed(who, a, now);
    }
    // The failing address is locked out of this account, for the lock time.
    EXPECT_TRUE(guard.check(who, a, now).refused);
    EXPECT_EQ(guard.check(who, a, now).retry_after_s, 900);
    // Another address is only held back, by the account's grown delay.
    const auto elsewhere = guard.check(who, b, now);
    EXPECT_FALSE(elsewhere.refused);
    EXPECT_EQ(elsewhere.delay_ms, standin::SigninGuard::MAX_DELAY_MS);
    // Failures spread over many addresses never lock the account either.
    for (int i = 0; i < 50; ++i) guard.failed(who, QStringLiteral("10.1.0.%1").arg(i), now);
    EXPECT_FALSE(guard.check(who, b, now).refused);
    // The owner's success from elsewhere clears the delay, but not the failing address's lock.
    guard.succeeded(who, b);
    EXPECT_EQ(guard.check(who, c, now).delay_ms, 0);
    EXPECT_TRUE(guard.check(who, a, now).refused);
    EXPECT_FALSE(guard.check(who, a, now + 900).refused);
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

TEST(Secrets, ADecoyHasARealHashsShapeAndTakesNoPassword)
{
    const standin::Secrets::PasswordHash real = standin::Secrets::hash_password("segredo123", 1);
    const standin::Secrets::PasswordHash decoy = standin::Secrets::decoy_hash(1);
    EXPECT_EQ(decoy.iterations, real.iterations);
    EXPECT_EQ(decoy.salt.size(), real.salt.size());
    EXPECT_EQ(decoy.key.size(), real.key.size());
    for (const char* guess : {"", "segredo123", "errada123"})
        EXPECT_FALSE(standin::Secrets::verify_password(QString::fromUtf8(guess), decoy)) << guess;
}

TEST_F(StandinPasswordTest, AnAddressWithoutAnAccountCostsAHashLikeAnyOther)
{
    ASSERT_EQ(sign_up(QStringLiteral("ana@exemplo.com")).status, 200);
    std::atomic<int> hashes = 0;
    server->auth().set_before_hash([&] { ++hashes; });
    EXPECT_EQ(sign_in(QStringLiteral("ninguem@exemplo.com")).status, 400);
    EXPECT_EQ(hashes.load(), 1);
    EXPECT_EQ(sign_in(QStringLiteral("ana@exemplo.com"), QStringLiteral("errada123")).status, 400);
    EXPECT_EQ(hashes.load(), 2);
    server->auth().set_before_hash({});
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

namespace {

// A password sign-in sent from a loopback address of the test's choosing (all of 127/8 reaches
// the listener), so the stand-in sees another peer.
standin_test::HttpReply sign_in_from(const QString& from, int port, const QString& apikey,
                                     const QByteArray& json)
{
    QTcpSocket s;
    EXPECT_TRUE(s.bind(QHostAddress(from), 0));
    s.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    EXPECT_TRUE(spin_until([&] { return s.state() == QAbstractSocket::ConnectedState; }));
    s.write(
        "POST /auth/v1/token?grant_type=password HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/json\r\napikey: " +
        apikey.toUtf8() + "\r\nContent-Length: " + QByteArray::number(json.size()) +
        "\r\nConnection: close\r\n\r\n" + json);
    QByteArray answer;
    spin_until([&] {
        answer += s.readAll();
        return s.state() == QAbstractSocket::UnconnectedState ||
               (answer.contains("\r\n\r\n{") && answer.endsWith('}'));
    });
    standin_test::HttpReply out;
    out.status = answer.mid(9, 3).toInt();
    out.raw = answer.mid(answer.indexOf("\r\n\r\n") + 4);
    out.body = QJsonDocument::fromJson(out.raw).object();
    return out;
}

}  // namespace

TEST_F(StandinPasswordTest, WrongPasswordsFromOneAddressDoNotShutTheOwnerOut)
{
    tune = [](standin::StandinConfig& config) { config.limits.signin_delay_ms = 1; };
    restart();
    ASSERT_EQ(sign_up(QStringLiteral("ana@exemplo.com")).status, 200);
    const int port = server->auth().port();
    const QByteArray wrong = R"({"email":"ana@exemplo.com","password":"errada123"})";
    const QByteArray right = R"({"email":"ana@exemplo.com","password":"segredo123"})";
    const QString attacker = QStringLiteral("127.0.0.2");
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(sign_in_from(attacker, port, http.apikey, wrong).status, 400) << i;
    // The address that failed is held off even with the right password...
    const auto held = sign_in_from(attacker, port, http.apikey, right);
    EXPECT_EQ(held.status, 429);
    EXPECT_EQ(str(held.body, "error_code"), QStringLiteral("over_request_rate_limit"));
    // ...while the owner, from another address, signs in.
    const auto owner = sign_in(QStringLiteral("ana@exemplo.com"));
    EXPECT_EQ(owner.status, 200) << owner.raw.toStdString();
    EXPECT_FALSE(str(owner.body, "access_token").isEmpty());
    EXPECT_EQ(sign_in_from(attacker, port, http.apikey, right).status, 429);
}
