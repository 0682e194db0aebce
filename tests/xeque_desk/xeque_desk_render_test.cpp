// The desktop look's own pictures drawn as the table's frame draws them: the deck intro and
// the painted result sheets at the shapes of window a player has, compared with kept
// references (look at them when they change).

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>

#include "kept_picture.h"
#include "ui_kit/crisp_tex.h"
#include "ui_kit/outlined_text.h"
#include "xeque/xeque_draw_context.h"
#include "xeque/xeque_sheet.h"
#include "xeque/xeque_view_desk.h"
#include "xeque/xeque_view_desk_pieces.h"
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

// At an online table the sheet's lines of people out read without a gender, whatever seat they
// held; the whole window as it shows the sheet.
TEST_F(DeskDrawn, AnOnlineSheetSaysNothingOfAPersonsGender)
{
    using namespace xeque_test;
    make({1920, 1080});
    ui->start_online(start_msg("r1", snapshot(1)));
    step(7.6);
    ui->on_party_message(event("end", snapshot(-1, 6, {{"state", "MATCH_END"}, {"winner", 2},
                                                       {"finish_order", QJsonArray{0, 1, 3}},
                                                       {"eliminated_round", QJsonArray{2, 4, -1, 6}},
                                                       {"lives", QJsonArray{0, 0, 1, 0}}})));
    ASSERT_EQ(ui->mode, "over");
    for (int i = 0; i < 30; ++i) {
        step(0.05);
        paint();
    }
    const QImage img = window->grab().toImage();
    save(img, QStringLiteral("sheet_online_people"));
    EXPECT_TRUE(kept().matches(img, QStringLiteral("sheet_online_people")));
    // The rows' lines at their own size, where one word more or less shows.
    test_render::KeptPicture rows{QStringLiteral(VELDOR_DESK_REFERENCES)};
    const QRect lines(1090, 560, 440, 260);
    rows.size = lines.size();
    EXPECT_TRUE(rows.matches(img.copy(lines), QStringLiteral("sheet_online_people_rows")));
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

// The intro's turned faces the warm-up kept (face one frame, texts the next) are the very
// pixels of faces made at once while the intro draws, whether their margined copies were made
// in bands between frames or on the art's workers.
TEST_F(DeskDrawn, TheIntroFromWarmedFacesIsTheIntroDrawnCold)
{
    for (const bool workers : {false, true}) {
        SCOPED_TRACE(workers ? "copies from the workers" : "copies in bands");
        ui_kit::CrispTex::clear_cache();
        make({1920, 1080});
        xeque::DeskState& st = xeque::DeskState::of(*ui->view);
        paint();
        ui->seed_override = 5;
        ui->start_game();
        ASSERT_TRUE(step_until([&st] { return !st.warm_pending; }, 1.0));
        // The workers' copies are in before their jobs come, or are taken away for the bands.
        ui->art.wait_idle();
        const QStringList made = ui->art.made_untaken().filter(QStringLiteral("warm "));
        EXPECT_EQ(made.size(), 4);
        if (!workers)
            for (const QString& key : made) ui->art.take_made(key);
        ASSERT_TRUE(step_until([&st] { return st.warm_done; }, 3.0));
        ASSERT_TRUE(st.turned_untexted.isEmpty());
        EXPECT_TRUE(ui->art.made_untaken().filter(QStringLiteral("warm ")).isEmpty());
        const auto turned = [&st] {
            int n = 0;
            for (auto it = st.faces.cbegin(); it != st.faces.cend(); ++it) n += it.key().startsWith(QLatin1String("turned|"));
            return n;
        };
        EXPECT_EQ(turned(), 4);
        ASSERT_GE(ui->intro_anim, 0);
        const QImage warmed = render([](DrawContext& ctx) { xeque::draw_intro(ctx); });
        // The cards at rest are kept too, made from the turned faces: both go, and the copies
        // they were made from.
        st.faces.clear();
        st.settled_faces.clear();
        ui_kit::CrispTex::clear_cache();
        const QImage cold = render([](DrawContext& ctx) { xeque::draw_intro(ctx); });
        EXPECT_GT(turned(), 0);
        EXPECT_TRUE(warmed == cold);
        TearDown();
        SetUp();
    }
}

// Between the frame that keeps an intro face without its texts and the frame that draws them,
// the warm-up makes the face's outlined name a share a frame: the texts' frame finds it made.
TEST_F(DeskDrawn, TheWarmUpMakesTheIntroFacesNamesBeforeTheirTexts)
{
    ui_kit::CrispTex::clear_cache();
    ui_kit::OutlinedText::clear();
    make({1920, 1080});
    xeque::DeskState& st = xeque::DeskState::of(*ui->view);
    paint();
    ui->seed_override = 5;
    ui->start_game();
    const auto turned = [&st] {
        int n = 0;
        for (auto it = st.faces.cbegin(); it != st.faces.cend(); ++it) n += it.key().startsWith(QLatin1String("turned|"));
        return n;
    };
    int faces = 0, frame = 0, untexted_at = -1;
    qint64 drawn_untexted = 0;
    for (; frame < 60 * 8 && !st.warm_done; ++frame) {
        const int before = turned();
        const bool was_untexted = !st.turned_untexted.isEmpty();
        const qint64 drawn = ui_kit::OutlinedText::drawn();
        step(0.01);
        if (!was_untexted && !st.turned_untexted.isEmpty()) {
            untexted_at = frame;
            drawn_untexted = ui_kit::OutlinedText::drawn();
        }
        if (turned() > before) {
            SCOPED_TRACE(faces);
            ASSERT_GE(untexted_at, 0);
            EXPECT_EQ(frame - untexted_at, xeque::WARM_OUTLINE_STEPS + 1);
            // The name alone, its outline spread over those frames.
            EXPECT_EQ(drawn - drawn_untexted, 1);
            untexted_at = -1;
            ++faces;
        }
    }
    EXPECT_EQ(faces, 4);
}

// After its list and the intro's outlined texts the warm-up keeps the intro joker's rings at
// every step of their breath, each made over a few frames, and the intro's frames find them
// all kept: one made anew costs a few milliseconds.
TEST_F(DeskDrawn, TheWarmUpKeepsEveryBreathOfTheIntroRings)
{
    for (const QSize size : {QSize(1920, 1080), QSize(2560, 1440)}) {
        SCOPED_TRACE(size.width());
        make(size);
        xeque::DeskState& st = xeque::DeskState::of(*ui->view);
        paint();
        ui->seed_override = 5;
        ui->start_game();
        ASSERT_TRUE(step_until([&st] { return st.warm_done; }, 3.0));
        const double k = ui->layout.k;
        const double w = xeque::INTRO_CARD_W, h = w * 1.4;
        const int steps = xeque::DeskState::intro_ring_steps(k);
        ASSERT_GT(steps, 13);
        // First the intro's outlined texts, a share of each a frame, then the rings.
        const std::size_t texts = xeque::intro_texts(ui->view->draw(), false).size();
        EXPECT_EQ(texts, 6u);
        step(0.01 * double(texts * xeque::WARM_TEXT_STEPS +
                           std::size_t(steps * xeque::DeskState::INTRO_RING_PARTS)));
        for (int s = 0; s < steps; ++s) EXPECT_TRUE(st.has_intro_rings(w, h, s, k)) << s;
        std::vector<qint64> kept_keys;
        for (int s = 0; s < steps; ++s) kept_keys.push_back(st.intro_rings_at_step(w, h, s, k).cacheKey());
        ASSERT_TRUE(step_until([this] { return ui->intro_anim >= 0.5; }, 10));
        for (int i = 0; i < 150 && ui->intro_anim >= 0; ++i) {
            step(1.0 / 60);
            paint();
        }
        for (int s = 0; s < steps; ++s) EXPECT_EQ(st.intro_rings_at_step(w, h, s, k).cacheKey(), kept_keys[std::size_t(s)]) << s;
        TearDown();
        SetUp();
    }
}

// The warm-up makes the intro's outlined texts during the countdown, a share a frame, so the
// intro finds them all made when it begins: the title alone takes longer than a frame has.
TEST_F(DeskDrawn, TheIntroFindsItsTextsMadeDuringTheCountdown)
{
    qputenv("VELDOR_COUNTDOWN", "1");
    ui_kit::OutlinedText::clear();
    make({1920, 1080});
    ui->seed_override = 5;
    ui->start_game();
    ASSERT_TRUE(ui->countdown_running());
    for (int i = 0; i < 60 * 8 && ui->intro_anim <= 0; ++i) {
        host.clock.step(1.0 / 60);
        paint();
    }
    ASSERT_GT(ui->intro_anim, 0);
    const double k = ui->layout.k;
    const auto texts = xeque::intro_texts(ui->view->draw(), false);
    ASSERT_EQ(texts.size(), 6u);
    for (const auto& t : texts) {
        SCOPED_TRACE(t.text.toStdString());
        // Kept already: asking again makes nothing.
        const qint64 before = ui_kit::OutlinedText::drawn();
        EXPECT_TRUE(t.sprite ? ui_kit::OutlinedText::warm(t.text, t.look, k, 1, 1, 1)
                             : ui_kit::OutlinedText::warm(t.text, t.look, ui->view->devicePixelRatioF(), k, k, 1));
        EXPECT_EQ(ui_kit::OutlinedText::drawn(), before);
    }
    // And the intro's first frame draws its title from there.
    const qint64 before = ui_kit::OutlinedText::drawn();
    paint();
    EXPECT_EQ(ui_kit::OutlinedText::drawn(), before);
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

// The warm-up waits for the first frame on screen, then works off one copy per frame on the
// tutorial page, the desktop faces last, and the table's first frames then find the hand's
// faces made.
TEST_F(DeskDrawn, ArtWarmsOneCopyPerFrameOnTheTutorialPage)
{
    ui_kit::CrispTex::clear_cache();
    make({1920, 1080});
    xeque::DeskState& st = xeque::DeskState::of(*ui->view);
    step(0.03);  // ticks before anything is drawn
    EXPECT_TRUE(st.warm.empty());
    EXPECT_EQ(ui_kit::CrispTex::count(), 0);
    paint();
    // The ticks after the drawing read the list's pictures one a frame, then make the list.
    ASSERT_TRUE(step_until([&st] { return !st.warm_pending; }, 0.3));
    const std::size_t total = st.warm.size();
    EXPECT_EQ(st.warm_next, 0u);
    ASSERT_GT(total, 20u);
    EXPECT_TRUE(st.warm.front().vignette);
    EXPECT_TRUE(st.warm.back().what.startsWith(QLatin1String("face:peao")));
    step(0.05);  // five frames
    EXPECT_EQ(st.warm_next, 5u);
    // A copy with a margin takes a frame for its source, one a band, and more for its turned
    // face's silhouette, the kept face, that face's outlines and its texts; every other copy
    // but the deal's backs one frame a band.
    const auto banded = std::count_if(st.warm.begin(), st.warm.end(), [](const auto& j) { return j.pad > 0; });
    EXPECT_EQ(banded, 4);
    const auto plain = std::count_if(st.warm.begin(), st.warm.end(), [](const auto& j) {
        return j.pad == 0 && !j.vignette && j.what != QLatin1String("verso");
    });
    EXPECT_GE(plain, 16);
    std::size_t plain_bands = 0;
    for (const auto& j : st.warm)
        if (j.what.startsWith(QLatin1String("face:")))
            plain_bands += std::size_t(xeque::warm_face_bands(j.px) - 1);
        else if (j.pad == 0 && !j.vignette && j.what != QLatin1String("verso"))
            plain_bands += std::size_t(xeque::WARM_BANDS - 1);
    step(0.01 * double(total + std::size_t(banded) * (xeque::WARM_TURNED_FRAMES - 1) + plain_bands));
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

// The window as the frames leave it: each frame repaints the region the view asks for, over
// what the frames before left; on the player's turn, so the hand bobs and the timer runs.
struct Screen {
    xeque::XequeView& view;
    QImage shown;
    double repainted = 0;  // share of the window the last frame repainted

    explicit Screen(xeque::XequeView& v) : view(v), shown(v.size(), QImage::Format_RGB32) { frame(v.rect()); }
    void frame(QRegion r = {})
    {
        if (r.isEmpty()) r = view.frame_region();
        repainted = 0;
        for (const QRect& rect : r) repainted += double(rect.width()) * rect.height();
        repainted /= double(view.width()) * view.height();
        QPainter p(&shown);
        // Rendering puts the region's corner at the offset: there, as a paint event would.
        view.render(&p, r.boundingRect().topLeft(), r, QWidget::DrawChildren);
    }
    // Share of pixels that differ from a whole drawing of the same moment.
    double stale() const
    {
        QImage whole(view.size(), QImage::Format_RGB32);
        QPainter p(&whole);
        view.render(&p, QPoint(), QRegion(view.rect()), QWidget::DrawChildren);
        p.end();
        qint64 off = 0;
        for (int y = 0; y < whole.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
            for (int x = 0; x < whole.width(); ++x) {
                const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                        std::abs(qBlue(a[x]) - qBlue(b[x]))});
                if (d > 8) ++off;
            }
        }
        return double(off) / (double(whole.width()) * whole.height());
    }
};

// A card flying to the pile, then landing, then still frames: while only the flight and the
// self-moving parts change, frames repaint a small part of the window, and what they leave
// is what a whole drawing shows (no trail of the card, no stale hand or timer).
TEST_F(DeskDrawn, FramesRepaintOnlyWhatMovesAndLeaveNoTrail)
{
    make({1920, 1080});
    ASSERT_TRUE(start_to_player_turn(4));
    // The last bot's cards land first.
    ASSERT_TRUE(step_until([this] { return ui->fly.empty(); }, 5));
    ASSERT_TRUE(player_may_act());
    for (int i = 0; i < 30; ++i) paint();
    Screen screen(*ui->view);
    ui->fly = {{1, 0, 2}};
    screen.frame();
    EXPECT_DOUBLE_EQ(screen.repainted, 1.0) << "a flight that starts changes the pile";
    int frames = 0;
    double most = 0;
    // Frames of a busy machine, so each one moves the cards well clear of where they were.
    while (!ui->fly.empty() && frames < 200) {
        step(0.1, 0.1);
        if (ui->fly.empty()) break;
        screen.frame();
        most = std::max(most, screen.repainted);
        if (++frames == 5) EXPECT_LT(screen.stale(), 1e-4) << "mid-flight";
    }
    ASSERT_GT(frames, 5);
    EXPECT_LT(most, 0.3) << "frames in flight repaint around the cards and the moving parts";
    screen.frame();
    EXPECT_DOUBLE_EQ(screen.repainted, 1.0) << "the landing changes the pile";
    for (int i = 0; i < 40; ++i) {
        step(1.0 / 60, 1.0 / 60);
        screen.frame();
        EXPECT_LT(screen.repainted, 0.3);
    }
    EXPECT_LT(screen.stale(), 1e-4) << "after still frames";
}

// At an online table each plate carries its seat's voice glyph over the portrait, for the seats
// in the voice channel only, and a still frame repaints it (its speaking rings move).
TEST_F(DeskDrawn, PlatesShowTheSeatsInTheVoiceAtAnOnlineTable)
{
    make({1920, 1080});
    ASSERT_TRUE(start_to_player_turn(4));
    ASSERT_TRUE(step_until([this] { return ui->fly.empty(); }, 5));
    ui->online = true;
    for (int i = 0; i < 30; ++i) paint();
    const QImage without = ui->view->grab().toImage();
    // The host tells who is in the channel: seat 1 speaks, seat 2 is silenced, seat 3 is out.
    host.voice.seats = {{{true, false, false}, {true, true, false}, {true, false, true}, {false, false, false}}};
    paint();
    const QImage with = ui->view->grab().toImage();
    save(with, QStringLiteral("voice_plates_1920x1080"));
    // The portraits at 1920 x 1080 (one pixel per design unit), grown by the glyph's reach.
    const std::array<QRect, 4> portraits = {QRect(49, 901, 105, 105), QRect(472, 338, 86, 86),
                                            QRect(828, 17, 82, 82), QRect(1363, 338, 86, 86)};
    const std::array<bool, 4> in_voice = {true, true, true, false};
    for (int seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE(seat);
        const QRect area = portraits[std::size_t(seat)].adjusted(-20, -12, 12, 12);
        EXPECT_EQ(without.copy(area) != with.copy(area), in_voice[std::size_t(seat)]);
    }
    for (int seat = 0; seat < 3; ++seat)
        EXPECT_TRUE(ui->view->still_region().contains(portraits[std::size_t(seat)].center())) << seat;
    EXPECT_FALSE(ui->view->still_region().contains(portraits[3].center()));
}

// Which windows get the desktop-art table.
TEST_F(DeskDrawn, TheDesktopRuleByWindowShape)
{
    const struct {
        QSize window;
        bool phone;
        const char* layout;
    } cases[] = {
        {{1000, 1150}, false, "desktop"},  // exactly 1.15 times as tall: not portrait
        {{1000, 1151}, false, "portrait"},
        {{1940, 1000}, true, "desktop"},   // a phone at 1.94
        {{1950, 1000}, true, "landscape"},
        {{3000, 1000}, false, "desktop"},  // without the phone layout, however wide
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        host.phone = c.phone;
        make(c.window);
        EXPECT_EQ(ui->layout.name, QString::fromLatin1(c.layout));
        EXPECT_EQ(xeque::desk(*ui), QLatin1String(c.layout) == QLatin1String("desktop"));
        TearDown();
        SetUp();
    }
}

TEST_F(DeskDrawn, HandLayoutStepsAndPlaces)
{
    make({1920, 1080});
    ASSERT_TRUE(start_to_player_turn(4));
    ui->selected.clear();
    const struct {
        int n;
        double step;
    } cases[] = {{1, 0}, {2, 164.9}, {4, 164.9}, {5, 162.5}};
    for (const auto& c : cases) {
        const auto places = xeque::DeskPieces::hand_layout(*ui, c.n);
        ASSERT_EQ(int(places.size()), c.n);
        if (c.n == 1) EXPECT_DOUBLE_EQ(places[0].c.x(), 960);
        for (int i = 1; i < c.n; ++i) EXPECT_NEAR(places[i].c.x() - places[i - 1].c.x(), c.step, 1e-9) << c.n;
        // A slight arc: the outer cards lower.
        EXPECT_GE(places.back().c.y(), places[c.n / 2].c.y());
        for (const auto& hc : places) EXPECT_DOUBLE_EQ(hc.rot, 0);
    }
    ui->selected = {2};
    EXPECT_DOUBLE_EQ(xeque::DeskPieces::hand_layout(*ui, 5)[2].c.y(), 922 - 30);
}

// The play and XEQUE buttons register what the player may do now, and nothing in a phase.
TEST_F(DeskDrawn, ButtonsRegisterTheirHitsOnlyWhenTheyAct)
{
    make({1920, 1080});
    ASSERT_TRUE(start_to_player_turn(4));
    ui->selected.clear();
    paint();
    QStringList now = ids();
    EXPECT_TRUE(now.contains("play_empty"));
    EXPECT_FALSE(now.contains("play"));
    ui->toggle_card(0);
    paint();
    EXPECT_TRUE(ids().contains("play"));
    ASSERT_TRUE(ui->can_human_challenge());
    ui->pressed_id = QStringLiteral("xeque");
    paint();
    // Pressed, the art moves; its hit stays on the whole unmoved rectangle.
    const QRect hit = ui->hit_screen_rect(QStringLiteral("xeque"));
    const QRectF r = *ui->view->L().xeque_rect;
    EXPECT_NEAR(hit.width(), r.width() * ui->layout.k, 2);
    EXPECT_NEAR(hit.top(), ui->layout.origin.y() + r.top() * ui->layout.k, 2);
    ui->pressed_id.clear();
    ui->phase = QStringLiteral("reveal");
    paint();
    EXPECT_FALSE(ids().contains("xeque"));
    EXPECT_FALSE(ids().contains("card_0"));
    ui->phase.clear();
}

// The low-time warning starts at 8,000 ms: a red outline pulses around the banner.
TEST_F(DeskDrawn, TurnTimerWarnsFromEightSecondsDown)
{
    make({1920, 1080});
    ASSERT_TRUE(start_to_player_turn(4));
    const QRectF r = ui->view->L().turn;
    const auto red_around = [&](int left_ms) {
        ui->turn_left_ms = left_ms;
        ui->t = 0.125;  // the pulse near its height
        const QImage img = render([](DrawContext& ctx) { xeque::DeskPieces::turn_banner(ctx); });
        int red = 0;
        for (int x = int(r.left()) - 8; x < int(r.right()) + 8; ++x) {
            const QColor c = img.pixelColor(x, int(r.top()) - 7);
            if (c.red() > c.green() + 20 && c.red() > 40) ++red;
        }
        return red;
    };
    EXPECT_GT(red_around(8000), 100);
    EXPECT_EQ(red_around(8001), 0);
}

// A face under 140 pixels is the tiny one; a squeezed face (mid-flip) shows no texts.
TEST_F(DeskDrawn, CardFaceTextsByWidthAndSqueeze)
{
    make({1920, 1080});
    const auto light_in = [&](double w, double squash, QRectF field) {
        const QPointF c(400, 400);
        const QImage img = render([&](DrawContext& ctx) {
            xeque::card_face(ctx, QStringLiteral("rei"), c, w, 0, Qt::white, squash);
        });
        const double u = w / 720;
        const QPointF top_left = c - QPointF(w / 2, 0.7 * w);
        int n = 0;
        for (int y = int(field.top() * u); y < int(field.bottom() * u); ++y)
            for (int x = int(field.left() * u * squash); x < int(field.right() * u * squash); ++x) {
                const QColor p = img.pixelColor(int(top_left.x() + (w - w * squash) / 2) + x, int(top_left.y()) + y);
                if (p.red() > 215 && p.green() > 205 && p.blue() > 180) ++n;
            }
        return n;
    };
    const QRectF deck_corner(590, 70, 80, 70), name_band(80, 750, 560, 90);
    // Copies are made 4 pixels apart: 136 is the widest tiny face.
    EXPECT_EQ(light_in(136, 1, deck_corner), 0);
    EXPECT_GT(light_in(140, 1, deck_corner), 0);
    EXPECT_GT(light_in(300, 0.97, name_band), 20);
    EXPECT_EQ(light_in(300, 0.96, name_band), 0);
}

// A face too small for its word and corner texts (at 1280 x 720 and on the phone's target
// card) keeps every name inside its banner, and shows no empty "DE 20" box.
TEST_F(DeskDrawn, TinyFacesKeepTheirNamesOnTheBannerAndNoEmptyBox)
{
    make({1920, 1080});
    const QPointF c(400, 400);
    for (const char* kind : {"rei", "rainha", "cavalo", "peao"}) {
        for (const double w : {64.0, 88.0, 112.0, 136.0}) {
            SCOPED_TRACE(std::string(kind) + " " + std::to_string(int(w)));
            const QImage img = render([&](DrawContext& ctx) {
                xeque::card_face(ctx, QString::fromLatin1(kind), c, w, 0, Qt::white, 1);
            });
            const double u = w / 720;
            const QPointF top_left = c - QPointF(w / 2, 0.7 * w);
            // Pixels of the name's cream, and of the gold of a box's edge, in a field of the face.
            const auto count = [&](QRectF field, bool gold) {
                int n = 0;
                for (int y = int(std::ceil(field.top() * u)); y < int(field.bottom() * u); ++y)
                    for (int x = int(std::ceil(field.left() * u)); x < int(field.right() * u); ++x) {
                        const QColor p = img.pixelColor(int(top_left.x()) + x, int(top_left.y()) + y);
                        n += gold ? (p.red() > 150 && p.green() > 100 && p.blue() < 90 && p.red() > p.blue() + 80)
                                  : (p.red() > 215 && p.green() > 205 && p.blue() > 180);
                    }
                return n;
            };
            EXPECT_GT(count(QRectF(80, 750, 560, 92), false), 0) << "a name";
            EXPECT_EQ(count(QRectF(40, 862, 640, 34), false), 0) << "the name runs under its banner";
            EXPECT_EQ(count(QRectF(28, 742, 40, 108), false) + count(QRectF(652, 742, 40, 108), false), 0)
                << "the name runs past its banner";
            EXPECT_EQ(count(QRectF(580, 66, 98, 76), true), 0) << "an empty box";
        }
    }
    // The hand and the target's card at 1280 x 720, the whole window as it shows them.
    TearDown();
    SetUp();
    make({1280, 720});
    ASSERT_TRUE(start_to_player_turn(7));
    for (int i = 0; i < 20; ++i) {
        step(0.02);
        paint();
    }
    const QImage shown = window->grab().toImage();
    save(shown, QStringLiteral("tiny_faces_1280x720"));
    EXPECT_TRUE(kept().matches(shown, QStringLiteral("tiny_faces_1280x720")));
}

}  // namespace

