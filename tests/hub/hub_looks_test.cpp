// The player's look on the hub: avatar unlocks and hints, the pictures of players, choosing
// and applying, the look setters and the Public look, and the look's sync with the account
// at fixed clock steps, with an account whose state the test sets.
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "account/account_service.h"
#include "hub/look_sync.h"
#include "hub/profile_page.h"
#include "hub_fixture.h"
#include "monetization/entitlements.h"
#include "platform/ini_settings.h"
#include "profile/avatar_catalog.h"
#include "profile/avatar_store.h"
#include "profile/premium_cosmetics.h"

namespace hub::testing {
namespace {

using profile::PremiumCosmetics;

// An account with a profile the test switches on; it records what is sent and answers as
// the test says.
class LookAccount : public account::AccountService {
public:
    bool profile = false;
    bool link = true;
    QList<QJsonObject> sent;

    bool has_profile() const override { return profile; }
    bool signed_in() const override { return profile; }
    QString nickname() const override { return profile ? QStringLiteral("Ana") : QString(); }
    bool send_server(const QJsonObject& msg) override
    {
        if (!link) return false;
        sent.append(msg);
        return true;
    }
    void sign_in_as(const QString& uid)
    {
        _user_id = uid;
        profile = true;
        emit changed();
    }
    void state_look(const QJsonObject& look) { emit cosmetics_state(look); }
    void saved() { emit cosmetics_saved(); }
    void refused(const QString& code, const QString& field)
    {
        emit cosmetics_failed(code, QStringLiteral("não"), field);
    }
    QList<QJsonObject> looks_sent() const
    {
        QList<QJsonObject> out;
        for (const QJsonObject& m : sent)
            if (m.value("type").toString() == "acct_set_cosmetics") out << m;
        return out;
    }
};

QJsonObject look(const char* avatar, const char* badge, const char* title, const char* frame)
{
    return {{"avatar_id", avatar}, {"badge", badge}, {"title", title}, {"frame", frame}};
}

class HubLooks : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        PremiumCosmetics::shop_owned.clear();
    }
    void TearDown() override
    {
        PremiumCosmetics::shop_owned.clear();
        HubTest::TearDown();
    }
    void bind(const QString& uid = QStringLiteral("u42"))
    {
        account = std::make_unique<LookAccount>();
        hub->bind_account(account.get());
        account->sign_in_as(uid);
    }
    LookSync* sync() const { return hub->look_sync(); }
    std::unique_ptr<LookAccount> account;
};

// --- Unlocks and hints.

struct UnlockCase {
    const char* id;
    bool fresh;  // a new player: no membership, nothing bought, no bot beaten
    bool club;   // the same with the Club
    const char* hint;
};

TEST_F(HubLooks, UnlockAndHintRules)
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
        EXPECT_EQ(hub->avatar_unlocked(id), c.fresh) << c.id;
        if (*c.hint == 0)
            EXPECT_EQ(hub->avatar_lock_hint(id), "") << c.id;
        else
            EXPECT_TRUE(hub->avatar_lock_hint(id).startsWith(QString::fromUtf8(c.hint)))
                << c.id << " " << hub->avatar_lock_hint(id).toStdString();
    }
    hub->entitlements->set_test_membership(false, true);
    for (const UnlockCase& c : cases)
        EXPECT_EQ(hub->avatar_unlocked(QString::fromLatin1(c.id)), c.club) << c.id;
    // An owned shop avatar is unlocked and still names its price.
    PremiumCosmetics::shop_owned = {QStringLiteral("av_rei_rubi")};
    EXPECT_TRUE(hub->avatar_unlocked("av_rei_rubi"));
    EXPECT_TRUE(hub->avatar_lock_hint("av_rei_rubi").contains("Coroas)"));
}

