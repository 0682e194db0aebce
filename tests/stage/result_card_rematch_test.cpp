#include <QPushButton>

#include "kept_picture.h"
#include "online_match_start.h"
#include "ranked/ranked_controller.h"
#include "render_dump.h"
#include "ui_kit/desk_art_modal.h"

// The casual result card on a whole stage at the window sizes it is seen at: the rematch row
// stands under the card, clear of its frame.
namespace stage::testing {
namespace {

struct CardCase {
    QSize window;
    const char* outcome;
};

class ResultCardRematchTest : public OnlineMatchStageTest,
                              public ::testing::WithParamInterface<CardCase> {};

TEST_P(ResultCardRematchTest, TheRematchButtonStandsClearOfTheCard)
{
    start_match(GetParam().window);
    ASSERT_EQ(stage->mode, "casual");
    deliver({{"type", "casual_result"}, {"match_id", "p1"}, {"mode", "casual_5min"},
             {"outcome", GetParam().outcome}, {"reason", "resign"}, {"reason_text", "Desistência"}});
    frames(240);
    ui_kit::DeskArtModal* desk = stage->casual_ui->desk_modal();
    ASSERT_NE(desk, nullptr);
    ASSERT_TRUE(desk->isVisible());
    auto* rematch = desk->findChild<QPushButton*>(QStringLiteral("DeskRematch"));
    ASSERT_NE(rematch, nullptr);
    ASSERT_TRUE(rematch->isVisible());
    const QRectF card = desk->art_rect();
    const QRect button(rematch->mapTo(desk, QPoint()), rematch->size());
    EXPECT_GE(button.top(), card.bottom()) << "the button overlaps the card";
    EXPECT_LE(button.bottom(), desk->height());
    const QString name = QStringLiteral("result_card_rematch_%1_%2")
                             .arg(GetParam().window.width())
                             .arg(QString::fromLatin1(GetParam().outcome));
    const QImage shot = test_render::grab(stage.get(), name);
    const QRect around = card.toAlignedRect().united(button).adjusted(-10, -10, 10, 10) & shot.rect();
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_STAGE_REFERENCES), around.size() / 3};
    EXPECT_TRUE(kept.matches(shot.copy(around), name));
    // A resize while the card shows places the row again.
    stage->resize(GetParam().window.width() == 1920 ? QSize(1360, 1105) : QSize(1920, 1080));
    frames(5);
    const QRect moved(rematch->mapTo(desk, QPoint()), rematch->size());
    EXPECT_GE(moved.top(), desk->art_rect().bottom());
    EXPECT_LE(moved.bottom(), desk->height());
    EXPECT_NEAR(moved.center().x(), desk->art_rect().center().x(), 2);
}

INSTANTIATE_TEST_SUITE_P(Windows, ResultCardRematchTest,
                         ::testing::Values(CardCase{{1920, 1080}, "win"}, CardCase{{1360, 1105}, "win"},
                                           CardCase{{1920, 1080}, "loss"}, CardCase{{1360, 1105}, "draw"}),
                         // A stable name: ctest finds each case by it.
                         [](const ::testing::TestParamInfo<CardCase>& info) {
                             return std::string(info.param.outcome) + "_" +
                                    std::to_string(info.param.window.width()) + "x" +
                                    std::to_string(info.param.window.height());
                         });

}  // namespace
}  // namespace stage::testing
