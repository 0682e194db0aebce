// Both clocks of a bot match on screen, with the under-30-second look.
#include <QApplication>
#include <QImage>

#include "bot/controller.h"
#include "paint_spy.h"
#include "hub/main_hub.h"
#include "stage/match_clocks.h"
#include "stage_fixture.h"
#include "world/world.h"

namespace stage::testing {
namespace {

TEST(MatchClocksFormat, RoundsSecondsUpAndGrowsMinutes)
{
    const QList<QPair<qint64, const char*>> cases{
        {0, "00:00"},      {1, "00:01"},        {999, "00:01"},     {29999, "00:30"},
        {59001, "01:00"},  {180000, "03:00"},   {600000, "10:00"},  {6000000, "100:00"},
        {-50, "00:00"}};
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(MatchClocks::format(ms).toStdString(), text) << ms;
    EXPECT_FALSE(MatchClocks::low(30000));
    EXPECT_TRUE(MatchClocks::low(29999));
}

QColor colour_at(const QImage& image, QPointF p)
{
    return image.pixelColor(p.toPoint());
}

class BotMatchClocks : public StageTest {};

TEST_F(BotMatchClocks, BothClocksShowBesideTheBoardAndTheRunningOneCountsDown)
{
    struct Size {
        const char* name;
        QSize size;
    };
    for (const Size& s : {Size{"Wide", {1280, 720}}, Size{"FullHd", {1920, 1080}},
                          Size{"Square", {1000, 1000}}}) {
        SCOPED_TRACE(s.name);
        stage->resize(s.size);
        emit stage->hub->play_bot_requested("easy", "b");  // the bot (White) runs first
        frames(3);
        MatchClocks* clocks = stage->match_clocks;
        ASSERT_NE(clocks, nullptr);
        ASSERT_TRUE(clocks->isVisible()) << "a timed match shows its clocks";
        const auto shown = clocks->shown();
        ASSERT_TRUE(shown.has_value());
        EXPECT_TRUE(shown->top.running) << "the bot's clock runs";
        EXPECT_FALSE(shown->bottom.running);
        EXPECT_LE(shown->top.ms, 600000);
        // On screen, whole, apart from each other and off the board's squares.
        const QRectF window(QPointF(0, 0), QSizeF(stage->size()));
        const QRectF board = stage->last_layout().board;
        for (const QRectF& r : {clocks->top_rect, clocks->bottom_rect}) {
            EXPECT_TRUE(window.contains(r)) << r.x() << "," << r.y();
            EXPECT_FALSE(r.intersects(board));
            EXPECT_FALSE(r.intersects(stage->last_layout().strip_top));
            EXPECT_FALSE(r.intersects(stage->last_layout().strip_bottom));
        }
        EXPECT_FALSE(clocks->top_rect.intersects(clocks->bottom_rect));
        EXPECT_LT(clocks->top_rect.center().y(), clocks->bottom_rect.center().y())
            << "the opponent's above, the player's below";
        stage->open_home();
        frames(2);
        EXPECT_FALSE(stage->match_clocks->isVisible()) << "no clocks at home";
    }
}

// The plate look of the shared face, on the clocks themselves: lit blue while running, red
// under half a minute, quiet while waiting.
TEST(MatchClocksFace, TheLastThirtySecondsTurnThePlateRed)
{
    QWidget parent;
    parent.resize(400, 200);
    auto* clocks = new MatchClocks(&parent);
    clocks->top_rect = QRectF(20, 20, 160, 48);
    clocks->bottom_rect = QRectF(20, 120, 160, 48);
    MatchClocks::Reading reading{{600000, false}, {120000, true}};
    clocks->source = [&reading]() -> std::optional<MatchClocks::Reading> { return reading; };
    auto plate_fill = [&](const QRectF& r) {
        clocks->refresh();
        const QImage image = clocks->grab().toImage();
        // Right of the time text, inside the border.
        return colour_at(image, QPointF(r.right() - 4, r.top() + 6));
    };
    const QColor lit = plate_fill(clocks->bottom_rect);
    EXPECT_GT(lit.blue(), lit.red()) << lit.name().toStdString();
    reading.bottom.ms = 29000;
    const QColor low = plate_fill(clocks->bottom_rect);
    EXPECT_GT(low.red(), low.blue() + 30) << low.name().toStdString();
    const QColor quiet = plate_fill(clocks->top_rect);
    EXPECT_LT(quiet.red(), 60) << quiet.name().toStdString();
    // Bare (on a painted plate): no plate of its own, the time still red when low.
    clocks->bare = true;
    const QColor none = plate_fill(clocks->bottom_rect);
    EXPECT_EQ(none.alpha(), 0);
    const QImage image = clocks->grab().toImage();
    int red = 0;
    for (int y = 120; y < 168; ++y)
        for (int x = 20; x < 180; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 200 && c.red() > 200 && c.blue() < 190) ++red;
        }
    EXPECT_GT(red, 30);
}

// A bare clock draws again only when the time it shows changes, and only on its own plate:
// a running clock reads new milliseconds every frame, but its text moves once a second.
TEST(MatchClocksFace, ABareClockRedrawsItsOwnPlateWhenItsTextChanges)
{
    test_support::PaintSpy spy;
    QWidget parent;
    parent.resize(400, 600);
    auto* clocks = new MatchClocks(&parent);
    clocks->setGeometry(parent.rect());
    clocks->bare = true;
    clocks->top_rect = QRectF(20, 20, 160, 48);
    clocks->bottom_rect = QRectF(20, 520, 160, 48);
    MatchClocks::Reading reading{{60000, true}, {120000, false}};
    clocks->source = [&reading]() -> std::optional<MatchClocks::Reading> { return reading; };
    clocks->refresh();
    parent.show();
    QApplication::processEvents();
    clocks->installEventFilter(&spy);
    const auto frame = [&](qint64 top_ms) {
        reading.top.ms = top_ms;
        spy.clear();
        clocks->refresh(1.0 / 60.0);
        QApplication::processEvents();
        return spy.painted;
    };
    EXPECT_TRUE(frame(59983).isEmpty()) << "still 01:00";
    const QRegion tick = frame(58990);  // 00:59
    EXPECT_TRUE(tick.contains(clocks->top_rect.center().toPoint()));
    EXPECT_FALSE(tick.intersects(clocks->bottom_rect.toAlignedRect()));
    EXPECT_LT(tick.boundingRect().height(), 80);
    // Moved plates redraw both where they were and where they are.
    clocks->bottom_rect = QRectF(200, 300, 160, 48);
    const QRegion moved = frame(58980);
    EXPECT_TRUE(moved.contains(QPoint(100, 544)));
    EXPECT_TRUE(moved.contains(QPoint(280, 324)));
}

// On the table: the clocks of a running bot game count down on the painted cards.
TEST_F(BotMatchClocks, OnTheTableTheLowClockTurnsRed)
{
    emit stage->hub->play_bot_requested("easy", "w");
    frames(2);
    MatchClocks* clocks = stage->match_clocks;
    ASSERT_TRUE(clocks->isVisible());
    EXPECT_TRUE(clocks->bare);
    for (int i = 0; i < 58; ++i) frames(1, 10.0);
    ASSERT_TRUE(clocks->shown().has_value());
    ASSERT_LT(clocks->shown()->bottom.ms, MatchClocks::LOW_MS);
    EXPECT_TRUE(clocks->shown()->bottom.running);
}

}  // namespace
}  // namespace stage::testing
