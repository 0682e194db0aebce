// The table as drawn: kept pictures of the layouts, the deal and the pile on the frame clock,
// and a whole bot match played by clicks where the controls are drawn.
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "kept_picture.h"
#include "xeque_screen_fixture.h"

namespace xeque_test {
namespace {

test_render::KeptPicture kept(QSize window)
{
    test_render::KeptPicture k;
    k.folder = QStringLiteral(VELDOR_XEQUE_REFERENCES);
    k.size = window.width() > window.height() ? QSize(480, int(480.0 * window.height() / window.width()))
                                              : QSize(int(480.0 * window.width() / window.height()), 480);
    return k;
}

class Drawn : public XequeScreen {
protected:
    // A bot match at seed 7 stepped to the player's first turn, the zoom settled.
    void to_turn(QSize window, bool phone)
    {
        host.phone = phone;
        make(window);
        ui->seed_override = 7;
        ui->start_game();
        ASSERT_TRUE(step_until([this] { return player_may_act(); }, 120));
        for (int i = 0; i < 20; ++i) {
            step(0.02);
            paint();
        }
    }
    QImage picture() { return ui->view->grab().toImage(); }
    void save(const QImage& image, const QString& name)
    {
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name + ".png"));
    }
};

struct LookCase {
    const char* name;
    QSize window;
    bool phone;
    const char* layout;
};

class Looks : public Drawn, public ::testing::WithParamInterface<LookCase> {};

