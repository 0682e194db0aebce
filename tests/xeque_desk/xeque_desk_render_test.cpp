// The desktop look's own pictures drawn as the table's frame draws them: the deck intro and
// the painted result sheets at the shapes of window a player has, compared with kept
// references (look at them when they change).

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>

#include "kept_picture.h"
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

}  // namespace
