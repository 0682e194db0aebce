/*
 * Buys from the crown store over a signed-in player's link and reads the results back as that
 * player's client would. Each purchase is checked in two places, the crown balance and the owned
 * list, and a refused one must leave both as they were. The sums rest on the starting balance that
 * SetUp fixes. The first test is a single chain in which buying, buying again, wearing and
 * restarting each build on the step before.
 */
#include <gtest/gtest.h>

#include <QJsonArray>

#include "server_fixture.h"

// The stand-in's crowns and crown store: the balance a new account starts with, purchases
// checked against the catalog's price and the stored balance, the owned list after a restart,
// and store looks accepted only once owned.
namespace standin_test {
namespace {

class CrownShop : public ServerFixture {
protected:
    void SetUp() override
    {
        // Has to be set before the base SetUp, which brings up the server with this configuration.
        // The fixed 1000 is what the balances below are worked out from.
        tune = [](standin::StandinConfig& c) { c.crowns_start = 1000; };
        ServerFixture::SetUp();
    }
    // A reply without an `owned` list gives an empty one too, so an empty result alone does not
    // prove that the store answered.
    static QStringList owned(const QJsonObject& state)
    {
        QStringList out;
        for (const QJsonValue& v : state.value("owned").toArray()) out << v.toString();
        return out;
    }
};

TEST_F(CrownShop, APurchaseSpendsTheCatalogPriceOnceAndTheItemStaysOwned)
{
    auto ws = account(QStringLiteral("coroas@exemplo.com"), QStringLiteral("Coroas_1"));
    const QJsonObject crowns = ws->ask({{"type", "crowns_get"}}, "crowns_state");
    EXPECT_TRUE(crowns.value("available").toBool());
    EXPECT_EQ(crowns.value("balance").toInt(), 1000);
    const QJsonObject store = ws->ask({{"type", "store_get"}}, "store_state");
    EXPECT_TRUE(store.value("available").toBool());
    EXPECT_TRUE(owned(store).isEmpty());

    // "estrategista" costs 300 in the catalog; a price sent along is ignored.
    const QJsonObject bought = ws->ask(
        {{"type", "store_buy"}, {"item", "estrategista"}, {"price", 1}}, "store_bought");
    EXPECT_EQ(text(bought, "item"), "estrategista");
    // 1000 less 300 is 700; had the price sent by the client counted, 999 would be left.
    EXPECT_EQ(bought.value("balance").toInt(), 700);
    // The new store state follows a purchase unasked, so it is waited for and not requested.
    EXPECT_EQ(owned(ws->wait("store_state")), QStringList{"estrategista"});

    // A second purchase of the same item is refused before any crowns are taken: the balance stays
    // at 700 and does not drop to 400.
    const QJsonObject again = ws->ask({{"type", "store_buy"}, {"item", "estrategista"}}, "store_error");
    EXPECT_EQ(text(again, "message"), QString::fromUtf8("Você já tem este item."));
    EXPECT_EQ(ws->ask({{"type", "crowns_get"}}, "crowns_state").value("balance").toInt(), 700);

    // The wearing check follows the owned list.
    ws->ask({{"type", "acct_set_cosmetics"}, {"title", "estrategista"}}, "acct_cosmetics_saved");
    // This title was never bought, while the one saved just above was, so ownership is what
    // separates the two.
    const QJsonObject refused =
        ws->ask({{"type", "acct_set_cosmetics"}, {"title", "imperador"}}, "acct_cosmetics_error");
    EXPECT_EQ(text(refused, "code"), "not_owned");

    // The link is dropped before its server goes down. Afterwards a new sign-in and a new link are
    // needed, so the list and the balance below come from what was stored.
    ws.reset();
    restart();
    const auto session = sign_in(QStringLiteral("coroas@exemplo.com"));
    ws = link();
    ws->ask({{"type", "acct_auth"}, {"access_token", text(session.body, "access_token")}}, "acct_state");
    EXPECT_EQ(owned(ws->ask({{"type", "store_get"}}, "store_state")), QStringList{"estrategista"});
    EXPECT_EQ(ws->ask({{"type", "crowns_get"}}, "crowns_state").value("balance").toInt(), 700);
}

TEST_F(CrownShop, RefusedPurchasesSpendNothing)
{
    auto ws = account(QStringLiteral("recusa@exemplo.com"), QStringLiteral("Recusa_1"));
    // The item is a JSON value, so that a number can be sent where an id belongs.
    struct Case {
        QJsonValue item;
        const char* message;
    };
    // An item that exists but is not sold for crowns gets the same answer as an unknown one.
    const Case cases[] = {
        {QStringLiteral("m_chama_eterna"), "Coroas insuficientes."},  // 10000
        {QStringLiteral("nao_existe"), "Item não encontrado na loja."},
        {QStringLiteral("fundador"), "Item não encontrado na loja."},  // not sold for crowns
        {42, "Item inválido."},
    };
    for (const Case& c : cases) {
        const QJsonObject refused = ws->ask({{"type", "store_buy"}, {"item", c.item}}, "store_error");
        EXPECT_EQ(text(refused, "message"), QString::fromUtf8(c.message)) << c.message;
    }
    EXPECT_EQ(ws->ask({{"type", "crowns_get"}}, "crowns_state").value("balance").toInt(), 1000);
    EXPECT_TRUE(owned(ws->ask({{"type", "store_get"}}, "store_state")).isEmpty());

    // Without a profile there is no wallet to spend from.
    auto nameless = account(QStringLiteral("semnome2@exemplo.com"));
    // The item costs less than the starting balance, so the refusal is about the missing profile
    // and not the price.
    const QJsonObject no_profile =
        nameless->ask({{"type", "store_buy"}, {"item", "estrategista"}}, "store_error");
    EXPECT_EQ(text(no_profile, "message"),
              QString::fromUtf8("Entre na sua conta para comprar com Coroas."));
}

}  // namespace
}  // namespace standin_test
