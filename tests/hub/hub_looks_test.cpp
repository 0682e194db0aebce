// The player's look on the hub: the profile page's counts, the pictures of players, choosing
// and applying with the note that says how it went, and the server's look reaching the home's
// displays, with an account whose state the test sets.
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "account/account_service.h"
#include "hub/profile_page.h"
#include "hub_fixture.h"
#include "look_account.h"
#include "monetization/entitlements.h"
#include "platform/ini_settings.h"
#include "player/avatar_catalog.h"
#include "player/look_sync.h"
#include "profile/avatar_store.h"

namespace hub::testing {
namespace {

using test_support::look;
using test_support::LookAccount;

// Drives one hub with its player services and, where a test calls bind(), a LookAccount whose
// state the test sets by hand. Choices go in through the hub's choose and apply calls; results are
// read from the player's look, the hub's note and signals, the profile page and the preferences
// file. The account's look travels the other way, from state_look() into the look and on to the
// displays. bind() attaches the account before signing in, so the hub and the services already
// hold it at that moment. Without bind() the account stays null.
class HubLooks : public HubTest {
protected:
    void bind(const QString& uid = QStringLiteral("u42"))
    {
        account = std::make_unique<LookAccount>();
        bind_account(account.get());
        account->sign_in_as(uid);
    }
    player::LookSync* sync() const { return player->look.sync(); }
    std::unique_ptr<LookAccount> account;
};

// --- Counts.

TEST_F(HubLooks, ANewPlayerCountsFourteenAvatarsOneFrameNoTitleSevenEmotes)
{
    ProfilePage* page = hub->profile_page();
    ASSERT_NE(page, nullptr);
    const QStringList ids = player::AvatarCatalog::ids();
    int avatars = 0;
    for (const QString& id : ids) avatars += player->look.avatar_unlocked(id) ? 1 : 0;
    EXPECT_EQ(avatars, 14);
    // One caption serves the tabs in turn, so the tab has to be set before its text is read.
    page->set_profile_tab("frames");
    EXPECT_EQ(page->gallery_count()->text(), "1 de 15 molduras liberadas");
    page->set_profile_tab("titles");
    EXPECT_EQ(page->gallery_count()->text(), "0 de 21 títulos liberados");
    page->set_profile_tab("emotes");
    EXPECT_EQ(page->gallery_count()->text(), "7 de 25 emotes liberados");
    page->set_profile_tab("avatars");
    EXPECT_EQ(page->gallery_count()->text(),
              QStringLiteral("14 de %1 avatares conquistados").arg(ids.size()));
    // With only the second flag set one more frame opens, 1 becoming 2. The page was left on the
    // avatars tab, so frames is chosen again.
    player->entitlements.set_test_membership(false, true);
    page->set_profile_tab("frames");
    EXPECT_EQ(page->gallery_count()->text(), "2 de 15 molduras liberadas");
}

// --- Pictures.

TEST_F(HubLooks, PlayerDictionariesResolveToPhotoAvatarOrWarrior)
{
    // These two are the references. cacheKey() matches only when two images share the same data,
    // so the loop below proves that the hub hands out its own catalog picture and not an equal
    // copy.
    const QImage warrior = hub->avatar_texture("warrior");
    const QImage heroi = hub->avatar_texture("av_heroi");
    ASSERT_FALSE(warrior.isNull());
    ASSERT_FALSE(heroi.isNull());
    struct Case {
        QVariantMap info;
        QImage want;
    };
    // The id is taken from avatar_id or avatar; an unknown, empty or absent one ends at the
    // warrior.
    const Case cases[] = {
        {{{"avatar_id", "av_heroi"}}, heroi},
        {{{"avatar", "av_heroi"}}, heroi},
        {{{"avatar_id", "nao_existe"}}, warrior},
        {{{"avatar_id", ""}}, warrior},
        {{}, warrior},
        // not a web address: the catalog avatar, and nothing is fetched
        {{{"user_id", "p9"}, {"avatar_url", "ftp://x/y.png"}, {"avatar_id", "av_heroi"}}, heroi},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hub->avatar_texture_for(c.info).cacheKey(), c.want.cacheKey()) << c.info.size();
    EXPECT_EQ(hub->avatar_store()->pending_count(), 0);
}

TEST_F(HubLooks, OwnUserIdGetsTheOwnPhotoAndNoDownload)
{
    bind("eu_mesmo");
    hub->avatar_store()->save_local("eu_mesmo", QImage(64, 64, QImage::Format_RGBA8888));
    const QImage mine = hub->custom_avatar();
    ASSERT_FALSE(mine.isNull());
    // user_id and uid disagree here, and user_id wins: the own photo comes back and the address is
    // not asked.
    const QVariantMap info{{"user_id", "eu_mesmo"},
                           {"uid", "outro"},
                           {"avatar_url", "http://127.0.0.1:9/avatar?u=eu_mesmo"}};
    EXPECT_EQ(hub->avatar_texture_for(info).cacheKey(), mine.cacheKey());
    EXPECT_EQ(hub->avatar_store()->pending_count(), 0);
    // TearDown() does not remove stored photos, so the test takes its own away.
    hub->avatar_store()->clear_local("eu_mesmo");
}

TEST_F(HubLooks, FounderAvatarWithoutTheEntitlementShowsTheWarriorUncropped)
{
    // The first flag opens the fundador avatar. The choice must be made while it is set, as a
    // locked avatar is refused.
    player->entitlements.set_test_membership(true, false);
    hub->choose_avatar("fundador");
    ASSERT_EQ(player->look.avatar(), "fundador");
    player->entitlements.set_test_membership(false, false);
    EXPECT_EQ(player->look.avatar(), "fundador");  // the choice stays
    const QImage warrior = hub->avatar_texture("warrior");
    EXPECT_EQ(hub->avatar_texture().cacheKey(), warrior.cacheKey());
    // Equal sizes show that the warrior shown in place of the choice is not cropped.
    EXPECT_EQ(hub->slot_avatar_texture().size(), warrior.size());
    // Catalog art of a free avatar is cropped by its painted border in the slot.
    hub->choose_avatar("av_heroi");
    const QImage art = hub->avatar_texture();
    const QImage slot = hub->slot_avatar_texture();
    // 26 of 512 pixels go on each side, leaving 1 - 52/512, about 0.898: art 512 wide gives a slot
    // of 460. The 1.5 allows for rounding to whole pixels.
    EXPECT_NEAR(slot.width(), art.width() * (1 - 2 * 26.0 / 512), 1.5);
}

TEST_F(HubLooks, TheHudTextButtonTakesFocusAndShowsTheHand)
{
    std::unique_ptr<QPushButton> b(MainHub::_hud_text_button(QStringLiteral("APLICAR"), QSize(120, 44)));
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(b->text(), "APLICAR");
    EXPECT_EQ(b->minimumSize(), QSize(120, 44));
    EXPECT_EQ(b->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(b->font().pixelSize(), 16);
}

// --- Choosing and applying.

TEST_F(HubLooks, ChoosingTellsWhyNotOrSavesAndAnnounces)
{
    QSignalSpy changed(hub, &MainHub::cosmetics_changed);
    hub->choose_avatar("nao_existe");  // ignored without a note
    EXPECT_EQ(hub->photo_note(), "");
    // A locked avatar, unlike an unknown id, leaves an error note; neither changes the look or
    // sends the signal.
    hub->choose_avatar("av_rei_rubi");
    EXPECT_TRUE(hub->photo_note().startsWith("Bloqueado · Compre na Loja de Coroas ("));
    EXPECT_TRUE(hub->photo_note_is_error());
    EXPECT_EQ(player->look.avatar(), "warrior");
    EXPECT_EQ(changed.count(), 0);
    hub->choose_avatar("av_heroi");
    EXPECT_EQ(player->look.avatar(), "av_heroi");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(platform::IniSettings(prefs_path()).string_value("profile", "avatar"), "av_heroi");
    // The chosen avatar again after it became locked is accepted without a note.
    player->entitlements.set_test_membership(false, true);
    hub->choose_avatar("av_rainha_purpura");
    player->entitlements.set_test_membership(false, false);
    // The note is emptied first, otherwise a message left by the earlier calls could fail the
    // check for silence.
    hub->_avatar_message({}, false);
    hub->choose_avatar("av_rainha_purpura");
    EXPECT_EQ(hub->photo_note(), "");
    // One for av_heroi, then two more over the two choices of av_rainha_purpura.
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(HubLooks, ApplyingAnAvatarRemovesThePhotoAndSaysSo)
{
    hub->avatar_store()->save_local(hub->avatar_key(), QImage(64, 64, QImage::Format_RGBA8888));
    ASSERT_FALSE(hub->custom_avatar().isNull());
    EXPECT_TRUE(hub->apply_avatar("av_heroi"));
    EXPECT_TRUE(hub->custom_avatar().isNull());
    EXPECT_EQ(hub->photo_note(), "Avatar aplicado: " +
                                     player::AvatarCatalog::display_name("av_heroi") +
                                     " (a foto foi removida).");
    // A refused apply returns false, gives the reason as the note and leaves the avatar applied
    // before.
    EXPECT_FALSE(hub->apply_avatar("fundador"));
    EXPECT_EQ(hub->photo_note(), "Bloqueado · Exclusivo do Pacote Fundador.");
    EXPECT_EQ(player->look.avatar(), "av_heroi");
}

TEST_F(HubLooks, TheReviewSwitchShowsEveryLeagueButUnlocksNoFrame)
{
    hub->review_all = true;
    EXPECT_FALSE(player->look.set_choice("frame", "elo_challenger"));
    EXPECT_FALSE(hub->apply_frame("elo_challenger"));
    EXPECT_EQ(hub->photo_note(), "Bloqueado · Alcance a liga Challenger no Ranked.");
    // The standing is what opens the frame: with the index at 10 the same call succeeds, while
    // before it failed even with review_all on.
    player->standing.set_unlock_index(10);
    EXPECT_TRUE(hub->apply_frame("elo_challenger"));
    EXPECT_EQ(hub->photo_note(), "Moldura aplicada: Elo Challenger.");
    hub->review_all = false;
}

// --- The server's look on the home (the sync's rules are the player look's own tests).

TEST_F(HubLooks, ANewDeviceAdoptsTheAccountsLookInsteadOfPushingItsDefaults)
{
    // Chosen before an account is bound, this is the local look that the account's must replace.
    hub->choose_avatar("archer");
    bind("novo");
    EXPECT_FALSE(sync()->synced_before("novo"));
    // A card inspected on the page before the account's look arrives gives way to it.
    hub->profile_page()->avatar_gallery()->findChild<QPushButton*>("AvatarCard_peao_branco")->click();
    ASSERT_EQ(hub->profile_page()->avatar_gallery()->focus_id, "peao_branco");
    account->state_look(look("av_heroi", "", "", "elo_madeira"));
    EXPECT_EQ(hub->profile_page()->avatar_gallery()->focus_id, "");
    EXPECT_EQ(hub->inspected_avatar(), "");
    EXPECT_EQ(player->look.avatar(), "av_heroi");
    EXPECT_EQ(player->look.choice("frame"), "elo_madeira");
    EXPECT_TRUE(sync()->synced_before("novo"));
    // The clock moves on before the check, so a push waiting on it would appear in looks_sent().
    clock.step(3);
    EXPECT_TRUE(account->looks_sent().isEmpty());
}

TEST_F(HubLooks, ALookChangedOnAnotherDeviceReachesEveryDisplayOfTheHome)
{
    // Marks u42 as already synced on this device, in the same file the fixture gave the player
    // services. It is written before bind() so that the mark is there at sign-in.
    platform::IniSettings(QDir(dir.path()).filePath("cosmetics_sync.cfg"))
        .set_value("synced", "u42", true);
    bind();
    account->state_look(look("warrior", "", "", "liga"));
    hub->open_profile();
    // The spies start after the first state, so their counts leave that one out.
    QSignalSpy changed(hub, &MainHub::cosmetics_changed);
    QSignalSpy refreshed(hub, &MainHub::looks_refreshed);
    // The other device's look comes with the account's next state.
    account->state_look(look("av_heroi", "", "", "elo_madeira"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_GE(refreshed.count(), 1);
    EXPECT_EQ(hub->avatar_texture().cacheKey(), hub->avatar_texture("av_heroi").cacheKey());
    EXPECT_EQ(hub->current_frame(), "elo_madeira");
    EXPECT_EQ(hub->profile_page()->avatar_gallery()->state_of("av_heroi"), "selected");
    EXPECT_EQ(platform::IniSettings(prefs_path()).string_value("profile", "avatar"), "av_heroi");
    clock.step(3);
    // A look received from the account must not be sent back as if it were a new choice made here.
    EXPECT_TRUE(account->looks_sent().isEmpty());
}

}  // namespace
}  // namespace hub::testing
