#include "ranked/ai_badge.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace {

using ranked::AiBadge;

// The portrait under the badge counts the presses that reach it.
class Portrait : public QWidget {
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

TEST(AiBadge, APressIsTakenAndShowsTheTipForTwoSeconds)
{
    QWidget window;
    window.resize(300, 200);
    auto* portrait = new Portrait(&window);
    portrait->setGeometry(0, 0, 120, 120);
    auto* badge = new AiBadge(portrait);
    badge->setGeometry(80, 80, 32, 32);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(badge->toolTip(), "IA");

    QTest::mouseClick(badge, Qt::LeftButton);
    EXPECT_EQ(portrait->presses, 0);
    ASSERT_NE(badge->tip(), nullptr);
    EXPECT_TRUE(badge->tip()->isVisible());
    // Beside the badge, 4 px to its right, centred on it.
    EXPECT_GE(badge->tip()->x(), badge->geometry().right() + 4);
    EXPECT_NEAR(badge->tip()->geometry().center().y(), badge->geometry().center().y(), 1);
    for (int i = 0; i < 60; ++i) badge->advance(1.0 / 60);
    EXPECT_NEAR(badge->tip_left(), 1.0, 1e-9);
    // A second press restarts the two seconds.
    QTest::mouseClick(badge, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(badge->tip_left(), 2.0);
    for (int i = 0; i < 119; ++i) badge->advance(1.0 / 60);
    EXPECT_TRUE(badge->tip()->isVisible());
    badge->advance(1.0 / 30);
    EXPECT_DOUBLE_EQ(badge->tip_left(), 0.0);
    EXPECT_FALSE(badge->tip()->isVisible());
}

TEST(AiBadge, DrawsAGoldHeadInTheLargestCentredSquare)
{
    AiBadge badge;
    badge.resize(100, 60);
    EXPECT_EQ(badge.face_square(), QRectF(20, 0, 60, 60));
    const QImage img = badge.grab().toImage();
    // Middle of the head's left cheek (gold), and the top corner outside the head (clear).
    const QColor cheek = img.pixelColor(20 + int(0.2 * 60), int(0.7 * 60));
    EXPECT_NEAR(cheek.red(), 232, 12);
    EXPECT_NEAR(cheek.green(), 190, 12);
    EXPECT_NE(img.pixelColor(21, 1), cheek);
}

}  // namespace
