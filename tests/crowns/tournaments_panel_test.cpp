// The tournaments panel: its texts as tables, and against the real stand-in the weekly
// tournament scored from real results, joining an organised tournament by code, a wrong code
// refused, a short code kept home, and its picture.
#include <QLineEdit>
#include <QPushButton>

#include "zone_guard.h"
#include "crowns_fixture.h"
#include "kept_picture.h"
#include "player/tournaments.h"
#include "premium/crowns_ui.h"
#include "premium/tournaments_ui.h"
#include "standin/crowns_service.h"
#include "standin/tev_service.h"

namespace {

using premium::TournamentsUi;

TEST(TournamentsTexts, TimeLeftAndLevelNames)
{
    // Everything is cut, never rounded up: 61 * 60 - 1 s is one hour and 59 s and reads 1h 00min,
    // and 59 s reads 0 min. From one day on, the minutes are left out.
    const std::pair<int, const char*> left[] = {
        {86400 + 3600 + 1, "1d 1h"}, {3 * 86400 + 5 * 3600 + 59, "3d 5h"}, {3600 + 60, "1h 01min"},
        {23 * 3600 + 59 * 60 + 59, "23h 59min"}, {59, "0 min"}, {61 * 60 - 1, "1h 00min"}, {0, "0 min"},
    };
    for (const auto& [s, text] : left) EXPECT_EQ(TournamentsUi::time_left(s), QString::fromLatin1(text)) << s;

    // The names are fixed from the end of the bracket. The last three levels have their own words,
    // and only those before them are numbered, starting at 1.
    const std::pair<int, QStringList> levels[] = {
        {1, {"Final"}},
        {2, {"Semifinal", "Final"}},
        {3, {"Quartas de final", "Semifinal", "Final"}},
        {4, {"Rodada 1", "Quartas de final", "Semifinal", "Final"}},
        {5, {"Rodada 1", "Rodada 2", "Quartas de final", "Semifinal", "Final"}},
    };
    for (const auto& [n, names] : levels) EXPECT_EQ(TournamentsUi::level_names(n), names) << n;

    // An empty text, one that is not a date, the epoch itself and a moment before it all count as
    // no start, and give an empty string that can be appended without leaving a separator.
    const char* no_start[] = {"", "amanhã", "1970-01-01T00:00:00Z", "1969-12-31T23:00:00"};
    for (const char* at : no_start) EXPECT_EQ(TournamentsUi::start_text(QString::fromUtf8(at)), QString()) << at;
    // In Brasília's time, as every time of the game, whatever the device's zone.
    const test::ZoneGuard tokyo("Asia/Tokyo");
    EXPECT_EQ(TournamentsUi::start_text(QStringLiteral("2027-01-16T20:00:00.000Z")), QStringLiteral(" · 16/01 17:00"));
    EXPECT_EQ(TournamentsUi::start_text(QStringLiteral("2027-01-17T01:30:00Z")), QStringLiteral(" · 16/01 22:30"));
}

class TournamentsPanel : public crowns_testing::CrownsPanels {
protected:
    // The base goes first, because the account whose session is handed to the tournaments here
    // comes from it.
    void SetUp() override
    {
        CrownsPanels::SetUp();
        player->tournaments.setup(account->session(), account.get());
    }
    TournamentsUi* panel() { return doors().tournament_panel(); }
    QString line(const char* name) { return text_of(panel(), name); }
    QStringList listed() { return texts(panel()->content()); }
    void tab(const char* id)
    {
        panel()->findChild<QPushButton*>(QStringLiteral("TournTab_") + QLatin1String(id))->click();
    }
    // Goes through the real field and button, so the text passes the panel's own trimming and
    // length check before anything is sent.
    void join(const QString& typed)
    {
        panel()->code_field()->setText(typed);
        panel()->join_button()->click();
    }
    // Waits for the status to move away from the given waiting text. It tells that an answer came,
    // not that it was a good one, so callers check the status afterwards. The click sets the
    // waiting text at once, which is why this cannot return too early.
    bool idle(const QString& waiting)
    {
        return frames_until([&] { return panel()->status() != waiting; });
    }
    // Hands a finished result straight to the server's crowns service, without playing a match.
    // The panel is not told. Each call in these tests uses its own key. A failed ASSERT here
    // leaves this helper alone, and the calling test runs on.
    void settle(const QString& key, bool win, const QString& game, const QString& user)
    {
        ASSERT_TRUE(server->game().crowns().settle(standin::JudgedResult{key, user, game, win, 20, 20}));
    }
};

TEST_F(TournamentsPanel, SignedOutThereIsNoCodeRowAndTheWeekAsksToSignIn)
{
    doors().open_panel();
    door(doors().panel()->content(), "CrownsOpenTournament")->click();
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(panel()->is_open());
    EXPECT_FALSE(doors().panel()->is_open());
    EXPECT_EQ(line("TournInfo"), QStringLiteral("Entre na sua conta para participar de torneios de xadrez."));
    // isHidden reads the row's own hidden flag, so the result does not depend on whether the
    // parents are on screen.
    EXPECT_TRUE(panel()->findChild<QWidget*>(QStringLiteral("EventCodeRow"))->isHidden());
    tab("xeque");
    // The prize table is shown without any state from the server, since a signed-out player has
    // none.
    EXPECT_EQ(line("TournPrizes"), QStringLiteral("PRÊMIOS: 1º 500 · 2º 300 · 3º 200 · 4º ao 10º 100 COROAS"));
    // The back button leads to the crowns panel it came from.
    panel()->close_button()->click();
    EXPECT_TRUE(doors().panel()->is_open());
}

TEST_F(TournamentsPanel, TheWeekScoredFromRealResultsDrivesTheModeTabs)
{
    sign_up();
    const QString me = account->user_id();
    doors().open_tournament(QStringLiteral("xeque"));
    // The first answer must be in before the empty week is checked, otherwise the panel would
    // still be waiting for it.
    ASSERT_TRUE(frames_until([&] { return !player->tournaments.weekly("xeque").isEmpty(); }));
    EXPECT_EQ(line("TournMe"), QStringLiteral("VOCÊ: ainda sem pontos nesta semana."));
    EXPECT_TRUE(listed().contains(QStringLiteral(
        "Ninguém pontuou ainda nesta semana. Jogue uma mesa online com amigos e seja o primeiro!")));

    // Two wins and a table lost: 3 + 3 + 1 points, alone in the week at 10% of the prizes.
    settle(QStringLiteral("x1"), true, QStringLiteral("xeque"), me);
    settle(QStringLiteral("x2"), true, QStringLiteral("xeque"), me);
    settle(QStringLiteral("x3"), false, QStringLiteral("xeque"), me);
    // The win in the other game must not count here: the line below still says 3 games and 7
    // points.
    settle(QStringLiteral("m1"), true, QStringLiteral("marcha"), me);
    // The results were written at the server, behind the panel. Going to the other tab and back,
    // then waiting for the place to appear, keeps the checks from reading the old text without
    // points. The visit also brings the other game's state, used further down.
    tab("marcha");
    tab("xeque");
    ASSERT_TRUE(frames_until([&] { return line("TournMe").contains(QStringLiteral("1º lugar")); }));
    // First place is worth 500 crowns, and with one participant 10% of it is paid: 50.
    EXPECT_EQ(line("TournMe"),
              QStringLiteral("VOCÊ: 1º lugar · 7 pontos (2 vitórias em 3 partidas)  ·  prêmio agora: 50 COROAS"));
    EXPECT_EQ(line("TournPrizes"),
              QStringLiteral("PRÊMIOS: 1º 500 · 2º 300 · 3º 200 · 4º ao 10º 100 COROAS\n"
                             "Com 1 participante(s) o prêmio está em 10% (integral a partir de 10)"));
    // The line is checked from both ends because the time left in its middle depends on when the
    // test runs.
    EXPECT_TRUE(line("TournInfo").startsWith(QStringLiteral("Entrada grátis · termina em ")));
    EXPECT_TRUE(line("TournInfo").endsWith(QStringLiteral(
        " · vitória 3 pontos, partida até o fim 1 (mesa online com amigos; até 8 partidas por dia contam)")));
    QWidget* row = panel()->content()->findChild<QWidget*>(QStringLiteral("TournRow_1"));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(texts(row).contains(QStringLiteral("Coroas_1")));
    EXPECT_TRUE(texts(row).contains(QStringLiteral("7 pts")));
    EXPECT_TRUE(row->styleSheet().contains(QStringLiteral("3px")));  // the own row

    // The other game's state was kept: shown at once when its tab is chosen.
    const QJsonObject marcha = player->tournaments.weekly("marcha");
    // Asserted without waiting: the state has to be there already from the short visit above, and
    // the text is read directly after the click.
    ASSERT_FALSE(marcha.isEmpty());
    tab("marcha");
    EXPECT_EQ(line("TournMe"),
              QStringLiteral("VOCÊ: 1º lugar · 3 pontos (1 vitórias em 1 partidas)  ·  prêmio agora: 50 COROAS"));
    EXPECT_TRUE(panel()->findChild<QWidget*>(QStringLiteral("EventCodeRow"))->isHidden());
}

TEST_F(TournamentsPanel, AnOrganisedTournamentIsJoinedByCodeAndAWrongCodeRefused)
{
    // Created at the server before the player signs in. An empty problem text means it was
    // accepted.
    const auto created = server->game().organised().create(
        QJsonObject{{"name", "Copa de Inverno"}, {"code", "COPA4"}, {"size", 4}, {"rhythm", "5 min"},
                    {"notes", "Combinem as partidas entre si."}, {"starts_at", "2027-01-16T20:00:00Z"}});
    ASSERT_TRUE(created.problem.isEmpty()) << created.problem.toStdString();
    sign_up();
    doors().open_tournament();
    // This is the whole answer and not the list inside it, so it is non-empty even though the
    // player has joined nothing yet.
    ASSERT_TRUE(frames_until([&] { return !player->tournaments.events().isEmpty(); }));
    EXPECT_EQ(line("TournInfo"), QStringLiteral(
        "Tem um código de torneio? Digite acima para se inscrever. Só entra quem tem o código."));
    EXPECT_TRUE(listed().contains(QStringLiteral("Você ainda não está em nenhum torneio.")));

    // Trimmed, this leaves two characters. The refusal is there directly after the click, with no
    // waiting text in between.
    join(QStringLiteral(" ab "));
    EXPECT_EQ(panel()->status(), QStringLiteral("Digite o código que o organizador passou."));

    join(QStringLiteral("NADA99"));
    EXPECT_EQ(panel()->status(), QStringLiteral("Procurando o torneio…"));
    ASSERT_TRUE(idle(QStringLiteral("Procurando o torneio…")));
    // The refusal's wording is left open. What matters is that the player is told something, that
    // it is not the success text, and that the typed code stays in the field to be corrected.
    EXPECT_FALSE(panel()->status().isEmpty());
    EXPECT_NE(panel()->status(), QStringLiteral("Inscrição feita! Boa sorte no torneio."));
    EXPECT_EQ(panel()->code_field()->text(), QStringLiteral("NADA99"));

    // Typed loosely: sent trimmed and upper-cased.
    join(QStringLiteral("  copa4 "));
    ASSERT_TRUE(idle(QStringLiteral("Procurando o torneio…")));
    EXPECT_EQ(panel()->status(), QStringLiteral("Inscrição feita! Boa sorte no torneio."));
    // Success empties the field, unlike the refusal above.
    EXPECT_TRUE(panel()->code_field()->text().isEmpty());
    QApplication::processEvents();
    QWidget* card = panel()->content()->findChild<QWidget*>(QStringLiteral("EventCard"));
    ASSERT_NE(card, nullptr);
    const QStringList shown = texts(card);
    EXPECT_TRUE(shown.contains(QStringLiteral("COPA DE INVERNO")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Inscritos: Coroas_1")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Combinem as partidas entre si.")));
    // Only the end of the line is compared, as it opens with texts about the tournament that this
    // test does not fix. The start goes through start_text, so the expected end is " · 1/4
    // inscritos · 16/01 17:00".
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const QString& t) {
        return t.endsWith(QStringLiteral(" · 1/4 inscritos") + TournamentsUi::start_text(QStringLiteral("2027-01-16T20:00:00Z")));
    })) << shown.join(QLatin1Char('|')).toStdString();
}

