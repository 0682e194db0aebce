/*
 * Tests how MedievalModal stands in for a leave dialog. The static helpers for title, body and
 * label size are checked on plain strings; the other tests show a real dialog, call sync and then
 * look at the modal or click it. The dialog stays the source of truth: its visibility decides
 * whether the modal shows, and a click on the modal ends in the dialog's own button. So each test
 * must show the dialog before it calls sync, and call sync again after changing either one. The
 * last test checks the art itself against the button rectangles.
 */
#include "stage/medieval_modal.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "render_dump.h"
#include "ui_kit/back_pulse.h"

namespace {

using stage::MedievalModal;

struct TitleCase {
    const char* mode;
    const char* text;
    const char* title;
};

class TitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleTest, ModeFirstThenTheQuestion)
{
    const TitleCase c = GetParam();
    EXPECT_EQ(MedievalModal::title_for(c.mode, QString::fromUtf8(c.text)), QString::fromUtf8(c.title));
}

// Ranked and casual give the same title for any text, even "x". In bot and local the quit question
// wins over the mode, yet the local text that merely ends in "Sair do jogo?" keeps ENCERRAR
// PARTIDA?, so those words alone must not count as the quit question. "ranked_lobby" falls through
// to CONFIRMAR, which shows that the mode is not matched by its beginning.
INSTANTIATE_TEST_SUITE_P(
    Modes, TitleTest,
    ::testing::Values(TitleCase{"ranked", "Sair agora conta como DESISTÊNCIA", "DESISTIR DA PARTIDA?"},
                      TitleCase{"casual", "x", "DESISTIR DA PARTIDA?"},
                      TitleCase{"bot", "Deseja abandonar a partida?", "ABANDONAR PARTIDA?"},
                      // The quit question keeps its own title over any screen.
                      TitleCase{"local", "Sair do VELDOR Rivoru?", "SAIR DO JOGO?"},
                      TitleCase{"bot", "Sair do VELDOR Rivoru?", "SAIR DO JOGO?"},
                      TitleCase{"local", "A partida local será encerrada. Sair do jogo?",
                                "ENCERRAR PARTIDA?"},
                      TitleCase{"online", "Sair da sala encerra", "SAIR DA SALA?"},
                      TitleCase{"home", "Sair do VELDOR Rivoru?", "SAIR DO JOGO?"},
                      TitleCase{"ranked_lobby", "Voltar para o site x.com?", "CONFIRMAR"}));

TEST(MedievalBody, TheAbandonQuestionBecomesTwoLines)
{
    // This one question is replaced by a longer wording with a warning; other texts keep their
    // words and are split just at line breaks.
    EXPECT_EQ(MedievalModal::body_for("Deseja abandonar a partida?"),
              (QStringList{"Deseja realmente abandonar a partida?",
                           "Seu progresso nesta partida será perdido."}));
    EXPECT_EQ(MedievalModal::body_for("Primeira\nSegunda"), (QStringList{"Primeira", "Segunda"}));
    EXPECT_EQ(MedievalModal::body_for("Sair do VELDOR Rivoru?"),
              (QStringList{"Sair do VELDOR Rivoru?"}));
}

TEST(MedievalFit, ALongLabelShrinksDownToTen)
{
    QFont f;
    EXPECT_EQ(MedievalModal::fit_size("OK", f, 22, 10, 200), 22);
    // Ten is a floor, not a promise of fit: 300 letters are still far wider than 200 px at that
    // size, and the caller gets 10 all the same.
    EXPECT_EQ(MedievalModal::fit_size(QString(300, 'W'), f, 22, 10, 200), 10);
    const int mid = MedievalModal::fit_size("DESISTIR E SAIR AGORA MESMO", f, 22, 10, 200);
    EXPECT_LT(mid, 22);
    // The result is a pixel size, so it has to be set with setPixelSize for the width check to
    // mean anything.
    f.setPixelSize(mid);
    EXPECT_LE(QFontMetricsF(f).horizontalAdvance("DESISTIR E SAIR AGORA MESMO"), 200);
}

// The dialog and the modal are children of the window, which deletes them; the raw pointers here
// own nothing.
struct ModalFixture : ::testing::Test {
    QWidget window;
    QMessageBox* dialog = nullptr;
    MedievalModal* modal = nullptr;
    QString mode = "bot";

    void SetUp() override
    {
        platform::Fonts::apply();
        window.resize(1280, 720);
        window.show();
        dialog = new QMessageBox(&window);
        dialog->setObjectName("LeaveConfirmation");
        dialog->setText("Deseja abandonar a partida?");
        // The roles tell the two answers apart: the accept button becomes the confirm area and the
        // reject button the cancel area.
        dialog->addButton("Sair para Home", QMessageBox::AcceptRole);
        dialog->addButton("Continuar partida", QMessageBox::RejectRole);
        // A modal dialog would block input to its parent window, and the modal's buttons live in
        // that window.
        dialog->setModal(false);
        modal = new MedievalModal(&window);
        // The callback reads the mode member each time it is called, so a test can change the mode
        // after setup.
        modal->setup(dialog, [this] { return mode; });
    }
};

