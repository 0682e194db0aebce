#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <optional>

// Payments: the client asks the server for a charge of a product by PIX or card, asks its
// status, continues or cancels it; the server alone judges whether it is paid and pushes each
// change. Also the founder offer, the purchase history and the founders' list.
namespace protocol::payment {

inline constexpr QLatin1StringView PREFIX{"payment_"};

// Client to server.
inline constexpr QLatin1StringView CREATE{"payment_create"};
inline constexpr QLatin1StringView RESUME{"payment_resume"};
inline constexpr QLatin1StringView STATUS{"payment_status"};
inline constexpr QLatin1StringView CARD_PAY{"payment_card_pay"};
inline constexpr QLatin1StringView CANCEL{"payment_cancel"};
// Both directions: the client asks with no fields, the server answers under the same type.
inline constexpr QLatin1StringView OFFER{"payment_offer"};
inline constexpr QLatin1StringView HISTORY{"payment_history"};
inline constexpr QLatin1StringView FOUNDERS{"payment_founders"};
// Server to client.
inline constexpr QLatin1StringView CHARGE{"payment_charge"};
inline constexpr QLatin1StringView UPDATE{"payment_update"};
inline constexpr QLatin1StringView ERROR{"payment_error"};
inline constexpr QLatin1StringView CARD_RESULT{"payment_card_result"};
inline constexpr QLatin1StringView CANCEL_RESULT{"payment_cancel_result"};

inline constexpr QLatin1StringView PIX{"pix"};
inline constexpr QLatin1StringView CARD{"card"};

// Charge and purchase states. An open charge is "pending"; "expired" is a PIX that ran out.
inline constexpr QLatin1StringView PENDING{"pending"};
inline constexpr QLatin1StringView PAID{"paid"};
inline constexpr QLatin1StringView CANCELLED{"cancelled"};
inline constexpr QLatin1StringView EXPIRED{"expired"};
inline constexpr QLatin1StringView SOLD_OUT{"sold_out"};
inline constexpr QLatin1StringView REFUNDED{"refunded"};
inline constexpr QLatin1StringView APPROVED{"approved"};
inline constexpr QLatin1StringView STATUS_ERROR{"error"};
// The reason of a cancellation the player asked for; any other is the server's own.
inline constexpr QLatin1StringView REASON_USER{"user"};
inline constexpr QLatin1StringView REASON_EXPIRED{"expired"};

// Error codes of `payment_error`.
inline constexpr QLatin1StringView AUTH_REQUIRED{"auth_required"};
inline constexpr QLatin1StringView ALREADY_FOUNDER{"already_founder"};
inline constexpr QLatin1StringView FOUNDER_SOLD_OUT{"founder_sold_out"};
inline constexpr QLatin1StringView FOUNDER_CLOSED{"founder_closed"};
inline constexpr QLatin1StringView ORDER_OPEN{"order_open"};
inline constexpr QLatin1StringView ORDER_EXPIRED{"order_expired"};
inline constexpr QLatin1StringView ORDER_CLOSED{"order_closed"};
inline constexpr QLatin1StringView ORDER_NOT_FOUND{"order_not_found"};
inline constexpr QLatin1StringView PROVIDER_NOT_CONFIGURED{"provider_not_configured"};
inline constexpr QLatin1StringView EMAIL_REQUIRED{"email_required"};
inline constexpr QLatin1StringView SERVER_ERROR{"server_error"};
inline constexpr QLatin1StringView BAD_REQUEST{"bad_request"};
// Too many new orders at once; the `message` says to wait.
inline constexpr QLatin1StringView RATE_LIMITED{"rate_limited"};

// One charge as the server sends it in `payment_charge` and `payment_update`.
struct Charge {
    QString id;
    QString product_id;
    QString method;
    QString status;
    QString qr_code_base64;
    QString copy_paste;
    QString ticket_url;
    QString expires_at;  // ISO 8601 UTC
    QString checkout_url;
    QString public_key;
    int amount_cents = 0;

    bool operator==(const Charge&) const = default;
};
QJsonObject write(const Charge& charge);
// Lenient, as a client reads: a missing or mistyped field reads empty (numbers as 12.0 read
// 12). None when the value is not an object.
std::optional<Charge> read_charge(const QJsonValue& value);

// What the card form hands over; never the card number.
struct CardPay {
    QString charge_id;
    QString token;
    QString payment_method_id;
    QString issuer_id;
    QString id_type;
    QString id_number;
    QString device_id;
};

// Client to server.
QJsonObject create(const QString& product_id, const QString& method);
QJsonObject resume(const QString& charge_id);
QJsonObject status(const QString& charge_id);
QJsonObject cancel(const QString& charge_id);
QJsonObject write(const CardPay& pay);
QJsonObject ask_offer();
QJsonObject ask_history();
QJsonObject ask_founders();

// The `charge_id` of a message, as text ("" when missing or not text).
QString charge_id_of(const QJsonObject& message);

// Server to client.
QJsonObject write_charge(const Charge& charge);
QJsonObject write_update(const Charge& charge, const QString& reason = {},
                         const QString& message = {});
// An "order_open" error names the open order; other codes leave `open` empty.
struct OpenOrder {
    QString charge_id;
    QString product_id;
    QString method;
};
QJsonObject write_error(const QString& code, const QString& message = {},
                        const OpenOrder& open = {});
OpenOrder read_open_order(const QJsonObject& error);
QJsonObject write_card_result(const QString& charge_id, const QString& status,
                              const QString& message = {});
QJsonObject write_cancel_result(const QString& charge_id, const QString& status,
                                const QString& product_id, const QString& message = {});

// One purchase of the history; text fields may be empty and the times ISO 8601 UTC.
struct PurchaseItem {
    QString id;
    QString product_id;
    QString title;
    QString status;
    QString state;  // the server's judgement now; wins over `status` when set
    QString method;
    int amount_cents = 0;
    QString created_at;
    QString paid_at;  // empty until paid
    QString expires_at;
    bool can_continue = false;
    bool paid_after_cancel = false;

    bool operator==(const PurchaseItem&) const = default;
};
QJsonObject write(const PurchaseItem& item);
std::optional<PurchaseItem> read_item(const QJsonValue& value);
QJsonObject write_history(const QList<PurchaseItem>& items);
// The items of a history answer; an `items` that is not a list reads as none.
QList<PurchaseItem> read_history(const QJsonObject& message);

// One founder of the founders' list; number 0 is "no number".
struct Founder {
    int number = 0;
    QString nickname;
    QString tier;

    bool operator==(const Founder&) const = default;
};
QJsonObject write_founders(const QList<Founder>& founders);
QList<Founder> read_founders(const QJsonObject& message);

// The founder offer: whether it is open, until when (empty: no end) and the player's own
// founder number and tier (0 and empty when the player is no founder).
struct Offer {
    bool founder_open = true;
    QString founder_until;
    int founder_number = 0;
    QString founder_tier;

    bool operator==(const Offer&) const = default;
};
QJsonObject write(const Offer& offer);
Offer read_offer(const QJsonObject& message);

}  // namespace protocol::payment
