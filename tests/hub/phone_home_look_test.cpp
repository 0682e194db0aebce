// What the phone's art home shows at the two portrait sizes players reported: the accented
// captions whole, the help strip clear of the tab bar, no empty shield box for a player
// without a league, each kept as a picture so a later change of look is seen.
#include <QAbstractButton>

#include "desk_help/desk_help_column.h"
#include "hub/mobile_home_geometry.h"
#include "hub/mobile_home_ref.h"
#include "mobile_fixture.h"
#include "monetization/club_home_entry.h"
#include "ui_kit/hud_button.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/scaled_page.h"
#include "wide_home/wide_home.h"
#include "wide_home/wide_patches.h"
#include "../support/kept_picture.h"

namespace hub::testing {
namespace {

class PhoneHomeLook : public PhoneHubTest, public ::testing::WithParamInterface<QSize> {
protected:
    QSize start_size() const override { return GetParam(); }
};

TEST_P(PhoneHomeLook, CaptionsStripAndCardShowWhole)
{
    MobileHomeRef* art = mobile()->ref_home();
    ASSERT_NE(art, nullptr);
    ASSERT_TRUE(art->isVisible());
    const QString size = QStringLiteral("%1x%2").arg(GetParam().width()).arg(GetParam().height());
    const QImage shot = grab(QStringLiteral("phone_home_look_") + size);

    // The accented captions: the label reaches above the capitals, so the accent is inside it.
    for (const QString& caption : {QStringLiteral("INÍCIO"), QStringLiteral("HISTÓRICO")}) {
        ui_kit::OutlineLabel* found = nullptr;
        for (auto* l : art->findChildren<ui_kit::OutlineLabel*>())
            if (l->text() == caption) found = l;
        ASSERT_NE(found, nullptr) << caption.toStdString();
        const QFontMetricsF fm(found->font());
        const double line_top = (found->height() - fm.height()) / 2.0;
        const QRectF ink = fm.tightBoundingRect(caption);
        EXPECT_GE(line_top + fm.ascent() + ink.top(), -0.5) << caption.toStdString();
    }

    // The help strip lies wholly above the navigation band.
    auto* strip = art->findChild<QAbstractButton*>(QStringLiteral("WhatsAppButton"));
    ASSERT_NE(strip, nullptr);
    const QRect on_screen(strip->mapTo(art, QPoint()), strip->size());
    EXPECT_LE(on_screen.bottom(), art->nav_y() + 1) << size.toStdString();
    EXPECT_GE(strip->height(), 40 * art->scale() - 1);

    // The Club entry's caption whole on its plate, scaled with the home.
    auto* club = art->findChild<monetization::ClubHomeEntry*>(QStringLiteral("ClubHomeEntryMobile"));
    ASSERT_NE(club, nullptr);
    EXPECT_TRUE(QRectF(club->rect()).contains(club->caption_rect())) << size.toStdString();

    // A madeira player has no shield, and so no niche for it.
    ASSERT_NE(art->shield_niche(), nullptr);
    EXPECT_TRUE(art->shield()->isHidden());
    EXPECT_TRUE(art->shield_niche()->isHidden());

    const test_render::KeptPicture kept{QStringLiteral(VELDOR_HUB_REFERENCES), QSize(270, 585)};
    EXPECT_TRUE(kept.matches(shot, QStringLiteral("phone_home_") + size));
}

INSTANTIATE_TEST_SUITE_P(Portraits, PhoneHomeLook,
                         ::testing::Values(QSize(390, 844), QSize(540, 1170)));

TEST_F(PhoneHubTest, TheShieldNicheComesWithTheShield)
{
    player->standing.apply_ranked({{QStringLiteral("blitz"),
                                 QVariantMap{{QStringLiteral("league"), 3}, {QStringLiteral("pl"), 20}}}});
    step(0.02);
    MobileHomeRef* art = mobile()->ref_home();
    EXPECT_FALSE(art->shield()->isHidden());
    EXPECT_FALSE(art->shield_niche()->isHidden());
    // Around the plate, on the same layer.
    EXPECT_EQ(art->shield_niche()->parentWidget(), art->shield()->parentWidget());
    EXPECT_TRUE(art->shield_niche()->geometry().contains(art->shield()->geometry()));
}

class PhoneLandscape : public PhoneHubTest {
protected:
    QSize start_size() const override { return {844, 390}; }
};

// Held in landscape the phone shows the desk home wide: the band fills the height, the help
// column moves into the free left column, and the desk art is held. Turned upright, the art
// home takes over, the art is let go and every moved node is back at its desk place.
TEST_F(PhoneLandscape, TheWideHomeMovesTheChromeAndTurningUprightPutsItBack)
{
    ASSERT_TRUE(mobile()->isHidden()) << "the desk home shows in landscape";
    ASSERT_TRUE(hub->wide_home_on());
    EXPECT_TRUE(hub->desk_art_awake());
    auto* canvas = hub->findChild<ui_kit::ScaledPage*>(QStringLiteral("ReferenceComposition"));
    ASSERT_NE(canvas, nullptr);
    const wide_home::WideHome::Fit fit = wide_home::WideHome::fit(QSizeF(844, 390));
    EXPECT_NEAR(canvas->scale(), fit.scale, 1e-9);
    auto* whatsapp = canvas->findChild<QWidget*>(QStringLiteral("WhatsAppButton"));
    ASSERT_NE(whatsapp, nullptr);
    const QRectF wa = ui_kit::ScaledPage::placed_rect(whatsapp);
    // In the column left of the menu, inside the visible band, scaled with it.
    EXPECT_LT(wa.right(), wide_home::WideHome::MENU_LEFT);
    EXPECT_GE(wa.left(), fit.visible.left());
    EXPECT_GE(wa.top(), fit.visible.top());
    EXPECT_NEAR(wa.width(), desk_help::DeskHelpColumn::WHATSAPP.width() * fit.kl, 1e-6);
    const QRect on_screen(whatsapp->mapTo(window.get(), QPoint()), whatsapp->size());
    EXPECT_TRUE(window->rect().contains(on_screen));
    auto* club = canvas->findChild<monetization::ClubHomeEntry*>(QStringLiteral("ClubHomeEntry"));
    ASSERT_NE(club, nullptr);
    EXPECT_TRUE(window->rect().contains(QRect(club->mapTo(window.get(), QPoint()), club->size())));
    EXPECT_TRUE(QRectF(club->rect()).contains(club->caption_rect()));

    // Every painted patch lies under the chrome, the signs over the other patches, and the
    // profile's under-plate is left at its desk place.
    const QList<QWidget*> stack =
        canvas->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    const auto depth = [&](const QString& name) {
        for (int i = 0; i < stack.size(); ++i)
            if (stack[i]->objectName() == name) return i;
        return -1;
    };
    for (const wide_home::WidePatch& p : wide_home::WIDE_PATCHES) {
        const QString name = QStringLiteral("Wide_") + QLatin1String(p.key);
        ASSERT_GE(depth(name), 0) << p.key;
        EXPECT_GT(depth(name), depth(QStringLiteral("ForestArtwork"))) << p.key;
        EXPECT_LT(depth(name), depth(QStringLiteral("ClubHomeEntry"))) << p.key;
        EXPECT_LE(depth(name), depth(QStringLiteral("Wide_signs"))) << p.key;
    }
    auto* under = canvas->findChild<QWidget*>(QStringLiteral("RefProfileUnder"));
    ASSERT_NE(under, nullptr);
    EXPECT_TRUE(under->isHidden());

    // The scaled-down buttons at the bottom right keep their captions whole.
    const auto caption_fits = [](const ui_kit::HudButton* b) {
        QFont f = b->font();
        f.setPixelSize(std::max(1, int(std::lround(ui_kit::HudButton::CAPTION_SIZE *
                                                   b->caption_scale))));
        return QFontMetricsF(f).horizontalAdvance(b->text()) <=
               b->width() - b->margin_left() - b->margin_right();
    };
    QList<ui_kit::HudButton*> corner;
    for (const char* name : {"CommunityButton", "PrivateRoomButton"}) {
        auto* b = canvas->findChild<ui_kit::HudButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_TRUE(caption_fits(b)) << name;
        EXPECT_LT(b->caption_scale, 1.0) << name;
        corner.append(b);
    }

    const QImage shot = grab(QStringLiteral("phone_wide_home_844x390"));
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_HUB_REFERENCES), QSize(422, 195)};
    EXPECT_TRUE(kept.matches(shot, QStringLiteral("phone_wide_home_844x390")));

    resize(390, 844);
    EXPECT_FALSE(hub->wide_home_on());
    EXPECT_FALSE(hub->desk_art_awake());
    EXPECT_TRUE(hub->desk_artwork().isNull());
    EXPECT_EQ(ui_kit::ScaledPage::placed_rect(whatsapp), desk_help::DeskHelpColumn::WHATSAPP);
    EXPECT_EQ(canvas->findChild<QWidget*>(QStringLiteral("Wide_logo")), nullptr);
    EXPECT_FALSE(under->isHidden());
    for (const ui_kit::HudButton* b : corner) EXPECT_EQ(b->caption_scale, 1.0);
    resize(844, 390);
    EXPECT_TRUE(hub->wide_home_on());
    EXPECT_TRUE(hub->desk_art_awake());
    EXPECT_FALSE(hub->desk_artwork().isNull());
    EXPECT_EQ(ui_kit::ScaledPage::placed_rect(whatsapp), wa);
}

}  // namespace
}  // namespace hub::testing
