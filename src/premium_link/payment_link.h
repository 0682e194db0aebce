#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "online/channel.h"
#include "protocol/payment.h"

namespace account {
class AccountService;
}
namespace online {
class Session;
}
namespace platform {
class FrameClock;
}

namespace premium_link {

// The payment family's channel (node "PaymentLink"): one order at a time from the choice of
// a method to the server's word that it is paid, plus the founder offer, the purchase history
// and the founders' list the premium hub shows. The payment modal drives the order with
// `begin` when it opens and `end` when it leaves, and redraws on the signals; nothing is
// granted here: the rights come through the account's entitlements.
class PaymentLink : public QObject, public online::Channel {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "PaymentLink";
    inline static constexpr double POLL_SECONDS = 5.0;

    // The steps of an order.
    inline static constexpr QLatin1StringView CHOOSE{"choose"};
    inline static constexpr QLatin1StringView CREATING{"creating"};
    inline static constexpr QLatin1StringView PIX{"pix"};
    inline static constexpr QLatin1StringView CARD{"card"};
    inline static constexpr QLatin1StringView ERROR{"error"};
    inline static constexpr QLatin1StringView EXPIRED{"expired"};
    inline static constexpr QLatin1StringView CANCELLING{"cancelling"};
    inline static constexpr QLatin1StringView DONE{"done"};

    // Codes the client sets itself, beside the server's.
    inline static constexpr QLatin1StringView OFFLINE{"offline"};
    inline static constexpr QLatin1StringView CANCEL_FAILED{"cancel_failed"};
    inline static constexpr QLatin1StringView FOUNDER_SOLD_OUT_PAID{"founder_sold_out_paid"};

    explicit PaymentLink(QObject* parent = nullptr);

    // Claims "payment_" on `session`; the poll runs on `clock`'s ticks. Without an account
    // every send fails.
    void setup(online::Session& session, account::AccountService* account,
               platform::FrameClock* clock);

    // --- One order, driven by the payment modal ---
    // The modal opened for `product_id`: the step "choose", every field of an earlier order
    // forgotten. Until `end`, the order's messages are taken.
    void begin(const QString& product_id);
    // The modal left: polling stops and later messages of the order are ignored. The order
    // itself stays open at the server.
    void end();
    bool active() const { return _active; }

    void start(const QString& method);
    void resume(const QString& charge_id, const QString& method);
    void cancel_order(const QString& charge_id);
    // "JÁ PAGUEI": one status request now, the timer left as it runs.
    void check_now();
    // "COMEÇAR NOVO PEDIDO": back to the choice, no method.
    void new_order();
    // "TENTAR DE NOVO", "GERAR NOVO PIX": a new order with the last method, PIX when none.
    void retry();
    // The open order an "order_open" error named: continued (its product becomes this one)
    // or cancelled.
    void resume_open_order();
    void cancel_open_order();
    // "TENTAR CANCELAR DE NOVO".
    void retry_cancel();

    QString step() const { return _step; }
    QString product_id() const { return _product_id; }
    QString method() const { return _method; }
    const protocol::payment::Charge& charge() const { return _charge; }
    bool has_charge() const { return !_charge.id.isEmpty(); }
    const protocol::payment::OpenOrder& open_order() const { return _open_order; }
    QString resume_id() const { return _resume_id; }
    QString cancel_id() const { return _cancel_id; }
    bool closed_by_user() const { return _closed_by_user; }
    QString error_code() const { return _error_code; }
    QString error_text() const { return _error_text; }
    // The waiting line of the PIX and card steps and the card form's note.
    QString waiting_text() const { return _waiting; }
    QString card_note() const { return _card_note; }
    bool polling() const { return _polling; }

    // "O código vale por mais m:ss", "Este PIX expirou." or "" (not PIX, no expiry).
    QString countdown(const QDateTime& now_utc) const;

