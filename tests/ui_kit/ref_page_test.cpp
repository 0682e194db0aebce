/*
 * Checks pages laid out in the pixel units of a reference picture and shown on a screen of another
 * size. The scale and position functions are tested as plain arithmetic first; the widget tests
 * then build pages on a canvas and compare the geometry of their children with the same numbers.
 * The fixture points the page art at a temporary folder that holds a single picture, so a page
 * asked for under another name has no art.
 */
#include "ui_kit/ref_page.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "platform/node_marks.h"
#include "ui_kit/art_button.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/scaled_page.h"

namespace {

using ui_kit::RefPage;

TEST(RefPageTest, ModalFitsItsFractionAndSitsAtWholePixels)
{
    // The settings picture on the desktop design: limited by height.
    EXPECT_NEAR(RefPage::modal_scale(QSizeF(1448, 1234), QSizeF(1672, 941)), 0.70158, 1e-4);
    // The scale is the smaller of 1672 * 0.92 / 1448 = 1.062 and 941 * 0.92 / 1234 = 0.7016. The
    // page is then 1015.9 x 865.7, and half of what is left over is 328.07 and 37.64, rounded to
    // 328 and 38.
    EXPECT_EQ(RefPage::modal_position(QSizeF(1448, 1234), QSizeF(1672, 941)), QPointF(328, 38));
    struct Case {
        QSizeF reference;
        QSizeF design;
        double k;
    };
    const Case cases[] = {
        {{3000, 500}, {1672, 941}, 1672 * 0.92 / 3000},  // wider in proportion: by width
        {{500, 3000}, {1672, 941}, 941 * 0.92 / 3000},   // taller in proportion: by height
        {{842, 1052}, {390, 844}, 390 * 0.92 / 842},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(RefPage::modal_scale(c.reference, c.design), c.k, 1e-12);
        const QPointF at = RefPage::modal_position(c.reference, c.design);
        EXPECT_EQ(at.x(), std::round(at.x()));
        EXPECT_EQ(at.y(), std::round(at.y()));
        // Rounding to whole pixels moves the page off the exact centre by half a pixel at most.
        EXPECT_NEAR(at.x(), (c.design.width() - c.reference.width() * c.k) / 2, 0.5);
    }
}

class RefPageWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The picture has to be saved before a test builds its page, because the pages look for
        // their art in this folder.
        ASSERT_TRUE(_dir.isValid());
        QImage page(1448, 1234, QImage::Format_ARGB32);
        page.fill(QColor(0x20, 0x30, 0x50));
        page.save(_dir.filePath(QStringLiteral("ajustes.png")));
        RefPage::set_pages_root_for_tests(_dir.path());
        _canvas.resize(1672, 941);
        _canvas.show();
    }
    // The override outlives the fixture while the temporary folder is deleted with it, so it must
    // be taken back after each test.
    void TearDown() override { RefPage::set_pages_root_for_tests(QString()); }

    QTemporaryDir _dir;
    // Declared after the folder, so the canvas and the widgets on it are destroyed before the
    // folder is removed.
    QWidget _canvas;
};

