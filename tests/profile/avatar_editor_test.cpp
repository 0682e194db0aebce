/*
 * Opens encoded pictures in the AvatarEditor and checks what it keeps, shows, cuts and saves. The
 * pictures are generated by the photo fixtures, mostly coloured quadrants, so a wrong turn or cut
 * shows up as a wrong colour or rectangle. A picture goes in through open_with(), is moved by zoom
 * and pan, and leaves through save(), which emits it and closes the editor. Input comes both from
 * direct calls and from synthetic mouse, wheel and button events, with child widgets found by
 * object name.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include "photo_fixtures.h"
#include "profile/avatar_editor.h"
#include "profile/avatar_store.h"
#include "ui_kit/esc_stack.h"

namespace {

using namespace photo_fixtures;
using profile::AvatarEditor;
using profile::AvatarStore;

// The editor is a child of the window, which deletes it, so the raw pointer needs no cleanup.
class Editor : public testing::Test {
protected:
    void SetUp() override
    {
        window.resize(1280, 720);
        editor = new AvatarEditor(&window);
        // A child widget counts as visible only when its window is shown too; without this the
        // isVisible() checks would be false whatever the editor did.
        window.show();
    }
    QWidget* view() const { return editor->findChild<QWidget*>("AvatarView"); }
    QString status() const { return editor->findChild<QLabel*>("AvatarStatus")->text(); }
    // Sends one wheel turn straight to the view, bypassing the event queue, so its effect can be
    // checked on the next line. A delta of 120 is one notch of an ordinary wheel.
    void wheel(int delta)
    {
        const QPointF at(20, 20);
        QWheelEvent e(at, view()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view(), &e);
    }
    QWidget window;
    AvatarEditor* editor = nullptr;
};

struct SourceCase {
    const char* name;
    QSize in;
    QSize kept;
};

class EditorSource : public testing::TestWithParam<SourceCase> {};

TEST_P(EditorSource, LongSideIsBroughtDownTo2048)
{
    QWidget window;
    window.resize(1280, 720);
    AvatarEditor editor(&window);
    QImage flat(GetParam().in, QImage::Format_RGB32);
    flat.fill(QColor(40, 120, 200));
    ASSERT_EQ(editor.open_with(encode(flat, "png")), "");
    EXPECT_EQ(editor.source().size(), GetParam().kept);
    // The source picture has no alpha channel, yet the kept one has: the editor converts to a
    // single format whatever comes in.
    EXPECT_EQ(editor.source().format(), QImage::Format_RGBA8888);
}

// The long side becomes 2048 and the other follows, with fractions cut off: 1000x2600 gives 1000 *
// 2048 / 2600 = 787.7, kept as 787. A picture already within the limit, such as 64x64, is not
// enlarged.
INSTANTIATE_TEST_SUITE_P(
    Sizes, EditorSource,
    testing::Values(SourceCase{"Camera", {4000, 3000}, {2048, 1536}},
                    SourceCase{"Strip", {4096, 100}, {2048, 50}},
                    SourceCase{"Small", {64, 64}, {64, 64}},
                    SourceCase{"Tall", {1000, 2600}, {787, 2048}}),
    [](const auto& info) { return std::string(info.param.name); });

// A camera JPEG is decoded at half size by the decoder and still kept at 2048 on its long
// side, upright.
struct JpegCase {
    const char* name;
    QSize in;
    // The EXIF orientation number, or 0 for a file without an EXIF segment.
    int orientation;
    // The divisor the decoder is expected to use: 2 reads the file at half size, 1 reads it whole.
    int reduce;
    QSize kept;
};

class EditorJpeg : public testing::TestWithParam<JpegCase> {};

TEST_P(EditorJpeg, ReducedDecodeKeepsTheSizeAndTheTurn)
{
    const JpegCase& c = GetParam();
    // Encoding large pictures is slow, and the cache is static because gtest builds a new fixture
    // for each row. The orientation is not part of the key: it is added to a copy of the bytes
    // afterwards.
    static QHash<QString, QByteArray> encoded;  // rows share their camera pictures
    const QString key = QStringLiteral("%1x%2").arg(c.in.width()).arg(c.in.height());
    if (!encoded.contains(key))
        encoded.insert(key, encode(quadrants(c.in.width(), c.in.height()), "jpeg", 90));
    const QByteArray plain = encoded.value(key);
    const QByteArray bytes =
        c.orientation ? with_segments(plain, exif_segment(c.orientation, true)) : plain;
    EXPECT_EQ(AvatarEditor::decode_reduction(bytes), c.reduce);
    QWidget window;
    window.resize(1280, 720);
    AvatarEditor editor(&window);
    ASSERT_EQ(editor.open_with(bytes), "");
    const QImage& kept = editor.source();
    EXPECT_EQ(kept.size(), c.kept);
    // Each corner shows the quadrant the same turn gives a small copy of the picture.
    const QImage small =
        AvatarStore::apply_exif_orientation(quadrants(40, 30), std::max(1, c.orientation));
    // JPEG compression and scaling shift colours a little, so a channel may differ by up to 39;
    // the quadrant colours lie much further apart.
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
               std::abs(a.blue() - b.blue()) < 40;
    };
    // Points at 10% and 90% of both sides lie well inside a quadrant, away from the borders that
    // scaling blurs.
    for (const auto& [fx, fy] : {std::pair{0.1, 0.1}, {0.9, 0.1}, {0.1, 0.9}, {0.9, 0.9}}) {
        const QColor want = small.pixelColor(int(fx * small.width()), int(fy * small.height()));
        const QColor got = kept.pixelColor(int(fx * kept.width()), int(fy * kept.height()));
        EXPECT_TRUE(near(want, got)) << fx << "," << fy << " " << want.name().toStdString()
                                     << " vs " << got.name().toStdString();
    }
}

// Orientations 5, 6 and 8 swap the sides, so the kept size is upright and tall. Halving depends on
// both sides: 3000 would fall to 1500 and is read whole, and 120 would fall to 60, under the 64
// pixels a picture needs. 130 falls to 65 and is still halved, then scaled to 65 * 2048 / 2000 =
// 66.
INSTANTIATE_TEST_SUITE_P(
    Camera, EditorJpeg,
    testing::Values(JpegCase{"Upright", {3800, 1900}, 0, 2, {2048, 1024}},
                    JpegCase{"TurnedRight", {3800, 1900}, 6, 2, {1024, 2048}},
                    JpegCase{"TurnedLeft", {3800, 1900}, 8, 2, {1024, 2048}},
                    JpegCase{"UpsideDown", {3800, 1900}, 3, 2, {2048, 1024}},
                    JpegCase{"Transposed", {3800, 1900}, 5, 2, {1024, 2048}},
                    JpegCase{"Mirrored", {3800, 1900}, 2, 2, {2048, 1024}},
                    JpegCase{"HalfTooSmallDecodesWhole", {3000, 2000}, 0, 1, {2048, 1365}},
                    JpegCase{"ThinStripDecodesWhole", {4096, 120}, 0, 1, {2048, 60}},
                    JpegCase{"StripStillHalved", {4000, 130}, 0, 2, {2048, 66}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Editor, RefusalsLeaveItHidden)
{
    EXPECT_EQ(editor->open_with("não"), AvatarEditor::MSG_UNREADABLE);
    // One side of 63 is enough for a refusal, whichever side it is and whether the file is PNG or
    // JPEG. 64x64 below is taken, so the limit itself is allowed.
    EXPECT_EQ(editor->open_with(encode(quadrants(63, 300), "png")), AvatarEditor::MSG_TOO_SMALL);
    EXPECT_EQ(editor->open_with(encode(quadrants(300, 63), "jpeg")), AvatarEditor::MSG_TOO_SMALL);
    EXPECT_FALSE(editor->isVisible());
    ASSERT_EQ(editor->open_with(encode(quadrants(64, 64), "png")), "");
    EXPECT_TRUE(editor->is_shown());
    EXPECT_EQ(status(), AvatarEditor::STATUS_OPEN);
}

// The flag says whether a frame is worn. A frame takes room around the picture, so the same
// 1280x720 window gives 280 with one and 330 without, and smaller windows shrink the square
// further.
TEST(EditorLayout, WindowSideLeavesRoomForTheFrame)
{
    EXPECT_EQ(AvatarEditor::side_for({1280, 720}, true), 280);
    EXPECT_EQ(AvatarEditor::side_for({1280, 720}, false), 330);
    EXPECT_EQ(AvatarEditor::side_for({360, 640}, false), 280);
    EXPECT_EQ(AvatarEditor::side_for({320, 400}, true), 160);
}

TEST_F(Editor, FrameChoiceSetsTheStageAndTheOverlay)
{
    editor->set_frame("liga", "ouro");
    ASSERT_EQ(editor->open_with(encode(quadrants(600, 400), "png")), "");
    EXPECT_EQ(editor->preview_size(), 280);
    // The stage is one and a half times the 280 preview, which leaves a margin of 70 on each side
    // for the frame's ornaments.
    EXPECT_EQ(editor->findChild<QWidget*>("AvatarStage")->width(), 420);
    QWidget* frame = editor->findChild<QWidget*>("Frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->size(), QSize(280, 280));
    QString made;
    // The factory's widget is made as a child of the overlay, which then owns it. Setting the
    // factory does not rebuild the current frame; the next set_frame() calls it.
    editor->set_frame_factory([&](QWidget* overlay, const QString& id, const QString& league) {
        made = id + "/" + league;
        return new QWidget(overlay);
    });
    editor->set_frame("m_chama_eterna", "prata");
    EXPECT_EQ(made, "m_chama_eterna/prata");
    editor->set_frame("none");
    // The frame has to leave the widget tree at once: one merely scheduled for deletion would
    // still be found here.
    EXPECT_EQ(editor->findChild<QWidget*>("Frame"), nullptr);
    EXPECT_EQ(editor->preview_size(), 330);
}

TEST_F(Editor, CutAtZoomOneIsTheCentredShortSide)
{
    ASSERT_EQ(editor->open_with(encode(quadrants(1000, 500), "png")), "");
    // At zoom 1 the cut is a square as wide as the short side: 500 of 1000, starting at (1000 -
    // 500) / 2 = 250.
    EXPECT_EQ(editor->crop_rect(), QRect(250, 0, 500, 500));
}

TEST_F(Editor, SmallPictureAtZoomFourIsCutToSixteenPixelsAndScaledUp)
{
    ASSERT_EQ(editor->open_with(encode(quadrants(64, 64), "png")), "");
    editor->set_zoom(4.0);
    // Zoom divides the cut: 64 / 4 = 16 pixels a side. The saved picture is 512x512 all the same.
    EXPECT_EQ(editor->crop_rect().size(), QSize(16, 16));
    QSignalSpy saved(editor, &AvatarEditor::saved);
    editor->save();
    ASSERT_EQ(saved.count(), 1);
    const QImage picture = saved.at(0).at(0).value<QImage>();
    EXPECT_EQ(picture.size(), QSize(512, 512));
    EXPECT_EQ(picture.format(), QImage::Format_RGBA8888);
    EXPECT_FALSE(editor->isVisible());
    // Saving also releases the picture, so a later save() without a new one has nothing to emit.
    EXPECT_TRUE(editor->source().isNull());
}

TEST_F(Editor, DragPastAnEdgeBuildsUpNothingHidden)
{
    ASSERT_EQ(editor->open_with(encode(quadrants(1000, 500), "png")), "");
    const double left = editor->placed().x();
    // Far more than the picture can move. The pan must be stored already limited: if the 5000 were
    // kept, the ten pixels back on the next drag would seem to do nothing.
    editor->drag_by({5000, 0});
    EXPECT_EQ(editor->placed().x(), 0);
    editor->drag_by({-10, 0});
    EXPECT_EQ(editor->placed().x(), -10);  // moves back at once
    editor->drag_by({0, 300});
    EXPECT_EQ(editor->placed().y(), 0);  // the short side fills the square: no room to move
    Q_UNUSED(left);
}

TEST_F(Editor, PointerDragWheelAndSliderDriveThePicture)
{
    ASSERT_EQ(editor->open_with(encode(quadrants(1000, 500), "png")), "");
    const double x0 = editor->placed().x();
    QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(view(), QPoint(130, 100));
    QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, QPoint(130, 100));
    EXPECT_NEAR(editor->placed().x(), x0 + 30, 1e-6);
    // Forty notches are more than the range needs in either direction, so the zoom has to stop
    // exactly at 4 and, on the way back, at 1.
    for (int i = 0; i < 40; ++i) wheel(120);
    EXPECT_DOUBLE_EQ(editor->zoom(), 4.0);
    // The slider counts in hundredths, so 400 stands for zoom 4.0 and the 250 set below for 2.5.
    EXPECT_EQ(editor->findChild<QSlider*>("AvatarZoom")->value(), 400);
    for (int i = 0; i < 40; ++i) wheel(-120);
    EXPECT_DOUBLE_EQ(editor->zoom(), 1.0);
    editor->findChild<QSlider*>("AvatarZoom")->setValue(250);
    EXPECT_DOUBLE_EQ(editor->zoom(), 2.5);
    editor->findChild<QPushButton*>("AvatarCenter")->click();
    EXPECT_EQ(editor->pan(), QPointF());
    EXPECT_EQ(status(), AvatarEditor::STATUS_CENTERED);
}

TEST_F(Editor, ZoomKeepsThePointUnderTheCentre)
{
    ASSERT_EQ(editor->open_with(encode(quadrants(1000, 1000), "png")), "");
    editor->set_zoom(2.0);
    editor->drag_by({-40, 30});
    const QPointF pan = editor->pan();
    editor->set_zoom(3.0);
    // The pan is measured in screen pixels, so it must grow with the zoom, here 3.0 / 2.0 = 1.5
    // times, for the same picture point to stay in the centre.
    EXPECT_NEAR(editor->pan().x(), pan.x() * 1.5, 1e-9);
    EXPECT_NEAR(editor->pan().y(), pan.y() * 1.5, 1e-9);
}

TEST_F(Editor, NoisyPhotoIsSavedUnderTheUploadLimit)
{
    // Noise hardly compresses, which makes it the hard case for the size limit.
    ASSERT_EQ(editor->open_with(encode(noise(1600, 1200, 9), "jpeg", 95)), "");
    QSignalSpy saved(editor, &AvatarEditor::saved);
    editor->findChild<QPushButton*>("AvatarSave")->click();
    ASSERT_EQ(saved.count(), 1);
    const QByteArray bytes = saved.at(0).at(1).toByteArray();
    EXPECT_LE(bytes.size(), AvatarStore::MAX_UPLOAD);
    // The limit must be met through compression alone; the picture keeps its full 512x512.
    EXPECT_EQ(AvatarStore::decode(bytes).size(), QSize(512, 512));
}

TEST_F(Editor, CancelSignalsAndEscapeClosesSilently)
{
    QSignalSpy cancelled(editor, &AvatarEditor::cancelled);
    QSignalSpy saved(editor, &AvatarEditor::saved);
    ASSERT_EQ(editor->open_with(encode(quadrants(300, 300), "png")), "");
    editor->findChild<QPushButton*>("AvatarCancel")->click();
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_FALSE(editor->isVisible());
    ASSERT_EQ(editor->open_with(encode(quadrants(300, 300), "png")), "");
    // Escape reaches the editor through the window's EscStack. It closes the editor like the
    // cancel button does, but without the signal, so the count stays at 1 from the click above.
    EXPECT_TRUE(ui_kit::EscStack::handle(&window));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(saved.count(), 0);
    editor->save();  // no picture: nothing
    EXPECT_EQ(saved.count(), 0);
}

TEST_F(Editor, WindowShowsThePictureInsideAGoldOutline)
{
    ASSERT_EQ(editor->open_with(encode(quadrants(400, 400), "png")), "");
    QImage shot(view()->size(), QImage::Format_ARGB32);
    // Draws the view into an image, so the colours can be read without a screen capture.
    view()->render(&shot);
    const QColor edge = shot.pixelColor(1, shot.height() / 2);
    EXPECT_GT(edge.red(), 200);
    EXPECT_GT(edge.green(), 150);
    EXPECT_LT(edge.blue(), 140);
    // Without a frame the view is 330 wide in this window, so its middle is at 165: one point lies
    // in the top left quarter and the other in the bottom right.
    const QColor top_left = shot.pixelColor(20, 20), bottom_right = shot.pixelColor(300, 300);
    EXPECT_GT(top_left.red(), 180);   // red quarter
    EXPECT_LT(top_left.blue(), 80);
    EXPECT_GT(bottom_right.green(), 180);  // yellow quarter
    EXPECT_LT(bottom_right.blue(), 80);
}

}  // namespace