// The player's turn with a card chosen, then the reveal of a challenge: an unintended change of
// look shows as a difference from the kept picture.
TEST_P(Looks, TheTableMatchesItsKeptPicture)
{
    const LookCase c = GetParam();
    to_turn(c.window, c.phone);
    ASSERT_EQ(ui->layout.name, c.layout);
    ASSERT_TRUE(press("card_0"));
    paint();
    const QImage turn = picture();
    save(turn, QStringLiteral("xeque_view_%1_turn").arg(c.name));
    EXPECT_TRUE(kept(c.window).matches(turn, QStringLiteral("%1_turn").arg(c.name)));
    ui->selected.clear();
    if (ui->can_human_challenge()) {
        ASSERT_TRUE(press("xeque"));
        step(2.6);
        const QImage reveal = picture();
        save(reveal, QStringLiteral("xeque_view_%1_reveal").arg(c.name));
        EXPECT_TRUE(kept(c.window).matches(reveal, QStringLiteral("%1_reveal").arg(c.name)));
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, Looks,
                         ::testing::Values(LookCase{"portrait", {1080, 1920}, true, "portrait"},
                                           LookCase{"landscape", {1950, 900}, true, "landscape"},
                                           LookCase{"small", {800, 560}, false, "desktop"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The calling XEQUE button's three halos, kept as one picture copied with the pulse as its
// opacity, look as the three drawn one by one, at the pulse's low and high, on the phones and
// the desktop.
TEST_P(Looks, TheCallingButtonsKeptHaloLooksAsItsLayers)
{
    const LookCase c = GetParam();
    to_turn(c.window, c.phone);
    ASSERT_TRUE(ui->can_human_challenge());
    const QRect button = ui->hit_screen_rect(QStringLiteral("xeque"));
    ASSERT_FALSE(button.isEmpty());
    const int m = int(std::ceil(40 * ui->layout.k)) + 4;
    const QRect around = button.adjusted(-m, -m, m, m).intersected(QRect(QPoint(0, 0), c.window));
    xeque::ViewDraw& d = ui->view->draw();
    QImage high;
    for (const double low : {1.0, -1.0}) {
        SCOPED_TRACE(low > 0 ? "pulse high" : "pulse low");
        // A moment of the pulse near its end, out of the shake.
        ASSERT_TRUE(step_until([&] {
            return std::sin(4.2 * ui->t) * low > 0.97 && std::fmod(ui->t, 3.0) > 0.5;
        }, 10, 0.005));
        d.forget_kept();
        const QImage layers = picture().copy(around);
        EXPECT_EQ(d.kept_cached(QStringLiteral("xeque_halo_")), 0);
        const QImage once = picture().copy(around);
        EXPECT_EQ(d.kept_cached(QStringLiteral("xeque_halo_")), 1);
        const QImage copied = picture().copy(around);
        EXPECT_TRUE(copied == once) << "the kept halo is copied again";
        const QString name = QStringLiteral("xeque_halo_%1_%2").arg(c.name, low > 0 ? "high" : "low");
        save(layers, name + QStringLiteral("_layers"));
        save(copied, name + QStringLiteral("_kept"));
        int worst = 0;
        for (int y = 0; y < layers.height(); ++y)
            for (int x = 0; x < layers.width(); ++x) {
                const QRgb a = layers.pixel(x, y), b = copied.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        EXPECT_LE(worst, 12) << "the halo differs by " << worst << " levels";
        if (low > 0) high = copied;
        test_render::KeptPicture close;
        close.channel_slack = 8;
        if (low < 0) EXPECT_GT(close.difference(high, copied), 0.05) << "the button pulses";
    }
}

// The deal hands out each card at its own start, and the hand shows only what has landed; the
// pile counts the cards played once they land and never more than six.
TEST_F(Drawn, DealAndPileFollowTheFrameClock)
{
    host.phone = true;
    make({1080, 1920});
    ui->seed_override = 7;
    ui->start_game();
    step_until([this] { return ui->deal_anim >= 0 && ui->intro_anim < 0; }, 30);
    ASSERT_GE(ui->deal_anim, 0);
    const int items = int(ui->deal_order.size());
    ASSERT_GT(items, 1);
    for (int k = 0; k < items; ++k) {
        EXPECT_NEAR(ui->deal_start(k), k * (2.4 - 0.38) / (items - 1), 1e-9);
    }
    paint();
    int shown = 0;
    for (const auto& h : ui->hits) shown += h.id.startsWith(u"card_");
    EXPECT_EQ(shown, 0) << "no card is live during the deal";
    // Halfway through, only the landed cards of the player are in the hand.
    step(1.2);
    const int landed = ui->deal_landed(0);
    EXPECT_GT(landed, 0);
    EXPECT_LT(landed, int(ui->g->private_hand(0).size()));
    EXPECT_EQ(ui->view->pile_count(), 0);
    ASSERT_TRUE(step_until([this] { return player_may_act(); }, 60));
    const int before = ui->view->pile_count();
    ASSERT_TRUE(press("card_0"));
    ASSERT_TRUE(press("card_1"));
    ASSERT_TRUE(press("card_2"));
    ASSERT_TRUE(press("play"));
    EXPECT_EQ(ui->view->pile_count(), before) << "the cards are still in flight";
    step(1.0);
    // Ours have landed (a bot may have laid more since, still in flight).
    EXPECT_GE(ui->view->pile_count(), std::min(6, before + 3)) << "landed after about 0.91 s";
    int laid = 0;
    for (const auto& pl : ui->g->plays()) laid += pl.count;
    int flying = 0;
    for (const auto& f : ui->fly) flying += f.count;
    EXPECT_EQ(ui->view->pile_count(), std::min(6, laid - flying));
}

// A whole match against the bots, by clicks on the view only: choose the first card and play
// it, accept when that is all that is left, until the result shows.
TEST_F(Drawn, ABotMatchIsPlayedToTheEndByClicks)
{
    host.phone = true;
    make({1080, 1920});
    ui->seed_override = 11;
    const auto click = [this](const QString& id) {
        paint();
        const QRect r = ui->hit_screen_rect(id);
        if (r.isEmpty()) return false;
        QTest::mouseClick(ui->view, Qt::LeftButton, {}, r.center());
        return true;
    };
    paint();
    ASSERT_TRUE(click("tut_bots"));
    int plays = 0;
    for (double t = 0; t < 1800 && ui->mode == u"game"; t += 0.05) {
        step(0.05);
        if (!player_may_act()) continue;
        paint();
        if (click("accept")) {
            ++plays;
            continue;
        }
        if (click("card_0") && click("play")) ++plays;
        else if (click("xeque")) ++plays;
    }
    EXPECT_EQ(ui->mode, "over");
    EXPECT_GT(plays, 0);
    EXPECT_EQ(ui->g->state(), xeque::State::MATCH_END);
    EXPECT_EQ(host.history.size(), 1);
}

}  // namespace
}  // namespace xeque_test

namespace xeque_test {
namespace {

// While a bot thinks and nothing moves, a frame repaints only the parts that animate by
// themselves; a change (the pointer over a control) repaints the whole window again.
TEST_F(Drawn, AStillFrameRepaintsOnlyWhatMoves)
{
    host.phone = true;
    make({1080, 1920});
    ui->seed_override = 7;
    ui->start_game();
    const auto waiting = [this] {
        return ui->phase.isEmpty() && ui->deal_anim < 0 && ui->mesa_anim < 0 && ui->fly.empty() &&
               ui->particles.empty() && ui->shake_amp <= 0.05 &&
               ui->g->state() == xeque::State::TURN_WAITING && ui->g->turn() != 0;
    };
    ASSERT_TRUE(step_until(waiting, 120));
    QCoreApplication::processEvents();
    step(0.02);
    QCoreApplication::processEvents();
    const int full = ui->view->full_repaints();
    for (int i = 0; i < 5 && waiting(); ++i) {
        step(1.0 / 60);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(waiting());
    EXPECT_EQ(ui->view->full_repaints(), full) << "only the moving parts were repainted";
    const QRect live = ui->view->still_region().boundingRect();
    EXPECT_FALSE(live.isEmpty()) << "the pulse of A MESA PEDE is repainted";
    const QRect mesa = ui->hit_screen_rect("menu");
    EXPECT_FALSE(ui->view->still_region().contains(mesa.center())) << "the icons stand still";
    // The pointer on a control changes what is drawn: the whole window follows.
    paint();
    ui->on_hover(ui->view->L().menu.center());
    QCoreApplication::processEvents();
    EXPECT_GT(ui->view->full_repaints(), full);
}

struct StillCase {
    const char* name;
    QSize window;
};

class StillFrames : public Drawn, public ::testing::WithParamInterface<StillCase> {};

// While a bot thinks, still frames repaint the separate moving pieces (the pulse of A MESA
// PEDE, the joker's glow) one by one: what they leave over the earlier frames is what a whole
// drawing of the same moment shows, and every control is still there to be pressed.
TEST_P(StillFrames, LeaveWhatAWholeDrawingShows)
{
    host.phone = true;
    make(GetParam().window);
    ui->seed_override = 7;
    ui->start_game();
    const auto waiting = [this] {
        return ui->phase.isEmpty() && ui->deal_anim < 0 && ui->mesa_anim < 0 && ui->fly.empty() &&
               ui->particles.empty() && ui->shake_amp <= 0.05 && ui->flash.isEmpty() &&
               ui->g->state() == xeque::State::TURN_WAITING && ui->g->turn() != 0;
    };
    // At seed 7 the player's hand holds the joker by the second round of turns.
    ASSERT_TRUE(step_until([this] { return player_may_act(); }, 120));
    ASSERT_TRUE(step_until(waiting, 120));
    xeque::XequeView& view = *ui->view;
    QImage shown(view.size(), QImage::Format_RGB32);
    const auto draw = [&view](QImage& into, const QRegion& r) {
        QPainter p(&into);
        // Rendering puts the region's corner at the offset: there, as a paint event would.
        view.render(&p, r.boundingRect().topLeft(), r, QWidget::DrawChildren);
    };
    // Twice, so the pictures kept at their size on screen are made.
    draw(shown, view.rect());
    draw(shown, view.rect());
    const QStringList controls = ids();
    EXPECT_GE(view.still_region().rectCount(), 2) << "more than one piece moves";
    int partial = 0;
    for (int i = 0; i < 12 && waiting(); ++i) {
        step(1.0 / 60);
        const QRegion r = view.frame_region();
        if (r == QRegion(view.rect())) continue;
        ++partial;
        draw(shown, r);
        EXPECT_EQ(ids(), controls) << "frame " << i;
    }
    ASSERT_GT(partial, 0);
    QImage whole(view.size(), QImage::Format_RGB32);
    draw(whole, view.rect());
    qint64 off = 0;
    for (int y = 0; y < whole.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        for (int x = 0; x < whole.width(); ++x) {
            const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                    std::abs(qBlue(a[x]) - qBlue(b[x]))});
            off += d > 8;
        }
    }
    EXPECT_LT(double(off) / (double(whole.width()) * whole.height()), 1e-4) << "stale pixels: " << off;
}

INSTANTIATE_TEST_SUITE_P(Phones, StillFrames,
                         ::testing::Values(StillCase{"portrait", {1080, 1920}}, StillCase{"landscape", {1950, 900}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace xeque_test

namespace xeque_test {
namespace {

struct ShapeCase {
    const char* name;
    QSize window;
    bool phone;
};

class FirstMatchFrame : public Drawn, public ::testing::WithParamInterface<ShapeCase> {};

// The table's pictures are read on the art's workers while the tutorial shows: the press on
// JOGAR right away draws the match's first frame without decoding any picture itself, and
// takes the copies of the largest ones made there.
TEST_P(FirstMatchFrame, DecodesNoPictureOfItsOwn)
{
    host.phone = GetParam().phone;
    make(GetParam().window, false);
    ui->seed_override = 7;
    ui->start_game();
    step(0.01);
    paint();
    EXPECT_EQ(ui->art.read_in_place(), 0);
    // The copies made ahead on the workers are the ones that frame and the warm-up after it
    // ask for. The frames here outrun the workers: the warm-up, which takes its pictures only
    // once they are in, finds them in as a player's intro would.
    ui->art.wait_idle();
    ASSERT_TRUE(step_until([this] { return player_may_act(); }, 60));
    QStringList copies = ui->art.made_untaken().filter(QStringLiteral("@"));
    EXPECT_TRUE(copies.isEmpty()) << copies.join(' ').toStdString();
}

// JOGAR pressed at once on the desktop, while the scene's picture is still being read on the
// art's workers: the match's frames go on without waiting for it, the felt where the scene
// will be, and the scene is painted in once the picture is in.
TEST_F(Drawn, TheMatchsFramesDoNotWaitForTheScenesPicture)
{
    window = std::make_unique<QWidget>();
    window->resize(1920, 1080);
    ui = new xeque::XequeUi(window.get());
    ui->setup(&host);
    // The scene's read held on a worker until the test lets it go, or a watchdog does.
    std::promise<void> gate;
    const std::shared_future<void> held = gate.get_future().share();
    std::mutex m;
    std::condition_variable cv;
    bool finished = false, by_watchdog = false, opened = false;
    const auto release = [&](bool watchdog) {
        const std::lock_guard<std::mutex> lock(m);
        if (opened) return;
        opened = true;
        by_watchdog = watchdog;
        gate.set_value();
    };
    std::thread watchdog([&] {
        {
            std::unique_lock<std::mutex> lock(m);
            if (cv.wait_for(lock, std::chrono::seconds(10), [&] { return finished; })) return;
        }
        release(true);
    });
    ui->art.prefetch_made({QStringLiteral("scene:xeque/art/mesa/mesa_cena_soft.png")}, [held] {
        held.wait();
        return xeque::XequeArt::Made{};
    });
    window->show();
    ui->open();
    ui->seed_override = 7;
    ui->start_game();
    for (int i = 0; i < 10; ++i) {
        host.clock.step(1.0 / 60);
        paint();
    }
    {
        const std::lock_guard<std::mutex> lock(m);
        EXPECT_FALSE(by_watchdog) << "a frame waited for the scene's picture";
    }
    EXPECT_EQ(ui->view->scene_builds(), 0);
    release(false);
    EXPECT_TRUE(step_until([this] {
        paint();
        return ui->view->scene_builds() == 1;
    }, 5));
    {
        const std::lock_guard<std::mutex> lock(m);
        finished = true;
    }
    cv.notify_all();
    watchdog.join();
}

INSTANTIATE_TEST_SUITE_P(Shapes, FirstMatchFrame,
                         ::testing::Values(ShapeCase{"desktop", {1920, 1080}, false},
                                           ShapeCase{"portrait", {1080, 1920}, true},
                                           ShapeCase{"landscape", {1950, 900}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace xeque_test
