/*
 * Opens the training page at three window sizes on a report with one blunder, then checks that its
 * three help buttons are visible, unclipped and set at their full text size. The buttons are
 * measured twice, against the scroll view for clipping and against the host window to cut their
 * picture out of the grab. That cut is then compared with a kept reference.
 */
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QTemporaryDir>

#include "analysis/review_board.h"
#include "analysis/training_ui.h"
#include "kept_picture.h"
#include "monetization/premium_cta.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "render_dump.h"
#include "screen_support.h"

// The training page's help buttons at the window sizes it is seen at: each is whole and shows
// its caption.
namespace analysis {
namespace {

const QStringList GAME{"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6"};

QJsonObject one_blunder()
{
    AnalysisReport r;
    r.moves = test::moves_of({}, GAME);
    r.human_color = QStringLiteral("w");
    r.moves[2].move_class = QStringLiteral("blunder");
    r.moves[2].best = QStringLiteral("d2d4");
    r.moves[2].win_before = 95;
    r.moves[2].win_after = 49;
    return r.to_dict();
}

class TrainingButtonsTest : public ::testing::TestWithParam<QSize> {};

TEST_P(TrainingButtonsTest, TheHelpButtonsAreWhole)
{
    // A static initialiser runs once per process, so the fonts are applied before the first page
    // is built and stay for the later sizes.
    static const bool fonts = platform::Fonts::apply();  // the game's fonts, as seen
    Q_UNUSED(fonts);
    platform::FrameClock clock;
    QTemporaryDir dir;
    QWidget host;
    host.resize(GetParam());
    // The host is the page's parent, so it frees the page when an ASSERT returns before the delete
    // at the end.
    auto* ui = new TrainingUi(nullptr, &host);
    ui->set_clock(&clock);
    ui->progress_path = dir.filePath(QStringLiteral("club_progress.cfg"));
    host.show();
    ui->open_for(one_blunder());
    test::settle();
    // The width alone names the picture, so two sizes of equal width would share one name.
    const QString name = QStringLiteral("training_buttons_%1").arg(GetParam().width());
    const QImage shot = test_render::grab(&host, name);
    QRect all;
    for (const char* id : {"HintButton", "ShowButton", "SkipButton"}) {
        auto* b = ui->findChild<monetization::Cta*>(QString::fromLatin1(id));
        ASSERT_NE(b, nullptr) << id;
        ASSERT_TRUE(b->isVisible()) << id;
        EXPECT_GE(b->height(), 48) << id;
        EXPECT_EQ(b->text_size(), b->font_size) << id;
        // Nothing clips it: its whole rectangle is inside what the page shows.
        QWidget* view = b->parentWidget();
        while (view && !qobject_cast<QScrollArea*>(view)) view = view->parentWidget();
        // The climb ends on null when no scroll area encloses the button; the static_cast below
        // relies on this check.
        ASSERT_NE(view, nullptr);
        auto* area = static_cast<QScrollArea*>(view);
        const QRect in_view(b->mapTo(area->viewport(), QPoint()), b->size());
        EXPECT_TRUE(area->viewport()->rect().contains(in_view)) << id;
        all |= QRect(b->mapTo(&host, QPoint()), b->size());
    }
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_ANALYSIS_REFERENCES), all.size() / 2};
    EXPECT_TRUE(kept.matches(shot.copy(all.adjusted(-8, -8, 8, 8)), name));
    delete ui;
}

INSTANTIATE_TEST_SUITE_P(Windows, TrainingButtonsTest,
                         ::testing::Values(QSize(1632, 918), QSize(1920, 1080), QSize(1360, 1105)));

}  // namespace
}  // namespace analysis
