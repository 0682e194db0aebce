/*
 * Drives an ImagePicker through its three sources (a path on disk, an answer from the web page and
 * an answer from Android) and reads the outcome from spies on its picked and failed signals.
 * Desktop picks that succeed go on into a real AvatarEditor, which shows which bad pictures the
 * picker stops and which it leaves to the editor. The spies are read straight after the calls with
 * no event loop between, so the picker has to emit before it returns.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "photo_fixtures.h"
#include "profile/avatar_editor.h"
#include "profile/avatar_store.h"
#include "profile/image_picker.h"

namespace {

using namespace photo_fixtures;
using profile::AvatarEditor;
using profile::ImagePicker;

// n has to be at least the size of the encoded 80 by 80 picture for the result to be exactly n
// bytes long.
QByteArray png_of_size(qint64 n)
{
    QByteArray b = encode(quadrants(80, 80), "png");
    b.append(QByteArray(n - b.size(), '\0'));  // trailing bytes after IEND are ignored
    return b;
}

// Keeps the first 60 percent, so the signature survives and the damage shows only on decoding.
// Multiplying first matters: 6 / 10 alone is 0 in integers, while 1000 * 6 / 10 is 600.
QByteArray cut(const QByteArray& b)
{
    return b.left(b.size() * 6 / 10);
}

// One desktop pick from the file on disk to the crop editor: what the picker says, the name
// it hands on, and what the editor then answers ("" when it opens).
struct PickCase {
    const char* name;
    const char* file;  // null: the file does not exist
    QByteArray bytes;
    // When this is set the test stops at the picker, and handed_name and editor_answer are not
    // read.
    QString picker_error;
    const char* handed_name;
    QString editor_answer;
};

class DesktopPick : public testing::TestWithParam<PickCase> {};

TEST_P(DesktopPick, FromTheFileToTheEditor)
{
    const PickCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(c.file ? c.file : "sumiu.png"));
    // f closes at the end of this block, which flushes the bytes before the picker opens the path.
    // The "Empty" case still creates its file, unlike the missing one.
    if (c.file) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
    }
    ImagePicker picker;
    QSignalSpy picked(&picker, &ImagePicker::picked);
    QSignalSpy failed(&picker, &ImagePicker::failed);
    picker.take_path(path);
    if (!c.picker_error.isEmpty()) {
        ASSERT_EQ(failed.count(), 1);
        EXPECT_EQ(failed.at(0).at(0).toString(), c.picker_error);
        EXPECT_EQ(picked.count(), 0);
        return;
    }
    ASSERT_EQ(picked.count(), 1) << (failed.isEmpty() ? "" : failed.at(0).at(0).toString().toStdString());
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(picked.at(0).at(0).toByteArray(), c.bytes);
    EXPECT_EQ(picked.at(0).at(1).toString(), QString::fromUtf8(c.handed_name));
    QWidget window;
    window.resize(1280, 720);
    // Declared after window, so it is destroyed first, while the window it was given still exists.
    AvatarEditor editor(&window);
    window.show();
    EXPECT_EQ(editor.open_with(picked.at(0).at(0).toByteArray()), c.editor_answer);
    EXPECT_EQ(editor.is_shown(), c.editor_answer.isEmpty());
}

const QString FORMAT = ImagePicker::MSG_FORMAT;
const QString UNREADABLE = ImagePicker::MSG_UNREADABLE;
const QString TOO_BIG = ImagePicker::MSG_TOO_BIG;
const QString OPENS;
const QString CANNOT_READ = AvatarEditor::MSG_UNREADABLE;
const QString TOO_SMALL = AvatarEditor::MSG_TOO_SMALL;

// The extension is judged as well as the bytes: a sound PNG named foto.gif is refused, while a
// file with no extension is handed on as foto.png. MAX_FILE itself passes and one byte more fails.
// Cut files and a header claiming 20000 by 20000 get past the picker and are refused by the
// editor. The editor also holds the size limit: 63 by 200 is too small, 64 by 64 opens.
INSTANTIATE_TEST_SUITE_P(
    Checks, DesktopPick,
    testing::Values(
        PickCase{"Png", "foto.png", encode(quadrants(300, 200), "png"), {}, "foto.png", OPENS},
        PickCase{"UpperCaseJpeg", "PHOTO.JPG", encode(quadrants(300, 200), "jpeg"), {}, "PHOTO.JPG", OPENS},
        PickCase{"Webp", "retrato.webp", encode(quadrants(300, 200), "webp"), {}, "retrato.webp", OPENS},
        PickCase{"NoExtensionPng", "minha_foto", encode(quadrants(300, 200), "png"), {}, "foto.png", OPENS},
        PickCase{"WrongExtension", "foto.gif", encode(quadrants(300, 200), "png"), FORMAT, "", OPENS},
        PickCase{"Missing", nullptr, {}, UNREADABLE, "", OPENS},
        PickCase{"Empty", "vazia.png", {}, UNREADABLE, "", OPENS},
        PickCase{"ExactlyTheLimit", "limite.png", png_of_size(ImagePicker::MAX_FILE), {}, "limite.png", OPENS},
        PickCase{"OneByteOverTheLimit", "grande.png", png_of_size(ImagePicker::MAX_FILE + 1), TOO_BIG, "", OPENS},
        PickCase{"TextRenamedPng", "texto.png", "isto não é uma imagem, só texto", FORMAT, "", OPENS},
        PickCase{"TruncatedJpeg", "cortada.jpg", cut(encode(noise(400, 300), "jpeg", 90)), {}, "cortada.jpg", CANNOT_READ},
        PickCase{"TruncatedPng", "cortada.png", cut(encode(noise(400, 300), "png")), {}, "cortada.png", CANNOT_READ},
        PickCase{"HugeHeader", "gigante.png", png_claiming(20000, 20000), {}, "gigante.png", CANNOT_READ},
        PickCase{"TooSmall", "mini.png", encode(quadrants(63, 200), "png"), {}, "mini.png", TOO_SMALL},
        PickCase{"SmallestAccepted", "mini.png", encode(quadrants(64, 64), "png"), {}, "mini.png", OPENS}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PickerSniff, SignatureLengthsAtTheEdge)
{
    EXPECT_EQ(ImagePicker::sniff(QByteArray("\x89PNG\r\n\x1a\n", 8)), "png");
    EXPECT_EQ(ImagePicker::sniff(QByteArray("\x89PNG\r\n\x1a", 7)), "");
    // The explicit length is needed because the string holds zero bytes, and a plain const char*
    // would end at the first one.
    EXPECT_EQ(ImagePicker::sniff(QByteArray("RIFF\0\0\0\0WEBP", 12)), "webp");
    EXPECT_EQ(ImagePicker::sniff(QByteArray("\xFF\xD8\xFF", 3)), "jpg");
    EXPECT_EQ(ImagePicker::sniff("GIF89a"), "");
}

struct AnswerCase {
    const char* name;
    // Status first, then the base64 picture or an error text, then the file name.
    QVariantList args;
    const char* picked_name;  // null: no pick
    QString error;            // empty: no failure
};

class PageAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(PageAnswer, TakesTheCallbacksThreeArguments)
{
    ImagePicker picker;
    QSignalSpy picked(&picker, &ImagePicker::picked);
    QSignalSpy failed(&picker, &ImagePicker::failed);
    picker.take_page_answer(GetParam().args);
    EXPECT_EQ(picked.count(), GetParam().picked_name ? 1 : 0);
    if (GetParam().picked_name) {
        EXPECT_EQ(picked.at(0).at(1).toString(), QString::fromUtf8(GetParam().picked_name));
    }
    EXPECT_EQ(failed.count(), GetParam().error.isEmpty() ? 0 : 1);
    if (!GetParam().error.isEmpty()) {
        EXPECT_EQ(failed.at(0).at(0).toString(), GetParam().error);
    }
}

const QString PNG64 = QString::fromLatin1(encode(quadrants(80, 80), "png").toBase64());

// Only "ok" and "error" lead to a signal here; "cancel" and an unknown status pass in silence. An
// "ok" with two arguments counts as unreadable, so a short list must not be read past its end.
INSTANTIATE_TEST_SUITE_P(
    Answers, PageAnswer,
    testing::Values(
        AnswerCase{"Ok", {"ok", PNG64, "eu.png"}, "eu.png", {}},
        // Not sniffed on this path: the crop editor refuses it later.
        AnswerCase{"OkNotAnImage", {"ok", QString::fromLatin1(QByteArray("texto").toBase64()), "eu.png"}, "eu.png", {}},
        AnswerCase{"OkWrongExtension", {"ok", PNG64, "eu.gif"}, nullptr, FORMAT},
        AnswerCase{"OkEmpty", {"ok", "", "eu.png"}, nullptr, UNREADABLE},
        AnswerCase{"Error", {"error", "Arquivo grande demais (máximo 12 MB).", ""}, nullptr, TOO_BIG},
        AnswerCase{"Cancel", {"cancel", "", ""}, nullptr, {}},
        AnswerCase{"Other", {"talvez", "", ""}, nullptr, {}},
        AnswerCase{"TooFewArguments", {"ok", PNG64}, nullptr, UNREADABLE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AndroidAnswer, AnyPictureIsFotoJpgAndFailuresHaveTheirOwnTexts)
{
    ImagePicker picker;
    QSignalSpy picked(&picker, &ImagePicker::picked);
    QSignalSpy failed(&picker, &ImagePicker::failed);
    picker.take_android_answer("ok", PNG64);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(1).toString(), "foto.jpg");
    // Unlike the page path, bytes that are no picture fail here at once.
    picker.take_android_answer("ok", QString::fromLatin1(QByteArray("texto").toBase64()));
    picker.take_android_answer("ok", "");
    picker.take_android_answer("erro", "");
    picker.take_android_answer("cancel", "");
    // Four calls but three failures, since cancel is silent; the failures sit in call order.
    ASSERT_EQ(failed.count(), 3);
    EXPECT_EQ(failed.at(0).at(0).toString(), ImagePicker::MSG_ANDROID_UNREADABLE);
    EXPECT_EQ(failed.at(1).at(0).toString(), ImagePicker::MSG_ANDROID_UNREADABLE);
    EXPECT_EQ(failed.at(2).at(0).toString(), ImagePicker::MSG_ANDROID_FAILED);
}

// Plays the web page and Android: the flags choose the path, the counters record which start was
// asked for, and the test emits the answers itself.
class FakePlatform : public profile::PickerPlatform {
public:
    bool web = false, android = false;
    int page_picks = 0, android_picks = 0;
    bool is_web() const override { return web; }
    bool android_picker() const override { return android; }
    void start_page_pick() override { ++page_picks; }
    void start_android_pick() override { ++android_picks; }
};

TEST(PickerOpen, EachPlatformTakesItsOwnPathAndItsAnswersComeBack)
{
    FakePlatform platform;
    platform.web = true;
    ImagePicker picker;
    picker.setup(&platform);
    QSignalSpy picked(&picker, &ImagePicker::picked);
    picker.open();
    EXPECT_EQ(platform.page_picks, 1);
    EXPECT_EQ(picker.dialog(), nullptr);
    emit platform.page_answered({"ok", PNG64, "a.png"});
    // The flags change after setup(), so open() has to ask the platform again each time.
    platform.web = false;
    platform.android = true;
    picker.open();
    EXPECT_EQ(platform.android_picks, 1);
    emit platform.android_answered("ok", PNG64);
    EXPECT_EQ(picked.count(), 2);
    // Without either, the desktop dialog, made once and kept.
    platform.android = false;
    picker.open();
    // The dialog is inspected while it is open, so open() must not block until the user chooses.
    QFileDialog* dialog = picker.dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), "AvatarFileDialog");
    EXPECT_EQ(dialog->windowTitle(), "Escolher foto de perfil");
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    dialog->reject();
    picker.open();
    EXPECT_EQ(picker.dialog(), dialog);
    dialog->reject();
}

}  // namespace
