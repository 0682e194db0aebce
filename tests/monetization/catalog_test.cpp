#include <gtest/gtest.h>

#include <QStringList>

#include "monetization/monetization_catalog.h"

namespace {

using namespace monetization;

// Each test says which mode it runs in.
struct Mode {
    explicit Mode(const char* value) { qputenv(MODE_VARIABLE, value); }
    ~Mode() { qunsetenv(MODE_VARIABLE); }
};

TEST(PaymentMode, TheVariableThenTheFlagsThenTheBuildDecide)
{
    const QStringList none{"veldor"};
    const QStringList test{"veldor", "--pagamento-teste"};
    const QStringList real{"veldor", "--pagamento-real"};
    const QStringList both{"veldor", "--pagamento-teste", "--pagamento-real"};
    struct Case {
        const char* variable;
        QStringList arguments;
        bool debug;
        const char* mode;
    } cases[] = {
        {"  Mock ", real, false, "mock"},
        {"REAL", test, true, "real"},
        {"teste", none, false, "real"},  // an unknown word is ignored
        {"", none, true, "mock"},
        {"", test, false, "mock"},
        {"", real, true, "real"},
        {"", both, true, "real"},
        {"", {"--pagamento-teste"}, false, "real"},  // the program's own name is no flag
    };
    for (const Case& c : cases)
        EXPECT_EQ(payment_mode_of(QString::fromLatin1(c.variable), c.arguments, c.debug),
                  QLatin1String(c.mode))
            << c.variable << " " << c.arguments.join(' ').toStdString();
}

TEST(PaymentMode, TheVariableIsReadAtEveryCall)
{
    {
        Mode m("mock");
        EXPECT_TRUE(is_mock());
        EXPECT_TRUE(dev_tools_enabled());
    }
    Mode m("real");
    EXPECT_FALSE(is_mock());
    EXPECT_FALSE(dev_tools_enabled());
}

TEST(Catalog, EveryProductWithItsPricesDaysAndTexts)
{
    Mode m("real");
    struct Case {
        const char* id;
        const char* name;
        int days;
        bool club;
        const char* card;
        const char* pix;
        const char* monthly;
    } cases[] = {
        {"founder", "PACOTE FUNDADOR", 90, false, "R$ 49,90", "R$ 44,90", "R$ 3,74"},
        {"founder_legend", "FUNDADOR LENDÁRIO", 365, false, "R$ 99,90", "R$ 89,90", "R$ 7,49"},
        {"club_monthly", "CLUB VELDOR · MENSAL", 30, true, "R$ 19,90", "R$ 17,90", "R$ 1,49"},
        {"club_yearly", "CLUB VELDOR · ANUAL", 365, true, "R$ 149,90", "R$ 134,90", "R$ 11,24"},
        {"founder_gold", "", 0, false, "R$ 0,00", "R$ 0,00", "R$ 0,00"},
    };
    for (const Case& c : cases) {
        const Product p = product(QString::fromLatin1(c.id));
        EXPECT_EQ(p.display_name(), QString::fromUtf8(c.name)) << c.id;
        EXPECT_EQ(club_days(QString::fromLatin1(c.id)), c.days) << c.id;
        EXPECT_EQ(p.is_club(), c.club) << c.id;
        EXPECT_EQ(planned_price(QString::fromLatin1(c.id)), QLatin1String(c.card)) << c.id;
        EXPECT_EQ(charge_price(QString::fromLatin1(c.id)), QLatin1String(c.card)) << c.id;
        EXPECT_EQ(pix_price(QString::fromLatin1(c.id)), QLatin1String(c.pix)) << c.id;
        EXPECT_EQ(monthly_equiv(QString::fromLatin1(c.id)), QLatin1String(c.monthly)) << c.id;
    }
    EXPECT_EQ(product(QStringLiteral("founder")).kind, QLatin1String("one_time"));
    EXPECT_EQ(product(QStringLiteral("club_yearly")).kind, QLatin1String("pass"));
    EXPECT_FALSE(product(QStringLiteral("nada")).valid());
}

TEST(Catalog, TheTestModeChargesNothingButShowsTheSamePixPrice)
{
    Mode m("mock");
    EXPECT_EQ(charge_price(QStringLiteral("founder")), QStringLiteral("R$ 0,00"));
    EXPECT_EQ(pix_price(QStringLiteral("founder")), QStringLiteral("R$ 44,90"));
    EXPECT_EQ(planned_price(QStringLiteral("founder")), QStringLiteral("R$ 49,90"));
}

TEST(Catalog, MethodsInTheirOrderAndNoOther)
{
    EXPECT_EQ(enabled_methods(), (QStringList{"pix", "card"}));
    for (const char* m : {"pix", "card"}) EXPECT_TRUE(method_enabled(QString::fromLatin1(m)));
    for (const char* m : {"boleto", "", "PIX"})
        EXPECT_FALSE(method_enabled(QString::fromLatin1(m)));
}

TEST(Formats, MoneyAndShortDates)
{
    const std::pair<qint64, const char*> money[] = {{4490, "R$ 44,90"},
                                                    {5, "R$ 0,05"},
                                                    {0, "R$ 0,00"},
                                                    {100000, "R$ 1000,00"},
                                                    {-3, "R$ 0,00"}};
    for (const auto& [cents, text] : money) EXPECT_EQ(brl(cents), QLatin1String(text)) << cents;
    const std::pair<const char*, const char*> dates[] = {
        {"2026-03-01T01:30:00Z", "28/02"}, {"2026-03-01T01:30:00.123-03:00", "01/03"},
        {"2026-05-10", "10/05"},           {"2026-05", ""},
        {"2026-05-10T02:00:00Z", "09/05"}, {"2026-05-10T02:00:00+02:00", "09/05"},
        {"2026-12-31T23:59:59", "31/12"},  {"2027-01-01T02:59:59Z", "31/12"},
        {"nada-de-data-aqui-xx", ""},
    };
    for (const auto& [iso, text] : dates)
        EXPECT_EQ(short_date(QString::fromLatin1(iso)), QLatin1String(text)) << iso;
}

}  // namespace

#include "monetization/web_address.h"

namespace {

TEST(WebAddress, HttpsAnywhereAndPlainHttpOnlyAtTheLocalStandIn)
{
    const QString standin = QStringLiteral("ws://127.0.0.1:18080");
    const std::pair<const char*, bool> cases[] = {
        {"https://www.mercadopago.com.br/checkout?x=1", true},
        {"  https://chat.whatsapp.com/abc", true},
        {"http://127.0.0.1:18080/standin/checkout?charge=ch1&token=t", true},
        {"http://127.0.0.1:18081/standin/checkout", false},  // another port
        {"http://localhost:18080/standin/checkout", false},  // another origin name
        {"http://192.168.0.7:18080/standin/checkout", false},
        {"http://exemplo.com:18080/", false},
        {"http://user:senha@127.0.0.1:18080/", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const auto& [address, ok] : cases)
        EXPECT_EQ(monetization::may_open_address(QString::fromLatin1(address), standin), ok)
            << address;
    // A stand-in listening elsewhere than loopback gets no exception.
    EXPECT_FALSE(monetization::may_open_address(QStringLiteral("http://10.0.0.2:18080/x"),
                                                QStringLiteral("ws://10.0.0.2:18080")));
    EXPECT_FALSE(monetization::may_open_address(QStringLiteral("http://127.0.0.1:18080/x"), {}));
}

}  // namespace
