// The desktop look's own pictures drawn as the table's frame draws them: the deck intro and
// the painted result sheets at the shapes of window a player has, compared with kept
// references (look at them when they change).

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QMouseEvent>
#include <QTest>

#include "kept_picture.h"
#include "ui_kit/crisp_tex.h"
#include "xeque/xeque_draw_context.h"
#include "xeque/xeque_sheet.h"
#include "xeque/xeque_view_desk.h"
#include "xeque_screen_fixture.h"

namespace {

using xeque::DrawContext;

class DeskDrawn : public xeque_test::XequeScreen {
protected:
    // The piece drawn alone into a window-sized picture, under the frame's fit and centring.
    QImage render(const std::function<void(DrawContext&)>& piece)
    {
        const QSize win = window->size();
        const bool portrait = ui->layout.name == QLatin1String("portrait");
        const QSizeF d = portrait ? QSizeF(1080, 1920) : QSizeF(1920, 1080);
        const double k = std::min(win.width() / d.width(), win.height() / d.height());
        const QPointF o((win.width() - d.width() * k) / 2, (win.height() - d.height() * k) / 2);
        QImage img(win, QImage::Format_ARGB32_Premultiplied);
        img.fill(QColor(0x05, 0x08, 0x12));
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(o);
        p.scale(k, k);
        xeque::ViewDraw& vd = ui->view->draw();
        vd.begin(&p, k);
        DrawContext ctx{p, *ui, *ui->view, vd, ui->view->L(), d,
                        QRectF(-o / k, QSizeF(win) / k)};
        ui->hits.clear();
        piece(ctx);
        vd.end();
        p.end();
        return img;
    }

