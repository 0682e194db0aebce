// The season pass: its texts, the panel's opening requests and retry, its rows and the Club
// track, the home card's poll schedule against the real stand-in, and their pictures.
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "crowns_fixture.h"
#include "kept_picture.h"
#include "player/season_pass.h"
#include "premium/crowns_ui.h"
#include "premium/pass_home_card.h"
#include "premium/pass_view.h"
#include "premium/season_pass_ui.h"

namespace {

using premium::PassView;
using premium::SeasonPassUi;

TEST(PassTexts, TimeLeftLevelsAndRewardsReadAsShown)
{
    // With a day or more left the minutes are dropped: 25 * 3600 s reads as one day and one hour.
    // Below a day the minutes are padded to two digits and spare seconds are cut, so 3599 s is
    // 59min, not 1h.
    const std::pair<int, const char*> left[] = {
        {25 * 3600, "1 dia e 1h"}, {2 * 86400, "2 dias e 0h"}, {3599, "0h 59min"},
        {0, "0h 00min"},           {5 * 3600 + 7 * 60, "5h 07min"}, {3 * 86400 + 5 * 3600, "3 dias e 5h"},
    };
    for (const auto& [s, text] : left) EXPECT_EQ(PassView::left(s), QString::fromUtf8(text)) << s;
    // The short form never falls to zero hours in these cases: 3000 s is 50 minutes and still
    // reads 1h. Exactly 86400 s is already counted in days.
    const std::pair<int, const char*> days[] = {
        {3000, "termina em 1h"}, {7200, "termina em 2h"}, {86400, "faltam 1 dia"}, {2 * 86400, "faltam 2 dias"},
    };
    for (const auto& [s, text] : days) EXPECT_EQ(PassView::days_text(s), QString::fromUtf8(text)) << s;

    // Where the state leaves them out, 150 XP per level and 30 levels apply. Level 2 with 400 XP
    // has 400 - 2 * 150 = 100 in the level and 50 to go. Level 32 of 35 with 30 main levels is
    // bonus 32 - 30 = 2 of 5. At the last level the bar is full whatever the XP says. Level 3 with
    // 100 XP would be 350 below its start, so the progress stops at 0, while the distance to level
    // 4 is still 600 - 100 = 500.
    const struct {
        QJsonObject state;
        const char* level;
        int in_level;
        const char* next_start;
    } levels[] = {
        {{{"levels", 30}, {"level", 2}, {"xp", 400}}, "NÍVEL 2/30", 100, "50 XP para o próximo nível"},
        {{{"levels", 35}, {"main_levels", 30}, {"level", 32}, {"xp", 32 * 150}}, "BÔNUS 2/5", 0, "150 XP"},
        {{{"levels", 30}, {"level", 30}, {"xp", 10}}, "NÍVEL 30/30", 150, "— XP para o próximo nível"},
        {{{"level", 3}, {"xp", 100}}, "NÍVEL 3/30", 0, "500 XP"},
    };
    for (const auto& c : levels) {
        const PassView v = PassView::read(c.state, false);
        EXPECT_EQ(v.level_text(), QString::fromUtf8(c.level));
        EXPECT_EQ(v.xp_in_level(), c.in_level) << c.level;
        // Just the start is compared, because the line goes on with the time left.
        EXPECT_TRUE(v.next_line().startsWith(QString::fromUtf8(c.next_start))) << v.next_line().toStdString();
    }
    // A state without an end time reads as zero seconds left.
    EXPECT_TRUE(PassView::read({{"type", "pass_state"}}, false).next_line().endsWith("termina em 0h 00min"));

    // A null reward is a dash, an item that also carries crowns joins both with a plus, and a kind
    // the view has no word for falls back to ITEM.
    const std::pair<QJsonValue, const char*> rewards[] = {
        {QJsonValue(), "—"},
        {QJsonObject{{"crowns", 100}}, "100 COROAS"},
        {QJsonObject{{"item", "pt_nobre_corte"}, {"kind", "title"}, {"name", "Nobre da Corte"}, {"crowns", 50}},
         "TÍTULO: Nobre da Corte + 50 COROAS"},
        {QJsonObject{{"item", "emote_ops"}, {"kind", "emote"}, {"name", "Ops"}}, "EMOTE: Ops"},
        {QJsonObject{{"item", "x"}, {"kind", "trono"}, {"name", "Trono"}}, "ITEM: Trono"},
    };
    for (const auto& [r, text] : rewards) EXPECT_EQ(PassView::reward_text(r), QString::fromUtf8(text));
}

// Builds a complete server state that the tests below share: eight levels, of which 7 and 8 are
// bonus. Changing a number here changes the texts, the fraction and the kept pictures that are
// checked against it.
QJsonObject season(int level, bool club)
{
    QJsonArray rows;
    for (int l = 1; l <= 8; ++l) {
        QJsonObject row{{"level", l}, {"bonus", l > 6}};
        // Levels 3 and 6 give a title with 50 crowns, level 5 gives nothing, and the rest give 25
        // crowns times the level, so level 4 gives 100 and level 7 gives 175. The branches are
        // wrapped in QJsonValue because a conditional expression needs one common type.
        row.insert("free", l % 3 == 0 ? QJsonValue(QJsonObject{{"item", "pt_escudeiro"}, {"kind", "title"},
                                                                {"name", "Escudeiro"}, {"crowns", 50}})
                         : l == 5 ? QJsonValue()
                                  : QJsonValue(QJsonObject{{"crowns", 25 * l}}));
        row.insert("club", l % 2 == 0 ? QJsonObject{{"item", "emote_que_jogada"}, {"kind", "emote"}, {"name", "Que jogada"}}
                                      : QJsonObject{{"crowns", 60}});
        rows.append(row);
    }
    // The XP is set 90 past the start of the level, so at any level below the last 60 of the 150
    // are still to be earned.
    return {{"type", "pass_state"}, {"available", true},  {"name", "Temporada das Torres"},
            {"level", level},       {"levels", 8},        {"main_levels", 6},
            {"xp", level * 150 + 90}, {"xp_per_level", 150}, {"club", club},
            {"ends_in_s", 9 * 86400 + 4 * 3600}, {"xp_boost", QJsonObject{{"ends_in_s", 5400}}},
            {"xp_rules", QJsonObject{{"win", 30}, {"play", 10}, {"mission", 50}, {"daily", 20}}},
            {"rewards", rows}};
}

class PassPanel : public hub::testing::HubTest {
protected:
    premium::CrownsDoors& doors() { return hub::crowns_doors(*hub); }
    // Opens through the doors and then asks them for the panel, so a test gets the same object the
    // doors work with.
    SeasonPassUi* open()
    {
        doors().open_pass();
        return doors().pass_panel();
    }
    // A label that is not there gives a marker text instead of a null access, so the comparison
    // fails with a readable message.
    QString text(QWidget* root, const char* name) const
    {
        auto* l = root->findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<missing>");
    }
};

TEST_F(PassPanel, UnansweredItAsksFiveTimesThreeSecondsApartThenOffersARetry)
{
    SeasonPassUi* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->requests_sent(), 1);
    EXPECT_EQ(panel->head()->findChild<QLabel*>()->text(), QStringLiteral("Abrindo o passe…"));
    // Opening sends the first request and the others follow at 3, 6, 9 and 12 s. The samples sit
    // 0.05 s past those moments because t is a sum of small steps and may land slightly off the
    // exact value. The time runs on from one entry to the next.
    const std::pair<double, int> schedule[] = {{2.9, 1}, {3.05, 2}, {6.05, 3}, {9.05, 4}, {12.05, 5}, {14.9, 5}};
    double t = 0;
    for (const auto& [at, sent] : schedule) {
        while (t < at) clock.step(0.05), t += 0.05;
        EXPECT_EQ(panel->requests_sent(), sent) << at;
    }
    // The fifth request gets its full three seconds too: at 14.9 s nothing is offered yet, and the
    // button appears around 15 s.
    EXPECT_EQ(panel->head()->findChild<QPushButton*>(QStringLiteral("PassRetry")), nullptr);
    while (t < 15.1) clock.step(0.05), t += 0.05;
    QPushButton* retry = panel->head()->findChild<QPushButton*>(QStringLiteral("PassRetry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(panel->head()->findChildren<QLabel*>().first()->text().startsWith("Não foi possível abrir o passe"));
    // Ten more seconds, over three intervals, show that the asking has really ended until the
    // player presses the button.
    for (int i = 0; i < 200; ++i) clock.step(0.05);
    EXPECT_EQ(panel->requests_sent(), 5);
    retry->click();
    QApplication::processEvents();
    // A retry starts a new series, so the counter goes back to 1 rather than on to 6.
    EXPECT_EQ(panel->requests_sent(), 1);
    EXPECT_EQ(panel->head()->findChild<QPushButton*>(QStringLiteral("PassRetry")), nullptr);

    // The answer during the waiting replaces it with the full view, and the asking stops.
    player->pass.receive(season(2, false));
    QApplication::processEvents();
    // The total shown is the 6 main levels, not all 8, since level 2 is not a bonus level.
    EXPECT_EQ(text(panel->head(), "PassLevel"), QStringLiteral("NÍVEL 2/6"));
    for (int i = 0; i < 200; ++i) clock.step(0.05);
    EXPECT_EQ(panel->requests_sent(), 1);
}

TEST_F(PassPanel, TheRowsTickWhatIsReachedAndTheClubTrackOnlyForMembers)
{
    player->pass.receive(season(3, false));
    SeasonPassUi* panel = open();
    EXPECT_EQ(text(panel->head(), "PassName"), QStringLiteral("TEMPORADA DAS TORRES"));
    // At level 3 the season holds 3 * 150 + 90 = 540 XP and level 4 starts at 600, which leaves
    // 60.
    EXPECT_EQ(text(panel->head(), "PassNext"),
              QStringLiteral("60 XP para o próximo nível · termina em 9 dias e 4h"));
    EXPECT_EQ(text(panel->head(), "PassXpBoost"), QStringLiteral("XP EM DOBRO! Toda XP vale 2x por mais 1h 30min."));
    EXPECT_TRUE(text(panel->head(), "PassClubNote").startsWith("FAIXA CLUB: assine"));
    // Gives the labels of one row in order: level number, free reward, Club reward. The row is
    // looked up afresh on each call, so the helper can be used again after a new state has
    // arrived. A missing row gives an empty list.
    const auto cells = [&](int level) {
        QStringList out;
        QWidget* row = panel->track()->findChild<QWidget*>(QStringLiteral("PassLv_%1").arg(level));
        if (row)
            for (QLabel* l : row->findChildren<QLabel*>()) out << l->text();
        return out;
    };
    // Level 3 is reached, yet its Club cell has no tick because the player is not a member. Level
    // 4 is not reached and ticks nothing.
    EXPECT_EQ(cells(3), (QStringList{"3", "✓ TÍTULO: Escudeiro + 50 COROAS", "60 COROAS"}));
    EXPECT_EQ(cells(4), (QStringList{"4", "100 COROAS", "EMOTE: Que jogada"}));
    EXPECT_EQ(cells(5), (QStringList{"5", "—", "60 COROAS"}));
    EXPECT_EQ(cells(7), (QStringList{"7", "BÔNUS · 175 COROAS", "60 COROAS"}));
    EXPECT_EQ(panel->track()->findChildren<QFrame*>(QRegularExpression("^PassLv_")).size(), 8);

    // A member's reached rows tick both tracks; "CONHECER O CLUB" goes.
    player->pass.receive(season(4, true));
    EXPECT_EQ(cells(4), (QStringList{"4", "✓ 100 COROAS", "✓ EMOTE: Que jogada"}));
    EXPECT_EQ(panel->head()->findChild<QPushButton*>(QStringLiteral("PassClubCta")), nullptr);
    EXPECT_EQ(text(panel->head(), "PassClubNote"), QStringLiteral("FAIXA CLUB ATIVA — você recebe as duas faixas."));

    // A reward naming the pass asks once while open, however many lines name it; none closed.
    const int before = panel->requests_sent();
    const QJsonObject reward{{"type", "crowns_reward"}, {"gained", 10},
                             {"lines", QJsonArray{"Vitória +10", "Passe: +30 XP", "Passe: nível 5"}}};
    player->wallet.receive(reward);
    EXPECT_EQ(panel->requests_sent(), before + 1);
    panel->close();
    player->wallet.receive(reward);
    EXPECT_EQ(panel->requests_sent(), before + 1);

    // Switched off at the server: the text alone.
    player->pass.receive(QJsonObject{{"type", "pass_state"}, {"available", false}});
    // The checks go on through the pointer taken before the panel was closed, so they also rely on
    // the doors reusing one panel object.
    open();
    EXPECT_EQ(panel->head()->findChildren<QLabel*>().size(), 1);
    EXPECT_TRUE(panel->track()->findChildren<QFrame*>().isEmpty());
}

TEST_F(PassPanel, TheClubButtonClosesWithoutGoingBackAndOpensTheClubPage)
{
    player->pass.receive(season(1, false));
    // The crowns panel is opened first so that the pass has somewhere to go back to. An ordinary
    // close would show it again, which the Club button must not do.
    doors().open_panel();
    doors().open_pass();
    SeasonPassUi* panel = doors().pass_panel();
    panel->head()->findChild<QPushButton*>(QStringLiteral("PassClubCta"))->click();
    EXPECT_FALSE(panel->is_open());
    EXPECT_FALSE(doors().panel()->is_open());
    auto* premium = window->findChild<QWidget*>(QStringLiteral("PremiumHub"));
    ASSERT_NE(premium, nullptr);
    EXPECT_TRUE(premium->isVisible());
}

TEST_F(PassPanel, ThePanelAndTheCardLookAsKept)
{
    // Each reference size belongs to one shape of window: 1672 x 941 is compared at 480 x 270, and
    // 540 x 900 at exactly half size, 270 x 450.
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_CROWNS_REFERENCES), {480, 270}};
    const test_render::KeptPicture kept_tall{QStringLiteral(VELDOR_CROWNS_REFERENCES), {270, 450}};
    player->pass.receive(season(3, false));
    for (const auto& [size, name] : {std::pair{QSize(1672, 941), "pass_wide"}, std::pair{QSize(540, 900), "pass_tall"}}) {
        resize(size.width(), size.height());
        open();
        // Runs 0.3 s of clock time before the picture is taken. The panel is closed at the end of
        // each pass so that it opens anew at the next size.
        for (int i = 0; i < 15; ++i) clock.step(0.02);
        QApplication::processEvents();
        EXPECT_TRUE((size.width() > size.height() ? kept : kept_tall).matches(grab(name), name));
        doors().pass_panel()->close();
    }
    premium::PassHomeCard card;
    card.setup(&doors());
    card.resize(692, 171);
    const test_render::KeptPicture kept_card{QStringLiteral(VELDOR_CROWNS_REFERENCES), {346, 85}};
    for (const auto& [state, name] : {std::pair{QJsonObject{}, "pass_card_empty"},
                                      std::pair{season(3, false), "pass_card_season"}}) {
        // An empty object stands for no message at all, so the first picture shows the card as its
        // setup left it.
        if (!state.isEmpty()) player->pass.receive(state);
        EXPECT_TRUE(kept_card.matches(test_render::grab(&card, QString::fromLatin1(name)), QString::fromLatin1(name)));
    }
    EXPECT_EQ(card.subtitle(), QStringLiteral("Temporada das Torres • faltam 9 dias"));
    // 90 of the level's 150 XP.
    EXPECT_DOUBLE_EQ(card.fraction(), 0.6);
}

