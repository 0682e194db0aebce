// The crowns doors of the home: the crowns and missions panels with their texts, the way
// between them and the store, the balance chips and the reward toast, through a home signed
// in at the real stand-in; the panels and the toast as the window draws them.
#include <QJsonArray>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>

#include "account/account_service.h"
#include "hub/crowns_entry.h"
#include "crowns_fixture.h"
#include "kept_picture.h"
#include "premium/crown_store_ui.h"
#include "premium/crowns_doors.h"
#include "premium/crowns_ui.h"
#include "premium/missions_ui.h"
#include "premium/reward_toast.h"
#include "real_time_frames.h"
#include "standin/standin_server.h"
#include "standin_account.h"
#include "ui_kit/hud_button.h"

namespace {

using premium::CrownsView;
using premium::MissionsUi;
using player::Wallet;
using crowns_testing::CrownsPanels;

// Checks the text helpers with no window or server. Thousands are parted by dots, and the minus
// sign stays in front without counting as a digit.
TEST(CrownsTexts, AmountsStreaksAndBonusesReadAsThePlayerSeesThem)
{
    const std::pair<qint64, const char*> amounts[] = {
        {0, "0"}, {999, "999"}, {1500, "1.500"}, {10000, "10.000"}, {1000000, "1.000.000"},
        {-1500, "-1.500"},
    };
    for (const auto& [n, text] : amounts) EXPECT_EQ(Wallet::fmt(n), QString::fromUtf8(text)) << n;

    // Left at the defaults, so the +20 and +50 below are the built-in amounts for three and seven
    // days.
    const CrownsView::Rules rules;
    // Streaks count in rounds of seven. Day 8 is day 1 of the next round, so two days are missing
    // until the bonus of day 3. Days 7 and 14 end a round and report the bonus as received,
    // whereas 0 is a streak not yet begun.
    const struct {
        int streak;
        const char* bonus;
    } bonuses[] = {
        {0, "Faltam 3 dias para o bônus de +20 (3 dias seguidos)"},
        {2, "Faltam 1 dia para o bônus de +20 (3 dias seguidos)"},
        {3, "Faltam 4 dias para o bônus de +50 (7 dias seguidos)"},
        {6, "Faltam 1 dia para o bônus de +50 (7 dias seguidos)"},
        {7, "Bônus de 7 dias recebido! A sequência continua."},
        {14, "Bônus de 7 dias recebido! A sequência continua."},
        {8, "Faltam 2 dias para o bônus de +20 (3 dias seguidos)"},
    };
    for (const auto& c : bonuses)
        EXPECT_EQ(CrownsView::next_bonus_text(c.streak, rules), QString::fromUtf8(c.bonus)) << c.streak;

    // The flag says whether today's entry was claimed. The number picks the wording: none,
    // singular for 1, plural above.
    EXPECT_EQ(CrownsView::streak_text(0, false),
              QStringLiteral("Sem sequência ainda  ·  Entrada do dia: entre amanhã de novo"));
    EXPECT_EQ(CrownsView::streak_text(1, true),
              QStringLiteral("1 dia seguido  ·  Entrada do dia: recebida ✓"));
    // The first 15 characters are exactly "5 dias seguidos", so this looks at the plural alone.
    EXPECT_EQ(CrownsView::streak_text(5, true).left(15), QStringLiteral("5 dias seguidos"));

    // Times come in UTC and are shown three hours earlier, which can change the day: 02:30 on
    // 31/01 becomes 23:30 on 30/01, and 01:05 on 01/03 falls back to 28/02. Seconds are cut off, a
    // time without Z is read as UTC too, and a date without a time gives an empty text.
    const std::pair<const char*, const char*> times[] = {
        {"2027-01-31T02:30:00Z", "30/01 23:30"},
        {"2027-03-01T01:05:59.123Z", "28/02 22:05"},
        {"2027-01-31T12:00", "31/01 09:00"},
        {"", ""},
        {"2027-01-31", ""},
    };
    for (const auto& [at, shown] : times)
        EXPECT_EQ(CrownsView::when(QString::fromLatin1(at)), QString::fromLatin1(shown)) << at;

    // The plus sign belongs to gains above zero; zero stands bare.
    EXPECT_EQ(CrownsView::signed_amount(25), QStringLiteral("+25"));
    EXPECT_EQ(CrownsView::signed_amount(0), QStringLiteral("0"));
    EXPECT_EQ(CrownsView::signed_amount(-1500), QStringLiteral("-1.500"));
    EXPECT_EQ(CrownsView::hours_minutes(5400), QStringLiteral("1h30"));
    // Whole minutes are counted, so 59 s shows as none.
    EXPECT_EQ(CrownsView::hours_minutes(59), QStringLiteral("0h00"));
}

TEST(CrownsTexts, TheNotesFollowTheRulesInForce)
{
    CrownsView::Rules rules;
    // The default rules supply both numbers, the daily cap of 150 and the 25% for the club.
    EXPECT_TRUE(CrownsView::earning_note(rules).endsWith(
        QStringLiteral("Até 150 Coroas por dia vindas de partidas. Club VELDOR: +25% nas Coroas de partida.")));
    // A club bonus of zero removes the whole sentence about the club instead of showing +0%, so
    // the note then ends at the match cap.
    rules.club_bonus_pct = 0;
    rules.min_moves = 8;
    const QString note = CrownsView::earning_note(rules);
    EXPECT_FALSE(note.contains(QStringLiteral("Club")));
    EXPECT_TRUE(note.contains(QStringLiteral("a partir de 8 lances")));
    EXPECT_TRUE(note.endsWith(QStringLiteral("partidas.")));

    // With no seconds left the remaining time is left out, and the line ends after the time zone.
    EXPECT_TRUE(MissionsUi::reset_line(0).endsWith(QStringLiteral("(horário de Brasília).")));
    EXPECT_TRUE(MissionsUi::reset_line(5400).endsWith(QStringLiteral("(horário de Brasília) · faltam 1h30.")));
}

TEST(CrownsTexts, AStateWithMissingOrWrongFieldsReadsTheDefaults)
{
    // A state with gaps on purpose: no balance, a single rule, a bare number among the missions, a
    // mission without a target, and text where the list of gains belongs. Reading it must neither
    // fail nor throw away the good parts.
    const CrownsView v = CrownsView::read(QJsonObject{
        {"type", "crowns_state"},
        {"available", true},
        {"rules", QJsonObject{{"win", 12}}},
        {"missions", QJsonArray{7, QJsonObject{{"id", "m1"}, {"title", "Jogue"}}}},
        {"recent", "nada"},
    });
    EXPECT_FALSE(v.empty);
    EXPECT_EQ(v.balance, 0);
    EXPECT_EQ(v.rules.win, 12);
    // A partial rules object overrides field by field: win is taken from it while play and
    // match_cap keep their defaults.
    EXPECT_EQ(v.rules.play, 3);
    EXPECT_EQ(v.rules.match_cap, 150);
    // The number 7 is skipped and the object kept. The size is asserted because the next line
    // indexes into the list.
    ASSERT_EQ(v.missions.size(), 1);
    // A target that was not sent reads as 1, while an explicit 0, as in the fixture's state, is a
    // different case.
    EXPECT_EQ(v.missions[0].target, 1);
    EXPECT_TRUE(v.recent.isEmpty());
    EXPECT_EQ(v.match_cap, 150);
    // An object with nothing in it is marked empty, which keeps "no state yet" apart from a real
    // balance of 0.
    EXPECT_TRUE(CrownsView::read({}).empty);
}

TEST_F(CrownsPanels, AGuestSeesHowToEarnAndTheDoorsButNoGains)
{
    ASSERT_NE(chip(), nullptr);
    // A dash and not a zero: a guest has no balance to show.
    EXPECT_EQ(chip()->toolTip(), QStringLiteral("Coroas: —"));
    chip()->click();
    premium::CrownsUi* panel = doors().panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->is_open());
    const QStringList shown = texts(panel->content());
    EXPECT_TRUE(shown.contains(QStringLiteral("Entre na sua conta para ganhar Coroas jogando.")));
    EXPECT_TRUE(shown.contains(QStringLiteral("+10")));
    EXPECT_TRUE(shown.contains(QStringLiteral("+50 extra")));
    // The section is left out altogether, not shown empty.
    EXPECT_EQ(panel->content()->findChild<QWidget*>(QStringLiteral("CrownsRecent")), nullptr);
    for (const char* name : {"CrownsOpenMissions", "CrownsOpenStore", "CrownsOpenPass", "CrownsOpenCreator",
                             "CrownsOpenTournament"})
        EXPECT_NE(door(panel->content(), name), nullptr) << name;
    // The missions panel is fetched after the click because opening is what brings it about. It
    // needs its own text for guests.
    door(panel->content(), "CrownsOpenMissions")->click();
    MissionsUi* missions = doors().missions_panel();
    ASSERT_NE(missions, nullptr);
    EXPECT_TRUE(texts(missions->content())
                    .contains(QStringLiteral("Entre na sua conta para fazer as Missões do dia e ganhar Coroas.")));
}

