// The road from the home to a payment: the Club entry opens the premium overlay, whose plan
// buttons open the payment modal of the payment mode.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "hub/main_hub.h"
#include "hub_fixture.h"
#include "monetization/club_home_entry.h"
#include "monetization/premium_entry.h"
#include "premium/payment_mock_ui.h"
#include "premium/payment_real_ui.h"
#include "premium/premium_hub.h"

namespace {

// Clicks from the home through the premium overlay to the payment modal in a complete hub window,
// and checks what is open at each step. The payment mode is an environment variable, set before
// the clicks that depend on it and removed after teardown so later tests don't inherit it. Lookups
// go by object name; visible() returns the first matching button that is in view, or null. Loops
// close the overlay at the end of a pass so the next one starts from the home again.
class HomePathTest : public hub::testing::HubTest {
protected:
    void TearDown() override
    {
        HubTest::TearDown();
        qunsetenv("VELDOR_PAYMENT_MODE");
    }
    QPushButton* visible(const QString& name) const
    {
        // Several buttons can share a name, and a plain findChild() could return one on a page
        // that isn't showing.
        for (QPushButton* b : window->findChildren<QPushButton*>(name))
            if (b->isVisibleTo(window.get())) return b;
        return nullptr;
    }
};

TEST_F(HomePathTest, TheClubEntryLeadsToThePaymentOfTheMode)
{
    const struct {
        const char* mode;
        const char* modal;
    } cases[] = {{"real", premium::PaymentRealUi::NODE_NAME},
                 {"mock", premium::PaymentMockUi::NODE_NAME}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // One hub serves both passes, so the second passes only if the mode is read again after
        // the first.
        qputenv("VELDOR_PAYMENT_MODE", c.mode);
        QPushButton* entry = hub->findChild<QPushButton*>(QStringLiteral("ClubHomeEntry"));
        ASSERT_NE(entry, nullptr);
        entry->click();
        QApplication::processEvents();
        premium::PremiumHub* premium = hub->premium_hub();
        // The hub is asked for the overlay only after the click, and the test stops here if there
        // is none, since the lines below use the pointer.
        ASSERT_NE(premium, nullptr);
        EXPECT_TRUE(premium->is_open());
        EXPECT_EQ(premium->page, "hub");
        QPushButton* buy = visible(QStringLiteral("SubscribeClub"));
        ASSERT_NE(buy, nullptr);
        buy->click();
        QApplication::processEvents();
        QWidget* modal = premium->findChild<QWidget*>(QString::fromLatin1(c.modal));
        ASSERT_NE(modal, nullptr);
        EXPECT_TRUE(modal->isVisibleTo(window.get()));
        premium->close();
        QApplication::processEvents();
    }
}

// Both home entries are the drawn ones and open the hub page: the Club entry in its over-art
// look, and the settings banner, which draws nothing over the page's art.
TEST_F(HomePathTest, TheHomeEntriesOpenTheHubPage)
{
    auto* club = hub->findChild<monetization::ClubHomeEntry*>(QStringLiteral("ClubHomeEntry"));
    ASSERT_NE(club, nullptr);
    EXPECT_TRUE(club->over_art);
    // Either state is accepted, as long as the text agrees with it.
    EXPECT_EQ(club->text(), club->active() ? "CLUB ATIVO" : "SEJA MEMBRO");
    hub->show_page(QStringLiteral("settings"));
    QApplication::processEvents();
    auto* banner = hub->findChild<monetization::PremiumEntry*>(QStringLiteral("PremiumEntry"));
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isVisibleTo(window.get()));
    // Zero opacity is not the same as hidden: the banner still counts as visible and must take the
    // click below.
    EXPECT_EQ(banner->drawn_opacity, 0.0);
    banner->click();
    QApplication::processEvents();
    premium::PremiumHub* premium = hub->premium_hub();
    ASSERT_NE(premium, nullptr);
    EXPECT_TRUE(premium->is_open());
    EXPECT_EQ(premium->page, "hub");
}

TEST_F(HomePathTest, ThePaymentChoiceOverTheHomeHasNoScrollBarWhenItFits)
{
    qputenv("VELDOR_PAYMENT_MODE", "real");
    // Only the last size is too short for the payment choice, so it proves that the bar does
    // appear when needed.
    const struct {
        int w, h;
        bool overflows;
    } sizes[] = {{1600, 900, false}, {1920, 1080, false}, {1280, 520, true}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        resize(s.w, s.h);
        QApplication::processEvents();
        QPushButton* entry = visible(QStringLiteral("ClubHomeEntry"));
        ASSERT_NE(entry, nullptr);
        entry->click();
        QApplication::processEvents();
        premium::PremiumHub* premium = hub->premium_hub();
        ASSERT_NE(premium, nullptr);
        QPushButton* buy = visible(QStringLiteral("SubscribeClub"));
        ASSERT_NE(buy, nullptr);
        buy->click();
        // Layout work can queue further events while it runs, so a few rounds let the modal's size
        // and scroll range settle before the bar is checked.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        // The whole window, the home and the overlay behind the modal.
        grab(QStringLiteral("payment_choice_over_home_%1x%2").arg(s.w).arg(s.h));
        auto* area = premium->findChild<QScrollArea*>(QStringLiteral("PaymentScroll"));
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->verticalScrollBar()->isVisibleTo(window.get()), s.overflows);
        premium->close();
        QApplication::processEvents();
    }
}

}  // namespace
