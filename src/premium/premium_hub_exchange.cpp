// The premium hub's exchange with the game server: the offer, the purchase history, the
// founders' list and the cancellation of a listed order, all through the payment link.
#include <QJsonObject>
#include <QPointer>

#include "account/account_service.h"
#include "monetization/entitlements.h"
#include "monetization/monetization_catalog.h"
#include "premium/payment_real_ui.h"
#include "premium/premium_home.h"
#include "premium/premium_hub.h"
#include "premium_link/payment_link.h"
#include "protocol/fields.h"
#include "protocol/payment.h"

namespace premium {

namespace pay = protocol::payment;

// Called from each offer request, so it may run many times: the `_bound_` pointers remember what
// is already connected, and a second connection would run the handlers twice per signal. They are
// QPointers, so a destroyed object reads as null and its successor gets connected in turn.
void PremiumHub::_bind()
{
    // A link that was set beforehand stays; the home's is taken only while there is none.
    if (home && !payments) payments = home->payments();
    // Rights change with or without an account (test purchases, a sign-out).
    monetization::Entitlements* rights = home ? home->entitlements() : nullptr;
    if (rights && _bound_rights != rights) {
        _bound_rights = rights;
        connect(rights, &monetization::Entitlements::changed, this, [this] {
            if (isVisible()) _rebuild();
        });
    }
    account::AccountService* account = _account();
    // Without an account nothing is recorded and the link stays unconnected, so a later call tries
    // again.
    if (!account || _bound_account == account) return;
    _bound_account = account;
    if (payments && _bound_link != payments) {
        _bound_link = payments;
        // The lists are read once the link holds them; the rest as each message comes.
        connect(payments, &premium_link::PaymentLink::message_received, this,
                &PremiumHub::_on_server);
        // An open modal holds the rebuild back, and the pages not named here ignore a new offer.
        connect(payments, &premium_link::PaymentLink::offer_changed, this, [this] {
            if (isVisible() && !_modal &&
                (page == QLatin1String(PAGE_HUB) || page == QLatin1String(PAGE_FOUNDER) ||
                 page == QLatin1String(PAGE_CLUB)))
                _rebuild();
        });
        // The flag is set even when the overlay is hidden or shows another page; only the rebuild
        // depends on what is on screen.
        connect(payments, &premium_link::PaymentLink::history_changed, this, [this] {
            purchases_loaded = true;
            _after_list(QString::fromLatin1(PAGE_PURCHASES));
        });
        connect(payments, &premium_link::PaymentLink::founders_changed, this, [this] {
            founders_loaded = true;
            _after_list(QString::fromLatin1(PAGE_SALAO));
        });
    }
}

// Binding comes before asking, so that the handlers are connected when the answer arrives. The
// test payment mode asks nothing.
void PremiumHub::_request_offer()
{
    _bind();
    account::AccountService* account = _account();
    if (!account || monetization::is_mock()) return;
    if (account->has_profile() && payments) payments->ask_offer();
}

// The flag falls back to false so that the page waits for a new history; in the test payment mode
// it is true at once, without waiting for an answer.
void PremiumHub::_request_purchases()
{
    purchases_loaded = monetization::is_mock();
    account::AccountService* account = _account();
    if (!account || !account->has_profile()) return;
    _request_offer();
    if (payments) payments->ask_history();
}

void PremiumHub::_request_founders()
{
    founders_loaded = false;
    if (!_account()) return;
    _request_offer();
    // Without a link the hall shows the list held already.
    if (!payments || !payments->ask_founders()) founders_loaded = true;
}

// A list that arrives for another page, or under an open modal, only leaves its flag set.
void PremiumHub::_after_list(const QString& page_id)
{
    if (isVisible() && !_modal && page == page_id) _rebuild();
}

void PremiumHub::_on_server(const QJsonObject& msg)
{
    const QString type = protocol::type_of(msg);
    if (type == pay::CANCEL_RESULT) {
        const QString id = msg.value(QLatin1StringView("charge_id")).toString();
        // An id not in the busy set was not cancelled from here, or was answered already, so the
        // note stays untouched.
        if (!purchases_busy.remove(id)) return;
        purchases_note = msg.value(QLatin1StringView("status")).toString() == pay::CANCELLED
                             ? QStringLiteral("Pedido cancelado. Nada foi cobrado.")
                             : msg.value(QLatin1StringView("message")).toString();
        // No rebuild here: the new note and the freed order show once the history asked for comes
        // back and `history_changed` fires.
        if (isVisible() && page == QLatin1String(PAGE_PURCHASES)) _ask_history_again();
    } else if (type == pay::UPDATE) {
        if (isVisible() && page == QLatin1String(PAGE_PURCHASES)) _ask_history_again();
    }
}

// Unlike _request_purchases(), this leaves `purchases_loaded` alone, so the present list stays up
// while the new one is on its way.
void PremiumHub::_ask_history_again()
{
    account::AccountService* account = _account();
    if (account && account->has_profile() && payments) payments->ask_history();
}

void PremiumHub::resume_payment(const pay::PurchaseItem& item)
{
    if (monetization::is_mock()) return;
    if (platform_tags.android) {
        open_payment(item.product_id);
        return;
    }
    purchases_note.clear();
    QWidget* host = _modal_host();
    // The Club end must be noted before the payment can bring new rights, because
    // payment_confirmed() tells old rights from new ones by it.
    _note_rights_before_payment();
    auto* modal = new PaymentRealUi(host);
    modal->setup(this, item.product_id, payments);
    // An order listed without a method is resumed as PIX.
    modal->resume(item.id, item.method.isEmpty() ? QString(pay::PIX) : item.method);
}

void PremiumHub::cancel_order(const pay::PurchaseItem& item, const QString& name)
{
    if (item.id.isEmpty()) return;
    const QString shown = name.isEmpty() ? item.title : name;
    QPointer<PremiumHub> self(this);
    // The id is copied because the callback runs long after `item`, a mere reference, may have
    // gone.
    const QString id = item.id;
    open_confirm(
        QStringLiteral("CANCELAR ESTE PEDIDO?"),
        shown + QStringLiteral(" · ") + monetization::brl(item.amount_cents) +
            QStringLiteral("\n\nSe você já pagou, o pagamento é conferido no Mercado "
                           "Pago e a vantagem é entregue em vez de cancelar."),
        QStringLiteral("VOLTAR"), QStringLiteral("CANCELAR PEDIDO"), [self, id] {
            if (!self) return;
            if (!self->_account() || !self->payments || !self->payments->cancel_listed(id)) {
                self->purchases_note =
                    QStringLiteral("Sem conexão com o servidor. O pedido NÃO foi cancelado.");
            } else {
                // Only a request that was sent marks the order busy; a failed one can be tried
                // again at once. _on_server() clears the mark when the result comes.
                self->purchases_busy.insert(id);
                self->purchases_note.clear();
            }
            self->_rebuild();
        });
}

}  // namespace premium
