// The stage and the phone home: a new account caption shows on the art home at once.
#include <gtest/gtest.h>

#include "hub/main_hub.h"
#include "hub/mobile_home.h"
#include "hub/mobile_home_ref.h"
#include "stage_fixture.h"
#include "ui_kit/outline_label.h"
#include "kept_picture.h"
#include "render_dump.h"

#include <QDialog>

namespace {

using stage::testing::StageTest;

TEST_F(StageTest, AnAccountChangeShowsThePhoneMainPageAgain)
{
    make({"--mobile-test"}, {390, 844});
    hub::MobileHome* phone = stage->hub->mobile_home();
    ASSERT_NE(phone, nullptr);
    ASSERT_NE(phone->ref_home(), nullptr);
    auto* name = phone->ref_home()->findChild<ui_kit::OutlineLabel*>(QStringLiteral("RefName"));
    ASSERT_NE(name, nullptr);
    // No frame runs in between: the card follows the caption's refresh itself.
    stage->hub->player_name = QStringLiteral("Capivara");
    stage->refresh_account_caption();
    EXPECT_EQ(name->text(), "Capivara");
    EXPECT_EQ(phone->current_page, "main");
    // Away from the main page nothing is rebuilt.
    stage->hub->show_page(QStringLiteral("mais"));
    stage->hub->player_name = QStringLiteral("Tatu");
    stage->refresh_account_caption();
    EXPECT_EQ(phone->current_page, "mais");
    EXPECT_EQ(name->text(), "Capivara");
}

// The quit question on a phone is drawn inside the stage's own window, centred, so it shows
// at once instead of as a black window waiting for its first paint.
TEST_F(StageTest, OnAPhoneTheQuitQuestionIsPartOfTheStage)
{
    make({"--mobile-test"}, {390, 844});
    stage->request_quit();
    frames(1);
    QDialog* question = stage->navigation_dialog;
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(question->isVisible());
    EXPECT_FALSE(question->isWindow());
    const QRect on_stage(question->mapTo(stage.get(), QPoint()), question->size());
    EXPECT_LE(std::abs(on_stage.center().x() - stage->rect().center().x()), 1);
    EXPECT_LE(std::abs(on_stage.center().y() - stage->rect().center().y()), 1);
    // Nothing of the home lies over it.
    QWidget* at = stage->childAt(on_stage.center());
    EXPECT_TRUE(at == question || question->isAncestorOf(at));
    const QImage shot = test_render::grab(stage.get(), "phone_quit_question_390x844");
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_STAGE_REFERENCES), QSize(270, 585)};
    EXPECT_TRUE(kept.matches(shot, QStringLiteral("phone_quit_question_390x844")));
    stage->modes().cancel_navigation();
    EXPECT_FALSE(question->isVisible());
}

}  // namespace