TEST_F(TournamentsPanel, ABracketReadsItsLevelsAndByes)
{
    sign_up();
    doors().open_tournament();
    // A null side is an empty place and a null winner means the match is still undecided.
    const auto match = [](const QJsonValue& a, const QJsonValue& b, const QJsonValue& w, bool mine) {
        return QJsonObject{{"a", a}, {"b", b}, {"winner", w}, {"mine", mine}};
    };
    // The state is given directly to the player's tournaments, so a bracket under way can be shown
    // without playing one at the server.
    player->tournaments.receive(QJsonObject{
        {"type", "tev_state"},
        {"available", true},
        {"events",
         QJsonArray{QJsonObject{
             {"name", "Copa de Verão"}, {"status_text", "Em andamento"}, {"mode_name", "Xadrez 5 min"},
             {"players", 3}, {"max_players", 4}, {"starts_at", ""}, {"notes", ""}, {"champion", ""},
             {"bracket",
              QJsonArray{QJsonArray{match("Coroas_1", "Bia", "Coroas_1", true),
                                    match("Caio", QJsonValue(), "Caio", false)},
                         QJsonArray{match("Coroas_1", "Caio", QJsonValue(), true)},
                         QJsonArray{match(QJsonValue(), QJsonValue(), QJsonValue(), false)}}}}}},
    });
    QApplication::processEvents();
    QStringList matches, levels;
    // Labels are found in the order they were added, so the list runs level by level and, within a
    // level, match by match.
    for (QLabel* l : panel()->content()->findChildren<QLabel*>(QStringLiteral("EventMatch"))) matches << l->text();
    for (QLabel* l : panel()->content()->findChildren<QLabel*>(QStringLiteral("EventLevel"))) levels << l->text();
    // The names follow the number of levels in the bracket, three here, and not max_players: four
    // places alone would need just two levels.
    EXPECT_EQ(levels, (QStringList{"Quartas de final", "Semifinal", "Final"}));
    // A tick marks a decided match. One empty side with a winner is a bye, while two empty sides
    // without a winner are a match whose players are not known yet.
    EXPECT_EQ(matches, (QStringList{"✔ Coroas_1  x  Bia", "✔ Caio  x  (passa direto)", "Coroas_1  x  Caio",
                                    "—  x  —"}));
    // The empty starts_at adds nothing after the count.
    EXPECT_TRUE(texts(panel()->content()).contains(QStringLiteral("Em andamento · Xadrez 5 min · 3/4 inscritos")));
}

