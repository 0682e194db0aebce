// What one client may take from the stand-in: anonymous records, tracking batches and new guests
// are bounded; connections that never finish a request, links that never authenticate or fall
// silent, and clients that stop reading are closed; connections are capped per address and in
// total. Every time limit runs on the test's clock.

#include <gtest/gtest.h>

#include <QTcpSocket>
#include <memory>

#include "server_fixture.h"
#include "standin_client.h"

using standin_test::spin_until;
using standin_test::Ws;

namespace {

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

}  // namespace

class StandinLimitsTest : public standin_test::ServerFixture {
protected:
    void with(const std::function<void(standin::StandinLimits&)>& change)
    {
        tune = [change](standin::StandinConfig& c) { change(c.limits); };
        restart();
    }
    // A plain connection that has been accepted and counted.
    std::unique_ptr<QTcpSocket> raw(int port, int expected_open)
    {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
        EXPECT_TRUE(spin_until([&] { return s->state() == QAbstractSocket::ConnectedState; }));
        EXPECT_TRUE(spin_until([&] { return server->budget().open_count() == expected_open; }));
        return s;
    }
    static bool closed(QTcpSocket& s)
    {
        return spin_until([&] { return s.state() == QAbstractSocket::UnconnectedState; });
    }
    // Proves a link is alive: anything the server meant to close is closed before the pong.
    static bool alive(Ws& ws)
    {
        return !ws.closed && !ws.ask({{"type", "ping"}}, "pong").isEmpty();
    }
    void at_ms(qint64 ms)
    {
        now_ms_extra = ms;
        server->sweep();
    }
};

TEST_F(StandinLimitsTest, AnonymousUsageRecordsNeedALinkThatAuthenticated)
{
    with([](standin::StandinLimits& l) {
        l.ui_burst = 4;
        l.ui_per_minute = 1;
    });
    auto ws = link();
    ws->send({{"type", "ui_link"}, {"sid", QString(32, u'a')}});
    // A second ui_link and every other record before authenticating are dropped silently.
    ws->send({{"type", "ui_link"}, {"sid", QString(32, u'b')}});
    ws->send({{"type", "ui_event"}, {"name", "antes"}});
    ws->send({{"type", "ui_screen"}, {"name", "Início"}});
    ASSERT_TRUE(alive(*ws));
    EXPECT_TRUE(ws->inbox.isEmpty());
    EXPECT_EQ(server->store().ui_record_count(QStringLiteral("ui_link")), 1);
    EXPECT_EQ(server->store().ui_record_count(QStringLiteral("ui_event")), 0);
    EXPECT_EQ(server->store().ui_record_count(QStringLiteral("ui_screen")), 0);

    // As a guest the records are kept, within the link's rate.
    ASSERT_FALSE(ws->ask({{"type", "guest_auth"}, {"token", ""}}, "guest_state").isEmpty());
    for (int i = 0; i < 6; ++i) ws->send({{"type", "ui_event"}, {"name", QString::number(i)}});
    ASSERT_TRUE(alive(*ws));
    EXPECT_EQ(server->store().ui_record_count(QStringLiteral("ui_event")), 3);
    now += 60;
    ws->send({{"type", "ui_event"}, {"name", "depois"}});
    ws->send({{"type", "ui_event"}, {"name", "demais"}});
    ASSERT_TRUE(alive(*ws));
    EXPECT_EQ(server->store().ui_record_count(QStringLiteral("ui_event")), 4);
}

TEST_F(StandinLimitsTest, TrackingBatchesAreBoundedPerAddressInSizeAndInRows)
{
    with([](standin::StandinLimits& l) {
        l.tracking_burst = 3;
        l.tracking_per_minute = 1;
        l.tracking_max_body = 100;
        l.tracking_max_rows = 2;
    });
    const auto post = [&](const QByteArray& body) {
        return http.call("POST", game(QStringLiteral("/t")), body, {}, "text/plain").status;
    };
    EXPECT_EQ(post(QByteArray(101, 'x')), 413);
    EXPECT_EQ(post("a"), 204);
    EXPECT_EQ(post("b"), 204);
    EXPECT_EQ(post("c"), 429);
    now += 60;
    EXPECT_EQ(post("d"), 204);
    // The table keeps the newest rows.
    EXPECT_EQ(server->store().tracking_bodies(), QStringList({"b", "d"}));
}

