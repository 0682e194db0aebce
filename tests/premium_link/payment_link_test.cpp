/*
 * Drives a PaymentLink with hand-written server messages and hand-stepped time, with no network
 * behind it. A test calls the link as the payment modal would, feeds answers in through
 * session.deliver(), and reads the outcome from the link's getters, from signals caught by
 * QSignalSpy and from the messages RecordingAccount kept. Polling runs off the FrameClock, so time
 * passes for the link only when a test steps the clock. An order goes through begin(), start() and
 * then a payment_charge naming the same product; pix_shown() takes those steps for tests that
 * start from an open code.
 */
#include "premium_link/payment_link.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "account/account_service.h"
#include "online/session.h"
#include "platform/frame_clock.h"
#include "recording_account.h"

namespace {

using premium_link::PaymentLink;
namespace pay = protocol::payment;

using FakeAccount = premium_link::testing::RecordingAccount;

// Builds the payment_charge and payment_update messages, which share one shape: a type beside a
// whole charge object. The link matches charges by id and product, so a test picks those two to
// make a message belong to its order or to a foreign one.
QJsonObject charge_msg(const char* type, const char* id, const char* product, const char* method,
                       const char* status = "pending")
{
    pay::Charge c;
    c.id = QString::fromLatin1(id);
    c.product_id = QString::fromLatin1(product);
    c.method = QString::fromLatin1(method);
    c.status = QString::fromLatin1(status);
    // A fixed end rather than one relative to now; the countdown test passes its own "now"
    // measured back from this same instant.
    c.expires_at = QStringLiteral("2030-01-01T00:30:00Z");
    QJsonObject m{{"type", QString::fromLatin1(type)}, {"charge", pay::write(c)}};
    return m;
}

// The link is handed the session, the account and the clock in SetUp() and keeps working with
// them. It is declared last, so it is destroyed before the three objects it uses.
class PaymentLinkTest : public ::testing::Test {
protected:
    online::Session session;
    FakeAccount account;
    platform::FrameClock clock;
    PaymentLink link;

    void SetUp() override { link.setup(session, &account, &clock); }