TEST_F(ModalFixture, MirrorsTheDialogOverItsArtOnTheDesktop)
{
    dialog->show();
    modal->sync(true, QSizeF(1280, 720));
    ASSERT_TRUE(modal->isVisible());
    // The dialog is moved away rather than hidden, because sync takes a hidden dialog to mean that
    // there is nothing to show.
    EXPECT_EQ(dialog->pos(), QPoint(MedievalModal::OFF_SCREEN, MedievalModal::OFF_SCREEN));
    EXPECT_EQ(modal->title(), "ABANDONAR PARTIDA?");
    EXPECT_EQ(modal->body().size(), 2);
    EXPECT_EQ(modal->confirm_text().toUpper(), "SAIR PARA HOME");
    EXPECT_EQ(modal->cancel_text().toUpper(), "CONTINUAR PARTIDA");
    // A wide window scales the art up to 1.15 and centres it.
    EXPECT_DOUBLE_EQ(modal->scale(), 1.15);
    const QSize art = modal->art_size();
    EXPECT_EQ(modal->width(), qRound(art.width() * 1.15));
    EXPECT_NEAR(modal->geometry().center().x(), 640, 1);
    // A narrow one scales it down to fit with 40 px to spare.
    modal->sync(true, QSizeF(500, 720));
    // The scale is the smaller of 1.15 and (width - 40) / art width, here (500 - 40) = 460 over
    // the art's width. The button's 307 is in art pixels and shrinks by the same factor.
    EXPECT_NEAR(modal->scale(), 460.0 / art.width(), 1e-9);
    EXPECT_NEAR(modal->ok_btn->width(), 307 * modal->scale(), 1.0);
    test_render::grab(modal, "medieval_bot");
}

TEST_F(ModalFixture, RedAreaConfirmsOnceAndHidesTheDialog)
{
    QSignalSpy accepted(dialog, &QDialog::accepted);
    QSignalSpy rejected(dialog, &QDialog::rejected);
    dialog->show();
    modal->sync(true, QSizeF(1280, 720));
    QTest::mouseClick(modal->ok_btn, Qt::LeftButton);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(rejected.count(), 0);
    EXPECT_FALSE(dialog->isVisible());
    // With the dialog hidden by the click, the next sync must take the modal away as well.
    modal->sync(true, QSizeF(1280, 720));
    EXPECT_FALSE(modal->isVisible());
}

TEST_F(ModalFixture, GreenAreaCancels)
{
    QSignalSpy accepted(dialog, &QDialog::accepted);
    QSignalSpy rejected(dialog, &QDialog::rejected);
    dialog->show();
    modal->sync(true, QSizeF(1280, 720));
    QTest::mouseClick(modal->cancel_btn, Qt::LeftButton);
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_FALSE(dialog->isVisible());
}

// The green area stays: the back-button pulse, watching the whole window, must not paint its
// wine-red leave plate over it, although its name ends like a cancel button's. Only the
// confirm area leaves.
TEST_F(ModalFixture, TheStayAreaIsNoExitButton)
{
    EXPECT_FALSE(ui_kit::BackPulse::is_exit(modal->cancel_btn));
    EXPECT_FALSE(ui_kit::BackPulse::is_exit(modal->ok_btn));
    ui_kit::BackPulse::watch(&window, nullptr);
    dialog->show();
    modal->sync(true, QSizeF(1280, 720));
    // The wait outlasts the pulse's second look at newly added widgets and keeps the event loop
    // running, so its timer can fire before the check.
    QTest::qWait(ui_kit::BackPulse::ADDED_RECHECK_MS + 50);
    EXPECT_EQ(modal->cancel_btn->findChild<ui_kit::BackPulse*>(), nullptr);
    // A pulse set up anyway would show here as a wine plate over the green.
    for (auto* pulse : modal->findChildren<ui_kit::BackPulse*>()) pulse->set_up_now();
    const QImage shot = test_render::grab(modal, "medieval_with_back_pulse");
    const QColor stay = shot.pixelColor(modal->cancel_btn->geometry().center() + QPoint(60, 0));
    // The margin rules out near-greys: green 90 with red 70 passes, green 90 with red 80 does not.
    EXPECT_GT(stay.green(), stay.red() + 15) << qPrintable(stay.name());
}