class PassCard : public crowns_testing::CrownsPanels {};

TEST_F(PassCard, ItPollsAtOnceThenEveryFourSecondsUntilAnAnswerThenEveryMinuteWhileShown)
{
    // The desk home's own card, as the player sees it.
    auto* home_card = window->findChild<premium::PassHomeCard*>(QStringLiteral("PassHomeCard"));
    ASSERT_NE(home_card, nullptr);
    premium::PassHomeCard& card = *home_card;
    // The countdown runs only while the card is shown, so a hidden card would make the waits below
    // run out.
    ASSERT_TRUE(card.isVisible());
    // No ready link: only tried again every 2 s.
    clock.step(0.02);
    EXPECT_NEAR(card.next_poll_in(), 2.0, 1e-9);
    EXPECT_FALSE(player->pass.held());
    sign_up();
    QSignalSpy answers(&player->pass, &player::SeasonPass::changed);
    ASSERT_TRUE(frames_until([&] { return player->pass.held(); }));
    // The first ready frame asked and set 4 s; the answer makes the next one 60 s.
    EXPECT_GT(card.next_poll_in(), 0.0);
    EXPECT_LE(card.next_poll_in(), 4.0);
    const int first = answers.count();
    // An answer does not restart the countdown. The 4 s already set run out first, and the poll
    // made then finds a held state and sets the minute. That second poll brings the second answer
    // awaited below.
    ASSERT_TRUE(frames_until([&] { return card.next_poll_in() > 4.0; }));
    EXPECT_NEAR(card.next_poll_in(), 60.0, 0.1);
    ASSERT_TRUE(frames_until([&] { return answers.count() > first; }));
    EXPECT_TRUE(card.subtitle().contains(QStringLiteral(" • ")));

    // Hidden: no count down.
    card.hide();
    const double left = card.next_poll_in();
    // Five seconds pass, more than the short interval, so a countdown that kept running would be
    // noticed.
    for (int i = 0; i < 100; ++i) clock.step(0.05);
    EXPECT_DOUBLE_EQ(card.next_poll_in(), left);

    // Two lines naming the pass ask once, shown or not.
    const int before = answers.count();
    player->wallet.receive(QJsonObject{{"type", "crowns_reward"}, {"gained", 0},
                                       {"lines", QJsonArray{"Passe: +30 XP", "Passe: nível 2"}}});
    ASSERT_TRUE(frames_until([&] { return answers.count() > before; }));
    // Another 0.8 s of frames gives a second, unwanted answer the chance to arrive before the
    // count is compared.
    for (int i = 0; i < 40; ++i) clock.step(0.02), QApplication::processEvents();
    EXPECT_EQ(answers.count(), before + 1);
}

}  // namespace
