/*
 * Tests ConfirmBox, a yes/no question laid over a window, from its wording and layout to the ways
 * of answering it. The fixture makes a root widget with a child screen that asks; ask() raises a
 * box whose callback counts the confirmations. Tests answer through the buttons, the dim, a key or
 * EscStack and watch the `answered` signal. A box is freed by a deferred delete, so tests call
 * flush_deletes() before checking that it is gone or raising the next. SetUp() clears the
 * auto-confirm variable, since with "1" no box appears.
 */
#include "ui_kit/confirm_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <memory>

#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "render_dump.h"
#include "ui_kit/esc_stack.h"
#include "ui_kit/home_modal.h"
#include "ui_kit/volume_popover.h"

using ui_kit::ConfirmBox;
using ui_kit::EscStack;

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvGuard {
public:
    // The old state is read in the initialisers, before the body overwrites it. The name is kept
    // as a pointer, so it has to outlive the guard.
    EnvGuard(const char* name, const QByteArray& value)
        : _name(name), _had(qEnvironmentVariableIsSet(name)), _old(qgetenv(name))
    {
        qputenv(name, value);
    }
    // Also runs when a failed ASSERT leaves the test early, so the value does not leak into later
    // tests.
    ~EnvGuard()
    {
        if (_had) {
            qputenv(_name, _old);
        } else {
            // A variable that did not exist is removed again; writing back the empty old value
            // would leave it set.
            qunsetenv(_name);
        }
    }

private:
    const char* _name;
    bool _had;
    QByteArray _old;
};

void flush_deletes()
{
    // deleteLater() waits for control to return to an event loop. This delivers the queued
    // deletions at once, for any object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ConfirmBoxTest : public ::testing::Test {
protected:
    void make_root(QSize size)
    {
        // May run again within a test. Replacing the root deletes the former tree, screen and
        // boxes included, which is why _screen is set anew right after.
        _root = std::make_unique<QWidget>();
        _root->resize(size);
        _screen = new QWidget(_root.get());  // the screen that asks
        _root->show();
    }
    void SetUp() override
    {
        qunsetenv(ConfirmBox::AUTO_CONFIRM_ENV);
        make_root({1280, 720});
    }

    ConfirmBox* ask(int* oks)
    {
        // The callback keeps the caller's pointer, so the counter must live until the box has been
        // answered. Returns null when auto-confirm is on.
        return ConfirmBox::ask_change(_screen, QStringLiteral("o avatar"),
                                      QStringLiteral("Guerreiro"), [oks] { ++*oks; });
    }

    std::unique_ptr<QWidget> _root;
    // Owned by _root.
    QWidget* _screen = nullptr;
};

TEST_F(ConfirmBoxTest, ChangeQuestionTextsAndNames)
{
    int oks = 0;
    ConfirmBox* box = ask(&oks);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->objectName(), QStringLiteral("ConfirmBox"));
    EXPECT_EQ(box->parentWidget(), _root.get());  // outlives the screen that asked
    EXPECT_EQ(box->layer(), 99);
    EXPECT_EQ(box->title()->text(), QStringLiteral("CONFIRMAR TROCA?"));
    // Built from the two arguments of ask_change(): "o avatar" goes before the colon and
    // "Guerreiro" on the next line, before the question mark.
    EXPECT_EQ(box->body()->text(), QStringLiteral("Você deseja mesmo aplicar o avatar:\nGuerreiro?"));
    EXPECT_EQ(box->yes_button()->text(), QStringLiteral("SIM, APLICAR"));
    EXPECT_EQ(box->no_button()->text(), QStringLiteral("NÃO"));
    for (const char* name : {"ConfirmDim", "ConfirmBoxPanel", "ConfirmBoxTitle", "ConfirmBoxBody",
                             "ConfirmBoxNo", "ConfirmBoxYes"}) {
        EXPECT_NE(box->findChild<QWidget*>(QString::fromUtf8(name)), nullptr) << name;
    }
    EXPECT_NE(_root->findChild<ConfirmBox*>(QStringLiteral("ConfirmBox"),
                                            Qt::FindDirectChildrenOnly),
              nullptr);
}

// The question speaks in the game's faces: the title and buttons in the title face, the body
// in the body face, never the system's plain sans.
TEST_F(ConfirmBoxTest, TheQuestionIsWrittenInTheGamesFaces)
{
    platform::Fonts::apply();
    int oks = 0;
    ConfirmBox* box = ask(&oks);
    ASSERT_NE(box, nullptr);
    QApplication::processEvents();
    // QFontInfo reports the family really in use after matching, not the one asked for, so a
    // fallback to a system font would show up.
    const QString title_face = QFontInfo(platform::Fonts::title_font(20)).family();
    const QString body_face = QFontInfo(platform::Fonts::body_font(20)).family();
    // If both fonts resolved to one family, the checks below could not tell a title from a body.
    ASSERT_NE(title_face, body_face);
    const std::pair<QWidget*, QString> faces[] = {{box->title(), title_face}, {box->body(), body_face},
                                                  {box->yes_button(), title_face}, {box->no_button(), title_face}};
    for (const auto& [widget, face] : faces)
        EXPECT_EQ(QFontInfo(widget->font()).family(), face) << widget->objectName().toStdString();
    test_render::grab(_root.get(), QStringLiteral("confirm_box_change"));
}

