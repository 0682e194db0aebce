// The personalisation page's buttons to the crown store: each is as wide as its caption, drawn
// at full size, at the window sizes the page is seen at.
#include <QPushButton>

#include "../support/kept_picture.h"
#include "premium/premium_hub.h"
#include "hub_fixture.h"
#include "monetization/premium_cta.h"
#include "online/session.h"

namespace {

struct ShopCase {
    const char* button;
    const char* caption;
    QSize window;
    const char* reference;
};

class PersonalizeShopButtonTest : public hub::testing::HubTest,
                                  public ::testing::WithParamInterface<ShopCase> {
protected:
    online::Session session;
};

TEST_P(PersonalizeShopButtonTest, TheWholeCaptionShowsAtFullSize)
{
    const ShopCase c = GetParam();
    player->wallet.setup(session, nullptr);  // the store is offered
    resize(c.window.width(), c.window.height());
    hub->open_premium(QStringLiteral("personalize"));
    QApplication::processEvents();
    premium::PremiumHub* premium = hub->premium_hub();
    ASSERT_NE(premium, nullptr);
    auto* shop = premium->column()->findChild<monetization::Cta*>(QString::fromLatin1(c.button));
    ASSERT_NE(shop, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(shop->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(shop->text_size(), shop->font_size) << shop->width();
    EXPECT_GE(shop->width(), shop->sizeHint().width());
    // Its section, with the button in it, as seen.
    QWidget* section = shop->parentWidget();
    const QImage shot = test_render::grab(section, QString::fromLatin1(c.reference));
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_HUB_REFERENCES), QSize(400, 200)};
    EXPECT_TRUE(kept.matches(shot, QString::fromLatin1(c.reference)));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PersonalizeShopButtonTest,
    ::testing::Values(ShopCase{"PersonalizeShopTitles", "MAIS TÍTULOS NA LOJA DE COROAS",
                               {1920, 1080}, "personalize_shop_titles_1920"},
                      ShopCase{"PersonalizeShopTitles", "MAIS TÍTULOS NA LOJA DE COROAS",
                               {1360, 1105}, "personalize_shop_titles_1360"},
                      ShopCase{"PersonalizeShopFrames", "MAIS MOLDURAS NA LOJA DE COROAS",
                               {1920, 1080}, "personalize_shop_frames_1920"}));

}  // namespace
