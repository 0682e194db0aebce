// The premium hub overlay as a player moves through it: Back over the seven pages, the layout
// metrics by window size, the plan buttons by what the player owns and the payment mode, the
// server's offer, history, founders and cancellation answers, and the hub page's nodes.
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include "monetization/monetization_catalog.h"
#include "monetization/monetization_state.h"
#include "monetization/premium_stamp.h"
#include "payment_fixture.h"
#include "premium/premium_hub_page.h"
#include "premium/premium_pages.h"
#include "protocol/payment.h"

namespace {

namespace pay = protocol::payment;
using premium::PremiumHub;
using premium::testing::PaymentScreen;

// Adds window sizing and button lookup to PaymentScreen, which supplies the hub, its window, the
// player's rights in home and the recorded account traffic in acct. It sets no payment mode of its
// own, so tests on it run in the real mode; MockHubOverlay below switches that.
class HubOverlay : public PaymentScreen {
public:
    // The overlay's geometry is set by hand to the window's rectangle, and the pending events are
    // run before returning, so a caller can read metrics and widths straight away.
    void resize_to(QSize s)
    {
        window->resize(s);
        hub->setGeometry(window->rect());
        QCoreApplication::processEvents();
    }
    QString button_text(const QString& name) const
    {
        QPushButton* b = button(name);
        return b ? b->text() : QStringLiteral("<none>");
    }
};

// Back does not retrace every page visited. From myclub on to club it goes to the hub, not to
// myclub, and personalize closes at once when it was the entry but returns to the hub when reached
// from another page. An unknown name needs two Backs, like a page under the hub.
TEST_F(HubOverlay, BackStepsThroughThePagesAsThePlayerCameIn)
{
    const struct {
        const char* entry;
        std::vector<const char*> moves;            // pages shown after opening
        std::vector<const char*> after_each_back;  // page after each Back, "closed" when gone
    } cases[] = {
        {"personalize", {}, {"closed"}},    {"hub", {"personalize"}, {"hub", "closed"}},
        {"club", {}, {"hub", "closed"}},    {"myclub", {"club"}, {"hub", "closed"}},
        {"purchases", {}, {"closed"}},      {"myclub", {}, {"closed"}},
        {"salao", {}, {"hub", "closed"}},   {"founder", {"personalize"}, {"hub", "closed"}},
        {"nowhere", {}, {"hub", "closed"}},
    };
    // One hub serves all rows. Each row's list ends in "closed", so the next open() starts from a
    // closed hub.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        hub->open(QString::fromLatin1(c.entry));
        for (const char* m : c.moves) hub->show_page(QString::fromLatin1(m));
        for (const char* expected : c.after_each_back) {
            hub->back();
            // The QByteArray makes this a comparison of text; two bare const char pointers would
            // compare addresses.
            if (QByteArray(expected) == "closed")
                EXPECT_FALSE(hub->is_open());
            else {
                EXPECT_TRUE(hub->is_open());
                EXPECT_EQ(hub->page, QString::fromLatin1(expected));
            }
        }
    }
}

// One Back does one thing: with a modal up it removes the modal and leaves the page alone, so the
// player needs a second Back to leave the club page.
TEST_F(HubOverlay, BackClosesAModalFirstAndKeepsThePage)
{
    hub->show_page(QStringLiteral("club"));
    hub->open_confirm(QStringLiteral("T"), QStringLiteral("B"), QStringLiteral("VOLTAR"),
                      QStringLiteral("OK"));
    ASSERT_NE(hub->modal(), nullptr);
    hub->back();
    EXPECT_EQ(hub->modal(), nullptr);
    EXPECT_EQ(hub->page, u"club");
    EXPECT_TRUE(hub->is_open());
}

