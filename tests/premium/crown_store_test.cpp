// The wallet and the crown store through the real stand-in: the balance, the two-tap
// purchase, "USAR" on an owned title and avatar, the personalisation page's shop buttons, the
// signed-out store, and its pictures.
#include <QJsonObject>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QThread>

#include "account/account_service.h"
#include "hub/crowns_entry.h"
#include "kept_picture.h"
#include "premium/crown_store_ui.h"
#include "premium/crowns_doors.h"
#include "premium/premium_hub.h"
#include "standin_wallet_fixture.h"
#include "standin/standin_server.h"
#include "standin_account.h"
#include "ui_kit/confirm_box.h"
#include "real_time_frames.h"

namespace hub::testing {
namespace {

// Drives the crown store as a player would: it opens a panel from the hub, finds cards by object
// name, clicks them and reads back their texts. Purchases are answered by a server, so the tests
// run frames until the wallet or a card shows the result. Shared helpers do the buying and
// wearing, and both need an open store whose current tab holds the card. The time allowed for the
// second tap is measured on a clock that moves only when a test moves it.
class CrownStoreTest : public StandinWalletTest {
protected:
    void SetUp() override
    {
        // Cleared before the base set-up so that a value inherited from the environment cannot
        // answer the boxes that use() expects to find open and click itself.
        qunsetenv(ui_kit::ConfirmBox::AUTO_CONFIRM_ENV);
        StandinWalletTest::SetUp();
        // Borrowed from the player, not owned; the tests read it to see the wallet's side of a
        // purchase.
        client = &player->wallet;
        store_time = 10000;
    }
    void sign_up() { sign_up_as(QStringLiteral("loja@veldor.com"), QStringLiteral("Loja_1")); }
    premium::CrownStoreUi* store_of() const { return crowns_doors(*hub).store_panel(); }
    premium::CrownStoreUi* open_store(const QString& tab)
    {
        hub->open_store(tab);
        premium::CrownStoreUi* store = store_of();
        // The lambda reads the member at each call, so a later change to store_time is seen by a
        // store that is already open.
        if (store) store->now_ms = [this] { return store_time; };
        QApplication::processEvents();
        return store;
    }
    // Looks the button up afresh at each call and gives null when the store, its grid or the card
    // is absent. Helpers that click the result straight away need the card to be there.
    QPushButton* card_button(const QString& id) const
    {
        premium::CrownStoreUi* store = store_of();
        return store && store->grid_widget()
                   ? store->grid_widget()->findChild<QPushButton*>(QStringLiteral("StoreBtn_") + id)
                   : nullptr;
    }
    QString card_text(const QString& id) const
    {
        QPushButton* b = card_button(id);
        // A placeholder instead of a null dereference, so a missing card shows up as a readable
        // text mismatch.
        return b ? b->text() : QStringLiteral("<missing>");
    }
    ui_kit::ConfirmBox* confirm() const
    {
        // Boxes already answered can still be children of the window, so they are passed over and
        // only one still waiting is returned.
        for (auto* box : window->findChildren<ui_kit::ConfirmBox*>())
            if (!box->answered_already()) return box;
        return nullptr;
    }
    // The clock stands still between the two clicks, so the second always falls inside the
    // confirmation time. The balance must cover the price. Ownership is awaited first and the
    // card's label second, since the wallet and the panel are checked separately. A failed ASSERT
    // here leaves only this helper, and the calling test goes on.
    void buy(const QString& id)
    {
        card_button(id)->click();
        card_button(id)->click();
        ASSERT_TRUE(frames_until([&] { return client->owned(id); }));
        ASSERT_TRUE(frames_until([&] { return card_text(id) == "USAR"; }));
    }
    // Works on a card that reads "USAR": the same button that bought the item now opens a confirm
    // box, and nothing is worn until its yes button is clicked.
    void use(const QString& id)
    {
        card_button(id)->click();
        ui_kit::ConfirmBox* box = confirm();
        ASSERT_NE(box, nullptr);
        box->yes_button()->click();
        QApplication::processEvents();
        // A second pass for events that the first one may have queued.
        QApplication::processEvents();
    }

