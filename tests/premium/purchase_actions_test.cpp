// What the premium hub does around a purchase: the modal of the payment mode for each plan
// button, the test purchase switched on the device with its test tools, the welcome of a
// confirmed payment, the celebration and the founders' group link.
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include "monetization/monetization_catalog.h"
#include "payment_fixture.h"
#include "protocol/payment.h"

namespace {

using premium::PaymentMockUi;
using premium::PaymentRealUi;
using premium::testing::PaymentScreen;

// Runs the purchase flow in the test mode. The fixture owns the device state, kept in a file in a
// temporary directory, and lends it to the rights from before the base setup until after the base
// teardown, so no pointer to it is left once the fixture's members are destroyed.
class MockPurchaseTest : public PaymentScreen {
protected:
    QByteArray mode() const override { return "mock"; }
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so no test works on a
        // state without a directory for its file.
        ASSERT_TRUE(dir.isValid());
        state = std::make_unique<monetization::MonetizationState>(dir.filePath("mock.cfg"));
        home.rights.set_test_state(state.get());
        PaymentScreen::SetUp();
    }
    void TearDown() override
    {
        PaymentScreen::TearDown();
        home.rights.set_test_state(nullptr);
    }
    QTemporaryDir dir;
    std::unique_ptr<monetization::MonetizationState> state;
};