// Width and height act separately. The rows 700 and 480 wide are narrow and those from 900 up are
// not, while the rows 500 and 480 high are compact and those from 600 up are not. Narrow rows show
// a single crumb and VOLTAR; wide rows name the hub on the Back button of any page below it.
TEST_F(HubOverlay, TheWindowSizeSetsTheMetricsCrumbsAndBackButton)
{
    const struct {
        QSize size;
        const char* page;
        bool narrow, compact;
        // The scale factor behind fs(): 30 at 0.64 is 19.2 and gives 19, 30 at 0.84 is 25.2 and
        // gives 25, and 30 at 0.74 is 22.2 and gives 22.
        double k;
        int fs30;
        QStringList crumbs;
        const char* back;
        // Zero on wide windows; in the narrow rows it is the width less 150, so 700 gives 550 and
        // 480 gives 330.
        int stamp_cap;
    } cases[] = {
        {{1920, 1080}, "hub", false, false, 1.0, 30, {"VELDOR PREMIUM"}, "VOLTAR", 0},
        {{1920, 1080},
         "salao",
         false,
         false,
         1.0,
         30,
         {"VELDOR PREMIUM", QString::fromUtf8("SALÃO DOS FUNDADORES")},
         "VELDOR PREMIUM",
         0},
        {{1000, 500},
         "club",
         false,
         true,
         0.64,
         19,
         {"VELDOR PREMIUM", "CLUB VELDOR"},
         "VELDOR PREMIUM",
         0},
        {{900, 800},
         "founder",
         false,
         false,
         0.84,
         25,
         {"VELDOR PREMIUM", "PACOTE FUNDADOR"},
         "VELDOR PREMIUM",
         0},
        {{700, 900}, "personalize", true, false, 0.74, 22, {"PERSONALIZAR"}, "VOLTAR", 550},
        {{700, 900}, "hub", true, false, 0.74, 22, {"PREMIUM"}, "VOLTAR", 550},
        {{480, 480}, "purchases", true, true, 0.74, 22, {"COMPRAS"}, "VOLTAR", 330},
        {{1100, 600}, "xyz", false, false, 1.0, 30, {"VELDOR PREMIUM"}, "VELDOR PREMIUM", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 %3")
                         .arg(c.size.width())
                         .arg(c.size.height())
                         .arg(QString::fromLatin1(c.page))
                         .toStdString());
        // The size is set before the page is shown, so the page is laid out with this row's
        // metrics and not those of the row before.
        resize_to(c.size);
        hub->show_page(QString::fromLatin1(c.page));
        EXPECT_EQ(hub->view, c.size);
        EXPECT_EQ(hub->narrow, c.narrow);
        EXPECT_EQ(hub->compact, c.compact);
        EXPECT_DOUBLE_EQ(hub->k, c.k);
        EXPECT_EQ(hub->fs(30), c.fs30);
        // Small type has a floor: 10 gives 12 in every row, even where the scale is 1.0.
        EXPECT_EQ(hub->fs(10), 12);
        EXPECT_EQ(hub->crumbs(), c.crumbs);
        EXPECT_EQ(hub->back_button()->text(), QString::fromLatin1(c.back));
        // stamp_cap is static and so shared by all stamps. The last row is wide and follows narrow
        // ones, which checks that the cap goes back to 0 and does not stay at 330.
        EXPECT_EQ(monetization::Stamp::stamp_cap, c.stamp_cap);
        // The side margins are 16 each when narrow and 40 otherwise, and the column stops growing
        // at 1240. At 700 wide it is 700 - 32 - 18 = 650; at 1920 the sum gives 1822 and the cap
        // applies.
        EXPECT_EQ(hub->column()->width(),
                  std::min(c.size.width() - 2 * (c.narrow ? 16 : 40) - 18, 1240));
    }
}

// The argument is the number of columns wanted on a wide window, and narrower windows reduce it: 3
// stays 3 at 1200, becomes 2 at 900 and 1 at 700. A grid that asks for 1 keeps 1.
TEST_F(HubOverlay, GridColumnsFollowTheWindow)
{
    for (const auto& [w, desktop, cols] : {std::tuple{900, 3, 2}, std::tuple{1200, 3, 3},
                                           std::tuple{700, 3, 1}, std::tuple{1000, 1, 1}}) {
        resize_to({w, 900});
        EXPECT_EQ(hub->columns_for(desktop), cols) << w;
    }
}

