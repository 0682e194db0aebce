// The stage and the phone home: a new account caption shows on the art home at once.
#include <gtest/gtest.h>

#include "hub/main_hub.h"
#include "hub/mobile_home.h"
#include "hub/mobile_home_ref.h"
#include "stage_fixture.h"
#include "ui_kit/outline_label.h"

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

}  // namespace
