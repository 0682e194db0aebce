// What a hostile or broken client can throw at the stand-in: bad frames, odd types, oversized
// messages, wrong tokens, SQL-looking names and races for one name. Each gets a clear answer or
// closes only its own link; nothing stored is lost and the server keeps serving.

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <memory>

#include "server_fixture.h"
#include "standin/standin_server.h"
#include "standin_client.h"

using standin_test::Http;
using standin_test::Ws;

namespace {

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

QString nickname_of(const QJsonObject& state)
{
    return str(state.value(QStringLiteral("profile")).toObject(), "nickname");
}

}  // namespace

class StandinAbuseTest : public standin_test::ServerFixture {
protected:
    QString access_token(const QString& email)
    {
        const auto in = sign_in(email);
        EXPECT_EQ(in.status, 200) << in.raw.toStdString();
        return str(in.body, "access_token");
    }

    std::unique_ptr<Ws> signed_in(const QString& access)
    {
        auto ws = link();
        EXPECT_FALSE(
            ws->ask({{"type", "acct_auth"}, {"access_token", access}}, "acct_state").isEmpty());
        return ws;
    }
    // The next message on that link, whatever its type.
    static QJsonObject first_answer(Ws& ws)
    {
        if (!standin_test::spin_until([&] { return !ws.inbox.isEmpty(); })) return {};
        return ws.inbox.takeFirst();
    }
    // Whether a name is free, seen from a fresh guest link.
    bool available(const QString& name)
    {
        auto ws = link();
        return ws->ask({{"type", "acct_check_nickname"}, {"nickname", name}}, "acct_nickname_check")
            .value("available")
            .toBool();
    }
};

TEST_F(StandinAbuseTest, BadFramesGetOneClearErrorEachAndTheLinkStays)
{
    auto ws = link();
    struct Case {
        const char* name;
        QString text;
        const char* code;
    };
    const Case cases[] = {
        {"empty", QString(), "bad_json"},
        {"blank", QStringLiteral(" \n\t "), "bad_json"},
        {"null", QStringLiteral("null"), "bad_json"},
        {"number", QStringLiteral("42"), "bad_json"},
        {"bare string", QStringLiteral("\"ping\""), "bad_json"},
        {"cut short", QStringLiteral("{\"type\":\"pi"), "bad_json"},
        {"garbage after the object", QStringLiteral("{\"type\":\"ping\"} {"), "bad_json"},
        {"nesting near the frame limit", QString(900 * 1024, u'['), "bad_json"},
        {"nested inside an object",
         QStringLiteral("{\"type\":\"ping\",\"x\":") + QString(5000, u'[') + QString(5000, u']') +
             u'}',
         "bad_json"},
        {"type a number", QStringLiteral("{\"type\":5}"), "unknown_type"},
        {"type null", QStringLiteral("{\"type\":null}"), "unknown_type"},
        {"type a list", QStringLiteral("{\"type\":[\"ping\"]}"), "unknown_type"},
        {"type an object", QStringLiteral("{\"type\":{\"type\":\"ping\"}}"), "unknown_type"},
        {"type in capitals", QStringLiteral("{\"type\":\"PING\"}"), "unknown_type"},
        {"type with a space", QStringLiteral("{\"type\":\"ping \"}"), "unknown_type"},
        {"type of 100k characters",
         QStringLiteral("{\"type\":\"") + QString(100000, u'y') + QStringLiteral("\"}"),
         "unknown_type"},
    };
    for (const Case& c : cases) {
        ws->socket.sendTextMessage(c.text);
        const QJsonObject error = ws->wait(QStringLiteral("error"));
        EXPECT_EQ(str(error, "code").toStdString(), c.code) << c.name;
        // The echoed request type is cut short, never the whole frame sent back.
        EXPECT_LE(str(error, "request").size(), 40) << c.name;
        EXPECT_FALSE(ws->ask({{"type", "ping"}}, "pong").isEmpty()) << c.name;
        EXPECT_TRUE(ws->inbox.isEmpty()) << c.name << ": more than one answer";
        ws->inbox.clear();
    }
    // Binary frames are not part of the link's language.
    ws->socket.sendBinaryMessage(QByteArrayLiteral("{\"type\":\"ping\"}"));
    EXPECT_EQ(str(ws->wait(QStringLiteral("error")), "code"), QStringLiteral("bad_message"));
    EXPECT_FALSE(ws->closed);
    EXPECT_FALSE(ws->ask({{"type", "guest_auth"}, {"token", ""}}, "guest_state").isEmpty());
}

