/*
 * Checks the launcher's buttons, the requests they emit and how its page fits windows from phone
 * to desktop. Most tests share a fixture that ties a launcher to a bot progress kept in a
 * temporary folder, so a reported victory can be followed to the ladder's captions and locks.
 * Clicks are observed through signal spies, which must exist before the click. The layout tests go
 * through expect_fits(), which scrolls to the controls in turn and measures them.
 */
#include "app/game_launcher.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>

#include "bot/bot_ladder.h"
#include "bot/bot_progress.h"
#include "platform/frame_clock.h"
#include "ui_kit/mobile_layout.h"
#include "ui_kit/touch_scroll.h"

namespace app {
namespace {

// The progress is declared before the launcher that uses it, so it is destroyed after it. File
// path and clock are set ahead of setup(), which keeps the test on its own folder and on a fixed
// time.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        progress.set_file_path(dir.filePath(QStringLiteral("bot_progress.cfg")));
        progress.set_clock([] { return qint64(1700000000); });
        progress.setup(nullptr);
        launcher.set_progress(&progress);
    }

    QTemporaryDir dir;
    bot::BotProgress progress;
    GameLauncher launcher;
};

TEST_F(LauncherTest, OffersTheFourDifficultiesTheElevenBotsAndTheLocalGame)
{
    const char* labels[][2] = {
        {"easy", "FÁCIL"}, {"medium", "MÉDIO"}, {"hard", "DIFÍCIL"}, {"expert", "EXPERT"}};
    for (const auto& [id, label] : labels) {
        QPushButton* b = launcher.button(QString::fromLatin1(id));
        ASSERT_NE(b, nullptr) << id;
        // The captions hold accented letters and are read as UTF-8; the ids are plain ASCII, for
        // which Latin-1 is enough.
        EXPECT_EQ(b->text(), QString::fromUtf8(label));
        EXPECT_TRUE(b->isEnabled());
    }
    const QStringList ids = bot::BotLadder::ids();
    ASSERT_EQ(ids.size(), 11);
    for (const QString& id : ids) ASSERT_NE(launcher.button(id), nullptr) << id.toStdString();
    // The id's underscore is dropped and its words are capitalised behind the prefix Ladder. Code
    // that finds these buttons by object name depends on that form.
    EXPECT_EQ(launcher.button(QStringLiteral("grande_mestre"))->objectName(),
              QStringLiteral("LadderGrandeMestre"));
    ASSERT_NE(launcher.button(QStringLiteral("local")), nullptr);
    // An unknown id gives null, not a default button.
    EXPECT_EQ(launcher.button(QStringLiteral("nothing")), nullptr);
}

TEST_F(LauncherTest, OnlyUnlockedBotsStartAndABeatenBotOpensTheNext)
{
    // Both pointers are kept across hiding, a victory and reopening, so the launcher has to update
    // its ladder buttons in place; rebuilding them would leave the pointers dangling.
    QPushButton* first = launcher.button(QStringLiteral("madeira"));
    QPushButton* second = launcher.button(QStringLiteral("ferro"));
    EXPECT_TRUE(first->isEnabled());
    EXPECT_TRUE(first->text().endsWith(QString::fromUtf8("DISPONÍVEL")));
    EXPECT_TRUE(first->text().startsWith(QStringLiteral("BOT MADEIRA\n")));
    EXPECT_FALSE(second->isEnabled());
    EXPECT_TRUE(second->text().endsWith(QStringLiteral("BLOQUEADO")));

    QSignalSpy play(&launcher, &GameLauncher::play_bot_requested);
    // Qt ignores click() on a disabled button, so the lock itself is what stops the request.
    second->click();  // disabled: nothing
    EXPECT_EQ(play.count(), 0);

    launcher.hide_hub();
    EXPECT_FALSE(launcher.is_home_visible());
    // The victory is reported while the home page is hidden; reopening it must show the new state.
    progress.report_victory(QStringLiteral("madeira"), QStringLiteral("w"), {});
    launcher.open_home();
    EXPECT_TRUE(launcher.is_home_visible());
    EXPECT_TRUE(first->text().endsWith(QString::fromUtf8("VENCIDO ✓")));
    EXPECT_TRUE(second->isEnabled()) << "the launcher follows the progress";
    // One victory opens one bot: with madeira beaten, ferro opens and bronze, the next in line,
    // stays locked.
    EXPECT_FALSE(launcher.button(QStringLiteral("bronze"))->isEnabled());
    second->click();
    ASSERT_EQ(play.count(), 1);
    EXPECT_EQ(play.at(0).at(0).toString(), QStringLiteral("ferro"));
}

