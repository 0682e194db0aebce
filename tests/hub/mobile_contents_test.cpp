// What the phone art pages hold from the desk pages: the match list on parchment, the about
// topics with their link buttons, the chosen league, and the looks of the profile list with
// their questions, apply buttons and the ways to the shops.
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "hub/about_page.h"
#include "hub/about_texts.h"
#include "hub/crowns_entry.h"
#include "ui_kit/home_modal.h"
#include "hub/history_page.h"
#include "hub/mobile_ref_contents.h"
#include "hub/mobile_ref_page.h"
#include "hub/notice_modal.h"
#include "premium/crown_store_ui.h"
#include "premium/crowns_doors.h"
#include "premium/premium_hub.h"
#include "mobile_fixture.h"
#include "online/session.h"
#include "profile/emote_gallery.h"
#include "profile/look_gallery.h"
#include "profile/premium_cosmetics.h"
#include "ui_kit/confirm_box.h"
#include "ui_kit/picture_node.h"

namespace hub::testing {
namespace {

// Builds one history entry against the bot, the player being white. The four moves agree with
// plies, and the game ends 300 after it starts. The start time stands both in the entry and in its
// record, so a callback that gets the record can tell the games apart by started_at.
QJsonObject game(const char* result, qint64 at)
{
    QJsonArray moves{"e2e4", "e7e5", "g1f3", "b8c6"};
    return QJsonObject{{"mode_id", "chess"}, {"mode", "bot"}, {"result", result},
                       {"opponent", "Rival"}, {"color", "w"}, {"plies", 4},
                       {"started_at", double(at)}, {"finished_at", double(at + 300)},
                       {"record", QJsonObject{{"mode", "bot"}, {"human_color", "w"},
                                              {"moves", moves}, {"started_at", double(at)}}}};
}

// Adds to the phone hub what the content tests share: a question clock under the test's control, a
// list of games, a session for the wallet, and helpers that open a page and look into its panel.
class PhoneContents : public PhoneHubTest {
protected:
    void SetUp() override
    {
        // The base goes first because mobile() reaches through the hub created there.
        PhoneHubTest::SetUp();
        // The tests look for a visible ConfirmBox and press its button themselves, so a value
        // inherited from the environment must not decide the answer.
        qunsetenv(ui_kit::ConfirmBox::AUTO_CONFIRM_ENV);
        // The lambda reads the member on each call, so a test moves the time by changing now,
        // without waiting.
        mobile()->set_ask_clock_for_tests([this] { return now; });
    }
    void TearDown() override
    {
        PhoneHubTest::TearDown();
    }
    // Settles before it returns, so deferred building of the page is done. The panel belongs to
    // the page: look it up again after a step that may rebuild it, as the league test does.
    QWidget* open(const QString& id)
    {
        hub->show_page(id);
        settle();
        return mobile()->ref_page()->panel();
    }
    // Hidden boxes are skipped, so a box that stays in the tree after its answer is not taken for
    // an open question. Null means that nothing is being asked.
    ui_kit::ConfirmBox* question() const
    {
        for (auto* box : window->findChildren<ui_kit::ConfirmBox*>())
            if (box->isVisible()) return box;
        return nullptr;
    }
    // The wallet on a session of its own: this build offers the crown store.
    void offer_store() { player->wallet.setup(session, nullptr); }
    // The crown store is open on that tab, and nothing else answered the tap.
    void expect_store_at(const char* tab, const std::string& why) const
    {
        // The ASSERT below leaves only this helper, not the test that called it; why names the
        // case in the failure text.
        premium::CrownStoreUi* store = crowns_doors(*hub).store_panel();
        ASSERT_NE(store, nullptr) << why;
        EXPECT_TRUE(store->is_open()) << why;
        EXPECT_EQ(store->tab(), QString::fromLatin1(tab)) << why;
        EXPECT_EQ(hub->notice_title(), "") << why;
        // Closed again so that the next case can't pass on a store left open by this one.
        store->close();
    }
    // Searches the whole tree under the panel by object name. A missing name and a widget of
    // another type both give null.
    template <typename T>
    T* node(QWidget* panel, const char* name) const
    {
        return panel->findChild<T*>(QString::fromLatin1(name));
    }
    // The first card of the gallery in that state.
    static QString first_in(const profile::LookGallery* g, const char* state)
    {
        // Goes in card order. The marker returned when no card fits lets the caller's ASSERT_NE
        // stop the test, which an ASSERT can't do in here because it needs a function returning
        // void.
        for (const QString& id : g->card_ids())
            if (g->state_of(id) == QLatin1String(state)) return id;
        return QStringLiteral("<none>");
    }