TEST_F(StandinLimitsTest, NewGuestsAreBoundedPerAddressKnownOnesAreNot)
{
    with([](standin::StandinLimits& l) {
        l.guest_new_burst = 2;
        l.guest_new_per_hour = 1;
    });
    auto ws = link();
    const QString token =
        str(ws->ask({{"type", "guest_auth"}, {"token", ""}}, "guest_state"), "token");
    ASSERT_FALSE(token.isEmpty());
    EXPECT_FALSE(ws->ask({{"type", "guest_auth"}, {"token", ""}}, "guest_state").isEmpty());
    const QJsonObject refused = ws->ask({{"type", "guest_auth"}, {"token", ""}}, "error");
    EXPECT_EQ(str(refused, "code"), QStringLiteral("rate_limited"));
    EXPECT_TRUE(ws->inbox.isEmpty());
    EXPECT_EQ(server->store().guest_count(), 2);
    // A stored guest token always gets back in.
    EXPECT_EQ(str(ws->ask({{"type", "guest_auth"}, {"token", token}}, "guest_state"), "token"),
              token);
    now += 3600;
    EXPECT_FALSE(ws->ask({{"type", "guest_auth"}, {"token", ""}}, "guest_state").isEmpty());
}

TEST_F(StandinLimitsTest, ConnectionsThatNeverFinishARequestAreClosed)
{
    with([](standin::StandinLimits& l) { l.request_timeout_ms = 1000; });
    for (const int port : {server->game().port(), server->auth().port()}) {
        SCOPED_TRACE(port);
        auto s = raw(port, 1);
        s->write("GET /app-version HTTP/1.1\r\nHo");
        at_ms(999);
        // Still open: the rest of the request goes through.
        s->write("st: x\r\n\r\n");
        ASSERT_TRUE(spin_until([&] {
            return s->bytesAvailable() > 0 || s->state() != QAbstractSocket::ConnectedState;
        }));
        const QByteArray answer = s->readAll();
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 ")) << answer.toStdString();
        // The time limit starts again after the answer; then the idle connection is closed.
        at_ms(1998);
        EXPECT_EQ(s->state(), QAbstractSocket::ConnectedState);
        at_ms(2000);
        EXPECT_TRUE(closed(*s));
        ASSERT_TRUE(spin_until([&] { return server->budget().open_count() == 0; }));
        now_ms_extra = 0;
        now += 10;
    }
}

TEST_F(StandinLimitsTest, LinksThatNeverAuthenticateOrFallSilentAreClosed)
{
    with([](standin::StandinLimits& l) {
        l.auth_timeout_ms = 2000;
        l.silent_timeout_ms = 30000;
    });
    auto anonymous = link();
    auto guest = link();
    ASSERT_FALSE(guest->ask({{"type", "guest_auth"}, {"token", ""}}, "guest_state").isEmpty());
    auto account_link = account(QStringLiteral("lu@exemplo.com"));
    // Pings keep a link that never authenticates no longer than its limit.
    at_ms(1999);
    ASSERT_TRUE(alive(*anonymous));
    at_ms(2000);
    EXPECT_TRUE(spin_until([&] { return anonymous->closed; }));
    EXPECT_EQ(server->game().link_count(), 2);

    // Authenticated links live while they are heard from (a ping every 10 s does it).
    at_ms(20000);
    ASSERT_TRUE(alive(*guest));
    at_ms(29999);
    ASSERT_TRUE(alive(*account_link));
    at_ms(49999);
    ASSERT_TRUE(alive(*account_link));  // a close from this sweep would come before the pong
    EXPECT_EQ(server->game().link_count(), 2);
    at_ms(50000);
    EXPECT_TRUE(spin_until([&] { return guest->closed; }));
    at_ms(79998);
    EXPECT_TRUE(alive(*account_link));
    EXPECT_EQ(server->game().link_count(), 1);
}

TEST_F(StandinLimitsTest, AnExpiredSessionIsTakenFromASilentLinkToo)
{
    tune = [](standin::StandinConfig& c) { c.access_lifetime_s = 10; };
    restart();
    auto ws = account(QStringLiteral("rei@exemplo.com"));
    now += 10;
    server->sweep();
    EXPECT_EQ(str(ws->wait(QStringLiteral("acct_error")), "code"), QStringLiteral("invalid_token"));
}