TEST_F(HubLooks, ANewPlayerCountsFourteenAvatarsOneFrameNoTitleSevenEmotes)
{
    ProfilePage* page = hub->profile_page();
    ASSERT_NE(page, nullptr);
    const QStringList ids = profile::AvatarCatalog::ids();
    int avatars = 0;
    for (const QString& id : ids) avatars += hub->avatar_unlocked(id) ? 1 : 0;
    EXPECT_EQ(avatars, 14);
    page->set_profile_tab("frames");
    EXPECT_EQ(page->gallery_count()->text(), "1 de 15 molduras liberadas");
    page->set_profile_tab("titles");
    EXPECT_EQ(page->gallery_count()->text(), "0 de 21 títulos liberados");
    page->set_profile_tab("emotes");
    EXPECT_EQ(page->gallery_count()->text(), "7 de 25 emotes liberados");
    page->set_profile_tab("avatars");
    EXPECT_EQ(page->gallery_count()->text(),
              QStringLiteral("14 de %1 avatares conquistados").arg(ids.size()));
    hub->entitlements->set_test_membership(false, true);
    page->set_profile_tab("frames");
    EXPECT_EQ(page->gallery_count()->text(), "2 de 15 molduras liberadas");
}

// --- Pictures.

TEST_F(HubLooks, PlayerDictionariesResolveToPhotoAvatarOrWarrior)
{
    const QImage warrior = hub->avatar_texture("warrior");
    const QImage heroi = hub->avatar_texture("av_heroi");
    ASSERT_FALSE(warrior.isNull());
    ASSERT_FALSE(heroi.isNull());
    struct Case {
        QVariantMap info;
        QImage want;
    };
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
    const QVariantMap info{{"user_id", "eu_mesmo"},
                           {"uid", "outro"},
                           {"avatar_url", "http://127.0.0.1:9/avatar?u=eu_mesmo"}};
    EXPECT_EQ(hub->avatar_texture_for(info).cacheKey(), mine.cacheKey());
    EXPECT_EQ(hub->avatar_store()->pending_count(), 0);
    hub->avatar_store()->clear_local("eu_mesmo");
}

TEST_F(HubLooks, FounderAvatarWithoutTheEntitlementShowsTheWarriorUncropped)
{
    hub->entitlements->set_test_membership(true, false);
    hub->choose_avatar("fundador");
    ASSERT_EQ(hub->avatar_id, "fundador");
    hub->entitlements->set_test_membership(false, false);
    EXPECT_EQ(hub->avatar_id, "fundador");  // the choice stays
    const QImage warrior = hub->avatar_texture("warrior");
    EXPECT_EQ(hub->avatar_texture().cacheKey(), warrior.cacheKey());
    EXPECT_EQ(hub->slot_avatar_texture().size(), warrior.size());
    // Catalog art of a free avatar is cropped by its painted border in the slot.
    hub->choose_avatar("av_heroi");
    const QImage art = hub->avatar_texture();
    const QImage slot = hub->slot_avatar_texture();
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
    hub->choose_avatar("av_rei_rubi");
    EXPECT_TRUE(hub->photo_note().startsWith("Bloqueado · Compre na Loja de Coroas ("));
    EXPECT_TRUE(hub->photo_note_is_error());
    EXPECT_EQ(hub->avatar_id, "warrior");
    EXPECT_EQ(changed.count(), 0);
    hub->choose_avatar("av_heroi");
    EXPECT_EQ(hub->avatar_id, "av_heroi");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(platform::IniSettings(prefs_path()).string_value("profile", "avatar"), "av_heroi");
    // The chosen avatar again after it became locked is accepted without a note.
    hub->entitlements->set_test_membership(false, true);
    hub->choose_avatar("av_rainha_purpura");
    hub->entitlements->set_test_membership(false, false);
    hub->_avatar_message({}, false);
    hub->choose_avatar("av_rainha_purpura");
    EXPECT_EQ(hub->photo_note(), "");
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(HubLooks, ApplyingAnAvatarRemovesThePhotoAndSaysSo)
{
    hub->avatar_store()->save_local(hub->avatar_key(), QImage(64, 64, QImage::Format_RGBA8888));
    ASSERT_FALSE(hub->custom_avatar().isNull());
    EXPECT_TRUE(hub->apply_avatar("av_heroi"));
    EXPECT_TRUE(hub->custom_avatar().isNull());
    EXPECT_EQ(hub->photo_note(), "Avatar aplicado: " +
                                     profile::AvatarCatalog::display_name("av_heroi") +
                                     " (a foto foi removida).");
    EXPECT_FALSE(hub->apply_avatar("fundador"));
    EXPECT_EQ(hub->photo_note(), "Bloqueado · Exclusivo do Pacote Fundador.");
    EXPECT_EQ(hub->avatar_id, "av_heroi");
}

struct SetCase {
    const char* kind;
    const char* id;
    int highest;  // league index reached
    bool ok;
};

TEST_F(HubLooks, SetCosmeticChecksTheCatalogAndTheUnlock)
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
        hub->set_ranked_unlock(c.highest);
        EXPECT_EQ(hub->set_cosmetic(QString::fromLatin1(c.kind), QString::fromLatin1(c.id)), c.ok)
            << c.kind << " " << c.id;
    }
    EXPECT_EQ(hub->cosmetic_pref("moldura"), "auto");
    // The review switch shows every league but unlocks none of them.
    hub->set_ranked_unlock(0);
    hub->review_all = true;
    EXPECT_FALSE(hub->set_cosmetic("frame", "elo_challenger"));
    EXPECT_FALSE(hub->apply_frame("elo_challenger"));
    EXPECT_EQ(hub->photo_note(), "Bloqueado · Alcance a liga Challenger no Ranked.");
    hub->review_all = false;
}

