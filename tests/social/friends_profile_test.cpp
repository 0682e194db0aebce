/*
 * Checks the social profile page and the numbers behind it, first as plain function calls, then
 * through a hub driven by hand-delivered server messages. The number tests pass JSON or integers
 * straight to FriendsProfileStats and need no widgets. The page tests sign in, open the hub, ask
 * for a profile and then deliver the reply, in that order, before reading labels, buttons, the
 * screen name and the notice. What the client sends collects in account.sent, which some tests
 * clear just before a click so that the click's own message stands alone.
 */
#include <QRegularExpression>
#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "friends_hub_fixture.h"
#include "social/friends_profile_stats.h"

namespace friends_hub_test {

using social::FriendsProfileStats;

// --- the numbers ---

struct PercentCase {
    const char* name;
    int wins;
    int count;
    int percent;
};

// 1 of 8 is 12.5, the one row exactly on a half, and must give 13. 83 of 250 is 33.2 and goes down
// to 33, while 1 of 6 is 16.67 and goes up to 17. The 0 of 0 row pins that an empty record gives 0
// instead of dividing by zero.
const PercentCase PERCENT_CASES[] = {
    {"TwoOfThree", 2, 3, 67}, {"OneOfEight", 1, 8, 13},       {"NoGames", 0, 0, 0},
    {"AllWon", 5, 5, 100},    {"JustBelowHalf", 83, 250, 33}, {"OneOfSix", 1, 6, 17},
};

class Percent : public ::testing::TestWithParam<PercentCase> {};

TEST_P(Percent, RoundsHalvesAwayFromZero)
{
    EXPECT_EQ(FriendsProfileStats::percent(GetParam().wins, GetParam().count), GetParam().percent);
}

// The lambda turns the row's name into the test's suffix, so names must be unique and hold only
// characters GoogleTest accepts there, which excludes spaces and hyphens.
INSTANTIATE_TEST_SUITE_P(Wins, Percent, ::testing::ValuesIn(PERCENT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The results default to zero because ranking looks at matches, league and pl; tests that show a
// win rate pass them too.
QJsonObject stats(int matches, int league, int pl, int wins = 0, int losses = 0, int draws = 0)
{
    return {{"matches", matches}, {"league", league}, {"pl", pl},
            {"wins", wins},       {"losses", losses}, {"draws", draws}};
}

TEST(FriendsProfileStats, TheBestRhythmIsTheHighestStandingAndTheFasterOnATie)
{
    // The 10 minute entry has the highest league and PL but zero matches, so it must not win: a
    // rhythm that was never played doesn't compete. The nine matches at 5 minutes against four at
    // 3 minutes don't break the tie either.
    QJsonObject p{{"ranked", QJsonObject{{"ranked_3min", stats(4, 3, 50)},
                                         {"ranked_5min", stats(9, 3, 50)},
                                         {"ranked_10min", stats(0, 9, 99)}}}};
    EXPECT_EQ(FriendsProfileStats::best_rhythm(p), 0);  // equal: RELÂMPAGO before RÁPIDA
    // Replaces the whole ranked object, so two rhythms remain. League 4 with 0 PL beats league 3
    // with 50 PL, and the result 3 is the rhythm's position, not its league.
    p["ranked"] = QJsonObject{{"ranked_3min", stats(4, 3, 50)}, {"ranked_20min", stats(1, 4, 0)}};
    EXPECT_EQ(FriendsProfileStats::best_rhythm(p), 3);  // a league outranks any PL
    // A ranked value of the wrong JSON type counts as no ranked games, and -1 means there is no
    // best rhythm.
    EXPECT_EQ(FriendsProfileStats::best_rhythm(QJsonObject{{"ranked", "nada"}}), -1);
}

// Valid indexes run from 0 to 10. 14 falls back to the last name and -1 to the first, while 9 is
// in range and passes through unchanged.
TEST(FriendsProfileStats, LeagueIndexesAreClampedToTheEleven)
{
    EXPECT_EQ(FriendsProfileStats::league_name(14), QStringLiteral("Challenger"));
    EXPECT_EQ(FriendsProfileStats::league_name(-1), QStringLiteral("Madeira"));
    EXPECT_EQ(FriendsProfileStats::league_name(9), QStringLiteral("Grande Mestre"));
}

// --- the page ---

QJsonObject profile(const char* relation, const char* presence = nullptr)
{
    QJsonObject p = person("ana", "Ana", presence);
    p.insert("relation", relation);
    p.insert("highest_league", 4);
    p.insert("ranked", QJsonObject{{"ranked_5min", stats(3, 4, 62, 2, 1, 0)}});
    p.insert("modes",
             QJsonObject{{"casual", QJsonObject{{"wins", 1}, {"losses", 7}, {"draws", 0}}}});
    return p;
}

class ProfilePage : public FriendsHubTest {
protected:
    // The reply is delivered after open_profile, so the page goes through its loading state first.
    // A failed ASSERT here returns from this helper only; the calling test carries on.
    void open_on(const QJsonObject& p)
    {
        signed_in();
        hub->open();
        hub->open_profile(p.value("user_id").toString());
        deliver({{"type", "social_profile"}, {"profile", p}});
        ASSERT_EQ(hub->screen(), QStringLiteral("profile"));
    }
    QString label(const char* name) const
    {
        auto* l = find<QLabel>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<none>");
    }
};

TEST_F(ProfilePage, ShowsTheStandingAndTheModes)
{
    open_on(profile("friend", "online"));
    EXPECT_EQ(label("ProfileNickname"), QStringLiteral("Ana"));
    EXPECT_EQ(label("ProfilePresence"), QStringLiteral("●  ONLINE"));
    EXPECT_EQ(label("ProfileEloMode"), QStringLiteral("ELO NO RIVORU  ·  RÁPIDA"));
    EXPECT_EQ(label("ProfileEloLeague"), QStringLiteral("OURO · 62 PL"));
    EXPECT_EQ(label("ProfileHighest"), QStringLiteral("Maior liga já alcançada: Ouro"));
    EXPECT_TRUE(texts().contains(QStringLiteral("3 partidas · 67% vitórias")));
    EXPECT_EQ(label("ProfileMode_casual"), QStringLiteral("1V · 7D · 0E   13%"));
    EXPECT_EQ(label("ProfileMode_xeque"), QStringLiteral("Sem partidas"));
    EXPECT_EQ(texts().count(QStringLiteral("Sem partidas")), 3 + 2);  // three rhythms, two modes
}

TEST_F(ProfilePage, TheRhythmBoxesReadAtTheSizeOfTheStandingAbove)
{
    open_on(profile("friend", "online"));
    auto* grid = find<QWidget>(QStringLiteral("ProfileRankedGrid"));
    auto* highest = find<QLabel>(QStringLiteral("ProfileHighest"));
    ASSERT_TRUE(grid && highest);
    // QFontInfo gives the pixel size of the font really in use, even where the font was set in
    // points and QFont::pixelSize() would return -1.
    const int floor = QFontInfo(highest->font()).pixelSize();
    for (QWidget* cell : grid->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^ProfileRhythm_")))) {
        QList<QRect> lines;
        for (QLabel* l : cell->findChildren<QLabel*>()) {
            // Empty labels are neither measured nor counted towards the two lines each box needs.
            if (l->text().isEmpty()) continue;
            EXPECT_GE(QFontInfo(l->font()).pixelSize(), floor) << l->text().toStdString();
            // No word wider than its line.
            for (const QString& word : l->text().split(u' ', Qt::SkipEmptyParts))
                EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(word), l->contentsRect().width()) << word.toStdString();
            // Mapped to the cell's coordinates, because labels with different parents can't be
            // compared by their own geometry. Each rectangle is checked against the earlier ones,
            // which covers each pair once.
            const QRect r(l->mapTo(cell, QPoint()), l->size());
            for (const QRect& other : lines) EXPECT_FALSE(r.intersects(other)) << l->text().toStdString();
            lines << r;
        }
        EXPECT_GE(lines.size(), 2) << cell->objectName().toStdString();
    }
}

// With no modes object at all a mode reads "—", unlike "Sem partidas", which stands for a mode
// absent from a modes object that did arrive.
TEST_F(ProfilePage, APlayerWithoutRankedGamesAndModesSaysSo)
{
    QJsonObject p = person("bia", "Bia");
    p.insert("relation", "none");
    p.insert("highest_league", 14);
    open_on(p);
    EXPECT_EQ(label("ProfileEloMode"), QStringLiteral("ELO NO RIVORU"));
    EXPECT_EQ(label("ProfileEloLeague"), QStringLiteral("Ainda sem partidas ranqueadas"));
    EXPECT_EQ(label("ProfileHighest"), QStringLiteral("Maior liga já alcançada: Challenger"));
    EXPECT_EQ(label("ProfileMode_marcha"), QStringLiteral("—"));
    EXPECT_TRUE(button("ADICIONAR AMIGO"));
}

TEST_F(ProfilePage, AFriendInAMatchCannotBeInvitedUntilOnline)
{
    open_on(profile("friend", "in_match"));
    auto* invite = find<QAbstractButton>("ProfileInvite");
    ASSERT_NE(invite, nullptr);
    EXPECT_FALSE(invite->isEnabled());
    EXPECT_EQ(label("InviteUnavailable"), QStringLiteral("Ana está em partida agora."));
    deliver({{"type", "presence_update"},
             {"epoch", "e1"},
             {"user_id", "ana"},
             {"state", "online"},
             {"rev", 9}});
    // Looked up again, so the check doesn't depend on the earlier button surviving the presence
    // update.
    invite = find<QAbstractButton>("ProfileInvite");
    ASSERT_NE(invite, nullptr);
    EXPECT_TRUE(invite->isEnabled());
    EXPECT_FALSE(find("InviteUnavailable"));
}

TEST_F(ProfilePage, AnOfflineFriendIsInvitedOnceOnline)
{
    open_on(profile("friend", "offline"));
    EXPECT_EQ(label("InviteUnavailable"),
              QStringLiteral("Convite disponível quando Ana estiver Online."));
}

TEST_F(ProfilePage, ABlockedPlayerCanBeUnblockedAndReportedButNotBlocked)
{
    open_on(profile("blocked"));
    EXPECT_TRUE(button("DESBLOQUEAR"));
    EXPECT_TRUE(find("ProfileReport"));
    // Holds only while button() matches the whole text, since "DESBLOQUEAR" contains this word.
    EXPECT_FALSE(button("BLOQUEAR"));
    EXPECT_TRUE(texts().contains(
        QStringLiteral("Você bloqueou este jogador: ele não pode te enviar pedidos.")));
}

TEST_F(ProfilePage, BlockingAsksFirstAndComesBackWithTheAnswer)
{
    open_on(profile("none"));
    button("BLOQUEAR")->click();
    EXPECT_EQ(hub->screen(), QStringLiteral("confirm"));
    EXPECT_TRUE(texts().contains(QStringLiteral("BLOQUEAR JOGADOR?")));
    account.sent.clear();
    button("CONFIRMAR")->click();
    EXPECT_EQ(types_sent(), QStringList{"social_block"});
    EXPECT_EQ(hub->screen(), QStringLiteral("confirm"));  // waits for the answer
    // The relation in this answer is enough to switch the button; no new social_profile is
    // delivered.
    deliver(
        {{"type", "social_ok"}, {"user_id", "ana"}, {"relation", "blocked"}, {"action", "block"}});
    EXPECT_EQ(hub->screen(), QStringLiteral("profile"));
    EXPECT_EQ(hub->notice(), QStringLiteral("Jogador bloqueado."));
    EXPECT_TRUE(button("DESBLOQUEAR"));
}

TEST_F(ProfilePage, AnErrorStaysOnTheQuestion)
{
    open_on(profile("friend", "online"));
    button("REMOVER AMIGO")->click();
    button("CONFIRMAR")->click();
    deliver({{"type", "social_error"},
             {"code", "rate_limited"},
             {"message", "Calma!"},
             {"user_id", "ana"}});
    EXPECT_EQ(hub->screen(), QStringLiteral("confirm"));
    EXPECT_EQ(hub->notice(), QStringLiteral("Calma!"));
}

// The error alone moves the hub from the search to the profile of the user_id it names. The answer
// buttons are checked after the profile arrives with the relation request_received.
TEST_F(ProfilePage, AReversePendingRequestOpensTheirProfileWithTheAnswerButtons)
{
    signed_in();
    hub->open();
    hub->search("ana");
    deliver({{"type", "social_search"},
             {"query", "ana"},
             {"results", QJsonArray{person("ana", "Ana")}}});
    button("ADICIONAR")->click();
    deliver({{"type", "social_error"},
             {"code", "reverse_pending"},
             {"message", "Ela já te pediu."},
             {"user_id", "ana"}});
    EXPECT_EQ(hub->screen(), QStringLiteral("profile"));
    EXPECT_EQ(hub->notice(), QStringLiteral("Ela já te pediu."));
    deliver({{"type", "social_profile"}, {"profile", profile("request_received")}});
    EXPECT_TRUE(button("ACEITAR PEDIDO"));
    EXPECT_TRUE(button("RECUSAR PEDIDO"));
}

TEST_F(ProfilePage, AMissingPlayerSaysSo)
{
    signed_in();
    hub->open();
    hub->open_profile("zed");
    EXPECT_TRUE(texts().contains(QStringLiteral("Carregando perfil…")));
    deliver({{"type", "social_error"},
             {"code", "not_found"},
             {"message", "Não achei."},
             {"user_id", "zed"}});
    // The page shows its own wording here, not the message carried by the error.
    EXPECT_TRUE(texts().contains(QStringLiteral("Jogador não encontrado.")));
}

}  // namespace friends_hub_test

namespace friends_hub_test {

TEST_F(ProfilePage, ReportingAConversationSendsFromTheConversationAndGoesBackAtOnce)
{
    open_on(profile("friend", "online"));
    hub->open_dm("ana", profile("friend", "online"), "profile");
    // The last argument names the screen to return to, and CANCELAR goes there too. The question
    // is asked again below because cancelling closed it.
    hub->ask("report_dm", "ana", "DENUNCIAR CONVERSA?", "x", "dm");
    button("CANCELAR")->click();
    EXPECT_EQ(hub->screen(), QStringLiteral("dm"));
    hub->ask("report_dm", "ana", "DENUNCIAR CONVERSA?", "x", "dm");
    account.sent.clear();
    button("CONFIRMAR")->click();
    ASSERT_EQ(account.sent.size(), 1);
    EXPECT_EQ(account.sent[0].value("type").toString(), QStringLiteral("social_report"));
    EXPECT_EQ(account.sent[0].value("from").toString(), QStringLiteral("dm"));
    // No answer has been delivered at this point: unlike blocking, this report leaves the question
    // as soon as it is sent.
    EXPECT_EQ(hub->screen(), QStringLiteral("dm"));
}

TEST_F(ProfilePage, AReportThanksTheReporterOnTheProfile)
{
    open_on(profile("none"));
    find<QAbstractButton>("ProfileReport")->click();
    EXPECT_TRUE(texts().contains(QStringLiteral("DENUNCIAR JOGADOR?")));
    button("CONFIRMAR")->click();
    deliver({{"type", "social_report_ok"}});
    EXPECT_EQ(hub->screen(), QStringLiteral("profile"));
    EXPECT_EQ(hub->notice(),
              QStringLiteral("Denúncia enviada. Obrigado! A equipe VELDOR vai analisar."));
}

}  // namespace friends_hub_test

namespace friends_hub_test {

TEST_F(ProfilePage, AProfileThatCannotBeAskedStaysLoadingAndSaysWhy)
{
    signed_in();
    hub->open();
    // Cut after signing in and opening the hub, so the profile request is what meets the missing
    // connection. The screen still changes to the profile, and the notice explains why it keeps
    // loading.
    account.link = false;
    hub->open_profile("ana");
    EXPECT_EQ(hub->screen(), QStringLiteral("profile"));
    EXPECT_TRUE(texts().contains(QStringLiteral("Carregando perfil…")));
    EXPECT_EQ(hub->notice(), QStringLiteral("Sem conexão. Tente de novo em instantes."));
}

}  // namespace friends_hub_test