TEST_F(LauncherTest, RequestsCarryTheChosenSide)
{
    QSignalSpy play(&launcher, &GameLauncher::play_bot_requested);
    QSignalSpy local(&launcher, &GameLauncher::play_local_requested);
    QSignalSpy quit(&launcher, &GameLauncher::quit_requested);
    EXPECT_EQ(launcher.side(), QStringLiteral("w"));
    launcher.button(QStringLiteral("hard"))->click();
    launcher.findChild<QRadioButton*>(QStringLiteral("SidePretas"))->click();
    launcher.button(QStringLiteral("madeira"))->click();
    launcher.set_side(QStringLiteral("random"));
    launcher.button(QStringLiteral("easy"))->click();
    ASSERT_EQ(play.count(), 3);
    // The side is taken at the moment of the click, so one launcher sends w, then b after the
    // radio button, then random after set_side(). The earlier requests keep the side they were
    // sent with.
    EXPECT_EQ(play.at(0), (QVariantList{QStringLiteral("hard"), QStringLiteral("w")}));
    EXPECT_EQ(play.at(1), (QVariantList{QStringLiteral("madeira"), QStringLiteral("b")}));
    EXPECT_EQ(play.at(2), (QVariantList{QStringLiteral("easy"), QStringLiteral("random")}));
    launcher.button(QStringLiteral("local"))->click();
    launcher.findChild<QPushButton*>(QStringLiteral("QuitButton"))->click();
    EXPECT_EQ(local.count(), 1);
    EXPECT_EQ(quit.count(), 1);
}