TEST_F(StandinLimitsTest, ConnectionsAreCappedPerAddressAndInTotalWithAClearAnswer)
{
    struct Case {
        const char* name;
        int total;
        int per_address;
        const char* status;
    };
    const Case cases[] = {
        {"per address", 0, 3, "HTTP/1.1 429 "},
        {"in total", 3, 0, "HTTP/1.1 503 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        with([&c](standin::StandinLimits& l) {
            l.max_connections = c.total;
            l.max_connections_per_address = c.per_address;
        });
        // Both servers count against one budget.
        auto a = raw(server->auth().port(), 1);
        auto b = raw(server->game().port(), 2);
        auto d = raw(server->game().port(), 3);
        QTcpSocket over;
        over.connectToHost(QStringLiteral("127.0.0.1"), quint16(server->game().port()));
        over.write("GET /app-version HTTP/1.1\r\nHost: x\r\n\r\n");
        QByteArray answer;
        spin_until([&] {
            answer += over.readAll();
            return answer.contains("\r\n\r\n{") && answer.endsWith('}');
        });
        EXPECT_TRUE(answer.startsWith(c.status)) << answer.toStdString();
        EXPECT_TRUE(answer.contains("Retry-After: "));
        EXPECT_TRUE(closed(over));
        EXPECT_EQ(server->budget().open_count(), 3);
        // A closed connection makes room again.
        b.reset();
        ASSERT_TRUE(spin_until([&] { return server->budget().open_count() == 2; }));
        auto e = raw(server->game().port(), 3);
        EXPECT_EQ(e->state(), QAbstractSocket::ConnectedState);
    }
}

TEST_F(StandinLimitsTest, ClosedLinksGiveTheirPlaceBack)
{
    constexpr int CAP = 4;
    with([](standin::StandinLimits& l) {
        l.max_connections = CAP;
        l.max_connections_per_address = CAP;
    });
    const auto session = sign_up(QStringLiteral("volta@exemplo.com"));
    ASSERT_EQ(session.status, 200) << session.raw.toStdString();
    // The HTTP client keeps its connection to the auth server.
    const int before = server->budget().open_count();
    // Three times the cap, one after another: each closed link must leave nothing counted.
    for (int i = 0; i < 3 * CAP; ++i) {
        SCOPED_TRACE(i);
        auto ws = link();
        ASSERT_TRUE(alive(*ws));
        ws->socket.close();
        ASSERT_TRUE(spin_until([&] {
            return server->game().link_count() == 0 && server->budget().open_count() == before;
        })) << server->budget().open_count() - before << " still counted";
    }
    // Nor are the connections' objects kept.
    EXPECT_TRUE(spin_until(
        [&] { return server->game().findChildren<QAbstractSocket*>().isEmpty(); }));
    EXPECT_TRUE(server->game().findChildren<QWebSocket*>().isEmpty());

    const auto again = sign_in(QStringLiteral("volta@exemplo.com"));
    ASSERT_EQ(again.status, 200) << again.raw.toStdString();
    auto ws = link();
    const QJsonObject state =
        ws->ask({{"type", "acct_auth"}, {"access_token", str(again.body, "access_token")}},
                "acct_state");
    EXPECT_FALSE(state.isEmpty());
    EXPECT_EQ(http.get(game(QStringLiteral("/app-version"))).status, 200);
}

TEST_F(StandinLimitsTest, AClientThatStopsReadingLosesItsLink)
{
    with([](standin::StandinLimits& l) { l.max_queued_bytes = 256 * 1024; });
    const auto session = sign_up(QStringLiteral("lento@exemplo.com"));
    const QString access = str(session.body, "access_token");
    // A WebSocket client that reads nothing once it is in.
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), quint16(server->game().port()));
    ASSERT_TRUE(spin_until([&] { return s.state() == QAbstractSocket::ConnectedState; }));
    s.write(
        "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    QByteArray hello;
    ASSERT_TRUE(spin_until([&] {
        hello += s.readAll();
        return hello.contains("\r\n\r\n");
    }));
    ASSERT_TRUE(hello.startsWith("HTTP/1.1 101")) << hello.toStdString();
    ASSERT_TRUE(spin_until([&] { return server->game().link_count() == 1; }));
    s.setReadBufferSize(1024);
    s.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    // Each small request is answered by a whole account state; nothing is read back.
    const QByteArray text =
        QJsonDocument(QJsonObject{{"type", "acct_auth"}, {"access_token", access}})
            .toJson(QJsonDocument::Compact);
    QByteArray frame;
    frame.append(char(0x81));
    if (text.size() < 126) {
        frame.append(char(0x80 | text.size()));
    } else {
        frame.append(char(0x80 | 126));
        frame.append(char(text.size() >> 8));
        frame.append(char(text.size() & 0xff));
    }
    frame.append(QByteArray(4, '\0'));  // a zero mask leaves the text as it is
    frame.append(text);
    for (int round = 0; round < 400 && server->game().link_count() > 0; ++round) {
        for (int i = 0; i < 100; ++i) s.write(frame);
        spin_until([&] { return s.bytesToWrite() == 0 || server->game().link_count() == 0; });
    }
    EXPECT_TRUE(spin_until([&] { return server->game().link_count() == 0; }));
    // The server itself serves on.
    auto other = link();
    EXPECT_TRUE(alive(*other));
}

