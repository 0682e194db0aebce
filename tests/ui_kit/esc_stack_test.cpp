/*
 * Checks which registered member an Escape press reaches and what closing it does. The table test
 * builds a small widget tree from each row, registers its members with hooks, and compares the
 * name of `EscStack::top` with the expected one. The tests after it drive `handle`, `close`,
 * `layer_of` and `is_open` on members made by hand. Members live under the fixture's `_root`,
 * which is where `top` and `handle` start looking and which frees them at the end.
 */
#include "ui_kit/esc_stack.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMap>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/canvas_layer.h"
#include "platform/layer_depths.h"

namespace {

using platform::CanvasLayer;
using ui_kit::EscHooks;
using ui_kit::EscStack;

// How a member of a table row is built.
enum class Kind {
    Shown,        // counts by its visibility
    IsOpen,       // visible, answers `is_open` with `flag`
    EscOpen,      // answers `esc_open` with `flag`
    EscLayer,     // counts at layer `flag_layer` instead of its canvas layer
    AwaitsAnswer  // a question (the confirm box): open until answered
};

// One member of a row. Members are built in the order listed, so that order is also their order in
// the tree, which settles ties between equal layers.
struct MemberSpec {
    const char* name;
    int layer;           // the canvas layer it is (or, with `inside`, holding it)
    const char* inside;  // built as a plain widget inside this earlier member, or null
    bool shown;
    Kind kind = Kind::Shown;
    // Read by the kinds that answer through a hook, `IsOpen`, `EscOpen` and `AwaitsAnswer`; the
    // other two ignore it.
    bool flag = true;
    // Read for `EscLayer` only.
    int flag_layer = 0;
};

struct TopCase {
    const char* name;
    std::vector<MemberSpec> members;
    const char* expected;  // null: nothing is open
    // GoogleTest finds this through the argument's type and prints the case name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const TopCase& c, std::ostream* os) { *os << c.name; }
};

class EscTopTest : public ::testing::TestWithParam<TopCase> {
protected:
    void SetUp() override
    {
        _root.resize(400, 300);
        _root.show();
    }

    // Builds one member, sets its visibility and registers it with the hooks of its kind. A
    // `Shown` member is registered with empty hooks, so its visibility alone decides whether it
    // counts.
    QWidget* build(const MemberSpec& spec)
    {
        QWidget* node = nullptr;
        if (spec.inside) {
            // The holder must already be in `_built`: a name not found there gives a null parent,
            // and the widget would end up outside `_root`. `layer` is not used on this path.
            node = new QWidget(_built.value(spec.inside));
        } else {
            node = new CanvasLayer(spec.layer, &_root);
        }
        // The test identifies the winner by this name.
        node->setObjectName(spec.name);
        // Showing a child of a hidden holder does not make it visible on screen; the row with a
        // hidden ancestor depends on that.
        node->setVisible(spec.shown);
        EscHooks hooks;
        // The hooks capture copies, so they do not refer to `spec` after this call returns.
        const bool flag = spec.flag;
        switch (spec.kind) {
            case Kind::Shown:
                break;
            case Kind::IsOpen:
                hooks.is_open = [flag] { return flag; };
                break;
            case Kind::EscOpen:
                hooks.esc_open = [flag] { return flag; };
                break;
            case Kind::EscLayer:
                hooks.esc_layer = [layer = spec.flag_layer] { return layer; };
                break;
            case Kind::AwaitsAnswer:
                hooks.esc_open = [flag] { return flag; };
                // Puts an open question ahead of members on higher layers; `esc_open` still
                // decides whether it is open at all.
                hooks.awaits_answer = true;
                break;
        }
        EscStack::register_member(node, hooks);
        _built.insert(spec.name, node);
        return node;
    }

    QWidget _root;
    // Looks up holders by name and owns nothing. A repeated name would replace the earlier entry,
    // so names within a row must differ.
    QMap<QString, QWidget*> _built;
};

TEST_P(EscTopTest, TopmostOpenMember)
{
    const TopCase& c = GetParam();
    for (const MemberSpec& spec : c.members) build(spec);
    QCoreApplication::processEvents();

    QObject* top = EscStack::top(&_root);
    if (!c.expected) {
        // The message is evaluated only when the check fails, which means `top` is not null there,
        // so reading its name does not follow a null pointer.
        EXPECT_EQ(top, nullptr) << top->objectName().toStdString();
        EXPECT_FALSE(EscStack::handle(&_root));
        return;
    }
    // Stops the test here on null, since the next line reads through the pointer.
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->objectName().toStdString(), c.expected);
}

using platform::LAYER_BOT_RESULT_MODAL;
using platform::LAYER_CONFIRM_BOX;
using platform::LAYER_FRIENDS_PANEL;
using platform::LAYER_HOME_MODAL;
using platform::LAYER_PLAYER_CARD;
using platform::LAYER_STAGE_BACKDROP;
using platform::LAYER_VOLUME_POPOVER;