TEST_F(ModalFixture, ThePhoneLayoutKeepsThePlainDialog)
{
    dialog->show();
    // Any position other than OFF_SCREEN would do; what counts is that sync leaves it alone in the
    // phone layout.
    dialog->move(10, 10);
    modal->sync(false, QSizeF(390, 844));
    EXPECT_FALSE(modal->isVisible());
    EXPECT_EQ(dialog->pos(), QPoint(10, 10));
    // Without a visible dialog nothing shows on the desktop either.
    dialog->hide();
    modal->sync(true, QSizeF(1280, 720));
    EXPECT_FALSE(modal->isVisible());
}

TEST_F(ModalFixture, TheMatchModeTitleStandsOverAnyQuestion)
{
    mode = "local";
    dialog->setText("A partida local será encerrada. Sair do jogo?");
    dialog->show();
    modal->sync(true, QSizeF(1280, 720));
    EXPECT_EQ(modal->title(), "ENCERRAR PARTIDA?");
    // The text holds a question mark and the word "Sair", but it is not the abandon question, so
    // it stays one unchanged line.
    EXPECT_EQ(modal->body(), QStringList{"A partida local será encerrada. Sair do jogo?"});
    mode = "ranked";
    dialog->setText("Sair agora conta como DESISTÊNCIA (derrota) nesta modalidade Ranked.");
    // Text, captions and mode change while the dialog stays open, so sync has to run again before
    // the picture is taken. Index 0 is the leave button, which SetUp added first.
    dialog->buttons()[0]->setText("Desistir e sair");
    dialog->buttons()[1]->setText("Cancelar");
    modal->sync(true, QSizeF(1280, 720));
    test_render::grab(modal, "medieval_ranked");
}

}  // namespace

namespace {

// The stage's own dialog: a plain QDialog with a text label and two named buttons.
TEST(MedievalPlainDialog, PressesTheDialogsOwnButtons)
{
    QWidget window;
    window.resize(1280, 720);
    window.show();
    auto* dialog = new QDialog(&window);
    auto* text = new QLabel("A partida local será encerrada. Voltar à tela inicial?", dialog);
    // A plain QDialog has neither button roles nor a text of its own, so the modal finds the label
    // and buttons by these object names. They are set before setup is called.
    text->setObjectName(MedievalModal::TEXT_LABEL);
    auto* confirm = new QPushButton("Confirmar", dialog);
    confirm->setObjectName(MedievalModal::CONFIRM_BUTTON);
    auto* cancel = new QPushButton("Continuar jogando", dialog);
    cancel->setObjectName(MedievalModal::CANCEL_BUTTON);
    int confirmed = 0, cancelled = 0;
    QObject::connect(confirm, &QPushButton::clicked, [&] { ++confirmed; });
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancelled; });
    auto* modal = new MedievalModal(&window);
    modal->setup(dialog, [] { return QStringLiteral("local"); });
    dialog->show();
    modal->sync(true, QSizeF(1280, 720));
    EXPECT_EQ(modal->title(), "ENCERRAR PARTIDA?");
    EXPECT_EQ(modal->confirm_text(), "Confirmar");
    EXPECT_EQ(modal->cancel_text(), "Continuar jogando");
    QTest::mouseClick(modal->ok_btn, Qt::LeftButton);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cancelled, 0);
    // The click handlers here just count and nothing connects the buttons to accept or reject, so
    // it is the modal that hides the dialog after pressing its button.
    EXPECT_FALSE(dialog->isVisible());
    // One setup serves several openings. The counters run on, so confirmed staying at 1 proves
    // that the second click reached the cancel button alone.
    dialog->show();
    modal->sync(true, QSizeF(1280, 720));
    QTest::mouseClick(modal->cancel_btn, Qt::LeftButton);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(confirmed, 1);
}

}  // namespace

namespace {

// The painted answers lie under the button areas: wine-red to leave, green to stay.
TEST(MedievalArt, RedAndGreenAreasArePaintedWhereTheyAnswer)
{
    const QImage art(platform::AssetLocator().path(MedievalModal::ART_PATH));
    // Stops here if the picture failed to load, since the colour checks below would then say
    // nothing about the art.
    ASSERT_FALSE(art.isNull());
    // RED and GREEN are in the art's own unscaled pixels, so they can be compared with the image
    // directly. The picture must reach at least 40 px beyond the green area.
    EXPECT_GE(art.width(), MedievalModal::GREEN.right() + 40);
    // Both samples sit 60 px to the right of the centre, in the same place within each area.
    const QColor red = art.pixelColor(MedievalModal::RED.center() + QPoint(60, 0));
    const QColor green = art.pixelColor(MedievalModal::GREEN.center() + QPoint(60, 0));
    EXPECT_GT(red.red(), red.green() + 30);
    EXPECT_GT(green.green(), green.red() + 15);
}

}  // namespace