// One row of the plan button table. Each of the last four fields is "node name=caption", and a
// node name ending in Off stands for a button that must be disabled.
struct PlanCase {
    const char* name;
    QJsonObject rights;  // the server's entitlements
    QJsonObject offer;   // a payment_offer, empty for none
    const char* founder;
    const char* legend;
    const char* monthly;
    const char* yearly;
};

// Two sources decide the founder buttons: the rights and the offer. Either can mark the player as
// a legend, and a legend can buy neither founder plan, while a plain founder can still move up to
// legend. A closed offer shuts both founder plans but leaves the Club ones on sale, and an active
// Club only turns their captions into renewals.
TEST_F(HubOverlay, PlanButtonsFollowWhatThePlayerOwnsAndTheOffer)
{
    // The first field says whether the founder offer is open and the last is the founder tier the
    // player holds, as the "legend by the offer alone" row uses it.
    const QJsonObject closed = pay::write(pay::Offer{false, {}, 0, {}});
    const PlanCase cases[] = {
        {"nothing, no offer yet",
         {},
         {},
         "BecomeFounder=QUERO SER FUNDADOR",
         "BecomeLegend=QUERO SER LENDÁRIO",
         "SubscribeClub=ATIVAR 30 DIAS",
         "SubscribeClubYearly=ATIVAR 1 ANO"},
        {"offer closed",
         {},
         closed,
         "BecomeFounderOff=OFERTA ENCERRADA",
         "BecomeLegendOff=OFERTA ENCERRADA",
         "SubscribeClub=ATIVAR 30 DIAS",
         "SubscribeClubYearly=ATIVAR 1 ANO"},
        {"plain founder",
         {{"is_founder", true}, {"founder_number", 7}},
         {},
         "BecomeFounderOff=VOCÊ JÁ É FUNDADOR",
         "BecomeLegend=QUERO SER LENDÁRIO",
         "SubscribeClub=ATIVAR 30 DIAS",
         "SubscribeClubYearly=ATIVAR 1 ANO"},
        {"legend",
         {{"is_founder", true}, {"founder_tier", "legend"}},
         {},
         "BecomeFounderOff=VOCÊ JÁ É FUNDADOR",
         "BecomeLegendOff=VOCÊ JÁ É LENDÁRIO",
         "SubscribeClub=ATIVAR 30 DIAS",
         "SubscribeClubYearly=ATIVAR 1 ANO"},
        {"legend by the offer alone",
         {},
         pay::write(pay::Offer{true, {}, 0, "legend"}),
         "BecomeFounderOff=VOCÊ JÁ É FUNDADOR",
         "BecomeLegendOff=VOCÊ JÁ É LENDÁRIO",
         "SubscribeClub=ATIVAR 30 DIAS",
         "SubscribeClubYearly=ATIVAR 1 ANO"},
        {"club member",
         {{"club_active", true}, {"club_expires_at", "2031-01-01T00:00:00Z"}},
         {},
         "BecomeFounder=QUERO SER FUNDADOR",
         "BecomeLegend=QUERO SER LENDÁRIO",
         "SubscribeClub=RENOVAR · +30 DIAS",
         "SubscribeClubYearly=RENOVAR · +1 ANO"},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows depend on this replacing the earlier rights, not merging with them: the club
        // member row follows the legend rows and still expects QUERO SER FUNDADOR.
        home.rights.apply_server(c.rights);
        // A row without an offer sends a default Offer, which clears the one left by the row
        // before. Otherwise the closed offer of the second row would still hold in the third,
        // where the legend plan must be on sale.
        receive(c.offer.isEmpty() ? pay::write(pay::Offer{}) : c.offer);
        // The rights were changed behind the page's back, so it is rebuilt here before its buttons
        // are looked up.
        hub->_rebuild();
        QCoreApplication::processEvents();
        for (const char* want : {c.founder, c.legend, c.monthly, c.yearly}) {
            // "BecomeFounderOff=OFERTA ENCERRADA" becomes the node BecomeFounderOff and its
            // caption, so a caption in this table must not contain an equals sign.
            const QStringList parts = QString::fromUtf8(want).split(QLatin1Char('='));
            QPushButton* b = button(parts[0]);
            ASSERT_NE(b, nullptr) << want;
            EXPECT_EQ(b->text(), parts[1]);
            // The suffix and the enabled state must agree, so a button that is greyed out but
            // keeps its active name fails, and so does the reverse.
            EXPECT_EQ(b->isEnabled(), !parts[0].endsWith(u"Off"));
        }
    }
}

