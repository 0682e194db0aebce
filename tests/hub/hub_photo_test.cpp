/*
 * Takes a profile photo through the hub from the picked file to the editor's save, then checks the
 * note shown to the player, the picture in use and its return in a freshly built hub. Failing
 * saves and refused files go the same way and must end in an error note. The last test covers the
 * painted avatars and the fallback for one that is not owned. Saved photos live in a folder under
 * the data directory, outside each test's own temporary directory, so the fixture clears it before
 * the suite and after each test.
 */
#include <QDir>
#include <QFileDialog>
#include <QPushButton>

#include "../profile/photo_fixtures.h"
#include "hub_fixture.h"
#include "profile/avatar_editor.h"
#include "profile/avatar_store.h"
#include "profile/image_picker.h"

namespace hub::testing {
namespace {

QString avatars_folder()
{
    return QDir(platform::DataDir::path()).filePath(QStringLiteral("avatars"));
}

class HubPhoto : public HubTest {
protected:
    // A photo left by an earlier run would make the first check for "no custom avatar" fail.
    static void SetUpTestSuite() { QDir(avatars_folder()).removeRecursively(); }
    void TearDown() override
    {
        // The hub is torn down before its files are removed.
        HubTest::TearDown();
        QDir(avatars_folder()).removeRecursively();
        // Covers the test that puts a plain file where the folder belongs: removing the folder
        // does nothing to it, and this call in turn does nothing to a real folder.
        QFile::remove(avatars_folder());
    }
    // Picks the file as the desktop dialog would hand it over, and saves it in the editor.
    void pick_and_save(const QString& file)
    {
        // change_photo opens the picker, whose dialog is then dismissed so that take_path can
        // supply the file without anyone choosing it. A refused file never shows the editor, hence
        // the note in the failure message. A failed assertion here leaves only this helper; the
        // calling test goes on.
        hub->change_photo();
        ASSERT_NE(hub->image_picker(), nullptr);
        if (QFileDialog* d = hub->image_picker()->dialog()) d->reject();
        hub->image_picker()->take_path(file);
        ASSERT_NE(hub->avatar_editor(), nullptr);
        ASSERT_TRUE(hub->avatar_editor()->is_shown()) << hub->photo_note().toStdString();
        hub->avatar_editor()->findChild<QPushButton*>("AvatarSave")->click();
    }
    QString write_photo()
    {
        // The picture is wider than tall, so the cut to a square changes it visibly.
        const QString file = dir.filePath("retrato.png");
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(photo_fixtures::encode(photo_fixtures::quadrants(800, 600), "png"));
        return file;
    }
};

TEST_F(HubPhoto, SavedPhotoIsTheOwnPictureAfterARestart)
{
    EXPECT_TRUE(hub->custom_avatar().isNull());
    pick_and_save(write_photo());
    EXPECT_EQ(hub->photo_note(),
              "Foto salva neste aparelho. Entre na conta para usá-la em todo lugar.");
    EXPECT_FALSE(hub->photo_note_is_error());
    // The saved picture has a fixed size, whatever the size of the source.
    EXPECT_EQ(hub->avatar_texture().size(), QSize(512, 512));

    // A new run: a new hub reads the photo back from disk.
    window.reset();
    // The services are rebuilt along with the window, so the photo can't come from their memory.
    // Until the new hub is created below, the hub pointer refers to an object that went away with
    // its window.
    player = std::make_unique<test_support::PlayerServices>(dir.filePath("cosmetics_sync.cfg"),
                                                            &clock);
    window = std::make_unique<QWidget>();
    hub = new MainHub(window.get());
    hub->start(buses.get(), player->services(), prefs_path(), &clock);
    const QImage picture = hub->avatar_texture();
    ASSERT_EQ(picture.size(), QSize(512, 512));
    // The 800 x 600 picture was cut to its middle 600 x 600: red top left, yellow bottom right.
    EXPECT_GT(picture.pixelColor(40, 40).red(), 180);
    // The 600-pixel square becomes 512, so point 40 lies near 47 in the cut and near x = 147 in
    // the source, well inside the red quarter. Point 470 lies near 551, well inside the opposite
    // one. The loose limits leave room for scaling.
    EXPECT_LT(picture.pixelColor(40, 40).blue(), 80);
    EXPECT_GT(picture.pixelColor(470, 470).green(), 180);
}

TEST_F(HubPhoto, UnwritablePhotoIsReportedAsAFailure)
{
    QFile blocker(avatars_folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    pick_and_save(write_photo());
    EXPECT_EQ(hub->photo_note(), "Não foi possível salvar a foto neste aparelho.");
    EXPECT_TRUE(hub->photo_note_is_error());
}

TEST_F(HubPhoto, RefusedPicksShowTheirMessage)
{
    const QString text = dir.filePath("falsa.png");
    QFile f(text);
    // Text under a .png name: the content decides, not the extension.
    f.open(QIODevice::WriteOnly);
    f.write("não sou uma foto");
    f.close();
    hub->change_photo();
    hub->image_picker()->dialog()->reject();
    hub->image_picker()->take_path(text);
    EXPECT_EQ(hub->photo_note(), profile::ImagePicker::MSG_FORMAT);
    // Hands the bytes over without the picker. This is a real PNG, so it passes as a format and is
    // refused for its 40 x 40 size.
    hub->take_picked_photo(photo_fixtures::encode(photo_fixtures::quadrants(40, 40), "png"));
    EXPECT_EQ(hub->photo_note(), profile::AvatarEditor::MSG_TOO_SMALL);
    EXPECT_TRUE(hub->photo_note_is_error());
}

TEST_F(HubPhoto, AvatarsShowTheirPaintedArt)
{
    for (const char* id : {"warrior", "archer", "mage", "paladin", "av_rei_luz", "peao_negro",
                           "madeira_reward"})
        EXPECT_GE(hub->avatar_texture(id).width(), 200) << id;
    // An unknown id gives an empty picture, while an avatar that exists but isn't owned falls back
    // to "warrior" below.
    EXPECT_TRUE(hub->avatar_texture("nao_existe").isNull());
    EXPECT_NE(hub->avatar_texture("archer"), hub->avatar_texture("mage"));
    // Without the founder pack a founder avatar shows as the default.
    player::Look::Choices founder;
    founder.avatar = QStringLiteral("fundador");
    player->look.restore(founder);
    EXPECT_EQ(hub->avatar_texture(), hub->avatar_texture("warrior"));
}

}  // namespace
}  // namespace hub::testing
