/*
 * Completes a simulated purchase by checking the method and the product, then switching the
 * matching flags in the test state, which itself refuses outside the test mode.
 */
#include "monetization/payment_gateway.h"

#include "monetization/monetization_catalog.h"
#include "monetization/monetization_state.h"

namespace monetization {

PaymentGateway::Result PaymentGateway::complete(const QString& product_id,
                                                const QString& method) const
{
    Result r;
    if (!method_enabled(method)) {
        r.mock = is_mock();
        r.error = QStringLiteral("method_disabled");
        r.status = QStringLiteral("error");
        return r;
    }
    r.method = method;
    // The state has the last word: without one, or when it refuses, a known product ends with
    // status "error" and an empty error text.
    if (_state && product(product_id).valid())
        r.ok = product(product_id).is_club() ? _state->mock_activate_club()
                                             : _state->mock_activate_founder();
    if (!product(product_id).valid()) r.error = QStringLiteral("unknown_product");
    r.status = r.ok ? QStringLiteral("paid") : QStringLiteral("error");
    return r;
}

}  // namespace monetization