    // Plays the match through the controller until its result shows.
    bool play_to_result(std::uint64_t seed)
    {
        ui->seed_override = seed;
        ui->start_game();
        for (double t = 0; t < 2400 && ui->mode != u"over"; t += 0.05) {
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

    void save(const QImage& img, const QString& name)
    {
        const QString dir = QDir::temp().filePath(QStringLiteral("veldor_xeque_desk"));
        QDir().mkpath(dir);
        img.save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

    test_render::KeptPicture kept() const
    {
        test_render::KeptPicture k{QStringLiteral(VELDOR_DESK_REFERENCES)};
        const QSize win = window->size();
        k.size = win.width() >= win.height() ? QSize(480, int(480.0 * win.height() / win.width()))
                                             : QSize(int(480.0 * win.width() / win.height()), 480);
        return k;
    }
};

struct SheetCase {
    const char* name;
    QSize window;
    std::uint64_t seed;
};

TEST_F(DeskDrawn, ResultSheetsAtTheWindowShapesOfPlayers)
{
    const SheetCase cases[] = {
        {"sheet_1920x1080", {1920, 1080}, 3},
        {"sheet_1280x720", {1280, 720}, 3},
        {"sheet_2560x1080", {2560, 1080}, 3},
        {"sheet_portrait_1080x1920", {1080, 1920}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.window);
        ASSERT_TRUE(play_to_result(c.seed));
        const xeque::SheetOutcome o =
            xeque::SheetOutcome::of(ui->g->winner(), ui->g->finish_order());
        const QImage img = render([](DrawContext& ctx) { xeque::draw_result_r57(ctx); });
        const QString name = QString::fromLatin1(c.name) + QLatin1Char('_') + o.key();
        save(img, name);
        EXPECT_TRUE(kept().matches(img, name));
        // The three buttons answer where they are painted, whatever the window.
        QStringList ids;
        for (const auto& h : ui->hits) ids << h.id;
        EXPECT_EQ(ids, (QStringList{"again", "over_tutorial", "over_menu"}));
        TearDown();
        SetUp();
    }
}

TEST_F(DeskDrawn, TheIntroShowsTheDeckAndItsCounts)
{
    make({1920, 1080});
    ui->seed_override = 5;
    ui->start_game();
    ASSERT_GE(ui->intro_anim, 0);
    step(2.2);
    ASSERT_GE(ui->intro_anim, 0);
    const QImage img = render([](DrawContext& ctx) { xeque::draw_intro(ctx); });
    save(img, QStringLiteral("intro_1920x1080"));
    EXPECT_TRUE(kept().matches(img, QStringLiteral("intro_1920x1080")));
}

// A bot match played to its end as the player clicks, then each of the sheet's buttons
// pressed where the window shows it, hovered first so its lit copy is drawn.
TEST_F(DeskDrawn, TheSheetsButtonsWorkAfterABotMatch)
{
    const std::array<std::pair<const char*, std::function<void()>>, 3> cases = {{
        {"again", [this] { EXPECT_TRUE(host.calls.contains("choice:xeque")); }},
        {"over_tutorial", [this] { EXPECT_EQ(ui->mode, "tutorial"); }},
        {"over_menu", [this] { EXPECT_FALSE(ui->is_open()); }},
    }};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const QString id = QString::fromLatin1(cases[i].first);
        SCOPED_TRACE(cases[i].first);
        make({1280, 720});
        ASSERT_TRUE(play_to_result(8));
        paint();
        const QRect r = ui->hit_screen_rect(id);
        ASSERT_FALSE(r.isEmpty());
        // The sheet fitted to the window's height: the button lies where the art paints it.
        const double k = 720.0 / 941.0;
        const QRectF art = xeque::SheetSlots::R57_BUTTONS[i].rect;
        EXPECT_NEAR(r.width(), art.width() * k, 2);
        EXPECT_NEAR(r.top(), art.top() * k, 2);
        QMouseEvent move(QEvent::MouseMove, QPointF(r.center()), ui->view->mapToGlobal(QPointF(r.center())),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ui->view, &move);
        paint();
        EXPECT_EQ(ui->hover_id, id);
        QTest::mouseClick(ui->view, Qt::LeftButton, {}, r.center());
        cases[i].second();
        TearDown();
        SetUp();
    }
}

// The warm-up works off one copy per frame on the tutorial page, the desktop faces last, and
// the table's first frames then find the hand's faces made.
TEST_F(DeskDrawn, ArtWarmsOneCopyPerFrameOnTheTutorialPage)
{
    ui_kit::CrispTex::clear_cache();
    make({1920, 1080});
    xeque::DeskState& st = xeque::DeskState::of(*ui->view);
    const std::size_t total = st.warm.size();
    ASSERT_GT(total, 20u);
    EXPECT_TRUE(st.warm.front().vignette);
    EXPECT_TRUE(st.warm.back().what.startsWith(QLatin1String("face:peao")));
    step(0.05);  // five frames
    EXPECT_EQ(st.warm_next, 5u);
    step(0.01 * double(total));
    EXPECT_TRUE(st.warm_done);
    EXPECT_EQ(ui_kit::CrispTex::sources_kept(), 0);
    const QImage rei = ui->art.image(QStringLiteral("xeque/art/cartas/carta_rei_limpa2.png"));
    ASSERT_FALSE(rei.isNull());
    const double k = ui->layout.k;
    EXPECT_TRUE(ui_kit::CrispTex::has(st.pixmap(rei), QSizeF(170 * k, 238 * k)));
    // A new list for the same layout and scale leaves out what is made.
    const auto again = xeque::view_prewarm_jobs(*ui->view, *ui);
    for (const auto& job : again) EXPECT_FALSE(job.what.startsWith(QLatin1String("face:"))) << job.what.toStdString();
}

// The whole desktop table as the window draws it on the player's first turn, a card chosen.
TEST_F(DeskDrawn, DesktopTableOnThePlayersTurn)
{
    for (const QSize size : {QSize(1920, 1080), QSize(1280, 720)}) {
        const QString name = QStringLiteral("table_%1x%2").arg(size.width()).arg(size.height());
        SCOPED_TRACE(name.toStdString());
        make(size);
        ASSERT_TRUE(start_to_player_turn(4));
        ASSERT_EQ(ui->layout.name, "desktop");
        ui->toggle_card(1);
        step(0.5);
        // Frames enough for every panel to be painted at two a frame.
        for (int i = 0; i < 30; ++i) paint();
        const QImage img = ui->view->grab().toImage();
        save(img, name);
        EXPECT_TRUE(kept().matches(img, name));
        QStringList ids;
        for (const auto& h : ui->hits) ids << h.id;
        for (const char* id : {"seat_0", "seat_1", "seat_2", "seat_3", "card_0", "card_4", "xeque", "play"})
            EXPECT_TRUE(ids.contains(QLatin1String(id))) << id;
        TearDown();
        SetUp();
    }
}

}  // namespace