TEST_F(CrownsPanels, ASignedInPlayerSeesTheServersBalanceOnChipAndPanel)
{
    sign_up();
    EXPECT_EQ(chip()->sub_text, QStringLiteral("1.500"));
    EXPECT_EQ(chip()->toolTip(), QStringLiteral("Coroas: 1.500"));
    chip()->click();
    premium::CrownsUi* panel = doors().panel();
    EXPECT_EQ(text_of(panel->content(), "CrownsBalanceValue"), QStringLiteral("1.500 COROAS"));
    EXPECT_NE(panel->content()->findChild<QWidget*>(QStringLiteral("CrownsRecent")), nullptr);

    // No events run between this call and the next check, so the rebuild has to happen while the
    // state is being received.
    feed_state();
    // The open panel rebuilds on the new state.
    EXPECT_EQ(text_of(panel->content(), "CrownsBalanceValue"), QStringLiteral("12.500 COROAS"));
    EXPECT_EQ(text_of(panel->content(), "CrownsStreak"),
              QStringLiteral("5 dias seguidos  ·  Entrada do dia: recebida ✓"));
    // One of the three fixed missions is done, hence 1/3 on the door.
    EXPECT_EQ(door(panel->content(), "CrownsOpenMissions")->text(), QStringLiteral("MISSÕES DO DIA  ·  1/3"));
    // Landscape shows the first four gains.
    EXPECT_EQ(panel->content()->findChildren<QLabel*>(QStringLiteral("CrownsRecentLine")).size(), 4);
    // The newest gain comes first. Its 02:30 UTC on 31/01 shows as 23:30 of the day before.
    EXPECT_EQ(panel->content()->findChildren<QLabel*>(QStringLiteral("CrownsRecentLine"))[0]->text(),
              QStringLiteral("Vitória online  ·  30/01 23:30"));
    // A reward's balance reaches the chip at once; the open panel shows it at its next rebuild.
    wallet->receive(QJsonObject{{"type", "crowns_reward"}, {"gained", 0}, {"balance", 12600}});
    QApplication::processEvents();
    EXPECT_EQ(chip()->sub_text, QStringLiteral("12.600"));
    EXPECT_EQ(text_of(panel->content(), "CrownsBalanceValue"), QStringLiteral("12.500 COROAS"));
    // A tall window lays the panel out anew with room for all six gains.
    resize(600, 1000);
    QApplication::processEvents();
    // Looked up again after the resize, because labels found earlier may belong to the content
    // that was replaced.
    const auto lines = doors().panel()->content()->findChildren<QLabel*>(QStringLiteral("CrownsRecentLine"));
    ASSERT_EQ(lines.size(), 6);
    // An empty time leaves the separator with nothing behind it, and the line is still listed.
    EXPECT_EQ(lines[5]->text(), QStringLiteral("Sem hora  ·  "));

    // Signing out empties the states: the chip goes back to the dash.
    account->sign_out();
    // Signing out takes some frames, so the chip is not read before the wallet itself reports it.
    ASSERT_TRUE(frames_until([&] { return !wallet->signed_in(); }));
    QApplication::processEvents();
    EXPECT_EQ(chip()->toolTip(), QStringLiteral("Coroas: —"));
    EXPECT_TRUE(texts(doors().panel()->content())
                    .contains(QStringLiteral("Entre na sua conta para ganhar Coroas jogando.")));
}

