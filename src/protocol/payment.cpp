/*
 * Turns the payment structs into JSON messages and back, without judging their content. Messages
 * that carry fields are finished by typed, which adds the type last; the bare asks go through
 * message instead. Charge and PurchaseItem are written without a type, since they travel inside
 * other messages, while CardPay and Offer come out as whole messages. Reading is lenient: text_of
 * and whole_of turn a missing or mistyped value into empty text or 0 instead of an error. The
 * readers don't look at the message type, so the caller must already have chosen the right one by
 * it.
 */
#include "protocol/payment.h"

#include <cmath>

#include "protocol/fields.h"

namespace protocol::payment {

namespace {

// A null reads as empty text too, which undoes text_or_null on the writing side. Numbers are not
// turned into text: 12 reads as empty, not as "12".
QString text_of(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1StringView(key));
    return v.isString() ? v.toString() : QString();
}

// JSON numbers arrive as reals; anything else reads 0.
int whole_of(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1StringView(key));
    if (!v.isDouble()) return 0;
    // The fraction is cut towards zero: 12.9 gives 12 and -3.7 gives -3.
    const double d = std::trunc(v.toDouble());
    // The bound is tested on the real, before the cast, because casting a real that int can't hold
    // is undefined. 2e9 lies just under the largest 32-bit int, so 1999999999 passes, while 2e9
    // and 3e9 read 0 rather than being clamped.
    return std::abs(d) < 2e9 ? int(d) : 0;
}

// Empty text becomes a JSON null under a key that is still present, so "no value" is explicit in
// the message.
QJsonValue text_or_null(const QString& s)
{
    return s.isEmpty() ? QJsonValue() : QJsonValue(s);
}

// The fields come by value, so adding the type leaves the caller's object alone. A type already
// among them would be replaced.
QJsonObject typed(QLatin1StringView type, QJsonObject fields)
{
    fields.insert(TYPE, type);
    return fields;
}

}  // namespace

// Has no type of its own: write_charge and write_update nest it under "charge". Every key is
// written even when its text is empty, as "" and not as null.
QJsonObject write(const Charge& c)
{
    return {{QStringLiteral("id"), c.id},
            {QStringLiteral("product_id"), c.product_id},
            {QStringLiteral("method"), c.method},
            {QStringLiteral("status"), c.status},
            {QStringLiteral("qr_code_base64"), c.qr_code_base64},
            {QStringLiteral("copy_paste"), c.copy_paste},
            {QStringLiteral("ticket_url"), c.ticket_url},
            {QStringLiteral("expires_at"), c.expires_at},
            {QStringLiteral("checkout_url"), c.checkout_url},
            {QStringLiteral("public_key"), c.public_key},
            {QStringLiteral("amount_cents"), c.amount_cents}};
}

std::optional<Charge> read_charge(const QJsonValue& value)
{
    // Only a value that is no object gives none. An empty object still gives a Charge, with an
    // empty id and 0 cents, so a result here doesn't mean the charge is complete.
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    Charge c;
    c.id = text_of(o, "id");
    c.product_id = text_of(o, "product_id");
    c.method = text_of(o, "method");
    c.status = text_of(o, "status");
    c.qr_code_base64 = text_of(o, "qr_code_base64");
    c.copy_paste = text_of(o, "copy_paste");
    c.ticket_url = text_of(o, "ticket_url");
    c.expires_at = text_of(o, "expires_at");
    c.checkout_url = text_of(o, "checkout_url");
    c.public_key = text_of(o, "public_key");
    // Must be a JSON number: an amount sent as the text "990" reads 0.
    c.amount_cents = whole_of(o, "amount_cents");
    return c;
}

// The method goes out as given; it is not compared with PIX or CARD here.
QJsonObject create(const QString& product_id, const QString& method)
{
    return typed(CREATE,
                 {{QStringLiteral("product_id"), product_id}, {QStringLiteral("method"), method}});
}

QJsonObject resume(const QString& charge_id)
{
    return typed(RESUME, {{QStringLiteral("charge_id"), charge_id}});
}

