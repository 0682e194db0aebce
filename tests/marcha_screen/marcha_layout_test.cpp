#include <gtest/gtest.h>

#include <cmath>

#include "marcha/table_layout.h"

// The MARCHA REAL screen's layouts: the design size a window gets, the plates' scale on the
// desktop, the phone blocks, the seats, the cards and the pile.
namespace marcha_test {
namespace {

using marcha::TableLayout;

TableLayout laid(double w, double h, bool phone = false)
{
    TableLayout lay;
    lay.pass({w, h}, phone);
    return lay;
}

TEST(TableLayout, EachWindowGetsItsShapeAndDesignSize)
{
    struct Case {
        double w, h;
        bool phone;
        bool portrait, wide;
        double dw, dh;
    } cases[] = {
        {1000, 1200, false, true, false, 1080, 1700},   // 1200 > 1.15 × 1000
        {1000, 1100, false, false, false, 1920, 1080},  // not quite portrait
        {1080, 3000, true, true, false, 1080, 2400},    // kept at most 2400 high
        {1080, 1600, true, true, false, 1080, 1700},    // kept at least 1700
        {1080, 1920, true, true, false, 1080, 1920},
        {2400, 1080, true, false, true, 2400, 1080},    // a phone sideways
        {2400, 1080, false, false, false, 1920, 1080},  // the same size on the desktop
        {4000, 1000, true, false, true, 3300, 1080},    // kept at most 3300 wide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.phone ? " phone" : ""));
        const TableLayout lay = laid(c.w, c.h, c.phone);
        EXPECT_EQ(lay.portrait, c.portrait);
        EXPECT_EQ(lay.wide_land, c.wide);
        EXPECT_EQ(lay.blk, c.portrait || c.wide);
        EXPECT_DOUBLE_EQ(lay.design.width(), c.dw);
        EXPECT_DOUBLE_EQ(lay.design.height(), c.dh);
        // The design is fitted whole and centred.
        const double k = std::min(c.w / c.dw, c.h / c.dh);
        EXPECT_DOUBLE_EQ(lay.k, k);
        EXPECT_NEAR(lay.origin.x(), (c.w - c.dw * k) / 2, 1e-9);
        EXPECT_NEAR(lay.origin.y(), (c.h - c.dh * k) / 2, 1e-9);
    }
}

TEST(TableLayout, TheDesktopScalesBothPlatesByTheirHeightAndCentresThem)
{
    const TableLayout lay = laid(1920, 1080);
    EXPECT_DOUBLE_EQ(lay.r57_s(), 1080.0 / 941);
    EXPECT_DOUBLE_EQ(lay.lobby_s(), 1080.0 / 834);
    const QRectF table = lay.rr({0, 0, 1672, 941});
    EXPECT_NEAR(table.center().x(), 960, 1e-9);
    EXPECT_NEAR(table.top(), 0, 1e-9);
    EXPECT_NEAR(table.height(), 1080, 1e-9);
    const QRectF hall = lay.lr({0, 0, 1494, 834});
    EXPECT_NEAR(hall.center().x(), 960, 1e-9);
    EXPECT_NEAR(hall.height(), 1080, 1e-9);
    // The board is the art's rectangle; the pile sits on the board's centre.
    const QRectF b = lay.board_rect();
    EXPECT_EQ(b, lay.rr(TableLayout::BOARD_ART));
    const double s = b.width() / 1600;
    EXPECT_NEAR(lay.pile_rect().center().x(), b.left() + 800 * s, 1e-9);
    EXPECT_NEAR(lay.pile_rect().center().y(), b.top() + 697 * s, 1e-9);
    EXPECT_NEAR(lay.pile_rect().width(), 270 * s, 1e-9);
}

TEST(TableLayout, APointOutsideEveryBlockFollowsTheBoardOrThePreview)
{
    const TableLayout lay = laid(1080, 1920, true);
    ASSERT_EQ(lay.portrait_game.size(), 8u);
    ASSERT_EQ(lay.PORTRAIT_LOBBY.size(), 5u);
    const QPointF nowhere(1660, 930);  // the plate's lower right corner lies in no block
    EXPECT_EQ(TableLayout::block_of(lay.portrait_game, nowhere), TableLayout::B_BOARD);
    EXPECT_EQ(TableLayout::block_of(lay.PORTRAIT_LOBBY, {1480, 820}), 3);
    const auto& board = lay.portrait_game[TableLayout::B_BOARD];
    EXPECT_NEAR(lay.rp(nowhere).x(), board.dst.left() + (nowhere.x() - board.src.left()) * board.scale(), 1e-9);
    // A point one pixel outside a block's source still belongs to it.
    EXPECT_EQ(TableLayout::block_of(lay.portrait_game, {500.5, 50}), TableLayout::B_TITLE);
    EXPECT_DOUBLE_EQ(lay.r57_s(), board.scale());
}

TEST(TableLayout, ThePortraitMatchStacksTheBoardTheRowAndTheCards)
{
    for (const double h : {1700.0, 1920.0, 2400.0}) {
        SCOPED_TRACE(h);
        const TableLayout lay = laid(1080, h * 1080 / 1080, true);
        const QRectF board = lay.portrait_game[TableLayout::B_BOARD].dst;
        const QRectF cards = lay.portrait_game[TableLayout::B_CARDS].dst;
        EXPECT_NEAR(board.center().x(), 540, 1e-9);
        EXPECT_GE(board.top(), 262 + 14 - 1e-9);
        EXPECT_GE(lay.portrait_row[0].top(), board.bottom() + 14 - 1e-9);
        EXPECT_GE(cards.top(), lay.portrait_row[0].bottom() + 14 - 1e-9);
        EXPECT_LE(cards.bottom(), lay.design.height() - 12 + 1e-6);
        EXPECT_GE(cards.height(), 280 - 1e-9);
        // The row's middle slot is the panel; the voice pair shares the left one.
        EXPECT_EQ(lay.portrait_game[TableLayout::B_PANEL].dst, lay.portrait_row[1]);
        EXPECT_TRUE(lay.row_ok());
        EXPECT_EQ(lay.mic_rect(false), lay.portrait_row[0]);
        EXPECT_NEAR(lay.mic_rect(true).width(), (lay.portrait_row[0].width() - 10) / 2, 1e-9);
        EXPECT_NEAR(lay.ear_rect(true).left(), lay.mic_rect(true).right() + 10, 1e-9);
        EXPECT_EQ(lay.chat_dock(), lay.portrait_row[2]);
    }
}

TEST(TableLayout, PortraitHandsNeverOverlapFromFiveCardsAndAtMostAFifthBelow)
{
    const TableLayout lay = laid(1080, 1700, true);
    const QRectF cb = lay.portrait_game[TableLayout::B_CARDS].dst;
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        for (int i = 0; i < n; ++i) {
            const QRectF r = lay.card_rect(i, n);
            EXPECT_NEAR(r.height(), r.width() * 195 / 138, 1e-9);
            EXPECT_GE(r.left(), cb.left() - 1e-6);
            EXPECT_LE(r.right(), cb.right() + 1e-6);
            EXPECT_NEAR(r.bottom(), cb.bottom(), 1e-9);
            if (i == 0) continue;
            const double overlap = lay.card_rect(i - 1, n).right() - r.left();
            if (n >= 5) EXPECT_LE(overlap, 1e-9);
            else EXPECT_LE(overlap, 0.2 * r.width() + 1e-9);
        }
    }
    // A narrow block: four cards overlap, by a fifth at most.
    TableLayout narrow = lay;
    narrow.portrait_game[TableLayout::B_CARDS].dst = QRectF(20, 1200, 520, 352);
    const QRectF a = narrow.card_rect(0, 4), b = narrow.card_rect(1, 4);
    EXPECT_GT(a.right(), b.left());
    EXPECT_NEAR(a.right() - b.left(), 0.2 * a.width(), 1e-9);
}

TEST(TableLayout, DesktopHandsSitOnThePlateRowAndFiveCardsShrink)
{
    const TableLayout lay = laid(1920, 1080);
    const double s = lay.r57_s();
    for (int n = 1; n <= 5; ++n) {
        const QRectF first = lay.card_rect(0, n), last = lay.card_rect(n - 1, n);
        EXPECT_NEAR((first.center().x() + last.center().x()) / 2, lay.rp({838.5, 0}).x(), 1e-6) << n;
        EXPECT_NEAR(first.bottom(), 931 * s, 1e-6) << n;
        EXPECT_NEAR(first.width(), 138 * (n == 5 ? 0.75 : 0.83) * s, 1e-6) << n;
    }
}

TEST(TableLayout, SeatPlatesLieOnTheTableOrInTheirStrip)
{
    const TableLayout desk = laid(1920, 1080);
    const auto d1 = desk.r57_seat(1);
    EXPECT_NEAR(d1.box.center().x(), 374, 1e-9);
    EXPECT_NEAR(d1.box.width(), 240 * 0.92, 1e-9);
    EXPECT_NEAR(d1.av.left(), d1.box.left() + 36 * 0.92, 1e-9);
    EXPECT_NEAR(d1.end - d1.x, (229 - 128) * 0.92, 1e-9);
    EXPECT_EQ(desk.r57_seat(0).box, QRectF(1312, 790, 333, 107));
    // Portrait: three plates side by side in the strip, mapped into the seats block.
    const TableLayout tall = laid(1080, 1920, true);
    const auto seats = tall.portrait_game[TableLayout::B_SEATS].dst;
    for (int s = 1; s <= 3; ++s) {
        const QRectF on = tall.rr(tall.r57_seat(s).box);
        EXPECT_TRUE(seats.adjusted(-1, -1, 1, 1).contains(on)) << s;
        if (s > 1) EXPECT_GT(on.left(), tall.rr(tall.r57_seat(s - 1).box).right() - 1e-9) << s;
    }
    // Wide: one above the other in the left column.
    const TableLayout wide = laid(2400, 1080, true);
    for (int s = 2; s <= 3; ++s)
        EXPECT_GT(wide.rr(wide.r57_seat(s).box).top(), wide.rr(wide.r57_seat(s - 1).box).bottom() - 1e-9) << s;
    EXPECT_FALSE(wide.wide_chat.isEmpty());
    EXPECT_EQ(wide.chat_dock(), wide.wide_chat);
    EXPECT_TRUE(desk.chat_dock().isEmpty());
}

}  // namespace
}  // namespace marcha_test
