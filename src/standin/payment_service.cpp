/*
 * Sells products through pix or card charges and answers what accounts ask about their orders. A
 * client message enters through answer(), which first closes overdue charges and then hands it to
 * one handler; the handlers read and write rows in the store and turn them into replies with
 * charge_of. Payments come in by another way, confirm() or the checkout page, and both end in
 * _settle, where the store decides the outcome and the owner is told through _push. The clocks are
 * replaceable functions, and the origin and granted hooks are used if they are set. open()
 * prepares the store and belongs before the first message.
 */
#include "standin/payment_service.h"

#include <QDateTime>
#include <QJsonDocument>
#include <csignal>

#include "standin/links.h"
#include "standin/log.h"
#include "standin/memberships.h"
#include "standin/pix_code.h"
#include "standin/secrets.h"
#include "standin/store.h"

namespace standin {

namespace pay = protocol::payment;

namespace {

// A missing field and one of another type both read as empty, so a product_id sent as the number 5
// is refused like an unknown product.
QString text_of(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1StringView(key));
    return v.isString() ? v.toString() : QString();
}

QString money(int cents)
{
    // Cents are padded to two digits: 1905 becomes "R$ 19,05".
    return QStringLiteral("R$ %1,%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

PaymentService::Reply json_reply(int status, const QJsonObject& body)
{
    return {status, QByteArrayLiteral("application/json"),
            QJsonDocument(body).toJson(QJsonDocument::Compact)};
}

// The title is escaped here but inner goes in as it is, so a caller must escape the values it puts
// there. Both are filled by one arg() call, so a "%2" inside a title is not taken for a
// placeholder.
PaymentService::Reply html_reply(int status, const QString& title, const QString& inner)
{
    const QString page =
        QStringLiteral(
            "<!doctype html><html lang=\"pt-BR\"><head><meta charset=\"utf-8\">"
            "<meta name=\"viewport\" content=\"width=device-width\">"
            "<title>VELDOR · %1</title></head><body style=\"font-family:sans-serif;"
            "max-width:32em;margin:3em auto;text-align:center\"><h1>%1</h1>%2"
            "<p><small>Página de pagamento do servidor local de testes. Nenhum cartão "
            "de verdade é cobrado.</small></p></body></html>")
            .arg(title.toHtmlEscaped(), inner);
    return {status, QByteArrayLiteral("text/html; charset=utf-8"), page.toUtf8()};
}

// Charge ids and checkout tokens are random; a charge is named by nothing a client chose.
bool id_ok(const QString& id)
{
    if (id.size() < 3 || id.size() > 40) return false;
    // isLetterOrNumber also accepts letters such as "é", so the code point is checked too and
    // ASCII letters and digits remain.
    for (QChar c : id)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80)) return false;
    return true;
}

}  // namespace

PaymentService::PaymentService(const PaymentSettings& settings, Store& store, Purchases& purchases,
                               Links& links)
    : _settings(settings), _accounts(store), _links(links), _purchases(purchases), _store(purchases)
{
    // Seconds stamp the rows and decide deadlines; milliseconds feed the limiter on new orders.
    now_s = [] { return QDateTime::currentSecsSinceEpoch(); };
    now_ms = [] { return QDateTime::currentMSecsSinceEpoch(); };
    _creates.configure(CREATE_BURST, 1, 1000);
}

bool PaymentService::open()
{
    return _store.prepare();
}

QList<QLatin1StringView> PaymentService::prefixes() const
{
    return {pay::PREFIX};
}

QString PaymentService::_iso(qint64 t) const
{
    // UTC in ISO form, so 0 would become "1970-01-01T00:00:00Z". That is why callers test optional
    // times for being above 0 and send an empty string otherwise.
    return QDateTime::fromSecsSinceEpoch(t, Qt::UTC).toString(Qt::ISODate);
}