// Each product goes through the flow twice, first cancelled at the confirmation and then accepted.
// The state's summary is the measure: "nenhum" after the cancel, the plan's family after the
// accept, and "nenhum" again after the reset.
TEST_F(MockPurchaseTest, ATestPurchaseSwitchesTheDeviceStateAndTheToolsResetIt)
{
    const struct {
        const char* product;
        const char* method_button;
        const char* simulate;
        const char* ok;
        const char* summary;
    } cases[] = {
        {"founder_legend", "ChoosePix", "SimulatePix", "ATIVAR FUNDADOR", "fundador"},
        {"club_yearly", "ChooseCard", "SimulateCard", "ATIVAR CLUB", "club"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        // plan_node() turns a product id into the name of its button; with true it is the name of
        // the enabled one, so the click also proves that the plan is on sale.
        ASSERT_TRUE(click(premium::PremiumHub::plan_node(QString::fromLatin1(c.product), true)));
        ASSERT_NE(mock(), nullptr);
        EXPECT_EQ(real(), nullptr);
        // The price line depends on the family and not on the period: club_yearly also reads "/
        // MÊS".
        EXPECT_TRUE(texts().contains(QString::fromUtf8(QByteArray(c.product).startsWith("club")
                                                           ? "R$ 0,00 / MÊS · MODO TESTE"
                                                           : "R$ 0,00 · MODO TESTE")));
        ASSERT_TRUE(click(QString::fromLatin1(c.method_button)));
        EXPECT_TRUE(shows(QStringLiteral("PaymentBack")));
        ASSERT_TRUE(click(QString::fromLatin1(c.simulate)));
        // The confirmation takes the modal's place; cancelling it leaves the page bare.
        EXPECT_EQ(mock(), nullptr);
        ASSERT_TRUE(click(QStringLiteral("ConfirmCancel")));
        EXPECT_EQ(hub->modal(), nullptr);
        EXPECT_EQ(state->summary(), "nenhum");

        // Cancelling did not bring the payment modal back, so the second pass starts from the plan
        // button again.
        ASSERT_TRUE(click(premium::PremiumHub::plan_node(QString::fromLatin1(c.product), true)));
        ASSERT_TRUE(click(QString::fromLatin1(c.method_button)));
        ASSERT_TRUE(click(QString::fromLatin1(c.simulate)));
        ASSERT_EQ(button(QStringLiteral("ConfirmOk"))->text(), QString::fromUtf8(c.ok));
        ASSERT_TRUE(click(QStringLiteral("ConfirmOk")));
        EXPECT_EQ(state->summary(), QString::fromLatin1(c.summary));
        EXPECT_TRUE(shows(QStringLiteral("Celebrate")));
        // The celebration is on screen but is not a modal, so the page underneath can be used at
        // once, as the next click does.
        EXPECT_EQ(hub->modal(), nullptr);

        // The reset asks for confirmation too. It also prepares the next row, which needs an empty
        // state for its own "nenhum" check.
        ASSERT_TRUE(click(QStringLiteral("ResetMonetization")));
        ASSERT_TRUE(click(QStringLiteral("ConfirmOk")));
        EXPECT_EQ(state->summary(), "nenhum");
        EXPECT_TRUE(label(QStringLiteral("DevStateLabel"))
                        ->text()
                        .startsWith(u"Estado de teste: nenhum ativo."));
    }
}

// With both plans active the label names both, and the 90 days are credited to the founder
// benefit. The text is compared exactly, down to the double space between the sentences.
TEST_F(MockPurchaseTest, TheToolsNameTheStateAndTheFoundersClubDays)
{
    state->mock_activate_founder();
    state->mock_activate_club();
    hub->_rebuild();
    QCoreApplication::processEvents();
    EXPECT_EQ(label(QStringLiteral("DevStateLabel"))->text(),
              QString::fromUtf8("Estado de teste: Fundador + Club · 90 dias de Club (benefício "
                                "Fundador).  Só existe no modo de simulação e não aparece na "
                                "versão comercial."));
}

TEST_F(MockPurchaseTest, AShortWindowKeepsThePanelInsideAndScrollsIt)
{
    window->resize(1200, 420);
    hub->setGeometry(window->rect());
    ASSERT_TRUE(click(QStringLiteral("BecomeFounder")));
    ASSERT_TRUE(click(QStringLiteral("ChoosePix")));
    QScrollArea* area = mock()->scroll();
    // The panel keeps 24 pixels free in total, so a window 420 high leaves it 396.
    EXPECT_EQ(area->height(), 420 - 24);
    // A range above zero means the content is taller than the panel and can be scrolled to its
    // end.
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    // On a tall window the panel is only as high as its content.
    window->resize(1200, 1400);
    hub->setGeometry(window->rect());
    // The same scroll area is measured again after the events have run: an open panel has to
    // follow the window without being opened anew.
    QCoreApplication::processEvents();
    EXPECT_LT(area->height(), 1400 - 24);
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
}

// With no mode override these tests run in the real mode, so no device state is attached.
class PurchaseActionsTest : public PaymentScreen {};

TEST_F(PurchaseActionsTest, EachPlanOpensTheRealModalAndNoToolsShow)
{
    // Goes through the catalog itself, so a product added there fails here until it has a plan
    // button and a payment.
    for (const monetization::Product& p : monetization::PRODUCTS) {
        ASSERT_TRUE(click(premium::PremiumHub::plan_node(QString(p.id), true)));
        ASSERT_NE(real(), nullptr);
        EXPECT_EQ(real()->product_id(), QString(p.id));
        EXPECT_EQ(mock(), nullptr);
        hub->close_modal();
    }
    EXPECT_FALSE(shows(QStringLiteral("DevTools")));
}

TEST_F(PurchaseActionsTest, TheAndroidAppOnlySaysPurchasesComeLater)
{
    hub->platform_tags.android = true;
    // The flag is set after the setup and still counts, so the platform is read when the payment
    // is opened. The result is null, which a caller must expect.
    EXPECT_EQ(hub->open_payment(QStringLiteral("founder")), nullptr);
    EXPECT_EQ(real(), nullptr);
    EXPECT_TRUE(texts().contains(u"EM BREVE NO APP"));
    EXPECT_EQ(button(QStringLiteral("ConfirmOk"))->text(), "ENTENDI");
    // It is a plain notice with nothing to decide, so the confirm box has its OK button and no
    // cancel.
    EXPECT_EQ(button(QStringLiteral("ConfirmCancel")), nullptr);
}

TEST_F(PurchaseActionsTest, TheWelcomeNamesWhatArrivedAndTheClubEnd)
{
    const struct {
        const char* product;
        // The rights in force when the payment is confirmed. The first row has none, so the
        // welcome must leave out the founder number and the Club end and not show empty values.
        QJsonObject grant;
        const char* title;
        QStringList has;
        QStringList lacks;
    } cases[] = {
        {"founder_legend",
         {},
         "BEM-VINDO, FUNDADOR LENDÁRIO!",
         {"Selo e título \"Fundador Lendário\"", "• 1 ano de Club VELDOR inclusos"},
         {"Você é o Fundador", "Club válido até"}},
        {"founder",
         {{"is_founder", true},
          {"founder_number", 7},
          {"club_active", true},
          {"club_expires_at", "2031-03-05T12:00:00Z"}},
         "BEM-VINDO, FUNDADOR DO REINO!",
         {"• Você é o Fundador #7 do VELDOR", "• 90 dias de Club VELDOR inclusos",
          "\n\nClub válido até 05/03/2031."},
         {}},
        {"club_monthly",
         {{"club_active", true}, {"club_expires_at", "2031-03-05T12:00:00Z"}},
         "CLUB VELDOR ATIVO!",
         {"• Análises ilimitadas", "Club válido até 05/03/2031."},
         {"Fundador"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        // Replaces the rights of the row before. The last row relies on it, since its text must
        // not mention Fundador although the row before was one.
        home.rights.apply_server(c.grant);
        hub->payment_confirmed(QString::fromLatin1(c.product));
        QWidget* welcome = hub->findChild<QWidget*>(QStringLiteral("WelcomeModal"));
        ASSERT_NE(welcome, nullptr);
        // Searched inside the welcome, because other confirm boxes use the same label names.
        const QString body = welcome->findChild<QLabel*>(QStringLiteral("ConfirmBody"))->text();
        EXPECT_EQ(welcome->findChild<QLabel*>(QStringLiteral("ConfirmTitle"))->text(),
                  QString::fromUtf8(c.title));
        EXPECT_TRUE(body.startsWith(u"Pagamento confirmado pelo Mercado Pago."));
        // The strings are converted for the failure message only; the comparison is done on the
        // QString.
        for (const QString& s : c.has) EXPECT_TRUE(body.contains(s)) << s.toStdString();
        for (const QString& s : c.lacks) EXPECT_FALSE(body.contains(s)) << s.toStdString();
        EXPECT_TRUE(shows(QStringLiteral("Celebrate")));
        hub->close_modal();
    }
    // PERSONALIZAR AGORA leads to the personalisation page.
    hub->payment_confirmed(QStringLiteral("club_monthly"));
    ASSERT_TRUE(click(QStringLiteral("ConfirmOk")));
    EXPECT_EQ(hub->page, "personalize");
}

// The paid update and the new rights can arrive in either order. When the rights come first the
// welcome shows the end at once; when they come later it opens without one and adds the line on
// their arrival. In a renewal the old end, 31/01/2027, must not be taken for the new one.
TEST_F(PurchaseActionsTest, TheWelcomesClubEndIsTheOneThePaymentBrought)
{
    namespace pay = protocol::payment;
    const QJsonObject held{{"club_active", true}, {"club_expires_at", "2027-01-31T15:00:00Z"}};
    const QJsonObject renewed{{"club_active", true}, {"club_expires_at", "2028-01-31T15:00:00Z"}};
    const QJsonObject first{{"club_active", true}, {"club_expires_at", "2028-01-02T09:00:00Z"}};
    const struct {
        const char* what;
        QJsonObject before;  // the rights when the plan button is pressed
        QJsonObject after;   // the rights the payment brings
        bool rights_first;   // they arrive before the paid update
        const char* line;
    } cases[] = {
        {"first purchase, rights first", {}, first, true, "Club válido até 02/01/2028."},
        {"first purchase, rights after", {}, first, false, "Club válido até 02/01/2028."},
        {"renewal, rights first", held, renewed, true, "Club válido até 31/01/2028."},
        {"renewal, rights after", held, renewed, false, "Club válido até 31/01/2028."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the plan button is pressed, because the end held at that moment is what tells
        // old rights from those the payment brings.
        home.rights.apply_server(c.before);
        ASSERT_TRUE(click(premium::PremiumHub::plan_node(QStringLiteral("club_yearly"), true)));
        ASSERT_TRUE(click(QStringLiteral("ChoosePix")));
        pay::Charge charge;
        charge.id = QStringLiteral("ch1");
        charge.product_id = QStringLiteral("club_yearly");
        charge.method = QStringLiteral("pix");
        charge.status = QStringLiteral("pending");
        // The charge is pending first, so the open payment knows its id before the update with the
        // same id reports it paid.
        receive(pay::write_charge(charge));
        if (c.rights_first) home.rights.apply_server(c.after);
        charge.status = QStringLiteral("paid");
        receive(pay::write_update(charge));
        // Runs the events and finds the welcome anew on each call, so it reads the text as it is
        // now. It gives an empty string when there is no welcome, which fails the startsWith check
        // without a crash.
        const auto body = [&] {
            QCoreApplication::processEvents();
            QWidget* welcome = hub->findChild<QWidget*>(QStringLiteral("WelcomeModal"));
            QLabel* l = welcome ? welcome->findChild<QLabel*>(QStringLiteral("ConfirmBody"))
                                : nullptr;
            return l ? l->text() : QString();
        };
        ASSERT_TRUE(body().startsWith(u"Pagamento confirmado pelo Mercado Pago."));
        if (!c.rights_first) {
            // Neither the end from before the payment nor any other until the rights come.
            EXPECT_FALSE(body().contains(u"Club válido até")) << body().toStdString();
            home.rights.apply_server(c.after);
        }
        EXPECT_TRUE(body().endsWith(QString::fromUtf8(c.line))) << body().toStdString();
        // The box grew to hold the line: its buttons stay inside the window.
        QWidget* welcome = hub->findChild<QWidget*>(QStringLiteral("WelcomeModal"));
        QPushButton* ok = button(QStringLiteral("ConfirmOk"));
        ASSERT_NE(ok, nullptr);
        // The button's rectangle is moved into the welcome's coordinates first, since its own
        // position is relative to its direct parent.
        EXPECT_TRUE(welcome->rect().contains(QRect(ok->mapTo(welcome, QPoint()), ok->size())));
        hub->close_modal();
    }
}

// Either the address opens or the player is told that the group is not set up, never both. The
// first row has spaces around its address and must still open, so the address is trimmed before
// its scheme is checked.
TEST_F(PurchaseActionsTest, TheFoundersGroupOpensOnlyAnHttpsAddress)
{
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"  https://chat.example/grupo  ", true},
        {"http://chat.example/grupo", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // The fixture records the addresses here, so each row has to start with an empty list for
        // the count to be 0 or 1.
        opened.clear();
        home.rights.apply_server(
            {{"is_founder", true}, {"founder_perks", QJsonObject{{"whatsapp_url", c.url}}}});
        hub->open_founder_group();
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0) << c.url;
        EXPECT_EQ(texts().contains(u"Grupo dos Fundadores ainda não configurado."), !c.opens)
            << c.url;
        hub->close_modal();
    }
}

}  // namespace
