/*
 * Checks how BotProgress records wins over the ladder's bots, for a guest and for a signed-in
 * account. A test drives a fake account service, which emits the signals the progress listens to
 * and records the messages it sends, then compares signals, in-memory state and a temporary
 * settings file with what is expected. A reported win may be granted on the device, claimed from
 * the server, deferred until the server says whether it keeps progress, or kept in the file until
 * a link is ready. Order matters in the tests: file contents come first, then setup(), then the
 * spies, then the action under test.
 */
#include "bot/bot_progress.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <functional>

#include "../platform/qt_print.h"
#include "account/account_service.h"
#include "bot/bot_ladder.h"
#include "platform/asset_locator.h"
#include "platform/ini_settings.h"

namespace bot {
namespace {

// A fixed clock value, so that stored times can be compared exactly and told apart from the small
// numbers written into test files.
constexpr qint64 NOW = 1'767'000'000;
const QString OFFLINE = BotProgress::OFFLINE_NOTICE.toString();

// The account service as the progress sees it: a user id, the link's two flags and the
// messages that went out. Sends succeed only on an open link unless `refuse_sends`.
class FakeAccount : public account::AccountService {
public:
    // Depends on the id alone, so the account can be signed in while its link is down; several
    // tests need that combination.
    bool signed_in() const override { return !_user_id.isEmpty(); }
    bool configured() const override { return true; }
    bool send_server(const QJsonObject& msg) override
    {
        // A refused message is not recorded, so `sent` lists only what really went out.
        if (refuse_sends || !_socket_open) return false;
        sent.append(msg);
        return true;
    }

    // Changes without telling anyone, as when a listener runs before the progress hears.
    void set_user_quietly(const QString& id) { _user_id = id; }

    // Id and flags are set before the signal because directly connected listeners run inside the
    // emit and read them there. Calling it again with the same id stands for the link coming back.
    void sign_in(const QString& id, bool link_ready)
    {
        _user_id = id;
        _socket_open = link_ready;
        _server_ready = link_ready;
        emit changed();
    }
    // Leaves `_socket_open` as it was: the owner is gone, but the socket itself is not closed.
    void sign_out()
    {
        _user_id.clear();
        _server_ready = false;
        emit changed();
    }
    // The user id stays, so the progress sees a lost link for the same owner and not a sign-out.
    void drop_link()
    {
        _socket_open = false;
        _server_ready = false;
        emit changed();
    }
    // Plays the server's answer. With `as_account_state` the data has no "type", which is how the
    // progress tells a general account bundle from a direct bot_progress reply. An empty `new_bot`
    // is sent as JSON null.
    void progress(bool available, const QStringList& defeated, const QString& new_bot = {},
                  bool as_account_state = false)
    {
        QJsonObject data{{"available", available},
                         {"defeated", QJsonArray::fromStringList(defeated)},
                         {"new_bot", new_bot.isEmpty() ? QJsonValue() : QJsonValue(new_bot)}};
        if (!as_account_state) data.insert("type", "bot_progress");
        emit bot_progress_changed(data);
    }
    // With an empty `bot_id` the error belongs to the progress request as a whole; otherwise it
    // answers the claim for that bot.
    void error(const QString& code, const QString& message, const QString& bot_id)
    {
        emit bot_progress_failed(code, message, bot_id);
    }

    // Types in sending order, so that one comparison checks which messages went out, how many and
    // in what sequence.
    QStringList sent_types() const
    {
        QStringList types;
        for (const QJsonObject& m : sent) types.append(m.value("type").toString());
        return types;
    }