// Follows the way back between panels. The same panels are opened both from the crowns panel and
// straight from the home, to show that the back button depends on the latest opening.
TEST_F(CrownsPanels, PanelsOpenedFromTheCrownsPanelLeadBackToIt)
{
    sign_up();
    feed_state();
    doors().open_panel();
    premium::CrownsUi* panel = doors().panel();
    door(panel->content(), "CrownsOpenMissions")->click();
    MissionsUi* missions = doors().missions_panel();
    // One panel gives way to the other; they are not stacked.
    EXPECT_FALSE(panel->is_open());
    ASSERT_TRUE(missions->is_open());
    EXPECT_EQ(text_of(missions->content(), "MissionsDone"), QStringLiteral("1 de 3 missões feitas hoje"));
    EXPECT_EQ(text_of(missions->content(), "SectionExtra"), QStringLiteral("trocam em 1h30"));
    for (const char* id : {"Mission_win2", "Mission_play3", "Mission_xeque1"})
        EXPECT_NE(missions->content()->findChild<QWidget*>(QString::fromLatin1(id)), nullptr) << id;
    // play3 is the mission the fixed state marks as done.
    EXPECT_NE(missions->content()->findChild<QWidget*>(QStringLiteral("Mission_play3"))
                  ->findChild<QWidget*>(QStringLiteral("MissionDone")),
              nullptr);
    // The count is searched inside the cap's own widget. If that widget were absent, text_of would
    // give "<missing>" and the check would fail without a crash.
    EXPECT_EQ(text_of(missions->content()->findChild<QWidget*>(QStringLiteral("CrownsMatchCap")),
                      "CrownsMatchCapCount"),
              QStringLiteral("60 / 150"));
    // The back button returns to the crowns panel.
    missions->close_button()->click();
    EXPECT_FALSE(missions->is_open());
    EXPECT_TRUE(panel->is_open());

    // The store too; opened straight from the home, its back button only closes it.
    door(panel->content(), "CrownsOpenStore")->click();
    premium::CrownStoreUi* store = doors().store_panel();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->is_open());
    EXPECT_FALSE(panel->is_open());
    store->close_button()->click();
    EXPECT_TRUE(panel->is_open());
    panel->close_button()->click();
    EXPECT_FALSE(panel->is_open());
    // The store was last opened from the crowns panel. Opened straight this time, it must have
    // forgotten that way back.
    doors().open_store();
    store->close_button()->click();
    EXPECT_FALSE(panel->is_open());

    // "VER MINHAS COROAS" opens the crowns panel once, also when the missions came straight.
    doors().open_missions();
    // Opening the missions directly must not bring up the crowns panel, although it was their way
    // back earlier in this test.
    EXPECT_FALSE(panel->is_open());
    door(missions->content(), "MissionsOpenCrowns")->click();
    EXPECT_FALSE(missions->is_open());
    EXPECT_TRUE(panel->is_open());
}

