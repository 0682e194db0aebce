/*
 * Drives WebTextField, which lays a web page's input over a QLineEdit, with a fake page bridge and
 * a clock stepped by hand. A test changes one side, the Qt field or the fake input, steps a frame
 * and checks the other side. Creating and removing an input takes effect at once, whereas text,
 * place and visibility are checked after a frame. Covers are registered through static calls, so
 * they are shared by the fields in a test. The later tests use chat mode, where the input lies
 * over a button until the page marks it docked, and then the static rules, which need no field.
 */
#include "ui_kit/web_text_field.h"

#include <gtest/gtest.h>

#include <QGraphicsOpacityEffect>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include "fake_page_bridge.h"
#include "platform/canvas_layer.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "ui_kit/mobile_layout.h"

namespace {

using test_support::FakeInputState;
using test_support::FakePageBridge;
using ui_kit::MobileLayout;
using ui_kit::PlatformTags;
using ui_kit::WebTextField;

// Seconds per step. The chip test counts on it: 32 steps make 0.512 s, just past the half second
// between two sends.
constexpr double FRAME = 0.016;

PlatformTags web()
{
    PlatformTags tags;
    tags.web = true;
    return tags;
}

// A phone browser page over a 390 x 844 layout, with a screen layer holding one field.
class WebTextFieldTest : public ::testing::Test {
protected:
    // The page's inner size equals the layout size, so one layout pixel is one CSS pixel unless a
    // test changes _page.inner before its frame.
    void SetUp() override
    {
        _page.phone = 1;
        _page.inner = QVariantList{390, 844};
        _layout.setup({}, web(), &_page);
        _context = {web(), &_layout, &_page, &_clock, 0};
        _window.resize(390, 844);
        _screen = new platform::CanvasLayer(platform::LAYER_HOME_HUB, &_window);
        _field = new QLineEdit(_screen);
        _field->setGeometry(20, 100, 200, 40);
        _window.show();
    }

    // A null field stands for the fixture's own _field. The overlay gets the address of _context,
    // so the fixture's context has to outlive it.
    WebTextField* attach(QLineEdit* field = nullptr, bool chat = false)
    {
        return WebTextField::attach(field ? field : _field, &_context, chat);
    }
    // Indexed from 0 in the order of attaching, whereas the ids in the page count from 1. A
    // removed input keeps its index, so a test can still look at it after its field is gone.
    FakeInputState& input(int i = 0) { return *_page.inputs.at(i); }
    void frame() { _clock.step(FRAME); }