TEST_F(LauncherTest, PrivateRoomButtonAsksForTheRoomMenu)
{
    // Both spies are needed: the room button must send its own request without also starting a
    // local game.
    QSignalSpy room(&launcher, &GameLauncher::play_room_requested);
    QSignalSpy local(&launcher, &GameLauncher::play_local_requested);
    QPushButton* button = launcher.button(QStringLiteral("room"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("SALA PRIVADA"));
    button->click();
    EXPECT_EQ(room.count(), 1);
    EXPECT_EQ(local.count(), 0);
}

// Every control of `launcher` (shown at `size` through `top`, itself or a holder) lies within
// the width and can be brought into view by scrolling, with its whole text readable. With
// VELDOR_RENDER_DIR set, the view is also saved as a picture for looking at.
void expect_fits(GameLauncher& launcher, QWidget& top, QSize size, const QString& name)
{
    SCOPED_TRACE(name.toStdString());
    top.resize(size);
    // With a holder as top, resizing the holder does not size the launcher, so it gets its
    // geometry here. When top is the launcher itself this repeats the same size.
    launcher.setGeometry(QRect(QPoint(0, 0), size));
    top.show();
    // Layouts and style changes are applied through events, so they are processed before sizes are
    // read.
    QApplication::processEvents();

    QScrollArea* scroll = launcher.scroll_area();
    ASSERT_NE(scroll, nullptr);
    QWidget* viewport = scroll->viewport();
    EXPECT_LE(scroll->widget()->width(), viewport->width()) << "nothing wider than the view";
    const QRect view = viewport->rect();
    // Push buttons and radio buttons both derive from QAbstractButton, so one search finds them
    // together. The sum below is 21; a control added to the launcher has to be added there too.
    const QList<QAbstractButton*> controls = launcher.findChildren<QAbstractButton*>();
    // Difficulties, ladder, local game, private room and quit, side choices.
    ASSERT_EQ(controls.size(), 4 + 11 + 3 + 3);
    for (QAbstractButton* b : controls) {
        SCOPED_TRACE(b->objectName().toStdString());
        // Margins of zero scroll just far enough to show the control, so one that is larger than
        // the view fails the containment check below.
        scroll->ensureWidgetVisible(b, 0, 0);
        QApplication::processEvents();
        const QRect in_view(b->mapTo(viewport, QPoint(0, 0)), b->size());
        EXPECT_TRUE(view.contains(in_view)) << "at " << in_view.x() << "," << in_view.y() << " "
                                            << in_view.width() << "x" << in_view.height();
        EXPECT_TRUE(b->isVisibleTo(&launcher));
        const QRect in_launcher(b->mapTo(&launcher, QPoint(0, 0)), b->size());
        EXPECT_GE(in_launcher.left(), 0);
        // QRect::right() is left + width - 1, so in a launcher 390 wide the last allowed column is
        // 389.
        EXPECT_LE(in_launcher.right(), size.width() - 1);
        // A finger needs room: no control flatter than a comfortable tap.
        EXPECT_GE(b->height(), 24);
    }
    // The ladder's lines are never cut: the font shrinks to the column instead.
    for (const QString& id : bot::BotLadder::ids()) {
        QPushButton* b = launcher.button(id);
        // The width that text may not use is 12 on a compact button and 28 on the others. A
        // compact button 150 wide can therefore hold a line of up to 138.
        const int padding = b->property("compact").toBool() ? 2 * 4 + 4 : 2 * 12 + 4;
        // Measured with the button's own font, after any shrinking. The caption has its lines
        // split first, because the button's width limits them one by one and not their sum.
        const QFontMetrics fm(b->font());
        for (const QString& line : b->text().split(u'\n'))
            EXPECT_LE(fm.horizontalAdvance(line), b->width() - padding)
                << id.toStdString() << ": " << line.toStdString();
    }

    const QString dir = qEnvironmentVariable("VELDOR_RENDER_DIR");
    if (!dir.isEmpty()) {
        // The loop above leaves the page at the last control; the picture starts from the top.
        scroll->verticalScrollBar()->setValue(0);
        QApplication::processEvents();
        QImage image(size, QImage::Format_ARGB32);
        image.fill(QColor(0x40, 0x5a, 0x3a));
        // DrawChildren alone leaves out the launcher's own background, so the fill colour shows
        // through behind the controls.
        launcher.render(&image, {}, {}, QWidget::DrawChildren);
        image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }
    top.hide();
}

TEST_F(LauncherTest, EveryControlFitsTheWidthAndCanBeScrolledTo)
{
    // One victory puts a beaten, an open and several locked bots on the ladder, so the differing
    // captions are measured together.
    progress.report_victory(QStringLiteral("madeira"), QStringLiteral("w"), {});
    const struct {
        QSize size;
        int ladder_columns;
    } cases[] = {{{390, 844}, 2}, {{844, 390}, 4}, {{1280, 720}, 6}, {{1920, 1080}, 6}};
    for (const auto& c : cases) {
        // The column count follows from the width alone. Eleven bots take six rows in two columns
        // at 390, and two rows in six columns at 1280 or 1920.
        EXPECT_EQ(GameLauncher::ladder_columns(c.size.width()), c.ladder_columns);
        expect_fits(launcher, launcher, c.size,
                    QStringLiteral("launcher_%1x%2").arg(c.size.width()).arg(c.size.height()));
    }
    EXPECT_GE(launcher.sizeHint().width(), 1100) << "room asked for the six-column ladder";
}

TEST_F(LauncherTest, AHoldersStyleSheetDoesNotUndoTheFitting)
{
    // A holder's sheet with its own text sizes, as the home hub's panel has.
    QWidget holder;
    // A parent's style sheet also applies to its descendants, so these sizes would replace the
    // fitted ones unless the launcher's own styling wins.
    holder.setStyleSheet(
        QStringLiteral("QLabel { font-size: 17px; }"
                       " QPushButton { padding: 8px 14px; font-size: 16px; }"
                       " QRadioButton { font-size: 15px; }"));
    launcher.setParent(&holder);
    expect_fits(launcher, holder, {390, 844}, QStringLiteral("launcher_held_390x844"));
    expect_fits(launcher, holder, {1280, 720}, QStringLiteral("launcher_held_1280x720"));
    // The title must stay at 40 pixels and not fall to the 17 of the holder's QLabel rule.
    EXPECT_EQ(launcher.findChild<QLabel*>(QStringLiteral("LauncherTitle"))->font().pixelSize(), 40);
    // The launcher is a member of the fixture, not a heap object. It must be detached before the
    // holder is destroyed, since a QWidget deletes its children.
    launcher.setParent(nullptr);
}

TEST_F(LauncherTest, AFingerScrollsThePhoneColumn)
{
    platform::FrameClock clock;
    ui_kit::MobileLayout layout;
    layout.setup({QString::fromLatin1(ui_kit::MobileLayout::MOBILE_TEST_ARG)}, {}, nullptr);
    launcher.enable_touch_scroll(&clock, &layout);
    launcher.resize(390, 844);
    launcher.show();
    QApplication::processEvents();

    QScrollArea* scroll = launcher.scroll_area();
    auto* touch = scroll->findChild<ui_kit::TouchScroll*>(
        QString::fromLatin1(ui_kit::TouchScroll::NODE_NAME));
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << "phone: no bar";
    // Without something to scroll, the check at the end would pass with the bar at 0.
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);
    // Picks a point inside the viewport and maps it to the launcher, so press, drags and release
    // share one coordinate system.
    const QPointF start = QPointF(scroll->viewport()->mapTo(&launcher, QPoint(150, 600)));
    touch->touch_press(ui_kit::TouchScroll::FINGER, start);
    touch->touch_drag(ui_kit::TouchScroll::FINGER, start - QPointF(0, 100));
    touch->touch_drag(ui_kit::TouchScroll::FINGER, start - QPointF(0, 300));
    touch->touch_release(ui_kit::TouchScroll::FINGER, start - QPointF(0, 300));
    // 300 px dragged, less the start threshold, or as far as the column goes.
    const QScrollBar* bar = scroll->verticalScrollBar();
    // If the column can scroll 180, the bar must reach 180; if it can scroll 600, at least 250 of
    // the 300 dragged must arrive.
    EXPECT_GE(bar->value(), std::min(bar->maximum(), 250)) << "of " << bar->maximum();
    launcher.hide();
}

TEST(Launcher, WithoutProgressOnlyTheFirstBotIsOpen)
{
    // No progress is set here, so the locks come from the launcher's own starting state.
    GameLauncher launcher;
    EXPECT_TRUE(launcher.button(QStringLiteral("madeira"))->isEnabled());
    EXPECT_FALSE(launcher.button(QStringLiteral("challenger"))->isEnabled());
}

}  // namespace
}  // namespace app