// Two presses in the same frame: only the first answer counts, and `on_ok` runs before the
// box is gone.
TEST_F(ConfirmBoxTest, AnswersOnce)
{
    int oks = 0;
    QPointer<ConfirmBox> alive;
    bool alive_in_ok = false;
    ConfirmBox* box = ConfirmBox::ask(_screen, QStringLiteral("CONFIRMAR TROCA?"),
                                      QStringLiteral("Você deseja mesmo aplicar:\nCoroa?"),
                                      QStringLiteral("SIM, APLICAR"), [&] {
                                          ++oks;
                                          alive_in_ok = !alive.isNull();
                                      });
    // Set after ask() returns. The callback captures `alive` by reference and runs at the click,
    // so it sees this value.
    alive = box;
    QSignalSpy answered(box, &ConfirmBox::answered);
    box->yes_button()->click();
    // The box still exists here because its deletion is deferred; these later answers reach a live
    // object that has to ignore them.
    box->yes_button()->click();
    box->no_button()->click();
    box->answer(false);
    EXPECT_EQ(oks, 1);
    // Asserted, because first() on an empty spy is not allowed.
    ASSERT_EQ(answered.count(), 1);
    EXPECT_TRUE(answered.first().first().toBool());
    EXPECT_TRUE(alive_in_ok);
    flush_deletes();
    EXPECT_TRUE(alive.isNull());
}

TEST_F(ConfirmBoxTest, NoAndDimAnswerNoWithoutRunningOk)
{
    const struct {
        const char* name;
        std::function<void(ConfirmBox*)> act;
    } cases[] = {
        {"no button", [](ConfirmBox* b) { b->no_button()->click(); }},
        {"left press on the dim",
         [](ConfirmBox* b) { QTest::mouseClick(b->dim(), Qt::LeftButton, {}, QPoint(3, 3)); }},
        {"right press on the dim",
         [](ConfirmBox* b) { QTest::mouseClick(b->dim(), Qt::RightButton, {}, QPoint(3, 3)); }},
        {"wheel step on the dim",
         [](ConfirmBox* b) {
             // An angle delta of 120 is one notch of an ordinary mouse wheel.
             QWheelEvent wheel(QPointF(3, 3), b->dim()->mapToGlobal(QPointF(3, 3)), QPoint(),
                               QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                               false);
             QApplication::sendEvent(b->dim(), &wheel);
         }},
        {"escape key on the box",
         [](ConfirmBox* b) {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             // Sent straight to the box, so the case does not depend on keyboard focus.
             QApplication::sendEvent(b, &key);
         }},
    };
    for (const auto& c : cases) {
        int oks = 0;
        ConfirmBox* box = ask(&oks);
        QSignalSpy answered(box, &ConfirmBox::answered);
        c.act(box);
        EXPECT_EQ(oks, 0) << c.name;
        ASSERT_EQ(answered.count(), 1) << c.name;
        EXPECT_FALSE(answered.first().first().toBool()) << c.name;
        // Frees the answered box before the next case raises its own on the same root.
        flush_deletes();
    }
}

// The mended fault: Escape with a box open answers it "no" and leaves what lies beneath it,
// even an overlay on a higher layer (the volume popover, 120), open.
TEST_F(ConfirmBoxTest, EscapeAnswersTheBoxBeforeAnythingBeneath)
{
    platform::FrameClock clock;
    auto* store = new ui_kit::HomeModal(_root.get());
    store->build(nullptr, QStringLiteral("LOJA DE COROAS"), &clock);
    store->open();
    auto* popover = new ui_kit::VolumePopover(_root.get(), &clock);
    popover->open(nullptr, QStringLiteral("both"), QRectF(600, 100, 60, 60));

    int oks = 0;
    // Raised last, on layer 99, below the popover's 120. Going by layer alone, Escape would reach
    // the popover first.
    ConfirmBox* box = ask(&oks);
    QSignalSpy answered(box, &ConfirmBox::answered);
    EXPECT_EQ(EscStack::top(_root.get()), box);
    EXPECT_TRUE(EscStack::handle(_root.get()));
    ASSERT_EQ(answered.count(), 1);
    EXPECT_FALSE(answered.first().first().toBool());
    EXPECT_EQ(oks, 0);
    EXPECT_TRUE(store->is_open());
    EXPECT_TRUE(popover->isVisible());

    // Answered, the box no longer counts even before it is freed; Escape goes on down.
    EXPECT_NE(EscStack::top(_root.get()), box);
    // The second Escape closes the popover and the third the store, so one press takes away one
    // overlay.
    EXPECT_TRUE(EscStack::handle(_root.get()));
    EXPECT_FALSE(popover->isVisible());
    EXPECT_TRUE(EscStack::handle(_root.get()));
    EXPECT_FALSE(store->is_open());
    flush_deletes();
}