TEST_F(HubLooks, ThePublicLookCarriesOnlyWhatTheServerGranted)
{
    hub->entitlements->set_test_membership(false, true);
    hub->choose_avatar("av_rainha_purpura");
    ASSERT_EQ(hub->avatar_id, "av_rainha_purpura");
    ASSERT_TRUE(hub->set_cosmetic("frame", "club"));
    const QJsonObject pub = hub->public_cosmetics();
    EXPECT_EQ(pub.value("avatar_id").toString(), "warrior");
    EXPECT_EQ(pub.value("frame").toString(), "liga");
    EXPECT_EQ(pub.value("badge").toString(), "");
    EXPECT_EQ(hub->current_frame(), "club");  // the local home still wears it
    hub->entitlements->apply_grant({{"club_active", true}});
    EXPECT_EQ(hub->public_cosmetics().value("avatar_id").toString(), "av_rainha_purpura");
}

// --- The sync, at fixed steps of the frame clock.

TEST_F(HubLooks, ThreeChangesWithinASecondSendOneLook)
{
    bind();
    account->state_look(look("warrior", "", "", "liga"));
    account->sent.clear();
    hub->choose_avatar("av_heroi");
    clock.step(0.4);
    hub->choose_avatar("archer");
    clock.step(0.4);
    hub->choose_avatar("av_heroi");
    clock.step(1.1);
    EXPECT_TRUE(account->looks_sent().isEmpty());
    clock.step(0.2);
    ASSERT_EQ(account->looks_sent().size(), 1);
    EXPECT_EQ(account->looks_sent()[0].value("avatar_id").toString(), "av_heroi");
    clock.step(5);
    EXPECT_EQ(account->looks_sent().size(), 1);
}

TEST_F(HubLooks, ANewDeviceAdoptsTheAccountsLookInsteadOfPushingItsDefaults)
{
    hub->choose_avatar("archer");
    bind("novo");
    EXPECT_FALSE(sync()->synced_before("novo"));
    // A card inspected on the page before the account's look arrives gives way to it.
    hub->profile_page()->avatar_gallery()->findChild<QPushButton*>("AvatarCard_peao_branco")->click();
    ASSERT_EQ(hub->profile_page()->avatar_gallery()->focus_id, "peao_branco");
    account->state_look(look("av_heroi", "", "", "elo_madeira"));
    EXPECT_EQ(hub->profile_page()->avatar_gallery()->focus_id, "");
    EXPECT_EQ(hub->inspected_avatar, "");
    EXPECT_EQ(hub->avatar_id, "av_heroi");
    EXPECT_EQ(hub->cosmetic_pref("frame"), "elo_madeira");
    EXPECT_TRUE(sync()->synced_before("novo"));
    clock.step(3);
    EXPECT_TRUE(account->looks_sent().isEmpty());
}

