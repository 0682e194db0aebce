/*
 * Moves one purchase through named steps, from the choice of method to the server's verdict, and
 * keeps the offer, history and founders replies for display. A user action sends a request through
 * the account and enters a waiting step; `receive` then routes the answer to a handler that checks
 * it against the current step or order id before changing anything. `setup` comes first, and
 * `begin` must open an order before `start`, `resume` or `cancel_order` do anything. While a
 * charge is live, clock ticks reach `advance`, which asks for its status. State is written before
 * the signals go out, so listeners can read it back through the getters.
 */
#include "premium_link/payment_link.h"

#include <array>

#include "account/account_service.h"
#include "monetization/monetization_catalog.h"
#include "online/session.h"
#include "platform/frame_clock.h"
#include "protocol/fields.h"

namespace premium_link {

namespace pay = protocol::payment;

namespace {

const char* const OFFLINE_TEXT =
    "Sem conexão com o servidor. Verifique a internet e tente de novo.";
const char* const OFFLINE_CANCEL_TEXT =
    "Sem conexão com o servidor. O pedido NÃO foi cancelado. Verifique a internet e tente de novo.";
const char* const SOLD_OUT_PAID_TEXT =
    "As vagas do Pacote Fundador acabaram no momento do seu pagamento. O valor será devolvido "
    "integralmente.";
const char* const CANCEL_FAILED_TEXT = "Não foi possível cancelar agora. Nada foi alterado.";
const char* const REFUSED_TEXT =
    "O cartão foi recusado. Nada foi cobrado. Tente outro cartão ou pague com PIX.";
const char* const WAITING_TEXT = "Aguardando a confirmação do pagamento…";

struct ErrorText {
    QLatin1StringView code;
    const char* text;
};
// The size must match the list: a larger one would leave blank entries, and an empty code would
// match one of them and return an empty text instead of the fallback. The codes `OFFLINE`,
// `CANCEL_FAILED` and `FOUNDER_SOLD_OUT_PAID` are absent because their callers pass a text
// straight to `_fail`.
const std::array<ErrorText, 11> ERRORS{{
    {pay::AUTH_REQUIRED,
     "Entre na sua conta para comprar. Assim a vantagem fica salva na conta e vale em qualquer "
     "aparelho."},
    {pay::ALREADY_FOUNDER,
     "Você já é Fundador do Reino. Obrigado por apoiar o VELDOR desde o começo!"},
    {pay::FOUNDER_SOLD_OUT, "As vagas do Pacote Fundador se esgotaram. Obrigado pelo interesse!"},
    {pay::FOUNDER_CLOSED,
     "A oferta do Pacote Fundador foi encerrada. Obrigado pelo interesse! O Club VELDOR continua "
     "disponível."},
    {pay::ORDER_OPEN,
     "Você já tem um pedido de Fundador aguardando pagamento. Continue esse pedido ou cancele "
     "para começar outro."},
    {pay::ORDER_EXPIRED, "Este pedido expirou. Nada foi cobrado. Comece um novo pedido."},
    {pay::ORDER_CLOSED,
     "Este pedido não está mais aberto. Nada foi cobrado por ele. Comece um novo pedido."},
    {pay::ORDER_NOT_FOUND, "Pedido não encontrado. Comece um novo pedido."},
    {pay::PROVIDER_NOT_CONFIGURED,
     "Os pagamentos ainda não foram ligados neste servidor. Tente novamente mais tarde."},
    {pay::EMAIL_REQUIRED, "Sua conta precisa de um e-mail para receber o recibo do pagamento."},
    {pay::SERVER_ERROR,
     "O Mercado Pago não respondeu agora. Nada foi cobrado. Tente novamente em instantes."},
}};

// A missing key and a value of another type both read as empty, which is what lets `or_default`
// fall back to the local text.
QString text_of(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1StringView(key));
    return v.isString() ? v.toString() : QString();
}

QString or_default(const QString& server, const char* fallback)
{
    return server.isEmpty() ? QString::fromUtf8(fallback) : server;
}

}  // namespace

