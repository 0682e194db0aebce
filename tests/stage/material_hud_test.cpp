#include "stage/material_hud.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "chess/rules.h"
#include "render_dump.h"
#include "world/match_driver.h"
#include "world/world.h"

namespace {

using stage::MaterialHud;
using stage::MaterialSummary;

chess::Board start()
{
    chess::Rules r;
    r.reset();
    return r.board;
}

chess::Cell at(const char* square)
{
    return {square[0] - 'a', 8 - (square[1] - '0')};
}

// A position as edits of the start: "-e2" empties a square, "wQe8" puts a piece on it.
chess::Board edited(std::initializer_list<const char*> edits)
{
    chess::Board b = start();
    for (const char* e : edits) {
        if (e[0] == '-') b.erase(at(e + 1));
        else b.set(at(e + 2), chess::Piece::from_code(std::string(e, 2)));
    }
    return b;
}

struct SummaryCase {
    const char* name;
    chess::Board board;
    QStringList by_white;
    QStringList by_black;
    int material_w;
    int material_b;
    int diff;
};

class SummaryTest : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(SummaryTest, CapturesAndDifference)
{
    const SummaryCase& c = GetParam();
    const MaterialSummary s = MaterialHud::summarize(c.board);
    EXPECT_EQ(s.captured_by_w, c.by_white);
    EXPECT_EQ(s.captured_by_b, c.by_black);
    EXPECT_EQ(s.material_w, c.material_w);
    EXPECT_EQ(s.material_b, c.material_b);
    EXPECT_EQ(s.diff, c.diff);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, SummaryTest,
    ::testing::Values(
        SummaryCase{"Start", start(), {}, {}, 39, 39, 0},
        SummaryCase{"WhiteTookAKnight", edited({"-g8"}), {"bN"}, {}, 39, 36, 3},
        // A pawn promoted to a second queen hides the pawn it came from.
        SummaryCase{"SecondQueen", edited({"-a2", "-a8", "wQa8"}), {"bR"}, {}, 47, 34, 13},
        // A new queen after the first was lost shows the pawn, not the queen, as taken.
        SummaryCase{"QueenAgain", edited({"-d1", "-h2", "wQh8"}), {"bR"}, {"wP"}, 38, 34, 4},
        // Equal pieces stand together, in the order P N B R Q.
        SummaryCase{"Order",
                    edited({"-d8", "-a7", "-b7", "-c8", "-b8", "-h7", "-e2", "-f1"}),
                    {"bP", "bP", "bP", "bN", "bB", "bQ"}, {"wP", "wB"}, 35, 21, 14}),
    [](const auto& info) { return std::string(info.param.name); });

// A driver that only says which side the player has, so the board can be flipped.
class SideDriver : public world::MatchDriver {
public:
    bool can_interact() const override { return false; }
    std::vector<chess::Cell> legal_from(chess::Cell) const override { return {}; }
    bool request_move(chess::Cell, chess::Cell) override { return false; }
    bool promote(char) override { return false; }
    void restart() override {}
};

struct HudFixture : ::testing::Test {
    QWidget window;
    world::World* board = nullptr;
    MaterialHud* hud = nullptr;
    SideDriver driver;

    void SetUp() override
    {
        window.resize(1000, 300);
        QPalette night = window.palette();
        night.setColor(QPalette::Window, QColor(0x20, 0x30, 0x28));
        window.setPalette(night);
        window.setAutoFillBackground(true);
        board = new world::World(&window);
        board->hide();
        board->model().pieces = start();
        hud = new MaterialHud(&window);
        hud->game = board;
        hud->top_rect = QRectF(20, 40, 460, 52);
        hud->bottom_rect = QRectF(20, 120, 460, 52);
        window.show();
        QCoreApplication::processEvents();
    }

    QImage shot(const QString& name) { return test_render::grab(&window, name); }
};

TEST_F(HudFixture, FlippedBoardPutsBlackInTheBottomRow)
{
    EXPECT_EQ(hud->my_color(), 'w');
    driver.human_color = chess::BLACK;
    board->model().bot = &driver;
    EXPECT_EQ(hud->my_color(), 'b');
    board->model().pieces = edited({"-g8"});  // White leads by a knight
    const QImage flipped = shot("material_flipped");
    // The pill (caa04a) now stands in the opponent's (top) row: White is the opponent.
    auto pill_in = [](const QImage& img, const QRectF& row) {
        int n = 0;
        for (int y = int(row.top()); y < int(row.bottom()); ++y)
            for (int x = int(row.left()); x < int(row.right()); ++x)
                n += QColor(img.pixel(x, y)) == QColor(0xca, 0xa0, 0x4a);
        return n;
    };
    EXPECT_GT(pill_in(flipped, hud->top_rect), 50);
    EXPECT_EQ(pill_in(flipped, hud->bottom_rect), 0);
    board->model().bot = nullptr;
    const QImage plain = shot("material_plain");
    EXPECT_EQ(pill_in(plain, hud->top_rect), 0);
    EXPECT_GT(pill_in(plain, hud->bottom_rect), 50);
}

TEST_F(HudFixture, PhoneRowsStayEmptyWithoutCapturesAndDesktopRowsSayNone)
{
    const QImage desktop = shot("material_start_desktop");
    // The row box is drawn in the desktop look.
    EXPECT_NE(desktop.pixelColor(40, 66), window.palette().color(QPalette::Window));
    hud->compact = true;
    hud->update();
    const QImage phone = shot("material_start_phone");
    EXPECT_EQ(phone.pixelColor(40, 66), window.palette().color(QPalette::Window));
    EXPECT_EQ(phone.pixelColor(200, 146), window.palette().color(QPalette::Window));
}

TEST_F(HudFixture, RedrawsOnlyWhenWhatItShowsChanged)
{
    EXPECT_TRUE(hud->refresh());
    EXPECT_FALSE(hud->refresh());
    board->model().pieces = edited({"-e7"});
    board->model().move_count = 1;
    EXPECT_TRUE(hud->refresh());
    EXPECT_FALSE(hud->refresh());
    hud->bottom_rect = QRectF(20, 130, 460, 52);
    EXPECT_TRUE(hud->refresh());
    hud->game = nullptr;
    EXPECT_FALSE(hud->refresh());
}

TEST_F(HudFixture, RendersTheThreeLooks)
{
    board->model().pieces =
        edited({"-d8", "-a7", "-b7", "-c8", "-b8", "-h7", "-e2", "-f1", "-g8", "-f7"});
    shot("material_desktop");
    hud->compact = true;
    hud->update();
    shot("material_phone");
    hud->compact = false;
    hud->skin = true;
    hud->update();
    const QImage skin = shot("material_skin");
    // The skin look has no box: the row's far right stays the window's colour.
    EXPECT_EQ(skin.pixelColor(470, 66), window.palette().color(QPalette::Window));
}

}  // namespace