TEST_F(StandinAbuseTest, OversizedMessagesCloseOnlyTheirOwnLink)
{
    auto member = account(QStringLiteral("grande@exemplo.com"), QStringLiteral("Grande_1"));
    const QString big(2 * 1024 * 1024, u'x');
    struct Case {
        const char* name;
        bool binary;
        quint64 frame_bytes;
    };
    const Case cases[] = {
        {"text in one frame", false, 4u * 1024 * 1024},
        {"text in 64 KiB frames", false, 64u * 1024},
        {"binary in one frame", true, 4u * 1024 * 1024},
    };
    for (const Case& c : cases) {
        auto ws = link();
        ws->socket.setOutgoingFrameSize(c.frame_bytes);
        if (c.binary)
            ws->socket.sendBinaryMessage(big.toLatin1());
        else
            ws->socket.sendTextMessage(big);
        ASSERT_TRUE(standin_test::spin_until([&] { return ws->closed; })) << c.name;
        EXPECT_EQ(ws->socket.closeCode(), QWebSocketProtocol::CloseCodeTooMuchData) << c.name;
    }
    // The largest frame a client sends (a photo upload, about 546k characters) still passes.
    auto ws = link();
    ws->send({{"type", "ping"}, {"pad", QString(600 * 1000, u'p')}});
    EXPECT_FALSE(ws->wait(QStringLiteral("pong")).isEmpty());

    // The other link keeps its sign-in and its profile.
    const QJsonObject check = member->ask(
        {{"type", "acct_check_nickname"}, {"nickname", "Grande_1"}}, "acct_nickname_check");
    EXPECT_TRUE(check.value("available").toBool()) << "the name is its own";
    EXPECT_FALSE(member->closed);

    // The auth service answers a 2 MiB body with a refusal, not a crash or an account.
    const auto huge = sign_up(big + QStringLiteral("@exemplo.com"));
    EXPECT_EQ(huge.status, 400);
    EXPECT_EQ(str(huge.body, "error_code"), QStringLiteral("validation_failed"));
    EXPECT_EQ(sign_up(QStringLiteral("depois@exemplo.com")).status, 200);
}

TEST_F(StandinAbuseTest, WrongTokensAreRefusedAndTakeNothing)
{
    const auto made = sign_up(QStringLiteral("dono@exemplo.com"));
    const QString access = str(made.body, "access_token");
    const QString refresh = str(made.body, "refresh_token");
    auto owner = signed_in(access);
    owner->ask({{"type", "acct_create_profile"}, {"nickname", "Dono_1"}}, "acct_state");

    QString flipped = access;
    flipped[flipped.size() - 1] = flipped.back() == u'a' ? u'b' : u'a';
    const QString ended = access_token(QStringLiteral("dono@exemplo.com"));
    ASSERT_EQ(http.post(auth("/auth/v1/logout"), {}, ended).status, 204);

    struct Case {
        const char* name;
        QString token;
    };
    const Case cases[] = {
        {"empty", QString()},
        {"made up", QStringLiteral("forjado")},
        {"one character changed", flipped},
        {"refresh token as access token", refresh},
        {"sql-looking", QStringLiteral("' OR '1'='1' --")},
        {"100k characters", QString(100000, u'a')},
        {"signed out session", ended},
    };
    for (const Case& c : cases) {
        auto ws = link();
        const QJsonObject refused =
            ws->ask({{"type", "acct_auth"}, {"access_token", c.token}}, "acct_error");
        EXPECT_EQ(str(refused, "code"), QStringLiteral("invalid_token")) << c.name;
        EXPECT_EQ(
            str(ws->ask({{"type", "acct_change_nickname"}, {"nickname", "Ladrao_1"}}, "acct_error"),
                "code"),
            QStringLiteral("auth_required"))
            << c.name;
        EXPECT_EQ(http.get(auth("/auth/v1/user"), c.token).status, 401) << c.name;
        EXPECT_EQ(http.post(auth("/auth/v1/logout"), {}, c.token).status, 401) << c.name;
    }

    // A wrong token on a signed-in link signs that link out rather than keeping the old account.
    EXPECT_EQ(
        str(owner->ask({{"type", "acct_auth"}, {"access_token", flipped}}, "acct_error"), "code"),
        QStringLiteral("invalid_token"));
    EXPECT_EQ(
        str(owner->ask({{"type", "acct_change_nickname"}, {"nickname", "Ladrao_1"}}, "acct_error"),
            "code"),
        QStringLiteral("auth_required"));

    // None of it touched the account: its own token still works and the profile is unchanged.
    EXPECT_EQ(http.get(auth("/auth/v1/user"), access).status, 200);
    EXPECT_EQ(
        nickname_of(link()->ask({{"type", "acct_auth"}, {"access_token", access}}, "acct_state")),
        QStringLiteral("Dono_1"));
    // Past its lifetime the access token is refused like any other wrong one.
    now += 3601;
    EXPECT_EQ(
        str(link()->ask({{"type", "acct_auth"}, {"access_token", access}}, "acct_error"), "code"),
        QStringLiteral("invalid_token"));

    // A guest token that is not ours makes a new guest; it never finds someone else's.
    auto first = link();
    const QJsonObject guest = first->ask({{"type", "guest_auth"}, {"token", ""}}, "guest_state");
    const QString guest_token = str(guest, "token");
    for (const QString& wrong : {QStringLiteral("' OR '1'='1"), QString(100000, u'g'),
                                 guest_token.left(guest_token.size() - 1)}) {
        const QJsonObject other =
            link()->ask({{"type", "guest_auth"}, {"token", wrong}}, "guest_state");
        EXPECT_FALSE(other.value("account").toBool());
        EXPECT_NE(str(other, "token"), wrong);
        EXPECT_NE(str(other, "token"), guest_token);
    }
    EXPECT_EQ(str(link()->ask({{"type", "guest_auth"}, {"token", guest_token}}, "guest_state"),
                  "nickname"),
              str(guest, "nickname"));
}

