/*
 * Builds Portuguese price and duration texts from what the monetization catalog gives for a
 * product id.
 */
#include "premium/payment_texts.h"

#include "monetization/monetization_catalog.h"

namespace premium {

namespace cat = monetization;

QString PaymentTexts::product_name(const QString& product_id)
{
    return cat::product(product_id).display_name();
}

QString PaymentTexts::extent(const QString& product_id)
{
    const cat::Product p = cat::product(product_id);
    if (!p.is_club()) return QStringLiteral("PAGAMENTO ÚNICO");
    // Tested before the day count is written out: 365 days or more read as one year, so 400 gives
    // "1 ANO DE CLUB" while 30 gives "30 DIAS DE CLUB".
    if (p.club_days >= 365) return QStringLiteral("1 ANO DE CLUB");
    return QStringLiteral("%1 DIAS DE CLUB").arg(p.club_days);
}

QString PaymentTexts::price_line(const QString& product_id, const QString& method)
{
    const QString pix = cat::pix_price(product_id);
    const QString card = cat::planned_price(product_id);
    if (method == u"pix") return pix + QStringLiteral(" NO PIX · ") + extent(product_id);
    if (method == u"card") return card + QStringLiteral(" NO CARTÃO · ") + extent(product_id);
    // A method other than the two exact lower-case names ends here, an unknown one too.
    return QStringLiteral("%1 no PIX  ·  %2 no cartão").arg(pix, card);
}

QString PaymentTexts::mock_price_line(const QString& product_id)
{
    QString line = cat::charge_price(product_id);
    if (product_id.startsWith(u"club")) line += QStringLiteral(" / MÊS");
    return line + QStringLiteral(" · MODO TESTE");
}

}  // namespace premium
