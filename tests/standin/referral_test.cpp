#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <deque>

#include "server_fixture.h"
#include "standin/game_server.h"
#include "standin/match_engine.h"

namespace standin_test {
namespace {

QJsonArray sq(const char* name)
{
    return QJsonArray{name[0] - 'a', 8 - (name[1] - '0')};
}

// Ten plies of a quiet opening: a match that lasts past the early-resignation line.
constexpr const char* LONG_GAME[][2] = {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"},
                                        {"f1", "c4"}, {"g8", "f6"}, {"d2", "d3"}, {"f8", "c5"},
                                        {"b1", "c3"}, {"d7", "d6"}};

// Invitation codes and their rewards through plain links, on the fixture's clock.
class ReferralTest : public ServerFixture {
protected:
    struct Person {
        QString id;
        QString email;
        std::unique_ptr<Ws> ws;
    };

    void SetUp() override
    {
        tune = [](standin::StandinConfig& c) {
            c.referral = {3, 7, 30, 2};  // games, friend days, purchase days, cap
            // Many matches on a clock that stands still.
            c.limits.match_burst = 100000;
        };
        ServerFixture::SetUp();
        auto& e = server->game().matches();
        e.now_ms = [this] { return now * 1000; };
        e.settings.start_ms = 0;
    }

    // A signed-in account; with a name its profile is created, naming `ref` when given.
    Person person(const QString& nickname, const QString& ref = {}, bool profile = true)
    {
        Person p;
        p.email = nickname.toLower() + QStringLiteral("@exemplo.com");
        const auto session = sign_up(p.email);
        EXPECT_EQ(session.status, 200);
        p.id = text(session.body.value("user").toObject(), "id");
        p.ws = link();
        EXPECT_FALSE(
            p.ws->ask({{"type", "acct_auth"}, {"access_token", text(session.body, "access_token")}},
                      "acct_state")
                .isEmpty());
        if (profile) create(p, nickname, ref);
        return p;
    }
    static void create(Person& p, const QString& nickname, const QString& ref)
    {
        QJsonObject m{{"type", "acct_create_profile"}, {"nickname", nickname}};
        if (!ref.isEmpty()) m.insert("ref", ref);
        EXPECT_FALSE(p.ws->ask(m, "acct_state").isEmpty());
    }
    static QJsonObject info(Person& p) { return p.ws->ask({{"type", "ref_get"}}, "ref_info"); }
    static QString code(Person& p) { return text(info(p), "code"); }

    // Drops what the earlier matches left on a link, keeping the rewards for `rewards`.
    static void settle(Ws& ws)
    {
        EXPECT_FALSE(ws.ask({{"type", "ping"}}, "pong").isEmpty());
        ws.inbox.removeIf(
            [](const QJsonObject& m) { return text(m, "type").startsWith("casual_"); });
    }
    // Waits for the state of `ply` (earlier states are skipped).
    static void state_at(Ws& ws, int ply)
    {
        for (;;) {
            const QJsonObject s = ws.wait("casual_state");
            ASSERT_FALSE(s.isEmpty()) << "no state of ply " << ply;
            if (s.value("position").toObject().value("ply").toInt() == ply) return;
        }
    }
    // A casual match of the two, resigned by `a` after `plies` plies of the quiet opening.
    void play(Person& a, Person& b, int plies)
    {
        settle(*a.ws);
        settle(*b.ws);
        a.ws->send({{"type", "casual_queue"}, {"mode", "casual_5min"}});
        ASSERT_FALSE(a.ws->wait("casual_queued").isEmpty());
        b.ws->send({{"type", "casual_queue"}, {"mode", "casual_5min"}});
        const QJsonObject fa = a.ws->wait("casual_found");
        ASSERT_FALSE(b.ws->wait("casual_found").isEmpty());
        const QString id = text(fa, "match_id");
        Ws* white = text(fa, "you") == "w" ? a.ws.get() : b.ws.get();
        Ws* black = white == a.ws.get() ? b.ws.get() : a.ws.get();
        state_at(*white, 0);
        state_at(*black, 0);
        for (int i = 0; i < plies; ++i) {
            Ws* who = i % 2 == 0 ? white : black;
            who->send({{"type", "casual_move"},
                       {"match_id", id},
                       {"from", sq(LONG_GAME[i][0])},
                       {"to", sq(LONG_GAME[i][1])}});
            state_at(*white, i + 1);
            state_at(*black, i + 1);
        }
        a.ws->send({{"type", "casual_resign"}, {"match_id", id}});
        ASSERT_FALSE(a.ws->wait("casual_result").isEmpty());
        ASSERT_FALSE(b.ws->wait("casual_result").isEmpty());
    }
    // A match resigned by `f` against a new player, invited by nobody: each opponent of a
    // friend counts once.
    void play_new(Person& f, int plies)
    {
        rivals.push_back(person(QStringLiteral("Rival%1").arg(++rivals_made)));
        play(f, rivals.back(), plies);
    }
    std::deque<Person> rivals;
    int rivals_made = 0;