    // Declaration order matters: members are destroyed in reverse, so _window and the fields in it
    // go first, while the bridge, layout, clock and context that the overlays point to still
    // exist.
    FakePageBridge _page;
    MobileLayout _layout;
    platform::FrameClock _clock;
    WebTextField::Context _context;
    QWidget _window;
    platform::CanvasLayer* _screen = nullptr;
    // Owned by _screen through Qt's parent link. A test that deletes it must not touch this
    // pointer again.
    QLineEdit* _field = nullptr;
};

// An overlay object comes back even where none is needed, so callers can use the result without a
// null check. It is switched off, asks the page for no input and leaves focus and mouse handling
// of the field as they were.
TEST_F(WebTextFieldTest, DesktopAndAndroidAppKeepTheirOwnField)
{
    PlatformTags android;
    android.mobile = true;
    android.android = true;
    for (const PlatformTags tags : {PlatformTags{}, android}) {
        MobileLayout layout;
        // The phone test switch is given in both rounds, so it is the platform tags that must turn
        // the overlay down.
        layout.setup({"--mobile-test"}, tags, &_page);
        WebTextField::Context context{tags, &layout, &_page, &_clock, 0};
        auto* overlay = WebTextField::attach(_field, &context);
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->objectName(), QStringLiteral("WebTextField"));
        EXPECT_FALSE(overlay->enabled());
        // Both rounds attach to the same field, so the first overlay has to go before the second
        // is made.
        delete overlay;
    }
    EXPECT_NE(WebTextField::attach(_field, nullptr), nullptr);
    EXPECT_TRUE(_page.inputs.isEmpty());
    EXPECT_NE(_field->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(_field->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(WebTextFieldTest, InputsAreNumberedFromOneAndTheFieldStepsAside)
{
    attach();
    attach(new QLineEdit(_screen));
    ASSERT_EQ(_page.inputs.size(), 2);
    EXPECT_EQ(input(0).spec.id, QStringLiteral("veldor-text-1"));
    EXPECT_EQ(input(1).spec.id, QStringLiteral("veldor-text-2"));
    // Without focus and mouse events, the Qt field cannot compete with the page input lying over
    // it.
    EXPECT_EQ(_field->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(_field->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The field's own text turns fully transparent, otherwise it would show a second time beneath
    // the text of the page input.
    EXPECT_EQ(_field->palette().color(QPalette::Text).alpha(), 0);
}

struct SpecCase {
    const char* name;
    QLineEdit::EchoMode echo;
    bool email;
    int max_length;  // 0: Qt's default, no limit
    const char* type;
    // The limit expected in the page: the field's own one, such as 40, or 512 when the field still
    // has Qt's far larger default.
    int page_max;
    // GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const SpecCase& c, std::ostream* os) { *os << c.name; }
};

class WebTextFieldSpecTest : public WebTextFieldTest,
                             public ::testing::WithParamInterface<SpecCase> {};

// The field is fully set up before attach(), because the spec is checked as it was when the input
// was created. No frame runs here, so later syncing cannot hide a wrong spec.
TEST_P(WebTextFieldSpecTest, PageInputMatchesTheField)
{
    const SpecCase& c = GetParam();
    _field->setEchoMode(c.echo);
    if (c.email)
        _field->setInputMethodHints(_field->inputMethodHints() | Qt::ImhEmailCharactersOnly);
    if (c.max_length > 0) _field->setMaxLength(c.max_length);
    _field->setPlaceholderText(QStringLiteral("Seu e-mail"));
    attach();
    EXPECT_EQ(input().spec.type, QString::fromLatin1(c.type));
    EXPECT_EQ(input().spec.max_length, c.page_max);
    EXPECT_EQ(input().spec.placeholder, QStringLiteral("Seu e-mail"));
}

// In the last case the e-mail hint beats the password echo mode, so the type is "email" although
// the Qt field masks its text. The names become part of the test names and must stay unique, with
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Fields, WebTextFieldSpecTest,
    ::testing::Values(SpecCase{"PlainTextWithoutLimit", QLineEdit::Normal, false, 0, "text", 512},
                      SpecCase{"OwnLimit", QLineEdit::Normal, false, 40, "text", 40},
                      SpecCase{"Password", QLineEdit::Password, false, 0, "password", 512},
                      SpecCase{"MaskedEmailStaysEmail", QLineEdit::Password, true, 0, "email",
                               512}),
    [](const ::testing::TestParamInfo<SpecCase>& info) { return info.param.name; });

// The scale is 780 / 390 = 2 across and 1688 / 844 = 2 down, so the field at (20, 100) sized 200 x
// 40 becomes (40, 200) sized 400 x 80.
TEST_F(WebTextFieldTest, InputLiesOverTheFieldInCssPixels)
{
    _page.inner = QVariantList{780, 1688};  // a page twice the layout size
    attach();
    frame();
    EXPECT_TRUE(input().displayed);
    EXPECT_EQ(input().geometry, QRect(40, 200, 400, 80));
    EXPECT_EQ(input().font_px, 28);  // 80 x 0.42 = 34, bounded to 28
}

// The font is 0.42 of the height, rounded and kept within 16 to 28: 10 gives 4.2 and so 16, 40
// gives 16.8 and so 17, 50 gives 21, 100 gives 42 and so 28. css_rect() takes the rectangle, the
// page size and the visible size. With a visible size of 0 the divisor becomes 1, so x is 1.4 x
// 390 = 546 and y is 2.6 x 844 = 2194.4, rounded to 2194.
TEST(WebTextFieldMathsTest, FontSizeAndCssRect)
{
    EXPECT_EQ(WebTextField::font_px(10), 16);
    EXPECT_EQ(WebTextField::font_px(40), 17);
    EXPECT_EQ(WebTextField::font_px(50), 21);
    EXPECT_EQ(WebTextField::font_px(100), 28);
    // A tiny visible size never divides by less than 1.
    EXPECT_EQ(WebTextField::css_rect(QRectF(1.4, 2.6, 10, 10), QSizeF(390, 844), QSizeF(0, 0)),
              QRect(546, 2194, 3900, 8440));
    // At scale 1 only the rounding is left: 10.5 goes up to 11 and 20.4 down to 20.
    EXPECT_EQ(
        WebTextField::css_rect(QRectF(10.5, 20.4, 100, 30), QSizeF(390, 844), QSizeF(390, 844)),
        QRect(11, 20, 100, 30));
}

TEST_F(WebTextFieldTest, ReadOnlyOrDisabledFieldHidesItsInput)
{
    attach();
    frame();
    EXPECT_TRUE(input().displayed);
    _field->setReadOnly(true);
    frame();
    EXPECT_FALSE(input().displayed);
    // Hiding also takes the focus from the input and puts the bar away, once each.
    EXPECT_EQ(input().blurs, 1);
    EXPECT_EQ(input().bar_hides, 1);
    // Both changes fall between two frames, so the disabled state alone has to keep the input
    // hidden.
    _field->setReadOnly(false);
    _field->setEnabled(false);
    frame();
    EXPECT_FALSE(input().displayed);
}

TEST_F(WebTextFieldTest, OpenModalHidesInputsBehindItButNotItsOwn)
{
    attach();
    auto* modal = new platform::CanvasLayer(platform::LAYER_HOME_MODAL, &_window);
    auto* modal_field = new QLineEdit(modal);
    modal_field->setGeometry(20, 300, 200, 40);
    // Qt keeps a child added to a window that is already shown hidden until show() is called. The
    // field inside was made earlier and appears along with the modal.
    modal->show();
    attach(modal_field);
    // The cover hides inputs whose fields lie outside the modal. The modal's own field is a
    // descendant of the cover and stays usable.
    WebTextField::set_covered(modal, true);
    frame();
    EXPECT_FALSE(input(0).displayed);
    EXPECT_TRUE(input(1).displayed);

    WebTextField::set_covered(modal, false);
    frame();
    EXPECT_TRUE(input(0).displayed);

    // Covered again so that the deletion happens with the cover still registered. If the entry
    // outlived its widget, the input behind it would stay hidden for good. The modal's field dies
    // with it, which removes the second input.
    WebTextField::set_covered(modal, true);
    delete modal;  // a freed cover drops out by itself
    frame();
    EXPECT_TRUE(input(0).displayed);
    EXPECT_TRUE(input(1).removed);
}

// Asks the registry directly, with no overlay attached. A widget counts as covered if a registered
// cover is neither the widget itself nor one of its ancestors.
TEST_F(WebTextFieldTest, CoverRegistryIgnoresItsOwnContents)
{
    QWidget owner(&_window);
    auto* inside = new QWidget(&owner);
    QWidget outside(&_window);
    EXPECT_FALSE(WebTextField::is_covered(&outside));
    WebTextField::set_covered(&owner, true);
    EXPECT_TRUE(WebTextField::is_covered(&outside));
    EXPECT_FALSE(WebTextField::is_covered(inside));
    EXPECT_FALSE(WebTextField::is_covered(&owner));
    WebTextField::set_covered(&owner, false);
    WebTextField::set_covered(&owner, false);  // withdrawing twice is harmless
    EXPECT_FALSE(WebTextField::is_covered(&outside));
}

struct ClipCase {
    const char* name;
    QRect field;  // inside a 300 x 100 list at (0, 200)
    bool shown;
    friend void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }
};

class WebTextFieldClipTest : public WebTextFieldTest,
                             public ::testing::WithParamInterface<ClipCase> {};

// The rule is asked once directly and once through an attached input, so a correct inside_clip()
// that the frame step ignores would still fail.
TEST_P(WebTextFieldClipTest, ScrolledOutFieldsHideTheirInput)
{
    auto* list = new QWidget(_screen);
    list->setGeometry(0, 200, 300, 100);
    list->show();
    auto* field = new QLineEdit(list);
    field->setGeometry(GetParam().field);
    field->show();
    EXPECT_EQ(WebTextField::inside_clip(field), GetParam().shown);
    attach(field);
    frame();
    EXPECT_EQ(input().displayed, GetParam().shown);
}

// The list is 100 high and 300 wide. A field at y 68 shows 32 of its 40 pixels, 80 %, and passes;
// at y 72 it shows 28, 70 %, and does not. Across, x 200 leaves 100 of 200, exactly half, which is
// enough, while x 220 leaves 80, or 40 %. Height is therefore judged more strictly than width.
INSTANTIATE_TEST_SUITE_P(
    Lists, WebTextFieldClipTest,
    ::testing::Values(ClipCase{"WhollyInside", {10, 10, 200, 40}, true},
                      ClipCase{"EightyPercentOfTheHeight", {10, 68, 200, 40}, true},
                      ClipCase{"SeventyPercentOfTheHeight", {10, 72, 200, 40}, false},
                      ClipCase{"HalfTheWidth", {200, 10, 200, 40}, true},
                      ClipCase{"LessThanHalfTheWidth", {220, 10, 200, 40}, false},
                      ClipCase{"ScrolledAway", {10, 150, 200, 40}, false}),
    [](const ::testing::TestParamInfo<ClipCase>& info) { return info.param.name; });

TEST_F(WebTextFieldTest, TypingInThePageReachesTheFieldOncePerChange)
{
    attach();
    // Qt does not emit textEdited for setText(), so the one signal expected here has to come from
    // the overlay when it copies the page's text.
    QSignalSpy edited(_field, &QLineEdit::textEdited);
    frame();
    input().value = QStringLiteral("olá");
    frame();
    EXPECT_EQ(_field->text(), QStringLiteral("olá"));
    EXPECT_EQ(_field->cursorPosition(), 3);
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.first().at(0).toString(), QStringLiteral("olá"));
    // A frame without a change must stay silent, or listeners would hear the same edit at each
    // step.
    frame();
    EXPECT_EQ(edited.count(), 1);

    // The other direction: the page takes over the new text, and no textEdited follows because the
    // user typed nothing.
    _field->setText(QStringLiteral("do programa"));  // the screen changed it
    frame();
    EXPECT_EQ(input().value, QStringLiteral("do programa"));
    EXPECT_EQ(edited.count(), 1);
}

// Both sides differ from the last synced text when the frame runs. The page wins, so a keystroke
// is not lost to a program change that came just before it.
TEST_F(WebTextFieldTest, PageChangeWinsOverAProgramChangeInTheSameFrame)
{
    attach();
    frame();
    input().value = QStringLiteral("page");
    _field->setText(QStringLiteral("program"));
    frame();
    EXPECT_EQ(_field->text(), QStringLiteral("page"));
}

TEST_F(WebTextFieldTest, SubmitEmitsOnceAndAnEmptiedFieldEmptiesThePage)
{
    attach();
    int submits = 0;
    QObject::connect(_field, &QLineEdit::returnPressed, _field, [&] {
        ++submits;
        // Text and submit mark arrive in the same frame, so the text has to be copied into the
        // field before returnPressed goes out. In the reverse order the handler would read the old
        // text.
        EXPECT_EQ(_field->text(), QStringLiteral("gg"));
        _field->clear();  // a chat empties its field on sending
    });
    frame();
    input().value = QStringLiteral("gg");
    input().data.insert("submit", "1");
    frame();
    EXPECT_EQ(submits, 1);
    // The clearing done inside the handler reaches the page in the same frame, and the submit mark
    // is used up, so the next frame does not send again.
    EXPECT_TRUE(input().value.isEmpty());
    EXPECT_FALSE(input().data.contains("submit"));
    frame();
    EXPECT_EQ(submits, 1);
}

// Type and placeholder are not fixed at attach(): each frame here brings the page input in line
// with the field's present echo mode and placeholder.
TEST_F(WebTextFieldTest, PasswordTypeFollowsTheShowToggleAndPlaceholderFollows)
{
    _field->setEchoMode(QLineEdit::Password);
    attach();
    frame();
    EXPECT_EQ(input().type, QStringLiteral("password"));
    _field->setEchoMode(QLineEdit::Normal);  // "show password"
    _field->setPlaceholderText(QStringLiteral("Senha"));
    frame();
    EXPECT_EQ(input().type, QStringLiteral("text"));
    EXPECT_EQ(input().placeholder, QStringLiteral("Senha"));
    _field->setEchoMode(QLineEdit::Password);
    frame();
    EXPECT_EQ(input().type, QStringLiteral("password"));
}

TEST_F(WebTextFieldTest, FreedFieldRemovesItsPageInput)
{
    attach();
    delete _field;
    EXPECT_TRUE(input().removed);
    EXPECT_GE(input().blurs, 1);
    // Stepping the clock after the deletion checks that no callback still refers to the dead
    // field.
    frame();  // the clock no longer reaches it
}

// Chat mode over the match screen's chat button.
class WebTextFieldChatTest : public WebTextFieldTest {
protected:
    // The base set-up has to run first, as it creates the _screen and _field used here. Qt hides a
    // widget when setParent() is called, hence the show() on the field after the move into the
    // row.
    void SetUp() override
    {
        WebTextFieldTest::SetUp();
        _row = new QWidget(_screen);
        _row->setGeometry(0, 700, 390, 60);
        _row->show();
        _field->setParent(_row);
        _field->setGeometry(20, 10, 200, 40);
        _field->show();
        _button = new QPushButton(_screen);
        _button->setGeometry(300, 20, 60, 60);
        _button->show();
        _overlay = attach(_field, true);
        // Goes through the QPointer, so the overlay gets null instead of a stale address once the
        // button is deleted.
        _overlay->trigger_fn = [this] { return _button.data(); };
        // Reads _chips at the time of the call, so a test can change the list later and the
        // overlay picks it up.
        _overlay->chips_provider = [this] { return _chips; };
        _chips = QJsonArray{QJsonObject{{"id", "gg"}, {"text", "GG"}}};
    }

    QWidget* _row = nullptr;
    QPointer<QPushButton> _button;
    WebTextField* _overlay = nullptr;
    QJsonArray _chips;
};

// Until docked, the input has opacity 0 and sits exactly on the button, so a tap meant for the
// button lands on the page input.
TEST_F(WebTextFieldChatTest, InvisibleOverTheTriggerUntilDocked)
{
    frame();
    EXPECT_TRUE(input().spec.chat);
    EXPECT_TRUE(input().displayed);
    EXPECT_EQ(input().opacity, 0.0);
    EXPECT_EQ(input().geometry, QRect(300, 20, 60, 60));
    EXPECT_EQ(_row->graphicsEffect(), nullptr);

    input().data.insert("docked", "1");
    const QRect laid = input().geometry;
    frame();
    EXPECT_TRUE(_overlay->docked());
    EXPECT_EQ(input().opacity, 1.0);
    EXPECT_EQ(input().geometry, laid);  // the page places a docked input itself
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(_row->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    // While docked, the row is made transparent by an effect rather than hidden, so it does not
    // show next to the page's bar. Qt deletes an effect when it is taken off a widget, so this
    // pointer must not be used after the undocking frame.
    EXPECT_EQ(effect->opacity(), 0.0);

    input().data.remove("docked");
    frame();
    EXPECT_EQ(_row->graphicsEffect(), nullptr);
    EXPECT_EQ(input().opacity, 0.0);
}

// A hidden trigger means there is nothing to tap, so the input goes too. Once docked, the input no
// longer depends on the button and stays.
TEST_F(WebTextFieldChatTest, HiddenTriggerHidesTheInputUnlessDocked)
{
    _button->hide();
    frame();
    EXPECT_FALSE(input().displayed);
    input().data.insert("docked", "1");
    frame();
    EXPECT_TRUE(input().displayed);
}

// The first list goes out on the first frame. The changed one waits: one frame plus 31 make 32 x
// 0.016 = 0.512 s since that send. The 40 frames after it last 0.64 s, long enough for a repeat if
// unchanged lists were sent again.
TEST_F(WebTextFieldChatTest, ChipsAreSentWhenChangedAtMostEveryHalfSecond)
{
    QSignalSpy pressed(_overlay, &WebTextField::chip_pressed);
    frame();
    ASSERT_EQ(input().chips_sent.size(), 1);
    EXPECT_EQ(input().chips_sent.first(), QStringLiteral("[{\"id\":\"gg\",\"text\":\"GG\"}]"));

    _chips.append(QJsonObject{{"id", "to:all"}, {"text", "PARA TODOS"}, {"sel", true}});
    frame();
    EXPECT_EQ(input().chips_sent.size(), 1);  // within half a second
    for (int i = 0; i < 31; ++i) frame();     // 0.5 s later
    EXPECT_EQ(input().chips_sent.size(), 2);
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(input().chips_sent.size(), 2);  // unchanged lists are not sent again

    // A tapped chip is reported once, and the list is refreshed on the same frame.
    _chips = QJsonArray{};
    input().data.insert("chip", "to:all");
    frame();
    // The second frame would report the chip again if its mark were left in the page.
    frame();
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.first().at(0).toString(), QStringLiteral("to:all"));
    EXPECT_FALSE(input().data.contains("chip"));
    EXPECT_EQ(input().chips_sent.size(), 3);
    // An empty list is sent as "[]" and not skipped, otherwise the page would keep showing the old
    // chips.
    EXPECT_EQ(input().chips_sent.last(), QStringLiteral("[]"));
}

// A deleted trigger differs from a hidden one: the input stays and takes the field's place, (20,
// 10) inside the row at (0, 700), which is (20, 710).
TEST_F(WebTextFieldChatTest, DeadTriggerFallsBackToTheField)
{
    delete _button.data();
    frame();
    EXPECT_EQ(input().geometry, QRect(20, 710, 200, 40));
}

TEST(WebTextFieldPageRulesTest, KeyboardOpenBarPlacementAndSendGuard)
{
    // Only 44 px shorter than the full height, which is too little to count as a keyboard.
    EXPECT_FALSE(WebTextField::keyboard_open(800, 844, 100));
    EXPECT_TRUE(WebTextField::keyboard_open(500, 844, 100));  // viewport 344 px shorter
    EXPECT_TRUE(WebTextField::keyboard_open(844, 844, 651));  // assumed open after 650 ms

    // Docked but the keyboard still rising: at the top of the visible area.
    EXPECT_EQ(WebTextField::bar_top(0, 500, 62, true, false), 0);
    // The bar's bottom edge meets the end of the visible area: 10 + 500 - 62 = 448. In the next
    // check 10 + 40 - 62 = -12 lies above the view, so its top, 10, is used.
    EXPECT_EQ(WebTextField::bar_top(10, 500, 62, true, true), 448);  // on the keyboard
    EXPECT_EQ(WebTextField::bar_top(10, 40, 62, true, true), 10);    // never above the view

    // Two taps on "ENVIAR" within 400 ms send once.
    EXPECT_TRUE(WebTextField::send_allowed(5000, 0));
    // 399 ms after the last send is still refused; exactly 400 ms is allowed.
    EXPECT_FALSE(WebTextField::send_allowed(5399, 5000));
    EXPECT_TRUE(WebTextField::send_allowed(5400, 5000));
}

TEST(WebTextFieldWantedTest, OnlyABrowserOnThePhoneLayout)
{
    FakePageBridge page;
    page.phone = 1;
    MobileLayout phone;
    phone.setup({}, web(), &page);
    MobileLayout desk;
    // Set up without a bridge, so this layout is not a phone's even though the context below
    // carries a page with phone = 1. The layout decides, not the page.
    desk.setup({}, web(), nullptr);
    MobileLayout test_run;
    test_run.setup({"--mobile-test"}, {}, nullptr);
    const WebTextField::Context browser_phone{web(), &phone, &page, nullptr, 0};
    const WebTextField::Context browser_desk{web(), &desk, &page, nullptr, 0};
    const WebTextField::Context desktop_phone{{}, &test_run, &page, nullptr, 0};
    EXPECT_TRUE(WebTextField::wanted(&browser_phone));
    EXPECT_FALSE(WebTextField::wanted(&browser_desk));
    EXPECT_FALSE(WebTextField::wanted(&desktop_phone));
    EXPECT_FALSE(WebTextField::wanted(nullptr));
}

}  // namespace
