// The real payment modal driven as a player does, over the payment link with a recording
// account: which step each press and each server message leads to, what goes out, and which
// controls each step shows.
#include <QClipboard>
#include <QJsonArray>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <variant>

#include "payment_fixture.h"
#include "protocol/payment.h"
#include "render_dump.h"

namespace {

namespace pay = protocol::payment;
using premium::testing::FakeCardForm;
using premium::testing::PaymentScreen;

// A waiting PIX charge of R$ 17,90. The fixed expiry is what the countdown test measures its own
// clock against, so changing it changes the remaining times expected there.
pay::Charge pix_charge(const char* id, const char* product = "club_monthly")
{
    pay::Charge c;
    c.id = QString::fromLatin1(id);
    c.product_id = QString::fromLatin1(product);
    c.method = QStringLiteral("pix");
    c.status = QStringLiteral("pending");
    c.copy_paste =
        QStringLiteral("00020126580014br.gov.bcb.pix0136veldor-teste5204000053039865802BR6304ABCD");
    c.expires_at = QStringLiteral("2030-01-01T00:30:00Z");
    c.amount_cents = 1790;
    return c;
}

// Starts from the PIX charge and clears what belongs to PIX alone, the code and the expiry, then
// sets the card price of R$ 19,90. The key decides the path: with one the modal can open its own
// form, while an empty one leaves the checkout address as the way to pay.
pay::Charge card_charge(const char* id, const char* checkout, const char* key = "",
                        const char* product = "club_yearly")
{
    pay::Charge c = pix_charge(id, product);
    c.method = QStringLiteral("card");
    c.copy_paste.clear();
    c.expires_at.clear();
    c.checkout_url = QString::fromLatin1(checkout);
    c.public_key = QString::fromLatin1(key);
    c.amount_cents = 1990;
    return c;
}

// Takes its charge by value, so the caller's charge keeps its status and can serve for the next
// message.
pay::Charge with_status(pay::Charge c, const char* status)
{
    c.status = QString::fromLatin1(status);
    return c;
}

// One thing that happens: a press on a named button, or a message from the server.
struct Press {
    // The object name of the button, not its caption.
    const char* name;
};
using Event = std::variant<Press, QJsonObject>;

// One run through the modal, from opening it for `product` to the state after the last event.
// `sent` must match exactly, so a message too many fails as much as a missing one; `shown` and
// `hidden` list just the controls that matter to the case.
struct Case {
    const char* what;
    const char* product;
    std::vector<Event> events;
    const char* step;       // the modal's step at the end ("" when it closed)
    QStringList sent;       // the types that went out, in order
    QStringList shown;      // nodes shown at the end
    QStringList hidden;     // nodes not shown at the end
    const char* text = "";  // a text shown at the end
};

// Keeps the base's defaults, the real payment mode and a full-HD window; the name groups the
// tests.
class PaymentModalTest : public PaymentScreen {};

// Plays a table of short stories on one hub. Each opens a new modal, performs its presses and
// messages in order, and is judged at the end by the step, the messages sent and the controls on
// show.
TEST_F(PaymentModalTest, EachPressAndAnswerLeadsToItsStep)
{
    // Shared by many cases. It is a monthly club charge, which is also why the founder case near
    // the end of the table can use it as a charge that belongs to another product.
    const QJsonObject charge = pay::write_charge(pix_charge("c1"));
    // Carries the same id as the charge, which ties the update to the order on screen.
    const QJsonObject paid = pay::write_update(with_status(pix_charge("c1"), "paid"));
    // Some cases rest on a small difference. Two paid updates in a row must send one
    // payment_offer. A cancelled status comes with "expired" or "user": both lead to a retry
    // button, and "user" also says the order was cancelled. Leaving for another method waits for
    // the cancellation's result: "cancelled" returns to the choice, "paid" welcomes the buyer,
    // "error" lets the player ask again. A retry after a server error goes straight to "creating"
    // with the method chosen before, while an expired order goes back to "choose".
    const std::vector<Case> cases = {
        {"a PIX is shown with its code, copy button and countdown",
         "club_monthly",
         {Press{"ChoosePix"}, charge},
         "pix",
         {"payment_create"},
         {"PixQr", "PixCopyPaste", "PixCopy", "PixCopied", "PaymentWaiting", "PaymentCountdown",
          "PaymentCheck", "PaymentBack", "PaymentCancel"},
         {"PixOpenTicket", "ChoosePix"},
         "30 DIAS DE CLUB"},
        {"a paid PIX closes the modal and welcomes once",
         "club_monthly",
         {Press{"ChoosePix"}, charge, paid, paid},
         "",
         {"payment_create", "payment_offer"},
         {"WelcomeModal"},
         {"PaymentReal"},
         "CLUB VELDOR ATIVO!"},
        {"JÁ PAGUEI asks at once and says it checks",
         "club_monthly",
         {Press{"ChoosePix"}, charge, Press{"PaymentCheck"}},
         "pix",
         {"payment_create", "payment_status"},
         {"PaymentWaiting"},
         {},
         "Conferindo com o Mercado Pago…"},
        {"a PIX that ran out offers a new one",
         "club_monthly",
         {Press{"ChoosePix"}, charge,
          pay::write_update(with_status(pix_charge("c1"), "cancelled"), "expired"),
          Press{"PaymentRetry"}},
         "creating",
         {"payment_create", "payment_create"},
         {},
         {"PaymentRetry"}},
        {"cancelled elsewhere says so and starts over at the choice",
         "club_monthly",
         {Press{"ChoosePix"}, charge,
          pay::write_update(with_status(pix_charge("c1"), "cancelled"), "user")},
         "expired",
         {"payment_create"},
         {"PaymentRetry", "PaymentCancel"},
         {},
         "PEDIDO CANCELADO"},
        {"another method cancels the charge first",
         "club_monthly",
         {Press{"ChoosePix"}, charge, Press{"PaymentBack"},
          pay::write_cancel_result("c1", "cancelled", "club_monthly")},
         "choose",
         {"payment_create", "payment_cancel"},
         {"OptionPix", "OptionCard"},
         {}},
        {"a cancellation that finds the payment made confirms it",
         "club_monthly",
         {Press{"ChoosePix"}, charge, Press{"PaymentBack"},
          pay::write_cancel_result("c1", "paid", "club_monthly")},
         "",
         {"payment_create", "payment_cancel", "payment_offer"},
         {"WelcomeModal"},
         {}},
        {"a failed cancellation can be asked again",
         "club_monthly",
         {Press{"ChoosePix"}, charge, Press{"PaymentBack"},
          pay::write_cancel_result("c1", "error", "club_monthly"), Press{"PaymentCancelRetry"}},
         "cancelling",
         {"payment_create", "payment_cancel", "payment_cancel"},
         {},
         {}},
        {"an open order can be continued",
         "founder",
         {Press{"ChoosePix"}, pay::write_error("order_open", "x", {"c9", "founder", "pix"}),
          Press{"PaymentResumeOpen"}},
         "creating",
         {"payment_create", "payment_resume"},
         {},
         {}},
        {"an open order is offered to continue or cancel",
         "founder",
         {Press{"ChoosePix"}, pay::write_error("order_open", "x", {"c9", "founder", "pix"})},
         "error",
         {"payment_create"},
         {"PaymentResumeOpen", "PaymentCancelOpen", "PaymentCancel"},
         {},
         "Você já tem um pedido de Fundador aguardando pagamento."},
        {"a listed code shows the client's words",
         "founder",
         {Press{"ChoosePix"}, pay::write_error("already_founder", "server words")},
         "error",
         {"payment_create"},
         {"PaymentCancel"},
         {"PaymentRetry"},
         "Você já é Fundador do Reino."},
        {"an unknown code without words shows the general line and only FECHAR",
         "founder",
         {Press{"ChoosePix"}, pay::write_error("weird")},
         "error",
         {"payment_create"},
         {"PaymentCancel"},
         {"PaymentRetry", "PaymentNewOrder", "PaymentResumeOpen"},
         "Não foi possível iniciar o pagamento."},
        {"an expired order starts again from the choice",
         "founder",
         {Press{"ChoosePix"}, pay::write_error("order_expired"), Press{"PaymentNewOrder"}},
         "choose",
         {"payment_create"},
         {"ChoosePix"},
         {}},
        {"a server error can be tried again with the same method",
         "founder",
         {Press{"ChooseCard"}, pay::write_error("server_error"), Press{"PaymentRetry"}},
         "creating",
         {"payment_create", "payment_create"},
         {},
         {}},
        {"a founder paid after the last place says it is refunded",
         "founder",
         {Press{"ChoosePix"}, pay::write_charge(pix_charge("c2", "founder")),
          pay::write_update(with_status(pix_charge("c2", "founder"), "sold_out"))},
         "error",
         {"payment_create"},
         {"PaymentErrorText"},
         {"WelcomeModal"},
         "O valor será devolvido integralmente."},
        {"a late charge of another product is not taken",
         "founder",
         {Press{"ChoosePix"}, charge},
         "creating",
         {"payment_create"},
         {},
         {"PixQr"}},
        {"a card charge without the form offers the provider's page",
         "club_yearly",
         {Press{"ChooseCard"},
          pay::write_charge(card_charge("c3", "https://pagamento.example/c3"))},
         "card",
         {"payment_create"},
         {"CardOpenCheckout", "PaymentWaiting"},
         {"CardOpenForm", "PixQr"},
         "ABRIR PAGAMENTO COM CARTÃO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The account is shared by all the cases, so the list has to start empty for c.sent to
        // describe this one alone.
        acct.sent.clear();
        hub->open_payment(QString::fromLatin1(c.product));
        QCoreApplication::processEvents();
        // The presses below need the modal, so nothing after this makes sense without it.
        ASSERT_NE(real(), nullptr);
        for (const Event& e : c.events) {
            // A press has to be possible at that very point of the story. If the button is absent
            // or disabled the test ends here, since later events would act on the wrong step.
            if (const Press* p = std::get_if<Press>(&e))
                ASSERT_TRUE(click(QString::fromLatin1(p->name))) << p->name;
            else
                receive(std::get<QJsonObject>(e));
        }
        QCoreApplication::processEvents();
        // An empty step stands for a modal that closed. A closed modal may still exist as a hidden
        // widget, so being gone and being invisible both count.
        if (*c.step) {
            ASSERT_NE(real(), nullptr);
            EXPECT_EQ(real()->step(), QString::fromLatin1(c.step));
        } else {
            EXPECT_TRUE(real() == nullptr || !real()->isVisibleTo(window.get()));
        }
        EXPECT_EQ(acct.types(), c.sent);
        for (const QString& n : c.shown) EXPECT_TRUE(shows(n)) << n.toStdString();
        for (const QString& n : c.hidden) EXPECT_FALSE(shows(n)) << n.toStdString();
        // texts() reads labels, so the caption of the checkout button is compared separately.
        // Label texts need to contain the words, but the caption must equal them.
        if (*c.text)
            EXPECT_TRUE(texts().contains(QString::fromUtf8(c.text)) ||
                        (button("CardOpenCheckout") &&
                         button("CardOpenCheckout")->text() == QString::fromUtf8(c.text)))
                << texts().toStdString();
        // Takes down whatever the case left open, a payment or a welcome, so that the next case
        // starts on a clear overlay.
        hub->close_modal();
        QCoreApplication::processEvents();
    }
}

// Three parts share one hub: the PIX code and its copy button, then a list of checkout addresses
// that may or may not reach the opener, and last a charge without an address. `opened` tells
// whether the opener was called at all.
TEST_F(PaymentModalTest, ThePixCodeIsCopiedAndItsPagesOpenOnlyWhenSafe)
{
    pay::Charge c = pix_charge("c1");
    c.ticket_url = QStringLiteral("http://elsewhere.example/pix");
    hub->open_payment(QStringLiteral("club_monthly"));
    ASSERT_TRUE(click(QStringLiteral("ChoosePix")));
    receive(pay::write_charge(c));
    ASSERT_TRUE(click(QStringLiteral("PixCopy")));
    // Compared with the charge itself, so the copied text has to be the complete code and not a
    // shortened display of it.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), c.copy_paste);
    EXPECT_TRUE(label(QStringLiteral("PixCopied"))->text().startsWith(u"Código copiado!"));
    // Found by type and name without asking for visibility; the table above already checks that it
    // is shown. Read-only keeps the player from changing the code by accident while still allowing
    // a selection.
    auto* field = hub->findChild<QLineEdit*>(QStringLiteral("PixCopyPaste"));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(field->text(), c.copy_paste);
    // A plain web address elsewhere is never handed to the browser.
    ASSERT_TRUE(click(QStringLiteral("PixOpenTicket")));
    EXPECT_TRUE(opened.isEmpty());

    // The card checkout of the stand-in's own loopback origin opens; another port does not.
    hub->close_modal();
    // The decision depends on scheme and origin. Plain http passes when host and port equal those
    // of server_url(): port 18080 opens and 18099 does not, nor does the loopback host written as
    // a name instead of a number. A https page elsewhere opens, and a script address is refused.
    const struct {
        const char* url;
        bool opens;
    } pages[] = {
        {"http://127.0.0.1:18080/standin/checkout/c3", true},
        {"http://127.0.0.1:18099/standin/checkout/c3", false},
        {"http://localhost:18080/standin/checkout/c3", false},
        {"https://pagamento.example/c3", true},
        {"javascript:alert(1)", false},
    };
    for (const auto& page : pages) {
        // Both records are cleared for each address, so an earlier page that opened cannot count
        // for the next one.
        opened.clear();
        acct.sent.clear();
        hub->open_payment(QStringLiteral("club_yearly"));
        ASSERT_TRUE(click(QStringLiteral("ChooseCard")));
        // Sent without a key, so the modal offers the checkout button instead of its own form.
        receive(pay::write_charge(card_charge("c3", page.url)));
        ASSERT_TRUE(click(QStringLiteral("CardOpenCheckout"))) << page.url;
        EXPECT_EQ(opened.size(), page.opens ? 1 : 0) << page.url;
        hub->close_modal();
    }
    // Without an address the checkout button is there but cannot be pressed.
    hub->open_payment(QStringLiteral("club_yearly"));
    ASSERT_TRUE(click(QStringLiteral("ChooseCard")));
    receive(pay::write_charge(card_charge("c4", "")));
    ASSERT_NE(button(QStringLiteral("CardOpenCheckout")), nullptr);
    // click() would return false here as well, but so it would for a missing button; looking at
    // the button tells the two apart.
    EXPECT_FALSE(button(QStringLiteral("CardOpenCheckout"))->isEnabled());
}

// Replaces the modal's clock and counts frames by hand. That separates the two things the line
// depends on, the time left and the moment it is refreshed.
TEST_F(PaymentModalTest, TheCountdownReadsTheChargesExpiryEveryThirtiethFrame)
{
    // Ninety seconds before the charge's expiry at 00:30:00, hence the first text of 1:30.
    QDateTime now = QDateTime::fromString(QStringLiteral("2030-01-01T00:28:30Z"), Qt::ISODate);
    hub->open_payment(QStringLiteral("club_monthly"));
    // Captures the local by reference, so moving `now` below moves the modal's clock too. It is
    // set before the charge arrives, because the first text is written then without waiting for a
    // frame.
    real()->now = [&now] { return now; };
    ASSERT_TRUE(click(QStringLiteral("ChoosePix")));
    receive(pay::write_charge(pix_charge("c1")));
    QLabel* line = label(QStringLiteral("PaymentCountdown"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "O código vale por mais 1:30");
    now = now.addSecs(60);
    // A minute has passed, but 29 frames are not enough to refresh, so the old text must still
    // stand. The thirtieth frame reads the clock and gives 0:30.
    for (int i = 0; i < 29; ++i) real()->frame_tick();
    EXPECT_EQ(line->text(), "O código vale por mais 1:30");
    real()->frame_tick();
    EXPECT_EQ(line->text(), "O código vale por mais 0:30");
    // 30 seconds were left, so 31 more put the clock one second past the expiry. Another full
    // round of 30 frames is needed before the line can change.
    now = now.addSecs(31);
    for (int i = 0; i < 30; ++i) real()->frame_tick();
    // Expired on the clock, but the step waits for the server's word.
    EXPECT_EQ(line->text(), "Este PIX expirou.");
    EXPECT_EQ(real()->step(), "pix");
}

// Follows one card payment through the form inside the game: it opens, a card is submitted, a
// refusal, a send without connection, and an approval. The order matters, because the later
// submissions show that the same form still works after a failure.
TEST_F(PaymentModalTest, TheInPageCardFormCarriesTheSubmissionAndItsOutcome)
{
    FakeCardForm* form = nullptr;
    hub->open_payment(QStringLiteral("club_monthly"));
    // The modal calls this factory when it needs a form, and the lambda also stores the new object
    // in `form` for the test. It has to be replaced after open_payment(), which creates the modal,
    // and before the charge that opens the form.
    real()->make_card_form = [&form](QObject* parent) { return form = new FakeCardForm(parent); };
    // Together with the key in the charge this lets the form open. A charge with an address alone
    // leads to the provider's page, as the table above shows.
    link.set_card_form_possible(true);
    ASSERT_TRUE(click(QStringLiteral("ChooseCard")));
    receive(pay::write_charge(
        card_charge("c5", "https://pagamento.example/c5", "PUBKEY", "club_monthly")));
    // The form opens by itself, with the amount in reais and the card price line.
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->opened, 1);
    EXPECT_EQ(form->objectName(), "CardForm");
    // 1990 cents divided by 100; the form takes reais, not cents.
    EXPECT_DOUBLE_EQ(form->last_config.value("amount").toDouble(), 19.9);
    EXPECT_EQ(form->last_config.value("title").toString(),
              QString::fromUtf8("CLUB VELDOR · MENSAL"));
    EXPECT_TRUE(form->last_config.value("club").toBool());
    EXPECT_TRUE(shows(QStringLiteral("CardOpenForm")));
    EXPECT_TRUE(shows(QStringLiteral("CardFormNote")));

    // Stands for what the page reports when the player submits. The issuer comes as the number 25
    // and must go out as the text "25", while the document number passes through unchanged.
    emit form->submitted(QJsonObject{{"token", "tok"},
                                     {"payment_method_id", "visa"},
                                     {"issuer_id", 25},
                                     {"id_type", "CPF"},
                                     {"id_number", "12345678909"},
                                     {"device_id", ""}});
    // The submission goes out together with the id of the charge on screen, c5, which the form
    // itself does not supply.
    ASSERT_EQ(acct.types().last(), "payment_card_pay");
    const QJsonObject sent = acct.sent.last();
    EXPECT_EQ(sent.value("charge_id").toString(), "c5");
    EXPECT_EQ(sent.value("issuer_id").toString(), "25");
    EXPECT_EQ(sent.value("id_number").toString(), "12345678909");
    // The note tells the player that the payment is under way until the result arrives.
    EXPECT_EQ(label(QStringLiteral("CardFormNote"))->text(),
              QString::fromUtf8("Processando o pagamento no Mercado Pago…"));

    // A refusal keeps the form open for another card.
    receive(pay::write_card_result("c5", "rejected"));
    ASSERT_EQ(form->rejected.size(), 1);
    EXPECT_TRUE(form->rejected[0].startsWith(u"O cartão foi recusado."));
    EXPECT_TRUE(form->is_open());
    EXPECT_EQ(real()->step(), "card");

    // A send the link cannot take is refused inside the form.
    acct.link = false;
    emit form->submitted(QJsonObject{{"token", "tok2"}});
    EXPECT_TRUE(form->rejected.last().startsWith(u"Sem conexão"));
    // Restored before the last submission, which has to go through.
    acct.link = true;

    emit form->submitted(QJsonObject{{"token", "tok3"}});
    receive(pay::write_card_result("c5", "approved"));
    EXPECT_EQ(form == nullptr || form->accepted >= 1, true);
    // As in the table, the modal may be gone or merely hidden after the approval.
    EXPECT_TRUE(real() == nullptr || !real()->isVisibleTo(window.get()));
    EXPECT_TRUE(shows(QStringLiteral("WelcomeModal")));
}

// The form is created and then reports that its page did not load. The charge stays usable: the
// modal swaps the button of the form for the checkout button, using the address that came in the
// same charge.
TEST_F(PaymentModalTest, AFailedCardFormFallsBackToTheProvidersPageAndSaysSo)
{
    FakeCardForm* form = nullptr;
    hub->open_payment(QStringLiteral("founder"));
    // The factory belongs to the modal just opened, so a test that opens another modal has to set
    // it again.
    real()->make_card_form = [&form](QObject* parent) { return form = new FakeCardForm(parent); };
    link.set_card_form_possible(true);
    ASSERT_TRUE(click(QStringLiteral("ChooseCard")));
    receive(
        pay::write_charge(card_charge("c6", "https://pagamento.example/c6", "PUBKEY", "founder")));
    ASSERT_NE(form, nullptr);
    // Enters where the browser's events would arrive, so the base class's own handling of a failed
    // load runs, not a shortcut in the test.
    form->page_event(QStringLiteral("load_failed"), QStringLiteral("timeout"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(shows(QStringLiteral("CardOpenForm")));
    EXPECT_TRUE(shows(QStringLiteral("CardOpenCheckout")));
    // Says why the way to pay has changed, since the player chose to enter a card here.
    EXPECT_TRUE(texts().contains(u"Não foi possível abrir o formulário do cartão aqui no jogo. "));
}

// Separates two reasons for a page not opening. When the system has no browser, the address is
// shown to be copied and opened elsewhere; when the modal itself refuses the address, it must not
// offer it for copying either.
TEST_F(PaymentModalTest, ACheckoutTheSystemCannotOpenIsShownToCopy)
{
    // `system_opens` is what the opener answers and `shown` whether the address box must appear.
    // In the last case the opener would fail too, yet no box may show, because plain http on a
    // foreign host is refused before the opener is asked.
    const struct {
        const char* what;
        const char* address;
        bool system_opens;
        bool shown;
    } cases[] = {
        {"a browser opens it", "https://pagamento.example/c7", true, false},
        {"no browser on this machine", "https://pagamento.example/c7", false, true},
        {"the stand-in's own page, no browser", "http://127.0.0.1:18080/standin/checkout?c=7",
         false, true},
        {"an address that is never opened", "http://pagamento.example/c7", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        opened.clear();
        // Replaces the recording opener of the fixture, which reports success for everything.
        hub->url_opener = [&](const QUrl& url) {
            opened << url.toString();
            return c.system_opens;
        };
        hub->open_payment(QStringLiteral("club_yearly"));
        ASSERT_TRUE(click(QStringLiteral("ChooseCard")));
        receive(pay::write_charge(card_charge("c7", c.address)));
        // The box is a reaction to the failed press and must not be there beforehand.
        EXPECT_FALSE(shows(QStringLiteral("CardAddressBox")));
        // A quick tap: the pointer's move and the press together.
        QPushButton* open = button(QStringLiteral("CardOpenCheckout"));
        ASSERT_NE(open, nullptr);
        // Sends real mouse events instead of calling click(), so hovering and pressing go through
        // the widget's own handling within one turn, as a tap on a touch screen does.
        QTest::mouseMove(open, open->rect().center());
        QTest::mouseClick(open, Qt::LeftButton, {}, open->rect().center());
        QCoreApplication::processEvents();
        EXPECT_EQ(shows(QStringLiteral("CardAddressBox")), c.shown);
        // The modal goes on waiting whether or not a page opened, since the player may still pay
        // through the copied address.
        EXPECT_TRUE(label(QStringLiteral("PaymentWaiting"))
                        ->text()
                        .startsWith(u"Aguardando a confirmação do pagamento"));
        if (c.shown) {
            auto* field = hub->findChild<QLineEdit*>(QStringLiteral("CardCheckoutAddress"));
            ASSERT_NE(field, nullptr);
            // The full address as sent, query included, because a shortened one would not lead to
            // the order when pasted.
            EXPECT_EQ(field->text(), QString::fromLatin1(c.address));
            EXPECT_TRUE(field->isReadOnly());
            EXPECT_TRUE(texts().contains(u"Não foi possível abrir o navegador neste aparelho."));
            // The whole box fits in the modal's panel, scrolled or not.
            test_render::grab(window.get(), QStringLiteral("card_unopened"));
            // Pressed with real mouse events as well; the box must be usable in the layout it was
            // given after the failure.
            QPushButton* copy = button(QStringLiteral("CardCopyAddress"));
            ASSERT_NE(copy, nullptr);
            QTest::mouseMove(copy, copy->rect().center());
            QTest::mouseClick(copy, Qt::LeftButton, {}, copy->rect().center());
            QCoreApplication::processEvents();
            EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(c.address));
            EXPECT_EQ(label(QStringLiteral("CardAddressCopied"))->text(),
                      QStringLiteral("Endereço copiado! Cole no navegador para pagar."));
        }
        // The next case needs a new modal without an address box left over from this one.
        hub->close_modal();
        QCoreApplication::processEvents();
    }
}

// Both failures are found on this side: the press leads straight to the error step without any
// server message being fed in.
TEST_F(PaymentModalTest, WithoutAProfileOrALinkThePurchaseSaysWhy)
{
    // Retrying is offered for the missing connection, which can come back while the modal is open.
    // Without a profile the same press would fail again, so the player is told to sign in and gets
    // no retry button.
    const struct {
        bool profile;
        bool link;
        const char* text;
        bool retry;
    } cases[] = {
        {false, true, "Entre na sua conta para comprar.", false},
        {true, false, "Sem conexão com o servidor. Verifique a internet", true},
    };
    for (const auto& c : cases) {
        // Both flags are set in every turn, so the second case does not inherit the missing
        // profile of the first.
        acct.profile = c.profile;
        acct.link = c.link;
        hub->open_payment(QStringLiteral("club_monthly"));
        ASSERT_TRUE(click(QStringLiteral("ChoosePix")));
        EXPECT_EQ(real()->step(), "error");
        EXPECT_TRUE(label(QStringLiteral("PaymentErrorText"))
                        ->text()
                        .startsWith(QString::fromUtf8(c.text)));
        EXPECT_EQ(shows(QStringLiteral("PaymentRetry")), c.retry);
        hub->close_modal();
    }
}

// The player closes the modal while a PIX waits. The order itself lives on at the server, and what
// arrives for it later must not bring up a window over whatever the player is doing.
TEST_F(PaymentModalTest, ClosingLeavesTheOrderAndIgnoresItsLaterMessages)
{
    hub->open_payment(QStringLiteral("club_monthly"));
    ASSERT_TRUE(click(QStringLiteral("ChoosePix")));
    receive(pay::write_charge(pix_charge("c1")));
    ASSERT_TRUE(click(QStringLiteral("PaymentCancel")));
    QCoreApplication::processEvents();
    EXPECT_EQ(hub->modal(), nullptr);
    // The link has let go of the purchase as well, which is why the late message finds nothing to
    // act on.
    EXPECT_FALSE(link.active());
    acct.sent.clear();
    // The same charge id that would have closed an open modal and welcomed the buyer.
    receive(pay::write_update(with_status(pix_charge("c1"), "paid")));
    EXPECT_FALSE(shows(QStringLiteral("WelcomeModal")));
    // Nothing was cancelled by closing.
    EXPECT_EQ(acct.types(), QStringList{});
}

}  // namespace