TEST_F(StandinAbuseTest, SqlLookingNicknamesAreOnlyText)
{
    // Existing names that a pattern or a broken query would match.
    auto ana = account(QStringLiteral("ana@exemplo.com"), QStringLiteral("Ana_1"));
    auto bia = account(QStringLiteral("bia@exemplo.com"), QStringLiteral("Bia"));

    // Outside the name's alphabet: refused as invalid by the check and by both writes.
    const char* refused[] = {"x' OR '1'='1",
                             "a;DROP TABLE profiles;--",
                             "Ana_1' --",
                             "%",
                             "Ana%",
                             "*",
                             "Bia\" OR \"\"=\"",
                             "1;SELECT 1"};
    auto newcomer = account(QStringLiteral("novo@exemplo.com"));
    for (const char* name : refused) {
        const QJsonObject check = newcomer->ask(
            {{"type", "acct_check_nickname"}, {"nickname", name}}, "acct_nickname_check");
        EXPECT_FALSE(check.value("available").toBool()) << name;
        EXPECT_FALSE(str(check, "error").isEmpty()) << name;
        EXPECT_EQ(
            str(newcomer->ask({{"type", "acct_create_profile"}, {"nickname", name}}, "acct_error"),
                "code"),
            QStringLiteral("nickname_invalid"))
            << name;
        EXPECT_EQ(
            str(ana->ask({{"type", "acct_change_nickname"}, {"nickname", name}}, "acct_error"),
                "code"),
            QStringLiteral("nickname_invalid"))
            << name;
    }

    // Inside the alphabet they are plain names: "_" is no wildcard, "NULL" no null.
    EXPECT_TRUE(available(QStringLiteral("_____"))) << "five underscores are not Ana_1";
    EXPECT_TRUE(available(QStringLiteral("___"))) << "three underscores are not Bia";
    const char* plain[] = {"DROP_TABLE_profiles", "NULL", "___", "OR_1_1"};
    std::vector<std::unique_ptr<Ws>> holders;
    int n = 0;
    for (const char* name : plain) {
        holders.push_back(account(QStringLiteral("sql%1@exemplo.com").arg(++n), name));
        EXPECT_FALSE(available(QString::fromLatin1(name).toLower())) << name;
    }
    EXPECT_TRUE(available(QStringLiteral("_____")));
    EXPECT_TRUE(available(QStringLiteral("DROP_TABLE")));

    // Nothing was lost: after a restart every name is still held, and the first ones too.
    holders.clear();
    ana.reset();
    bia.reset();
    newcomer.reset();
    restart();
    for (const char* name : plain) EXPECT_FALSE(available(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(available(QStringLiteral("Ana_1")));
    EXPECT_FALSE(available(QStringLiteral("Bia")));
    EXPECT_EQ(nickname_of(link()->ask(
                  {{"type", "acct_auth"}, {"access_token", access_token("ana@exemplo.com")}},
                  "acct_state")),
              QStringLiteral("Ana_1"));
}

TEST_F(StandinAbuseTest, RacesForOneNameLeaveExactlyOneHolder)
{
    // Six new accounts ask for the same name, in different cases, in the same instant.
    std::vector<std::unique_ptr<Ws>> racers;
    for (int i = 0; i < 6; ++i) racers.push_back(account(QStringLiteral("r%1@exemplo.com").arg(i)));
    const char* spellings[] = {"Disputado", "disputado", "DISPUTADO",
                               "DiSpUtAdO", "disputadO", "Disputado"};
    for (int i = 0; i < 6; ++i)
        racers[size_t(i)]->send({{"type", "acct_create_profile"}, {"nickname", spellings[i]}});
    int winner = -1;
    for (int i = 0; i < 6; ++i) {
        Ws& ws = *racers[size_t(i)];
        const QJsonObject answer = first_answer(ws);
        if (str(answer, "type") == QLatin1String("acct_state")) {
            EXPECT_EQ(winner, -1) << "a second holder: " << i;
            winner = i;
            EXPECT_EQ(nickname_of(answer), QString::fromLatin1(spellings[i]));
        } else {
            EXPECT_EQ(str(answer, "code"), QStringLiteral("nickname_taken")) << i;
            // The loser keeps an account without a profile and may take another name.
            EXPECT_EQ(nickname_of(ws.ask({{"type", "acct_create_profile"},
                                          {"nickname", QStringLiteral("Outro_%1").arg(i)}},
                                         "acct_state")),
                      QStringLiteral("Outro_%1").arg(i));
        }
    }
    ASSERT_NE(winner, -1);

    // Two profiles race to change to one new name: one moves, the other keeps its old name
    // and no lock, so it may change again at once.
    auto a = account(QStringLiteral("a@exemplo.com"), QStringLiteral("Antes_A"));
    auto b = account(QStringLiteral("b@exemplo.com"), QStringLiteral("Antes_B"));
    // Each new profile's link is sent its friends' presence and its invitations first.
    ASSERT_FALSE(a->wait("presence_snapshot").isEmpty());
    ASSERT_FALSE(b->wait("presence_snapshot").isEmpty());
    ASSERT_FALSE(a->wait("invite_snapshot").isEmpty());
    ASSERT_FALSE(b->wait("invite_snapshot").isEmpty());
    a->send({{"type", "acct_change_nickname"}, {"nickname", "Cobicado"}});
    b->send({{"type", "acct_change_nickname"}, {"nickname", "COBICADO"}});
    const QJsonObject a_answer = first_answer(*a);
    const QJsonObject b_answer = first_answer(*b);
    const bool a_won = str(a_answer, "type") == QLatin1String("acct_nickname_changed");
    const QJsonObject& lost = a_won ? b_answer : a_answer;
    EXPECT_EQ(str(a_won ? a_answer : b_answer, "type"), QStringLiteral("acct_nickname_changed"));
    EXPECT_EQ(str(lost, "type"), QStringLiteral("acct_error"));
    EXPECT_EQ(str(lost, "code"), QStringLiteral("nickname_taken"));
    Ws& loser = a_won ? *b : *a;
    const QString loser_old = a_won ? QStringLiteral("Antes_B") : QStringLiteral("Antes_A");
    const QString winner_old = a_won ? QStringLiteral("Antes_A") : QStringLiteral("Antes_B");
    EXPECT_FALSE(available(loser_old));
    EXPECT_TRUE(available(winner_old));

    // A change and a new profile race for one name.
    auto c = account(QStringLiteral("c@exemplo.com"));
    loser.inbox.clear();
    loser.send({{"type", "acct_change_nickname"}, {"nickname", "Terceiro"}});
    c->send({{"type", "acct_create_profile"}, {"nickname", "terceiro"}});
    const QJsonObject change = first_answer(loser);
    const QJsonObject create = first_answer(*c);
    const bool change_won = str(change, "type") == QLatin1String("acct_nickname_changed");
    EXPECT_NE(change_won, str(create, "type") == QLatin1String("acct_state"));
    EXPECT_EQ(str(change_won ? create : change, "code"), QStringLiteral("nickname_taken"));

    // What was decided is what a restart finds.
    racers.clear();
    a.reset();
    b.reset();
    c.reset();
    restart();
    EXPECT_FALSE(available(QStringLiteral("Disputado")));
    EXPECT_FALSE(available(QStringLiteral("Cobicado")));
    EXPECT_FALSE(available(QStringLiteral("Terceiro")));
    EXPECT_TRUE(available(winner_old));
    EXPECT_EQ(available(loser_old), change_won);
    for (int i = 0; i < 6; ++i)
        if (i != winner) {
            EXPECT_FALSE(available(QStringLiteral("Outro_%1").arg(i))) << i;
        }
}