// A home whose wallet was never set up: a build without the crowns economy.
class CrownsWithoutWallet : public hub::testing::HubTest {};

TEST_F(CrownsWithoutWallet, TheStoreButtonLeavesTheCrownsPanelOpen)
{
    // This fixture builds on the plain home test, so the doors are fetched from the hub directly
    // and the helpers of the crowns fixture are not at hand.
    premium::CrownsDoors& doors = hub::crowns_doors(*hub);
    doors.open_panel();
    premium::CrownsUi* panel = doors.panel();
    ASSERT_TRUE(panel && panel->is_open());
    QPushButton* store = panel->content()->findChild<QPushButton*>(QStringLiteral("CrownsOpenStore"));
    ASSERT_NE(store, nullptr);
    store->click();
    // No store panel was created by the click. The crowns panel must therefore stay, or the player
    // would be left with neither of them open.
    EXPECT_EQ(doors.store_panel(), nullptr);
    EXPECT_TRUE(panel->is_open());
}

TEST_F(CrownsPanels, ARewardShowsTheToastForItsTimeAndUpdatesTheChip)
{
    sign_up();
    // A reward of nothing still carries a balance: the chip follows it, but no toast is made.
    wallet->receive(QJsonObject{{"type", "crowns_reward"}, {"gained", 0}, {"balance", 1600}});
    EXPECT_EQ(chip()->sub_text, QStringLiteral("1.600"));
    EXPECT_EQ(doors().toast(), nullptr);

    wallet->receive(QJsonObject{{"type", "crowns_reward"},
                                {"gained", 1500},
                                {"lines", QJsonArray{"Vitória online +10", "Passe: +30 XP"}},
                                {"balance", 3100}});
    premium::RewardToast* toast = doors().toast();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->title_text(), QStringLiteral("+1.500 COROAS"));
    EXPECT_EQ(toast->lines_text(), QStringLiteral("Vitória online +10\nPasse: +30 XP"));
    EXPECT_EQ(toast->layer(), 120);
    EXPECT_EQ(chip()->sub_text, QStringLiteral("3.100"));
    // Fade in 0.2 s, stay 4.2 s, fade out 0.5 s.
    const struct {
        double until;
        double opacity;
    } schedule[] = {{0.1, 0.5}, {0.2, 1.0}, {4.4, 1.0}, {4.65, 0.5}};
    double t = 0;
    for (const auto& s : schedule) {
        // The clock takes the time to add, not the time to reach, so the previous moment is
        // subtracted.
        clock.step(s.until - t);
        t = s.until;
        EXPECT_NEAR(toast->opacity(), s.opacity, 0.02) << s.until;
    }
    // Brings the total to 4.95 s, just past the end of the fade out.
    clock.step(0.3);
    EXPECT_FALSE(toast->isVisible());

    // A second reward during a toast starts it again; one without lines shows the title alone.
    wallet->receive(QJsonObject{{"type", "crowns_reward"}, {"gained", 10}, {"lines", QJsonArray{"a"}}});
    clock.step(3.0);
    wallet->receive(QJsonObject{{"type", "crowns_reward"}, {"gained", 3}});
    EXPECT_EQ(toast->title_text(), QStringLiteral("+3 COROAS"));
    // The line "a" of the first reward must not linger in the second toast.
    EXPECT_EQ(toast->lines_text(), QString());
    // 4.0 s is within the second toast's stay. Counted from the first reward it would be 7.0 s, so
    // a toast that had not started again would be gone.
    clock.step(4.0);
    EXPECT_TRUE(toast->isVisible());
    // Wide window, no modal: 92 from the top; under an open modal's title.
    EXPECT_EQ(toast->panel()->y(), 92);
    doors().open_panel();
    wallet->receive(QJsonObject{{"type", "crowns_reward"}, {"gained", 3}});
    const QRectF f = doors().panel()->frame_rect();
    // With a modal open the place depends on the modal's frame: the toast starts at least 19% of
    // the frame's height below its top.
    EXPECT_GE(toast->panel()->y(), static_cast<int>(f.top() + f.height() * 0.19));
}