bool PaymentService::answer(const Call& call)
{
    const QString& type = call.type;
    // Every answer goes to an account with a profile: a charge is always somebody's.
    const bool everyone = type == pay::FOUNDERS;
    if (!everyone && !call.has_profile()) {
        // A type missing from this list is reported as unhandled for a sender without a profile,
        // so a new message type has to be added both here and in the chain below.
        if (type == pay::CREATE || type == pay::RESUME || type == pay::STATUS ||
            type == pay::CANCEL || type == pay::CARD_PAY || type == pay::OFFER ||
            type == pay::HISTORY) {
            call.reply(pay::write_error(QString(pay::AUTH_REQUIRED)));
            return true;
        }
        return false;
    }
    // Time runs out whether or not anyone was asking.
    sweep();
    // The handlers run after the sweep, so a charge whose deadline has just passed is seen as
    // closed, not as pending.
    if (type == pay::CREATE)
        _create(call);
    else if (type == pay::STATUS)
        _status(call);
    else if (type == pay::RESUME)
        _resume(call);
    else if (type == pay::CANCEL)
        _cancel(call);
    else if (type == pay::CARD_PAY)
        _card_pay(call);
    else if (type == pay::OFFER)
        _offer(call);
    else if (type == pay::HISTORY)
        _history(call);
    else if (type == pay::FOUNDERS)
        _founders(call);
    else
        return false;
    return true;
}

bool PaymentService::_founder_open(qint64 now)
{
    // An end of 0 or less means the sale has no end. With an end of 1000, second 999 is still open
    // and second 1000 is closed. The limit on places is judged apart from this.
    if (_settings.founder_until > 0 && now >= _settings.founder_until) return false;
    return true;
}

// full asks for the means to pay: the pix text with its picture, or the checkout link with its
// token. They are added to pending charges alone, and updates are built without them, so the token
// travels just in replies that offer the charge for payment.
pay::Charge PaymentService::charge_of(const PaymentStore::Row& r, bool full) const
{
    pay::Charge c;
    c.id = r.id;
    c.product_id = r.product_id;
    c.method = r.method;
    c.status = r.status;
    c.amount_cents = r.amount_cents;
    c.expires_at = r.expires_at > 0 ? _iso(r.expires_at) : QString();
    if (!full || r.status != pay::PENDING) return c;
    if (r.method == pay::PIX) {
        c.copy_paste = r.copy_paste;
        // The picture is drawn from the stored text on each call, so the two cannot disagree.
        c.qr_code_base64 = QString::fromLatin1(qr_png(r.copy_paste).toBase64());
    } else if (origin) {
        // The token in the link is what checkout_page and checkout_pay compare with the row.
        // Without an origin hook the charge goes out with no link.
        c.checkout_url = origin() + QLatin1StringView(CHECKOUT_PATH) + QStringLiteral("?charge=") +
                         r.id + QStringLiteral("&token=") + r.checkout_token;
    }
    return c;
}