    // Time as the question clock reports it; it stands still unless a test changes it.
    qint64 now = 100000;
    QJsonArray games;
    online::Session session;
};

TEST_F(PhoneContents, TheHistoryShowsEveryGameOnParchmentColouredByResult)
{
    // One game for each result, newest first. The checks below rely on the rows keeping this
    // order.
    games = {game("win", 1760000000), game("loss", 1759990000), game("draw", 1759980000)};
    hub->history_links.entries = [this] { return games; };
    // Only the win has a summary, so row 0 is the one that can show an accuracy line.
    hub->history_links.summary_for = [](const analysis::MatchRecord& r) {
        return r.started_at == 1760000000 ? QJsonObject{{"accuracy", 88.0}} : QJsonObject();
    };
    // Collects the start time of each game whose analysis is asked for, in order of the clicks.
    QList<qint64> analysed;
    hub->history_links.open_analysis = [&analysed](const analysis::MatchRecord& r) {
        analysed.append(r.started_at);
        return true;
    };
    // These games were played against the bot, so a kept "ranked" filter should not list them.
    // Finding "all" and three rows after opening shows that the phone page resets the desk page's
    // filter.
    hub->history_page()->set_filter(QStringLiteral("ranked"));
    QWidget* panel = open(QStringLiteral("history"));
    EXPECT_EQ(hub->history_page()->filter(), "all");
    QList<QWidget*> rows = panel->findChildren<QWidget*>(QStringLiteral("HistoryRow"));
    ASSERT_EQ(rows.size(), 3);
    // Expected heading colours in row order: blue for the win, red for the loss, brown for the
    // draw.
    const char* heads[3] = {"#264686", "#8c2a18", "#6b4a0e"};
    for (int i = 0; i < 3; ++i) {
        auto* head = rows.at(i)->findChild<QLabel*>(QStringLiteral("HistoryHead"));
        ASSERT_NE(head, nullptr);
        // The colour is read from a property on the label, so the check doesn't depend on how the
        // style sheet is written.
        EXPECT_EQ(head->property("parchment_colour").toString(), heads[i]) << i;
        EXPECT_TRUE(head->wordWrap());
    }
    // The analysed game's accuracy line is blue, its date line ink.
    const QList<QLabel*> lines = rows.at(0)->findChildren<QLabel*>(QStringLiteral("HistoryLine"));
    // With fewer than two lines, first() and last() below would be the same label.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.last()->property("parchment_colour").toString(), "#264686");
    EXPECT_EQ(lines.first()->property("parchment_colour").toString(), "#2b1d0e");
    EXPECT_EQ(node<QLabel>(panel, "HistoryEmpty"), nullptr);
    // The row's own button still analyses that game.
    auto* analyse = rows.at(1)->findChild<QPushButton*>(QStringLiteral("HistoryAnalyze"));
    ASSERT_NE(analyse, nullptr);
    // The button is at least 84 design units high, scaled and rounded like the page: a scale of
    // 0.5 would ask for 42 pixels.
    EXPECT_GE(analyse->minimumHeight(), int(std::lround(84 * mobile()->ref_page()->s())));
    // Row 1 is the loss. Its start time, 1759990000, must come back, which a button tied to the
    // first row would not give.
    analyse->click();
    EXPECT_EQ(analysed, QList<qint64>{1759990000});
}

TEST_F(PhoneContents, AnEmptyHistorySaysSoOnTwoLines)
{
    hub->history_links.entries = [] { return QJsonArray(); };
    QWidget* panel = open(QStringLiteral("history"));
    auto* empty = node<QLabel>(panel, "HistoryEmpty");
    ASSERT_NE(empty, nullptr);
    // The line break is part of the expected text; what follows "As " is left open.
    EXPECT_TRUE(empty->text().startsWith(QStringLiteral("Nenhuma partida aqui ainda.\nAs ")));
    EXPECT_TRUE(empty->styleSheet().contains(QStringLiteral("#2b1d0e")));
    EXPECT_TRUE(panel->findChildren<QWidget*>(QStringLiteral("HistoryRow")).isEmpty());
}

TEST_F(PhoneContents, AboutListsEveryTopicAndOnlyCommunityCarriesTheLinks)
{
    QWidget* panel = open(QStringLiteral("about"));
    QStringList shown;
    // Gathers the text of every label first, so a topic's title counts wherever it stands in the
    // panel.
    for (auto* label : panel->findChildren<QLabel*>()) shown.append(label->text());
    for (const AboutTopic& t : AboutTexts::topics()) EXPECT_TRUE(shown.contains(t.title)) << t.title.toStdString();
    const QList<QWidget*> holders = panel->findChildren<QWidget*>(QStringLiteral("AboutLinksMobile"));
    // One holder in the whole panel means that a single topic carries the links.
    ASSERT_EQ(holders.size(), 1);
    // The phone buttons press the desk page's own buttons.
    struct Link {
        const char* phone;
        QPushButton* desk;
    };
    const Link links[3] = {{"AboutDiscordMobile", hub->about_page()->discord()},
                           {"AboutInstagramMobile", hub->about_page()->instagram()},
                           {"AboutSupportMobile", hub->about_page()->support()}};
    // Replaced by an empty function before the clicks, since the test needs just the signal and
    // not what the link opens.
    hub->about_page()->open_instagram = [] {};
    for (const Link& l : links) {
        auto* b = holders.first()->findChild<QPushButton*>(QString::fromLatin1(l.phone));
        ASSERT_NE(b, nullptr) << l.phone;
        // The spy must exist before the click. A count of 1 shows that the desk button was
        // pressed, and not pressed twice.
        QSignalSpy desk(l.desk, &QPushButton::clicked);
        b->click();
        EXPECT_EQ(desk.count(), 1) << l.phone;
    }
}

TEST_F(PhoneContents, ChoosingAnUnlockedLeagueMarksItsRow)
{
    // With this index bronze is unlocked and diamante still locked, the two cases tried below.
    player->standing.set_unlock_index(2);
    QWidget* panel = open(QStringLiteral("ranking"));
    // Asks for the panel on every call, because choosing a league may rebuild the page and leave
    // an older pointer dangling.
    const auto selected_rows = [this] {
        return mobile()->ref_page()->panel()->findChildren<ui_kit::PictureNode*>(
                   QStringLiteral("Piece_ligas_mid_sel"))
            .size();
    };
    node<QPushButton>(panel, "Ref_LIGA_BRONZE")->click();
    settle();
    EXPECT_EQ(hub->selected_league, "bronze");
    EXPECT_EQ(selected_rows(), 1);
    // A locked league is chosen too, but no row shows as chosen.
    mobile()->ref_page()->panel()->findChild<QPushButton*>(QStringLiteral("Ref_LIGA_DIAMANTE"))->click();
    settle();
    EXPECT_EQ(hub->selected_league, "diamante");
    // Zero also shows that the mark on bronze went away and did not stay beside the new choice.
    EXPECT_EQ(selected_rows(), 0);
}

// One section of the profile list: the object names of its gallery, detail line and apply button,
// and the key its choice is stored under.
struct LookCase {
    const char* name;
    const char* gallery;
    const char* detail;
    const char* apply;
    const char* kind;  // cosmetic_pref key
};

// Runs each TEST_P below once for icons, frames and titles, which share the same behaviour apart
// from the button of a locked title.
class PhoneLooks : public PhoneContents, public ::testing::WithParamInterface<LookCase> {};

TEST_P(PhoneLooks, AFreeCardAsksOnceAndYesAppliesIt)
{
    const LookCase& c = GetParam();
    QWidget* panel = open(QStringLiteral("profile"));
    auto* gallery = node<profile::LookGallery>(panel, c.gallery);
    ASSERT_NE(gallery, nullptr);
    auto* apply = node<QPushButton>(panel, c.apply);
    ASSERT_NE(apply, nullptr);
    // Nothing has been tapped yet, so there is no card to apply.
    EXPECT_FALSE(apply->isEnabled());
    const QString id = first_in(gallery, "unlocked");
    ASSERT_NE(id, "<none>");
    // Emitting the gallery's signal stands for a tap on the card, with no need to find its place
    // on screen.
    emit gallery->inspected(id);
    ui_kit::ConfirmBox* box = question();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(apply->isEnabled());
    // A second tap at once asks nothing more.
    now += 100;
    // The clock has moved from 100000 to 100100 only, so this counts as a repeat of the first tap.
    emit gallery->inspected(id);
    // Counts the visible boxes, since question() stops at the first and would not notice a second
    // one.
    int open_boxes = 0;
    for (auto* b : window->findChildren<ui_kit::ConfirmBox*>()) open_boxes += b->isVisible();
    EXPECT_EQ(open_boxes, 1);
    box->yes_button()->click();
    settle();
    // The answer must reach the stored choice as well as the button, the detail line and the
    // gallery card checked next.
    EXPECT_EQ(player->look.choice(QString::fromLatin1(c.kind)), id);
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_EQ(apply->text(), "EM USO");
    EXPECT_TRUE(node<QLabel>(panel, c.detail)->text().endsWith(QStringLiteral(" · EM USO")));
    EXPECT_EQ(gallery->state_of(id), "selected");
}

TEST_P(PhoneLooks, ALockedCardSaysWhyAndAsksNothing)
{
    const LookCase& c = GetParam();
    QWidget* panel = open(QStringLiteral("profile"));
    auto* gallery = node<profile::LookGallery>(panel, c.gallery);
    const QString id = first_in(gallery, "locked");
    ASSERT_NE(id, "<none>");
    emit gallery->inspected(id);
    EXPECT_EQ(question(), nullptr);
    EXPECT_TRUE(node<QLabel>(panel, c.detail)->text().contains(QStringLiteral(" · BLOQUEADO · ")));
    auto* apply = node<QPushButton>(panel, c.apply);
    // A locked title keeps a working button because it leads to the shop; a locked icon or frame
    // leaves the button disabled.
    const bool title = QString::fromLatin1(c.kind) == "title";
    EXPECT_EQ(apply->isEnabled(), title);
    EXPECT_EQ(apply->text(), title ? "VER NA LOJA" : "BLOQUEADO");
}

// The case name ends the test name, as in AFreeCardAsksOnceAndYesAppliesIt/Icons, so names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Sections, PhoneLooks,
    ::testing::Values(LookCase{"Icons", "BadgeGalleryMobile", "BadgeDetailMobile", "ApplyBadgeMobile", "badge"},
                      LookCase{"Frames", "FrameGalleryMobile", "FrameDetailMobile", "ApplyFrameMobile", "frame"},
                      LookCase{"Titles", "TitleGalleryMobile", "TitleDetailMobile", "ApplyTitleMobile", "title"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhoneContents, ALockedTitleLeadsToWhereItIsSold)
{
    struct Case {
        const char* id;
        const char* store_tab;  // "" for the premium overlay's personalisation page
    };
    // Must come before the taps: without the wallet set up, the crown store is not on offer.
    offer_store();
    // A title sold for crowns leads to the crown store's titles; a Club title to the premium
    // side.
    for (const Case& c : {Case{"estrategista", "title"}, Case{"club", ""}}) {
        QWidget* panel = open(QStringLiteral("profile"));
        auto* gallery = node<profile::LookGallery>(panel, "TitleGalleryMobile");
        ASSERT_EQ(gallery->state_of(QString::fromLatin1(c.id)), "locked") << c.id;
        emit gallery->inspected(QString::fromLatin1(c.id));
        node<QPushButton>(panel, "ApplyTitleMobile")->click();
        EXPECT_EQ(question(), nullptr);
        if (*c.store_tab) {
            expect_store_at(c.store_tab, c.id);
            // The overlay may not have been created at all; null is as good as closed here.
            EXPECT_TRUE(hub->premium_hub() == nullptr || !hub->premium_hub()->is_open()) << c.id;
        } else {
            ASSERT_NE(hub->premium_hub(), nullptr);
            EXPECT_TRUE(hub->premium_hub()->is_open());
            EXPECT_EQ(hub->premium_hub()->page, "personalize");
        }
        // Going to the shop must not put the title on: the choice stays at "auto".
        EXPECT_EQ(player->look.choice(QStringLiteral("title")), "auto");
    }
}

TEST_F(PhoneContents, EmotesSayHowToGetThemAndTheShopButtonLeadsThere)
{
    struct Case {
        const char* state;
        const char* detail_end;
        const char* button;  // "" when hidden
        const char* notice;  // "" when the crown store opens
    };
    // One emote per way of getting it. The crown price is not fixed here, so that case checks just
    // the closing word.
    const Case cases[] = {
        {"free", " · GRÁTIS", "", ""},
        {"pass", " · PASSE DA TEMPORADA · nível 10", "VER O PASSE DA TEMPORADA", "PASSE DA TEMPORADA"},
        {"locked", " coroas", "VER NA LOJA DE COROAS", ""},
    };
    offer_store();
    QWidget* panel = open(QStringLiteral("profile"));
    auto* gallery = node<profile::EmoteGallery>(panel, "EmoteGalleryMobile");
    ASSERT_NE(gallery, nullptr);
    auto* shop = node<QPushButton>(panel, "EmoteShopMobile");
    // No emote has been tapped yet, so there is nothing to sell.
    EXPECT_TRUE(shop->isHidden());
    for (const Case& c : cases) {
        const QString id = first_in(gallery, c.state);
        ASSERT_NE(id, "<none>") << c.state;
        emit gallery->inspected(id);
        const QString detail = node<QLabel>(panel, "EmoteDetailMobile")->text();
        EXPECT_TRUE(detail.startsWith(profile::EmoteGallery::text_of(id).toUpper())) << c.state;
        // The endings hold accents and a middle dot, so they are read as UTF-8; Latin-1 would
        // garble them.
        EXPECT_TRUE(detail.endsWith(QString::fromUtf8(c.detail_end))) << detail.toStdString();
        // isHidden() tells whether the button itself was hidden, whatever its parents' state.
        EXPECT_EQ(!shop->isHidden(), *c.button != 0) << c.state;
        if (!*c.button) continue;
        EXPECT_EQ(shop->text(), QString::fromUtf8(c.button));
        shop->click();
        if (*c.notice) {
            // The season pass panel opens, titled as its own.
            auto* pass = window->findChild<ui_kit::HomeModal*>(QStringLiteral("SeasonPassUI"));
            ASSERT_NE(pass, nullptr) << c.state;
            EXPECT_TRUE(pass->is_open());
            EXPECT_EQ(pass->title_label()->text(), QString::fromUtf8(c.notice)) << c.state;
            // Closed so that the panel doesn't stay over the page for the crown store case that
            // follows.
            pass->close();
        } else {
            expect_store_at("emote", c.state);
        }
        EXPECT_EQ(question(), nullptr);
    }
}

}  // namespace
}  // namespace hub::testing
