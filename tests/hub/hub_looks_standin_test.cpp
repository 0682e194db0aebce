// The look and the own photo through the real stand-in: upload and the state after it, a
// removal on another device, the single re-send of a photo the account never took, and the
// profile page's apply flow with its confirmation reaching the server.
#include <QDir>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>

#include "account/account_service.h"
#include "hub/look_detail.h"
#include "player/look_sync.h"
#include "hub/profile_page.h"
#include "hub_fixture.h"
#include "profile/avatar_store.h"
#include "standin/standin_server.h"
#include "standin_account.h"
#include "ui_kit/confirm_box.h"
#include "real_time_frames.h"

namespace hub::testing {
namespace {

QString avatars_folder()
{
    return QDir(platform::DataDir::path()).filePath(QStringLiteral("avatars"));
}

QImage photo()
{
    QImage img(512, 512, QImage::Format_RGBA8888);
    img.fill(QColor(200, 40, 40));
    return img;
}

class LooksStandin : public HubTest {
protected:
    static void forget_sessions()
    {
        // Each test signs in afresh on a server of its own.
        for (const char* name : {"account_session.cfg", "guest_session.cfg"})
            QFile::remove(platform::DataDir::file(QString::fromLatin1(name)));
    }
    void SetUp() override
    {
        QDir(avatars_folder()).removeRecursively();
        forget_sessions();
        HubTest::SetUp();
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
        server = std::make_unique<standin::StandinServer>(
            test_support::quick_standin_config(server_dir.path()));
        const auto started = server->start();
        ASSERT_TRUE(started) << started.error();
        account = make_account();
        bind_account(account.get());
    }
    void TearDown() override
    {
        HubTest::TearDown();
        other.reset();
        account.reset();
        server.reset();
        QDir(avatars_folder()).removeRecursively();
        forget_sessions();
    }
    std::unique_ptr<account::AccountService> make_account()
    {
        auto a = std::make_unique<account::AccountService>();
        a->setup(test_support::standin_account_options(*server), &clock);
        return a;
    }
    bool frames_until(const std::function<bool()>& done, int max = 2500)
    {
        return test_support::stepped_frames_until(clock, done, max);
    }
    void sign_up(account::AccountService& a, const char* email, const char* nick)
    {
        a.sign_up(QString::fromLatin1(email), QStringLiteral("segredo123"), QString::fromLatin1(nick));
        frames_until([&] { return a.signed_in(); });
        if (!a.has_profile() && a.needs_nickname()) a.create_profile(QString::fromLatin1(nick));
        ASSERT_TRUE(frames_until([&] { return a.has_profile(); }));
    }
    void sign_in(account::AccountService& a, const char* email)
    {
        a.sign_in(QString::fromLatin1(email), QStringLiteral("segredo123"));
        ASSERT_TRUE(frames_until([&] { return a.has_profile(); }));
    }
    // A photo saved on this device and confirmed by the account.
    void upload_photo()
    {
        hub->take_saved_photo(photo());
        EXPECT_EQ(hub->photo_note(), "Foto salva. Enviando para a sua conta…");
        ASSERT_TRUE(frames_until([&] { return hub->photo_note() == "Foto enviada para a sua conta."; }));
    }