TEST_F(HubLooks, ANeverDressedAccountTakesTheDevicesLook)
{
    hub->choose_avatar("archer");
    bind("virgem");
    account->state_look(look("warrior", "", "", "liga"));
    EXPECT_EQ(hub->avatar_id, "archer");
    clock.step(1.3);
    ASSERT_EQ(account->looks_sent().size(), 1);
    EXPECT_EQ(account->looks_sent()[0].value("avatar_id").toString(), "archer");
}

TEST_F(HubLooks, ALaterRunAdoptsOnceThenLocalChoicesWin)
{
    platform::IniSettings(QDir(dir.path()).filePath("cosmetics_sync.cfg"))
        .set_value("synced", "u42", true);
    bind();
    account->state_look(look("av_heroi", "", "", "liga"));
    EXPECT_EQ(hub->avatar_id, "av_heroi");
    account->state_look(look("archer", "", "", "liga"));  // later looks only compare
    EXPECT_EQ(hub->avatar_id, "av_heroi");
    clock.step(1.3);
    // The local look differs from the newest server look only through a local change.
    EXPECT_TRUE(account->looks_sent().isEmpty());
    hub->choose_avatar("warrior");
    clock.step(1.3);
    EXPECT_EQ(account->looks_sent().size(), 1);
}

TEST_F(HubLooks, ARevertToTheEarlierLookIsSent)
{
    platform::IniSettings(QDir(dir.path()).filePath("cosmetics_sync.cfg"))
        .set_value("synced", "u42", true);
    bind();
    account->state_look(look("warrior", "", "", "liga"));
    hub->choose_avatar("av_heroi");
    clock.step(1.3);
    ASSERT_EQ(account->looks_sent().size(), 1);
    account->saved();  // the server took it; no new state follows
    hub->choose_avatar("warrior");
    clock.step(1.3);
    ASSERT_EQ(account->looks_sent().size(), 2);
    EXPECT_EQ(account->looks_sent()[1].value("avatar_id").toString(), "warrior");
}

TEST_F(HubLooks, AFailedSendIsNotRememberedAsPushed)
{
    platform::IniSettings(QDir(dir.path()).filePath("cosmetics_sync.cfg"))
        .set_value("synced", "u42", true);
    bind();
    account->state_look(look("warrior", "", "", "liga"));
    account->link = false;
    hub->choose_avatar("av_heroi");
    clock.step(1.3);
    EXPECT_TRUE(sync()->last_pushed().isEmpty());
    account->link = true;
    hub->set_cosmetic("badge", "");
    clock.step(1.3);
    ASSERT_EQ(account->looks_sent().size(), 1);
    EXPECT_EQ(account->looks_sent()[0].value("avatar_id").toString(), "av_heroi");
}

TEST_F(HubLooks, RateLimitsBackOffAndARefusedAvatarIsLeftOut)
{
    platform::IniSettings(QDir(dir.path()).filePath("cosmetics_sync.cfg"))
        .set_value("synced", "u42", true);
    bind();
    account->state_look(look("warrior", "", "", "liga"));
    hub->choose_avatar("av_heroi");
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
    hub->set_cosmetic("frame", "elo_madeira");
    clock.step(1.3);
    ASSERT_EQ(account->looks_sent().size(), 4);
    EXPECT_FALSE(account->looks_sent()[3].contains("avatar_id"));
    EXPECT_EQ(account->looks_sent()[3].value("frame").toString(), "elo_madeira");
    account->saved();
    hub->choose_avatar("archer");
    hub->set_cosmetic("frame", "auto");
    clock.step(1.3);
    ASSERT_EQ(account->looks_sent().size(), 5);
    EXPECT_FALSE(account->looks_sent()[4].contains("avatar_id"));
}

}  // namespace
}  // namespace hub::testing
