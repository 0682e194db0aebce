// The player's look without a screen: avatar unlocks and hints, the choice setters, the
// Public look, and the look's sync with the account at fixed steps of the frame clock: what
// the first state of a run does, what later states do, and the pushes with their refusals.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>

#include "look_account.h"
#include "platform/data_dir.h"
#include "platform/frame_clock.h"
#include "platform/ini_settings.h"
#include "player/avatar_catalog.h"
#include "player/look_sync.h"
#include "player_services.h"

namespace {

using test_support::look;
using test_support::LookAccount;

class LookTest : public ::testing::Test {
public:
    void SetUp() override
    {
        QFile::remove(platform::DataDir::file(QStringLiteral("bot_progress.cfg")));
        player = std::make_unique<test_support::PlayerServices>(sync_file(), &clock);
    }
    void TearDown() override
    {
        player.reset();
        QFile::remove(platform::DataDir::file(QStringLiteral("bot_progress.cfg")));
    }
    QString sync_file() const { return dir.filePath(QStringLiteral("cosmetics_sync.cfg")); }
    // This device synced the user in an earlier run.
    void synced_before(const QString& uid)
    {
        platform::IniSettings(sync_file()).set_value("synced", uid, true);
    }
    void sign_in(const QString& uid = QStringLiteral("u42"))
    {
        account = std::make_unique<LookAccount>();
        player->bind(account.get());
        account->sign_in_as(uid);
    }
    player::Look& me() { return player->look; }
    player::LookSync* sync() { return player->look.sync(); }

