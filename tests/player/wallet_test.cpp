// The wallet as the channel of the crowns and store families on a game session: what it asks
// when an account signs in, the store state that replaces the owned items, a sign-out that
// empties them, and the answers to a purchase.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QSignalSpy>

#include "look_account.h"
#include "online/session.h"
#include "player/wallet.h"

namespace {

using test_support::LookAccount;

class WalletTest : public ::testing::Test {
protected:
    void SetUp() override { wallet.setup(session, &account); }
    QStringList types_sent() const
    {
        QStringList out;
        for (const QJsonObject& m : account.sent) out << m.value("type").toString();
        return out;
    }
    void deliver(const QJsonObject& msg) { session.deliver(msg); }
    static QJsonObject store_state(const QStringList& owned)
    {
        return {{"type", "store_state"}, {"available", true},
                {"owned", QJsonArray::fromStringList(owned)}};
    }

    online::Session session;
    LookAccount account;
    player::Wallet wallet;
};

TEST_F(WalletTest, ClaimsBothFamiliesAndAsksOncePerSignedInUser)
{
    EXPECT_TRUE(wallet.offered());
    EXPECT_EQ(session.channel_for("crowns_state"), &wallet);
    EXPECT_EQ(session.channel_for("store_bought"), &wallet);
    QCoreApplication::processEvents();  // the first look at the account, after the set-up
    EXPECT_TRUE(account.sent.isEmpty());  // nobody signed in: nothing to ask
    account.sign_in_as("u1");
    EXPECT_EQ(types_sent(), (QStringList{"crowns_get", "store_get"}));
    emit account.changed();  // the same user again
    EXPECT_EQ(account.sent.size(), 2);
}

TEST_F(WalletTest, EachStoreStateReplacesTheOwnedItemsAndASignOutEmptiesThem)
{
    account.sign_in_as("u1");
    QSignalSpy store(&wallet, &player::Wallet::store_changed);
    const struct {
        QJsonObject message;
        QStringList owned;
    } steps[] = {
        {store_state({"estrategista", "av_rei_rubi"}), {"estrategista", "av_rei_rubi"}},
        {store_state({"gambito"}), {"gambito"}},
        // Anything but text in the list is not an item.
        {QJsonObject{{"type", "store_state"}, {"owned", QJsonArray{7, "emote_uau", QJsonValue()}}},
         {"emote_uau"}},
        {QJsonObject{{"type", "store_state"}, {"owned", "estrategista"}}, {}},
    };
    for (const auto& s : steps) {
        deliver(s.message);
        EXPECT_EQ(wallet.owned_items(), s.owned);
        for (const QString& id : s.owned) EXPECT_TRUE(wallet.owned(id)) << id.toStdString();
    }
    EXPECT_EQ(store.count(), 4);
    deliver(store_state({"estrategista"}));
    deliver({{"type", "crowns_state"}, {"available", true}, {"balance", 1500}});
    EXPECT_EQ(wallet.balance(), 1500);
    account.profile = false;
    emit account.changed();
    EXPECT_TRUE(wallet.owned_items().isEmpty());
    EXPECT_FALSE(wallet.owned("estrategista"));
    EXPECT_EQ(wallet.balance(), 0);
    EXPECT_FALSE(wallet.available());
    EXPECT_EQ(store.count(), 6);
    // Nothing is asked or bought without an account.
    account.sent.clear();
    wallet.request();
    wallet.buy("gambito");
    EXPECT_TRUE(account.sent.isEmpty());
}

TEST_F(WalletTest, PurchaseAnswersCarryTheItemTheBalanceAndTheReason)
{
    account.sign_in_as("u1");
    deliver({{"type", "crowns_state"}, {"available", true}, {"balance", 1500}});
    wallet.buy("estrategista");
    ASSERT_EQ(account.sent.last().value("type").toString(), "store_buy");
    EXPECT_EQ(account.sent.last().value("item").toString(), "estrategista");
    QSignalSpy results(&wallet, &player::Wallet::store_result);
    // The balance an answer carries is told to the chips alone; the panels wait for a state.
    QSignalSpy changed(&wallet, &player::Wallet::changed);
    QSignalSpy told(&wallet, &player::Wallet::balance_told);
    const struct {
        QJsonObject answer;
        bool ok;
        const char* item;
        const char* message;
        qint64 balance;
    } answers[] = {
        {{{"type", "store_bought"}, {"item", "estrategista"}, {"balance", 1200}}, true,
         "estrategista", "", 1200},
        // A purchase answer without a balance leaves it as it was.
        {{{"type", "store_bought"}, {"item", "gambito"}}, true, "gambito", "", 1200},
        {{{"type", "store_error"}, {"item", "imperador"}, {"message", "Coroas insuficientes."}},
         false, "imperador", "Coroas insuficientes.", 1200},
        {{{"type", "store_error"}, {"item", "x"}}, false, "x", "Não foi possível concluir.", 1200},
    };
    for (const auto& a : answers) {
        deliver(a.answer);
        ASSERT_FALSE(results.isEmpty());
        const QList<QVariant> r = results.takeFirst();
        EXPECT_EQ(r.at(0).toBool(), a.ok);
        EXPECT_EQ(r.at(1).toString(), a.item);
        EXPECT_EQ(r.at(2).toString(), QString::fromUtf8(a.message));
        EXPECT_EQ(wallet.balance(), a.balance);
        EXPECT_EQ(told.count(), a.answer.contains("balance") ? 1 : 0) << a.item;
        told.clear();
    }
    // A reward moves the balance too.
    deliver({{"type", "crowns_reward"}, {"balance", 1350}});
    EXPECT_EQ(wallet.balance(), 1350);
    EXPECT_EQ(told.count(), 1);
    EXPECT_EQ(changed.count(), 0);
}

// A purchase that cannot leave (the link is down) is refused at once, so the store does not
// wait on "Comprando…" for an answer that will never come.
TEST_F(WalletTest, APurchaseThatCannotBeSentIsRefusedAtOnce)
{
    account.sign_in_as("u1");
    account.link = false;
    QSignalSpy results(&wallet, &player::Wallet::store_result);
    wallet.buy("estrategista");
    ASSERT_EQ(results.size(), 1);
    EXPECT_FALSE(results[0].at(0).toBool());
    EXPECT_EQ(results[0].at(1).toString(), "estrategista");
    EXPECT_EQ(results[0].at(2).toString(), QString::fromUtf8(player::Wallet::NOT_SENT));
    EXPECT_FALSE(wallet.owned("estrategista"));
}

}  // namespace

