// The leagues page against the account's ranked map (the standing shown, the unlock index,
// the review mode), the rewards of each league, the about page's topics and mark-up, and the
// membership marks that follow the server's grant.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "account/account_service.h"
#include "hub/about_page.h"
#include "hub/about_texts.h"
#include "hub/league_texts.h"
#include "hub/leagues_page.h"
#include "hub/profile_plate.h"
#include "hub_fixture.h"
#include "league/catalog.h"
#include "monetization/entitlements.h"
#include "ui_kit/art_button.h"

namespace hub::testing {
namespace {

QVariantMap standing(int league, int pl, int highest = -1)
{
    // A negative highest leaves the key out of the map instead of sending -1.
    QVariantMap m{{"league", league}, {"pl", pl}};
    if (highest >= 0) m.insert("highest_league", highest);
    return m;
}

TEST(LeagueTexts, RewardsLinesNameTheBoardOfEachLeague)
{
    // Madeira is the one league here whose reward is the standard board; the others name a board
    // colour of their own.
    EXPECT_EQ(LeagueTexts::rewards_text("madeira"),
              "Floresta, equilíbrio e o começo da sua jornada.\nRecompensas: brasão da Madeira, "
              "moldura de liga no avatar e o tabuleiro padrão.");
    EXPECT_EQ(LeagueTexts::rewards_text("grande_mestre"),
              "A elite do reino.\nRecompensas: brasão e moldura de liga no avatar e a cor de "
              "tabuleiro Grande Mestre.");
    // Without a motto the text starts with the line break; without a board the id is named.
    EXPECT_EQ(LeagueTexts::rewards_text("lendaria_velha"),
              "\nRecompensas: brasão e moldura de liga no avatar e a cor de tabuleiro Lendaria Velha.");
}

class LeaguesTest : public HubTest {
protected:
    LeaguesPage* page() const { return hub->leagues_page(); }
};

TEST_F(LeaguesTest, ThePageFollowsTheRankedMapAndTheUnlockIndex)
{
    ASSERT_NE(page(), nullptr);
    // The two inputs are independent. The ranked map decides the header and its bar, the unlock
    // index decides which leagues are open. In "two rhythms" the header is league 3 with 10 PL,
    // since a past best of 5 doesn't count there, while index 5 opens positions 0 to 5, six in
    // all. Review mode changes only the word on the locked ones: index 2 leaves three open and
    // eight to check.
    const struct {
        const char* name;
        QVariantMap ranked;
        int index;
        bool review;
        const char* header;
        double fill;
        QStringList status;  // the eleven words in catalog order
    } cases[] = {
        {"guest", {}, 0, false, "Jogador — Madeira   ·   0 / 100 PL", 0.0,
         {"DISPONÍVEL", "BLOQUEADA", "BLOQUEADA", "BLOQUEADA", "BLOQUEADA", "BLOQUEADA", "BLOQUEADA",
          "BLOQUEADA", "BLOQUEADA", "BLOQUEADA", "BLOQUEADA"}},
        {"two rhythms", {{"ranked_10min", standing(3, 10, 3)}, {"ranked_3min", standing(2, 50, 5)}}, 5, false,
         "Jogador — Prata   ·   10 / 100 PL", 0.1,
         {"DISPONÍVEL", "DISPONÍVEL", "DISPONÍVEL", "DISPONÍVEL", "DISPONÍVEL", "DISPONÍVEL", "BLOQUEADA",
          "BLOQUEADA", "BLOQUEADA", "BLOQUEADA", "BLOQUEADA"}},
        {"review with index 2", {{"ranked_5min", standing(2, 75, 2)}}, 2, true,
         "Jogador — Bronze   ·   75 / 100 PL", 0.75,
         {"DISPONÍVEL", "DISPONÍVEL", "DISPONÍVEL", "CONFERIR", "CONFERIR", "CONFERIR", "CONFERIR",
          "CONFERIR", "CONFERIR", "CONFERIR", "CONFERIR"}},
        {"preview opens all", {}, 10, false, "Jogador — Madeira   ·   0 / 100 PL", 0.0,
         QStringList(11, QStringLiteral("DISPONÍVEL"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All the cases share one hub, so each pass sets the review flag, index and ranked map
        // again; an empty map clears the standing of the case before.
        hub->review_all = c.review;
        player->standing.set_unlock_index(c.index);
        player->standing.apply_ranked(c.ranked);
        hub->show_page("ranking");
        EXPECT_EQ(page()->header_text(), QString::fromUtf8(c.header));
        EXPECT_DOUBLE_EQ(page()->header_fill(), c.fill);
        for (int i = 0; i < 11; ++i) {
            const QString id = league::Catalog::id_at(i);
            EXPECT_EQ(page()->status_text(id), c.status.at(i)) << i;
        }
        // The plate shows the same standing.
        EXPECT_EQ(hub->profile_plate()->league_text().section(QStringLiteral(" · "), 0, 0),
                  QString::fromUtf8(c.header).section(QStringLiteral(" — "), 1).section(QStringLiteral("   "), 0, 0));
        // In review mode every chip reads Disponível.
        page()->tile("challenger")->click();
        // Challenger is the last of the eleven, position 10, so outside review mode only an index
        // of 10 opens it.
        EXPECT_EQ(page()->chip_text(), c.review || c.index == 10 ? "Disponível" : "Bloqueada");
        // Leaving the page makes the next pass open it afresh with its own values.
        hub->back();
    }
    hub->review_all = false;
}

TEST_F(LeaguesTest, TheSameStandingTwiceRefreshesNothing)
{
    const QVariantMap ranked{{"ranked_3min", standing(4, 20, 4)}};
    player->standing.apply_ranked(ranked);
    // The count is taken after the first apply, because the absolute number may include refreshes
    // from setting up. Only the difference matters: none for an equal map, one for a single PL
    // more.
    const int after_first = hub->standing_refreshes();
    player->standing.apply_ranked(ranked);
    EXPECT_EQ(hub->standing_refreshes(), after_first);
    player->standing.apply_ranked({{"ranked_3min", standing(4, 21, 4)}});
    EXPECT_EQ(hub->standing_refreshes(), after_first + 1);
}

TEST_F(LeaguesTest, ALockedLeagueShowsItsFullRewardsAndThePageReopensOnIt)
{
    hub->show_page("ranking");
    // The unlock index is untouched here, so Diamante is still locked; its tile must react to the
    // click all the same and show title, text and rewards in full.
    page()->tile("diamante")->click();
    EXPECT_EQ(page()->selected(), "diamante");
    EXPECT_EQ(page()->detail_title(), "Liga Diamante  ·  0–100 PL");
    EXPECT_EQ(page()->chip_text(), "Bloqueada");
    EXPECT_TRUE(page()->description().startsWith("Brilho raro de quem não erra.\n"));
    EXPECT_EQ(page()->rewards_caption(), "Recompensas  ·  Diamante");
    EXPECT_EQ(page()->reward_captions(),
              (QStringList{"BRASÃO", "MOLDURA NO AVATAR", "TABULEIRO DIAMANTE"}));
    hub->back();
    hub->show_page("ranking");
    // The selection outlives closing the page; reopening does not jump back to the player's own
    // league.
    EXPECT_EQ(page()->selected(), "diamante");
    page()->tile("madeira")->click();
    // value(2) gives an empty string when the list is too short, so a missing caption shows up as
    // a failed comparison and not as a read past the end.
    EXPECT_EQ(page()->reward_captions().value(2), "TABULEIRO PADRÃO");
    EXPECT_EQ(page()->chip_text(), "Disponível");
    // The title's size is fitted to its text, so the test checks its bounds and no exact number.
    EXPECT_GE(page()->detail_title_px(), 26);
    EXPECT_LE(page()->detail_title_px(), 40);
    EXPECT_EQ(page()->tile("ouro")->toolTip(), "Ouro · 0–100 PL");
    // The badge of the selected league is drawn where the art leaves room for it.
    step(0.5);
    EXPECT_FALSE(grab(QStringLiteral("leagues_page")).isNull());
}

TEST(AboutMarkup, BracketsAreTextAndHeadingsGetTheirSpacer)
{
    // Only the opening bracket is escaped: "[b]" becomes "[lb]b]". The tags added for headings
    // keep their brackets, so escaping has to come before the headings are turned into tags. A
    // heading at the very start gets no spacer line, a later one does, and blank lines between
    // paragraphs stay.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a [b] c", "a [lb]b] c"},
        {"## UM\nx", "[color=#f3c55a][b]UM[/b][/color]\nx"},
        {"x\n## DOIS\ny", "x\n[font_size=10] [/font_size]\n[color=#f3c55a][b]DOIS[/b][/color]\ny"},
        {"a\n\nb", "a\n\nb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AboutTexts::about_bbcode(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    // In the view a bracket stays a bracket and markup in the text stays text.
    const QString html = AboutTexts::bbcode_html(AboutTexts::about_bbcode("[b]<i>x</i>"));
    // Two steps undo each other for brackets: "[b]" is escaped to "[lb]b]" and shown as "[b]"
    // again. Angle brackets become entities, so "<i>" in a text can't turn into formatting.
    EXPECT_TRUE(html.startsWith("[b]&lt;i&gt;"));
    EXPECT_FALSE(html.contains("<i>"));
}

TEST(AboutTexts, SixTopicsInTheirForms)
{
    const auto& t = AboutTexts::topics();
    const char* titles[] = {"O PROJETO", "COMO JOGAR", "SISTEMA DE LIGAS", "MODOS DE JOGO",
                            "PERSONALIZAÇÃO", "COMUNIDADE E SUPORTE"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(t[i].title, QString::fromUtf8(titles[i]));
        // The topic texts hold no square brackets, so their formatting comes from the "## "
        // headings and not from tags written into them.
        EXPECT_FALSE(t[i].text.contains('['));
    }
    // The first paragraph, up to the blank line, is the lead that the page shows apart: "Xadrez de
    // verdade, em um reino." has 31 characters. Editing that sentence changes this number.
    EXPECT_EQ(t[0].text.section("\n\n", 0, 0).size(), 31);
    EXPECT_TRUE(t[0].text.contains("VELDOR Rivoru"));
    // Three blank lines separate four paragraphs. The next topic has three headings and three
    // bullets.
    EXPECT_EQ(t[2].text.count("\n\n"), 3);
    EXPECT_EQ(t[3].text.count("## "), 3);
    EXPECT_EQ(t[3].text.count("• "), 3);
    EXPECT_TRUE(t[5].text.contains(AboutTexts::INSTAGRAM_HANDLE));
    EXPECT_TRUE(t[5].text.contains("FALAR COM O SUPORTE"));
}

TEST_F(HubTest, TheAboutPageShowsOneTopicAndKeepsItBetweenOpenings)
{
    hub->show_page("about");
    AboutPage* page = hub->about_page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->topic(), 0);
    EXPECT_EQ(page->shown_title(), "O PROJETO");
    EXPECT_EQ(page->shown_lead(), "Xadrez de verdade, em um reino.");
    // With a lead above it the body starts at 470; without one it moves up by 86 to 384, as the
    // loop checks.
    EXPECT_DOUBLE_EQ(page->body_top(), 470.0);
    for (int i = 1; i < 6; ++i) {
        // The number in the button's object name is the topic's index, so names and topic order
        // must stay in step.
        hub->findChild<QPushButton*>(QStringLiteral("AboutTopic%1").arg(i))->click();
        SCOPED_TRACE(i);
        EXPECT_EQ(page->topic(), i);
        // Only the first topic has a lead; the others start where it would.
        EXPECT_TRUE(page->shown_lead().isEmpty());
        EXPECT_DOUBLE_EQ(page->body_top(), 384.0);
        EXPECT_EQ(page->community_shown(), i == 5);
        EXPECT_GE(page->body_px(), 19);
        EXPECT_LE(page->title_px(), 50);
    }
    hub->findChild<QPushButton*>("AboutTopic3")->click();
    // shown_body returns the finished HTML, so the bold text appears as a tag here and no longer
    // as BBCode.
    EXPECT_TRUE(page->shown_body().contains("<b>RIVORU</b>"));
    hub->back();
    hub->show_page("about");
    // The topic chosen before going back is still open, not topic 0.
    EXPECT_EQ(page->shown_title(), "MODOS DE JOGO");
    // The community buttons: the Discord question, the Instagram page at once.
    hub->findChild<QPushButton*>("AboutTopic5")->click();
    int instagram = 0;
    // Replaces the page's action for this button, so the click is counted here. The lambda refers
    // to a local variable and must not be called once the test body has ended.
    page->open_instagram = [&] { ++instagram; };
    page->instagram()->click();
    EXPECT_EQ(instagram, 1);
    step(0.5);
    EXPECT_FALSE(grab(QStringLiteral("about_page")).isNull());
    // Discord doesn't open at once: the click first brings up the hub's notice.
    page->discord()->click();
    EXPECT_EQ(hub->notice_title(), "COMUNIDADE");
}

// The membership marks against a server grant handed in by the account.
class GrantAccount : public account::AccountService {
public:
    // One flag answers for profile, sign-in and nickname together. Setting it tells nobody, so a
    // test has to call change() afterwards for the hub to notice.
    bool profile = true;
    bool has_profile() const override { return profile; }
    bool signed_in() const override { return profile; }
    QString nickname() const override { return profile ? QStringLiteral("Ana") : QString(); }
    // Sends the grant straight through the base class's signal, with no server and no request
    // behind it.
    void grant(const QJsonObject& e) { emit entitlements_changed(e); }
    void change() { emit changed(); }
};

TEST_F(HubTest, TheServerGrantDrivesTheTitleLineAndTheLegendTier)
{
    GrantAccount acc;
    bind_account(&acc);
    EXPECT_FALSE(hub->is_founder());
    EXPECT_FALSE(player->look.legend());
    ASSERT_NE(hub->plate_title_line(), nullptr);
    // isHidden asks about the line's own state and doesn't depend on whether the window around it
    // is showing.
    EXPECT_TRUE(hub->plate_title_line()->isHidden());
    const struct {
        const char* name;
        QJsonObject grant;
        bool founder;
        bool legend;
        bool club;
    } cases[] = {
        {"club only", {{"club_active", true}}, false, false, true},
        {"founder", {{"is_founder", true}, {"founder_tier", "classic"}}, true, false, false},
        {"legend", {{"is_founder", true}, {"founder_tier", "legend"}}, true, true, false},
        {"wrong types", {{"is_founder", "sim"}, {"club_active", 1}}, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each grant replaces the one before as a whole, and a missing key counts as false:
        // "founder" ends the Club of the first case because it doesn't mention it. Values of the
        // wrong type, such as "sim" or 1, count as false too and are not read as yes.
        acc.grant(c.grant);
        EXPECT_EQ(hub->is_founder(), c.founder);
        EXPECT_EQ(player->look.legend(), c.legend);
        EXPECT_EQ(hub->club_active(), c.club);
        // Founder or Club alone is enough to show the title line; it hides only when both are
        // missing.
        EXPECT_EQ(hub->plate_title_line()->isHidden(), !c.founder && !c.club);
    }
    // The last case of the table took every mark away, so the legend is granted again to have
    // something to lose.
    acc.grant({{"is_founder", true}, {"founder_tier", "legend"}});
    EXPECT_FALSE(hub->plate_title_line()->text().isEmpty());
    // Signing out (or a dropped link) takes the grant away at once.
    acc.profile = false;
    // Only the general change signal is sent, without a new grant. The hub has to see that the
    // profile is gone and drop the stored grant itself.
    acc.change();
    EXPECT_FALSE(player->entitlements.granted_founder());
    EXPECT_FALSE(hub->is_founder());
    EXPECT_TRUE(hub->plate_title_line()->isHidden());
    // The account is a local object and ends with this test, while the hub lives on until the
    // fixture is torn down, so the link has to be cut first.
    bind_account(nullptr);
}

}  // namespace
}  // namespace hub::testing
