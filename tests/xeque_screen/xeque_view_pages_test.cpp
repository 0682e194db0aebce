// The pages and layers over the table as drawn: the tutorial's controls in each case, the menu
// and quit box taking every press under their shade while the flash line still shows, and kept
// pictures of the tutorial, menu, quit box, result and announcement.
#include <QCoreApplication>
#include <QDir>

#include "kept_picture.h"
#include "xeque_screen_fixture.h"

namespace xeque_test {
namespace {

class Pages : public XequeScreen {
protected:
    QImage picture() { return ui->view->grab().toImage(); }
    void save(const QImage& image, const QString& name)
    {
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name + ".png"));
    }
    test_render::KeptPicture kept(QSize window) const
    {
        test_render::KeptPicture k;
        k.folder = QStringLiteral(VELDOR_XEQUE_REFERENCES);
        k.size = window.width() > window.height()
                     ? QSize(480, int(480.0 * window.height() / window.width()))
                     : QSize(int(480.0 * window.width() / window.height()), 480);
        return k;
    }
    void look(const QString& name, QSize window)
    {
        const QImage image = picture();
        save(image, QStringLiteral("xeque_pages_%1").arg(name));
        EXPECT_TRUE(kept(window).matches(image, QStringLiteral("pages_%1").arg(name)));
    }
    // The player's controls drawn now, by id.
    QStringList drawn()
    {
        paint();
        return ids();
    }
    // Plays the match through the controller's own moves until its result shows.
    bool play_to_result()
    {
        for (double t = 0; t < 2400 && ui->mode == u"game"; t += 0.05) {
            step(0.05);
            if (!player_may_act()) continue;
            if (ui->can_human_accept()) {
                ui->human_accept();
            } else {
                ui->toggle_card(0);
                ui->human_play();
            }
        }
        return ui->mode == u"over";
    }
};

struct PageCase {
    const char* name;
    QSize window;
    bool phone;
};

class PageLooks : public Pages, public ::testing::WithParamInterface<PageCase> {};

