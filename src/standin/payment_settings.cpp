/*
 * Fills the payment settings from a QSettings source, reading each key on its own. For most keys
 * an absent one keeps the value the struct already holds, while one that is present but unusable
 * falls back to 0 or empty text.
 */
#include "standin/payment_settings.h"

#include <QDateTime>
#include <QSettings>
#include <QUrl>

#include "standin/log.h"

namespace standin {

void PaymentSettings::read(QSettings& s)
{
    if (s.contains("payment/founder_limit"))
        founder_limit = std::max(0, s.value("payment/founder_limit").toInt());
    // Only the first 19 characters are parsed, the date and time to the second, so a trailing zone
    // mark is dropped and the rest is taken as UTC. Empty or unreadable text gives 0, no end.
    if (s.contains("payment/founder_until")) {
        const QString text = s.value("payment/founder_until").toString().trimmed();
        QDateTime t = QDateTime::fromString(text.left(19), Qt::ISODate);
        t.setTimeSpec(Qt::UTC);
        founder_until = text.isEmpty() || !t.isValid() ? 0 : t.toSecsSinceEpoch();
    }
    // Absent, zero, negative or non-numeric minutes keep the current lifetime; 45 gives 2700
    // seconds.
    if (const int minutes = s.value("payment/pix_minutes", 0).toInt(); minutes > 0)
        pix_lifetime_s = minutes * 60;
    pix_key = s.value("payment/pix_key", pix_key).toString().trimmed();
    merchant_name = s.value("payment/merchant_name", merchant_name).toString().trimmed();
    merchant_city = s.value("payment/merchant_city", merchant_city).toString().trimmed();
    // The [payment] key wins when both sections have one.
    const QString group_key = s.contains("payment/founder_group_url")
                                  ? QStringLiteral("payment/founder_group_url")
                                  : QStringLiteral("payments/founder_group_url");
    if (s.contains(group_key)) {
        const QString text = s.value(group_key).toString().trimmed();
        const QUrl url(text, QUrl::StrictMode);
        // The game opens the group only over https; anything else is no address at all.
        founder_group_url = text.startsWith(QLatin1String("https://")) && url.isValid() &&
                                    !url.host().isEmpty()
                                ? text
                                : QString();
        if (!text.isEmpty() && founder_group_url.isEmpty())
            qCWarning(standin_log) << "founder_group_url ignored: it must be an https address";
    }
}

}  // namespace standin