QJsonObject status(const QString& charge_id)
{
    return typed(STATUS, {{QStringLiteral("charge_id"), charge_id}});
}

QJsonObject cancel(const QString& charge_id)
{
    return typed(CANCEL, {{QStringLiteral("charge_id"), charge_id}});
}

// Unlike the Charge overload, this one gives a whole message, type included. Empty fields are sent
// as "" and not left out.
QJsonObject write(const CardPay& p)
{
    return typed(CARD_PAY, {{QStringLiteral("charge_id"), p.charge_id},
                            {QStringLiteral("token"), p.token},
                            {QStringLiteral("payment_method_id"), p.payment_method_id},
                            {QStringLiteral("issuer_id"), p.issuer_id},
                            {QStringLiteral("id_type"), p.id_type},
                            {QStringLiteral("id_number"), p.id_number},
                            {QStringLiteral("device_id"), p.device_id}});
}

// The answer, built by write(const Offer&), has the same type, so the type alone doesn't tell a
// question from its answer. The same holds for the history and the founders.
QJsonObject ask_offer()
{
    return message(OFFER);
}

QJsonObject ask_history()
{
    return message(HISTORY);
}

QJsonObject ask_founders()
{
    return message(FOUNDERS);
}

// Looks at the top level only. In `payment_charge` and `payment_update` the id sits inside
// "charge" under "id", so this gives "" for them.
QString charge_id_of(const QJsonObject& message)
{
    return text_of(message, "charge_id");
}

QJsonObject write_charge(const Charge& charge)
{
    return typed(CHARGE, {{QStringLiteral("charge"), write(charge)}});
}

QJsonObject write_update(const Charge& charge, const QString& reason, const QString& message)
{
    QJsonObject m{{QStringLiteral("charge"), write(charge)}};
    // An empty reason or message leaves its key out altogether, so a reader must take a missing
    // key as "none given".
    if (!reason.isEmpty()) m.insert(QStringLiteral("reason"), reason);
    if (!message.isEmpty()) m.insert(QStringLiteral("message"), message);
    return typed(UPDATE, m);
}

QJsonObject write_error(const QString& code, const QString& message, const OpenOrder& open)
{
    QJsonObject m{{QStringLiteral("code"), code}};
    if (!message.isEmpty()) m.insert(QStringLiteral("message"), message);
    // The charge id decides for all three keys: with it empty, a product or method set in `open`
    // is dropped, so the order is named either with its id or not at all.
    if (!open.charge_id.isEmpty()) {
        m.insert(QStringLiteral("charge_id"), open.charge_id);
        m.insert(QStringLiteral("product_id"), open.product_id);
        m.insert(QStringLiteral("method"), open.method);
    }
    return typed(ERROR, m);
}

// Doesn't look at the error's code. An error without an open order gives three empty texts, so an
// empty charge_id is the sign that none was named. The values fill OpenOrder by position and are
// all text, so a changed member order there would mix them up without a compile error.
OpenOrder read_open_order(const QJsonObject& error)
{
    return {text_of(error, "charge_id"), text_of(error, "product_id"), text_of(error, "method")};
}

// The message key is written even when empty, unlike in write_update and write_error.
QJsonObject write_card_result(const QString& charge_id, const QString& status,
                              const QString& message)
{
    return typed(CARD_RESULT, {{QStringLiteral("charge_id"), charge_id},
                               {QStringLiteral("status"), status},
                               {QStringLiteral("message"), message}});
}

QJsonObject write_cancel_result(const QString& charge_id, const QString& status,
                                const QString& product_id, const QString& message)
{
    return typed(CANCEL_RESULT, {{QStringLiteral("charge_id"), charge_id},
                                 {QStringLiteral("status"), status},
                                 {QStringLiteral("product_id"), product_id},
                                 {QStringLiteral("message"), message}});
}