// The node names and the product ids are separate sets of names; this pins which button sells
// which product.
TEST_F(HubOverlay, AnEnabledPlanButtonOpensThePaymentOfItsProduct)
{
    const struct {
        const char* node;
        const char* product;
    } plans[] = {{"BecomeFounder", "founder"},
                 {"BecomeLegend", "founder_legend"},
                 {"SubscribeClub", "club_monthly"},
                 {"SubscribeClubYearly", "club_yearly"}};
    for (const auto& [node, product] : plans) {
        ASSERT_TRUE(click(QString::fromLatin1(node))) << node;
        ASSERT_NE(real(), nullptr) << node;
        EXPECT_EQ(real()->product_id(), QString::fromLatin1(product));
        // The modal is closed and the events are run before the next round, so real() there finds
        // the payment of the new button and the plan button is not covered.
        hub->close_modal();
        QCoreApplication::processEvents();
    }
}

// The prices hang together: 10% off 149,90 is about 134,90, and a twelfth of that is the 11,24 per
// month shown for the yearly plan. A price change in the catalog has to be carried into these
// texts.
TEST_F(HubOverlay, TheRealModeShowsPixPricesAndTermsAndTheYearlySaving)
{
    const QString all = texts();
    for (const char* line :
         {"ou R$ 49,90 no cartão · pagamento único", "ou R$ 99,90 no cartão · pagamento único",
          "ou R$ 19,90 no cartão · 30 dias, sem renovação automática",
          "ou R$ 149,90 no cartão · 1 ano, sem renovação automática",
          "Sai por R$ 11,24 por mês no PIX", "90 dias de Club VELDOR inclusos"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(line))) << line;
    // With the card prices above, twelve months cost 12 x 19,90 = 238,80 and the year costs
    // 149,90, which is 37.2% less and shows as 37.
    EXPECT_EQ(PremiumHub::yearly_saving_pct(), 37);
    QStringList ribbons;
    for (auto* s : hub->findChildren<monetization::Stamp*>(QStringLiteral("PlanRibbon")))
        ribbons << s->text;
    // The list is compared whole, so it also fixes that just two plans carry a ribbon, and in
    // which order.
    EXPECT_EQ(ribbons, (QStringList{"MAIS COMPLETO", "ECONOMIZE 37%"}));
    QStringList stamps;
    for (auto* s : hub->findChildren<monetization::Stamp*>(QStringLiteral("PriceStamp")))
        stamps << s->text;
    // One stamp for each of the four plans, all with the same text.
    EXPECT_EQ(stamps, QStringList(4, QStringLiteral("NO PIX · 10% OFF")));
}