    // Makes sends fail while the link flags still say ready, a case that closing the link cannot
    // produce.
    bool refuse_sends = false;
    QList<QJsonObject> sent;
};

// Gives each test its own directory, account and progress. It does not call setup(), because tests
// must first write the file or choose the owner. `account` is declared before `progress`, so the
// progress is destroyed first, while its account still exists.
class ProgressFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_dir.isValid());
        BotLadder::reload(platform::AssetLocator());
        // The tests name bots by their place on the ladder, so a ladder that failed to load stops
        // the test here instead of causing confusing failures later.
        ASSERT_EQ(BotLadder::ids().size(), 11);
        configure(progress);
    }

    QString file() const { return _dir.filePath("bot_progress.cfg"); }
    // Also used for a second progress over the same file, which is how the tests imitate a
    // restart.
    void configure(BotProgress& p) const
    {
        p.set_file_path(file());
        p.set_clock([] { return NOW; });
    }
    void write_file(const QByteArray& text) const
    {
        QFile f(file());
        // A failed ASSERT leaves only this helper, not the calling test. The file is closed, and
        // so flushed, when `f` goes out of scope.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Opens the file anew on each call, so a check sees what was saved and not what the progress
    // holds in memory.
    platform::IniSettings stored() const { return platform::IniSettings(file()); }

    // A signed-in account whose server has answered with `available`.
    void server_state(bool available, const QStringList& defeated = {})
    {
        progress.setup(&account);
        account.sign_in("user-1", true);
        account.progress(available, defeated, {}, true);
        // Forgets the traffic of getting here, so a test sees only the messages caused by its own
        // steps.
        account.sent.clear();
    }

    // Counting starts at this call: signals from earlier setup steps are not seen, and a second
    // call starts again from zero.
    void spy_all()
    {
        changed = std::make_unique<QSignalSpy>(&progress, &BotProgress::changed);
        confirmed = std::make_unique<QSignalSpy>(&progress, &BotProgress::victory_confirmed);
        notices = std::make_unique<QSignalSpy>(&progress, &BotProgress::notice);
    }
    // `at` picks one confirmation when a test causes several. `fresh` is true for a first win and
    // false for a replay of a bot already beaten; the reward sent along must be the ladder's in
    // both cases.
    void expect_confirmed(const QString& bot, bool fresh, int at = 0) const
    {
        // Guards the at() below, which must not be given an index past the end.
        ASSERT_GT(confirmed->size(), at);
        const QList<QVariant> args = confirmed->at(at);
        EXPECT_EQ(args.at(0).toString(), bot);
        EXPECT_EQ(args.at(1).toBool(), fresh);
        EXPECT_EQ(args.at(2).toJsonObject(), BotLadder::reward(bot));
    }
    // Requires exactly one notice since spy_all(), so a repeated notice fails as well as a wrong
    // text.
    void expect_notice(const QString& text) const
    {
        ASSERT_EQ(notices->size(), 1);
        EXPECT_EQ(notices->at(0).at(0).toString(), text);
    }

    QTemporaryDir _dir;
    FakeAccount account;
    BotProgress progress;
    std::unique_ptr<QSignalSpy> changed;
    std::unique_ptr<QSignalSpy> confirmed;
    std::unique_ptr<QSignalSpy> notices;
};

// ---- a guest -----------------------------------------------------------------------------

TEST_F(ProgressFixture, GuestWinIsStoredUnderLocalThenReplayStoresNothing)
{
    // Without an account service the owner is the guest, whose wins live in the "local" section.
    progress.setup(nullptr);
    spy_all();
    progress.report_victory("madeira", "w", {"e2e4"});
    EXPECT_EQ(changed->size(), 1);
    ASSERT_EQ(confirmed->size(), 1);
    expect_confirmed("madeira", true);
    EXPECT_EQ(stored().value("local", "madeira").toLongLong(), NOW);

    // Moves the clock so that a rewrite would show: the stored time must still be NOW after the
    // replay, not NOW + 500.
    progress.set_clock([] { return NOW + 500; });
    progress.report_victory("madeira", "b", {"e2e4"});
    ASSERT_EQ(confirmed->size(), 2);
    expect_confirmed("madeira", false, 1);
    EXPECT_EQ(stored().value("local", "madeira").toLongLong(), NOW);
    EXPECT_EQ(notices->size(), 0);
}

