// The personalisation page as the window draws it: a plain player at full size, a founder and
// Club member further down (frames, board, Laboratory), and the narrow and compact windows,
// against kept pictures.
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "hub_fixture.h"
#include "kept_picture.h"
#include "monetization/premium_cta.h"
#include "premium/personalize_ui.h"
#include "premium/premium_hub.h"

namespace {

using premium::PremiumHub;

class PersonalizePictures : public hub::testing::HubTest {};

TEST_F(PersonalizePictures, ThePageLooksAsKept)
{
    const struct {
        QSize window;
        QSize kept;
        const char* name;
        bool member;
        double scrolled;  // of the page's height
    } shots[] = {
        {{1920, 1080}, {480, 270}, "personalize_wide", false, 0.0},
        {{1920, 1080}, {480, 270}, "personalize_wide_member", true, 0.55},
        {{700, 900}, {350, 450}, "personalize_narrow", false, 0.0},
        {{1000, 500}, {500, 250}, "personalize_compact", true, 0.3},
    };
    for (const auto& s : shots) {
        SCOPED_TRACE(s.name);
        player->entitlements.set_test_membership(s.member, s.member);
        resize(s.window.width(), s.window.height());
        hub->open_premium(QStringLiteral("personalize"));
        QApplication::processEvents();
        PremiumHub* premium = hub->premium_hub();
        ASSERT_NE(premium, nullptr);
        QApplication::processEvents();
        QScrollBar* bar = premium->scroll()->verticalScrollBar();
        bar->setValue(static_cast<int>(premium->column()->height() * s.scrolled));
        // Every tile holds its preview and texts apart, inside itself.
        for (auto* tile : premium->column()->findChildren<premium::OptionTile*>()) {
            const QRect inside = tile->rect();
            QWidget* preview = tile->preview();
            ASSERT_NE(preview, nullptr);
            EXPECT_TRUE(inside.contains(preview->geometry())) << tile->objectName().toStdString();
            for (auto* text : tile->findChildren<QLabel*>()) {
                EXPECT_TRUE(inside.contains(text->geometry()))
                    << tile->objectName().toStdString() << " " << text->objectName().toStdString();
                EXPECT_GE(text->y(), preview->geometry().bottom())
                    << tile->objectName().toStdString() << " " << text->objectName().toStdString();
            }
        }
        // The page's own buttons show their whole caption at full size.
        for (const char* button : {"PersonalizeBoardColorsOpen", "LabCoordinates"}) {
            auto* cta = premium->column()->findChild<monetization::Cta*>(QString::fromLatin1(button));
            ASSERT_NE(cta, nullptr) << button;
            EXPECT_EQ(cta->text_size(), cta->font_size) << button << " at " << cta->width();
        }
        const QString name = QString::fromLatin1(s.name);
        const test_render::KeptPicture kept{QStringLiteral(VELDOR_HUB_REFERENCES), s.kept};
        EXPECT_TRUE(kept.matches(grab(name), name));
        premium->close();
        QApplication::processEvents();
    }
}

}  // namespace

namespace {

// The border of a tile not in use: gold-mid at rest, bright gold under focus; the tile asks
// for hover repaints so the pointer brightens it the same way.
TEST_F(PersonalizePictures, AnUnchosenTileBrightensUnderFocus)
{
    resize(1920, 1080);
    hub->open_premium(QStringLiteral("personalize"));
    QApplication::processEvents();
    PremiumHub* premium = hub->premium_hub();
    ASSERT_NE(premium, nullptr);
    auto* tile = premium->column()->findChild<premium::OptionTile*>(QStringLiteral("Badge_none"));
    ASSERT_NE(tile, nullptr);
    ASSERT_FALSE(tile->selected());
    EXPECT_TRUE(tile->testAttribute(Qt::WA_Hover));
    const auto border = [tile] {
        QImage img(tile->size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::black);
        tile->render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return img.pixelColor(tile->width() / 2, 1);
    };
    const QColor rest = border();
    tile->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(tile->hasFocus());
    const QColor lit = border();
    EXPECT_GT(lit.red() + lit.green() + lit.blue(), rest.red() + rest.green() + rest.blue() + 30)
        << rest.name().toStdString() << " -> " << lit.name().toStdString();
}

}  // namespace
