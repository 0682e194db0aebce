// One account on two devices at once, each a whole stage against the real stand-in: a look
// changed on one shows on the other without signing in there again.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "account/account_service.h"
#include "hub/main_hub.h"
#include "online/session.h"
#include "player/look.h"
#include "stage/stage.h"
#include "standin/standin_server.h"
#include "standin_two_stages.h"

namespace stage::testing {
namespace {

constexpr char EMAIL[] = "dois.aparelhos@veldor.test";
constexpr char PASSWORD[] = "segredo123";

class LookOnTwoDevices : public StandinTwoStagesTest {};

TEST_F(LookOnTwoDevices, ALookChangedOnOneDeviceShowsOnTheOtherWithoutSigningInAgain)
{
    first = device();
    first->account->sign_up(EMAIL, PASSWORD, QStringLiteral("Dois_Lados"));
    ASSERT_TRUE(frames_until([&] { return first->account->has_profile(); }));
    // A Club and founder grant lets the account wear a badge and a frame of its own.
    ASSERT_TRUE(server->game().record_payment(EMAIL, QStringLiteral("founder_legend")));
    ASSERT_TRUE(frames_until([&] { return first->stage()->hub->club_active() && first->stage()->hub->is_founder(); }));

    second = device();
    second->account->sign_in(EMAIL, PASSWORD);
    ASSERT_TRUE(frames_until([&] { return second->account->has_profile() && second->stage()->hub->is_founder(); }));
    // Let the second device settle its first sync before the change.
    frames_until([] { return false; }, 2000);
    ASSERT_NE(second->look->avatar(), QStringLiteral("archer"));

    ASSERT_TRUE(first->stage()->hub->apply_avatar(QStringLiteral("archer")));
    ASSERT_TRUE(first->stage()->hub->apply_badge(QStringLiteral("club_a")));
    ASSERT_TRUE(first->stage()->hub->apply_frame(QStringLiteral("fundador")));

    // The push waits its 1.2 s on the first device; the server then tells the second.
    ASSERT_TRUE(frames_until([&] {
        return second->look->avatar() == QLatin1String("archer") &&
               second->stage()->hub->current_badge() == QLatin1String("club_a") &&
               second->stage()->hub->current_frame() == QLatin1String("fundador");
    }, 30000)) << second->look->avatar().toStdString() << " "
               << second->stage()->hub->current_badge().toStdString() << " "
               << second->stage()->hub->current_frame().toStdString();
    EXPECT_TRUE(second->account->signed_in());
    // The first device keeps what it chose: the server's echo changes nothing there.
    EXPECT_EQ(first->look->avatar(), QStringLiteral("archer"));
    EXPECT_EQ(first->stage()->hub->current_badge(), QStringLiteral("club_a"));
}

}  // namespace
}  // namespace stage::testing