TEST_F(CrownsPanels, ThePanelsAndTheToastLookAsKept)
{
    sign_up();
    // Two comparison sizes, one for each shape: 480 x 270 has nearly the proportions of 1672 x
    // 941, and 270 x 450 is half of 540 x 900.
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_CROWNS_REFERENCES), {480, 270}};
    const test_render::KeptPicture kept_tall{QStringLiteral(VELDOR_CROWNS_REFERENCES), {270, 450}};
    const struct {
        QSize window;
        bool missions;
        const char* name;
    } shots[] = {
        {{1672, 941}, false, "crowns_wide"},
        {{1672, 941}, true, "missions_wide"},
        {{540, 900}, false, "crowns_tall"},
        {{540, 900}, true, "missions_tall"},
    };
    for (const auto& s : shots) {
        SCOPED_TRACE(s.name);
        resize(s.window.width(), s.window.height());
        // The server answers each opening with its own state; the fixed one goes after it.
        int answers = 0;
        // Counts the wallet's changes, so that the wait below ends with the server's answer to
        // this opening and not with a state left from the shot before.
        const auto counted = QObject::connect(wallet, &Wallet::changed, [&] { ++answers; });
        if (s.missions) doors().open_missions();
        else doors().open_panel();
        ASSERT_TRUE(frames_until([&] { return answers > 0; }));
        // Ends the counting before the fixed state arrives. The lambda refers to a variable of
        // this round, so the connection must not outlive it.
        QObject::disconnect(counted);
        feed_state();
        // 0.3 s in small steps, followed by the queued events, before the window is captured.
        for (int i = 0; i < 15; ++i) clock.step(0.02);
        QApplication::processEvents();
        const QString name = QString::fromLatin1(s.name);
        const QImage picture = grab(name);
        EXPECT_TRUE((s.window.width() > s.window.height() ? kept : kept_tall).matches(picture, name));
        // Closes what this round opened, so the next shot starts with no panel showing.
        if (s.missions) doors().missions_panel()->close();
        else doors().panel()->close();
    }
    resize(1672, 941);
    // Sent without a balance, since the picture needs just the amount and its two lines.
    wallet->receive(QJsonObject{{"type", "crowns_reward"},
                                {"gained", 1500},
                                {"lines", QJsonArray{"Vitória online +10", "Missão feita +25"}}});
    // One second in is well inside the stay between 0.2 and 4.4 s, so small timing differences do
    // not alter the picture.
    clock.step(1.0);
    QApplication::processEvents();
    EXPECT_TRUE(kept.matches(grab(QStringLiteral("crowns_toast")), QStringLiteral("crowns_toast")));
}

}  // namespace
