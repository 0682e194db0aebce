/*
 * Checks the daily allowance of analyses and training with a fake account, a clock the tests can
 * move and quota files in a temporary directory. Without a profile each request is counted in the
 * device's file and answered at once; with one, it goes to the server and waits for an answer
 * delivered through the session. A waiting request must end exactly once, in granted or denied,
 * whether by answer, lost link, changed account or time-out.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "zone_guard.h"
#include "account/account_service.h"
#include "online/session.h"
#include "analysis/analysis_access.h"
#include "monetization/entitlements.h"
#include "platform/ini_settings.h"

// The daily quota: counted on the device for guests, by the server with a profile, and never
// stuck waiting for an answer that cannot come.
namespace analysis {
namespace {

class FakeAccount : public account::AccountService {
public:
    // changed() comes last, once the flags are set, because AnalysisAccess reacts to it by asking
    // the server for the current count. Calling this with another user is how a test switches
    // accounts.
    void go_online(const QString& user = QStringLiteral("u1"))
    {
        _user_id = user;
        _profile = QJsonObject{{"nickname", "Ana"}};
        _server_ready = true;
        _socket_open = true;
        emit changed();
    }
    // The flags drop before the loss is announced, so a listener already finds the link gone. The
    // profile data stays, but has_profile() turns false with _server_ready.
    void drop_link()
    {
        _server_ready = false;
        _socket_open = false;
        session().announce_link_lost();
        emit changed();
    }
    bool has_profile() const override { return !_profile.isEmpty() && _server_ready; }
    bool send_server(const QJsonObject& msg) override
    {
        if (refuse) return false;
        sent.append(msg);
        return true;
    }
    void reply(const QJsonObject& msg) { session().deliver(msg); }
    bool refuse = false;
    QList<QJsonObject> sent;
};

class AccessTest : public ::testing::Test {
protected:
    // File, clock and time-out are set before setup() ties the object to its session. The clock
    // reads now at every call, so a test can change the day by adding to it.
    void make(const QString& kind)
    {
        access = std::make_unique<AnalysisAccess>(kind);
        access->set_file_path(dir.filePath(QStringLiteral("dev_%1_quota.cfg").arg(kind)));
        access->set_clock([this] { return now; });
        access->set_timeout_ms(100);
        access->setup(account.session(), &account, &entitlements);
    }
    QTemporaryDir dir;
    qint64 now = 1767225600 + 3600;  // 2026-01-01 01:00 UTC
    FakeAccount account;
    monetization::Entitlements entitlements;
    // Declared last and so destroyed first, while the account and entitlements it was given still
    // exist.
    std::unique_ptr<AnalysisAccess> access;
};

TEST_F(AccessTest, GuestGetsThreeADayOnTheDevice)
{
    make(QStringLiteral("analysis"));
    QSignalSpy granted(access.get(), &AnalysisAccess::granted);
    QSignalSpy denied(access.get(), &AnalysisAccess::denied);
    EXPECT_TRUE(access->dev_local());
    EXPECT_EQ(access->status_line(), QStringLiteral("3 ANÁLISES GRATUITAS RESTANTES HOJE"));
    access->request();
    access->request();
    EXPECT_EQ(access->status_line(), QStringLiteral("1 ANÁLISE GRATUITA RESTANTE HOJE"));
    access->request();
    // The fourth request of the day is the one refused, and the count stays at 3.
    access->request();
    EXPECT_EQ(granted.count(), 3);
    ASSERT_EQ(denied.count(), 1);
    EXPECT_EQ(denied[0][0].toString(), QStringLiteral("quota"));
    EXPECT_EQ(denied[0][1].toString(), QStringLiteral("Você usou suas 3 análises gratuitas de hoje."));
    EXPECT_EQ(access->status_line(), QStringLiteral("VOCÊ USOU SUAS 3 ANÁLISES GRATUITAS DE HOJE"));
    EXPECT_EQ(access->counter_text(), QStringLiteral("3 / 3"));
    // A separate object reads the file, to see that the count really reached the disk.
    const platform::IniSettings file(access->file_path());
    EXPECT_EQ(file.string_value("dev", "day"), QStringLiteral("2026-01-01"));
    EXPECT_EQ(file.int_value("dev", "used"), 3);
    EXPECT_TRUE(account.sent.isEmpty());

    // The next UTC date starts again.
    now += 86400;
    // The clock now stands at 01:00 on 2026-01-02, which differs from the stored day, so this
    // request is counted as the first.
    access->request();
    EXPECT_EQ(granted.count(), 4);
    EXPECT_EQ(access->used(), 1);
}

TEST_F(AccessTest, TrainingCountsApartWithItsOwnWords)
{
    make(QStringLiteral("analysis"));
    access->request();
    AnalysisAccess train(QStringLiteral("train"));
    train.set_file_path(dir.filePath(QStringLiteral("dev_train_quota.cfg")));
    train.set_clock([this] { return now; });
    train.setup(account.session(), &account, &entitlements);
    // Its own file keeps training apart: the analysis already used doesn't show here, and the four
    // requests below leave the analysis count at 1.
    EXPECT_EQ(train.used(), 0);
    EXPECT_EQ(train.status_line(), QStringLiteral("3 TREINOS GRÁTIS RESTANTES HOJE"));
    QSignalSpy denied(&train, &AnalysisAccess::denied);
    for (int i = 0; i < 4; ++i) train.request();
    EXPECT_EQ(train.status_line(), QStringLiteral("VOCÊ USOU SEUS 3 TREINOS GRÁTIS DE HOJE"));
    ASSERT_EQ(denied.count(), 1);
    EXPECT_EQ(denied[0][1].toString(), QStringLiteral("Você usou seus 3 treinos grátis de hoje."));
    EXPECT_EQ(access->used(), 1);
}

TEST_F(AccessTest, ServerCountingAndItsAnswers)
{
    make(QStringLiteral("analysis"));
    account.go_online();
    ASSERT_EQ(account.sent.size(), 1);
    EXPECT_EQ(account.sent[0].value("type").toString(), QStringLiteral("analysis_status"));
    // Five allowed less one used leaves 4. The null resets_at gives no time to print, so the
    // general midnight text is used.
    account.reply({{"type", "analysis_state"}, {"used", 1}, {"limit", 5}, {"resets_at", QJsonValue()}});
    EXPECT_FALSE(access->dev_local());
    EXPECT_EQ(access->remaining(), 4);
    EXPECT_EQ(access->reset_text(), QStringLiteral("renova à meia-noite (UTC)"));

    QSignalSpy granted(access.get(), &AnalysisAccess::granted);
    QSignalSpy denied(access.get(), &AnalysisAccess::denied);
    // Only match_id and mode travel to the server; the other key is dropped.
    access->request({{"match_id", "m9"}, {"mode", "ranked"}, {"other", "x"}});
    access->request();  // waiting: ignored
    ASSERT_EQ(account.sent.size(), 2);
    EXPECT_EQ(account.sent[1], (QJsonObject{{"type", "analysis_request"}, {"match_id", "m9"}, {"mode", "ranked"}}));
    account.reply({{"type", "train_granted"}, {"unlimited", true}});  // another family
    EXPECT_TRUE(access->waiting());
    // unlimited outranks the numbers beside it: limit() gives 0 and remaining() 999 although the
    // message says 3. The used count of 2 is still kept, as the refusal below shows.
    account.reply({{"type", "analysis_granted"}, {"unlimited", true}, {"used", 2}, {"limit", 3}});
    ASSERT_EQ(granted.count(), 1);
    EXPECT_TRUE(granted[0][0].toBool());
    EXPECT_EQ(access->status_line(), QStringLiteral("CLUB · ILIMITADO"));
    EXPECT_EQ(access->counter_text(), QStringLiteral("ILIMITADO"));
    EXPECT_EQ(access->remaining(), 999);
    EXPECT_EQ(access->limit(), 0);

    access->request();
    account.reply({{"type", "analysis_denied"}, {"code", "quota"}, {"message", "Chega por hoje."}});
    ASSERT_EQ(denied.count(), 1);
    EXPECT_EQ(denied[0][0].toString(), QStringLiteral("quota"));
    EXPECT_EQ(denied[0][1].toString(), QStringLiteral("Chega por hoje."));
    EXPECT_EQ(access->used(), 2);  // a refusal without numbers changes none
    account.reply({{"type", "analysis_state"}, {"used", 1}, {"resets_at", "2026-01-02T00:00:00Z"}});
    EXPECT_TRUE(access->reset_text().startsWith(QStringLiteral("renova às ")));
    {
        // The reset in Brasília's time, not the device's.
        const test::ZoneGuard tokyo("Asia/Tokyo");
        // Midnight UTC is 21:00 the evening before in Brasília; Tokyo's time would give 09:00.
        EXPECT_EQ(access->reset_text(), QStringLiteral("renova às 21:00"));
    }
}

TEST_F(AccessTest, AWaitingRequestIsGivenUpOnLinkLossAccountChangeAndTimeOut)
{
    make(QStringLiteral("analysis"));
    QSignalSpy denied(access.get(), &AnalysisAccess::denied);
    QSignalSpy granted(access.get(), &AnalysisAccess::granted);
    const auto online = [&](const QString& user) {
        account.go_online(user);
        account.reply({{"type", "analysis_state"}, {"used", 0}, {"limit", 3}});
    };

    online(QStringLiteral("u1"));
    access->request();
    // Dropping the link sends out two signals, the loss and the changed account, yet the request
    // may be refused only once.
    account.drop_link();
    ASSERT_EQ(denied.count(), 1);
    EXPECT_EQ(denied[0][0].toString(), QStringLiteral("offline"));
    EXPECT_EQ(denied[0][1].toString(), AnalysisAccess::OFFLINE_MESSAGE);
    EXPECT_FALSE(access->waiting());
    access->request();  // counted on the device now
    EXPECT_EQ(granted.count(), 1);

    online(QStringLiteral("u1"));
    access->request();
    // A change of account gives the request up even though the link is still there.
    account.go_online(QStringLiteral("u2"));
    EXPECT_EQ(denied.count(), 2);
    EXPECT_FALSE(access->waiting());

    online(QStringLiteral("u2"));
    access->request();
    emit account.changed();  // the same account, still linked: keeps waiting
    EXPECT_TRUE(access->waiting());
    // make() set the time-out to 100 ms; the ten seconds are only an upper limit for a slow
    // machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return denied.count() == 3; }, 10000));
    EXPECT_EQ(denied[2][0].toString(), QStringLiteral("offline"));
    // A late answer after the time-out is a plain update, not a second verdict.
    account.reply({{"type", "analysis_granted"}, {"used", 1}, {"limit", 3}});
    EXPECT_EQ(granted.count(), 1);
    EXPECT_EQ(access->used(), 1);
    access->request();
    EXPECT_TRUE(access->waiting());

    account.refuse = true;
    // This ends the request still waiting from above. Without it the next request() would be
    // ignored and never reach the refused send.
    account.reply({{"type", "analysis_denied"}, {"code", "x"}, {"message", "y"}});
    access->request();
    EXPECT_EQ(denied.last()[0].toString(), QStringLiteral("offline"));
    EXPECT_FALSE(access->waiting());
}

}  // namespace
}  // namespace analysis
