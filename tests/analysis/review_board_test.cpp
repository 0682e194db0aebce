/*
 * Exercises the review board without showing it: tests load positions by FEN, then read its public
 * state or grab it into an image and sample pixels. Time passes only when a test steps the frame
 * clock, which makes a slide stop at an exact progress and lets the board notice a change of
 * colours. The board and piece colours are shared by the whole program, so the fixture sets them
 * before each test and a test that changes them puts them back.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <array>
#include <cstdlib>

#include "analysis/review_board.h"
#include "chess/notation.h"
#include "cosmetics/board_colors.h"
#include "platform/frame_clock.h"

// The review board: geometry both ways up, the sliding of moved pieces, arrows and tints in
// the drawing, and the click rules of interactive mode.
namespace analysis {
namespace {

const QString START = QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");

chess::Cell sq(const char* name) { return chess::Notation::parse_square(name); }

// Plays the moves from START and returns the resulting FEN. The parsed moves are dereferenced
// unchecked, so each string must be readable UCI.
QString after(const QStringList& ucis)
{
    auto pos = chess::Notation::from_fen(START.toStdString());
    for (const QString& u : ucis) pos->play(*chess::Notation::uci_to_move(u.toStdString()));
    return QString::fromStdString(chess::Notation::fen(*pos));
}

// The clock is declared before the board bound to it, so it is destroyed after it.
class ReviewBoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cosmetics::BoardColors::current_board = QStringLiteral("madeira");
        cosmetics::BoardColors::current_pieces = QStringLiteral("original");
        board.resize(910, 910);
        board.bind_clock(&clock);
    }
    platform::FrameClock clock;
    ReviewBoard board;
};

TEST_F(ReviewBoardTest, GeometryIsCentredAndFollowsTheOrientation)
{
    board.resize(1200, 910);
    // The shorter side sets the tile: 910 / 9.10656 is about 99.93 pixels, a little under a ninth
    // of the height, which leaves room for the frame around eight squares.
    EXPECT_NEAR(board.tile(), 910 / 9.10656, 1e-9);
    // The spare width is split evenly: (1200 - 799.42) / 2 puts the left edge of the squares at
    // about 200.29.
    EXPECT_NEAR(board.origin().x(), (1200 - 8 * board.tile()) / 2, 1e-9);
    // The frame counts as outside.
    EXPECT_EQ(board.cell_at(board.origin() - QPointF(2, 2)), chess::EMPTY);
    EXPECT_EQ(board.cell_at(board.origin() + QPointF(3, 3)), sq("a8"));
    board.flipped = true;
    // The same point now names the opposite corner: turning the board changes the mapping at once,
    // with no need to load the position again.
    EXPECT_EQ(board.cell_at(board.origin() + QPointF(3, 3)), sq("h1"));
    EXPECT_EQ(board.display(sq("h1")), (chess::Cell{0, 0}));
}

TEST_F(ReviewBoardTest, AnUnreadableFenChangesNothing)
{
    ASSERT_TRUE(board.show_fen(START, false));
    EXPECT_FALSE(board.show_fen(QString(), true));
    ASSERT_TRUE(board.pos.has_value());
    // A refused FEN must leave the earlier position whole, not merely some position.
    EXPECT_EQ(QString::fromStdString(chess::Notation::fen(*board.pos)), START);
}

TEST_F(ReviewBoardTest, MovedPiecesSlideFromTheFirstVacatedSquareInFenOrder)
{
    board.show_fen(START, false);
    // Castling slides king and rook.
    const QString castled = after({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "e1g1"});
    const QString before = after({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6"});
    board.show_fen(before, false);
    // The two squares name the king's move only; the rook's slide to f1 has to come from comparing
    // the two positions.
    board.show_fen(castled, true, sq("e1"), sq("g1"));
    EXPECT_TRUE(board.sliding(sq("g1")));
    EXPECT_TRUE(board.sliding(sq("f1")));
    EXPECT_EQ(board.progress, 0.0);
    // At progress 0 the piece is still drawn on the square it left, although the position already
    // has it on g1.
    EXPECT_EQ(board.piece_point(sq("g1")), board.center(sq("e1")));
    clock.step(0.1);
    const QPointF mid = board.piece_point(sq("g1"));
    EXPECT_GT(mid.x(), board.center(sq("e1")).x());
    EXPECT_LT(mid.x(), board.center(sq("g1")).x());
    // Eased out on a cubic: after 0.1 s (progress 0.45) most of the way is done.
    const double travelled = (mid.x() - board.center(sq("e1")).x()) /
                             (board.center(sq("g1")).x() - board.center(sq("e1")).x());
    // 1 - 0.55³ is about 0.834, so the king has covered some 83 % of the two squares when 45 % of
    // the time is gone.
    EXPECT_NEAR(travelled, 1 - std::pow(1 - 0.45, 3), 1e-6);
    // A progress of 0.45 after 0.1 s means a slide of about 0.22 s, so 0.3 s in all runs past the
    // end and progress must stop at exactly 1.
    clock.step(0.2);
    EXPECT_EQ(board.progress, 1.0);
    EXPECT_EQ(board.piece_point(sq("g1")), board.center(sq("g1")));
    // A jump of many moves: each knight slides from b8, the first vacated square in FEN
    // order that held a black knight; the white king and rook from e1 and h1.
    board.show_fen(START, false);
    // No squares are given this time, so every origin is worked out from the pieces that differ.
    board.show_fen(castled, true);
    EXPECT_EQ(board.piece_point(sq("c6")), board.center(sq("b8")));
    // A vacated square is not used up by the first piece that claims it: this knight starts from
    // b8 too, although g8 is also empty.
    EXPECT_EQ(board.piece_point(sq("f6")), board.center(sq("b8")));
    EXPECT_EQ(board.piece_point(sq("g1")), board.center(sq("e1")));
    EXPECT_EQ(board.piece_point(sq("f1")), board.center(sq("h1")));
    // Without animation nothing slides.
    board.show_fen(castled, false);
    EXPECT_FALSE(board.sliding(sq("g1")));
}

TEST_F(ReviewBoardTest, ClicksSelectReportAndClear)
{
    board.show_fen(START, false);
    QSignalSpy tried(&board, &ReviewBoard::move_tried);
    board.click_cell(sq("e2"));
    EXPECT_EQ(board.selected, chess::EMPTY) << "not interactive: clicks do nothing";
    board.interactive = true;
    board.click_cell(sq("e2"));
    EXPECT_EQ(board.selected, sq("e2"));
    // The pawn's two moves, e3 and e4.
    EXPECT_EQ(board.legal.size(), 2u);
    board.click_cell(sq("g1"));  // another own piece moves the selection
    EXPECT_EQ(board.selected, sq("g1"));
    board.click_cell(sq("e7"));  // an enemy piece it cannot take clears it
    EXPECT_EQ(board.selected, chess::EMPTY);
    board.click_cell(sq("e2"));
    board.click_cell(sq("e4"));
    // Stops the test here if nothing was reported, since at(0) on an empty spy would be out of
    // range.
    ASSERT_EQ(tried.size(), 1);
    const auto m = tried.at(0).at(0).value<chess::Move>();
    EXPECT_EQ(m.from, sq("e2"));
    EXPECT_EQ(m.to, sq("e4"));
    EXPECT_EQ(board.selected, chess::EMPTY);
    // The board does not play it.
    EXPECT_EQ(QString::fromStdString(chess::Notation::fen(*board.pos)), START);
    // A pawn reaching the last rank is a queen promotion, without a choice.
    board.show_fen(QStringLiteral("8/4P3/8/8/8/8/k7/4K3 w - - 0 1"), false);
    // Interactive mode is still on from above: loading a position does not switch it off.
    board.click_cell(sq("e7"));
    board.click_cell(sq("e8"));
    ASSERT_EQ(tried.size(), 2);
    EXPECT_EQ(tried.at(1).at(0).value<chess::Move>().promotion, 'Q');
}

TEST_F(ReviewBoardTest, ArrowsTintsAndColoursShowInTheDrawing)
{
    board.show_fen(START, false);
    // Halfway between d2 and d5 lies the border of d3 and d4, both empty at the start, so no piece
    // can cover the sampled pixel.
    const QPointF mid = (board.center(sq("d2")) + board.center(sq("d5"))) / 2.0;
    QImage plain = board.grab().toImage();
    board.set_arrows({{sq("d2"), sq("d5"), QColor(0, 0, 255)}});
    QImage arrowed = board.grab().toImage();
    const QColor on = arrowed.pixelColor(mid.toPoint());
    EXPECT_GT(on.blue(), 200) << on.name().toStdString();
    EXPECT_LT(on.red(), 60);
    board.clear_marks();
    EXPECT_EQ(board.grab().toImage().pixelColor(mid.toPoint()), plain.pixelColor(mid.toPoint()));
    // A tint on an empty square.
    const QPoint e4 = board.center(sq("e4")).toPoint();
    // Tints are keyed by y * 8 + x of the cell itself, not of its place on the screen.
    board.highlight.insert(sq("e4").y * 8 + sq("e4").x, QColor(255, 0, 0));
    board.update();
    EXPECT_GT(board.grab().toImage().pixelColor(e4).red(), 240);
    board.highlight.clear();
    // Another board colour changes the squares on the next frame.
    const QColor wood = board.grab().toImage().pixelColor(e4);
    cosmetics::BoardColors::current_board = QStringLiteral("azul");
    // The board is not told about the new colour name; it takes it up when the clock ticks.
    clock.step(0.016);
    const QColor blue = board.grab().toImage().pixelColor(e4);
    EXPECT_NE(wood, blue);
    EXPECT_GT(blue.blue(), blue.red()) << blue.name().toStdString();
    // The name outlives this fixture, so it is put back for whatever runs next.
    cosmetics::BoardColors::current_board = QStringLiteral("madeira");
}

// The number of pixels in a square's corner that stand out of the square's own colour.
int standing_out(const QImage& image, const QRect& corner, const QPoint& plain)
{
    // Compares brightness and not hue, so one rule serves dark letters on light squares and light
    // letters on dark ones.
    const int ground = qGray(image.pixel(plain));
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <= in both loops.
    for (int y = corner.top(); y <= corner.bottom(); ++y)
        for (int x = corner.left(); x <= corner.right(); ++x)
            if (std::abs(qGray(image.pixel(x, y)) - ground) > 70) ++n;
    return n;
}

TEST_F(ReviewBoardTest, EveryCoordinateReadsOnItsSquareBothWaysUp)
{
    for (const char* colours : {"madeira", "azul"}) {
        cosmetics::BoardColors::current_board = QString::fromLatin1(colours);
        for (const bool flipped : {false, true}) {
            board.flipped = flipped;
            // An empty board, so that no piece reaches into the corners and is counted as a
            // letter.
            board.show_fen(QStringLiteral("8/8/8/8/8/8/8/8 w - - 0 1"), false);
            clock.step(0.016);
            const QImage image = board.grab().toImage();
            const double t = board.tile();
            const QPointF o = board.origin();
            // Counts columns and rows as they lie on the screen, so the same corners are right for
            // both orientations.
            for (int i = 0; i < 8; ++i) {
                // The file letter in the bottom row's lower right corner, the rank at the left.
                const QRect file(QPointF(o.x() + (i + 0.7) * t, o.y() + 7.7 * t).toPoint(), QSize(int(0.28 * t), int(0.28 * t)));
                const QRect rank(QPointF(o.x() + 2, o.y() + i * t + 2).toPoint(), QSize(int(0.28 * t), int(0.28 * t)));
                // Each ground point lies in the same square as its letter but clear of both
                // corners, and gives the colour the letter has to stand out from.
                const QPoint file_ground = QPointF(o.x() + (i + 0.3) * t, o.y() + 7.5 * t).toPoint();
                const QPoint rank_ground = QPointF(o.x() + 0.6 * t, o.y() + (i + 0.7) * t).toPoint();
                // The corner is about 27 by 27 pixels, so more than 12 differing ones ask for a
                // visible stroke without depending on the font's exact shape.
                EXPECT_GT(standing_out(image, file, file_ground), 12) << colours << " flipped " << flipped << " file " << i;
                EXPECT_GT(standing_out(image, rank, rank_ground), 12) << colours << " flipped " << flipped << " rank " << i;
            }
        }
    }
    cosmetics::BoardColors::current_board = QStringLiteral("madeira");
}

TEST(ReviewBoardModulate, MultipliesEachChannelAndClampsToTheAlpha)
{
    struct Case {
        QRgb in;  // premultiplied
        QRgb out;
    };
    const std::array<double, 3> bright{1.15, 1.12, 1.0};
    // 240 * 1.15 = 276 is cut to 255. At alpha 128, 120 * 1.15 = 138 is cut to 128, because a
    // premultiplied channel may not exceed its alpha. A fully transparent pixel stays at zero.
    for (const Case c : {Case{qRgba(100, 100, 100, 255), qRgba(115, 112, 100, 255)},
                         Case{qRgba(240, 240, 240, 255), qRgba(255, 255, 240, 255)},
                         Case{qRgba(120, 120, 120, 128), qRgba(128, 128, 120, 128)},
                         Case{qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 0)}}) {
        QImage img(2, 1, QImage::Format_ARGB32_Premultiplied);
        img.setPixel(0, 0, c.in);
        img.setPixel(1, 0, c.in);
        ReviewBoard::apply_modulate(img, bright);
        // Looks at the second pixel of the row, so stopping after the first one would fail.
        EXPECT_EQ(img.pixel(1, 0), c.out) << std::hex << c.in;
    }
}

TEST_F(ReviewBoardTest, AModulatedBoardDrawsBrighterEverywhere)
{
    board.show_fen(START, false);
    const QImage plain = board.grab().toImage();
    board.modulate = {1.15, 1.12, 1.0};
    const QImage lit = board.grab().toImage();
    // A dark and a light square with a piece, and one of each without: a1 and d8 are dark, e4 and
    // h5 light.
    for (const char* cell : {"a1", "e4", "d8", "h5"}) {
        const QPoint at = board.center(sq(cell)).toPoint() + QPoint(0, 0.3 * board.tile());
        const QColor a = plain.pixelColor(at), b = lit.pixelColor(at);
        // The tolerance of 1.5 leaves room for rounding to whole channel values; blue, with a
        // factor of 1, has to match exactly.
        EXPECT_NEAR(b.red(), std::min(255.0, a.red() * 1.15), 1.5) << cell;
        EXPECT_NEAR(b.green(), std::min(255.0, a.green() * 1.12), 1.5) << cell;
        EXPECT_EQ(b.blue(), a.blue()) << cell;
    }
}

}  // namespace
}  // namespace analysis
