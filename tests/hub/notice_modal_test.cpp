// The notice modal: which actions run, replacing an open question, and the card's fit and
// shrink at fixed window sizes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "hub/notice_modal.h"
#include "platform/fonts.h"
#include "ui_kit/esc_stack.h"

namespace hub::testing {
namespace {

// Drives the modal through its public calls on a bare window and checks what is shown and which
// callbacks run. The action tests open a notice or a question, answer it or back out, and then
// read counters raised by the yes and no callbacks. The fit tests resize the window and read
// whether the buttons stacked and how many shrink steps the card used. Fonts are applied before
// the modal exists, because captions are measured, and a new size needs its events processed
// before the card is read.
class NoticeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The static makes the font setup run on the first SetUp only; later tests in the same
        // process reuse it.
        static const bool fonts = platform::Fonts::apply();
        Q_UNUSED(fonts);
        window = std::make_unique<QWidget>();
        window->resize(1280, 720);
        modal = new NoticeModal(window.get());
        modal->setup(nullptr, QStringLiteral("AVISO"), nullptr);
        window->show();
    }
    void resize(int w, int h)
    {
        window->resize(w, h);
        // Runs the queued resize and layout events now, so the checks that follow read the new
        // sizes.
        QApplication::processEvents();
    }
    // Asks whether the button is hidden within the modal itself, so the answer does not depend on
    // the modal or the window being on screen.
    bool shown(QPushButton* b) const { return b->isVisibleTo(modal); }

    std::unique_ptr<QWidget> window;
    NoticeModal* modal = nullptr;
    int yes = 0, alt = 0, no = 0;
};

TEST_F(NoticeTest, ANoticeHasOneButtonAndRunsNothing)
{
    modal->show_notice(QStringLiteral("CONTA SUSPENSA"), QStringLiteral("Sua conta está suspensa."));
    EXPECT_TRUE(modal->is_open());
    EXPECT_EQ(modal->title_label()->text(), "CONTA SUSPENSA");
    EXPECT_EQ(modal->text_label()->text(), "Sua conta está suspensa.");
    EXPECT_EQ(modal->text_label()->textFormat(), Qt::PlainText);
    EXPECT_FALSE(shown(modal->yes_button()));
    EXPECT_FALSE(shown(modal->alt_button()));
    EXPECT_EQ(modal->ok_button()->text(), "ENTENDI");
    modal->ok_button()->click();
    EXPECT_FALSE(modal->is_open());
}

TEST_F(NoticeTest, TheNoActionRunsOnceAndOnlyFromItsButton)
{
    modal->ask(QStringLiteral("SEU PRIMEIRO RIVAL"), QStringLiteral("Desafiar?"),
               QStringLiteral("DESAFIAR O BOT MADEIRA"), QStringLiteral("PULAR, IR PARA O MENU"),
               [this] { ++yes; }, [this] { ++no; });
    modal->go_back();  // the back control, the shade and Escape all come here
    // Both counts only rise, so a sum of zero proves that neither action ran.
    EXPECT_EQ(yes + no, 0);
    modal->ask(QStringLiteral("T"), QStringLiteral("x"), QStringLiteral("SIM"), QStringLiteral("NÃO"),
               [this] { ++yes; }, [this] { ++no; });
    modal->ok_button()->click();
    EXPECT_EQ(no, 1);
    // Shown again without a new no action: the old one does not run twice.
    modal->open();
    modal->ok_button()->click();
    EXPECT_EQ(no, 1);
    modal->ask(QStringLiteral("T"), QStringLiteral("x"), QStringLiteral("SIM"), QStringLiteral("NÃO"),
               [this] { ++yes; });
    modal->yes_button()->click();
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(modal->is_open());
}

TEST_F(NoticeTest, ANoticeOverAnOpenQuestionReplacesItWithoutRunningIt)
{
    modal->ask(QStringLiteral("NOVA ATUALIZAÇÃO"), QStringLiteral("Atualizar?"),
               QStringLiteral("ATUALIZAR AGORA"), QStringLiteral("DEPOIS"), [this] { ++yes; },
               [this] { ++no; });
    modal->show_notice(QStringLiteral("PRESENTE DO CONVITE"), QStringLiteral("Você ganhou."));
    EXPECT_EQ(modal->title_label()->text(), "PRESENTE DO CONVITE");
    EXPECT_FALSE(shown(modal->yes_button()));
    // The button that closes a notice is the same one that carries a question's no answer. Had the
    // replaced question's callback survived, this click would raise no to 1.
    modal->ok_button()->click();
    EXPECT_EQ(yes + no, 0);
}

TEST_F(NoticeTest, EscapeClosesWithoutAnyAction)
{
    modal->ask(QStringLiteral("T"), QStringLiteral("x"), QStringLiteral("SIM"), QStringLiteral("NÃO"),
               [this] { ++yes; }, [this] { ++no; });
    EXPECT_TRUE(ui_kit::EscStack::handle(window.get()));
    EXPECT_FALSE(modal->is_open());
    EXPECT_EQ(yes + no, 0);
}

struct FitCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    int w, h;
    int buttons;         // 1, 2 or 3
    const char* no_text;
    bool stacked;
    int text_px;         // before any shrinking
};

