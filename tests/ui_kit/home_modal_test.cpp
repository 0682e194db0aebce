/*
 * Tests the framed modal through a small concrete one laid over a plain green root widget. The
 * fixture applies the fonts, shows the root and leaves the modal closed; tests then open it, move
 * time with a hand-stepped frame clock and resize the root to switch between the landscape and the
 * portrait frame. They check layout numbers, the guard against early presses, the ways of closing
 * and what becomes of back_to, the fade, and the rendered pixels. Guard, fade and body pinning
 * advance through _clock alone, so no test waits for real time.
 */
#include "ui_kit/home_modal.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <memory>

#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "platform/node_marks.h"
#include "ui_kit/art_source.h"
#include "ui_kit/esc_stack.h"
#include "ui_kit/web_text_field.h"

using ui_kit::EscStack;
using ui_kit::HomeModal;

namespace {

// The smallest concrete modal: builds once with a title and one line of content.
class DemoModal : public HomeModal {
public:
    DemoModal(QWidget* root, platform::FrameClock* clock, const QString& title) : HomeModal(root)
    {
        build(nullptr, title, clock);
        auto* line = label(QStringLiteral("Conteúdo"), 18, QColor(CREAM));
        body_layout()->addWidget(line);
    }
};

class HomeModalTest : public ::testing::Test {
protected:
    void make(QSize size, const QString& title = QStringLiteral("NOVIDADES"))
    {
        // Fonts come before the modal is built, because the title is fitted by measuring its text.
        platform::Fonts::apply();
        _root = std::make_unique<QWidget>();
        _root->setAutoFillBackground(true);
        QPalette palette = _root->palette();
        // The render test repeats this colour to work out the shaded background, so the two must
        // stay equal.
        palette.setColor(QPalette::Window, QColor(0x3a6040));
        _root->setPalette(palette);
        _root->resize(size);
        // The root is the parent and deletes the modal with itself; _modal is a plain pointer that
        // owns nothing.
        _modal = new DemoModal(_root.get(), &_clock, title);
        // A hidden widget gets no resize events, so the tests that resize the root rely on it
        // being shown.
        _root->show();
    }

    QImage render()
    {
        // One second is well past the 0.14 s fade, so pictures are taken at full opacity.
        _clock.step(1.0);  // finish the fade
        QImage image(_root->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        _root->render(&image);
        return image;
    }

    // Fraction of pixels in `r` close to a gold text colour.
    static double gold_share(const QImage& image, const QRect& r)
    {
        int gold = 0;
        int all = 0;
        // QRect's bottom() and right() are the last row and column inside the rectangle, hence the
        // inclusive loops.
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                ++all;
                // Bright and warm: (240, 200, 100) passes, while white fails on its blue of 255
                // and a dark gold on its red.
                if (c.red() > 190 && c.green() > 150 && c.blue() < 160 && c.red() > c.blue() + 60)
                    ++gold;
            }
        }
        // An empty rectangle has no pixels and gives 0, not a division by zero.
        return all ? double(gold) / all : 0.0;
    }

    static void save(const QImage& image, const QString& name)
    {
        // The pictures are for looking at. The result of saving is not examined, so a folder that
        // cannot be written does not fail a test.
        const QString dir = QDir::temp().filePath(QStringLiteral("veldor_home_modal"));
        QDir().mkpath(dir);
        image.save(QDir(dir).filePath(name));
    }

    // Declared before the root, so it is destroyed after the modal that was given its address.
    platform::FrameClock _clock;
    std::unique_ptr<QWidget> _root;
    DemoModal* _modal = nullptr;
};

// One view size and the layout expected for it. `cel` means the portrait frame, `title_raw` is the
// title's pixel size before it is shrunk to fit, and `image_h` is the frame's height before
// scaling.
struct LayoutCase {
    const char* name;
    QSize view;
    bool cel;
    double scale;
    QPointF origin;
    int title_raw;
    double image_h;
};

class HomeModalLayout : public HomeModalTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(HomeModalLayout, FrameScaleOriginAndTitleSize)
{
    const LayoutCase& c = GetParam();
    make(c.view);
    _modal->open();
    EXPECT_EQ(_modal->showing_cel(), c.cel);
    EXPECT_NEAR(_modal->frame_scale(), c.scale, 0.0005);
    EXPECT_EQ(_modal->frame_rect().topLeft(), c.origin);
    EXPECT_EQ(_modal->title_size_before_fit(), c.title_raw);
    EXPECT_NEAR(_modal->frame_image_height(), c.image_h, 0.1);
}

