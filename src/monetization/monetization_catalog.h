#pragma once

#include <QDateTime>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <array>

// What can be bought and for how much, and whether payments are real or simulated. Pure
// functions over a fixed table; nothing is kept between calls.
namespace monetization {

struct Product {
    QLatin1StringView id;
    const char* name;        // UTF-8, shown upper-case in the payment headers
    QLatin1StringView kind;  // "one_time" (founder packs) or "pass" (Club)
    int club_days = 0;
    int test_price_cents = 0;
    int planned_price_cents = 0;  // the card price
    int pix_price_cents = 0;

    bool valid() const { return !id.isEmpty(); }
    QString display_name() const { return QString::fromUtf8(name); }
    bool is_club() const { return id.startsWith(QLatin1StringView("club")); }
};

inline constexpr QLatin1StringView FOUNDER{"founder"};
inline constexpr QLatin1StringView FOUNDER_LEGEND{"founder_legend"};
inline constexpr QLatin1StringView CLUB_MONTHLY{"club_monthly"};
inline constexpr QLatin1StringView CLUB_YEARLY{"club_yearly"};

// The PIX prices are stored, each the card price less 10 % taken up to whole reais.
inline constexpr std::array<Product, 4> PRODUCTS{{
    {FOUNDER, "PACOTE FUNDADOR", QLatin1StringView("one_time"), 90, 0, 4990, 4490},
    {FOUNDER_LEGEND, "FUNDADOR LENDÁRIO", QLatin1StringView("one_time"), 365, 0, 9990, 8990},
    {CLUB_MONTHLY, "CLUB VELDOR · MENSAL", QLatin1StringView("pass"), 30, 0, 1990, 1790},
    {CLUB_YEARLY, "CLUB VELDOR · ANUAL", QLatin1StringView("pass"), 365, 0, 14990, 13490},
}};

inline constexpr std::array<QLatin1StringView, 2> PAYMENT_METHODS{
    {QLatin1StringView("pix"), QLatin1StringView("card")}};
inline constexpr bool PAYMENT_PIX_ENABLED = true;
inline constexpr bool PAYMENT_CARD_ENABLED = true;
inline constexpr int PIX_DISCOUNT_PCT = 10;
inline constexpr int FOUNDER_CLUB_DAYS = 90;

inline constexpr QLatin1StringView MODE_REAL{"real"};
inline constexpr QLatin1StringView MODE_MOCK{"mock"};
inline constexpr char MODE_VARIABLE[] = "VELDOR_PAYMENT_MODE";
inline constexpr QLatin1StringView FLAG_REAL{"--pagamento-real"};
inline constexpr QLatin1StringView FLAG_TEST{"--pagamento-teste"};

// "real" or "mock", decided afresh: the variable, then the flags, then the build type.
QString payment_mode();
// The same rule on given inputs.
QString payment_mode_of(const QString& variable, const QStringList& arguments, bool debug_build);
bool is_mock();
bool dev_tools_enabled();
bool debug_build();

bool method_enabled(const QString& method);
QStringList enabled_methods();

// The product, or an empty one (`valid()` false) for an unknown id.
Product product(const QString& id);
int club_days(const QString& id);

// "R$ 44,90": whole reais, a comma, two digits of centavos; no thousands separator.
QString brl(qint64 cents);
// The test price in the test mode, else the card price.
QString charge_price(const QString& id);
QString planned_price(const QString& id);
QString pix_price(const QString& id);
// The PIX price over twelve months, to the nearest centavo.
QString monthly_equiv(const QString& id);

// A server time stamp read by its first 19 characters as UTC; invalid when shorter.
QDateTime utc_of(const QString& iso);
// Brasília time: three hours behind UTC, no daylight saving.
QDateTime brasilia(const QDateTime& utc);
// Day and month (DD/MM) of a time stamp in Brasília time, or "".
QString short_date(const QString& iso);

}  // namespace monetization
