#pragma once

#include <QString>

namespace premium {

// The payment modals' words that depend on the product, the method and the clock.
class PaymentTexts {
public:
    PaymentTexts() = delete;

    static QString product_name(const QString& product_id);
    // No method: both prices; "pix" or "card": that price and what it buys.
    static QString price_line(const QString& product_id, const QString& method);
    // "PAGAMENTO ÚNICO", "30 DIAS DE CLUB" or "1 ANO DE CLUB".
    static QString extent(const QString& product_id);
    // The test modal's price line: the charge price, " / MÊS" for a Club pass, the test mark.
    static QString mock_price_line(const QString& product_id);
};

}  // namespace premium