    void to(const QJsonObject& m) { session.deliver(m); }
    // An open PIX charge "c1" of the founder pack.
    void pix_shown(const char* product = "founder")
    {
        // begin() resets whatever the previous order left behind, which lets a table-driven test
        // call this again after a row that ended in done or error. The charge must carry the same
        // product as begin(), or the link would stay on creating.
        link.begin(QString::fromLatin1(product));
        link.start(QStringLiteral("pix"));
        to(charge_msg("payment_charge", "c1", product, "pix"));
        ASSERT_EQ(link.step(), QStringLiteral("pix"));
        // Drops the payment_create message, so what a test then finds in sent was caused by its
        // own steps.
        account.sent.clear();
    }
    // Counts the polls sent since sent was last cleared; check_now() adds to the same count.
    int statuses() const { return int(account.types().count(QStringLiteral("payment_status"))); }
};

TEST_F(PaymentLinkTest, APixOrderPollsEveryFiveSecondsAndIsConfirmedOnce)
{
    QSignalSpy confirmed(&link, &PaymentLink::confirmed);
    link.begin(QStringLiteral("club_yearly"));
    link.start(QStringLiteral("pix"));
    ASSERT_EQ(account.sent.size(), 1);
    EXPECT_EQ(account.sent[0], pay::create(QStringLiteral("club_yearly"), QStringLiteral("pix")));
    EXPECT_EQ(link.step(), QStringLiteral("creating"));
    // A late charge of another product belongs to an earlier order.
    to(charge_msg("payment_charge", "c0", "founder", "pix"));
    EXPECT_EQ(link.step(), QStringLiteral("creating"));
    to(charge_msg("payment_charge", "c1", "club_yearly", "pix"));
    EXPECT_EQ(link.step(), QStringLiteral("pix"));
    EXPECT_EQ(link.charge().id, QStringLiteral("c1"));
    account.sent.clear();
    // 49 steps of 0.1 s make 4.9 s, just short of the first poll.
    for (int i = 0; i < 49; ++i) clock.step(0.1);
    EXPECT_EQ(statuses(), 0);
    // The fiftieth step completes the five seconds. The next 50 steps bring exactly one more poll,
    // so the timer starts over after a poll.
    clock.step(0.1);
    EXPECT_EQ(statuses(), 1);
    EXPECT_EQ(account.sent.last(), pay::status(QStringLiteral("c1")));
    for (int i = 0; i < 50; ++i) clock.step(0.1);
    EXPECT_EQ(statuses(), 2);
    // Asks at once without waiting for the timer, and the waiting text says so until an answer for
    // this charge arrives.
    link.check_now();
    EXPECT_EQ(statuses(), 3);
    EXPECT_EQ(link.waiting_text(), QStringLiteral("Conferindo com o Mercado Pago…"));
    to(charge_msg("payment_update", "c1", "club_yearly", "pix", "pending"));
    EXPECT_EQ(link.waiting_text(), QStringLiteral("Aguardando a confirmação do pagamento…"));
    // Another charge's update is not this order's.
    to(charge_msg("payment_update", "c9", "club_yearly", "pix", "paid"));
    EXPECT_EQ(confirmed.count(), 0);
    // The paid update is delivered twice, as a poll answer and a server push could both report it.
    // The first one moves the link to done, and the second must not emit confirmed again.
    to(charge_msg("payment_update", "c1", "club_yearly", "pix", "paid"));
    to(charge_msg("payment_update", "c1", "club_yearly", "pix", "paid"));
    ASSERT_EQ(confirmed.count(), 1);
    EXPECT_EQ(confirmed[0][0].toString(), QStringLiteral("club_yearly"));
    EXPECT_EQ(link.step(), QStringLiteral("done"));
    // Ten more seconds would be two polls on an open order; the count stays at 3 because done ends
    // the polling.
    for (int i = 0; i < 100; ++i) clock.step(0.1);
    EXPECT_EQ(statuses(), 3);
}

TEST_F(PaymentLinkTest, EachAnswerLeadsToItsStep)
{
    // One server message per row and the state it must leave. The error rows show where the text
    // comes from: a code the link knows uses the link's own words, an unknown code uses the
    // server's words, and an unknown code without words falls back to a general sentence.
    struct Case {
        const char* name;
        QJsonObject message;
        const char* step;
        const char* code;
        const char* text;  // "" to skip
        bool polling;
    } cases[] = {
        {"paid", charge_msg("payment_update", "c1", "founder", "pix", "paid"), "done", "", "",
         false},
        {"expired", charge_msg("payment_update", "c1", "founder", "pix", "cancelled"), "expired",
         "", "", false},
        {"sold out", charge_msg("payment_update", "c1", "founder", "pix", "sold_out"), "error",
         "founder_sold_out_paid",
         "As vagas do Pacote Fundador acabaram no momento do seu pagamento. O valor será "
         "devolvido integralmente.",
         false},
        {"still open", charge_msg("payment_update", "c1", "founder", "pix", "in_process"), "pix",
         "", "", true},
        {"listed error, server words ignored", pay::write_error("order_expired", "expirou, amigo"),
         "error", "order_expired", "Este pedido expirou. Nada foi cobrado. Comece um novo pedido.",
         false},
        {"unknown error with words", pay::write_error("weird", "Algo estranho."), "error", "weird",
         "Algo estranho.", false},
        {"unknown error, no words", pay::write_error("weird"), "error", "weird",
         "Não foi possível iniciar o pagamento.", false},
        {"a second charge", charge_msg("payment_charge", "c2", "founder", "pix"), "pix", "", "",
         true},
    };
    for (const Case& c : cases) {
        // Puts the link back on an open "c1" before each row, so no row depends on the step the
        // one before it ended in.
        pix_shown();
        to(c.message);
        EXPECT_EQ(link.step(), QLatin1String(c.step)) << c.name;
        EXPECT_EQ(link.error_code(), QLatin1String(c.code)) << c.name;
        if (*c.text) {
            // These texts hold accented letters, so they are read as UTF-8; QLatin1String, enough
            // for the plain codes above, would split such a letter into two characters.
            EXPECT_EQ(link.error_text(), QString::fromUtf8(c.text)) << c.name;
        }
        EXPECT_EQ(link.polling(), c.polling) << c.name;
        // The charge survives errors and endings too. In the "second charge" row "c2" arrives
        // while "c1" is already shown, and it must not replace the code the player may be paying.
        EXPECT_EQ(link.charge().id, QStringLiteral("c1")) << c.name;
    }
}

TEST_F(PaymentLinkTest, StartingWithoutAProfileOrALinkFailsAtOnce)
{
    // The missing profile is noticed before anything is sent, so the error is local and sent stays
    // empty.
    account.profile = false;
    link.begin(QStringLiteral("founder"));
    link.start(QStringLiteral("pix"));
    EXPECT_EQ(link.error_code(), QStringLiteral("auth_required"));
    EXPECT_TRUE(account.sent.isEmpty());
    account.profile = true;
    account.link = false;
    // The send fails, yet the chosen method is remembered, which is what lets retry() below create
    // a card order without being told the method again.
    link.start(QStringLiteral("card"));
    EXPECT_EQ(link.error_code(), QStringLiteral("offline"));
    EXPECT_EQ(link.error_text(),
              QStringLiteral("Sem conexão com o servidor. Verifique a internet e tente de novo."));
    account.link = true;
    link.retry();  // the last method again
    EXPECT_EQ(account.sent.last(), pay::create(QStringLiteral("founder"), QStringLiteral("card")));
    link.begin(QStringLiteral("founder"));
    account.link = false;
    // Resuming needs the connection as much as starting does. No method is given here, and the
    // link then reports pix although card was the last one started.
    link.resume(QStringLiteral("c1"), {});
    EXPECT_EQ(link.error_code(), QStringLiteral("offline"));
    EXPECT_EQ(link.method(), QStringLiteral("pix"));
}

TEST_F(PaymentLinkTest, AnOpenOrderIsContinuedWithItsProductOrCancelled)
{
    link.begin(QStringLiteral("founder_legend"));
    link.start(QStringLiteral("pix"));
    // The braces hold the order already open on the server: its charge id, product and method. It
    // differs from the order being started in both product and method, so the checks below can
    // tell which one the link took over.
    to(pay::write_error("order_open", {}, {"c7", "founder", "card"}));
    ASSERT_EQ(link.error_code(), QStringLiteral("order_open"));
    EXPECT_EQ(link.open_order().charge_id, QStringLiteral("c7"));
    // The link drops founder_legend and takes the open order's product and method; a later
    // confirmation would otherwise name the wrong product.
    link.resume_open_order();
    EXPECT_EQ(account.sent.last(), pay::resume(QStringLiteral("c7")));
    EXPECT_EQ(link.product_id(), QStringLiteral("founder"));
    EXPECT_EQ(link.method(), QStringLiteral("card"));
    EXPECT_EQ(link.step(), QStringLiteral("creating"));
    // The resumed order was paid meanwhile.
    QSignalSpy confirmed(&link, &PaymentLink::confirmed);
    // The link is still on creating, with no payment_charge received for "c7". A paid update for
    // the resumed id must count even so, or a purchase finished elsewhere would be missed.
    to(charge_msg("payment_update", "c7", "founder", "card", "paid"));
    ASSERT_EQ(confirmed.count(), 1);

    link.begin(QStringLiteral("founder"));
    link.start(QStringLiteral("pix"));
    to(pay::write_error("order_open", {}, {"c8", "founder", "pix"}));
    link.cancel_open_order();
    EXPECT_EQ(account.sent.last(), pay::cancel(QStringLiteral("c8")));
    EXPECT_EQ(link.step(), QStringLiteral("cancelling"));
    // The step stays on cancelling until this result names "c8"; after that the method is empty
    // again and the player chooses anew.
    to(pay::write_cancel_result("c8", "cancelled", "founder"));
    EXPECT_EQ(link.step(), QStringLiteral("choose"));
    EXPECT_TRUE(link.method().isEmpty());
}

TEST_F(PaymentLinkTest, ACancellationWaitsForItsOwnResult)
{
    // A cancel request can lose the race against the payment, so its result may be any of these.
    // The row's step and code are what the link must show for it.
    struct Case {
        const char* status;
        const char* step;
        const char* code;
        bool confirmed;
    } cases[] = {
        {"cancelled", "choose", "", false},
        {"paid", "done", "", true},
        {"sold_out", "error", "founder_sold_out_paid", false},
        {"error", "error", "cancel_failed", false},
        {"closed", "error", "order_closed", false},
    };
    for (const Case& c : cases) {
        pix_shown("club_monthly");
        // A fresh spy for each row, so a confirmation from an earlier row is not counted again.
        QSignalSpy confirmed(&link, &PaymentLink::confirmed);
        link.cancel_order(QStringLiteral("c1"));
        EXPECT_EQ(account.sent.last(), pay::cancel(QStringLiteral("c1")));
        // Polling stops as soon as the cancellation is asked; from here the cancel result decides
        // the step.
        EXPECT_FALSE(link.polling());
        // The cancellation's own update and another charge's result change nothing.
        to(charge_msg("payment_update", "c1", "club_monthly", "pix", "cancelled"));
        to(pay::write_cancel_result("c2", "cancelled", "club_monthly"));
        EXPECT_EQ(link.step(), QStringLiteral("cancelling")) << c.status;
        // The result names club_yearly although the order was for club_monthly. The paid row uses
        // this to show that the confirmed product is the one the server reports.
        to(pay::write_cancel_result("c1", QString::fromLatin1(c.status), "club_yearly"));
        EXPECT_EQ(link.step(), QLatin1String(c.step)) << c.status;
        EXPECT_EQ(link.error_code(), QLatin1String(c.code)) << c.status;
        EXPECT_EQ(confirmed.count(), c.confirmed ? 1 : 0) << c.status;
        if (c.confirmed) EXPECT_EQ(link.product_id(), QStringLiteral("club_yearly"));
    }
    // A failed cancellation can be asked again.
    pix_shown();
    link.cancel_order(QStringLiteral("c1"));
    // The server's own sentence, when it sends one, replaces the link's text for cancel_failed.
    to(pay::write_cancel_result("c1", "error", "founder", "Tente mais tarde."));
    EXPECT_EQ(link.error_text(), QStringLiteral("Tente mais tarde."));
    account.sent.clear();
    link.retry_cancel();
    // value(0) gives an empty object if nothing was sent, so a missing retry fails the comparison
    // instead of reading past the end of the list.
    EXPECT_EQ(account.sent.value(0), pay::cancel(QStringLiteral("c1")));
    account.link = false;
    link.begin(QStringLiteral("founder"));
    // With the connection closed the text has to say that the order was not cancelled, since the
    // charge may still be open on the server and could be paid.
    link.cancel_order(QStringLiteral("c1"));
    EXPECT_EQ(link.error_text(),
              QStringLiteral("Sem conexão com o servidor. O pedido NÃO foi "
                             "cancelado. Verifique a internet e tente de novo."));
}

TEST_F(PaymentLinkTest, TheReasonOfACancellationSaysWhoEndedIt)
{
    for (const char* reason : {"user", "expired"}) {
        pix_shown();
        QJsonObject m = charge_msg("payment_update", "c1", "founder", "pix", "cancelled");
        // The reason sits at the top level of the message, beside the charge and not inside it.
        // Both reasons lead to expired and differ only in closed_by_user().
        m.insert("reason", QString::fromLatin1(reason));
        to(m);
        EXPECT_EQ(link.step(), QStringLiteral("expired"));
        EXPECT_EQ(link.closed_by_user(), QLatin1String(reason) == QLatin1String("user"));
    }
}

TEST_F(PaymentLinkTest, NothingIsTakenOutsideItsStepOrAfterTheModalLeft)
{
    link.begin(QStringLiteral("founder"));
    // No start() has been called, so there is no order for this charge to belong to; the same
    // holds for the error that follows.
    to(charge_msg("payment_charge", "c1", "founder", "pix"));
    EXPECT_EQ(link.step(), QStringLiteral("choose"));
    to(pay::write_error("server_error"));
    EXPECT_EQ(link.step(), QStringLiteral("choose"));
    pix_shown();
    link.end();
    // Created after end(), so a step change made by end() itself would not be counted.
    QSignalSpy changed(&link, &PaymentLink::step_changed);
    to(charge_msg("payment_update", "c1", "founder", "pix", "paid"));
    // Six seconds, more than one polling period, to show that end() stopped the timer as well as
    // the messages.
    for (int i = 0; i < 60; ++i) clock.step(0.1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(statuses(), 0);
    // The hub's lists come whether or not a modal is open.
    QSignalSpy history(&link, &PaymentLink::history_changed);
    to(pay::write_history({pay::PurchaseItem{.id = "c1", .status = "paid"}}));
    EXPECT_EQ(history.count(), 1);
    ASSERT_EQ(link.history().size(), 1);
    EXPECT_TRUE(link.history_loaded());
}

TEST_F(PaymentLinkTest, TheCountdownCountsDownToTheCodesEnd)
{
    pix_shown();
    const QDateTime end = QDateTime::fromString("2030-01-01T00:30:00Z", Qt::ISODate);
    EXPECT_EQ(link.countdown(end.addSecs(-90)), QStringLiteral("O código vale por mais 1:30"));
    // 75 minutes are written as 75:00: minutes run past 59 and are not turned into hours.
    EXPECT_EQ(link.countdown(end.addSecs(-75 * 60)),
              QStringLiteral("O código vale por mais 75:00"));
    // With zero seconds left the text already says expired, yet the step does not change on the
    // local clock. A payment made in the last moment can still be reported.
    EXPECT_EQ(link.countdown(end), QStringLiteral("Este PIX expirou."));
    // Run out, it still waits for the server's word.
    EXPECT_EQ(link.step(), QStringLiteral("pix"));
    link.begin(QStringLiteral("founder"));
    link.start(QStringLiteral("card"));
    to(charge_msg("payment_charge", "c2", "founder", "card"));
    EXPECT_EQ(link.step(), QStringLiteral("card"));
    // The same end time is set on the card charge, but the countdown text belongs to the pix step
    // alone.
    EXPECT_EQ(link.countdown(end.addSecs(-90)), QString());
}

TEST_F(PaymentLinkTest, TheInPageCardFormIsUsedOnlyWhenPossibleAndGivenAKey)
{
    QSignalSpy wanted(&link, &PaymentLink::card_form_wanted);
    QSignalSpy settled(&link, &PaymentLink::card_submission_settled);
    // Opens a card order and adds the key to the charge by hand, because charge_msg() does not set
    // one. toObject() returns a copy, so the changed charge has to be inserted back into the
    // message.
    const auto card_charge = [&](const char* key) {
        link.begin(QStringLiteral("club_monthly"));
        link.start(QStringLiteral("card"));
        QJsonObject m = charge_msg("payment_charge", "c3", "club_monthly", "card");
        QJsonObject c = m.value("charge").toObject();
        c.insert("public_key", QString::fromLatin1(key));
        m.insert("charge", c);
        to(m);
    };
    card_charge("APP_USR-chave");
    EXPECT_EQ(wanted.count(), 0);  // not possible in this build
    EXPECT_FALSE(link.card_form_ready());
    link.set_card_form_possible(true);
    // The form is possible now, but the charge brings an empty key, so the form is still not asked
    // for.
    card_charge("");
    EXPECT_EQ(wanted.count(), 0);
    card_charge("APP_USR-chave");
    EXPECT_EQ(wanted.count(), 1);
    account.sent.clear();
    // The caller's charge_id is deliberately a wrong one. The message must go out with "c3", the
    // charge the link holds, so a form left over from another order cannot pay under the wrong id.
    ASSERT_TRUE(
        link.card_submit({.charge_id = "outro", .token = "tok", .payment_method_id = "visa"}));
    const QJsonObject sent = account.sent.value(0);
    EXPECT_EQ(sent.value("type"), QStringLiteral("payment_card_pay"));
    EXPECT_EQ(sent.value("charge_id"), QStringLiteral("c3"));
    EXPECT_EQ(sent.value("token"), QStringLiteral("tok"));
    // A field the caller left unset is sent as an empty string rather than left out.
    EXPECT_EQ(sent.value("id_number"), QStringLiteral(""));
    // A refusal settles the submission with false and a text, but keeps the step on card so that
    // another card can be tried on the same charge.
    to(pay::write_card_result("c3", "rejected"));
    ASSERT_EQ(settled.count(), 1);
    EXPECT_FALSE(settled[0][0].toBool());
    EXPECT_EQ(settled[0][1].toString(),
              QStringLiteral(
                  "O cartão foi recusado. Nada foi cobrado. Tente outro cartão ou pague com PIX."));
    EXPECT_EQ(link.step(), QStringLiteral("card"));
    // Under analysis is neither success nor failure: the link goes on polling and shows the
    // server's words as a note.
    to(pay::write_card_result("c3", "pending", "Em análise."));
    EXPECT_EQ(link.waiting_text(), QStringLiteral("Pagamento em análise pelo Mercado Pago…"));
    EXPECT_EQ(link.card_note(), QStringLiteral("Em análise."));
    EXPECT_TRUE(link.polling());
    QSignalSpy confirmed(&link, &PaymentLink::confirmed);
    to(pay::write_card_result("c3", "approved"));
    EXPECT_EQ(confirmed.count(), 1);
    // An error closes the form and settles what it was waiting for.
    card_charge("APP_USR-chave");
    ASSERT_TRUE(link.card_submit({.token = "tok2"}));
    QSignalSpy closing(&link, &PaymentLink::card_form_close_wanted);
    // Forgets the outcomes of the earlier submissions, so the count below is the one caused by the
    // error.
    settled.clear();
    to(pay::write_error("server_error"));
    EXPECT_EQ(closing.count(), 1);
    ASSERT_EQ(settled.count(), 1);
    EXPECT_FALSE(settled[0][0].toBool());
    EXPECT_EQ(link.step(), QStringLiteral("error"));
    // The form failed: the hosted checkout instead, until the next charge.
    card_charge("APP_USR-chave");
    link.card_form_failed_now();
    EXPECT_FALSE(link.card_form_ready());
    // The failure holds for the one charge; a new card charge with a key offers the form again.
    card_charge("APP_USR-chave");
    EXPECT_TRUE(link.card_form_ready());
}

}  // namespace
