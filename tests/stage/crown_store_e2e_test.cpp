// The crown store through the whole program against the real stand-in: two taps on the
// rendered card buy the item at the server's price, the balance falls on both sides, the
// message says so, and the item is owned and can be worn.
#include <QPushButton>

#include "economy/crown_store_catalog.h"
#include "hub/crowns_entry.h"
#include "premium/crown_store_ui.h"
#include "premium/crowns_doors.h"
#include "hub/main_hub.h"
#include "hub/notice_modal.h"
#include "player/wallet.h"
#include "standin_stage_fixture.h"
#include "ui_kit/confirm_box.h"

namespace stage::testing {
namespace {

constexpr int START = 1500;

// Brings each test to a signed-in new account that holds START crowns, with the first notice
// already dismissed so that it doesn't stand over the home.
class CrownStoreOnStage : public StandinStageTest {
protected:
    void SetUp() override
    {
        // Cleared before the stage is built, because the test finds the confirm box and presses
        // its yes button itself.
        qunsetenv(ui_kit::ConfirmBox::AUTO_CONFIRM_ENV);
        StandinStageTest::SetUp();
        // Has to come before the sign-up: the wait below expects the new account's wallet to reach
        // exactly this balance.
        server->game().shop().start_balance = START;
        client->account->sign_up(QStringLiteral("loja@veldor.test"), QStringLiteral("segredo123"),
                                QStringLiteral("Loja_1"));
        ASSERT_TRUE(frames_until([&] { return client->account->has_profile(); }));
        ASSERT_TRUE(frames_until([&] { return client->wallet->balance() == START; }));
        // A new account is offered its first rival; the player skips it.
        ASSERT_TRUE(frames_until([&] { return !stage->hub->notice_title().isEmpty(); }));
        click(stage->hub->notice_modal()->ok_button());
        ASSERT_TRUE(frames_until([&] { return stage->hub->notice_title().isEmpty(); }));
    }
    // Looks the button up by object name on every call, so the test holds no pointer from one step
    // to the next. Gives null while there is no store, no grid or no card for the id.
    QPushButton* card_button(const QString& id) const
    {
        premium::CrownStoreUi* store = hub::crowns_doors(*stage->hub).store_panel();
        return store && store->grid_widget() ? store->grid_widget()->findChild<QPushButton*>(
                                                   QStringLiteral("StoreBtn_") + id)
                                             : nullptr;
    }
    // The placeholder lets the waits poll before the card exists, and it shows up in a failed
    // comparison instead of a null dereference.
    QString card_text(const QString& id) const
    {
        QPushButton* b = card_button(id);
        return b ? b->text() : QStringLiteral("<missing>");
    }
    // Passes over boxes that were already answered but are still among the stage's children, as
    // the one from the first case may be. Null when none is waiting.
    ui_kit::ConfirmBox* confirm_box() const
    {
        for (auto* box : stage->findChildren<ui_kit::ConfirmBox*>())
            if (!box->answered_already() && box->isVisible()) return box;
        return nullptr;
    }
};

TEST_F(CrownStoreOnStage, TwoTapsBuyAtTheServersPriceAndTheItemIsOwnedAndWorn)
{
    const QString user = client->account->user_id();
    struct Case {
        const char* item;
        bool over_personalisation;  // the store opened over the premium personalisation page
    };
    // The cases share one account, so the second starts from 1500 less the first item's price, and
    // its own price must still fit in what is left.
    const Case cases[] = {{"estrategista", false}, {"mestre_tatico", true}};
    int balance = START;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const QString id = QString::fromLatin1(c.item);
        const auto item = economy::CrownStoreCatalog::item(id);
        ASSERT_TRUE(item.valid());
        ASSERT_LE(item.price, balance);
        if (c.over_personalisation) stage->hub->open_premium(QStringLiteral("personalize"));
        stage->hub->open_store(QStringLiteral("title"));
        ASSERT_TRUE(frames_until([&] { return card_text(id) == "COMPRAR"; }));
        premium::CrownStoreUi* store = hub::crowns_doors(*stage->hub).store_panel();

        // The first tap only arms the card: its text changes to the confirmation with the price,
        // while ownership and the server's balance stay as they were.
        click(card_button(id));
        EXPECT_EQ(card_text(id), QStringLiteral("CONFIRMAR ") + premium::CrownStoreUi::amount(item.price));
        EXPECT_FALSE(client->wallet->owned(id));
        EXPECT_EQ(server->game().shop().balance(user), balance);
        click(card_button(id));
        // Once the card says USAR there is no further waiting, so the checks below need the server
        // and the client's wallet to have settled by then.
        ASSERT_TRUE(frames_until([&] { return card_text(id) == "USAR"; }))
            << store->message_text().toStdString();
        balance -= item.price;
        EXPECT_EQ(store->message_text(),
                  QStringLiteral("Comprado! \"%1\" é seu para sempre — toque em USAR.")
                      .arg(item.name.toString()));
        EXPECT_EQ(server->game().shop().balance(user), balance);
        EXPECT_TRUE(server->game().shop().owned(user).contains(id));
        EXPECT_TRUE(client->wallet->owned(id));
        EXPECT_EQ(client->wallet->balance(), balance);
        EXPECT_EQ(store->balance_text(), premium::CrownStoreUi::amount(balance) + " COROAS");

        // The same button now wears the item, and this goes through a confirm box rather than a
        // second tap.
        click(card_button(id));
        ui_kit::ConfirmBox* box = confirm_box();
        ASSERT_NE(box, nullptr);
        click(box->yes_button());
        ASSERT_TRUE(frames_until([&] { return card_text(id) == "EM USO"; }));
        EXPECT_EQ(stage->hub->current_title(), id);
        // Closed so that the next case opens the store afresh, over a different page.
        store->close();
    }
}

}  // namespace
}  // namespace stage::testing