TEST_F(HubOverlay, TheHubPageHasItsNamedNodes)
{
    // Other tests find widgets by these names, for example through click() and findChild(), so
    // renaming a node in the page means changing it in the tests too.
    for (const char* node :
         {"PremiumRoot",   "PremiumOuter",        "PremiumHeader",     "PremiumBack",
          "PremiumScroll", "PremiumColumn",       "FounderShowcase",   "FounderDeadline",
          "OpenFounder",   "Try_fundador",        "OpenFoundersHall",  "FounderPlans",
          "Plan_founder",  "Plan_founder_legend", "ClubShowcase",      "OpenClub",
          "Try_club",      "ClubPlans",           "Plan_club_monthly", "Plan_club_yearly",
          "PriceBlock",    "FairPlayNote",        "OpenPersonalize",   "OpenMyClub",
          "OpenPurchases"})
        EXPECT_TRUE(shows(QString::fromLatin1(node))) << node;
    // The test marks are for the test mode only.
    EXPECT_FALSE(shows(QStringLiteral("TestBanner")));
    EXPECT_FALSE(shows(QStringLiteral("HeaderTestStamp")));
    EXPECT_FALSE(shows(QStringLiteral("PremiumBackEnd")));
}

TEST_F(HubOverlay, TheHubPageButtonsLeadToTheirPages)
{
    const struct {
        const char* button;
        const char* page;
    } cases[] = {{"OpenFounder", "founder"}, {"OpenFoundersHall", "salao"},
                 {"OpenClub", "club"},       {"OpenPersonalize", "personalize"},
                 {"OpenMyClub", "myclub"},   {"OpenPurchases", "purchases"}};
    for (const auto& c : cases) {
        // Each click leaves the hub page, so it is shown again before the next button is looked
        // for.
        hub->show_page(QStringLiteral("hub"));
        ASSERT_TRUE(click(QString::fromLatin1(c.button))) << c.button;
        EXPECT_EQ(hub->page, QString::fromLatin1(c.page)) << c.button;
    }
}

// PreviewGo does two things in one click: it closes the preview and shows the page that sells the
// look.
TEST_F(HubOverlay, ThePreviewShowsTheThemeAndLeadsToItsPage)
{
    for (const auto& [button, title, page] :
         {std::tuple{"Try_fundador", "TABULEIRO E PEÇAS DO FUNDADOR", "founder"},
          std::tuple{"Try_club", "TABULEIRO E PEÇAS DO CLUB", "club"}}) {
        // The round before ended on the founder page, which is not where the Try buttons are
        // looked for.
        hub->show_page(QStringLiteral("hub"));
        ASSERT_TRUE(click(QString::fromLatin1(button)));
        ASSERT_TRUE(shows(QStringLiteral("PreviewBoard")));
        EXPECT_EQ(label(QStringLiteral("PreviewTitle"))->text(), QString::fromUtf8(title));
        ASSERT_TRUE(click(QStringLiteral("PreviewGo")));
        EXPECT_EQ(hub->modal(), nullptr);
        EXPECT_EQ(hub->page, QString::fromLatin1(page));
    }
}

TEST_F(HubOverlay, ThePreviewOffersNoLookThePlayerAlreadyHas)
{
    // The end is counted from now, so the Club is active whenever the test runs.
    const QDateTime end = QDateTime::currentDateTimeUtc().addDays(20);
    home.rights.apply_server({{"club_active", true}, {"club_expires_at", end.toString(Qt::ISODate)}});
    const struct {
        const char* button;
        const char* caption;
        bool offered;
    } cases[] = {{"Try_club", "JÁ É SEU", false}, {"Try_fundador", "QUERO ESTE", true}};
    // A Club member owns the Club look but not the founder's, so one preview has a dead button
    // saying JÁ É SEU and the other still offers its look.
    for (const auto& c : cases) {
        hub->show_page(QStringLiteral("hub"));
        ASSERT_TRUE(click(QString::fromLatin1(c.button))) << c.button;
        auto* go = hub->findChild<QPushButton*>(QStringLiteral("PreviewGo"));
        ASSERT_NE(go, nullptr) << c.button;
        EXPECT_EQ(go->text(), QString::fromUtf8(c.caption)) << c.button;
        EXPECT_EQ(go->isEnabled(), c.offered) << c.button;
        hub->close_modal();
    }
    // A founder owns the founder's board too.
    home.rights.apply_server({{"is_founder", true}, {"founder_tier", "founder"}, {"founder_number", 3}});
    // The page is shown again after the rights change, so the preview opens from a hub page that
    // knows the player is a founder.
    hub->show_page(QStringLiteral("hub"));
    ASSERT_TRUE(click(QStringLiteral("Try_fundador")));
    EXPECT_FALSE(hub->findChild<QPushButton*>(QStringLiteral("PreviewGo"))->isEnabled());
}

