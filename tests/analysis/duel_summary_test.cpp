#include <gtest/gtest.h>

#include "analysis/analysis_ui.h"
#include "kept_picture.h"
#include "platform/frame_clock.h"
#include "render_dump.h"
#include "screen_support.h"

// The report page's duel summary at 1920 x 1080: the backdrop's king under "VOCÊ" is the
// player's own colour.
namespace analysis {
namespace {

class DuelSummaryTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        host.resize(1920, 1080);
        ui = new AnalysisUi(nullptr, nullptr, nullptr, &host);
        ui->set_clock(&clock);
        host.show();
    }
    void TearDown() override { delete ui; }

    platform::FrameClock clock;
    QWidget host;
    AnalysisUi* ui = nullptr;
};

// The mean brightness of a column of the picture, over its middle height.
double brightness(const QImage& img, double at)
{
    const int x = int(at * img.width());
    double sum = 0;
    int n = 0;
    for (int y = img.height() * 3 / 10; y < img.height() * 6 / 10; ++y, ++n)
        sum += qGray(img.pixel(x, y));
    return n ? sum / n : 0;
}

TEST_P(DuelSummaryTest, MyKingIsMyColour)
{
    const QString human = QString::fromLatin1(GetParam());
    const QStringList ucis{"e2e4", "e7e5", "g1f3", "b8c6"};
    AnalysisReport r;
    r.moves = test::moves_of({}, ucis);
    r.human_color = human;
    r.result = QStringLiteral("win");
    r.mode = QStringLiteral("casual");
    ui->open_report(test::record_of({}, ucis, human), r);
    test::settle();
    auto* panel = ui->findChild<QWidget*>(QStringLiteral("SummaryPanel"));
    ASSERT_NE(panel, nullptr);
    auto* mine = panel->findChild<QWidget*>(QStringLiteral("MyColumn"));
    ASSERT_NE(mine, nullptr);
    const QImage shot = test_render::grab(panel, QStringLiteral("duel_summary_") + human);
    // My column is on the left; the king nearer it is light for White, dark for Black.
    ASSERT_LT(mine->geometry().center().x(), panel->width() / 2);
    const double left = brightness(shot, 0.29), right = brightness(shot, 0.71);
    if (human == u"b")
        EXPECT_LT(left + 30, right);
    else
        EXPECT_GT(left, right + 30);
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_ANALYSIS_REFERENCES), QSize(480, 100)};
    EXPECT_TRUE(kept.matches(shot, QStringLiteral("duel_summary_") + human));
}

INSTANTIATE_TEST_SUITE_P(Sides, DuelSummaryTest, ::testing::Values("w", "b"));

}  // namespace
}  // namespace analysis