// The rows pin down the order of choice: closed members drop out, an open question comes first,
// then the highest layer, then the later one in the tree. "ConfirmBoxOutranksHigherLayers" lists
// the box first, so tree order cannot be what makes it win. In "EscLayerReplacesTheCanvasLayer"
// the hook's 130 is compared instead of the layer the member was built on. Case names become test
// names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Members, EscTopTest,
    ::testing::Values(
        TopCase{"NothingOpen",
                {{"Friends", LAYER_FRIENDS_PANEL, nullptr, false},
                 {"Modal", LAYER_HOME_MODAL, nullptr, false}},
                nullptr},
        TopCase{"HomeModalOverFriendsPanel",
                {{"Friends", LAYER_FRIENDS_PANEL, nullptr, true},
                 {"Modal", LAYER_HOME_MODAL, nullptr, true}},
                "Modal"},
        TopCase{"HiddenMemberIsSkipped",
                {{"Friends", LAYER_FRIENDS_PANEL, nullptr, true},
                 {"Modal", LAYER_HOME_MODAL, nullptr, false}},
                "Friends"},
        TopCase{"SameLayerLaterInTreeWins",
                {{"Modal", LAYER_HOME_MODAL, nullptr, true},
                 {"Card", LAYER_PLAYER_CARD, nullptr, true}},
                "Card"},
        TopCase{"SameLayerLaterInTreeWinsEitherOrder",
                {{"Card", LAYER_PLAYER_CARD, nullptr, true},
                 {"Modal", LAYER_HOME_MODAL, nullptr, true}},
                "Modal"},
        TopCase{"DescendantBeatsItsHolderOnTheSameLayer",
                {{"BotResult", LAYER_BOT_RESULT_MODAL, nullptr, true, Kind::IsOpen, true},
                 {"DeskArt", 0, "BotResult", true, Kind::EscOpen, true}},
                "DeskArt"},
        TopCase{"IsOpenFalseCountsAsClosed",
                {{"Friends", LAYER_FRIENDS_PANEL, nullptr, true},
                 {"Modal", LAYER_HOME_MODAL, nullptr, true, Kind::IsOpen, false}},
                "Friends"},
        TopCase{"IsOpenIsNotAskedWhenHidden",
                {{"Friends", LAYER_FRIENDS_PANEL, nullptr, true},
                 {"Modal", LAYER_HOME_MODAL, nullptr, false, Kind::IsOpen, true}},
                "Friends"},
        TopCase{"EscOpenWinsOverAHiddenAncestor",
                {{"Holder", LAYER_BOT_RESULT_MODAL, nullptr, false, Kind::EscOpen, false},
                 {"DeskArt", 0, "Holder", true, Kind::EscOpen, true}},
                "DeskArt"},
        TopCase{"EscOpenFalseOnAVisibleLayer",
                {{"Friends", LAYER_FRIENDS_PANEL, nullptr, true},
                 {"Overlay", LAYER_HOME_MODAL, nullptr, true, Kind::EscOpen, false}},
                "Friends"},
        TopCase{"EscLayerReplacesTheCanvasLayer",
                {{"Popover", LAYER_VOLUME_POPOVER, nullptr, true},
                 {"Raised", LAYER_BOT_RESULT_MODAL, nullptr, true, Kind::EscLayer, true, 130}},
                "Raised"},
        TopCase{
            "NegativeLayerCanWin", {{"Backdrop", LAYER_STAGE_BACKDROP, nullptr, true}}, "Backdrop"},
        TopCase{"ConfirmBoxOverHomeModal",
                {{"Modal", LAYER_HOME_MODAL, nullptr, true},
                 {"ConfirmBox", LAYER_CONFIRM_BOX, nullptr, true, Kind::AwaitsAnswer, true}},
                "ConfirmBox"},
        TopCase{"ConfirmBoxOutranksHigherLayers",
                {{"ConfirmBox", LAYER_CONFIRM_BOX, nullptr, true, Kind::AwaitsAnswer, true},
                 {"Popover", LAYER_VOLUME_POPOVER, nullptr, true}},
                "ConfirmBox"},
        TopCase{"AnsweredConfirmBoxStepsAside",
                {{"Modal", LAYER_HOME_MODAL, nullptr, true},
                 {"ConfirmBox", LAYER_CONFIRM_BOX, nullptr, true, Kind::AwaitsAnswer, false}},
                "Modal"}),
    [](const ::testing::TestParamInfo<TopCase>& info) { return info.param.name; });

class EscStackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _root.resize(400, 300);
        _root.show();
    }
    QWidget _root;
};

// A stand-in for the confirm box: a question on layer 99 that answers once.
class Question : public CanvasLayer {
public:
    explicit Question(QWidget* root) : CanvasLayer(platform::LAYER_CONFIRM_BOX, root)
    {
        setObjectName("ConfirmBox");
        // The question is open for as long as `answer` is empty. Escape stores false, which is an
        // answer too, so the box stops counting although it is never hidden.
        EscStack::register_member(this, {.esc_open = [this] { return !answer.has_value(); },
                                         .esc_close = [this] { answer = false; },
                                         .awaits_answer = true});
    }
    // Three states: empty is unanswered, and true or false is the answer given. Test `has_value()`
    // to learn whether it is open.
    std::optional<bool> answer;
};