    player::Wallet* client = nullptr;
    qint64 store_time = 0;
};

TEST(CrownAmounts, AreWrittenWithAPointEveryThreeDigits)
{
    // The values sit on both sides of the grouping: 999 takes no point, 1500 takes one and 1000000
    // takes two. The minus sign is not counted as a digit, so -1500 gives "-1.500".
    const std::pair<qint64, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1500, "1.500"}, {10000, "10.000"}, {1000000, "1.000.000"},
        {-1500, "-1.500"}, {-7, "-7"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(premium::CrownStoreUi::amount(n), text) << n;
}

TEST_F(CrownStoreTest, ATwoTapPurchaseThenUsarWearsTheTitle)
{
    sign_up();
    premium::CrownStoreUi* store = open_store(QStringLiteral("title"));
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->is_open());
    EXPECT_EQ(store->balance_text(), "1.500 COROAS");
    EXPECT_EQ(card_text("estrategista"), "COMPRAR");
    EXPECT_EQ(card_text("imperador"), "COMPRAR");
    EXPECT_NE(store->grid_widget()->findChild<QLabel*>(QStringLiteral("StoreNote")), nullptr);

    // A first tap asks again; a tap on another card moves the question there.
    card_button("estrategista")->click();
    EXPECT_EQ(store->message_text(),
              QString::fromUtf8("Toque de novo para confirmar a compra de \"Estrategista\"."));
    EXPECT_EQ(card_text("estrategista"), "CONFIRMAR 300");
    card_button("mestre_tatico")->click();
    EXPECT_EQ(card_text("estrategista"), "COMPRAR");
    EXPECT_EQ(card_text("mestre_tatico"), "CONFIRMAR 500");
    // Too late: the second tap starts a new question instead of buying.
    store_time += premium::CrownStoreUi::CONFIRM_MS + 1;
    // The clock now stands one millisecond past the limit, so this tap counts as a first one. The
    // question stays on the same card, which is why confirm_id still names it while nothing is
    // owned.
    card_button("mestre_tatico")->click();
    EXPECT_EQ(store->confirm_id(), "mestre_tatico");
    EXPECT_FALSE(client->owned("mestre_tatico"));

    // The first click takes the question away from the other card and the second confirms it, with
    // no time passing in between.
    card_button("estrategista")->click();
    card_button("estrategista")->click();
    // Read before any frames run, so this is the text shown while the answer is still awaited.
    EXPECT_EQ(store->message_text(), QString::fromUtf8("Comprando…"));
    ASSERT_TRUE(frames_until([&] { return card_text("estrategista") == "USAR"; }));
    EXPECT_EQ(store->message_text(),
              QString::fromUtf8("Comprado! \"Estrategista\" é seu para sempre — toque em USAR."));
    // 1500 less the 300 just paid leaves 1200. The card that lacks 300 therefore costs 1500, which
    // the opening balance covered exactly, and so it read "COMPRAR" until this purchase.
    EXPECT_EQ(store->balance_text(), "1.200 COROAS");
    // 1500 crowns no longer reach the emperor.
    EXPECT_EQ(card_text("imperador"), "FALTAM 300");
    EXPECT_FALSE(card_button("imperador")->isEnabled());