TEST_F(HubOverlay, AnOfferSetsTheDeadlineAndWaitsBehindAnOpenModal)
{
    // The stamp is looked up on each call, because a rebuild can replace the widget and a kept
    // pointer would then be stale.
    auto deadline = [this] {
        auto* s = hub->findChild<monetization::Stamp*>(QStringLiteral("FounderDeadline"));
        return s ? s->text : QString();
    };
    EXPECT_EQ(deadline(), u"POR TEMPO LIMITADO");
    // 02:00 UTC is still the evening before in Brasília.
    receive(pay::write(pay::Offer{true, QStringLiteral("2031-03-01T02:00:00Z"), 0, {}}));
    // Three hours behind UTC, 02:00 on 1 March is 23:00 on 28 February, so the stamp must show the
    // local day and not the date in the message.
    EXPECT_EQ(deadline(), QString::fromUtf8("POR TEMPO LIMITADO · ATÉ 28/02"));
    ASSERT_TRUE(click(QStringLiteral("Try_club")));
    // This offer closes the sale while the preview is open. The page underneath keeps its old
    // stamp until the modal is gone and the page is rebuilt, and only then reads OFERTA ENCERRADA.
    receive(pay::write(pay::Offer{false, {}, 0, {}}));
    EXPECT_EQ(deadline(), QString::fromUtf8("POR TEMPO LIMITADO · ATÉ 28/02"));
    hub->close_modal();
    hub->_rebuild();
    EXPECT_EQ(deadline(), u"OFERTA ENCERRADA");
}

// The types are compared as a whole list, so order and repeats count. Opening the hub or the club
// sends one offer request; purchases and salao send two, followed by the request for their own
// list.
TEST_F(HubOverlay, EachPageAsksTheServerForWhatItShows)
{
    const struct {
        const char* page;
        QStringList sent;
    } cases[] = {
        {"hub", {"payment_offer"}},
        {"purchases", {"payment_offer", "payment_offer", "payment_history"}},
        {"salao", {"payment_offer", "payment_offer", "payment_founders"}},
        {"club", {"payment_offer"}},
    };
    for (const auto& c : cases) {
        // Cleared in each round, so that requests from the setup or from the page before are not
        // counted.
        acct.sent.clear();
        hub->open(QString::fromLatin1(c.page));
        EXPECT_EQ(acct.types(), c.sent) << c.page;
    }
    // A guest: no offer and no history, but the founders still.
    acct.profile = false;
    acct.sent.clear();
    hub->open(QStringLiteral("purchases"));
    hub->show_page(QStringLiteral("salao"));
    // Two pages were shown and one message went out: the purchases page asked for nothing and
    // salao asked only for the founders.
    EXPECT_EQ(acct.types(), QStringList{"payment_founders"});
}