// Checks run in a fixed order, and the first that fails picks the error the client sees. The
// request's form is checked before the limiter, so a malformed request uses up none of the
// account's allowance, while asking again for an order already open does.
void PaymentService::_create(const Call& call)
{
    const QString product_id = text_of(call.message, "product_id");
    const QString method = text_of(call.message, "method");
    const Memberships::Product* p = Memberships::product(product_id);
    if (!p || (method != pay::PIX && method != pay::CARD)) {
        call.reply(
            pay::write_error(QString(pay::BAD_REQUEST),
                             QStringLiteral("Produto ou forma de pagamento desconhecidos.")));
        return;
    }
    const QString user_id = call.link.user_id;
    // Each order costs a row, a code and its picture: an account asks for few at a time.
    if (!_creates.allow(user_id, now_ms())) {
        call.reply(pay::write_error(QString(pay::RATE_LIMITED),
                                    QStringLiteral("Muitos pedidos seguidos. Aguarde um pouco e "
                                                   "tente de novo.")));
        return;
    }
    const qint64 now = now_s();
    const auto user = _accounts.user_by_id(user_id);
    if (!user || user->email.isEmpty()) {
        call.reply(pay::write_error(QString(pay::EMAIL_REQUIRED)));
        return;
    }
    // Founder packs have rules of their own: one per account, a closing time, a limited number of
    // places and one open order at a time.
    if (p->founder) {
        if (_store.is_founder(user_id)) {
            call.reply(pay::write_error(QString(pay::ALREADY_FOUNDER)));
            return;
        }
        if (!_founder_open(now)) {
            call.reply(pay::write_error(QString(pay::FOUNDER_CLOSED)));
            return;
        }
        // A limit of 0 or less means no limit. This is an early refusal and reserves nothing: the
        // same limit goes to the store again in _settle, because places can run out between order
        // and payment.
        if (_settings.founder_limit > 0 && _store.founder_count() >= _settings.founder_limit) {
            call.reply(pay::write_error(QString(pay::FOUNDER_SOLD_OUT)));
            return;
        }
        // The reply names the open order, so the client can resume or cancel it. A founder order
        // is not handed back by the lookup further down, even when product and method are the
        // same.
        if (const auto open = _store.open_founder_order(user_id)) {
            call.reply(pay::write_error(QString(pay::ORDER_OPEN), {},
                                        {open->id, open->product_id, open->method}));
            return;
        }
    }
    // The order still open for the same product and method is the one to pay.
    if (const auto open = _store.open_order(user_id, QString::fromLatin1(p->id), method)) {
        call.reply(pay::write_charge(charge_of(*open, true)));
        return;
    }
    PaymentStore::Row r;
    r.id = QStringLiteral("ch") + Secrets::random_hex(10);
    r.user_id = user_id;
    r.product_id = QString::fromLatin1(p->id);
    r.method = method;
    r.status = QString(pay::PENDING);
    // The catalog's price for the method; the client names only the product.
    r.amount_cents = method == pay::PIX ? p->pix_cents : p->card_cents;
    r.created_at = now;
    // The pix text contains the charge id and the amount, so both must be set before it is built.
    // A deadline is given here to pix charges: at second 1000 with a lifetime of 900 it is 1900.
    if (method == pay::PIX) {
        r.expires_at = now + _settings.pix_lifetime_s;
        r.copy_paste = PixCode{_settings.pix_key, _settings.merchant_name, _settings.merchant_city,
                               r.id, r.amount_cents}
                           .text();
    }
    r.checkout_token = Secrets::random_hex(16);
    // Stored before the reply, so a client is not shown a charge that the store could not keep.
    if (!_store.insert(r)) {
        call.reply(pay::write_error(QString(pay::SERVER_ERROR)));
        return;
    }
    qCInfo(standin_log).noquote() << "charge created:" << r.id << r.product_id << r.method;
    call.reply(pay::write_charge(charge_of(r, true)));
}

// The common gate of status, resume and cancel. A malformed id, an unknown one and one of another
// account all give nullopt, so the three handlers cannot answer them differently.
std::optional<PaymentStore::Row> PaymentService::_own(const Call& call)
{
    const QString id = pay::charge_id_of(call.message);
    if (!id_ok(id)) return std::nullopt;
    auto row = _store.find(id);
    // Another account's charge reads as unknown: its existence is not told.
    if (!row || row->user_id != call.link.user_id) return std::nullopt;
    return row;
}

void PaymentService::_status(const Call& call)
{
    const auto row = _own(call);
    if (!row) {
        call.reply(pay::write_error(QString(pay::ORDER_NOT_FOUND)));
        return;
    }
    // Sent without the means to pay, even for a pending charge; a client that wants to pay asks to
    // resume.
    call.reply(pay::write_update(charge_of(*row, false), row->reason));
}

void PaymentService::_resume(const Call& call)
{
    const auto row = _own(call);
    if (!row) {
        call.reply(pay::write_error(QString(pay::ORDER_NOT_FOUND)));
        return;
    }
    // A pending charge comes back with its code or link. A cancelled one is told apart by its
    // reason, as expired or closed, and the remaining states, such as paid, are answered with a
    // plain update.
    if (row->status == pay::PENDING) {
        call.reply(pay::write_charge(charge_of(*row, true)));
    } else if (row->status == pay::CANCELLED) {
        call.reply(pay::write_error(
            QString(row->reason == pay::REASON_EXPIRED ? pay::ORDER_EXPIRED : pay::ORDER_CLOSED)));
    } else {
        call.reply(pay::write_update(charge_of(*row, false)));
    }
}

