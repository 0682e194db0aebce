/*
 * Plays an online casual game to its end by delivering a resignation result, then inspects the
 * modal that the stage opens for it. One test measures where the rematch button stands, compares a
 * picture of the card with a stored one, and measures again after a resize. The other starts the
 * same game against the server's computer and expects the rematch widgets to be absent. Both
 * depend on the shared helper, which must start the match before the result is delivered.
 */
#include <QPushButton>

#include "kept_picture.h"
#include "online_match_start.h"
#include "ranked/ranked_controller.h"
#include "render_dump.h"
#include "ui_kit/desk_art_modal.h"

// The casual result card on a whole stage at the window sizes it is seen at: the rematch row
// stands inside the card, between the result block and the buttons, clear of both.
namespace stage::testing {
namespace {

struct CardCase {
    QSize window;
    const char* outcome;
};

class ResultCardRematchTest : public OnlineMatchStageTest,
                              public ::testing::WithParamInterface<CardCase> {
protected:
    ui_kit::DeskArtModal* result_card(bool computer = false)
    {
        start_match(GetParam().window, QStringLiteral("p1"), computer);
        // Fatal gtest assertions need a void function, so a wrong mode is reported as null and
        // each caller's ASSERT_NE stops the test.
        if (stage->modes().mode() != "casual") return nullptr;
        deliver({{"type", "casual_result"}, {"match_id", "p1"}, {"mode", "casual_5min"},
                 {"outcome", GetParam().outcome}, {"reason", "resign"}, {"reason_text", "Desistência"}});
        frames(240);
        return stage->casual_ui->desk_modal();
    }
    // `in` must be an ancestor of `w`, as mapTo requires; the box is in that ancestor's
    // coordinates.
    static QRect box_of(QWidget* w, QWidget* in) { return QRect(w->mapTo(in, QPoint()), w->size()); }
};

TEST_P(ResultCardRematchTest, TheRematchRowStandsInsideTheCard)
{
    ui_kit::DeskArtModal* desk = result_card();
    ASSERT_NE(desk, nullptr);
    ASSERT_TRUE(desk->isVisible());
    auto* rematch = desk->findChild<QPushButton*>(QStringLiteral("DeskRematch"));
    ASSERT_NE(rematch, nullptr);
    ASSERT_TRUE(rematch->isVisible());
    // Reads all geometry afresh on each call, so the same checks serve before and after the
    // resize.
    auto check = [&] {
        const QRectF card = desk->art_rect();
        const QRect button = box_of(rematch, desk);
        EXPECT_TRUE(card.contains(QRectF(button))) << "the button leaves the card";
        // Clear of the buttons below it and of the opponent's line above it.
        for (const char* name : {"DeskPlayAgain", "ResultAgainst", "DeskRematchInfo"}) {
            QWidget* other = desk->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(other, nullptr) << name;
            EXPECT_FALSE(button.intersects(box_of(other, desk))) << name;
        }
        // QRect::center works in whole pixels: x 0 and width 100 give 49, not 50. The tolerance
        // absorbs that.
        EXPECT_NEAR(button.center().x(), card.center().x(), 2);
    };
    check();
    const QString name = QStringLiteral("result_card_rematch_%1_%2")
                             .arg(GetParam().window.width())
                             .arg(QString::fromLatin1(GetParam().outcome));
    const QImage shot = test_render::grab(stage.get(), name);
    // The margin may reach past the window, so it is clipped to the picture; copy would otherwise
    // pad it with blank pixels.
    const QRect around = desk->art_rect().toAlignedRect().adjusted(-10, -10, 10, 10) & shot.rect();
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_STAGE_REFERENCES), around.size() / 3};
    EXPECT_TRUE(kept.matches(shot.copy(around), name));
    // A resize while the card shows places the row again.
    stage->resize(GetParam().window.width() == 1920 ? QSize(1360, 1105) : QSize(1920, 1080));
    frames(5);
    check();
}

TEST_P(ResultCardRematchTest, TheServersComputerIsOfferedNoRematch)
{
    ui_kit::DeskArtModal* desk = result_card(true);
    ASSERT_NE(desk, nullptr);
    ASSERT_TRUE(desk->isVisible());
    EXPECT_EQ(desk->findChild<QPushButton*>(QStringLiteral("DeskRematch")), nullptr);
    EXPECT_EQ(desk->findChild<QWidget*>(QStringLiteral("DeskRematchInfo")), nullptr);
    // Shows that the card was really filled, so the two null results above mean something.
    EXPECT_NE(desk->findChild<QPushButton*>(QStringLiteral("DeskPlayAgain")), nullptr);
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
