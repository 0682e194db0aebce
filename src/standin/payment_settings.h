#pragma once

#include <QString>
#include <QtGlobal>

class QSettings;

namespace standin {

// The payment simulation's settings, section [payment]: the founder places and the offer's
// end, how long a PIX code lasts, what its copy-and-paste code names as receiver, and the
// founders' group address.
struct PaymentSettings {
    // Founder places in all; 0 is no limit.
    int founder_limit = 0;
    // The founder offer ends at this time (Unix seconds); 0 is no end.
    qint64 founder_until = 0;
    int pix_lifetime_s = 30 * 60;
    QString pix_key = QStringLiteral("pagamentos@veldor.com");
    QString merchant_name = QStringLiteral("VELDOR");
    QString merchant_city = QStringLiteral("SAO PAULO");
    // The founders' group, sent to founders with their rights; only an https address is kept.
    QString founder_group_url;

    // `founder_until` is written as an ISO 8601 UTC time stamp.
    void read(QSettings& settings);
};

}  // namespace standin