    // The person's link again, after a restart.
    void back(Person& p)
    {
        const auto session = sign_in(p.email);
        ASSERT_EQ(session.status, 200);
        p.ws = link();
        ASSERT_FALSE(
            p.ws->ask({{"type", "acct_auth"}, {"access_token", text(session.body, "access_token")}},
                      "acct_state")
                .isEmpty());
    }
    static int rewards(Ws& ws)
    {
        EXPECT_FALSE(ws.ask({{"type", "ping"}}, "pong").isEmpty());
        int n = 0;
        for (const QJsonObject& m : ws.inbox) n += text(m, "type") == "ref_reward";
        ws.inbox.removeIf([](const QJsonObject& m) { return text(m, "type") == "ref_reward"; });
        return n;
    }
    qint64 club_until(const QString& email)
    {
        const auto user = server->store().user_by_email(email);
        return user ? server->game().purchases().grant(user->id, now).club_until : 0;
    }
};

TEST_F(ReferralTest, TheCodeHasItsFormStaysAndTheRulesComeFromTheSettings)
{
    Person ana = person("Ana");
    const QJsonObject first = info(ana);
    EXPECT_TRUE(first.value("available").toBool());
    EXPECT_TRUE(QRegularExpression("^[A-HJ-NP-Z2-9]{7}$").match(text(first, "code")).hasMatch());
    EXPECT_EQ(code(ana), text(first, "code"));
    const QJsonObject rules = first.value("rules").toObject();
    EXPECT_EQ(rules.value("games").toInt(), 3);
    EXPECT_EQ(rules.value("friend_days").toInt(), 7);
    EXPECT_EQ(rules.value("purchase_days").toInt(), 30);
    EXPECT_EQ(rules.value("cap").toInt(), 2);
    EXPECT_EQ(first.value("invited").toInt(), 0);

    // Without an account there is no code; a type of the family the server does not take is
    // refused and nothing else changes.
    auto anon = link();
    EXPECT_EQ(text(anon->ask({{"type", "ref_get"}}, "ref_error"), "code"), "auth_required");
    EXPECT_FALSE(ana.ws->ask({{"type", "ref_reward"}, {"message", "x"}}, "error").isEmpty());
    EXPECT_EQ(code(ana), text(first, "code"));
}

TEST_F(ReferralTest, TheInviterOfAnAccountIsRecordedOnceAndNeverItself)
{
    Person ana = person("Ana");
    const QString ana_code = code(ana);
    // One's own code, asked for before the profile exists, is refused.
    Person self = person("Euzinho", {}, false);
    const QString self_code = code(self);
    create(self, "Euzinho", self_code);
    EXPECT_EQ(info(self).value("invited").toInt(), 0);

    const struct {
        const char* name;
        QString ref;
        int ana_invited;
    } cases[] = {
        {"Bia", ana_code, 1},
        {"Caio", ana_code.toLower(), 1},         // not of the code's form
        {"Davi", QStringLiteral("ZZZZZZZ"), 1},  // nobody's code
        {"Eva", ana_code, 2},
    };
    for (const auto& c : cases) {
        Person p = person(c.name, c.ref);
        EXPECT_EQ(info(ana).value("invited").toInt(), c.ana_invited) << c.name;
        // A second profile creation is refused, so the record is not written again.
        QJsonObject again{{"type", "acct_create_profile"},
                          {"nickname", QString(c.name) + "2"},
                          {"ref", self_code}};
        EXPECT_FALSE(p.ws->ask(again, "acct_error").isEmpty()) << c.name;
        EXPECT_EQ(info(self).value("invited").toInt(), 0) << c.name;
    }
}

TEST_F(ReferralTest, MatchesQualifyAFriendAndTheRewardsFollowTheCapAndThePurchase)
{
    Person ana = person("Ana");
    const QString ana_code = code(ana);
    // Step by step: who plays how long, then what the counts and rewards are.
    const struct {
        const char* step;
        int friend_index;
        int plies;  // -1: the friend buys a Club month instead
        int qualified;
        int rewarded_month;
        int ana_rewards;  // new ref_reward messages on Ana's link
        int friend_rewards;
    } steps[] = {
        {"early resignation does not count", 0, 2, 0, 0, 0, 0},
        {"first long match", 0, 10, 0, 0, 0, 0},
        {"second long match", 0, 10, 0, 0, 0, 0},
        {"third: qualified, both rewarded", 0, 10, 1, 1, 1, 1},
        {"more matches give nothing more", 0, 10, 1, 1, 0, 0},
        {"friend's purchase gives the inviter days", 0, -1, 1, 1, 1, 0},
        {"a second purchase gives nothing", 0, -1, 1, 1, 0, 0},
        {"second friend qualifies", 1, 10, 2, 2, 1, 1},
        {"third friend: the month's cap is reached", 2, 10, 3, 2, 0, 0},
    };
    std::vector<Person> friends;
    for (const char* name : {"Bia", "Caio", "Davi"}) friends.push_back(person(name, ana_code));
    // Friends 1 and 2 have played two long matches already, so one more qualifies them.
    for (int f = 1; f < 3; ++f)
        for (int i = 0; i < 2; ++i) play_new(friends[f], 10);
    EXPECT_EQ(rewards(*ana.ws), 0);
    EXPECT_EQ(club_until(ana.email), 0);

    for (const auto& s : steps) {
        Person& f = friends[s.friend_index];
        if (s.plies < 0)
            ASSERT_TRUE(server->game().record_payment(f.email, "club_monthly")) << s.step;
        else
            play_new(f, s.plies);
        const QJsonObject i = info(ana);
        EXPECT_EQ(i.value("invited").toInt(), 3) << s.step;
        EXPECT_EQ(i.value("qualified").toInt(), s.qualified) << s.step;
        EXPECT_EQ(i.value("rewarded_month").toInt(), s.rewarded_month) << s.step;
        EXPECT_EQ(rewards(*ana.ws), s.ana_rewards) << s.step;
        EXPECT_EQ(rewards(*f.ws), s.friend_rewards) << s.step;
    }
    // Ana: two friends' 7 days and one purchase's 30, one after the other; Bia: her 7 days
    // and then the two months she bought, added to their end.
    EXPECT_EQ(club_until(ana.email), now + (2 * 7 + 30) * 86400);
    EXPECT_EQ(club_until(friends[0].email), now + (7 + 2 * 30) * 86400);
    EXPECT_EQ(club_until(friends[2].email), 0);
    // The rivals, invited by nobody, got nothing.
    for (Person& rival : rivals) {
        EXPECT_EQ(club_until(rival.email), 0);
        EXPECT_EQ(rewards(*rival.ws), 0);
    }
}

TEST_F(ReferralTest, ARestartKeepsCountsAndDaysAndNothingIsGivenTwice)
{
    Person ana = person("Ana");
    const QString ana_code = code(ana);
    Person bia = person("Bia", ana_code);
    Person caio = person("Caio", ana_code);
    Person davi = person("Davi", ana_code);
    for (int i = 0; i < 3; ++i) play_new(bia, 10);
    for (int i = 0; i < 3; ++i) play_new(caio, 10);
    ASSERT_TRUE(server->game().record_payment(bia.email, "club_monthly"));
    // Davi is one match short when the server goes down.
    for (int i = 0; i < 2; ++i) play_new(davi, 10);
    const qint64 ana_until = club_until(ana.email);
    const qint64 bia_until = club_until(bia.email);
    EXPECT_EQ(ana_until, now + (2 * 7 + 30) * 86400);
    EXPECT_EQ(info(ana).value("rewarded_month").toInt(), 2);

    // A month later, after a restart, everyone signs in again.
    now += 32 * 86400;
    restart();
    server->game().matches().now_ms = [this] { return now * 1000; };
    server->game().matches().settings.start_ms = 0;
    for (Person* p : {&ana, &bia, &caio, &davi}) back(*p);
    // The earlier rivals' links went with the old server.
    rivals.clear();
    QJsonObject i = info(ana);
    EXPECT_EQ(code(ana), ana_code);
    EXPECT_EQ(i.value("invited").toInt(), 3);
    EXPECT_EQ(i.value("qualified").toInt(), 2);
    EXPECT_EQ(i.value("rewarded_month").toInt(), 0);  // a new month
    EXPECT_EQ(club_until(ana.email), ana_until);
    EXPECT_EQ(club_until(bia.email), bia_until);

    // What was given is not given again: more matches, another purchase.
    play_new(bia, 10);
    ASSERT_TRUE(server->game().record_payment(bia.email, "club_monthly"));
    EXPECT_EQ(rewards(*ana.ws), 0);
    EXPECT_EQ(rewards(*bia.ws), 0);
    EXPECT_EQ(club_until(ana.email), ana_until);

    // Davi's two matches were kept: one more qualifies him, under the new month's cap. Ana's
    // membership ran out meanwhile, so her days start now.
    play_new(davi, 10);
    i = info(ana);
    EXPECT_EQ(i.value("qualified").toInt(), 3);
    EXPECT_EQ(i.value("rewarded_month").toInt(), 1);
    EXPECT_EQ(rewards(*ana.ws), 1);
    EXPECT_EQ(rewards(*davi.ws), 1);
    EXPECT_EQ(club_until(ana.email), std::max(ana_until, now) + 7 * 86400);
    EXPECT_EQ(club_until(davi.email), now + 7 * 86400);
}

TEST_F(ReferralTest, ADeletedInviterTakesItsCodeAndItsFriendsAlong)
{
    Person ana = person("Ana");
    const QString ana_code = code(ana);
    Person bia = person("Bia", ana_code);
    play_new(bia, 10);
    ASSERT_FALSE(
        ana.ws->ask({{"type", "acct_delete"}, {"confirm", "ana"}}, "acct_deleted").isEmpty());
    // Bia finishes her matches: nobody is left to share the reward with, so nothing comes.
    for (int i = 0; i < 2; ++i) play_new(bia, 10);
    EXPECT_EQ(rewards(*bia.ws), 0);
    EXPECT_EQ(club_until(bia.email), 0);
    // The old code names nobody any more.
    Person caio = person("Caio", ana_code);
    for (int i = 0; i < 3; ++i) play_new(caio, 10);
    EXPECT_EQ(rewards(*caio.ws), 0);
    EXPECT_EQ(club_until(caio.email), 0);
}

TEST(ReferralSettings, TheSettingsFileTurnsTheRewardOffAndKeepsSaneNumbers)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("standin.cfg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[referral]\nenabled=false\ngames=0\nfriend_days=-3\npurchase_days=45\ncap=3\n");
    file.close();
    const auto read =
        standin::StandinConfig::with_file(standin::StandinConfig::defaults(), file.fileName());
    ASSERT_TRUE(read) << read.error();
    EXPECT_FALSE(read->referral_enabled);
    // A number that is not positive keeps the default.
    EXPECT_EQ(read->referral.games, 5);
    EXPECT_EQ(read->referral.friend_days, 7);
    EXPECT_EQ(read->referral.purchase_days, 45);
    EXPECT_EQ(read->referral.cap, 3);
}

class ReferralOffTest : public ReferralTest {
protected:
    void SetUp() override
    {
        tune = [](standin::StandinConfig& c) { c.referral_enabled = false; };
        ServerFixture::SetUp();
    }
};

TEST_F(ReferralOffTest, WithTheRewardOffThereIsNoCodeAndNothingIsCounted)
{
    Person ana = person("Ana");
    const QJsonObject i = info(ana);
    EXPECT_FALSE(i.value("available").toBool());
    EXPECT_EQ(text(i, "code"), QString());
    EXPECT_TRUE(text(i, "message").startsWith("O convite com recompensa ainda não está ligado"));
    EXPECT_EQ(i.value("rules").toObject().value("games").toInt(), 5);
    Person bia = person("Bia", QStringLiteral("ABCDEFG"));
    EXPECT_EQ(info(ana).value("invited").toInt(), 0);
    ASSERT_TRUE(server->game().record_payment(bia.email, "club_monthly"));
    EXPECT_EQ(rewards(*ana.ws), 0);
}

}  // namespace
}  // namespace standin_test