// Has no type: write_history puts these into its "items" list. Of the two times that may be
// missing, paid_at turns null when empty while expires_at stays "".
QJsonObject write(const PurchaseItem& i)
{
    return {{QStringLiteral("id"), i.id},
            {QStringLiteral("product_id"), i.product_id},
            {QStringLiteral("title"), i.title},
            {QStringLiteral("status"), i.status},
            {QStringLiteral("state"), i.state},
            {QStringLiteral("method"), i.method},
            {QStringLiteral("amount_cents"), i.amount_cents},
            {QStringLiteral("created_at"), i.created_at},
            {QStringLiteral("paid_at"), text_or_null(i.paid_at)},
            {QStringLiteral("expires_at"), i.expires_at},
            {QStringLiteral("can_continue"), i.can_continue},
            {QStringLiteral("paid_after_cancel"), i.paid_after_cancel}};
}

std::optional<PurchaseItem> read_item(const QJsonValue& value)
{
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    PurchaseItem i;
    i.id = text_of(o, "id");
    i.product_id = text_of(o, "product_id");
    i.title = text_of(o, "title");
    i.status = text_of(o, "status");
    i.state = text_of(o, "state");
    i.method = text_of(o, "method");
    i.amount_cents = whole_of(o, "amount_cents");
    i.created_at = text_of(o, "created_at");
    i.paid_at = text_of(o, "paid_at");
    i.expires_at = text_of(o, "expires_at");
    // Only a JSON true counts; 1 or the text "true" reads false, as does a missing key.
    i.can_continue = o.value(QLatin1StringView("can_continue")).toBool(false);
    i.paid_after_cancel = o.value(QLatin1StringView("paid_after_cancel")).toBool(false);
    return i;
}

QJsonObject write_history(const QList<PurchaseItem>& items)
{
    QJsonArray list;
    for (const PurchaseItem& i : items) list.append(write(i));
    return typed(HISTORY, {{QStringLiteral("items"), list}});
}

QList<PurchaseItem> read_history(const QJsonObject& message)
{
    QList<PurchaseItem> out;
    // Entries that are not objects are skipped and the rest kept in order, so the result can be
    // shorter than the list sent.
    for (const QJsonValue& v : message.value(QLatin1StringView("items")).toArray())
        if (auto i = read_item(v)) out.append(*i);
    return out;
}

QJsonObject write_founders(const QList<Founder>& founders)
{
    // A number of 0 or less is written as null, which whole_of reads back as 0, the "no number"
    // value.
    QJsonArray list;
    for (const Founder& f : founders)
        list.append(QJsonObject{
            {QStringLiteral("number"), f.number > 0 ? QJsonValue(f.number) : QJsonValue()},
            {QStringLiteral("nickname"), f.nickname},
            {QStringLiteral("tier"), f.tier}});
    return typed(FOUNDERS, {{QStringLiteral("founders"), list}});
}

QList<Founder> read_founders(const QJsonObject& message)
{
    QList<Founder> out;
    for (const QJsonValue& v : message.value(QLatin1StringView("founders")).toArray()) {
        if (!v.isObject()) continue;
        const QJsonObject o = v.toObject();
        // Filled by position: nickname and tier are both text, so swapping them would still
        // compile.
        out.append({whole_of(o, "number"), text_of(o, "nickname"), text_of(o, "tier")});
    }
    return out;
}

// Gives a whole message with its type, and null for whatever the player or the offer doesn't have:
// end, number, tier.
QJsonObject write(const Offer& o)
{
    return typed(OFFER, {{QStringLiteral("founder_open"), o.founder_open},
                         {QStringLiteral("founder_until"), text_or_null(o.founder_until)},
                         {QStringLiteral("founder_number"),
                          o.founder_number > 0 ? QJsonValue(o.founder_number) : QJsonValue()},
                         {QStringLiteral("founder_tier"), text_or_null(o.founder_tier)}});
}

Offer read_offer(const QJsonObject& m)
{
    Offer o;
    // Absent means open.
    o.founder_open = m.value(QLatin1StringView("founder_open")).toBool(true);
    // The nulls of write(const Offer&) come back as the empty text and 0 they stood for. A
    // founder_open that is null or not a boolean reads as open, just as a missing one does.
    o.founder_until = text_of(m, "founder_until");
    o.founder_number = whole_of(m, "founder_number");
    o.founder_tier = text_of(m, "founder_tier");
    return o;
}

}  // namespace protocol::payment
