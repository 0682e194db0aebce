// The match screen laid out for every window from the minimum size up: no two controls
// overlap and the board stays whole and on screen.
#include <QPushButton>

#include "bot/controller.h"
#include "hub/main_hub.h"
#include "ranked/board_skin.h"
#include "stage/match_clocks.h"
#include "stage/match_plaque.h"
#include "stage/material_hud.h"
#include "stage_fixture.h"
#include "ui_kit/hud_button.h"
#include "ui_kit/window_placement.h"
#include "world/world.h"

namespace stage::testing {
namespace {

// The name serves only the failure messages.
struct Shown {
    const char* name;
    QRectF rect;
};

class MatchScreenFit : public StageTest {
protected:
    // Every control of the match screen that is showing, in window pixels.
    QList<Shown> shown_controls() const
    {
        QList<Shown> out;
        // Null and hidden widgets are skipped, so the list differs between modes and sizes.
        // Positions are mapped to the stage because a control may sit inside another widget.
        auto add = [&](const char* name, QWidget* w) {
            if (w && w->isVisible()) out.append({name, QRectF(w->mapTo(stage.get(), QPoint(0, 0)), w->size())});
        };
        add("home", stage->home_button);
        add("plaque", stage->match_plaque);
        add("panel", stage->desk());
        // One widget holds both strips, so its own two rectangles are listed instead of its whole
        // area, which could span the board. They are added unmapped and so must already be in
        // stage coordinates; the clocks below follow the same rule.
        if (stage->material_hud && stage->material_hud->isVisible()) {
            out.append({"strip_top", stage->material_hud->top_rect});
            out.append({"strip_bottom", stage->material_hud->bottom_rect});
        }
        if (stage->match_clocks && stage->match_clocks->isVisible()) {
            out.append({"clock_top", stage->match_clocks->top_rect});
            out.append({"clock_bottom", stage->match_clocks->bottom_rect});
        }
        out.append({"board", board_shown()});
        return out;
    }
    // The board as it shows: the stage's visible board, or on the table its painted frame.
    QRectF board_shown() const
    {
        // The frame is wider than the playing area checked in the test, so a control that covers
        // only the frame counts as an overlap too.
        if (stage->board_skin->on) return stage->board_skin->map(ranked::PcRegions::BOARD_FRAME);
        return StageLayout::visible_board(stage->last_layout());
    }
};

TEST_F(MatchScreenFit, NoTwoControlsOverlapAndTheBoardStaysWhole)
{
    const QList<QSize> sizes{ui_kit::WindowPlacement::MIN_SIZE,
                             {700, 1000},
                             {900, 500},
                             {800, 600},
                             {1024, 768},
                             {1100, 620},
                             {1280, 720},
                             {1366, 768},
                             {1920, 1080},
                             {2560, 1080},
                             {1000, 1400}};
    struct Mode {
        const char* name;
        std::function<void(Stage&)> enter;
    };
    const QList<Mode> modes{
        {"Bot", [](Stage& s) { emit s.hub->play_bot_requested("easy", "w"); }},
        {"BotAsBlack", [](Stage& s) { emit s.hub->play_bot_requested("hard", "b"); }},
        {"Local", [](Stage& s) { emit s.hub->play_local_requested(); }},
    };
    // Three modes at eleven sizes make 33 layouts on one client. The checks inside are non-fatal,
    // so a single run reports every failing combination, named by the trace.
    for (const Mode& m : modes) {
        for (const QSize& size : sizes) {
            SCOPED_TRACE(std::string(m.name) + " " + std::to_string(size.width()) + "x" +
                         std::to_string(size.height()));
            // Going home first ends the previous round's match, so each one is entered anew at the
            // new size.
            stage->open_home();
            stage->resize(size);
            m.enter(*stage);
            frames(3);
            const QList<Shown> controls = shown_controls();
            const QRectF window(QPointF(0, 0), QSizeF(size));
            // The playing area, without the table's frame. It is shrunk by a pixel on each side
            // before the last check, since widget geometry is in whole pixels and this rectangle
            // may be fractional.
            const QRectF board = stage->board_skin->on ? stage->board_skin->map(ranked::PcRegions::BOARD)
                                                       : StageLayout::visible_board(stage->last_layout());
            EXPECT_GE(stage->last_layout().board.width(), 160.0) << "a board one can play on";
            for (qsizetype i = 0; i < controls.size(); ++i) {
                const Shown& a = controls[i];
                // Touching the window's edge is allowed, but an empty rectangle fails, because
                // QRectF::contains is false for one.
                EXPECT_TRUE(window.contains(a.rect))
                    << a.name << " leaves the window: " << a.rect.x() << "," << a.rect.y() << " "
                    << a.rect.width() << "x" << a.rect.height();
                // Starting at i + 1 compares each pair once and never a control with itself: four
                // controls give six pairs.
                for (qsizetype j = i + 1; j < controls.size(); ++j) {
                    const Shown& b = controls[j];
                    // Sharing an edge is no overlap: a control that ends at x 100 and one that
                    // starts at x 100 pass.
                    EXPECT_FALSE(a.rect.intersects(b.rect)) << a.name << " overlaps " << b.name;
                }
            }
            // The board widget itself shows the whole visible part.
            EXPECT_TRUE(QRectF(stage->game->geometry()).contains(board.adjusted(1, 1, -1, -1)));
        }
    }
}

}  // namespace
}  // namespace stage::testing
