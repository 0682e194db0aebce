// A player buys the monthly Club by PIX on a whole stage against the real stand-in process:
// from the home's Club entry to the PIX step, the provider's confirmation posted on the
// operator's path as the provider would, the welcome shown once, and the Club's looks on.
#include <QDir>
#include <QJsonDocument>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QScrollArea>

#include "hub/main_hub.h"
#include "platform/data_dir.h"
#include "premium/payment_real_ui.h"
#include "premium/pix_qr.h"
#include "premium/premium_hub.h"
#include "premium_link/payment_link.h"
#include "stage/stage.h"
#include "telemetry/screen_tracker.h"
#include "pix_buyer.h"

namespace {

using account::e2e::Player;
using account::e2e::PixBuyer;

constexpr Player ANA{"ana.pix@veldor.test", "Ana_Pix"};
constexpr char ADMIN_KEY[] = "chave-do-pagamento";

class PaymentE2E : public PixBuyer {
protected:
    void SetUp() override
    {
        qputenv("VELDOR_STANDIN_ADMIN_KEY", ADMIN_KEY);
        start_signed_in(ANA);
    }
    void TearDown() override
    {
        PixBuyer::TearDown();
        qunsetenv("VELDOR_STANDIN_ADMIN_KEY");
    }
    // The provider's word that the charge is paid, as the operator's path takes it.
    int confirm(const QString& charge_id)
    {
        QNetworkAccessManager nam;
        QNetworkRequest request(
            QUrl(QStringLiteral("http://127.0.0.1:%1/standin/payment").arg(standin.game_port())));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader("x-standin-admin", ADMIN_KEY);
        QNetworkReply* r =
            nam.post(request, QJsonDocument(QJsonObject{{"charge_id", charge_id}}).toJson());
        frames_until([&] { return r->isFinished(); });
        const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        r->deleteLater();
        return status;
    }
    // The player scrolls the premium hub until the plan's button is on screen; the page may
    // be built again meanwhile (the offer arriving), so the button is looked up afresh.
    QWidget* scrolled_to(const char* name)
    {
        QScrollArea* area = ana->stage()->hub->premium_hub()->scroll();
        for (int tries = 0; tries < 20; ++tries) {
            QWidget* w = shown(ana->stage(), name);
            if (w) area->ensureWidgetVisible(w, 0, 80);
            frames_until([] { return false; }, 50);
            if (w && shown(ana->stage(), name) == w) return w;
        }
        return shown(ana->stage(), name);
    }
    int welcomes() const
    {
        int n = 0;
        for (QWidget* w : ana->stage()->findChildren<QWidget*>(QStringLiteral("WelcomeModal")))
            if (w->isVisible()) ++n;
        return n;
    }
};

TEST_F(PaymentE2E, AClubPlanPaidByPixWelcomesOnceAndPutsTheClubOn)
{
    ASSERT_FALSE(ana->stage()->hub->club_active());
    const QString frame_before = ana->stage()->hub->current_frame();
    click(*ana, shown(ana->stage(), "ClubHomeEntry"));
    ASSERT_TRUE(frames_until([&] { return shown(ana->stage(), "SubscribeClub") != nullptr; }));
    click(*ana, scrolled_to("SubscribeClub"));
    ASSERT_TRUE(frames_until([&] { return shown(ana->stage(), "ChoosePix") != nullptr; }));
    EXPECT_EQ(ana->screen_tracker->compute(), QStringLiteral("Pagamento"));
    click(*ana, shown(ana->stage(), "ChoosePix"));

    // The PIX step: the server's QR image, its copy code and the half hour it lasts.
    ASSERT_TRUE(frames_until([&] { return shown(ana->stage(), "PixQr") != nullptr; }));
    auto* qr = shown<premium::PixQr>(ana->stage(), "PixQr");
    ASSERT_NE(qr, nullptr);
    EXPECT_FALSE(qr->image().isNull());
    auto* countdown = shown<QLabel>(ana->stage(), "PaymentCountdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_TRUE(countdown->text().startsWith(u"O código vale por mais 29:") ||
                countdown->text() == u"O código vale por mais 30:00")
        << countdown->text().toStdString();
    const QString charge_id = ana->payment_link->charge().id;
    ASSERT_FALSE(charge_id.isEmpty());
    EXPECT_FALSE(ana->stage()->hub->club_active());

    ASSERT_EQ(confirm(charge_id), 200);
    ASSERT_TRUE(frames_until([&] { return welcomes() == 1 && ana->stage()->hub->club_active(); }, 20000));
    EXPECT_EQ(shown(ana->stage(), "PaymentReal"), nullptr);
    auto* title = shown<QLabel>(ana->stage(), "ConfirmTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "CLUB VELDOR ATIVO!");
    // A repeated word from the provider is refused and welcomes nobody again.
    EXPECT_NE(confirm(charge_id), 200);
    frames_until([] { return false; }, 1500);
    EXPECT_EQ(welcomes(), 1);
    EXPECT_TRUE(ana->stage()->hub->club_active());
    EXPECT_NE(ana->stage()->hub->current_frame(), frame_before);
}

TEST_F(PaymentE2E, PayingByCardOpensTheStandinsOwnCheckoutPage)
{
    click(*ana, shown(ana->stage(), "ClubHomeEntry"));
    ASSERT_TRUE(frames_until([&] { return shown(ana->stage(), "SubscribeClubYearly") != nullptr; }));
    QStringList opened;
    ana->stage()->hub->premium_hub()->url_opener = [&opened](const QUrl& url) {
        opened << url.toString();
        return true;
    };
    click(*ana, scrolled_to("SubscribeClubYearly"));
    ASSERT_TRUE(frames_until([&] { return shown(ana->stage(), "ChooseCard") != nullptr; }));
    click(*ana, shown(ana->stage(), "ChooseCard"));
    ASSERT_TRUE(frames_until([&] { return shown(ana->stage(), "CardOpenCheckout") != nullptr; }));
    // A few frames for the new step to be laid out.
    frames_until([] { return false; }, 200);
    auto* open = shown<QPushButton>(ana->stage(), "CardOpenCheckout");
    ASSERT_TRUE(open->isEnabled());
    click(*ana, open);
    // The stand-in's page on its own loopback origin is the one plain address let through.
    ASSERT_EQ(opened.size(), 1);
    const QUrl page(opened[0]);
    EXPECT_EQ(page.scheme(), "http");
    EXPECT_EQ(page.port(), standin.game_port());
    EXPECT_TRUE(page.query().contains(ana->payment_link->charge().id));
}

}  // namespace