PaymentLink::PaymentLink(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void PaymentLink::setup(online::Session& session, account::AccountService* account,
                        platform::FrameClock* clock)
{
    // A refused channel is only logged; the account and the clock are still connected below.
    const auto added = session.add_channel(QString(pay::PREFIX), this);
    if (!added) qWarning("[pagamento] %s", added.error().c_str());
    _account = account;
    if (clock) connect(clock, &platform::FrameClock::ticked, this, &PaymentLink::advance);
}

QString PaymentLink::error_text_for(const QString& code, const QString& server_message)
{
    // A listed code wins over the server's message, so `server_message` matters only for codes
    // outside the table.
    for (const ErrorText& e : ERRORS)
        if (e.code == code) return QString::fromUtf8(e.text);
    return or_default(server_message, "Não foi possível iniciar o pagamento.");
}

bool PaymentLink::_send(const QJsonObject& msg)
{
    // The account is held by a `QPointer`, so once it is destroyed this returns false like any
    // other failed send.
    return _account && _account->send_server(msg);
}

bool PaymentLink::_ready() const
{
    return _account && _account->has_profile();
}

void PaymentLink::begin(const QString& product_id)
{
    _active = true;
    _product_id = product_id;
    _method.clear();
    _charge = {};
    _open_order = {};
    _resume_id.clear();
    _cancel_id.clear();
    _closed_by_user = false;
    _error_code.clear();
    _error_text.clear();
    _waiting.clear();
    _card_note.clear();
    _card_form_failed = false;
    _card_pending = false;
    _stop_polling();
    // Comes last because it emits `step_changed`, and listeners must find the earlier order's
    // fields already cleared.
    _set_step(CHOOSE);
}

void PaymentLink::end()
{
    // Neither the step nor the charge is touched; `begin` resets them for the next order. Clearing
    // `_active` is what makes `receive` drop the order's later messages.
    _stop_polling();
    _active = false;
}

void PaymentLink::_set_step(QLatin1StringView step)
{
    _step = QString(step);
    if (step == PIX || step == CARD) _waiting = QString::fromUtf8(WAITING_TEXT);
    // The error and expired steps keep the method, so `retry` can repeat it; returning to the
    // choice forgets it.
    if (step == CHOOSE) _method.clear();
    emit step_changed(_step);
    // Emitted after `step_changed`, so a listener that rebuilds its view on that signal has done
    // so before the form is asked for.
    if (step == CARD && card_form_ready()) emit card_form_wanted();
}

void PaymentLink::_fail(const QString& code, const QString& text)
{
    // Both fields are set before the step changes, since a listener may read them from inside
    // `step_changed`.
    _error_code = code;
    _error_text = text;
    _set_step(ERROR);
}

void PaymentLink::_stop_polling()
{
    _polling = false;
    _since_poll = 0.0;
}

void PaymentLink::_start_polling()
{
    _polling = true;
    _since_poll = 0.0;
}

void PaymentLink::_close_card_form()
{
    // Callers that still need to know whether a submission was pending must look before calling
    // this, as `_on_error` does.
    _card_pending = false;
    emit card_form_close_wanted();
}

void PaymentLink::_set_waiting(const QString& text)
{
    _waiting = text;
    emit waiting_changed(text);
}

void PaymentLink::_set_card_note(const QString& text)
{
    _card_note = text;
    emit card_note_changed(text);
}

void PaymentLink::start(const QString& method)
{
    if (!_active) return;
    // Stored before the checks below, so that after a failure `retry` starts again with the same
    // method.
    _method = method;
    _charge = {};
    if (!_ready()) {
        _fail(QString(pay::AUTH_REQUIRED), error_text_for(QString(pay::AUTH_REQUIRED)));
        return;
    }
    if (!_send(pay::create(_product_id, method))) {
        _fail(QString(OFFLINE), QString::fromUtf8(OFFLINE_TEXT));
        return;
    }
    _set_step(CREATING);
}

void PaymentLink::resume(const QString& charge_id, const QString& method)
{
    if (!_active) return;
    _method = method.isEmpty() ? QString(pay::PIX) : method;
    _charge = {};
    _open_order = {};
    // Until a charge arrives `_charge` is empty, so this id is how `_on_update` recognises news
    // about the resumed order, for example that it was already paid.
    _resume_id = charge_id;
    if (!_ready() || !_send(pay::resume(charge_id))) {
        _fail(QString(OFFLINE), QString::fromUtf8(OFFLINE_TEXT));
        return;
    }
    _set_step(CREATING);
}

void PaymentLink::cancel_order(const QString& charge_id)
{
    if (!_active || charge_id.isEmpty()) return;
    _stop_polling();
    _close_card_form();
    // Kept before sending, so `retry_cancel` can repeat the request after a failed send or a
    // refusal by the server.
    _cancel_id = charge_id;
    if (!_send(pay::cancel(charge_id))) {
        _fail(QString(OFFLINE), QString::fromUtf8(OFFLINE_CANCEL_TEXT));
        return;
    }
    _set_step(CANCELLING);
}

void PaymentLink::check_now()
{
    if (!_active || !has_charge()) return;
    _send(pay::status(_charge.id));
    // The text stays until the next status update for this charge puts the usual waiting line back
    // in the PIX or card step.
    _set_waiting(QStringLiteral("Conferindo com o Mercado Pago…"));
}

void PaymentLink::new_order()
{
    if (!_active) return;
    _charge = {};
    _open_order = {};
    _stop_polling();
    _set_step(CHOOSE);
}

void PaymentLink::retry()
{
    start(_method.isEmpty() ? QString(pay::PIX) : _method);
}

void PaymentLink::resume_open_order()
{
    if (_open_order.charge_id.isEmpty()) return;
    // A copy is needed: `resume` takes its arguments by reference and clears `_open_order` before
    // it stores the id, so passing the member's own strings would leave an empty id.
    const pay::OpenOrder order = _open_order;
    // Without this, `_on_charge` would discard the continued order's charge as belonging to
    // another product.
    if (!order.product_id.isEmpty()) _product_id = order.product_id;
    resume(order.charge_id, order.method);
}

void PaymentLink::cancel_open_order()
{
    cancel_order(_open_order.charge_id);
}

void PaymentLink::retry_cancel()
{
    cancel_order(_cancel_id);
}

QString PaymentLink::countdown(const QDateTime& now_utc) const
{
    // The charge's own method decides, and the chosen one stands in when the server gave none.
    const bool pix = (_charge.method.isEmpty() ? _method : _charge.method) == pay::PIX;
    if (!pix || _charge.expires_at.isEmpty()) return {};
    const QDateTime end = monetization::utc_of(_charge.expires_at);
    if (!end.isValid()) return {};
    const qint64 left = now_utc.secsTo(end);
    if (left <= 0) return QStringLiteral("Este PIX expirou.");
    // Minutes are not rolled into hours and seconds are padded to two digits: 125 seconds left
    // gives "2:05", and 3700 gives "61:40".
    return QStringLiteral("O código vale por mais %1:%2")
        .arg(left / 60)
        .arg(left % 60, 2, 10, QLatin1Char('0'));
}

bool PaymentLink::card_form_ready() const
{
    return _card_form_possible && !_card_form_failed && !_charge.public_key.isEmpty();
}

bool PaymentLink::card_submit(const pay::CardPay& data)
{
    if (!_active || !has_charge()) return false;
    pay::CardPay sent = data;
    // Whatever id the form supplied is replaced, so a token is sent for the charge held here.
    sent.charge_id = _charge.id;
    if (!_send(pay::write(sent))) return false;
    _card_pending = true;
    _set_card_note(QStringLiteral("Processando o pagamento no Mercado Pago…"));
    return true;
}

void PaymentLink::card_form_failed_now()
{
    _card_form_failed = true;
    // Entering the same step again makes the modal rebuild. The failed flag is already set, so
    // `card_form_ready` is false and the form is not asked for a second time.
    if (_step == CARD) _set_step(CARD);
}

void PaymentLink::card_form_closed()
{
    // The step and the polling are left alone, so a payment already sent can still be confirmed.
    _card_pending = false;
    _set_card_note(
        QStringLiteral("Formulário fechado. Toque em PREENCHER DADOS DO CARTÃO para continuar."));
}

void PaymentLink::advance(double seconds)
{
    if (!_polling || seconds <= 0) return;
    _since_poll += seconds;
    // One request a tick at most, even after a long stall.
    if (_since_poll + 1e-9 < POLL_SECONDS) return;
    // The excess is dropped, not carried over: a 12-second tick sends one request and the next is
    // due a full 5 seconds later. The small tolerance above covers sums of fractional ticks that
    // land just under 5.
    _since_poll = 0.0;
    if (has_charge()) _send(pay::status(_charge.id));
}

void PaymentLink::_confirm()
{
    // Payment can be reported by an update, a card result or a cancel result; this guard keeps
    // `confirmed` to one emission per order.
    if (_step == DONE) return;
    _stop_polling();
    _close_card_form();
    _set_step(DONE);
    emit confirmed(_product_id);
}

bool PaymentLink::ask_offer()
{
    return _send(pay::ask_offer());
}

bool PaymentLink::ask_history()
{
    return _send(pay::ask_history());
}

bool PaymentLink::ask_founders()
{
    return _send(pay::ask_founders());
}

bool PaymentLink::cancel_listed(const QString& charge_id)
{
    // The step and `_cancel_id` stay as they are, so `_on_cancel_result` ignores the answer unless
    // the modal is cancelling that same order; listeners get it through `message_received`.
    return !charge_id.isEmpty() && _send(pay::cancel(charge_id));
}

void PaymentLink::receive(const QJsonObject& msg)
{
    emit message_received(msg);
    const QString type = protocol::type_of(msg);
    // The offer, history and founders replies are handled ahead of the `_active` check, so they
    // are stored even with no order open.
    if (type == pay::OFFER) {
        _offer = pay::read_offer(msg);
        _offer_known = true;
        emit offer_changed();
        return;
    }
    if (type == pay::HISTORY) {
        _history = pay::read_history(msg);
        _history_loaded = true;
        emit history_changed();
        return;
    }
    if (type == pay::FOUNDERS) {
        _founders = pay::read_founders(msg);
        _founders_loaded = true;
        emit founders_changed();
        return;
    }
    // The order's messages count only while its modal is open and the order is not paid.
    if (!_active || _step == DONE) return;
    if (type == pay::CHARGE)
        _on_charge(msg);
    else if (type == pay::UPDATE)
        _on_update(msg);
    else if (type == pay::ERROR)
        _on_error(msg);
    else if (type == pay::CARD_RESULT)
        _on_card_result(msg);
    else if (type == pay::CANCEL_RESULT)
        _on_cancel_result(msg);
}

void PaymentLink::_on_charge(const QJsonObject& msg)
{
    // Only an answer that is being waited for may install a charge; one that arrives after a
    // cancel or an error is dropped.
    if (_step != CREATING) return;
    const pay::Charge c =
        pay::read_charge(msg.value(QLatin1StringView("charge"))).value_or(pay::Charge{});
    // A late answer to an earlier order of another product.
    if ((c.product_id.isEmpty() ? _product_id : c.product_id) != _product_id) return;
    _charge = c;
    _closed_by_user = false;
    _card_form_failed = false;
    if (!c.method.isEmpty()) _method = c.method;
    _start_polling();
    _set_step((c.method.isEmpty() ? _method : c.method) == pay::PIX ? PIX : CARD);
}

void PaymentLink::_on_update(const QJsonObject& msg)
{
    const pay::Charge c =
        pay::read_charge(msg.value(QLatin1StringView("charge"))).value_or(pay::Charge{});
    // An empty id must stop here, or it would equal the empty `_charge.id` of an order that has no
    // charge yet.
    if (c.id.isEmpty()) return;
    const bool current = c.id == _charge.id;
    const bool resumed = _step == CREATING && !_resume_id.isEmpty() && c.id == _resume_id;
    if (!current && !resumed) return;
    if (resumed && !c.product_id.isEmpty()) _product_id = c.product_id;
    if (c.status == pay::PAID) {
        _confirm();
    } else if (c.status == pay::CANCELLED) {
        // While cancelling, `_on_cancel_result` decides the next step; moving to "expired" here
        // would make it ignore its own answer. A paid status is still honoured in that step.
        if (_step == CANCELLING) return;
        _stop_polling();
        _close_card_form();
        _closed_by_user = text_of(msg, "reason") == pay::REASON_USER;
        if (resumed && !current) {
            // The resumed order was cancelled before its charge arrived, so the update's charge is
            // kept for the expired step to show.
            _charge = c;
            if (!c.method.isEmpty()) _method = c.method;
        }
        _set_step(EXPIRED);
    } else if (c.status == pay::SOLD_OUT) {
        _stop_polling();
        _close_card_form();
        _fail(QString(FOUNDER_SOLD_OUT_PAID),
              or_default(text_of(msg, "message"), SOLD_OUT_PAID_TEXT));
    } else if (_step == PIX || _step == CARD) {
        _set_waiting(QString::fromUtf8(WAITING_TEXT));
    }
}

void PaymentLink::_on_error(const QJsonObject& msg)
{
    if (_step != CREATING && _step != PIX && _step != CARD) return;
    _stop_polling();
    const QString code = text_of(msg, "code");
    // Any other error clears the open order, so a stale one cannot be resumed or cancelled from
    // the error step.
    _open_order = code == pay::ORDER_OPEN ? pay::read_open_order(msg) : pay::OpenOrder{};
    const QString text = error_text_for(code, text_of(msg, "message"));
    // The card form does not stay over the error step with a submission left hanging.
    if (_card_pending) emit card_submission_settled(false, text);
    _close_card_form();
    _fail(code, text);
}

void PaymentLink::_on_card_result(const QJsonObject& msg)
{
    if (!has_charge() || pay::charge_id_of(msg) != _charge.id || !_card_form_possible) return;
    const QString status = text_of(msg, "status");
    const QString message = text_of(msg, "message");
    if (status == pay::APPROVED) {
        emit card_submission_settled(true, {});
        _confirm();
    } else if (status == pay::SOLD_OUT) {
        emit card_submission_settled(true, {});
        // The form's submission is settled as accepted even though the order ends in an error,
        // because the payment itself went through and is to be returned.
        _stop_polling();
        _close_card_form();
        _fail(QString(FOUNDER_SOLD_OUT_PAID), or_default(message, SOLD_OUT_PAID_TEXT));
    } else if (status == pay::PENDING) {
        emit card_submission_settled(true, {});
        // Polling goes on while the payment is under analysis, so a later update can still confirm
        // it.
        _close_card_form();
        _set_card_note(message);
        _set_waiting(QStringLiteral("Pagamento em análise pelo Mercado Pago…"));
    } else {
        // A refusal leaves the step, the charge and the form as they are, so another card can be
        // tried on the same order.
        _card_pending = false;
        emit card_submission_settled(false, or_default(message, REFUSED_TEXT));
        _set_card_note(message);
    }
}

void PaymentLink::_on_cancel_result(const QJsonObject& msg)
{
    if (_step != CANCELLING || pay::charge_id_of(msg) != _cancel_id) return;
    const QString status = text_of(msg, "status");
    const QString message = text_of(msg, "message");
    if (status == pay::CANCELLED) {
        _charge = {};
        _open_order = {};
        _set_step(CHOOSE);
    } else if (status == pay::PAID) {
        const QString product = text_of(msg, "product_id");
        // The cancelled order may be for another product than the modal's, since
        // `cancel_open_order` does not switch it; `confirmed` must name the one that was paid.
        if (!product.isEmpty()) _product_id = product;
        _confirm();
    } else if (status == pay::SOLD_OUT) {
        _stop_polling();
        _fail(QString(FOUNDER_SOLD_OUT_PAID), or_default(message, SOLD_OUT_PAID_TEXT));
    } else if (status == pay::STATUS_ERROR) {
        _fail(QString(CANCEL_FAILED), or_default(message, CANCEL_FAILED_TEXT));
    } else {
        _fail(QString(pay::ORDER_CLOSED), or_default(message, CANCEL_FAILED_TEXT));
    }
}

}  // namespace premium_link