TEST_F(StandinLimitsTest, ServesTheAddressItIsToldToListenOn)
{
    tune = [](standin::StandinConfig& c) { c.listen_address = QStringLiteral("127.0.0.2"); };
    restart();
    EXPECT_TRUE(server->game().url().startsWith(QStringLiteral("ws://127.0.0.2:")));
    EXPECT_TRUE(server->auth().origin().startsWith(QStringLiteral("http://127.0.0.2:")));
    auto ws = link();
    EXPECT_TRUE(alive(*ws));
    EXPECT_EQ(sign_up(QStringLiteral("longe@exemplo.com")).status, 200);
    QTcpSocket loopback;
    loopback.connectToHost(QStringLiteral("127.0.0.1"), quint16(server->game().port()));
    EXPECT_TRUE(spin_until([&] { return loopback.state() == QAbstractSocket::UnconnectedState; }));

    const auto parsed = standin::StandinConfig::from_arguments(
        {QStringLiteral("veldor-standin"), QStringLiteral("--listen"), QStringLiteral("0.0.0.0")});
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed.value().listen_address, QStringLiteral("0.0.0.0"));
    EXPECT_FALSE(standin::StandinConfig::from_arguments(
        {QStringLiteral("veldor-standin"), QStringLiteral("--listen"), QStringLiteral("perto")}));
}

TEST_F(StandinLimitsTest, PingsAndReadsAreBoundedPerLink)
{
    // Everything here is sent at once on a clock that stands still, so each link gets its
    // burst exactly; a second later a few more. A link of a client that keeps pinging past the
    // limit is closed; one that only reads too fast is told so and stays.
    const standin::StandinLimits l = standin::StandinLimits{};
    const auto session = sign_up(QStringLiteral("leitor@exemplo.com"));
    const QString me = session.body.value("user").toObject().value("id").toString();
    auto ws = link();
    ws->ask({{"type", "acct_auth"}, {"access_token", str(session.body, "access_token")}},
            "acct_state");
    ASSERT_FALSE(ws->ask({{"type", "acct_create_profile"}, {"nickname", "Leitor"}}, "acct_state")
                     .isEmpty());
    ws->inbox.clear();
    struct Read {
        const char* type;
        QJsonObject extra;
    };
    const Read reads[] = {
        {"social_list", {}},
        {"leaderboard_get", {{"board", "ranked_3min"}}},
        {"social_profile", {{"user_id", me}}},
        {"store_get", {}},
        {"ticket_list", {}},
    };
    constexpr int EACH = 300;
    for (int i = 0; i < EACH; ++i)
        for (const Read& r : reads) {
            QJsonObject m = r.extra;
            m.insert("type", QLatin1String(r.type));
            ws->send(m);
        }
    const int total = EACH * int(std::size(reads));
    const auto refused = [&] {
        int n = 0;
        for (const QJsonObject& m : std::as_const(ws->inbox))
            n += str(m, "type") == "error" && str(m, "code") == "rate_limited";
        return n;
    };
    EXPECT_TRUE(spin_until([&] { return refused() >= total - l.read_burst; })) << refused();
    EXPECT_TRUE(alive(*ws));
    EXPECT_EQ(refused(), total - l.read_burst);
    // Another link has its own reads.
    auto other = link();
    EXPECT_FALSE(other->ask({{"type", "leaderboard_get"}, {"board", "ranked_3min"}}, "leaderboard")
                     .isEmpty());
    // A second later the link may read again, a few at a time.
    at_ms(1000);
    ws->inbox.clear();
    EXPECT_FALSE(ws->ask({{"type", "leaderboard_get"}, {"board", "ranked_3min"}}, "leaderboard")
                     .isEmpty());

    // Pings: the burst is answered, the rest are not; past the refusals the link goes.
    auto pinger = link();
    for (int i = 0; i < l.ping_burst + 100; ++i) pinger->send({{"type", "ping"}});
    pinger->send({{"type", "zz_after"}});
    ASSERT_FALSE(pinger->wait("error").isEmpty());
    int pongs = 0;
    for (const QJsonObject& m : std::as_const(pinger->inbox)) pongs += str(m, "type") == "pong";
    EXPECT_EQ(pongs, l.ping_burst);
    EXPECT_FALSE(pinger->closed);
    for (int i = 0; i < standin::LinkService::PINGS_REFUSED_MAX; ++i)
        pinger->send({{"type", "ping"}});
    EXPECT_TRUE(pinger->wait_closed());
    EXPECT_TRUE(alive(*other));
}