// The loaded flags separate a list still awaited from one that came back empty: the history answer
// here has no entries and still sets purchases_loaded.
TEST_F(HubOverlay, ListsArriveForThePageOnScreen)
{
    hub->show_page(QStringLiteral("salao"));
    EXPECT_FALSE(hub->founders_loaded);
    receive(pay::write_founders({{7, QStringLiteral("Ana"), {}}}));
    EXPECT_TRUE(hub->founders_loaded);
    ASSERT_EQ(hub->founders().size(), 1);
    EXPECT_EQ(hub->founders()[0].number, 7);

    hub->show_page(QStringLiteral("purchases"));
    EXPECT_FALSE(hub->purchases_loaded);
    // Without this the request made on showing the page would be counted with the one the changed
    // charge causes.
    acct.sent.clear();
    receive(pay::write_history({}));
    EXPECT_TRUE(hub->purchases_loaded);
    // A charge that changed asks again while the purchases page is on screen.
    pay::Charge c;
    c.id = QStringLiteral("c1");
    c.status = QStringLiteral("paid");
    receive(pay::write_update(c, {}));
    EXPECT_EQ(acct.types(), QStringList{"payment_history"});
    // A failed founders send counts the list as loaded.
    acct.link = false;
    hub->show_page(QStringLiteral("salao"));
    EXPECT_TRUE(hub->founders_loaded);
}

// The item is handed to cancel_order() directly, so no history answer is needed first. The order
// id then passes through three stages: sent as charge_id on confirmation, held in purchases_busy
// while waiting, and released by the answer with the same id.
TEST_F(HubOverlay, ACancellationIsAskedConfirmedAndAnswered)
{
    hub->show_page(QStringLiteral("purchases"));
    pay::PurchaseItem item;
    item.id = QStringLiteral("c7");
    item.product_id = QStringLiteral("club_monthly");
    item.title = QStringLiteral("Club mensal");
    // Amounts are in cents: 1790 must read R$ 17,90 in the question below.
    item.amount_cents = 1790;
    hub->cancel_order(item);
    EXPECT_EQ(label(QStringLiteral("ConfirmTitle"))->text(), u"CANCELAR ESTE PEDIDO?");
    EXPECT_TRUE(
        label(QStringLiteral("ConfirmBody"))->text().startsWith(u"Club mensal · R$ 17,90\n\n"));
    acct.sent.clear();
    ASSERT_TRUE(click(QStringLiteral("ConfirmOk")));
    // Checked before sent[0] is read; with an empty list that access would be out of range.
    ASSERT_EQ(acct.sent.size(), 1);
    EXPECT_EQ(acct.sent[0].value(QStringLiteral("charge_id")).toString(), u"c7");
    EXPECT_TRUE(hub->purchases_busy.contains(QStringLiteral("c7")));

    // Another charge's result changes nothing.
    receive({{"type", "payment_cancel_result"}, {"charge_id", "c8"}, {"status", "cancelled"}});
    EXPECT_TRUE(hub->purchases_note.isEmpty());
    acct.sent.clear();
    // The matching answer does three things: it frees the order, sets the note and asks for the
    // history again, so the list shows the new status.
    receive({{"type", "payment_cancel_result"}, {"charge_id", "c7"}, {"status", "cancelled"}});
    EXPECT_FALSE(hub->purchases_busy.contains(QStringLiteral("c7")));
    EXPECT_EQ(hub->purchases_note, u"Pedido cancelado. Nada foi cobrado.");
    EXPECT_EQ(acct.types(), QStringList{"payment_history"});

    // Without a link the order stays and the note says so.
    acct.link = false;
    hub->cancel_order(item);
    // Nothing could be sent, so no answer will come to release the order. It must not stay in
    // purchases_busy.
    ASSERT_TRUE(click(QStringLiteral("ConfirmOk")));
    EXPECT_FALSE(hub->purchases_busy.contains(QStringLiteral("c7")));
    EXPECT_EQ(hub->purchases_note, u"Sem conexão com o servidor. O pedido NÃO foi cancelado.");
}