TEST_F(EscStackTest, EscapeAnswersAnOpenConfirmBoxNoBeforeTouchingTheModalBeneath)
{
    auto* modal = new CanvasLayer(platform::LAYER_HOME_MODAL, &_root);
    int modal_closes = 0;
    // The close hook refers to locals of this test, so it may run only while the test body does.
    EscStack::register_member(modal, {.is_open = [modal] { return modal->isVisible(); },
                                      .esc_close =
                                          [&] {
                                              ++modal_closes;
                                              modal->hide();
                                          }});
    modal->show();
    auto* box = new Question(&_root);
    box->show();

    // One press closes one member: the box takes this one and the modal must stay untouched.
    EXPECT_TRUE(EscStack::handle(&_root));
    EXPECT_EQ(box->answer, std::optional<bool>(false));
    EXPECT_EQ(modal_closes, 0);
    EXPECT_TRUE(modal->isVisible());

    // The answered box no longer counts; the next press goes to the modal.
    EXPECT_TRUE(EscStack::handle(&_root));
    EXPECT_EQ(modal_closes, 1);
    // The modal is hidden and the box, though still shown, is answered, so nothing takes the key.
    EXPECT_FALSE(EscStack::handle(&_root));
}

// Only the first way available is used. `both` adds just "esc_close" and `plain_close` adds
// "close"; if `both` ran its two hooks, the list would hold three entries.
TEST_F(EscStackTest, CloseTakesEscCloseThenCloseThenHides)
{
    QStringList calls;
    auto* both = new CanvasLayer(10, &_root);
    EscStack::register_member(
        both, {.esc_close = [&] { calls << "esc_close"; }, .close = [&] { calls << "close"; }});
    auto* plain_close = new CanvasLayer(11, &_root);
    EscStack::register_member(plain_close, {.close = [&] { calls << "close"; }});
    auto* bare = new CanvasLayer(12, &_root);
    EscStack::register_member(bare);

    EscStack::close(both);
    EscStack::close(plain_close);
    EscStack::close(bare);
    EXPECT_EQ(calls, QStringList({"esc_close", "close"}));
    EXPECT_TRUE(bare->isHidden());
}

TEST_F(EscStackTest, LayerOfFallsBackToNearestCanvasLayerThenZero)
{
    auto* layer = new CanvasLayer(platform::LAYER_ANALYSIS, &_root);
    // A plain widget sits between the member and the layer, so the search has to climb more than
    // one parent.
    auto* deep = new QWidget(new QWidget(layer));
    auto* loose = new QWidget(&_root);
    EscStack::register_member(deep);
    EscStack::register_member(loose);
    EXPECT_EQ(EscStack::layer_of(deep), platform::LAYER_ANALYSIS);
    EXPECT_EQ(EscStack::layer_of(loose), 0);
}

// The two registrations disagree on purpose: had the second replaced the first, `top` would find
// nothing open while the popover is shown.
TEST_F(EscStackTest, FreedMemberLeavesAndRegisteringTwiceKeepsTheFirstHooks)
{
    auto* popover = new CanvasLayer(platform::LAYER_VOLUME_POPOVER, &_root);
    EscStack::register_member(popover, {.is_open = [] { return true; }});
    EscStack::register_member(popover, {.is_open = [] { return false; }});
    popover->show();
    EXPECT_EQ(EscStack::top(&_root), popover);

    // Deleting the widget is all it takes to leave the stack; there is no call to unregister.
    delete popover;
    EXPECT_EQ(EscStack::top(&_root), nullptr);
    EXPECT_FALSE(EscStack::handle(&_root));
}

TEST_F(EscStackTest, MemberMayFreeItselfWhileClosing)
{
    QPointer<CanvasLayer> layer = new CanvasLayer(platform::LAYER_PREMIUM_HUB, &_root);
    // The member is gone when this hook returns, so `handle` must not touch it afterwards and
    // still has to report the key as used. The `QPointer` turns null by itself on deletion, which
    // is what the last check reads.
    EscStack::register_member(layer, {.esc_close = [&layer] { delete layer.data(); }});
    layer->show();
    EXPECT_TRUE(EscStack::handle(&_root));
    EXPECT_TRUE(layer.isNull());
}

// A plain `QObject` has no visibility to fall back on, so without `esc_open` it counts as closed.
TEST_F(EscStackTest, ObjectThatDrawsNothingNeedsEscOpen)
{
    auto* silent = new QObject(&_root);
    EscStack::register_member(silent);
    EXPECT_FALSE(EscStack::is_open(silent));

    auto* answering = new QObject(&_root);
    EscStack::register_member(answering, {.esc_open = [] { return true; }});
    EXPECT_TRUE(EscStack::is_open(answering));
    EXPECT_FALSE(EscStack::is_open(new QWidget(&_root)));  // not a member
}

}  // namespace