    QTemporaryDir dir;
    platform::FrameClock clock;
    std::unique_ptr<LookAccount> account;
    std::unique_ptr<test_support::PlayerServices> player;
};

// --- The rules.

struct UnlockCase {
    const char* id;
    bool fresh;  // a new player: no membership, nothing bought, no bot beaten
    bool club;   // the same with the Club
    const char* hint;
};

TEST_F(LookTest, UnlockAndHintRules)
{
    const UnlockCase cases[] = {
        {"warrior", true, true, ""},
        {"peao_negro", true, true, ""},
        {"av_heroi", true, true, ""},
        {"madeira_reward", false, false, "Derrote o "},
        {"av_rei_rubi", false, false, "Compre na Loja de Coroas ("},
        {"av_rei_onix", false, false, "Prêmio do Passe da Temporada (nível 25)"},
        {"av_principe_sombras", false, false, "Prêmio do Passe Club (nível 25)"},
        {"av_rainha_purpura", false, true, "Exclusivo do Club VELDOR"},
        {"club_avatar_a", false, true, "Exclusivo do Club VELDOR"},
        {"fundador", false, false, "Exclusivo do Pacote Fundador"},
        {"av_grao_mestre", false, false, "Exclusivo do Pacote Fundador"},
        {"av_lenda_mistica", false, false, "Exclusivo do Fundador Lendário"},
        {"nada_disso", false, false, ""},
    };
    for (const UnlockCase& c : cases) {
        const QString id = QString::fromLatin1(c.id);
        EXPECT_EQ(me().avatar_unlocked(id), c.fresh) << c.id;
        if (*c.hint == 0)
            EXPECT_EQ(me().avatar_lock_hint(id), "") << c.id;
        else
            EXPECT_TRUE(me().avatar_lock_hint(id).startsWith(QString::fromUtf8(c.hint)))
                << c.id << " " << me().avatar_lock_hint(id).toStdString();
    }
    player->entitlements.set_test_membership(false, true);
    for (const UnlockCase& c : cases)
        EXPECT_EQ(me().avatar_unlocked(QString::fromLatin1(c.id)), c.club) << c.id;
    // An avatar the store lists as owned is unlocked and still names its price.
    player->own({QStringLiteral("av_rei_rubi")});
    EXPECT_TRUE(me().avatar_unlocked("av_rei_rubi"));
    EXPECT_TRUE(me().avatar_lock_hint("av_rei_rubi").contains("Coroas)"));
    // A ladder win unlocks the bot's avatar.
    player->bot_progress.report_victory(
        "madeira", "w", {"e2e4", "e7e5", "d1h5", "b8c6", "f1c4", "g8f6", "h5f7"});
    EXPECT_TRUE(me().avatar_unlocked("madeira_reward"));
}

TEST_F(LookTest, ChoosingAnAvatarSaysWhyNot)
{
    QSignalSpy changed(&me(), &player::Look::changed);
    EXPECT_EQ(me().choose_avatar("nao_existe"), player::Look::Pick::Unknown);
    EXPECT_EQ(me().choose_avatar("av_rei_rubi"), player::Look::Pick::Locked);
    EXPECT_EQ(me().avatar(), "warrior");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(me().choose_avatar("av_heroi"), player::Look::Pick::Worn);
    EXPECT_EQ(me().avatar(), "av_heroi");
    EXPECT_EQ(changed.count(), 1);
    // The avatar worn stays wearable after its membership goes, and shows as the default.
    player->entitlements.set_test_membership(false, true);
    ASSERT_EQ(me().choose_avatar("av_rainha_purpura"), player::Look::Pick::Worn);
    player->entitlements.set_test_membership(false, false);
    EXPECT_EQ(me().choose_avatar("av_rainha_purpura"), player::Look::Pick::Worn);
    EXPECT_EQ(me().shown_avatar(), "warrior");
}

struct SetCase {
    const char* kind;
    const char* id;
    int highest;  // league index reached
    bool ok;
};

TEST_F(LookTest, SetChoiceChecksTheCatalogAndTheUnlock)
{
    const SetCase cases[] = {
        {"badge", "auto", 0, true},
        {"badge", "", 0, true},
        {"badge", "fundador", 0, false},
        {"badge", "club_z", 0, false},
        {"title", "nao_listado", 0, false},
        {"title", "estrategista", 0, false},
        {"title", "", 0, true},
        {"frame", "elo_ouro", 3, false},  // Prata reached
        {"frame", "elo_ouro", 4, true},
        {"frame", "elo_madeira", 0, true},
        {"frame", "inventada", 10, false},
        {"moldura", "auto", 0, true},  // any other kind is the frame
    };
    for (const SetCase& c : cases) {
        player->standing.set_unlock_index(c.highest);
        EXPECT_EQ(me().set_choice(QString::fromLatin1(c.kind), QString::fromLatin1(c.id)), c.ok)
            << c.kind << " " << c.id;
    }
    EXPECT_EQ(me().choice("moldura"), "auto");
    // The league stood in now counts as reached too.
    player->standing.set_unlock_index(0);
    player->standing.apply_ranked({{"ranked_3min", QVariantMap{{"league", 4}, {"pl", 10}}}});
    EXPECT_TRUE(me().set_choice("frame", "elo_ouro"));
    // A bought title is worn while the store lists it, and as none once it does not.
    player->own({QStringLiteral("estrategista")});
    ASSERT_TRUE(me().set_choice("title", "estrategista"));
    EXPECT_EQ(me().current("title"), "estrategista");
    player->own({});
    EXPECT_EQ(me().current("title"), "");
}

TEST_F(LookTest, ThePublicLookCarriesOnlyWhatTheServerGranted)
{
    player->entitlements.set_test_membership(false, true);
    ASSERT_EQ(me().choose_avatar("av_rainha_purpura"), player::Look::Pick::Worn);
    ASSERT_TRUE(me().set_choice("frame", "club"));
    const QJsonObject pub = me().public_look();
    EXPECT_EQ(pub.value("avatar_id").toString(), "warrior");
    EXPECT_EQ(pub.value("frame").toString(), "liga");
    EXPECT_EQ(pub.value("badge").toString(), "");
    EXPECT_EQ(me().current("frame"), "club");  // the local home still wears it
    player->entitlements.apply_grant({{"club_active", true}});
    EXPECT_EQ(me().public_look().value("avatar_id").toString(), "av_rainha_purpura");
}

TEST_F(LookTest, TheServersRightsAreTakenAsTheyComeAndClearedWithTheProfile)
{
    sign_in();
    monetization::Entitlements& rights = player->entitlements;
    QSignalSpy changed(&rights, &monetization::Entitlements::changed);
    const QJsonObject club{{"type", "acct_entitlements"},
                           {"entitlements", QJsonObject{{"club_active", true}}}};
    const struct {
        const char* what;
        std::function<void(LookAccount&)> step;
        int told;  // `changed` emitted by the step
        bool known;
        bool club;
    } steps[] = {
        {"a grant", [club](LookAccount& a) { a.receive(club); }, 1, true, true},
        {"the same grant again", [club](LookAccount& a) { a.receive(club); }, 1, true, true},
        {"a message without a record resets every right",
         [](LookAccount& a) { a.receive({{"type", "acct_entitlements"}}); }, 1, true, false},
        {"a grant again", [club](LookAccount& a) { a.receive(club); }, 1, true, true},
        {"the profile is gone",
         [](LookAccount& a) {
             a.profile = false;
             emit a.changed();
         },
         1, false, false},
        {"still without a profile, nothing was granted to clear",
         [](LookAccount& a) { emit a.changed(); }, 0, false, false},
    };
    for (const auto& s : steps) {
        changed.clear();
        s.step(*account);
        EXPECT_EQ(changed.count(), s.told) << s.what;
        EXPECT_EQ(rights.real_known(), s.known) << s.what;
        EXPECT_EQ(rights.granted_club(), s.club) << s.what;
    }
}

// --- The server's look: the first state of a run, later states, and local changes.

struct AdoptionCase {
    const char* name;
    bool synced_before;  // this device synced the user in an earlier run
    QJsonObject first;   // the first state of the run
    // What happens after it (local choices, clock steps, later states, answers).
    std::function<void(LookTest&, LookAccount&)> then;
    const char* worn;     // the avatar worn at the end
    QStringList pushed;   // the avatars sent, in order
};

TEST_F(LookTest, WhatTheServersLookDoesToTheLocalOne)
{
    const auto step = [](LookTest& t, double s) { t.clock.step(s); };
    const AdoptionCase cases[] = {
        {"a device new to the account takes the account's look", false,
         look("av_heroi", "", "", "elo_madeira"), [&](LookTest& t, LookAccount&) { step(t, 3); },
         "av_heroi", {}},
        {"a never dressed account takes the device's look instead", false, look("warrior"),
         [&](LookTest& t, LookAccount&) { step(t, 1.3); }, "archer", {"archer"}},
        {"a device that synced before takes the account's look", true, look("av_heroi"),
         [&](LookTest& t, LookAccount&) { step(t, 1.3); }, "av_heroi", {}},
        {"a look changed on another device later in the run is taken", true, look("warrior"),
         [&](LookTest& t, LookAccount& a) {
             a.state_look(look("av_heroi"));
             step(t, 1.3);
         },
         "av_heroi", {}},
        {"a look arriving while a local change waits keeps the change and pushes it", true,
         look("warrior"),
         [&](LookTest& t, LookAccount& a) {
             t.me().choose_avatar("peao_branco");
             step(t, 0.5);
             a.state_look(look("av_heroi"));
             step(t, 0.6);  // 1.1 s after the change: nothing yet
             EXPECT_TRUE(a.looks_sent().isEmpty());
             step(t, 0.2);
         },
         "peao_branco", {"peao_branco"}},
        {"a look arriving while the push is on its way keeps the pushed one", true,
         look("warrior"),
         [&](LookTest& t, LookAccount& a) {
             t.me().choose_avatar("peao_branco");
             step(t, 1.3);
             a.state_look(look("av_heroi"));
             a.saved();
             step(t, 1.3);
         },
         "peao_branco", {"peao_branco"}},
        {"a confirmed push is the server's copy, so a return to the earlier look goes too", true,
         look("warrior"),
         [&](LookTest& t, LookAccount& a) {
             t.me().choose_avatar("peao_branco");
             step(t, 1.3);
             a.saved();  // no new state follows
             a.state_look(look("peao_branco"));
             t.me().choose_avatar("warrior");
             step(t, 1.3);
         },
         "warrior", {"peao_branco", "warrior"}},
    };
    int n = 0;
    for (const AdoptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString uid = QStringLiteral("u%1").arg(++n);
        player = std::make_unique<test_support::PlayerServices>(sync_file(), &clock);
        if (c.synced_before) synced_before(uid);
        ASSERT_EQ(me().choose_avatar("archer"), player::Look::Pick::Worn);
        sign_in(uid);
        QSignalSpy adopted(&me(), &player::Look::adopted);
        account->state_look(c.first);
        EXPECT_TRUE(sync()->synced_before(uid));
        c.then(*this, *account);
        EXPECT_EQ(me().avatar(), c.worn);
        EXPECT_EQ(account->avatars_sent(), c.pushed);
        // Taking the server's look never sends it back.
        if (c.pushed.isEmpty()) { EXPECT_GE(adopted.count(), 1); }
    }
}

// --- Pushes.

TEST_F(LookTest, ThreeChangesWithinASecondSendOneLook)
{
    sign_in();
    account->state_look(look("warrior"));
    me().choose_avatar("av_heroi");
    clock.step(0.4);
    me().choose_avatar("archer");
    clock.step(0.4);
    me().choose_avatar("av_heroi");
    clock.step(1.1);
    EXPECT_TRUE(account->looks_sent().isEmpty());
    clock.step(0.2);
    EXPECT_EQ(account->avatars_sent(), QStringList{"av_heroi"});
    clock.step(5);
    EXPECT_EQ(account->looks_sent().size(), 1);
}

TEST_F(LookTest, AFailedSendIsNotRememberedAsPushed)
{
    synced_before("u42");
    sign_in();
    account->state_look(look("warrior"));
    account->link = false;
    me().choose_avatar("av_heroi");
    clock.step(1.3);
    EXPECT_TRUE(sync()->last_pushed().isEmpty());
    account->link = true;
    me().set_choice("badge", "");
    clock.step(1.3);
    EXPECT_EQ(account->avatars_sent(), QStringList{"av_heroi"});
}

TEST_F(LookTest, RateLimitsBackOffAndARefusedAvatarIsLeftOut)
{
    synced_before("u42");
    sign_in();
    account->state_look(look("warrior"));
    me().choose_avatar("av_heroi");
    clock.step(1.3);
    ASSERT_EQ(account->looks_sent().size(), 1);
    account->refused("rate_limited", {});
    clock.step(2.3);
    EXPECT_EQ(account->looks_sent().size(), 1);
    clock.step(0.2);
    ASSERT_EQ(account->looks_sent().size(), 2);  // after 2.4 s
    account->refused("rate_limited", {});
    clock.step(4.7);
    EXPECT_EQ(account->looks_sent().size(), 2);
    clock.step(0.2);
    ASSERT_EQ(account->looks_sent().size(), 3);  // after 4.8 s
    // A refused avatar: the rest goes again without it; here the rest is what the server
    // has, so nothing is sent until the rest changes.
    account->refused("not_owned", "avatar_id");
    EXPECT_TRUE(sync()->skips_avatar());
    clock.step(1.3);
    EXPECT_EQ(account->looks_sent().size(), 3);
    me().set_choice("frame", "elo_madeira");
    clock.step(1.3);
    ASSERT_EQ(account->looks_sent().size(), 4);
    EXPECT_FALSE(account->looks_sent()[3].contains("avatar_id"));
    EXPECT_EQ(account->looks_sent()[3].value("frame").toString(), "elo_madeira");
    account->saved();
    me().choose_avatar("archer");
    me().set_choice("frame", "auto");
    clock.step(1.3);
    ASSERT_EQ(account->looks_sent().size(), 5);
    EXPECT_FALSE(account->looks_sent()[4].contains("avatar_id"));
}

TEST_F(LookTest, AGrantThatChangesThePublicLookIsPushedAndASignOutTakesItAway)
{
    synced_before("u42");
    sign_in();
    account->state_look(look("warrior"));
    player->entitlements.set_test_membership(false, true);
    ASSERT_EQ(me().choose_avatar("av_rainha_purpura"), player::Look::Pick::Worn);
    clock.step(1.3);
    EXPECT_TRUE(account->looks_sent().isEmpty());  // a test membership travels nowhere
    emit account->entitlements_changed({{"club_active", true}});
    clock.step(1.3);
    EXPECT_EQ(account->avatars_sent(), QStringList{"av_rainha_purpura"});
    account->profile = false;
    emit account->changed();
    EXPECT_FALSE(player->entitlements.granted_club());
}

}  // namespace
