// A PIX order left waiting is found on the purchases page and cancelled there by the player,
// against the real stand-in process: the confirmation, the order's cancelling line, the
// server's answer and the list asked again with the order no longer waiting.
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "hub/main_hub.h"
#include "monetization/premium_stamp.h"
#include "platform/data_dir.h"
#include "premium/premium_hub.h"
#include "premium_link/payment_link.h"
#include "stage/stage.h"
#include "pix_buyer.h"

namespace {

using account::e2e::Player;
using account::e2e::PixBuyer;

constexpr Player RUI{"ana.cancela@veldor.test", "Rui_Cancela"};

class PurchasesCancelE2E : public PixBuyer {
protected:
    void SetUp() override { start_signed_in(RUI); }
    QString row_state() const
    {
        QWidget* row = shown(ana->stage(), "Purchase_club_monthly");
        if (!row) return {};
        auto* s = row->findChild<monetization::Stamp*>(QStringLiteral("PurchaseState"));
        return s ? s->text : QString();
    }
    // Scrolls the overlay to the button, as a player would, and presses it.
    void press(const char* name)
    {
        QWidget* w = shown(ana->stage(), name);
        ASSERT_NE(w, nullptr) << name;
        if (premium::PremiumHub* hub = ana->stage()->hub->premium_hub()) hub->scroll()->ensureWidgetVisible(w, 40, 80);
        frames_until([] { return false; }, 100);
        click(*ana, shown(ana->stage(), name));
    }
};

TEST_F(PurchasesCancelE2E, AWaitingOrderIsCancelledFromThePurchasesPage)
{
    // A PIX order of the monthly Club made as the payment modal makes it, then left waiting.
    ana->payment_link->begin(QStringLiteral("club_monthly"));
    ana->payment_link->start(QStringLiteral("pix"));
    ASSERT_TRUE(frames_until([&] { return ana->payment_link->has_charge(); }, 10000));
    const QString charge_id = ana->payment_link->charge().id;
    ASSERT_FALSE(charge_id.isEmpty());
    ana->payment_link->end();

    ana->stage()->hub->open_premium(QStringLiteral("purchases"));
    ASSERT_TRUE(frames_until([&] { return row_state() == u"AGUARDANDO PAGAMENTO"; }, 10000))
        << row_state().toStdString();
    ASSERT_TRUE(frames_until([&] { return shown(ana->stage(), "PurchaseCancel") != nullptr; }));
    press("PurchaseCancel");
    ASSERT_TRUE(frames_until([&] { return shown(ana->stage(), "ConfirmOk") != nullptr; }));
    press("ConfirmOk");

    ASSERT_TRUE(frames_until(
        [&] {
            auto* note = shown<QLabel>(ana->stage(), "PurchasesNote");
            return note && note->text() == u"Pedido cancelado. Nada foi cobrado.";
        },
        10000));
    ASSERT_TRUE(frames_until([&] { return !row_state().isEmpty() && row_state() != u"AGUARDANDO PAGAMENTO"; },
                             10000));
    EXPECT_TRUE(row_state() == u"CANCELADO" || row_state() == u"EXPIRADO") << row_state().toStdString();
    EXPECT_EQ(shown(ana->stage(), "PurchaseContinue"), nullptr);
    EXPECT_EQ(shown(ana->stage(), "PurchaseCancelling"), nullptr);
}

}  // namespace