void PaymentService::_cancel(const Call& call)
{
    const QString id = pay::charge_id_of(call.message);
    const auto row = _own(call);
    if (!row) {
        // There is no row to take the id from, so the id of the message is echoed.
        call.reply(pay::write_cancel_result(id, QStringLiteral("not_found"), {},
                                            QStringLiteral("Pedido não encontrado.")));
        return;
    }
    if (row->status == pay::PENDING) {
        // The row was read a moment before, so the store's own answer decides; if it refuses, the
        // client gets an error and no update is pushed.
        if (!_store.cancel(row->id, QString(pay::REASON_USER), now_s())) {
            call.reply(
                pay::write_cancel_result(row->id, QString(pay::STATUS_ERROR), row->product_id));
            return;
        }
        call.reply(pay::write_cancel_result(row->id, QString(pay::CANCELLED), row->product_id));
        // The row in hand still says pending, as it was read before the cancel. The copy is given
        // the new status and reason so that the update pushed to the account's links agrees with
        // the store.
        auto closed = *row;
        closed.status = QString(pay::CANCELLED);
        closed.reason = QString(pay::REASON_USER);
        _push(closed);
        return;
    }
    // The cancel came too late: the real status is returned, so the client can show the payment
    // and not a cancelled order.
    if (row->status == pay::PAID || row->status == pay::SOLD_OUT) {
        call.reply(pay::write_cancel_result(row->id, row->status, row->product_id));
        return;
    }
    // What remains is an order cancelled or expired earlier; cancelling it a second time changes
    // nothing.
    call.reply(pay::write_cancel_result(row->id, QStringLiteral("closed"), row->product_id,
                                        QStringLiteral("Este pedido não está mais aberto. Nada foi "
                                                       "cobrado por ele.")));
}

// The id is echoed without a lookup and no row is touched, so a pending charge stays payable on
// its page.
void PaymentService::_card_pay(const Call& call)
{
    // No in-page card form here: card charges are paid on the checkout page.
    call.reply(pay::write_card_result(pay::charge_id_of(call.message), QStringLiteral("rejected"),
                                      QStringLiteral("Pague na página segura do cartão.")));
}

void PaymentService::_offer(const Call& call)
{
    pay::Offer o;
    const qint64 now = now_s();
    // Follows the same two rules as _create, closing time and places, so the offer does not show a
    // sale that an order would be refused for on those grounds.
    o.founder_open = _founder_open(now) && (_settings.founder_limit <= 0 ||
                                            _store.founder_count() < _settings.founder_limit);
    o.founder_until = _settings.founder_until > 0 ? _iso(_settings.founder_until) : QString();
    const Grant g = _purchases.grant(call.link.user_id, now);
    // An account that is no founder gets number 0 and an empty tier, whatever else its grant
    // holds.
    o.founder_number = g.founder ? g.number : 0;
    o.founder_tier = g.founder ? g.tier : QString();
    call.reply(pay::write(o));
}

void PaymentService::_history(const Call& call)
{
    QList<pay::PurchaseItem> items;
    // The store is asked for at most HISTORY_MAX rows, which bounds the size of the reply.
    for (const PaymentStore::Row& r : _store.of_user(call.link.user_id, HISTORY_MAX)) {
        pay::PurchaseItem i;
        i.id = r.id;
        i.product_id = r.product_id;
        // A product that has left the catalog keeps its line in the history, with an empty title.
        if (const Memberships::Product* p = Memberships::product(r.product_id))
            i.title = QString::fromUtf8(p->name);
        const bool expired = r.status == pay::CANCELLED && r.reason == pay::REASON_EXPIRED;
        // Two stored states are shown under finer names: a cancelled charge whose reason is expiry
        // reads as expired, and a sold-out one with a refund above 0 cents reads as refunded. The
        // others keep the stored status.
        i.status = expired                                           ? QString(pay::EXPIRED)
                   : r.status == pay::SOLD_OUT && r.refund_cents > 0 ? QString(pay::REFUNDED)
                                                                     : r.status;
        i.state = i.status;
        i.method = r.method;
        i.amount_cents = r.amount_cents;
        i.created_at = _iso(r.created_at);
        i.paid_at = r.paid_at > 0 ? _iso(r.paid_at) : QString();
        i.expires_at = r.expires_at > 0 ? _iso(r.expires_at) : QString();
        i.can_continue = r.status == pay::PENDING;
        i.paid_after_cancel = r.paid_after_cancel;
        items.append(i);
    }
    call.reply(pay::write_history(items));
}