class CardFit : public NoticeTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(CardFit, TheButtonsStandInARowOrStack)
{
    const FitCase c = GetParam();
    resize(c.w, c.h);
    const QString text = QStringLiteral("Uma mensagem curta.");
    // Only the layout is under test, so the callbacks are empty and no button is pressed.
    if (c.buttons == 1) modal->show_notice(QStringLiteral("AVISO"), text);
    else if (c.buttons == 2)
        modal->ask(QStringLiteral("AVISO"), text, QStringLiteral("SIM"), QString::fromUtf8(c.no_text), {});
    else
        modal->ask_two(QStringLiteral("COMUNIDADE"), text, QStringLiteral("DISCORD"), {},
                       QStringLiteral("INSTAGRAM"), {}, QStringLiteral("AGORA NÃO"));
    EXPECT_EQ(modal->stacked(), c.stacked);
    // The short message must fit without shrinking, so the text size read next is the starting
    // size for this window.
    EXPECT_EQ(modal->shrink_steps_used(), 0);
    EXPECT_EQ(modal->text_size(), c.text_px);
    const int w = modal->ok_button()->width();
    if (c.buttons >= 2 && !c.stacked) {
        EXPECT_EQ(modal->yes_button()->width(), w);
    }
    EXPECT_LE(modal->card()->width(), int(modal->body_rect().width()));
}

// The two narrow questions differ only in the no caption: at 480 wide NÃO leaves the buttons in a
// row, while the long caption stacks them. Three buttons also stack at that width, yet stay in a
// row at 1280.
INSTANTIATE_TEST_SUITE_P(
    Windows, CardFit,
    ::testing::Values(FitCase{"DeskNotice", 1280, 720, 1, "", false, 36},
                      FitCase{"DeskQuestion", 1280, 720, 2, "NÃO", false, 36},
                      FitCase{"DeskThree", 1280, 720, 3, "", false, 36},
                      FitCase{"NarrowShortCaptions", 480, 900, 2, "NÃO", false, 16},
                      FitCase{"NarrowLongCaption", 480, 900, 2, "PULAR, IR PARA O MENU PRINCIPAL", true, 16},
                      FitCase{"NarrowThree", 480, 900, 3, "", true, 16}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NoticeTest, ALongTextOnAShortWindowShrinksWithinItsFloors)
{
    resize(900, 420);
    QString text;
    // The sentence is 40 characters with its trailing space, so the text comes to 1600, enough to
    // use up every shrink step at this height.
    for (int i = 0; i < 40; ++i) text += QStringLiteral("Uma linha longa de texto para a janela. ");
    modal->show_notice(QStringLiteral("AVISO"), text);
    EXPECT_EQ(modal->shrink_steps_used(), NoticeModal::SHRINK_STEPS);
    EXPECT_EQ(modal->text_size(), 14);  // 26 less twelve steps; never below 12
    EXPECT_EQ(modal->button_height(), 36);
    // Starts from 26 like the text, but loses 18 over the same steps in which the text loses 12,
    // so the sizes do not shrink at one rate.
    EXPECT_EQ(modal->column_gap(), 8);
    EXPECT_EQ(modal->button_gap(), 6);
    EXPECT_EQ(modal->vertical_margin(), 12);
    // A short notice afterwards starts again from the full sizes.
    modal->show_notice(QStringLiteral("AVISO"), QStringLiteral("Curto."));
    EXPECT_EQ(modal->shrink_steps_used(), 0);
    EXPECT_EQ(modal->text_size(), 26);
    EXPECT_EQ(modal->column_gap(), 26);
}

TEST_F(NoticeTest, ResizingRefitsAtOnce)
{
    modal->ask(QStringLiteral("AVISO"), QStringLiteral("Texto."), QStringLiteral("SIM"),
               QStringLiteral("PULAR, IR PARA O MENU PRINCIPAL"), {});
    EXPECT_FALSE(modal->stacked());
    // The question is not asked again: the resize alone has to lay out the same card anew, and
    // going back to 1280 must undo the stacking.
    resize(480, 900);
    EXPECT_TRUE(modal->stacked());
    resize(1280, 720);
    EXPECT_FALSE(modal->stacked());
}

}  // namespace
}  // namespace hub::testing

namespace hub::testing {
namespace {

// Side by side on a desktop window, every button shows its whole caption (the first rival's
// two long answers were cut at both ends).
TEST_F(NoticeTest, LongAnswersShowWhole)
{
    struct Case {
        const char* name;
        int w, h;
        const char* yes;
        const char* no;
    };
    for (const Case& c : {Case{"FirstRival", 1280, 720, "DESAFIAR O BOT MADEIRA",
                               "PULAR, IR PARA O MENU"},
                          Case{"SmallDesk", 900, 560, "DESAFIAR O BOT MADEIRA",
                               "PULAR, IR PARA O MENU"},
                          Case{"Wide", 1920, 1080, "DESAFIAR O BOT MADEIRA", "PULAR"}}) {
        SCOPED_TRACE(c.name);
        resize(c.w, c.h);
        modal->ask(QStringLiteral("SEU PRIMEIRO RIVAL"),
                   QStringLiteral("Vença seu primeiro rival: o BOT MADEIRA!"),
                   QString::fromUtf8(c.yes), QString::fromUtf8(c.no), {});
        QApplication::processEvents();
        for (QPushButton* b : {modal->yes_button(), modal->ok_button()}) {
            // Measured in the button's own font, so the check follows whatever text size the card
            // settled on.
            const int text = QFontMetrics(b->font()).horizontalAdvance(b->text());
            // Keeps at least 16 pixels beyond the caption: one 200 wide needs a button of 216 or
            // more.
            EXPECT_LE(text + 16, b->width()) << b->text().toStdString();
        }
        EXPECT_LE(modal->card()->width(), int(modal->body_rect().width()));
        EXPECT_FALSE(modal->yes_button()->geometry().intersects(modal->ok_button()->geometry()));
        modal->close();
    }
}

}  // namespace
}  // namespace hub::testing