    QTemporaryDir server_dir;
    std::unique_ptr<standin::StandinServer> server;
    std::unique_ptr<account::AccountService> account;
    std::unique_ptr<account::AccountService> other;
};

TEST_F(LooksStandin, AnUploadedPhotoIsNotFetchedBackOverItself)
{
    sign_up(*account, "foto@veldor.com", "Foto_1");
    const QString key = hub->avatar_key();
    ASSERT_EQ(key, account->user_id());
    upload_photo();
    // The account's address follows the answer at once, and the photo records it.
    const QString url = account->avatar_url();
    ASSERT_TRUE(url.startsWith("http")) << url.toStdString();
    EXPECT_EQ(hub->avatar_store()->cached_url(key), url);
    // The state the server sends after the upload fetches nothing.
    frames_until([] { return false; }, 60);
    EXPECT_EQ(hub->avatar_store()->pending_count(), 0);
    EXPECT_EQ(hub->custom_avatar().pixelColor(10, 10).red(), 200);
    EXPECT_FALSE(hub->photo_note_is_error());
}

TEST_F(LooksStandin, APhotoRemovedOnAnotherDeviceGoesHereTooAndIsNeverRevived)
{
    sign_up(*account, "dois@veldor.com", "Dois_1");
    const QString key = hub->avatar_key();
    upload_photo();
    // While this device runs: the other device's removal reaches it with the next state.
    other = make_account();
    sign_in(*other, "dois@veldor.com");
    ASSERT_TRUE(other->clear_avatar());
    ASSERT_TRUE(frames_until([&] { return !hub->avatar_store()->has_local(key); }));
    EXPECT_TRUE(hub->custom_avatar().isNull());
}

TEST_F(LooksStandin, AConfirmedPhotoRemovedWhileThisDeviceWasOffIsNotSentAgain)
{
    sign_up(*account, "tres@veldor.com", "Tres_1");
    const QString key = hub->avatar_key();
    upload_photo();
    // This device stops; another removes the photo; this device starts again.
    window.reset();
    account.reset();
    other = make_account();
    sign_in(*other, "tres@veldor.com");
    ASSERT_TRUE(other->clear_avatar());
    ASSERT_TRUE(frames_until([&] { return other->avatar_url().isEmpty(); }));
    player = std::make_unique<test_support::PlayerServices>(dir.filePath("cosmetics_sync.cfg"),
                                                            &clock);
    window = std::make_unique<QWidget>();
    hub = new MainHub(window.get());
    hub->start(buses.get(), player->services(), prefs_path(), &clock);
    ASSERT_TRUE(hub->avatar_store()->has_local(key));
    account = make_account();
    bind_account(account.get());
    sign_in(*account, "tres@veldor.com");
    ASSERT_TRUE(frames_until([&] { return !hub->avatar_store()->has_local(key); }));
    frames_until([] { return false; }, 60);
    EXPECT_TRUE(account->avatar_url().isEmpty());
    EXPECT_TRUE(other->avatar_url().isEmpty());
}

TEST_F(LooksStandin, APhotoTheAccountNeverTookIsSentOnceInTheRun)
{
    sign_up(*account, "quatro@veldor.com", "Quatro_1");
    const QString key = hub->avatar_key();
    // A photo stored here without an upload (as after a refused one).
    hub->avatar_store()->save_local(key, photo());
    QSignalSpy saved(account.get(), &account::AccountService::avatar_saved);
    // Any account change with the link ready sends it.
    ASSERT_TRUE(account->clear_avatar());
    ASSERT_TRUE(frames_until([&] { return account->avatar_url().startsWith("http"); }));
    EXPECT_EQ(hub->avatar_store()->cached_url(key), account->avatar_url());
    EXPECT_TRUE(hub->avatar_store()->has_local(key));
    EXPECT_EQ(saved.count(), 2);  // the clear, then the re-sent photo
}

TEST_F(LooksStandin, PeerPhotosComeFromTheServerOnceAndAFailingOneIsNotAskedPerDraw)
{
    // Another player uploads a photo; this hub draws that player from a player dictionary.
    other = make_account();
    sign_up(*other, "par@veldor.com", "Par_1");
    const QString peer = other->user_id();
    QSignalSpy uploaded(other.get(), &account::AccountService::avatar_saved);
    QImage img(512, 512, QImage::Format_RGBA8888);
    img.fill(QColor(30, 200, 60));
    ASSERT_TRUE(other->upload_avatar(profile::AvatarStore::encode_webp(img)));
    ASSERT_TRUE(frames_until([&] { return uploaded.count() > 0; }));
    const QString url = other->avatar_url();
    ASSERT_TRUE(url.startsWith("http://127.0.0.1")) << url.toStdString();
    sign_up(*account, "eu@veldor.com", "Eu_1");

    QSignalSpy ready(hub, &MainHub::peer_avatar_ready);
    const QVariantMap info{{"user_id", peer}, {"avatar_url", url}, {"avatar_id", "av_heroi"}};
    const QImage first = hub->avatar_texture_for(info);
    EXPECT_EQ(first.cacheKey(), hub->avatar_texture("av_heroi").cacheKey());
    for (int i = 0; i < 20; ++i) hub->avatar_texture_for(info);
    EXPECT_EQ(hub->avatar_store()->pending_count(), 1);
    ASSERT_TRUE(frames_until([&] { return ready.count() > 0; }));
    EXPECT_EQ(ready.first().at(0).toString(), peer);
    const QImage photo = hub->avatar_texture_for(info);
    EXPECT_EQ(photo.size(), QSize(MainHub::PEER_PHOTO_SIZE, MainHub::PEER_PHOTO_SIZE));
    EXPECT_GT(photo.pixelColor(80, 80).green(), 150);

    // A photo address that fails: a hundred draws make one request.
    const QString broken = QString(url).replace(peer, QStringLiteral("ninguem"));
    const QVariantMap lost{{"user_id", "sumido"}, {"avatar_url", broken}};
    hub->avatar_texture_for(lost);
    ASSERT_TRUE(frames_until([&] { return hub->avatar_store()->pending_count() == 0; }));
    for (int i = 0; i < 100; ++i) hub->avatar_texture_for(lost);
    EXPECT_EQ(hub->avatar_store()->pending_count(), 0);
    EXPECT_TRUE(hub->avatar_store()->backing_off(broken));
    // Plain http to any host but the game server's own is never asked.
    hub->avatar_texture_for({{"user_id", "fora"}, {"avatar_url", "http://10.1.2.3/a.webp"}});
    EXPECT_EQ(hub->avatar_store()->pending_count(), 0);
}

TEST_F(LooksStandin, ApplyingAnAvatarAsksThenReachesTheServer)
{
    sign_up(*account, "visual@veldor.com", "Visual_1");
    frames_until([] { return false; }, 120);
    hub->open_profile();
    ProfilePage* page = hub->profile_page();
    ASSERT_TRUE(page->isVisible());
    page->avatar_gallery()->findChild<QPushButton*>("AvatarCard_av_heroi")->click();
    EXPECT_EQ(hub->inspected_avatar(), "av_heroi");
    QPushButton* apply = page->detail()->apply;
    EXPECT_EQ(apply->text(), "APLICAR AVATAR");
    ASSERT_TRUE(apply->isEnabled());
    apply->click();
    auto* box = window->findChild<ui_kit::ConfirmBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title()->text(), "CONFIRMAR TROCA?");
    EXPECT_TRUE(box->body()->text().contains("o avatar"));
    EXPECT_EQ(player->look.avatar(), "warrior");  // nothing changes before the answer
    box->yes_button()->click();
    EXPECT_EQ(player->look.avatar(), "av_heroi");
    EXPECT_EQ(apply->text(), "EM USO");
    ASSERT_TRUE(frames_until([&] {
        return player->look.sync()->last_pushed().value("avatar_id").toString() == "av_heroi";
    }));
    // Another device of the same account sees the look the server kept.
    other = make_account();
    QSignalSpy looks(other.get(), &account::AccountService::cosmetics_state);
    sign_in(*other, "visual@veldor.com");
    ASSERT_TRUE(frames_until([&] { return looks.count() > 0; }));
    EXPECT_EQ(looks.last().at(0).toJsonObject().value("avatar_id").toString(), "av_heroi");
}

TEST_F(LooksStandin, CancellingTheConfirmationChangesNothing)
{
    hub->open_profile();
    ProfilePage* page = hub->profile_page();
    page->set_profile_tab("titles");
    page->inspect("titles", "");
    ASSERT_EQ(page->detail()->apply->text(), "USAR TÍTULO");
    page->detail()->apply->click();
    auto* box = window->findChild<ui_kit::ConfirmBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->body()->text().contains("Sem título"));
    box->no_button()->click();
    EXPECT_EQ(player->look.choices().title, "auto");
    EXPECT_EQ(page->detail()->apply->text(), "USAR TÍTULO");
}

}  // namespace
}  // namespace hub::testing