void PaymentService::_founders(const Call& call)
{
    QList<pay::Founder> list;
    for (const PaymentStore::FounderRow& f : _store.founders(FOUNDERS_MAX)) {
        const auto profile = _accounts.profile(f.user_id);
        // An account without a profile keeps its number in the list and shows an empty nickname.
        list.append({f.number, profile ? profile->nickname : QString(),
                     f.legend ? QStringLiteral("legend") : QString()});
    }
    call.reply(pay::write_founders(list));
}

// Goes to the account that owns the row and not to whoever caused the change, which may be a
// payment or the sweep with no client message behind it.
void PaymentService::_push(const PaymentStore::Row& row, const QString& message)
{
    _links.send_to_account(row.user_id,
                           pay::write_update(charge_of(row, false), row.reason, message));
}

void PaymentService::sweep()
{
    // The store returns the charges it has just closed, and each owner gets one update.
    for (const PaymentStore::Row& r : _store.expire_due(now_s())) _push(r);
}

// The one place where a charge becomes paid. The reply is JSON for confirm(), while checkout_pay
// uses just its status code and writes a page of its own.
PaymentService::Reply PaymentService::_settle(const QString& charge_id)
{
    // Overdue charges are closed first, so the store judges a late payment against an expired
    // charge and not against one that still looks pending.
    sweep();
    PaymentStore::Row row;
    const PaymentStore::Settled settled =
        _store.settle(charge_id, now_s(), _settings.founder_limit, &row);
    // For the tests of a server killed between writing a payment and answering for it.
    if ((settled == PaymentStore::Settled::Paid || settled == PaymentStore::Settled::SoldOut) &&
        qEnvironmentVariableIsSet(DIE_AFTER_SETTLE_VARIABLE))
        std::raise(SIGKILL);
    // The first three outcomes return at once: nothing is pushed and no rights are announced. The
    // other two go on to the shared reply below.
    switch (settled) {
        case PaymentStore::Settled::NotFound:
            return json_reply(404, {{QStringLiteral("error"), QStringLiteral("not_found")}});
        case PaymentStore::Settled::AlreadySettled:
            return json_reply(409, {{QStringLiteral("error"), QStringLiteral("already_settled")}});
        case PaymentStore::Settled::Failed:
            return json_reply(500, {{QStringLiteral("error"), QStringLiteral("write_failed")}});
        case PaymentStore::Settled::SoldOut:
            // Sold out covers two cases, a pack the account holds already and a founder place that
            // is gone. The store is asked which one it was, so that the message gives the right
            // reason for the refund.
            if (_store.holds_pack(row.user_id, row.product_id)) {
                qCInfo(standin_log) << "charge paid for a pack held already: refund recorded";
                _push(row, QStringLiteral("Você já tem este pacote na sua conta, então este "
                                          "pagamento não vale de novo. O valor será devolvido "
                                          "integralmente."));
            } else {
                qCInfo(standin_log) << "founder charge paid after the last place: refund recorded";
                _push(row, QStringLiteral("As vagas do Pacote Fundador acabaram no momento do "
                                          "seu pagamento. O valor será devolvido integralmente."));
            }
            break;
        case PaymentStore::Settled::Paid:
            qCInfo(standin_log) << "charge paid:" << row.product_id;
            // The new rights first, so the welcome that the update brings reads them.
            if (granted) granted(row.user_id);
            _push(row);
            break;
    }
    // Paid and sold out both answer 200, since the payment was recorded in either case; the caller
    // has to read the status in the body to tell them apart.
    return json_reply(200, {{QStringLiteral("charge_id"), row.id},
                            {QStringLiteral("status"), row.status},
                            {QStringLiteral("paid_after_cancel"), row.paid_after_cancel}});
}

PaymentService::Reply PaymentService::confirm(const QJsonObject& request)
{
    const QString id = text_of(request, "charge_id");
    // A malformed id gets the same 404 as an unknown one and does not reach the store.
    if (!id_ok(id))
        return json_reply(404, {{QStringLiteral("error"), QStringLiteral("not_found")}});
    return _settle(id);
}