TEST_F(HubOverlay, TheShowcaseBadgesNameTheRights)
{
    EXPECT_TRUE(premium::HubPage::founder_badge_text(hub).isEmpty());
    home.rights.apply_server(
        {{"is_founder", true}, {"founder_tier", "legend"}, {"founder_number", 7}});
    EXPECT_EQ(premium::HubPage::founder_badge_text(hub), QString::fromUtf8("FUNDADOR LENDÁRIO #7"));
    for (const auto& [days, badge] :
         {std::pair{12, "CLUB ATIVO · FALTAM 12 DIAS"}, std::pair{1, "CLUB ATIVO"}}) {
        // One hour is taken off so the count does not sit on a day boundary. What is left is 11
        // days and 23 hours, which must count as 12, so part days round up; on the last day the
        // badge drops the count.
        const QDateTime end = QDateTime::currentDateTimeUtc().addDays(days).addSecs(-3600);
        home.rights.apply_server(
            {{"club_active", true}, {"club_expires_at", end.toString(Qt::ISODate)}});
        EXPECT_EQ(premium::HubPage::club_badge_text(hub), QString::fromUtf8(badge));
    }
}

// The same overlay in the test mode, where purchases live in a state file on the device. The
// fixture owns that state and the rights only borrow a pointer to it.
class MockHubOverlay : public HubOverlay {
public:
    void SetUp() override
    {
        // The state is attached before the base setup runs, so whatever that builds already sees
        // it.
        state = std::make_unique<monetization::MonetizationState>(dir.filePath("mock.cfg"));
        home.rights.set_test_state(state.get());
        HubOverlay::SetUp();
    }
    void TearDown() override
    {
        HubOverlay::TearDown();
        // Detached once the screen is torn down. The state is a member of this class and is
        // destroyed before the base's home, which would otherwise hold a dangling pointer.
        home.rights.set_test_state(nullptr);
    }
    QByteArray mode() const override { return "mock"; }
    // Declared before state and so destroyed after it: the directory outlives the object that uses
    // a file in it.
    QTemporaryDir dir;
    std::unique_ptr<monetization::MonetizationState> state;
};

TEST_F(MockHubOverlay, TheTestModeAsksNoOfferAndMarksItself)
{
    acct.sent.clear();
    hub->open(QStringLiteral("hub"));
    EXPECT_FALSE(acct.types().contains(QStringLiteral("payment_offer")));
    hub->show_page(QStringLiteral("purchases"));
    // Still the only request since sent was cleared: neither opening the hub nor showing the
    // purchases page asked for an offer.
    EXPECT_EQ(acct.types(), QStringList{"payment_history"});
    // True without any answer having been received, unlike in the real mode, where the page waits
    // for the history.
    EXPECT_TRUE(hub->purchases_loaded);
    EXPECT_TRUE(shows(QStringLiteral("TestBanner")));
    EXPECT_TRUE(shows(QStringLiteral("HeaderTestStamp")));
    // An offer from elsewhere does not close the founder offer here.
    receive(pay::write(pay::Offer{false, {}, 0, {}}));
    EXPECT_TRUE(hub->founder_open());
}

TEST_F(MockHubOverlay, TestPricesAndTheTestFoundersBadges)
{
    hub->show_page(QStringLiteral("hub"));
    EXPECT_TRUE(texts().contains(
        QString::fromUtf8("Preço comercial: R$ 44,90 no PIX · R$ 49,90 no cartão")));
    // Only the founder is activated, yet the Club buttons turn into renewals, because the founder
    // plan brings Club time with it. The Club badge stays empty all the same.
    state->mock_activate_founder();
    hub->_rebuild();
    QCoreApplication::processEvents();
    EXPECT_EQ(premium::HubPage::founder_badge_text(hub),
              QString::fromUtf8("FUNDADOR DO REINO (TESTE)"));
    EXPECT_TRUE(premium::HubPage::club_badge_text(hub).isEmpty());
    EXPECT_EQ(button_text(QStringLiteral("SubscribeClub")),
              QString::fromUtf8("RENOVAR · +30 DIAS"));
    EXPECT_EQ(button_text(QStringLiteral("SubscribeClubYearly")),
              QString::fromUtf8("RENOVAR · +1 ANO"));
    EXPECT_EQ(button_text(QStringLiteral("BecomeFounderOff")),
              QString::fromUtf8("VOCÊ JÁ É FUNDADOR"));
}

}  // namespace