TEST_F(ConfirmBoxTest, AutoConfirmOnlyForExactlyOne)
{
    {
        EnvGuard env(ConfirmBox::AUTO_CONFIRM_ENV, "1");
        int oks = 0;
        // The callback runs inside ask(), which then returns null, so a caller has to be ready for
        // no box at all.
        EXPECT_EQ(ask(&oks), nullptr);
        EXPECT_EQ(oks, 1);
        EXPECT_EQ(_root->findChild<ConfirmBox*>(), nullptr);
        // An empty callback is skipped silently.
        EXPECT_EQ(ConfirmBox::ask(_screen, QStringLiteral("T"), QStringLiteral("B"),
                                  QStringLiteral("SIM"), nullptr),
                  nullptr);
    }
    // Near misses: another word for yes, the opposite, and a longer value that begins with "1".
    // Each must still raise a box.
    for (const char* value : {"true", "0", "11"}) {
        EnvGuard env(ConfirmBox::AUTO_CONFIRM_ENV, value);
        int oks = 0;
        ConfirmBox* box = ask(&oks);
        ASSERT_NE(box, nullptr) << value;
        EXPECT_EQ(oks, 0) << value;
        box->answer(false);
        flush_deletes();
    }
}

// Covers the empty callback on the path where a box is really shown; AutoConfirmOnlyForExactlyOne
// covers it without one.
TEST_F(ConfirmBoxTest, YesWithoutCallbackIsSkipped)
{
    ConfirmBox* box = ConfirmBox::ask(_screen, QStringLiteral("REMOVER SUA FOTO?"),
                                      QStringLiteral("Você deseja mesmo remover a sua foto do "
                                                     "perfil?\nO avatar escolhido volta a aparecer."),
                                      QStringLiteral("SIM, REMOVER"), nullptr);
    QSignalSpy answered(box, &ConfirmBox::answered);
    box->yes_button()->click();
    EXPECT_EQ(answered.count(), 1);
    flush_deletes();
}

TEST(ConfirmBoxSize, FactorOnDesktopAndPhone)
{
    // From 1920 x 1080 to 1280 x 720 both sides shrink by 1.5, and so does the factor: 1.25 / 1.5
    // = 0.8333. In the same proportion 3840 x 2160 would give 2.5, but the result is held at 1.3.
    EXPECT_NEAR(ConfirmBox::size_factor({1920, 1080}, false), 1.25, 1e-9);
    EXPECT_NEAR(ConfirmBox::size_factor({1280, 720}, false), 0.8333, 1e-4);
    // The tall window does not help: the narrow width keeps the factor down at 0.75.
    EXPECT_NEAR(ConfirmBox::size_factor({800, 2000}, false), 0.75, 1e-9);
    EXPECT_NEAR(ConfirmBox::size_factor({3840, 2160}, false), 1.3, 1e-9);
    // Fits width / 420: 390 / 420 = 0.9286. For 300 that would be 0.714, but the result is held at
    // 0.85.
    EXPECT_NEAR(ConfirmBox::size_factor({390, 844}, true), 0.9286, 1e-4);
    EXPECT_NEAR(ConfirmBox::size_factor({300, 600}, true), 0.85, 1e-9);
}

// Below 700 wide the buttons stack, yes on top; from 700 they sit side by side, no on the left.
TEST_F(ConfirmBoxTest, ButtonOrderAtTheNarrowLimit)
{
    for (const int width : {699, 700}) {
        // Each width gets a fresh window, so the box is laid out for it from the start.
        make_root({width, 800});
        int oks = 0;
        ConfirmBox* box = ask(&oks);
        const QRect yes = box->yes_button()->geometry();
        const QRect no = box->no_button()->geometry();
        if (width < 700) {
            EXPECT_TRUE(box->narrow());
            EXPECT_LT(yes.top(), no.top());
            EXPECT_EQ(yes.left(), no.left());
        } else {
            EXPECT_FALSE(box->narrow());
            EXPECT_LT(no.left(), yes.left());
            EXPECT_EQ(yes.top(), no.top());
            EXPECT_NEAR(yes.width(), no.width(), 1);  // an odd width splits unevenly
        }
        // The panel is centred and at least min(width - 32, 620 k) wide.
        const QRect panel = box->panel()->geometry();
        EXPECT_GE(panel.width(), int(std::min(width - 32.0, 620 * box->k())));
        // QRect::center() works in whole pixels and counts the right edge as the last pixel
        // inside. A panel 620 wide at x = 40 in a 700 window gives (40 + 659) / 2 = 349 against
        // 350, hence the tolerance of 1.
        EXPECT_NEAR(panel.center().x(), width / 2.0, 1.0);
        box->answer(false);
        flush_deletes();
    }
}

}  // namespace