TEST_F(ProgressFixture, LockedOrUnknownBotIsIgnoredWithoutAnySignal)
{
    progress.setup(nullptr);
    spy_all();
    // Locked, because madeira, the bot before it, has not been beaten. The next two ids are not on
    // the ladder at all.
    progress.report_victory("ferro", "w", {});
    progress.report_victory("easy", "w", {});
    progress.report_victory("", "w", {});
    EXPECT_EQ(changed->size(), 0);
    EXPECT_EQ(confirmed->size(), 0);
    EXPECT_EQ(notices->size(), 0);
    // An ignored win must not even create the file.
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(ProgressFixture, StatusUnlocksAndAvatarsFollowTheBeatenBots)
{
    // With the first two bots beaten, the third (bronze) becomes available and the fourth (prata)
    // stays locked: only the bot right after the beaten ones opens.
    write_file("[local]\nmadeira=100\nferro=200\n");
    progress.setup(nullptr);
    EXPECT_EQ(progress.status("madeira"), QStringLiteral("defeated"));
    EXPECT_EQ(progress.status("ferro"), QStringLiteral("defeated"));
    EXPECT_EQ(progress.status("bronze"), QStringLiteral("available"));
    EXPECT_EQ(progress.status("prata"), QStringLiteral("locked"));
    EXPECT_FALSE(progress.is_unlocked("easy"));
    EXPECT_TRUE(progress.avatar_unlocked("warrior"));
    EXPECT_TRUE(progress.avatar_unlocked("peao_negro"));
    EXPECT_TRUE(progress.avatar_unlocked("ferro_reward"));
    EXPECT_FALSE(progress.avatar_unlocked("bronze_reward"));
    EXPECT_FALSE(progress.avatar_unlocked("mage"));
    EXPECT_EQ(progress.unlock_hint("bronze_reward"), QStringLiteral("Derrote o BOT BRONZE"));
    // The hint is empty for an avatar that is not earned by beating a bot.
    EXPECT_EQ(progress.unlock_hint("warrior"), QString());
}

// ---- the states of one owner ------------------------------------------------------------

enum class State { Offline, Guest, NoLink, Waiting, ServerKept, LocalKept };
// What a report leads to: Granted is confirmed and stored at once, Kept is saved as a claim with a
// notice, Deferred waits silently for the server's first answer, and Claimed has been sent to the
// server and awaits its reply.
enum class Outcome { Granted, Kept, Deferred, Claimed };
const QString KEPT = BotProgress::KEPT_NOTICE.toString();

// One row of the state table: the situation before the win, what the win must lead to, and the
// storage label shown in that situation.
struct StateCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores, as GoogleTest requires.
    const char* name;
    State state;
    Outcome outcome;
    QStringList sent;  // message types that went out for the report
    const char* label;
};

// GoogleTest finds this by argument lookup and prints the row's name in failures instead of its
// raw bytes.
void PrintTo(const StateCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProgressStates : public ProgressFixture, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ProgressStates, AWinOverTheFirstBot)
{
    const StateCase& c = GetParam();
    account::AccountService offline;  // the program's own offline service
    switch (c.state) {
        case State::Offline:
            progress.setup(&offline);
            break;
        case State::Guest:
            progress.setup(&account);
            break;
        case State::NoLink:
            progress.setup(&account);
            account.sign_in("user-1", false);
            break;
        // The link is ready but no answer is played, so the progress cannot know yet whether the
        // server keeps wins.
        case State::Waiting:
            progress.setup(&account);
            account.sign_in("user-1", true);
            break;
        case State::ServerKept:
            server_state(true);
            break;
        case State::LocalKept:
            server_state(false);
            break;
    }
    // Checked before the report, as the label depends on the owner and the server's answer. Until
    // the server has said that it keeps progress, a signed-in user sees the same text as when it
    // keeps none.
    EXPECT_EQ(progress.storage_label(), QString::fromUtf8(c.label));
    spy_all();
    progress.report_victory("madeira", "b", {"e2e4", "e7e5"});

    EXPECT_EQ(account.sent_types(), c.sent);
    // Relies on the order of State: Offline and Guest come first and share the "local" section,
    // while the later values belong to the signed-in user.
    const QString owner = c.state <= State::Guest ? "local" : "user-1";
    EXPECT_EQ(progress.key(), owner);
    switch (c.outcome) {
        case Outcome::Granted:
            EXPECT_EQ(changed->size(), 1);
            ASSERT_EQ(confirmed->size(), 1);
            expect_confirmed("madeira", true);
            EXPECT_EQ(stored().value(owner, "madeira").toLongLong(), NOW);
            break;
        case Outcome::Kept:
            expect_notice(KEPT);
            EXPECT_EQ(confirmed->size(), 0);
            // A kept win is not yet a beaten bot, so it must not unlock the next one before the
            // server accepts it.
            EXPECT_FALSE(progress.is_defeated("madeira"));
            EXPECT_EQ(progress.stored_claims(), QStringList{"madeira"});
            break;
        case Outcome::Deferred:
            EXPECT_EQ(progress.deferred_wins(), QStringList{"madeira"});
            EXPECT_EQ(confirmed->size(), 0);
            EXPECT_EQ(notices->size(), 0);
            break;
        case Outcome::Claimed:
            // The claim carries the colour and the full move list, since the server decides from
            // the game itself. Nothing is confirmed until it replies.
            EXPECT_EQ(progress.pending_claims(), QStringList{"madeira"});
            EXPECT_EQ(account.sent.last(), (QJsonObject{{"type", "bot_victory"},
                                                        {"bot_id", "madeira"},
                                                        {"human_color", "b"},
                                                        {"moves", QJsonArray{"e2e4", "e7e5"}}}));
            EXPECT_EQ(confirmed->size(), 0);
            EXPECT_FALSE(progress.is_defeated("madeira"));
            break;
    }
}