// A creator code brought in a page address goes with the first questions of a signed-in
// account, between the crowns and the store, and is forgotten even when it could not leave.
TEST(WalletCreatorCode, GoesOnceBetweenTheTwoQuestionsAndIsForgotten)
{
    const struct {
        const char* stored;
        bool link;
        QStringList sent;
    } cases[] = {
        {"LIA10", true, {"crowns_get", "creator_set", "store_get"}},
        {"", true, {"crowns_get", "store_get"}},
        {"LIA10", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        online::Session session;
        LookAccount account;
        account.link = c.link;
        QString stored = QString::fromLatin1(c.stored);
        player::Wallet wallet;
        wallet.setup(session, &account, {[&stored] { return stored; }, [&stored] { stored.clear(); }});
        account.sign_in_as("u1");
        QStringList types;
        for (const QJsonObject& m : account.sent) types << m.value("type").toString();
        EXPECT_EQ(types, c.sent);
        if (types.contains("creator_set"))
            EXPECT_EQ(account.sent[1].value("code").toString(), "LIA10");
        EXPECT_TRUE(stored.isEmpty());
        // A later question of the same session carries no code.
        account.link = true;
        account.sent.clear();
        wallet.request();
        EXPECT_EQ(account.sent.size(), 2);
    }
}

// The chips and the panels read the state alike: absent fields at their defaults, and a
// state with a broken field as an economy switched off.
TEST_F(WalletTest, TheStateIsReadAsTheProtocolReadsIt)
{
    account.sign_in_as("u1");
    const struct {
        QJsonObject state;
        bool available;
        qint64 balance;
    } cases[] = {
        {{{"type", "crowns_state"}, {"available", true}, {"balance", 0}}, true, 0},
        {{{"type", "crowns_state"}, {"balance", 70}}, false, 70},
        {{{"type", "crowns_state"}, {"available", true}}, true, 0},
        {{{"type", "crowns_state"}, {"available", true}, {"balance", 70}, {"streak", "x"}}, false, 0},
    };
    for (const auto& c : cases) {
        deliver(c.state);
        EXPECT_EQ(wallet.available(), c.available) << c.state.size();
        EXPECT_EQ(wallet.balance(), c.balance) << c.state.size();
    }
}