PaymentService::Reply PaymentService::checkout_page(const QUrlQuery& query)
{
    const QString id = query.queryItemValue(QStringLiteral("charge"));
    const QString token = query.queryItemValue(QStringLiteral("token"));
    const auto row = id_ok(id) ? _store.find(id) : std::nullopt;
    // A wrong id, a pix charge and a wrong token all give the same page, so the answer does not
    // tell which part failed. The test for an empty token keeps a request without one from
    // matching a row whose token is empty.
    if (!row || row->method != pay::CARD || token.isEmpty() || token != row->checkout_token)
        return html_reply(404, QStringLiteral("Pedido não encontrado"), {});
    const Memberships::Product* p = Memberships::product(row->product_id);
    const QString name = p ? QString::fromUtf8(p->name) : row->product_id;
    // The link still opens after the order is closed, but the page then has no form to submit.
    if (row->status != pay::PENDING)
        return html_reply(200, name, QStringLiteral("<p>Este pedido não está mais aberto.</p>"));
    // The hidden fields carry the charge and token back to checkout_pay, which checks them again.
    // Values from the row are escaped here because html_reply inserts this text unchanged.
    const QString form =
        QStringLiteral(
            "<p>%1 no cartão</p><form method=\"post\" action=\"%2/pay\">"
            "<input type=\"hidden\" name=\"charge\" value=\"%3\">"
            "<input type=\"hidden\" name=\"token\" value=\"%4\">"
            "<button type=\"submit\" style=\"font-size:1.4em;padding:.5em 2em\">"
            "PAGAR</button></form>")
            .arg(money(row->amount_cents).toHtmlEscaped(), QLatin1StringView(CHECKOUT_PATH),
                 row->id.toHtmlEscaped(), row->checkout_token.toHtmlEscaped());
    return html_reply(200, name, form);
}

PaymentService::Reply PaymentService::checkout_pay(const QByteArray& form)
{
    // The posted body has the same key=value&key=value shape as a query string, so the query
    // parser reads it.
    const QUrlQuery q(QString::fromUtf8(form));
    const QString id = q.queryItemValue(QStringLiteral("charge"));
    const QString token = q.queryItemValue(QStringLiteral("token"));
    const auto row = id_ok(id) ? _store.find(id) : std::nullopt;
    // The page's token stands for the card holder: without it nothing is paid.
    if (!row || row->method != pay::CARD || token.isEmpty() || token != row->checkout_token)
        return html_reply(404, QStringLiteral("Pedido não encontrado"), {});
    // Catches a second press of the button or a page left open after the order was closed. If the
    // charge changes after this test, _settle still answers with its own status.
    if (row->status != pay::PENDING)
        return html_reply(409, QStringLiteral("Pedido encerrado"),
                          QStringLiteral("<p>Este pedido não está mais aberto.</p>"));
    const Reply settled = _settle(id);
    if (settled.status != 200)
        return html_reply(settled.status, QStringLiteral("Não foi possível pagar"), {});
    // The row above was loaded before the payment, and the 200 from _settle also covers sold out,
    // so the charge is read again to choose the page. If it can no longer be found, the empty row
    // leads to the approved page.
    if (_store.find(id).value_or(PaymentStore::Row{}).status == pay::SOLD_OUT) {
        if (_store.holds_pack(row->user_id, row->product_id))
            return html_reply(200, QStringLiteral("Pacote já na sua conta"),
                              QStringLiteral("<p>Você já tem este pacote, então este pagamento "
                                             "não vale de novo. O valor será devolvido "
                                             "integralmente.</p>"));
        return html_reply(200, QStringLiteral("Vagas esgotadas"),
                          QStringLiteral("<p>As vagas do Pacote Fundador acabaram no momento do "
                                         "seu pagamento. O valor será devolvido integralmente."
                                         "</p>"));
    }
    return html_reply(200, QStringLiteral("Pagamento aprovado"),
                      QStringLiteral("<p>Pode voltar para o jogo: a vantagem já está na sua "
                                     "conta.</p>"));
}

bool PaymentService::forget(const QString& user_id)
{
    return _store.forget(user_id);
}

}  // namespace standin