// A widget that counts the presses that reach it (the screen under a page).
class PressCounter : public QWidget {
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    // The base handler is not called, so the event stays accepted and does not travel on to the
    // parent.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

TEST_F(RefPageWidgetTest, ModalPageHoldsBlockerBackgroundAndMarks)
{
    // The art, the reference size and the design size belong together: the picture saved in SetUp
    // is exactly 1448 x 1234.
    QWidget* page =
        RefPage::modal(&_canvas, QStringLiteral("ajustes"), QSizeF(1448, 1234), QSizeF(1672, 941));
    EXPECT_TRUE(platform::has_mark(page, platform::MARK_REF_FULL));
    EXPECT_TRUE(platform::has_mark(page, platform::MARK_MODAL));
    EXPECT_NEAR(RefPage::scale_of(page), 0.70158, 1e-4);
    const QObjectList& children = page->children();
    // Child order is stacking order in Qt: the blocker at index 0 lies under the background, and
    // controls added later lie above both.
    ASSERT_GE(children.size(), 2);
    EXPECT_EQ(children[0]->objectName(), QStringLiteral("ClickBlock"));
    EXPECT_EQ(children[1]->objectName(), QStringLiteral("RefBg"));
    auto* block = qobject_cast<QWidget*>(children[0]);
    auto* bg = qobject_cast<ui_kit::PictureNode*>(children[1]);
    ASSERT_TRUE(block && bg);
    EXPECT_TRUE(bg->has_image());
    // The background covers the page: 1448 x 1234 reference units at k from (328, 38).
    EXPECT_EQ(bg->geometry(), QRect(328, 38, 1016, 866));
    // The blocker reaches two design sizes out on every side, so it covers the whole screen.
    EXPECT_TRUE(block->geometry().contains(_canvas.rect()));
    // Two design widths to the left is -3344; the 2 pixels of slack allow for rounding.
    EXPECT_LE(block->geometry().left(), -2 * 1672 + 2);
}

TEST_F(RefPageWidgetTest, ClicksThatMissTheControlsAreSwallowed)
{
    // Created before the page, so the page is stacked above it.
    auto* under = new PressCounter(&_canvas);
    under->setGeometry(_canvas.rect());
    under->show();
    QWidget* page =
        RefPage::modal(&_canvas, QStringLiteral("ajustes"), QSizeF(1448, 1234), QSizeF(1672, 941));
    int clicked = 0;
    ui_kit::ArtButton* spot = RefPage::hotspot(
        page, QRectF(100, 100, 200, 80), [&] { ++clicked; }, QStringLiteral("SettingsBack"));
    EXPECT_EQ(spot->objectName(), QStringLiteral("SettingsBack"));
    EXPECT_EQ(spot->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(&_canvas, Qt::LeftButton, {}, QPoint(10, 10));    // outside the page
    QTest::mouseClick(&_canvas, Qt::LeftButton, {}, QPoint(836, 470));  // on the page's art
    EXPECT_EQ(under->presses, 0);
    // The hotspot's centre in reference units is (200, 140), which lands near (468, 136) on the
    // canvas.
    const QPoint spot_centre = spot->mapTo(&_canvas, spot->rect().center());
    QTest::mouseClick(&_canvas, Qt::LeftButton, {}, spot_centre);
    QTest::mouseClick(spot, Qt::LeftButton);
    EXPECT_GE(clicked, 1);
}

TEST_F(RefPageWidgetTest, ControlsArePlacedInReferenceUnits)
{
    QWidget* page =
        RefPage::modal(&_canvas, QStringLiteral("ajustes"), QSizeF(1448, 1234), QSizeF(1672, 941));
    const double k = RefPage::scale_of(page);
    ui_kit::OutlineLabel* label = RefPage::text(
        page, QStringLiteral("SOM"), QRectF(200, 300, 400, 60), 40, QColor(0xf1, 0xe6, 0xc8), true);
    // The mark keeps the box in reference units, while the geometry below is scaled: 200 becomes
    // 328 + 140.3 and the width 400 becomes 280.6.
    EXPECT_EQ(platform::mark(label, platform::MARK_BOX).toSizeF(), QSizeF(400, 60));
    EXPECT_NEAR(label->geometry().left(), 328 + 200 * k, 1.0);
    EXPECT_NEAR(label->geometry().width(), 400 * k, 1.0);
    // 40 * 0.7016 = 28.06, so the font is 28 pixels high.
    EXPECT_EQ(label->font().pixelSize(), int(std::lround(40 * k)));
    EXPECT_TRUE(label->testAttribute(Qt::WA_TransparentForMouseEvents));

    int pressed = 0;
    ui_kit::ArtButton* button =
        RefPage::art_button(page, QStringLiteral("ajustes"), QStringLiteral("SALVAR"),
                            QRectF(500, 1000, 300, 90), 30, QColor(Qt::white), [&] { ++pressed; });
    // The button carries its art as an object pointer in a mark; its own look is empty at rest and
    // a glow under the pointer.
    const QVariant art = platform::mark(button, platform::MARK_ART);
    ASSERT_TRUE(art.isValid());
    EXPECT_NE(art.value<QObject*>(), nullptr);
    EXPECT_EQ(button->look(ui_kit::ArtButton::State::Normal).kind,
              ui_kit::ArtButton::Look::Kind::Empty);
    EXPECT_EQ(button->look(ui_kit::ArtButton::State::Hover).kind,
              ui_kit::ArtButton::Look::Kind::Glow);
    // The colour given at creation holds for the disabled state too.
    EXPECT_EQ(button->text_color(ui_kit::ArtButton::State::Disabled), QColor(Qt::white));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);

    // The whole page follows a new mapping.
    auto* scaled = qobject_cast<ui_kit::ScaledPage*>(page);
    ASSERT_NE(scaled, nullptr);
    scaled->set_mapping(0.5, QPointF(0, 0));
    // With scale 0.5 and no offset, the label's corner (200, 300) goes to (100, 150); children
    // placed earlier are laid out again.
    EXPECT_EQ(label->geometry().topLeft(), QPoint(100, 150));
}

TEST_F(RefPageWidgetTest, FullPageScalesAboutItsCentreAndMissingArtStillBlocks)
{
    // The temporary folder has no picture of this name, so the page is built without art.
    QWidget* page = RefPage::full_page(&_canvas, QStringLiteral("nada"), QSizeF(1672, 941));
    EXPECT_DOUBLE_EQ(RefPage::scale_of(page), 0.92);
    // A full page's position is not rounded: it sits at 66.88 and 37.64, unlike the whole pixels
    // of a modal page.
    EXPECT_NEAR(RefPage::position_of(page).x(), (1672 - 1672 * 0.92) / 2, 1e-9);
    EXPECT_NEAR(RefPage::position_of(page).y(), (941 - 941 * 0.92) / 2, 1e-9);
    EXPECT_FALSE(platform::has_mark(page, platform::MARK_MODAL));
    auto* bg = page->findChild<ui_kit::PictureNode*>(QStringLiteral("RefBg"));
    ASSERT_NE(bg, nullptr);
    EXPECT_FALSE(bg->has_image());
    EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("ClickBlock")), nullptr);
}

}  // namespace
