/*
 * Looks up products in the fixed price table, formats centavos and time stamps for display, and
 * decides whether payments are real or simulated. Nothing is cached: is_mock() works the mode out
 * again on each call through payment_mode(), and charge_price() follows it. The price functions go
 * through product(), whose empty entry makes an unknown id come out as "R$ 0,00".
 */
#include "monetization/monetization_catalog.h"

#include <QCoreApplication>

#include "platform/shown_time.h"

namespace monetization {

bool debug_build()
{
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

// A variable holding anything but the two mode names, or nothing, falls through to the flags. With
// both flags present the real one wins, because it is tested first.
QString payment_mode_of(const QString& variable, const QStringList& arguments, bool debug)
{
    const QString v = variable.trimmed().toLower();
    if (v == MODE_REAL || v == MODE_MOCK) return v;
    // The first argument is the program.
    const QStringList user = arguments.mid(1);
    if (user.contains(FLAG_REAL)) return QString(MODE_REAL);
    if (user.contains(FLAG_TEST)) return QString(MODE_MOCK);
    return QString(debug ? MODE_MOCK : MODE_REAL);
}

QString payment_mode()
{
    return payment_mode_of(
        qEnvironmentVariable(MODE_VARIABLE),
        QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList(),
        debug_build());
}

bool is_mock()
{
    return payment_mode() == MODE_MOCK;
}

bool dev_tools_enabled()
{
    return is_mock();
}

bool method_enabled(const QString& method)
{
    if (method == PAYMENT_METHODS[0]) return PAYMENT_PIX_ENABLED;
    if (method == PAYMENT_METHODS[1]) return PAYMENT_CARD_ENABLED;
    return false;
}

QStringList enabled_methods()
{
    QStringList out;
    for (QLatin1StringView m : PAYMENT_METHODS)
        if (method_enabled(QString(m))) out << QString(m);
    return out;
}

Product product(const QString& id)
{
    for (const Product& p : PRODUCTS)
        if (p.id == id) return p;
    return Product{QLatin1StringView(), "", QLatin1StringView(), 0, 0, 0, 0};
}

int club_days(const QString& id)
{
    return product(id).club_days;
}

QString brl(qint64 cents)
{
    if (cents < 0) cents = 0;
    // The remainder is padded to two digits: 1205 splits into 12 and 05 and gives "R$ 12,05".
    return QStringLiteral("R$ %1,%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString charge_price(const QString& id)
{
    const Product p = product(id);
    return brl(is_mock() ? p.test_price_cents : p.planned_price_cents);
}

QString planned_price(const QString& id)
{
    return brl(product(id).planned_price_cents);
}

QString pix_price(const QString& id)
{
    const Product p = product(id);
    return brl(p.pix_price_cents > 0 ? p.pix_price_cents : p.planned_price_cents);
}

// Doubling the price and adding 12 before the division by 24 rounds a twelfth to the nearest:
// 13490 gives 26992 / 24 = 1124, shown as "R$ 11,24".
QString monthly_equiv(const QString& id)
{
    // Half a centavo goes up.
    return brl((qint64(product(id).pix_price_cents) * 2 + 12) / 24);
}

QDateTime utc_of(const QString& iso)
{
    if (iso.size() < 19) return {};
    QDateTime t = QDateTime::fromString(iso.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!t.isValid()) return {};
    // fromString read the digits as local time; this relabels them as UTC without moving the clock
    // reading.
    t.setTimeSpec(Qt::UTC);
    return t;
}

QDateTime brasilia(const QDateTime& utc)
{
    return platform::shown_time(utc);
}

QString short_date(const QString& iso)
{
    if (iso.size() < 10) return {};
    // A stamp without a full time cannot be shifted between zones, so day and month are cut
    // straight from the text.
    if (iso.size() < 19) return iso.mid(8, 2) + u'/' + iso.mid(5, 2);
    QDateTime t = utc_of(iso);
    if (!t.isValid()) return {};
    QString rest = iso.mid(19);
    if (rest.startsWith(u'.')) {
        qsizetype i = 1;
        while (i < rest.size() && rest.at(i).isDigit()) ++i;
        rest = rest.mid(i);
    }
    if (rest.size() >= 6 && (rest.startsWith(u'+') || rest.startsWith(u'-'))) {
        // The offset is taken off to reach UTC before the shift to Brasília: 01:30 at +02:00 is
        // 23:30 UTC of the day before, so the day shown can differ from the one in the text.
        const int offset = rest.mid(1, 2).toInt() * 3600 + rest.mid(4, 2).toInt() * 60;
        t = t.addSecs(rest.startsWith(u'+') ? -offset : offset);
    }
    return brasilia(t).toString(QStringLiteral("dd/MM"));
}

}  // namespace monetization
