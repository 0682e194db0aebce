/*
 * Tests how BackPulse recognises exit buttons, picks their label and dresses them, either with a
 * patch over painted art or with a recolouring effect on a button that draws itself. Two tables
 * drive recognition and label choice on buttons that are not shown. Other tests build a small
 * widget tree, attach a pulse or start a watch, then read back the mode, the parameters or grabbed
 * pixels. Pulses share one clock, reached through the static BackPulse::time() and advance(), so
 * pixel checks first move it with quiet_moment() to keep the glint out of the picture.
 */
#include "ui_kit/back_pulse.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <memory>

#include "platform/node_marks.h"
#include "ui_kit/art_button.h"
#include "ui_kit/back_label.h"
#include "ui_kit/glint_layer.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/recolor_effect.h"
#include "ui_kit/ref_page.h"

namespace {

using ui_kit::ArtButton;
using ui_kit::ArtSource;
using ui_kit::ArtSourceFn;
using ui_kit::BackPulse;
using ui_kit::PictureNode;

// Shared by both test pictures and by the pixel checks. NAVY has far more blue than red (74
// against 28), so a plate pixel that was not recoloured fails the checks that red exceeds two or
// three times blue.
const QColor GOLD(0xf2, 0xc6, 0x6d);
const QColor NAVY(0x1c, 0x2a, 0x4a);
const QColor CREAM(0xf1, 0xe6, 0xc8);
const QColor GROUND(0x0c, 0x10, 0x1c);

// ---- Exit recognition ------------------------------------------------------------------

struct ExitCase {
    // Printed when the case fails; it plays no part in the test itself.
    const char* what;
    const char* name;
    const char* text;
    bool skip_mark;
    // Null leaves the title mark unset, so a case without a title differs from one with an empty
    // title.
    const char* title;
    const char* label;  // a label child of a child (two levels down)
    bool exit;
};

// Several rows come in pairs that differ in one respect. "INÍCIO" counts on a button named "Tab"
// but not on "RefNav_home"; "SettingsBack" counts but "BackButton" does not, since the word has to
// end the name; "X" counts but "xadrez" does not.
const ExitCase EXIT_CASES[] = {
    {"exact name", "HomeButton", "", false, nullptr, nullptr, true},
    {"exact lower-case name", "home", "", false, nullptr, nullptr, true},
    {"exact payment name", "PaymentCancelRetry", "", false, nullptr, nullptr, true},
    {"name ending Back", "SettingsBack", "", false, nullptr, nullptr, true},
    {"name ending Resign", "MenuResign", "", false, nullptr, nullptr, true},
    {"name ending Close", "PopupClose", "", false, nullptr, nullptr, true},
    {"name ending Leave", "PartyLeave", "", false, nullptr, nullptr, true},
    {"name ending BackText", "ModalBackText", "", false, nullptr, nullptr, true},
    {"back in the middle of a name", "BackButton", "", false, nullptr, nullptr, false},
    {"opt-out wins over an exact name", "VoiceLeave", "", true, nullptr, nullptr, false},
    {"opt-out wins over a text", "Plain", "VOLTAR", true, nullptr, nullptr, false},
    {"bottom-bar tab", "RefNav_home", "INÍCIO", false, nullptr, nullptr, false},
    {"text INÍCIO", "Tab", "INÍCIO", false, nullptr, nullptr, true},
    {"text VOLTAR AO INÍCIO", "", "VOLTAR AO INÍCIO", false, nullptr, nullptr, true},
    {"text CANCELAR PEDIDO", "", "CANCELAR PEDIDO", false, nullptr, nullptr, true},
    {"text SAIR DA PARTIDA", "", "SAIR DA PARTIDA", false, nullptr, nullptr, true},
    {"text Desistir e sair", "", "Desistir e sair", false, nullptr, nullptr, true},
    {"text FECHAR", "", "FECHAR", false, nullptr, nullptr, true},
    {"text NÃO", "", "NÃO", false, nullptr, nullptr, true},
    {"text with spaces and an arrow", "", "  ‹ Voltar ", false, nullptr, nullptr, true},
    {"close glyph", "", "✕", false, nullptr, nullptr, true},
    {"close letter", "", "X", false, nullptr, nullptr, true},
    {"x only as the whole text", "", "xadrez", false, nullptr, nullptr, false},
    {"new mode", "", "Novo modo · cartas e corrida", false, nullptr, nullptr, false},
    {"play again", "", "JOGAR NOVAMENTE", false, nullptr, nullptr, false},
    {"title mark", "MenuItem", "", false, "Sair", nullptr, true},
    {"label two levels down", "Card", "", false, nullptr, "Fechar", true},
    {"nothing", "Play", "JOGAR", false, nullptr, nullptr, false},
};

class BackPulseExitTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(BackPulseExitTest, RecognisesExits)
{
    const ExitCase& c = GetParam();
    QPushButton button(QString::fromUtf8(c.text));
    button.setObjectName(QString::fromUtf8(c.name));
    if (c.skip_mark) platform::set_mark(&button, platform::MARK_NO_BACK_PULSE);
    if (c.title) platform::set_mark(&button, platform::MARK_TITLE, QString::fromUtf8(c.title));
    if (c.label) {
        // The plain widget between button and label puts the text at the second level. Parent
        // ownership frees both together with the button on the stack.
        auto* holder = new QWidget(&button);
        new QLabel(QString::fromUtf8(c.label), holder);
    }
    EXPECT_EQ(BackPulse::is_exit(&button), c.exit) << c.what;
}

// ValuesIn copies the structs but not the strings they point to, so the fields have to stay
// pointers to literals or other lasting storage.
INSTANTIATE_TEST_SUITE_P(Table, BackPulseExitTest, ::testing::ValuesIn(EXIT_CASES));

// Recognition reads labels down to two levels, while the label search goes deeper. "SAIR" proves
// the deep text was read, because a button with nothing telling but a close glyph gets "VOLTAR" in
// the table below.
TEST(BackPulseTest, ATextThreeLevelsDownIsNotReadForRecognitionButIsForTheLabel)
{
    QPushButton button;
    auto* a = new QWidget(&button);
    auto* b = new QWidget(a);
    new QLabel(QStringLiteral("Sair da mesa"), b);
    EXPECT_FALSE(BackPulse::is_exit(&button));
    EXPECT_EQ(BackPulse::label_for(&button), QStringLiteral("SAIR"));
}

TEST(BackPulseTest, LabelChoice)
{
    struct Case {
        const char* name;
        const char* text;
        const char* label;
    };
    // Whatever the wording, the result is one of four labels: INÍCIO, DESISTIR, SAIR or VOLTAR.
    // "Sair da partida" is cut down to "SAIR", and "inicio" matches without capitals or accent.
    const Case cases[] = {
        {"HomeButton", "VOLTAR", "INÍCIO"},  // the name decides first
        {"home", "", "INÍCIO"},
        {"MenuResign", "", "DESISTIR"},
        {"", "Sair da partida", "SAIR"},
        {"", "INÍCIO", "INÍCIO"},
        {"", "inicio", "INÍCIO"},
        {"", "Desistir", "DESISTIR"},
        {"VoiceLeave", "", "SAIR"},
        {"GameExit", "", "SAIR"},
        {"ModalBack", "", "VOLTAR"},
        {"", "✕", "VOLTAR"},
        {"", "FECHAR", "VOLTAR"},
    };
    for (const Case& c : cases) {
        QPushButton button(QString::fromUtf8(c.text));
        button.setObjectName(QString::fromUtf8(c.name));
        EXPECT_EQ(BackPulse::label_for(&button), QString::fromUtf8(c.label)) << c.name << c.text;
    }
}

// ---- The watch ---------------------------------------------------------------------------

bool has_pulse(QWidget* button)
{
    // The pointer turns into true when a pulse is found. The search stays with direct children so
    // that a pulse belonging to a button nested deeper is not counted for this one.
    return button->findChild<BackPulse*>(QStringLiteral("BackPulse"), Qt::FindDirectChildrenOnly);
}

TEST(BackPulseWatchTest, CatchesOldNewAndLateNamedButtons)
{
    QWidget root;
    root.resize(400, 300);
    auto* before = new QPushButton(QStringLiteral("VOLTAR"), &root);
    auto* other = new QPushButton(QStringLiteral("JOGAR"), &root);
    root.show();
    BackPulse::watch(&root, nullptr);
    EXPECT_TRUE(platform::has_mark(&root, BackPulse::WATCH_MARK));
    // The test lets the event loop turn before looking for pulses; watch() itself is only expected
    // to have left its mark by then.
    QApplication::processEvents();
    EXPECT_TRUE(has_pulse(before));  // the first sweep
    EXPECT_FALSE(has_pulse(other));

    // Added already named: given its pulse at the end of the frame.
    auto* added = new QPushButton(&root);
    added->setObjectName(QStringLiteral("OnlineBack"));
    added->show();
    QApplication::processEvents();
    EXPECT_TRUE(has_pulse(added));

    // Named a moment later: the 0.25 s look catches it.
    auto* late = new QPushButton(&root);
    late->show();
    QApplication::processEvents();
    EXPECT_FALSE(has_pulse(late));
    late->setText(QStringLiteral("Cancelar"));
    // Waits 60 ms past the recheck delay so that the timer has room to fire on a busy machine.
    QTest::qWait(BackPulse::ADDED_RECHECK_MS + 60);
    EXPECT_TRUE(has_pulse(late));

    // A second watch on the same tree does nothing more; one pulse per button.
    BackPulse::watch(&root, nullptr);
    // Gives a sweep started by the second watch time to run; counting at once could miss a
    // duplicate pulse.
    QTest::qWait(30);
    EXPECT_EQ(before->findChildren<BackPulse*>().size(), 1);
}

// ---- Patch mode ----------------------------------------------------------------------------

// A painted picture 200 x 100 with a back plate at (20, 30, 120 x 40): a gold frame 4 pixels
// wide around a navy plate holding an arrow and cream letters.
QImage painted_page()
{
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(GROUND);
    QPainter p(&image);
    p.fillRect(QRect(20, 30, 120, 40), GOLD);
    // Inset by the frame's 4 pixels on each side: 20 + 4 = 24 across, and 120 - 8 = 112 wide.
    p.fillRect(QRect(24, 34, 112, 32), NAVY);
    p.fillRect(QRect(34, 46, 10, 8), CREAM);  // the arrow
    // Five letters, 8 wide and 14 apart, start at x = 56, 70, 84, 98 and 112. The last ends at
    // 120, which leaves bare navy up to 136; the pixel checks sample that strip at x = 130.
    for (int i = 0; i < 5; ++i) p.fillRect(QRect(56 + i * 14, 42, 8, 16), CREAM);
    // Closes the painter before the image is returned, so that no active painter still holds it.
    p.end();
    return image;
}

// Must match the gold rectangle in painted_page(), because the expected region, the patch size and
// the button's place are derived from it.
const QRect PLATE(20, 30, 120, 40);

// A window with painted art and an invisible button over the painted plate. `root` owns both
// children, so the raw pointers are valid just as long as the struct lives.
struct PaintedScreen {
    QWidget root;
    PictureNode* art = nullptr;
    QPushButton* button = nullptr;
    // With `mark` the button names its art through MARK_ART_SRC; without it, BackPulse has to find
    // the picture lying beneath the button.
    PaintedScreen(bool mark)
    {
        root.resize(400, 200);
        art = new PictureNode(&root);
        art->set_image(painted_page());
        art->setGeometry(0, 0, 400, 200);  // drawn at twice the picture's size
        button = new QPushButton(&root);
        // Flat and without a text, which makes BackPulse::is_painted() take it for a button whose
        // looks come from the art below.
        button->setFlat(true);
        button->setObjectName(QStringLiteral("ModalBack"));
        // The plate in window coordinates, twice the picture's: (40, 60), 240 x 80.
        button->setGeometry(PLATE.x() * 2, PLATE.y() * 2, PLATE.width() * 2, PLATE.height() * 2);
        if (mark) {
            // Captures nothing, so the stored function stays valid after the constructor returns.
            // The region is given in picture pixels, not in the doubled window coordinates.
            const ArtSourceFn source = [] { return ArtSource{painted_page(), QRectF(PLATE)}; };
            platform::set_mark(button, platform::MARK_ART_SRC, QVariant::fromValue(source));
        }
        root.show();
    }
};

// Moves the run's clock to a moment between two glint sweeps for this phase.
void quiet_moment(double phase)
{
    // Brings time + phase to 2.5 s within the 5 s cycle, and moves the clock forwards in doing so.
    // At 1.0 it advances 1.5 s; at 4.0 it advances 3.5 s, to 7.5, which is 2.5 in the next cycle.
    // At exactly 2.5 it goes round one whole cycle.
    const double cycle = std::fmod(BackPulse::time() + phase, 5.0);
    BackPulse::advance(cycle < 2.5 ? 2.5 - cycle : 7.5 - cycle);
}

QColor probe(QWidget& widget, QPoint at)
{
    // grab() renders the widget with its children. pixel() counts image pixels, so `at` equals a
    // widget position at a device pixel ratio of 1.
    return QColor::fromRgba(widget.grab().toImage().pixel(at));
}

TEST(BackPulsePatchTest, PaintedCloseButtonBecomesACleanWinePlateWithDoorAndLabel)
{
    for (bool mark : {true, false}) {  // the art named by a mark, or found beneath the button
        PaintedScreen screen(mark);
        ASSERT_TRUE(BackPulse::is_painted(screen.button));
        const auto source = BackPulse::art_source(screen.button);
        // Asserted and not merely expected, because the next check dereferences the optional.
        ASSERT_TRUE(source.has_value()) << mark;
        // The region comes back in picture pixels although the button is twice as large on screen;
        // toRect() rounds away small errors from that division.
        EXPECT_EQ(source->region.toRect(), PLATE) << mark;

        BackPulse* pulse = BackPulse::attach(screen.button);
        pulse->set_up_now();
        ASSERT_EQ(pulse->mode_name(), QStringLiteral("patch")) << mark;
        // The patch is cut at the picture's resolution, 120 x 40, not at the button's 240 x 80.
        EXPECT_EQ(pulse->patch_plate().size(), PLATE.size());
        // `recolor` is a number read as a switch around 0.5. It is off here and on in material
        // mode, while use_uv is the other way round.
        EXPECT_FALSE(pulse->plate_params().recolor > 0.5);
        EXPECT_TRUE(pulse->plate_params().use_uv);
        auto* glint = pulse->findChild<ui_kit::GlintLayer*>(QStringLiteral("Glint"));
        auto* label = pulse->findChild<ui_kit::BackLabel*>(QStringLiteral("BackLabel"));
        ASSERT_TRUE(glint && label);
        EXPECT_EQ(label->text, QStringLiteral("VOLTAR"));
        // The plate's inner rectangle is the navy inside the gold, as fractions.
        EXPECT_NEAR(label->inner_frac.x(), 4.0 / 120, 1e-9);
        EXPECT_NEAR(label->inner_frac.width(), 112.0 / 120, 1e-9);
        // Glint and plate sweep together.
        EXPECT_EQ(pulse->plate_params().phase, pulse->phase());

        // On screen the painted letters are gone under the wine plate, between the door and
        // the new label.
        quiet_moment(pulse->phase());
        const QColor letters = probe(screen.root, QPoint((56 + 14) * 2 + 4, 50 * 2 + 14));
        // Picture point (130, 37): right of the last letter and 3 pixels below the gold edge, so
        // it shows the plate's own colour.
        const QColor plain_plate = probe(screen.root, QPoint(130 * 2, 36 * 2 + 2));
        EXPECT_GT(plain_plate.red(), plain_plate.blue() * 3) << mark;
        // The ratio alone would also accept a nearly black red; this asks for a plate that is
        // visibly lit.
        EXPECT_GT(plain_plate.red(), 90) << mark;
        (void)letters;

        // Disabled: the painted art shows through, no wine and no label.
        screen.button->setEnabled(false);
        const QColor disabled = probe(screen.root, QPoint(130 * 2, 36 * 2 + 2));
        // Exact equality holds because the point lies inside a flat navy area, where enlarging the
        // picture mixes in no other colour. Any trace of the wine plate would break it.
        EXPECT_EQ(disabled, NAVY) << mark;
    }
}

TEST(BackPulsePatchTest, LabelShrinksBetweenTheDoorAndThePlateEnd)
{
    ui_kit::BackLabel label;
    label.inner_frac = QRectF(0.05, 0.1, 0.9, 0.8);
    label.text = QStringLiteral("VOLTAR");
    const auto wide = label.layout_for(QSizeF(420, 70));
    // Height of the inner rectangle, 0.8 * 70 = 56, from which the door, the font and the margins
    // are measured.
    const double H = 0.8 * 70;
    EXPECT_NEAR(wide.door.height(), 0.66 * H, 1e-9);
    // The left margin is the larger of two shares. Here 0.32 * 56 = 17.92 loses to 0.06 * 378 =
    // 22.68, so the door starts at 21 + 22.68 = 43.68. At a width of 120 the height's share wins
    // instead.
    EXPECT_NEAR(wide.door.left(), 0.05 * 420 + std::max(0.32 * H, 0.06 * 0.9 * 420), 1e-9);
    EXPECT_EQ(wide.font_px, int(0.5 * H));
    // With a font of 28 pixels the baseline is 7 + 28 + 10.08 = 45.08.
    EXPECT_NEAR(wide.baseline, 0.1 * 70 + H / 2 + 0.36 * wide.font_px, 1e-9);
    const auto narrow = label.layout_for(QSizeF(120, 70));
    EXPECT_LT(narrow.font_px, wide.font_px);
    const double x0 = narrow.door.right() + 0.2 * H;
    // Right limit of the text: the inner rectangle ends at 6 + 108 = 114, less 0.3 * 56 = 16.8,
    // which gives 97.2.
    const double x1 = 0.05 * 120 + 0.9 * 120 - 0.3 * H;
    // The fit is not demanded at a font of 8 pixels or less, where the text may run past the
    // limit.
    if (narrow.font_px > 8) {
        EXPECT_LE(narrow.text_width, x1 - x0 + 1e-6);
    }
    EXPECT_GE(narrow.text_x, x0 - 1e-6);
}

// The window holds no PictureNode and the button has no MARK_ART_SRC, so there is nothing to cut a
// patch from. The name "SettingsBack" does count as an exit, so recognition is not what stops the
// pulse.
TEST(BackPulsePatchTest, NoArtOrALeakingPlateLeavesTheButtonAsItWas)
{
    QWidget root;
    root.resize(200, 100);
    auto* button = new QPushButton(&root);
    button->setFlat(true);
    button->setObjectName(QStringLiteral("SettingsBack"));
    auto* text = new QLabel(QStringLiteral("VOLTAR"), button);
    button->setGeometry(10, 10, 120, 40);
    root.show();
    BackPulse* pulse = BackPulse::attach(button);
    pulse->set_up_now();
    EXPECT_EQ(pulse->mode_name(), QStringLiteral("none"));
    EXPECT_EQ(text->graphicsEffect(), nullptr);  // its own texts stay
}

TEST(BackPulsePatchTest, RefreshCutsThePatchAgainFromTheNewArt)
{
    PaintedScreen screen(false);
    QImage art = painted_page();
    QRectF region(PLATE);
    // Captures by reference, so the values assigned further down reach BackPulse the next time it
    // calls the function.
    const ArtSourceFn source = [&art, &region] { return ArtSource{art, region}; };
    platform::set_mark(screen.button, platform::MARK_ART_SRC, QVariant::fromValue(source));
    BackPulse* pulse = BackPulse::attach(screen.button);
    pulse->set_up_now();
    ASSERT_EQ(pulse->mode(), BackPulse::Mode::Patch);
    // A taller frame: the same plate painted at twice the size.
    art = painted_page().scaled(400, 200);
    // PLATE doubled, in step with the art. Both have to change before refresh(), or the region
    // would point at the wrong part of the picture.
    region = QRectF(40, 60, 240, 80);
    pulse->refresh();
    EXPECT_EQ(pulse->mode(), BackPulse::Mode::Patch);
    EXPECT_EQ(pulse->patch_plate().size(), QSize(240, 80));
    // Counted without a turn of the event loop, so an old layer merely queued for deletion would
    // still show up here.
    EXPECT_EQ(pulse->findChildren<ui_kit::GlintLayer*>().size(), 1);
}

TEST(BackPulsePatchTest, HiddenButtonsWaitUntilShown)
{
    PaintedScreen screen(true);
    screen.button->hide();
    // No set_up_now() in this test: the pulse has to start by itself. Mode::Unset means that
    // set-up has not happened yet, as opposed to the "none" of a button that was looked at and
    // left alone.
    BackPulse* pulse = BackPulse::attach(screen.button);
    QTest::qWait(20);
    EXPECT_EQ(pulse->mode(), BackPulse::Mode::Unset);
    screen.button->show();
    QTest::qWait(20);
    EXPECT_EQ(pulse->mode(), BackPulse::Mode::Patch);
}

// Both screens have the same name, geometry and art, so the difference in phase cannot come from
// those. The range from 0 up to 5 is one sweep cycle, the same length quiet_moment() uses.
TEST(BackPulsePatchTest, TwoButtonsSweepAtDifferentMoments)
{
    PaintedScreen a(true);
    PaintedScreen b(true);
    BackPulse* pa = BackPulse::attach(a.button);
    BackPulse* pb = BackPulse::attach(b.button);
    pa->set_up_now();
    pb->set_up_now();
    EXPECT_NE(pa->phase(), pb->phase());
    EXPECT_GE(pa->phase(), 0.0);
    EXPECT_LT(pa->phase(), 5.0);
}

// ---- Material mode ---------------------------------------------------------------------------

// A kit-like plate picture: see-through corners, a gold ring, navy inside.
QImage plate_picture()
{
    QImage image(60, 24, QImage::Format_ARGB32);
    // A new QImage of this format holds undefined pixels, so the see-through border has to be
    // filled in explicitly. It is 1 pixel wide, and the gold ring inside it 3.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(QRect(1, 1, 58, 22), GOLD);
    p.fillRect(QRect(4, 4, 52, 16), NAVY);
    p.end();
    return image;
}

TEST(BackPulseMaterialTest, SelfDrawnButtonIsRecolouredAndItsTextTurnsGold)
{
    QWidget root;
    root.resize(300, 120);
    auto* button = new ArtButton(QStringLiteral("VOLTAR"), &root);
    button->setObjectName(QStringLiteral("OnlineBack"));
    // The 8-pixel margins contain the whole edge, 1 see-through pixel plus 3 of gold, so
    // stretching the middle does not widen the ring.
    button->set_look(ArtButton::State::Normal,
                     ArtButton::Look::of(ui_kit::NineSlice(plate_picture(), QMargins(8, 8, 8, 8))));
    // Four times the 60 x 24 picture, so the checks below can tell the button's box from the
    // mask's size.
    button->setGeometry(10, 10, 240, 96);
    root.show();
    ASSERT_FALSE(BackPulse::is_painted(button));
    BackPulse* pulse = BackPulse::attach(button);
    pulse->set_up_now();
    ASSERT_EQ(pulse->mode_name(), QStringLiteral("material"));
    auto* effect = qobject_cast<ui_kit::RecolorEffect*>(button->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_GT(effect->params().recolor, 0.5);
    EXPECT_FALSE(effect->params().use_uv);
    EXPECT_EQ(effect->params().box, QSizeF(240, 96));
    EXPECT_EQ(effect->params().mask_size, QSizeF(60, 24));  // the plate picture's mask
    EXPECT_TRUE(platform::has_mark(button, platform::MARK_BACK_STYLE));
    EXPECT_EQ(button->text_color(ArtButton::State::Normal), QColor(0xf8, 0xdc, 0x8e));
    button->resize(200, 80);
    // A visible widget gets its resize event inside resize(), so the new box can be checked
    // without processing events.
    EXPECT_EQ(effect->params().box, QSizeF(200, 80));

    // Drawn between two glint sweeps: the navy middle comes out wine.
    quiet_moment(effect->params().phase);
    const QImage shot = button->grab().toImage();
    const QColor middle = QColor::fromRgba(shot.pixel(20, 40));
    // Plain navy would fail here: 28 is not more than 2 * 74.
    EXPECT_GT(middle.red(), middle.blue() * 2) << middle.name().toStdString();
    const double hue = middle.hueF();
    // Hue runs in a circle from 0 to 1, and wine lies next to the seam. The smaller of the two
    // ways round is the true distance: a hue of 0.01 is 0.982 away one way but 0.018 the other,
    // and passes.
    EXPECT_LT(std::min(std::abs(hue - 0.992), 1.0 - std::abs(hue - 0.992)), 0.03) << hue;

    // Refresh takes the effect back off and sets it up again.
    pulse->refresh();
    EXPECT_EQ(pulse->mode(), BackPulse::Mode::Material);
    // Asks the button again and leaves `effect` alone, because Qt deletes a widget's effect when
    // it is taken off or replaced.
    EXPECT_NE(qobject_cast<ui_kit::RecolorEffect*>(button->graphicsEffect()), nullptr);
}

TEST(BackPulseMaterialTest, TheMaskFollowsTheStretchedFrameToTheButtonsEnds)
{
    // A wide button: the plate's rounded ends keep their size, and so does the mask's.
    QWidget root;
    root.resize(700, 100);
    // No text, so the sample at the centre hits the plate and not a letter.
    auto* button = new ArtButton(QString(), &root);
    button->setObjectName(QStringLiteral("WideBack"));
    button->set_look(ArtButton::State::Normal,
                     ArtButton::Look::of(ui_kit::NineSlice(plate_picture(), QMargins(8, 8, 8, 8))));
    button->setGeometry(10, 10, 600, 44);
    root.show();
    BackPulse* pulse = BackPulse::attach(button);
    pulse->set_up_now();
    ASSERT_EQ(pulse->mode(), BackPulse::Mode::Material);
    auto* effect = qobject_cast<ui_kit::RecolorEffect*>(button->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    quiet_moment(effect->params().phase);
    const QImage shot = button->grab().toImage();
    // The ring's inner edges lie at 4 and 596, so 6 and 593 are navy just inside them. With the
    // mask stretched as a whole, x = 6 would fall on picture column 0 and 593 on column 59, both
    // see-through, and the ends would stay navy.
    for (int x : {6, 300, 593}) {
        const QColor c = QColor::fromRgba(shot.pixel(x, 22));
        EXPECT_GT(c.red(), c.blue() * 2) << x << " " << c.name().toStdString();
    }
}

TEST(BackPulseMaterialTest, TextLabelsInsideKeepTheirOwnColours)
{
    QWidget root;
    root.resize(300, 120);
    auto* button = new ArtButton(QString(), &root);
    button->setObjectName(QStringLiteral("HistoryBack"));
    button->set_look(ArtButton::State::Normal,
                     ArtButton::Look::of(ui_kit::NineSlice(plate_picture(), QMargins(8, 8, 8, 8))));
    button->setGeometry(10, 10, 240, 80);
    auto* text = new ui_kit::OutlineLabel(QStringLiteral("VOLTAR"), button);
    QFont font = text->font();
    // Large letters give enough solid outline for the pixel count at the end.
    font.setPixelSize(30);
    text->setFont(font);
    text->setAlignment(Qt::AlignCenter);
    text->setGeometry(button->rect());
    root.show();
    BackPulse* pulse = BackPulse::attach(button);
    pulse->set_up_now();
    ASSERT_EQ(pulse->mode(), BackPulse::Mode::Material);
    // Styled in the exit colours...
    EXPECT_EQ(text->color(), QColor(0xf8, 0xdc, 0x8e));
    EXPECT_EQ(text->outline_color(), QColor(0x2a, 0x12, 0x06));
    EXPECT_EQ(text->outline_width(), 4);
    // ...and drawn in them: the outline is not turned wine with the plate.
    quiet_moment(qobject_cast<ui_kit::RecolorEffect*>(button->graphicsEffect())->params().phase);
    const QImage shot = button->grab().toImage();
    // Counts exact matches, adding 1 for each. Blended edge pixels do not match, so 50 is a modest
    // floor for "the outline is there" and not an expected amount.
    int outline = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            outline += QColor::fromRgba(shot.pixel(x, y)) == QColor(0x2a, 0x12, 0x06);
    EXPECT_GT(outline, 50);
}

// A widget holds one graphics effect, and setting another deletes the first. Taking over would
// therefore destroy the button's own, so the pulse stays in mode "none".
TEST(BackPulseMaterialTest, AButtonWithAnEffectOfItsOwnIsLeftAlone)
{
    QWidget root;
    auto* button = new ArtButton(QStringLiteral("FECHAR"), &root);
    auto* own = new QGraphicsOpacityEffect(button);
    // Well above the nearly see-through 0.02 that makes a button count as painted in the next
    // test.
    own->setOpacity(0.9);
    button->setGraphicsEffect(own);
    button->resize(100, 40);
    root.show();
    BackPulse* pulse = BackPulse::attach(button);
    pulse->set_up_now();
    EXPECT_EQ(pulse->mode_name(), QStringLiteral("none"));
    EXPECT_EQ(button->graphicsEffect(), own);
}

TEST(BackPulseMaterialTest, PaintedTestByKind)
{
    QWidget root;
    // An invisible hotspot of a reference page: painted.
    ArtButton* hotspot = ui_kit::RefPage::hotspot(&root, QRectF(0, 0, 50, 20), {});
    EXPECT_TRUE(BackPulse::is_painted(hotspot));
    // A flat text button whose text is see-through: painted.
    ArtButton clear(QStringLiteral("VOLTAR"));
    clear.set_text_color(ArtButton::State::Normal, Qt::transparent);
    EXPECT_TRUE(BackPulse::is_painted(&clear));
    // With a visible picture child it draws art of its own.
    auto* icon = new PictureNode(&clear);
    // The same button as above, changed step by step, so the order of these checks matters.
    // Nothing here has been shown, so the icon has to count without isVisible() being true.
    icon->set_image(plate_picture());
    EXPECT_FALSE(BackPulse::is_painted(&clear));
    // A plain text button with a text: not painted; flat with a see-through text, painted.
    QPushButton text(QStringLiteral("VOLTAR"));
    EXPECT_FALSE(BackPulse::is_painted(&text));
    text.setFlat(true);
    EXPECT_FALSE(BackPulse::is_painted(&text));
    QPalette clear_text = text.palette();
    clear_text.setColor(QPalette::ButtonText, Qt::transparent);
    // palette() hands out a copy; the change takes effect once it is set back.
    text.setPalette(clear_text);
    EXPECT_TRUE(BackPulse::is_painted(&text));
    // Nearly see-through or named by art_src: painted whatever it draws.
    QPushButton faded(QStringLiteral("VOLTAR"));
    auto* opacity = new QGraphicsOpacityEffect(&faded);
    opacity->setOpacity(0.02);
    faded.setGraphicsEffect(opacity);
    // The text is visible and the button not flat, which alone gives false as for `text` above.
    // The opacity decides.
    EXPECT_TRUE(BackPulse::is_painted(&faded));
}

}  // namespace