// The tutorial as the mode opens, opened from a match, the menu and the quit box over the
// table with a flash line, and the result.
TEST_P(PageLooks, PagesMatchTheirKeptPictures)
{
    const PageCase c = GetParam();
    host.phone = c.phone;
    make(c.window);
    const QString n = QString::fromLatin1(c.name);
    paint();
    look(n + QStringLiteral("_tutorial"), c.window);
    ASSERT_TRUE(start_to_player_turn(7));
    ASSERT_TRUE(press(QStringLiteral("help")));
    ASSERT_EQ(ui->mode, "tutorial");
    look(n + QStringLiteral("_tutorial_from_game"), c.window);
    ASSERT_TRUE(press(QStringLiteral("tut_back")));
    ASSERT_EQ(ui->mode, "game");
    ASSERT_TRUE(press(QStringLiteral("menu")));
    look(n + QStringLiteral("_menu"), c.window);
    ASSERT_TRUE(press(QStringLiteral("menu_quit")));
    look(n + QStringLiteral("_quit"), c.window);
    ASSERT_TRUE(press(QStringLiteral("quit_no")));
    ui->slam = {QStringLiteral("ACEITOU"), QStringLiteral("JOGADA ACEITA"), QColor(0xff, 0xd8, 0x3a), 0.5};
    look(n + QStringLiteral("_slam_text"), c.window);
    ui->slam = {QStringLiteral("XEQUE!"), QStringLiteral("DAMA DE FERRO DUVIDOU"), QColor(0xff, 0x40, 0x30), 0.5};
    look(n + QStringLiteral("_slam_image"), c.window);
    ui->slam.t = -1;
    ASSERT_TRUE(play_to_result());
    ui->particles.clear();
    // The flash line is centred on the result's own page, the tall one in portrait.
    ui->_flash(QStringLiteral("Mensagem de teste na mesa"));
    look(n + QStringLiteral("_result"), c.window);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PageLooks,
                         ::testing::Values(PageCase{"portrait", {1080, 1920}, true},
                                           PageCase{"landscape", {1950, 900}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pixels near `colour` in the picture.
int count_near(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                     std::abs(c.blue() - colour.blue()) <
                 40;
        }
    }
    return n;
}

TEST_F(Pages, AnnouncementIsDrawnAsTextUntilItsPictureIsThere)
{
    make({1920, 1080});
    ASSERT_TRUE(start_to_player_turn(7));
    // A colour none of the table's art uses, so only the title text shows it.
    const QColor green(0x20, 0xff, 0x40);
    ui->slam = {QStringLiteral("XEQUE!"), QString(), green, 0.5};
    const int with_picture = count_near(picture(), green);
    ui->art.release();
    const int without = count_near(picture(), green);
    EXPECT_LT(with_picture, 20) << "the picture is drawn instead of the text";
    EXPECT_GT(without, 400) << "the title is written in the slam's colour";
}

TEST_F(Pages, ResultWithoutAMatchDrawsOnlyTheEffects)
{
    make({1920, 1080});
    ASSERT_TRUE(start_to_player_turn(7));
    ui->g.reset();
    ui->mode = QStringLiteral("over");
    xeque::Particle flake;
    flake.kind = QStringLiteral("confetti");
    flake.pos = {960, 540};
    flake.life = flake.max_life = 5;
    flake.size = 200;
    flake.angle = 0.7;
    flake.colour = QColor(0x20, 0xff, 0x40);
    ui->particles = {flake};
    const QImage image = picture();
    EXPECT_TRUE(drawn().isEmpty()) << "no result buttons without a match";
    EXPECT_GT(count_near(image, flake.colour), 200) << "the flake is drawn";
    const QColor corner = image.pixelColor(20, 20);
    EXPECT_LT(corner.red() + corner.green() + corner.blue(), 60) << "nothing else: the dark fill";
}

TEST_F(Pages, TutorialControlsFollowWhereItWasOpenedFrom)
{
    host.phone = true;
    make({1080, 1920});
    EXPECT_EQ(drawn(), (QStringList{"tut_bots", "tut_online", "tut_back", "tut_invite"}));
    ASSERT_TRUE(start_to_player_turn(7));
    ASSERT_TRUE(press(QStringLiteral("help")));
    EXPECT_EQ(drawn(), QStringList{"tut_back"}) << "from a match only the way back";
    ASSERT_TRUE(press(QStringLiteral("tut_back")));
    EXPECT_EQ(ui->mode, "game");
}

TEST_F(Pages, ShadeTakesEveryPressAndTheFlashLineStaysOnTop)
{
    make({1920, 1080});
    ASSERT_TRUE(start_to_player_turn(7));
    ASSERT_TRUE(drawn().contains(QStringLiteral("card_0")));
    ASSERT_TRUE(press(QStringLiteral("menu")));
    EXPECT_EQ(drawn(), (QStringList{"menu_continue", "menu_tutorial", "menu_quit"}));
    // A press where a card lies under the shade does nothing.
    const QList<int> chosen = ui->selected;
    ui->menu_open = false;
    paint();
    QRectF card_rect;
    for (const auto& h : ui->hits)
        if (h.id == u"card_0") card_rect = h.rect;
    ui->menu_open = true;
    paint();
    ui->on_press(card_rect.center());
    EXPECT_EQ(ui->selected, chosen);
    EXPECT_TRUE(ui->menu_open);
    ASSERT_TRUE(press(QStringLiteral("menu_quit")));
    EXPECT_EQ(drawn(), (QStringList{"quit_yes", "quit_no"}));
    // The flash line is drawn last, over the shade, and takes no press.
    const QImage before = picture();
    ui->_flash(QStringLiteral("Uma linha por cima de tudo"));
    const QImage after = picture();
    EXPECT_EQ(drawn(), (QStringList{"quit_yes", "quit_no"}));
    const QPoint at = ui->view->rect().center();
    const int y = int(ui->layout.origin.y() + ui->layout.k * (ui->layout.design.height() * 0.36 + 28));
    EXPECT_NE(before.pixel(at.x(), y), after.pixel(at.x(), y)) << "the line shows above the shade";
}

}  // namespace
}  // namespace xeque_test
