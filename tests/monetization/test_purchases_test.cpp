/*
 * Buys packs through `PaymentGateway` in mock mode and follows each purchase into
 * `MonetizationState`, its small config file and the rights that `Entitlements` reports. The
 * gateway holds a pointer to the state, and `Entitlements` gets one through `set_test_state`, so a
 * single purchase can be watched from both ends. Server records take a separate path, through
 * `apply_server`. Each test sets the mode variable before it builds a state or an entitlements
 * object, and the real-mode tests show what the same calls give there.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "monetization/entitlements.h"
#include "monetization/monetization_catalog.h"
#include "monetization/monetization_state.h"
#include "monetization/payment_gateway.h"

namespace {

using namespace monetization;

// Holds the mode variable for one scope. The destructor unsets it instead of restoring an earlier
// value, so two of these must not be nested. Declared ahead of the state objects, it is destroyed
// after them, and they live their whole life under one mode.
struct Mode {
    explicit Mode(const char* value) { qputenv(MODE_VARIABLE, value); }
    ~Mode() { qunsetenv(MODE_VARIABLE); }
};

// googletest builds a new fixture for each test, so each starts with its own empty folder and no
// file carries over.
class TestPurchases : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Just forms the name. The file does not exist until `write` or a purchase creates it, which
    // the refusal test relies on.
    QString path() const { return dir.filePath(QStringLiteral("dev_monetization_mock.cfg")); }
    // Opening with `WriteOnly` truncates, so a later call replaces the earlier text. The file is
    // closed at the end of the scope, which puts the bytes on disk before a state reads them. A
    // failed ASSERT here leaves this helper, not the calling test.
    void write(const QByteArray& text)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Gives an empty array for a missing file as well as for an empty one, so a test that cares
    // about the difference must ask `QFile::exists`.
    QByteArray file() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(TestPurchases, ThePacksAndPassesSwitchTheirFlagsAndSurviveARestart)
{
    Mode m("mock");
    MonetizationState state(path());
    PaymentGateway gateway(&state);
    QSignalSpy changed(&state, &MonetizationState::changed);
    const PaymentGateway::Result legend = gateway.complete(QStringLiteral("founder_legend"), "pix");
    EXPECT_TRUE(legend.ok);
    EXPECT_TRUE(legend.mock);
    EXPECT_EQ(legend.status, QStringLiteral("paid"));
    EXPECT_EQ(legend.method, QStringLiteral("pix"));
    EXPECT_TRUE(state.founder_view());
    EXPECT_TRUE(state.founder_trial_view());
    EXPECT_EQ(state.summary(), QStringLiteral("fundador"));
    ASSERT_TRUE(gateway.complete(QStringLiteral("club_yearly"), "card").ok);
    EXPECT_EQ(state.summary(), QStringLiteral("fundador+club"));
    // One signal per purchase, not per flag: the first purchase switched on both the founder and
    // the trial flag.
    EXPECT_EQ(changed.count(), 2);
    // Compared byte for byte, so the section name, the key order and the spelling of the values
    // are all fixed by this line.
    EXPECT_EQ(file(), QByteArray("[dev_mock]\ndev_mock_founder=true\ndev_mock_club=true\n"
                                 "dev_mock_founder_club_trial=true\n"));

    // A second state on the same path stands in for the restart: what it knows can come from
    // nowhere but the file.
    MonetizationState again(path());
    EXPECT_TRUE(again.club_subscription_view());
    // The pass off, the founder's days still run.
    ASSERT_TRUE(again.mock_deactivate_club());
    EXPECT_FALSE(again.club_subscription_view());
    EXPECT_TRUE(again.founder_trial_view());
    // The summary names the paid pass, not the trial: "+club" is gone although
    // `founder_trial_view` is still true.
    EXPECT_EQ(again.summary(), QStringLiteral("fundador"));
    ASSERT_TRUE(again.mock_reset());
    EXPECT_EQ(again.summary(), QStringLiteral("nenhum"));
    EXPECT_FALSE(again.founder_trial_view());
}

TEST_F(TestPurchases, RefusedPurchasesChangeNothing)
{
    Mode m("mock");
    MonetizationState state(path());
    PaymentGateway gateway(&state);
    QSignalSpy changed(&state, &MonetizationState::changed);
    const PaymentGateway::Result unknown = gateway.complete(QStringLiteral("founder_gold"), "pix");
    EXPECT_FALSE(unknown.ok);
    EXPECT_EQ(unknown.error, QStringLiteral("unknown_product"));
    EXPECT_EQ(unknown.status, QStringLiteral("error"));
    EXPECT_EQ(unknown.method, QStringLiteral("pix"));
    // The product is a known one here, so the method is what gets refused. The result then carries
    // an empty method, whereas the unknown product above still echoed "pix".
    const PaymentGateway::Result boleto = gateway.complete(QStringLiteral("founder"), "boleto");
    EXPECT_FALSE(boleto.ok);
    EXPECT_EQ(boleto.error, QStringLiteral("method_disabled"));
    EXPECT_TRUE(boleto.method.isEmpty());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(state.summary(), QStringLiteral("nenhum"));
    // Neither building a state nor a refused purchase creates the file.
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(TestPurchases, TheFileIsReadLeniently)
{
    Mode m("mock");
    // The flags stand in the order founder, club, trial. A missing key reads as false, "1" counts
    // as true, and a key under another section is ignored.
    const std::pair<QByteArray, std::array<bool, 3>> cases[] = {
        {"[dev_mock]\ndev_mock_club=true\n", {false, true, false}},
        {"[dev_mock]\ndev_mock_founder=1\ndev_mock_founder_club_trial=true\n", {true, false, true}},
        {"isto não é um arquivo de configuração \x01\x02", {false, false, false}},
        {"[outra]\ndev_mock_founder=true\n", {false, false, false}},
    };
    for (const auto& [text, flags] : cases) {
        write(text);
        MonetizationState state(path());
        EXPECT_EQ(state.founder_view(), flags[0]) << text.toStdString();
        EXPECT_EQ(state.club_subscription_view(), flags[1]) << text.toStdString();
        EXPECT_EQ(state.founder_trial_view(), flags[2]) << text.toStdString();
    }
}

TEST_F(TestPurchases, TheRealModeShowsNothingAndLeavesTheFileAlone)
{
    // Both flags are on in the file, so the false answers below come from the mode and not from a
    // lack of data.
    write("[dev_mock]\ndev_mock_founder=true\ndev_mock_club=true\n");
    Mode m("real");
    MonetizationState state(path());
    Entitlements rights;
    rights.set_test_state(&state);
    QSignalSpy changed(&state, &MonetizationState::changed);
    EXPECT_FALSE(state.founder_view());
    EXPECT_FALSE(rights.founder());
    EXPECT_FALSE(rights.club_active());
    // The braced list runs all four calls, left to right, before the first check, so the unchanged
    // count and file below cover every one of them.
    for (bool ok : {state.mock_activate_founder(), state.mock_activate_club(),
                    state.mock_deactivate_club(), state.mock_reset()})
        EXPECT_FALSE(ok);
    EXPECT_FALSE(PaymentGateway(&state).complete(QStringLiteral("founder"), "pix").ok);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(file(), QByteArray("[dev_mock]\ndev_mock_founder=true\ndev_mock_club=true\n"));
}

TEST(EntitlementsGrant, TheServersRecordIsNormalisedAndReplacesTheOldOne)
{
    Mode m("real");
    Entitlements e;
    QSignalSpy changed(&e, &Entitlements::changed);
    e.apply_server({{"is_founder", true},
                    {"founder_number", 7.0},
                    {"founder_tier", "legend"},
                    {"club_active", true},
                    {"club_expires_at", "2027-01-02T12:00:00Z"},
                    {"founder_perks", QJsonObject{{"whatsapp_url", "https://chat.exemplo/x"}}},
                    {"extra", 1}});
    EXPECT_TRUE(e.real_known());
    EXPECT_TRUE(e.founder());
    EXPECT_TRUE(e.is_legend());
    EXPECT_EQ(e.real().founder_number, 7);
    EXPECT_EQ(e.founder_group_url(), QStringLiteral("https://chat.exemplo/x"));
    const QDateTime now = QDateTime::fromString("2027-01-01T00:00:00Z", Qt::ISODate);
    // Part days round up: from midnight on the 1st to noon on the 2nd is 1.5 days, hence 2. With
    // one second left it is still 1, and an hour past the end it is 0, not a negative number.
    EXPECT_EQ(e.club_days_left_at(now), 2);  // 36 hours: up to two days
    EXPECT_EQ(e.club_days_left_at(now.addSecs(36 * 3600 - 1)), 1);
    EXPECT_EQ(e.club_days_left_at(now.addSecs(37 * 3600)), 0);
    // Nothing is merged: the perks and the number go with a record that lacks them.
    e.apply_server({{"is_founder", true},
                    {"founder_number", "7"},
                    {"club_active", true},
                    {"club_expires_at", QJsonValue()}});
    EXPECT_EQ(e.founder_group_url(), QString());
    // A number sent as text is not converted: "7" gives 0, while the JSON number 7.0 above gave 7.
    EXPECT_EQ(e.real().founder_number, 0);
    EXPECT_FALSE(e.is_legend());
    EXPECT_EQ(e.club_expires_at(), QString());
    // -1 means there is no end date, which keeps it apart from the 0 of a pass that has run out.
    EXPECT_EQ(e.club_days_left_at(now), -1);
    e.apply_server({{"is_founder", true}});  // the same again still says changed
    e.apply_server({{"is_founder", true}});
    e.clear_server();
    EXPECT_FALSE(e.real_known());
    EXPECT_FALSE(e.founder());
    // Four records applied and one clearing make five; equal records are not filtered out.
    EXPECT_EQ(changed.count(), 5);
}

TEST_F(TestPurchases, TheTestModeFallsBackOnTheTestStateButNeverOnTheGrantedRecord)
{
    Mode m("mock");
    MonetizationState state(path());
    Entitlements e;
    e.set_test_state(&state);
    QSignalSpy changed(&e, &Entitlements::changed);
    ASSERT_TRUE(PaymentGateway(&state).complete(QStringLiteral("founder"), "pix").ok);
    // The purchase touched the state alone; `Entitlements` passes the state's change on as its own
    // signal.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(e.founder());
    // The founder pack was the sole purchase, so the club right comes along with it. The
    // `granted_` calls below stay false because no server record has arrived.
    EXPECT_TRUE(e.club_active());
    EXPECT_FALSE(e.granted_founder());
    EXPECT_FALSE(e.granted_club());
    EXPECT_EQ(e.club_expires_at(), QString());
    EXPECT_EQ(e.club_days_left(), -1);
    // What the server grants comes first.
    e.apply_server({{"club_active", true}, {"club_expires_at", "2099-01-01T00:00:00Z"}});
    // Emptying the test state separates the two sources: the club right that remains must come
    // from the server's record, and the founder right, absent from that record, goes.
    ASSERT_TRUE(state.mock_reset());
    EXPECT_TRUE(e.club_active());
    EXPECT_FALSE(e.founder());
}

}  // namespace