    use(QStringLiteral("estrategista"));
    EXPECT_EQ(hub->current_title(), "estrategista");
    EXPECT_EQ(store->message_text(),
              QString::fromUtf8("Pronto: \"Estrategista\" agora aparece no seu perfil."));
    EXPECT_EQ(card_text("estrategista"), "EM USO");
    EXPECT_FALSE(card_button("estrategista")->isEnabled());
}

TEST_F(CrownStoreTest, UsarOnAnAvatarReplacesTheInspectedOne)
{
    sign_up();
    open_store(QStringLiteral("avatar"));
    ASSERT_NE(card_button("av_cavalo_dourado"), nullptr);
    EXPECT_NE(store_of()->grid_widget()->findChild<QWidget*>(
                  QStringLiteral("StoreAvatar_av_cavalo_dourado")),
              nullptr);
    buy(QStringLiteral("av_cavalo_dourado"));
    // Set after the purchase and before the use, so that the inspected avatar differs from the one
    // about to be worn.
    hub->set_inspected_avatar(QStringLiteral("archer"));
    use(QStringLiteral("av_cavalo_dourado"));
    // The stale inspected avatar gives way to the one now worn.
    EXPECT_EQ(hub->inspected_avatar(), "av_cavalo_dourado");
    EXPECT_EQ(player->look.avatar(), "av_cavalo_dourado");
    EXPECT_EQ(store_of()->message_text(),
              QString::fromUtf8("Pronto: \"Cavalo Dourado\" agora é o seu avatar."));
    EXPECT_EQ(card_text("av_cavalo_dourado"), "EM USO");
    // The condition is never true, so this simply lets frames run before the picture is taken.
    frames_until([] { return false; }, 30);
    grab(QStringLiteral("crown_store_avatars"));
}

TEST_F(CrownStoreTest, ThePersonalisationPageLeadsToTheStoreAndShowsWhatWasBought)
{
    sign_up();
    hub->open_premium(QStringLiteral("personalize"));
    QApplication::processEvents();
    ::premium::PremiumHub* premium = hub->premium_hub();
    ASSERT_NE(premium, nullptr);
    // Absent before the purchase; the same lookup at the end of the test must find it.
    EXPECT_EQ(premium->column()->findChild<QWidget*>(QStringLiteral("Title_estrategista")), nullptr);
    auto* shop_frames =
        premium->column()->findChild<QPushButton*>(QStringLiteral("PersonalizeShopFrames"));
    ASSERT_NE(shop_frames, nullptr);
    shop_frames->click();
    QApplication::processEvents();
    ASSERT_NE(store_of(), nullptr);
    EXPECT_EQ(store_of()->tab(), "frame");
    store_of()->close();

    auto* shop_titles =
        premium->column()->findChild<QPushButton*>(QStringLiteral("PersonalizeShopTitles"));
    ASSERT_NE(shop_titles, nullptr);
    shop_titles->click();
    QApplication::processEvents();
    // This store was opened by the page's button and not by open_store(), so it has to be given
    // the test's clock here, before buy() taps twice.
    store_of()->now_ms = [this] { return store_time; };
    EXPECT_EQ(store_of()->tab(), "title");
    buy(QStringLiteral("estrategista"));
    store_of()->close();
    // The page was built before the purchase, so it is rebuilt before the bought title is looked
    // for.
    premium->_rebuild();
    QApplication::processEvents();
    EXPECT_NE(premium->column()->findChild<QWidget*>(QStringLiteral("Title_estrategista")), nullptr);
}

TEST_F(CrownStoreTest, ItLooksAsKept)
{
    sign_up();
    premium::CrownStoreUi* store = open_store(QStringLiteral("avatar"));
    ASSERT_NE(store, nullptr);
    // Both the store and the crowns states must have arrived, or a late answer could overwrite the
    // fixed ones set below.
    ASSERT_TRUE(frames_until([&] { return client->store_available() && client->available(); }));
    // The answers to the sign-in's own requests come too; they settle first.
    frames_until([] { return false; }, 150);
    // Fixed states over the server's, so the pictures stay the same: one avatar owned, one
    // pending its second tap, the rest to buy or out of reach.
    client->receive(QJsonObject{{"type", "crowns_state"}, {"available", true}, {"balance", 1800}});
    player->own({QStringLiteral("av_cavalo_dourado")});
    // One click only, so the card stays at its question and the picture shows it pending.
    card_button("av_rainha_marmore")->click();
    frames_until([] { return false; }, 30);
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_PREMIUM_REFERENCES), {480, 270}};
    EXPECT_TRUE(kept.matches(grab(QStringLiteral("store_avatars_wide")), QStringLiteral("store_avatars_wide")));

    // A narrow window: one column of cards, two rows of tabs, the bare balance.
    resize(460, 860);
    store->set_tab(QStringLiteral("title"));
    frames_until([] { return false; }, 30);
    EXPECT_EQ(store->balance_text(), "1.800");
    // 230 by 430 is half of the 460 by 860 window in each direction.
    const test_render::KeptPicture kept_tall{QStringLiteral(VELDOR_PREMIUM_REFERENCES), {230, 430}};
    EXPECT_TRUE(kept_tall.matches(grab(QStringLiteral("store_titles_narrow")), QStringLiteral("store_titles_narrow")));
}

TEST_F(CrownStoreTest, SignedOutTheStoreAsksForAnAccount)
{
    // Opened without sign_up(), so there is no account behind the store.
    premium::CrownStoreUi* store = open_store(QStringLiteral("title"));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->balance_text(), "ENTRE NA SUA CONTA");
    auto* info = store->grid_widget()->findChild<QLabel*>(QStringLiteral("StoreInfo"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->text(), "Entre na sua conta para comprar com Coroas.");
    // The grid holds the notice instead of the cards, so the lookup finds no button at all, not
    // merely a disabled one.
    EXPECT_EQ(card_button("estrategista"), nullptr);
}

}  // namespace
}  // namespace hub::testing
