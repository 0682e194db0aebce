#pragma once

#include <QString>

namespace monetization {

class MonetizationState;

// The purchase of the test payment mode: it only switches the test state's flags.
class PaymentGateway {
public:
    struct Result {
        bool ok = false;
        bool mock = true;
        QString error;   // "", "unknown_product" or "method_disabled"
        QString status;  // "paid" or "error"
        QString method;  // empty on a "method_disabled" result
    };

    explicit PaymentGateway(MonetizationState* state) : _state(state) {}

    Result complete(const QString& product_id, const QString& method) const;

private:
    MonetizationState* _state;
};

}  // namespace monetization