// In the Waiting row the single bot_progress message is the question that the win sets off. The
// ServerKept row lists no such message because server_state() clears the earlier traffic.
INSTANTIATE_TEST_SUITE_P(
    States, ProgressStates,
    ::testing::Values(
        StateCase{"OfflineServiceCountsAsGuest",
                  State::Offline,
                  Outcome::Granted,
                  {},
                  "Progresso salvo neste aparelho (entre na conta para salvar em todos)."},
        StateCase{"Guest",
                  State::Guest,
                  Outcome::Granted,
                  {},
                  "Progresso salvo neste aparelho (entre na conta para salvar em todos)."},
        StateCase{"SignedInBeforeTheFirstState",
                  State::NoLink,
                  Outcome::Kept,
                  {},
                  "Progresso salvo neste aparelho (servidor ainda sem progresso de bots)."},
        StateCase{"Waiting",
                  State::Waiting,
                  Outcome::Deferred,
                  {"bot_progress"},
                  "Progresso salvo neste aparelho (servidor ainda sem progresso de bots)."},
        StateCase{"ServerKept",
                  State::ServerKept,
                  Outcome::Claimed,
                  {"bot_victory"},
                  "Progresso salvo na sua conta."},
        StateCase{"LocalKept",
                  State::LocalKept,
                  Outcome::Granted,
                  {},
                  "Progresso salvo neste aparelho (servidor ainda sem progresso de bots)."}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- waiting for the server -------------------------------------------------------------

TEST_F(ProgressFixture, DeferredWinIsClaimedWhenTheServerKeepsProgress)
{
    progress.setup(&account);
    account.sign_in("user-1", true);
    progress.report_victory("madeira", "w", {"e2e4"});
    progress.report_victory("madeira", "w", {"e2e4"});  // already deferred: nothing more
    EXPECT_EQ(account.sent_types(), QStringList{"bot_progress"});

    // The first answer turns the deferred win into a claim: it leaves the deferred list, goes out
    // as bot_victory and becomes pending.
    account.progress(true, {});
    EXPECT_EQ(account.sent_types(), QStringList({"bot_progress", "bot_victory"}));
    EXPECT_TRUE(progress.deferred_wins().isEmpty());
    EXPECT_EQ(progress.pending_claims(), QStringList{"madeira"});

    spy_all();
    // `new_bot` names the pending claim, so the win is confirmed as fresh. The server's list has
    // no times, so the local clock supplies the stored one.
    account.progress(true, {"madeira"}, "madeira");
    ASSERT_EQ(confirmed->size(), 1);
    expect_confirmed("madeira", true);
    EXPECT_TRUE(progress.pending_claims().isEmpty());
    EXPECT_EQ(stored().value("user-1", "madeira").toLongLong(), NOW);
}

// ---- wins made while the link was not ready ----------------------------------------------

TEST_F(ProgressFixture, AWinWithoutLinkIsKeptAndClaimedOnceTheLinkIsReady)
{
    progress.setup(&account);
    account.sign_in("user-1", false);
    spy_all();
    progress.report_victory("madeira", "b", {"e2e4", "e7e5"});
    expect_notice(KEPT);
    EXPECT_TRUE(account.sent.isEmpty());
    EXPECT_FALSE(progress.is_defeated("madeira")) << "a claim, not a beaten bot";
    // The claim sits in the user's own section under the bot's id with a "claim_" prefix, with all
    // that is needed to build the bot_victory message in a later run.
    const QVariantMap kept = stored().value("user-1", "claim_madeira").toMap();
    EXPECT_EQ(kept.value("human_color").toString(), "b");
    EXPECT_EQ(kept.value("moves").toStringList(), QStringList({"e2e4", "e7e5"}));

    // The link comes up: the server is asked what it keeps, then the claim goes out once.
    account.sign_in("user-1", true);
    EXPECT_EQ(account.sent_types(), QStringList{"bot_progress"});
    // The service may signal a change many times on one link; the question must not be repeated
    // each time.
    emit account.changed();
    EXPECT_EQ(account.sent_types(), QStringList{"bot_progress"}) << "sent once per link";
    // The server's list, without the bot yet, does not wipe the claim.
    account.progress(true, {});
    EXPECT_EQ(account.sent_types(), QStringList({"bot_progress", "bot_victory"}));
    EXPECT_EQ(account.sent.last(), (QJsonObject{{"type", "bot_victory"},
                                                {"bot_id", "madeira"},
                                                {"human_color", "b"},
                                                {"moves", QJsonArray{"e2e4", "e7e5"}}}));
    EXPECT_EQ(progress.stored_claims(), QStringList{"madeira"}) << "kept until answered";

    account.progress(true, {"madeira"}, "madeira");
    expect_confirmed("madeira", true);
    EXPECT_TRUE(progress.is_defeated("madeira"));
    EXPECT_TRUE(progress.stored_claims().isEmpty());
    // The answer removes the claim from the file too, or the next run would send it again.
    EXPECT_FALSE(stored().has("user-1", "claim_madeira"));
}

TEST_F(ProgressFixture, AKeptWinSurvivesARestartAndALinkThatDropsAgain)
{
    progress.setup(&account);
    account.sign_in("user-1", false);
    progress.report_victory("madeira", "w", {"f2f3"});
    {
        // The next run: another progress over the same file, on a link that comes up and then
        // drops before the server answers.
        FakeAccount second;
        // Declared after `second`, so it is destroyed before the account it was set up with.
        BotProgress next;
        configure(next);
        next.setup(&second);
        second.sign_in("user-1", true);
        // An answer in the form of the account bundle is enough to release the stored claim.
        second.progress(true, {}, {}, true);
        EXPECT_EQ(second.sent_types(), QStringList({"bot_progress", "bot_victory"}));
        second.drop_link();
        // A claim loaded from the file outlives the lost link, because it has not been answered.
        EXPECT_EQ(next.stored_claims(), QStringList{"madeira"});
        second.sent.clear();
        second.sign_in("user-1", true);
        // No new bot_progress question comes first: what the server said before the drop still
        // holds for the same owner.
        EXPECT_EQ(second.sent_types(), QStringList{"bot_victory"}) << "claimed again at once";
        // A refusal is final: the claim is not sent again.
        second.error("invalid", "Partida inválida.", "madeira");
        EXPECT_TRUE(next.stored_claims().isEmpty());
    }
    // A guest's win never waits: it is granted on this device at once.
    account.sign_out();
    spy_all();
    progress.report_victory("madeira", "w", {});
    expect_confirmed("madeira", true);
    EXPECT_TRUE(progress.stored_claims().isEmpty());
}

TEST_F(ProgressFixture, DeferredWinIsGrantedWhenTheServerKeepsNone)
{
    progress.setup(&account);
    account.sign_in("user-1", true);
    progress.report_victory("madeira", "w", {"e2e4"});
    spy_all();
    // With `available` false the deferred win is granted locally. The list names ferro on purpose,
    // to show that it is ignored.
    account.progress(false, {"ferro"});
    ASSERT_EQ(confirmed->size(), 1);
    expect_confirmed("madeira", true);
    EXPECT_EQ(account.sent_types(), QStringList{"bot_progress"});
    // Known means that the server has answered; available means that it keeps progress. After this
    // answer the first is true and the second false.
    EXPECT_TRUE(progress.server_known());
    EXPECT_FALSE(progress.server_available());
    // The server's list means nothing when it keeps no progress.
    EXPECT_FALSE(progress.is_defeated("ferro"));
}

TEST_F(ProgressFixture, FailedProgressRequestDropsTheDeferredWin)
{
    progress.setup(&account);
    account.sign_in("user-1", true);
    // The sign-in went through, but the question that the win sets off cannot be sent. No answer
    // would ever come, so the win is not left waiting.
    account.refuse_sends = true;
    spy_all();
    progress.report_victory("madeira", "w", {});
    expect_notice(OFFLINE);
    EXPECT_TRUE(progress.deferred_wins().isEmpty());
}

TEST_F(ProgressFixture, ErrorWithoutBotDropsTheDeferredWins)
{
    progress.setup(&account);
    account.sign_in("user-1", true);
    progress.report_victory("madeira", "w", {});
    spy_all();
    // No bot id, so the error ends the question itself and with it every win that waited on it.
    account.error("busy", "Servidor ocupado", "");
    expect_notice(QStringLiteral("Vitória não registrada: Servidor ocupado"));
    EXPECT_TRUE(progress.deferred_wins().isEmpty());
    // A late answer must not bring the dropped win back: no bot_victory follows.
    account.progress(true, {});
    EXPECT_EQ(account.sent_types(), QStringList{"bot_progress"});
}

// ---- answers to a claim -----------------------------------------------------------------

TEST_F(ProgressFixture, ServerListReplacesTheLocalSetAndKeepsKnownTimes)
{
    write_file("[user-1]\nmadeira=111\nferro=222\nnot_a_bot=5\n[local]\nmadeira=9\n");
    progress.setup(&account);
    account.sign_in("user-1", true);
    // Until the server answers, the account's section of the file counts.
    EXPECT_TRUE(progress.is_defeated("ferro"));
    spy_all();
    // The server's list replaces the ladder bots of this section: madeira keeps its 111, bronze is
    // new and gets NOW, and ferro, missing from the list, is removed. The unknown zzz is not
    // stored, while the foreign key not_a_bot and the "local" section stay as they were.
    account.progress(true, {"madeira", "bronze", "zzz"}, "", true);
    EXPECT_EQ(changed->size(), 1);
    EXPECT_EQ(confirmed->size(), 0);
    const platform::IniSettings file = stored();
    EXPECT_EQ(file.value("user-1", "madeira").toLongLong(), 111);
    EXPECT_EQ(file.value("user-1", "bronze").toLongLong(), NOW);
    EXPECT_FALSE(file.has("user-1", "ferro"));
    EXPECT_FALSE(file.has("user-1", "zzz"));
    EXPECT_EQ(file.value("user-1", "not_a_bot").toLongLong(), 5);
    EXPECT_EQ(file.value("local", "madeira").toLongLong(), 9);
}

TEST_F(ProgressFixture, NewBotAlreadyBeatenGivesNoConfirmation)
{
    server_state(true, {"madeira"});
    spy_all();
    // No claim is pending and the bot was already in the set, so the name in `new_bot` alone must
    // not start a celebration.
    account.progress(true, {"madeira"}, "madeira");
    EXPECT_EQ(confirmed->size(), 0);
}

TEST_F(ProgressFixture, ClaimOfABeatenBotIsConfirmedAsAReplayByBotProgressOnly)
{
    server_state(true, {"madeira"});
    // A replay is claimed as well, so its confirmation also waits for the server.
    progress.report_victory("madeira", "w", {});
    EXPECT_EQ(account.sent_types(), QStringList{"bot_victory"});
    progress.report_victory("madeira", "w", {});  // pending: not sent twice
    EXPECT_EQ(account.sent_types(), QStringList{"bot_victory"});
    spy_all();
    account.progress(true, {"madeira"}, "", true);  // the account-state bundle
    // The bundle may arrive for other reasons, so it does not settle a claim even though it lists
    // the bot.
    EXPECT_EQ(confirmed->size(), 0);
    EXPECT_EQ(progress.pending_claims(), QStringList{"madeira"});
    // The typed reply settles it. As madeira was beaten before the claim, the confirmation is a
    // replay, with `fresh` false.
    account.progress(true, {"madeira"});
    ASSERT_EQ(confirmed->size(), 1);
    expect_confirmed("madeira", false);
    EXPECT_TRUE(progress.pending_claims().isEmpty());
}

TEST_F(ProgressFixture, NotConfiguredErrorGrantsLocallyAndSwitchesToLocalKeeping)
{
    server_state(true);
    progress.report_victory("madeira", "w", {});
    spy_all();
    // This code means that the server keeps no progress, not that the game was refused, so the win
    // is granted on the device without a notice.
    account.error("not_configured", "sem progresso", "madeira");
    ASSERT_EQ(confirmed->size(), 1);
    expect_confirmed("madeira", true);
    EXPECT_EQ(notices->size(), 0);
    EXPECT_FALSE(progress.server_available());
    EXPECT_EQ(stored().value("user-1", "madeira").toLongLong(), NOW);

    // The switch lasts: ferro, opened by the win just granted, is stored at once and `sent` still
    // holds only the first claim.
    progress.report_victory("ferro", "w", {});
    EXPECT_EQ(account.sent_types(), QStringList{"bot_victory"});  // granted, not claimed
    expect_confirmed("ferro", true, 1);
}

TEST_F(ProgressFixture, RefusalIsANoticeWithTheServersMessage)
{
    server_state(true);
    progress.report_victory("madeira", "w", {});
    spy_all();
    account.error("bad_moves", "Partida inválida", "ferro");  // no claim for it: ignored
    EXPECT_EQ(notices->size(), 0);
    // A refusal ends the claim, shows the server's own message after a fixed prefix and leaves the
    // bot unbeaten.
    account.error("bad_moves", "Partida inválida", "madeira");
    expect_notice(QStringLiteral("Vitória não registrada: Partida inválida"));
    EXPECT_FALSE(progress.is_defeated("madeira"));
    EXPECT_TRUE(progress.pending_claims().isEmpty());
}

TEST_F(ProgressFixture, FailedClaimSendIsTheOfflineNotice)
{
    server_state(true);
    account.refuse_sends = true;
    spy_all();
    progress.report_victory("madeira", "w", {});
    expect_notice(OFFLINE);
    // A claim left pending here would block later ones, since a bot with a pending claim is not
    // claimed again.
    EXPECT_TRUE(progress.pending_claims().isEmpty());
}

// ---- claims that can no longer be answered ----------------------------------------------

TEST_F(ProgressFixture, LinkLossClearsAPendingClaimSoTheNextWinIsClaimedAgain)
{
    server_state(true);
    progress.report_victory("madeira", "w", {});
    spy_all();
    // The reply can no longer arrive on this link, so the pending claim ends with the offline
    // notice.
    account.drop_link();
    expect_notice(OFFLINE);
    EXPECT_TRUE(progress.pending_claims().isEmpty());

    account.sign_in("user-1", true);
    account.progress(true, {}, "", true);
    // Leaves only the next win's message to be counted.
    account.sent.clear();
    progress.report_victory("madeira", "w", {});
    EXPECT_EQ(account.sent_types(), QStringList{"bot_victory"});
}

TEST_F(ProgressFixture, LinkLossClearsADeferredWin)
{
    progress.setup(&account);
    account.sign_in("user-1", true);
    progress.report_victory("madeira", "w", {});
    spy_all();
    // A win that still waits for the server's first answer ends in the same way as a claim already
    // sent.
    account.drop_link();
    expect_notice(OFFLINE);
    EXPECT_TRUE(progress.deferred_wins().isEmpty());
}

TEST_F(ProgressFixture, OwnerSwitchClearsPendingClaimsBeforeAnotherAccountAnswers)
{
    server_state(true);
    progress.report_victory("madeira", "w", {});
    spy_all();
    // The id changes with no sign-out in between, so the progress must notice the new owner from
    // the id itself.
    account.sign_in("user-2", true);
    expect_notice(OFFLINE);
    EXPECT_TRUE(progress.pending_claims().isEmpty());
    EXPECT_EQ(progress.key(), QStringLiteral("user-2"));
    // The earlier answer was given for user-1 and says nothing about user-2.
    EXPECT_FALSE(progress.server_known());
    // The other account has beaten that bot long ago: not this run's win.
    account.progress(true, {"madeira"});
    // Had the claim of user-1 survived, this typed reply would have confirmed it for the wrong
    // account.
    EXPECT_EQ(confirmed->size(), 0);
}

TEST_F(ProgressFixture, ASlowAnswerStillConfirmsTheClaim)
{
    // Claims have no time limit: only a lost link or a new owner ends them.
    server_state(true);
    progress.report_victory("madeira", "w", {});
    spy_all();
    // Runs the event loop for a moment, so that queued signals and short timers get their chance
    // to fire.
    QTest::qWait(50);
    EXPECT_EQ(notices->size(), 0);
    EXPECT_TRUE(progress.pending_claims().contains(QStringLiteral("madeira")));
    account.progress(true, {"madeira"}, "madeira");
    EXPECT_EQ(confirmed->size(), 1);
    EXPECT_EQ(notices->size(), 0);
}

// ---- owners ------------------------------------------------------------------------------

TEST_F(ProgressFixture, UnlockIsJudgedAgainstTheNewOwner)
{
    // The guest has beaten madeira, which opens ferro; user-1 has beaten nobody, so ferro is
    // locked there.
    write_file("[local]\nmadeira=1\n[user-1]\n");
    progress.setup(&account);
    ASSERT_TRUE(progress.is_unlocked("ferro"));
    // The sign-in has happened, but the progress has not heard of it yet.
    account.set_user_quietly("user-1");
    spy_all();
    // The report must look up the owner before it judges the unlock. Judged against the guest's
    // section, this win would have been accepted.
    progress.report_victory("ferro", "w", {});
    EXPECT_EQ(progress.key(), QStringLiteral("user-1"));
    EXPECT_TRUE(account.sent.isEmpty());
    EXPECT_EQ(confirmed->size(), 0);
    EXPECT_EQ(notices->size(), 0);
    EXPECT_FALSE(stored().has("user-1", "ferro"));
}

TEST_F(ProgressFixture, SignOutShowsTheGuestsOwnSection)
{
    // The times 1, 2 and 3 differ so that the checks can tell which section a value came from.
    write_file("[local]\nmadeira=1\n[user-1]\nmadeira=2\nferro=3\n");
    progress.setup(&account);
    EXPECT_EQ(progress.defeated().keys(), QStringList{"madeira"});
    account.sign_in("user-1", true);
    EXPECT_EQ(progress.defeated().value("ferro"), 3);
    spy_all();
    account.sign_out();
    EXPECT_EQ(progress.key(), QStringLiteral("local"));
    EXPECT_EQ(progress.defeated().keys(), QStringList{"madeira"});
    EXPECT_EQ(progress.defeated().value("madeira"), 1);
    // The switch of owner is announced once, not once for each bot that differs.
    EXPECT_EQ(changed->size(), 1);
}

TEST_F(ProgressFixture, SetupAgainMovesToTheAccount)
{
    write_file("[user-1]\nmadeira=2\n");
    // Signed in before setup(), so the progress hears no signal and has to read the current user
    // when the service is handed to it.
    account.sign_in("user-1", false);
    progress.setup(nullptr);
    EXPECT_EQ(progress.key(), QStringLiteral("local"));
    EXPECT_FALSE(progress.is_defeated("madeira"));
    progress.setup(&account);
    EXPECT_EQ(progress.key(), QStringLiteral("user-1"));
    EXPECT_TRUE(progress.is_defeated("madeira"));
}

// ---- the file ----------------------------------------------------------------------------

TEST_F(ProgressFixture, ANewProgressReadsWhatTheLastOneSaved)
{
    // A foreign section and a foreign key, both of which must survive the two saves below.
    write_file("[other]\nmadeira=7\n[local]\nfavourite=\"x\"\n");
    progress.setup(nullptr);
    progress.report_victory("madeira", "w", {});
    // Accepted only because the win just before it opened ferro.
    progress.report_victory("ferro", "w", {});

    BotProgress again;
    configure(again);
    again.setup(nullptr);
    EXPECT_EQ(again.defeated(), (QMap<QString, qint64>{{"madeira", NOW}, {"ferro", NOW}}));
    EXPECT_EQ(again.status("bronze"), QStringLiteral("available"));
    const platform::IniSettings file = stored();
    EXPECT_EQ(file.value("other", "madeira").toLongLong(), 7);
    EXPECT_EQ(file.string_value("local", "favourite"), QStringLiteral("x"));
}

TEST_F(ProgressFixture, UnreadableFileReadsAsNothingBeaten)
{
    write_file("\x01\x02 not a settings file [[[");
    progress.setup(nullptr);
    EXPECT_TRUE(progress.defeated().isEmpty());
    // The folder does not exist, so saving cannot succeed; the win must still count in memory for
    // the rest of the run.
    progress.set_file_path(_dir.filePath("missing/folder/bot_progress.cfg"));
    progress.report_victory("madeira", "w", {});  // the write fails quietly
    EXPECT_TRUE(progress.is_defeated("madeira"));
}

}  // namespace
}  // namespace bot