    // The client's own text for an error code; `server_message` stands for codes it does not
    // know ("Não foi possível iniciar o pagamento." when that is empty too).
    static QString error_text_for(const QString& code, const QString& server_message = {});

    // --- The in-page card form (possible only where the build has one) ---
    void set_card_form_possible(bool possible) { _card_form_possible = possible; }
    bool card_form_possible() const { return _card_form_possible; }
    bool card_form_failed() const { return _card_form_failed; }
    // Possible, not failed for this charge, and the charge has a public key.
    bool card_form_ready() const;
    // The form handed a token over; false when the link did not take it (the form then
    // rejects the submission with the no-connection text). `charge_id` is taken from here.
    bool card_submit(const protocol::payment::CardPay& data);
    // The form is being opened: its note starts empty.
    void card_form_opening() { _set_card_note({}); }
    // The form could not open for this charge: the card step shows the hosted checkout.
    void card_form_failed_now();
    // The player closed the form: the order stays open.
    void card_form_closed();

    // --- What the premium hub shows ---
    bool ask_offer();
    bool ask_history();
    bool ask_founders();
    const protocol::payment::Offer& offer() const { return _offer; }
    bool offer_known() const { return _offer_known; }
    const QList<protocol::payment::PurchaseItem>& history() const { return _history; }
    bool history_loaded() const { return _history_loaded; }
    const QList<protocol::payment::Founder>& founders() const { return _founders; }
    bool founders_loaded() const { return _founders_loaded; }
    // A listed order cancelled from the purchases page (not the modal's order).
    bool cancel_listed(const QString& charge_id);

    // online::Channel
    void receive(const QJsonObject& msg) override;
    void link_lost() override {}

    // Steps the poll by `seconds` (the clock's ticks come through here).
    void advance(double seconds);

signals:
    // Every payment message, before the order handles it (the hub listens first).
    void message_received(const QJsonObject& msg);
    // The step changed (the modal builds it afresh), also when it is the same step again.
    void step_changed(const QString& step);
    void waiting_changed(const QString& text);
    void card_note_changed(const QString& text);
    // The step "card" was entered with the form ready: the form opens by itself.
    void card_form_wanted();
    // The form's pending submission is settled: accepted, or rejected with `message`.
    void card_submission_settled(bool accepted, const QString& message);
    // The form is to close (approved, pending, sold out, cancelled, confirmed).
    void card_form_close_wanted();
    // The order is paid, once per order; the modal closes and the hub welcomes the player.
    void confirmed(const QString& product_id);
    void offer_changed();
    void history_changed();
    void founders_changed();

private:
    bool _send(const QJsonObject& msg);
    bool _ready() const;
    void _set_step(QLatin1StringView step);
    void _fail(const QString& code, const QString& text);
    void _stop_polling();
    void _start_polling();
    void _close_card_form();
    void _confirm();
    void _set_waiting(const QString& text);
    void _set_card_note(const QString& text);
    void _on_charge(const QJsonObject& msg);
    void _on_update(const QJsonObject& msg);
    void _on_error(const QJsonObject& msg);
    void _on_card_result(const QJsonObject& msg);
    void _on_cancel_result(const QJsonObject& msg);

    QPointer<account::AccountService> _account;
    bool _active = false;
    QString _step = QString(CHOOSE);
    QString _product_id;
    QString _method;
    protocol::payment::Charge _charge;
    protocol::payment::OpenOrder _open_order;
    QString _resume_id;
    QString _cancel_id;
    bool _closed_by_user = false;
    QString _error_code;
    QString _error_text;
    QString _waiting;
    QString _card_note;
    bool _card_form_possible = false;
    bool _card_form_failed = false;
    bool _card_pending = false;
    bool _polling = false;
    double _since_poll = 0.0;

    protocol::payment::Offer _offer;
    bool _offer_known = false;
    QList<protocol::payment::PurchaseItem> _history;
    bool _history_loaded = false;
    QList<protocol::payment::Founder> _founders;
    bool _founders_loaded = false;
};

}  // namespace premium_link