TEST_F(TournamentsPanel, ItLooksAsKept)
{
    sign_up();
    const QString me = account->user_id();
    doors().open_tournament(QStringLiteral("xeque"));
    // The real answer is awaited first, so it cannot arrive later and replace the fixed week set
    // below.
    ASSERT_TRUE(frames_until([&] { return !player->tournaments.weekly("xeque").isEmpty(); }));
    // A fixed week, so the time left does not move.
    player->tournaments.receive(QJsonObject{
        {"type", "tourn_state"}, {"game", "xeque"}, {"available", true}, {"prize_pct", 40}, {"players", 4},
        {"ends_in_s", 2 * 86400 + 5 * 3600},
        {"top", QJsonArray{QJsonObject{{"pos", 1}, {"nickname", "Bia"}, {"points", 21}, {"prize", 200}, {"user_id", "b"}},
                           QJsonObject{{"pos", 2}, {"nickname", "Coroas_1"}, {"points", 12}, {"prize", 120}, {"user_id", me}},
                           QJsonObject{{"pos", 3}, {"nickname", "Caio"}, {"points", 7}, {"prize", 80}, {"user_id", "c"}},
                           QJsonObject{{"pos", 4}, {"nickname", "Duda"}, {"points", 1}, {"prize", 40}, {"user_id", "d"}}}},
        {"me", QJsonObject{{"pos", 2}, {"points", 12}, {"wins", 4}, {"games", 5}, {"prize", 120}}},
    });
    QApplication::processEvents();
    for (int i = 0; i < 15; ++i) clock.step(0.02);
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_CROWNS_REFERENCES), {480, 270}};
    EXPECT_TRUE(kept.matches(grab(QStringLiteral("tournaments_wide")), QStringLiteral("tournaments_wide")));
}

}  // namespace