// Landscape: 1280 - 16 = 1264, and 1264 / 1672 = 0.756. Full HD stays at 1.0 and centres: (1920 -
// 1672) / 2 = 124, and 69.5 becomes 69. Portrait: (390 - 8) / 900 = 0.4244, and the 828 px left of
// the height become 828 / 0.4244 = 1950.8 units. In the 560 x 650 view that sum gives about 1034,
// so the minimum of 1040 applies. 805 / 700 is exactly 1.15, which still counts as landscape.
INSTANTIATE_TEST_SUITE_P(
    Views, HomeModalLayout,
    ::testing::Values(
        LayoutCase{"FullHdIsNeverEnlarged", {1920, 1080}, false, 1.0, {124, 69}, 38, 941},
        LayoutCase{"Hd720", {1280, 720}, false, 0.7560, {8, 4}, 29, 941},
        LayoutCase{"Phone390x844", {390, 844}, true, 382.0 / 900, {4, 8}, 25, 1950.8},
        LayoutCase{"ShortPortraitKeepsMinimumHeight", {560, 650}, true, 552.0 / 900, {4, 6}, 36,
                   1040},
        LayoutCase{"AspectAtExactly115IsLandscape", {700, 805}, false, 684.0 / 1672, {8, 210},
                   15, 941}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeModalTest, PhoneBodyRectangle)
{
    make({390, 844});
    _modal->open();
    const QRectF body = _modal->body_rect();
    // The body is centred in the view: 55.8 + 278.4 / 2 = 195, half of 390.
    EXPECT_NEAR(body.x(), 55.8, 0.1);
    EXPECT_NEAR(body.y(), 307.7, 0.1);
    EXPECT_NEAR(body.width(), 278.4, 0.1);
    EXPECT_NEAR(body.height(), 461.3, 0.1);
    EXPECT_NEAR(_modal->frame_rect().height(), 828.0, 0.1);
}

TEST_F(HomeModalTest, TextSizeFactorNeedsThousandBySixHundred)
{
    // One pixel too narrow keeps the size even though the height is ample. At exactly 1000 x 600
    // both limits are met and 20 grows by 1.4 to 28.
    make({999, 800});
    EXPECT_EQ(_modal->ts(20), 20);
    _root->resize(1000, 600);
    EXPECT_EQ(_modal->ts(20), 28);
}

TEST_F(HomeModalTest, ShadePressWithinGuardIsIgnored)
{
    make({1280, 720});
    QSignalSpy closed(_modal, &HomeModal::closed);
    _modal->open();
    // Exactly 0.4 s after opening still lies inside the guard; one more millisecond ends it. The
    // frame starts at (8, 4) in this view, so a click at (2, 2) lands on the shade.
    _clock.step(0.4);
    QTest::mouseClick(_modal->shade(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(_modal->is_open());
    _clock.step(0.001);
    QTest::mouseClick(_modal->shade(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(_modal->is_open());
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(HomeModalTest, PressOnFrameNeverReachesShade)
{
    make({1280, 720});
    _modal->open();
    // The guard is over by now, so a press that leaked through to the shade would close the modal
    // and fail the test.
    _clock.step(1.0);
    QTest::mouseClick(_modal->frame(), Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_TRUE(_modal->is_open());
}

TEST_F(HomeModalTest, BackToRunsOnceAfterClosing)
{
    make({1280, 720});
    int calls = 0;
    bool open_when_called = true;
    // back_to has to run after the modal has closed, so that it can open another screen. It is
    // used up by the call: the second go_back() finds none and the count stays at 1.
    _modal->back_to = [&] {
        ++calls;
        open_when_called = _modal->is_open();
    };
    _modal->open();
    _modal->go_back();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(open_when_called);
    _modal->open();
    _modal->go_back();
    EXPECT_EQ(calls, 1);
}

TEST_F(HomeModalTest, BackButtonAndEscapeGoBack)
{
    make({1280, 720});
    int calls = 0;
    _modal->back_to = [&] { ++calls; };
    _modal->open();
    _modal->close_button()->click();
    EXPECT_FALSE(_modal->is_open());
    EXPECT_EQ(calls, 1);

    // Set again because the first go_back() used it up. Escape reaches the modal through the
    // stack, where an open modal is on top.
    _modal->back_to = [&] { ++calls; };
    _modal->open();
    EXPECT_EQ(EscStack::top(_root.get()), _modal);
    EXPECT_TRUE(EscStack::handle(_root.get()));
    EXPECT_FALSE(_modal->is_open());
    EXPECT_EQ(calls, 2);
}

TEST_F(HomeModalTest, CloseOnHiddenEmitsNothingButWithdrawsCover)
{
    make({1280, 720});
    QSignalSpy closed(_modal, &HomeModal::closed);
    _modal->open();
    EXPECT_TRUE(platform::has_mark(_modal, ui_kit::WebTextField::COVER_MARK));
    // Hiding the widget directly leaves the cover mark in place. close() must still take it away,
    // yet emit no signal, as nothing visible was closed.
    _modal->hide();  // hidden without going through close
    _modal->close();
    EXPECT_EQ(closed.count(), 0);
    EXPECT_FALSE(platform::has_mark(_modal, ui_kit::WebTextField::COVER_MARK));
}

TEST_F(HomeModalTest, DirectCloseKeepsBackTo)
{
    make({1280, 720});
    int calls = 0;
    _modal->back_to = [&] { ++calls; };
    _modal->open();
    // Unlike go_back(), close() neither runs the callback nor clears it, so it stays ready for
    // later.
    _modal->close();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(bool(_modal->back_to));
}

TEST_F(HomeModalTest, ResizeWhileOpenSwitchesFrames)
{
    make({1280, 720});
    _modal->open();
    EXPECT_FALSE(_modal->showing_cel());
    // The layout follows within the resize call itself; no frame step is needed before the new
    // frame can be read.
    _root->resize(390, 844);
    EXPECT_TRUE(_modal->showing_cel());
    EXPECT_NEAR(_modal->body_rect().x(), 55.8, 0.1);
    _root->resize(1920, 1080);
    EXPECT_FALSE(_modal->showing_cel());
    EXPECT_EQ(_modal->frame_rect().topLeft(), QPointF(124, 69));
}

TEST_F(HomeModalTest, LongTitleShrinksToItsBandWithThinnerOutline)
{
    make({1280, 720}, QStringLiteral("UM TÍTULO MUITO LONGO QUE NÃO CABE NA FAIXA DOURADA DO "
                                     "QUADRO DE JEITO NENHUM"));
    _modal->open();
    EXPECT_LT(_modal->title_size(), _modal->title_size_before_fit());
    EXPECT_GE(_modal->title_size(), 9);
    QFont font = _modal->title_label()->font();
    font.setPixelSize(_modal->title_size());
    // The title may fill this share of its scaled band. Shrinking stops at 9 px even when the text
    // is still too wide, so the width is checked just for sizes above that.
    const double band = HomeModal::PC_TITLE.width() * _modal->frame_scale() * 0.92 * 0.94;
    if (_modal->title_size() > 9) {
        EXPECT_LE(QFontMetricsF(font).horizontalAdvance(_modal->title_label()->text()), band);
    }
}

TEST_F(HomeModalTest, BodyIsPinnedToItsRectangle)
{
    make({1280, 720});
    _modal->open();
    _modal->body()->setGeometry(0, 0, 10, 10);
    // A single frame is enough to undo a geometry set from outside, such as one a layout might
    // impose.
    _clock.step(0.016);
    EXPECT_EQ(_modal->body()->geometry(), _modal->body_rect().toRect());
}

TEST_F(HomeModalTest, FadeInOverFourteenHundredths)
{
    make({1280, 720});
    _modal->open();
    EXPECT_DOUBLE_EQ(_modal->fade(), 0.0);
    // Half of 0.14 s gives a fade of 0.5, so the fade is linear in time.
    _clock.step(0.07);
    EXPECT_NEAR(_modal->fade(), 0.5, 1e-9);
    _clock.step(0.07);
    EXPECT_NEAR(_modal->fade(), 1.0, 1e-9);
}

TEST_F(HomeModalTest, SecondOpenBuildsNothingNew)
{
    make({1280, 720});
    _modal->open();
    _clock.step(0.5);
    _modal->close();
    // Compares the child objects themselves and their order, so one deleted and made again would
    // show up too. The half-second steps include objects made during frames.
    const QList<QObject*> before = _modal->findChildren<QObject*>();
    _modal->open();
    _clock.step(0.5);
    const QList<QObject*> after = _modal->findChildren<QObject*>();
    EXPECT_EQ(before, after);
}

// The notice modal sets a new title on every show: the kept drawing of the title follows it.
TEST_F(HomeModalTest, NewTitleTextIsDrawn)
{
    make({1280, 720}, QStringLiteral("AVISO"));
    _modal->open();
    // One rectangle serves all three pictures, so a difference comes from the drawing and not from
    // the crop. Going back to the old text must give the old pixels again.
    const QRect band = _modal->title_label()->geometry();
    const QImage before = render().copy(band);
    _modal->title_label()->setText(QStringLiteral("MANUTENÇÃO PROGRAMADA"));
    const QImage after = render().copy(band);
    EXPECT_NE(before, after);
    _modal->title_label()->setText(QStringLiteral("AVISO"));
    EXPECT_EQ(render().copy(band), before);
}

TEST_F(HomeModalTest, BackButtonNamesItsArtAndPlate)
{
    make({390, 844});
    _modal->open();
    EXPECT_EQ(_modal->close_button()->objectName(), QStringLiteral("ModalBack"));
    const QVariant mark = platform::mark(_modal->close_button(), platform::MARK_ART_SRC);
    ASSERT_TRUE(mark.canConvert<ui_kit::ArtSourceFn>());
    // The mark holds a function, not a fixed picture: calling the same mark again after the resize
    // below must give the other frame's art and region.
    ui_kit::ArtSource source = mark.value<ui_kit::ArtSourceFn>()();
    EXPECT_EQ(source.region, QRectF(HomeModal::CEL_CLOSE));
    // Just the width is compared, as the portrait frame's height varies with the view.
    EXPECT_EQ(source.picture.width(), HomeModal::FRAME_CEL_WIDTH);
    _root->resize(1280, 720);
    source = mark.value<ui_kit::ArtSourceFn>()();
    EXPECT_EQ(source.region, QRectF(HomeModal::PC_CLOSE));
    EXPECT_EQ(source.picture.size(), HomeModal::FRAME_PC_SIZE);
}

TEST_F(HomeModalTest, JoinsTheModalGroup)
{
    make({1280, 720});
    EXPECT_TRUE(HomeModal::group_members().contains(_modal));
    // Deleting the modal must take it out of the shared list, or the list would keep a dangling
    // pointer. The member is cleared for the same reason.
    delete _modal;
    _modal = nullptr;
    EXPECT_TRUE(HomeModal::group_members().isEmpty());
}

class HomeModalRender : public HomeModalTest, public ::testing::WithParamInterface<QSize> {};

// The title shows gold letters inside its band, the back button lies over the painted plate
// (not the shade), and the shade darkens the screen outside the frame.
TEST_P(HomeModalRender, TitleAndBackPlateShow)
{
    make(GetParam());
    _modal->open();
    const QImage image = render();
    save(image, QStringLiteral("modal_%1x%2.png").arg(image.width()).arg(image.height()));

    EXPECT_GT(gold_share(image, _modal->title_label()->geometry()), 0.03);

    const QRect plate = _modal->close_button()->geometry();
    const QColor plate_centre = image.pixelColor(plate.center());
    const QColor backdrop(0x3a6040);
    // The shade darkens the backdrop by its alpha: green 0x60 is 96, and 96 * (1 - SHADE_ALPHA)
    // remains. A plate of that same green would mean the button lies over bare shade.
    const int shaded_green = int(backdrop.green() * (1.0 - HomeModal::SHADE_ALPHA));
    EXPECT_NE(plate_centre.green(), shaded_green);

    // Column 0 is outside the frame when the frame starts further right, as it does at 124, 8 and
    // 4 in the three views.
    if (_modal->frame_rect().left() >= 2) {
        const QColor outside = image.pixelColor(0, image.height() / 2);
        EXPECT_NEAR(outside.green(), shaded_green, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Views, HomeModalRender,
                         ::testing::Values(QSize(1920, 1080), QSize(1280, 720), QSize(390, 844)),
                         [](const auto& info) {
                             return "View" + std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

}  // namespace
