/*
 * Drives the ranked match widgets and the standings store directly and compares what they report
 * or paint with fixed expectations. Time is fed in by hand, as an argument, through advance() or
 * through a replaced now_ms, so timed behaviour can be checked at chosen instants. The draw tests
 * share a fixture that writes the controller's fields and then calls sync(), which brings the
 * button, the banner and the toast in line with them. Positions derive from the board rectangle
 * and the resign button, so both are set before the first layout. The pause test changes the
 * process environment and has to clear it again.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>

#include "ranked/clock_view.h"
#include "ranked/draw_rematch_ui.h"
#include "ranked/end_pause.h"
#include "ranked/progression.h"
#include "ranked/promotion_art.h"
#include "ranked/promotion_modal.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "ui_kit/outline_label.h"

namespace {

// Two conditions choose the look: whether the clock runs and whether it is low. The low limit is
// exclusive, so 30000 ms still looks normal and 29999 ms is low. A stopped low clock keeps the
// dark idle panel and only its text turns reddish.
TEST(ClockView, LooksFollowRunningAndLowAndAreRebuiltOnlyOnChange)
{
    ranked::ClockView v;
    v.resize(160, 48);
    const struct {
        qint64 ms;
        bool running;
        QColor fill, text;
    } cases[] = {
        {60000, false, QColor(0x0c, 0x10, 0x1a, 224), QColor(0xb9, 0xb0, 0x8f)},
        {60000, true, QColor(0x18, 0x2a, 0x4e), QColor(0xff, 0xf1, 0xc4)},
        {29999, true, QColor(0x4a, 0x14, 0x10), QColor(0xff, 0xb3, 0xa1)},
        {29999, false, QColor(0x0c, 0x10, 0x1a, 224), QColor(0xff, 0x9d, 0x86)},
        {30000, false, QColor(0x0c, 0x10, 0x1a, 224), QColor(0xb9, 0xb0, 0x8f)},
    };
    // All rows run on the same widget, so each call must also undo the look left by the row
    // before.
    for (const auto& c : cases) {
        v.show_time(c.ms, c.running);
        EXPECT_EQ(v.panel_fill(), c.fill) << c.ms << c.running;
        EXPECT_EQ(v.text_color(), c.text) << c.ms << c.running;
    }
    v.show_time(29999, false);
    // The display rounds up to whole seconds: 29999 ms reads 00:30, not 00:29.
    EXPECT_EQ(v.text(), "00:30");
    // Every frame the same state: no restyle.
    const int before = v.restyles();
    // The time falls from 29000 to 28536 ms, so the clock stays low and stopped throughout.
    // Restyles count changes of look, not new times.
    for (int i = 0; i < 30; ++i) v.show_time(29000 - i * 16, false);
    EXPECT_EQ(v.restyles(), before);
    // Bare: no panel, bare colours; twice is once.
    v.show_time(60000, true);
    v.set_bare(true);
    // Taken after the first switch to bare, so that one legitimate restyle is not held against the
    // repeated call.
    const int bare_restyles = v.restyles();
    v.set_bare(true);
    EXPECT_EQ(v.restyles(), bare_restyles);
    EXPECT_EQ(v.panel_fill(), QColor(Qt::transparent));
    EXPECT_EQ(v.text_color(), QColor(0xff, 0xe9, 0xa8));
    // The clock is still running here, yet bare mode forces the glow to zero.
    EXPECT_EQ(v.glow_opacity(), 0.0);
    v.set_bare(false);
    // The running look returns without another show_time(), so the view must remember its state
    // while bare.
    EXPECT_EQ(v.panel_fill(), QColor(0x18, 0x2a, 0x4e));
    // The glow pulses between 0.15 and 0.40 while running.
    for (int i = 0; i < 60; ++i) {
        // Sixty steps of 1/30 s cover two seconds of the pulse. The 1e-9 slack only absorbs
        // floating-point error at the two ends.
        v.advance(1.0 / 30);
        EXPECT_GE(v.glow_opacity(), 0.15 - 1e-9);
        EXPECT_LE(v.glow_opacity(), 0.40 + 1e-9);
    }
    QImage img(v.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is cleared before rendering.
    img.fill(Qt::transparent);
    v.render(&img);
    // The sample lies 20 px from the right edge and 9 px from the top. rgb() reports full opacity
    // on both sides, so the comparison covers colour only.
    EXPECT_EQ(img.pixelColor(140, 9).rgb(), QColor(0x18, 0x2a, 0x4e).rgb());  // the running panel
}

class DrawControlsTest : public ::testing::Test {
protected:
    QWidget screen;
    ranked::RankedController controller;
    ranked::RankedUi* ui = nullptr;
    ranked::DrawRematchUi* draw = nullptr;
    QPushButton* resign = nullptr;
    // The fixture's clock in milliseconds. Tests advance it by hand and then call sync() to make
    // the widgets notice.
    qint64 now = 1000;

    // The order matters: the resign button has its geometry and is registered in ui before the
    // draw controls are built, because the draw button is placed relative to it. The screen is
    // shown because a Qt child reports isVisible() only when its ancestors are visible too.
    void SetUp() override
    {
        screen.resize(1280, 720);
        ui = new ranked::RankedUi(&screen);
        ui->setup(nullptr, &controller);
        ui->resize(1280, 720);
        ui->hud->setGeometry(0, 0, 1280, 720);
        ui->hud->show();
        resign = new QPushButton(ui->hud);
        resign->setGeometry(900, 640, 200, 58);
        ui->resign_button = resign;
        draw = new ranked::DrawRematchUi(ui);
        // Captures the fixture, so later changes to now are seen at the next call.
        draw->now_ms = [this] { return now; };
        draw->setup(ui, &controller);
        screen.show();
        draw->layout(QRectF(280, 40, 640, 640), false);
    }
    // Puts the controller into a given match state without emitting any signal; the closing sync()
    // is what makes the controls read it. The offer holds the colour of the side that made it, so
    // with me as 'w' an offer of "b" is the opponent's.
    void set(const QString& kind, const QString& status, int ply, int min_ply, const QString& offer,
             char me = 'w')
    {
        controller.kind = kind;
        controller.match_id = "m1";
        controller.status = status;
        controller.rules.ply = ply;
        controller.draw_min_ply = min_ply;
        controller.draw_offer = offer;
        controller.human_color = me;
        draw->sync();
    }
};

// The ply threshold is inclusive: with a minimum of 20, ply 12 leaves the button disabled and ply
// 20 enables it. Any open offer disables it as well, but only the opponent's brings up the banner.
// On a phone the button stays hidden and the banner still appears.
TEST_F(DrawControlsTest, ButtonBannerAndToastFollowTheMatch)
{
    const struct {
        const char* name;
        const char* kind;
        const char* status;
        int ply;
        const char* offer;
        bool mobile, button, enabled, banner;
        QString caption, hint;
    } cases[] = {
        {"ranked before the threshold", "ranked", "playing", 12, "", false, true, false, false, "EMPATE", ranked::DrawRematchUi::RANKED_HINT},
        {"ranked after it", "ranked", "playing", 20, "", false, true, true, false, "EMPATE", ranked::DrawRematchUi::OFFER_HINT},
        {"casual early", "casual", "playing", 1, "", false, true, false, false, "EMPATE", ranked::DrawRematchUi::OFFER_HINT},
        {"own offer open", "ranked", "playing", 24, "w", false, true, false, false, "EMPATE OFERECIDO", ranked::DrawRematchUi::OFFER_HINT},
        {"opponent's offer", "ranked", "playing", 24, "b", false, true, false, true, "EMPATE", ranked::DrawRematchUi::OFFER_HINT},
        {"starting", "ranked", "starting", 0, "", false, false, false, false, "", ""},
        {"finished", "ranked", "finished", 30, "", false, false, false, false, "", ""},
        {"phone: banner only", "casual", "playing", 24, "b", true, false, false, true, "", ""},
    };
    for (const auto& c : cases) {
        // Comes before set(), whose sync() then works with the right mobile flag.
        draw->layout(QRectF(280, 40, 640, 640), c.mobile);
        set(c.kind, c.status, c.ply, 20, c.offer);
        EXPECT_EQ(draw->draw_button()->isVisible(), c.button) << c.name;
        EXPECT_EQ(draw->banner()->isVisible(), c.banner) << c.name;
        // Rows with a hidden button leave the enabled, caption and hint columns without meaning,
        // so they are not compared.
        if (!c.button) continue;
        EXPECT_EQ(draw->draw_button()->isEnabled(), c.enabled) << c.name;
        EXPECT_EQ(draw->draw_button()->caption->text(), c.caption) << c.name;
        EXPECT_EQ(draw->draw_button()->toolTip(), c.hint) << c.name;
        // Beside the resign button, same size, 12 px apart.
        EXPECT_EQ(draw->draw_button()->geometry(), QRect(900 - 12 - 200, 640, 200, 58)) << c.name;
    }
    // The banner names the opponent in capitals, as plain text, and sits on the board.
    draw->layout(QRectF(280, 40, 640, 640), false);
    controller.opponent = {{"nickname", "<b>Zé</b>"}};
    set("ranked", "playing", 24, 20, "b");
    // The tags are upper-cased along with the name and appear literally, because a plain-text
    // label does not interpret markup.
    EXPECT_EQ(draw->banner_title()->text(), "<B>ZÉ</B> OFERECE EMPATE");
    EXPECT_EQ(draw->banner_title()->textFormat(), Qt::PlainText);
    // 640 * 0.78 is 499.2, cut to 499. Each button gets half of what remains after 58 px, (499.2 -
    // 58) / 2 = 220.6, cut to 220, which is below the 260 cap.
    EXPECT_EQ(draw->banner()->width(), int(640 * 0.78));
    EXPECT_EQ(draw->accept_button()->width(), int(std::min(260.0, (640 * 0.78 - 58) / 2)));
    // The centre sits 30 % down the board, at 40 + 192 = 232. The tolerance of 2 allows for
    // whole-pixel geometry.
    EXPECT_NEAR(draw->banner()->geometry().center().y(), 40 + 640 * 0.3, 2);
    // A bot game shown on this screen: nothing at all.
    ranked::RankedController other;
    ranked::RankedUi bot_ui;
    bot_ui.setup(nullptr, &other);
    bot_ui.hud->show();
    ranked::DrawRematchUi bot_draw(&bot_ui);
    // The screen shows the other controller while the draw controls listen to the fixture's, whose
    // opponent offer is still open. That mismatch must keep both the button and the banner hidden.
    bot_draw.setup(&bot_ui, &controller);
    EXPECT_FALSE(bot_draw.draw_button()->isVisible());
    EXPECT_FALSE(bot_draw.banner()->isVisible());
}

// A toast raised at 1000 ms is still up at 4499 and gone at 4501. It expires by the injected
// clock, checked in sync().
TEST_F(DrawControlsTest, ToastsSayWhatHappenedForThreeAndAHalfSeconds)
{
    set("casual", "playing", 10, 2, "");
    emit controller.draw_declined();
    EXPECT_TRUE(draw->toast()->isVisible());
    EXPECT_EQ(draw->toast()->text(), "O adversário recusou o empate.");
    now += 3499;
    draw->sync();
    EXPECT_TRUE(draw->toast()->isVisible());
    now += 2;
    draw->sync();
    EXPECT_FALSE(draw->toast()->isVisible());
    // Our own offer, reflected by the server's state.
    controller.draw_offer = "w";
    emit controller.draw_changed();
    EXPECT_EQ(draw->toast()->text(), "Empate oferecido. Aguardando o adversário…");
    // The opponent's banner hides the toast.
    set("casual", "playing", 10, 2, "b");
    // The clock has not moved since the toast appeared, so the banner hides it, not its expiry.
    EXPECT_FALSE(draw->toast()->isVisible());
    // Pressing the buttons asks the controller (which has no link here: nothing breaks).
    draw->accept_button()->click();
    draw->decline_button()->click();
}

TEST_F(DrawControlsTest, OnPhonesTheBoardIsReadEveryFrameAndThePanelOffers)
{
    QRectF board(10, 200, 370, 370);
    // Captures the local rectangle by reference, so assigning to board moves the board as far as
    // the controls can tell.
    draw->board_source = [&] { return board; };
    // The rectangle passed is empty, so the geometry checked below can only come from
    // board_source.
    draw->layout({}, true);
    set("casual", "playing", 24, 2, "b");
    ASSERT_TRUE(draw->banner()->isVisible());
    EXPECT_FALSE(draw->draw_button()->isVisible());
    EXPECT_EQ(draw->banner()->width(), int(370 * 0.94));
    // The board moves (a new layout, the keyboard, a rotation): the banner follows on the
    // next frame without a new layout call.
    for (const QRectF moved : {QRectF(10, 120, 370, 370), QRectF(300, 40, 500, 500)}) {
        board = moved;
        draw->sync();
        EXPECT_NEAR(draw->banner()->geometry().center().x(), moved.center().x(), 2);
        EXPECT_NEAR(draw->banner()->geometry().center().y(), moved.top() + moved.height() * 0.3, 2);
        // Both boards stay under the 640 cap: 370 * 0.94 gives 347 and 500 * 0.94 gives 470.
        EXPECT_EQ(draw->banner()->width(), int(std::min(640.0, moved.width() * 0.94)));
    }
    // The toast too, at 12 % of the board's height.
    set("casual", "playing", 24, 2, "");
    draw->say("x");
    // The board is still the last one from the loop, so the toast is expected at 40 + 60 = 100 and
    // centred on 300 + 250 = 550.
    EXPECT_NEAR(draw->toast()->y(), 40 + 500 * 0.12, 1);
    EXPECT_NEAR(draw->toast()->geometry().center().x(), 550, 2);

    // The panel's draw press: shown only while playing; its caption follows the own offer.
    const struct {
        const char* kind;
        const char* status;
        int ply;
        const char* offer;
        bool shown;
        const char* caption;
        bool notice;  // the press explains the ranked threshold
    } cases[] = {
        {"ranked", "playing", 12, "", true, "Oferecer empate", true},
        {"ranked", "playing", 12, "b", true, "Oferecer empate", false},
        {"casual", "playing", 1, "", true, "Oferecer empate", false},
        {"ranked", "playing", 24, "w", true, "Empate oferecido", false},
        {"ranked", "starting", 0, "", false, "Oferecer empate", false},
        {"casual", "finished", 30, "", false, "Oferecer empate", false},
    };
    for (const auto& c : cases) {
        set(c.kind, c.status, c.ply, 20, c.offer);
        // Clears the deadline of any earlier toast. Without this the notice from a previous row
        // could pass for the answer to this press.
        draw->toast_until = 0;
        EXPECT_EQ(draw->phone_offer_shown(), c.shown) << c.kind << c.ply << c.offer;
        EXPECT_EQ(draw->phone_caption(), QString::fromUtf8(c.caption)) << c.kind << c.ply << c.offer;
        draw->phone_offer();
        // Both parts are needed: the label may still hold an old text, and a new deadline could
        // belong to another message.
        const bool told = draw->toast_until > 0 &&
                          draw->toast()->text() == ranked::DrawRematchUi::PHONE_RANKED_NOTICE;
        EXPECT_EQ(told, c.notice) << c.kind << c.ply << c.offer;
    }
}

// League numbers outside the table are clamped: -4 reads as Madeira and 14 as Challenger. Missing
// parts of the outcome line vanish together with their separators, a gain carries a plus sign
// while zero does not, and "saved" set to false replaces the PL change altogether.
TEST(PromotionModal, TextsAndTheBarAtFixedFrameSteps)
{
    ranked::PromotionModal m;
    m.resize(1672, 941);
    const struct {
        QJsonObject result;
        QString title, change, outcome, pl;
    } cases[] = {
        {{{"league_before", 0}, {"league_after", 1}, {"outcome", "win"}, {"mode_name", "RÁPIDA"}, {"reason_text", "Xeque-mate"}, {"pl_change", 12}, {"pl_after", 7}},
         "FERRO", "De Madeira para Ferro", "Vitória  ·  RÁPIDA  ·  Xeque-mate", "+12 PL"},
        {{{"league_before", 3}, {"league_after", 4}, {"outcome", "draw"}, {"pl_change", 0}, {"pl_after", 2}},
         "OURO", "De Prata para Ouro", "Empate", "0 PL"},
        {{{"league_before", -4}, {"league_after", 14}, {"mode_name", "NORMAL"}, {"pl_change", -3}, {"pl_after", 130}},
         "CHALLENGER", "De Madeira para Challenger", "NORMAL", "-3 PL"},
        {{{"league_before", 8}, {"league_after", 9}, {"outcome", "win"}, {"pl_change", 20}, {"pl_after", 5}, {"saved", false}},
         "GRANDE MESTRE", "De Mestre para Grande Mestre", "Vitória", "PL não salvos"},
    };
    for (const auto& c : cases) {
        m.open(c.result, true);
        EXPECT_EQ(m.league_title(), c.title);
        EXPECT_EQ(m.change_line(), c.change);
        EXPECT_EQ(m.outcome_line(), c.outcome);
        EXPECT_EQ(m.pl_text(), c.pl);
    }
    // The last but one: 130 PL fills the bar, while the text keeps the number.
    m.open(cases[2].result, false);
    EXPECT_EQ(m.bar_value(), "130 / 100 PL");
    EXPECT_EQ(m.bar_target, 100.0);
    // The second argument of open() decides this button: false here, true in the layout test.
    EXPECT_FALSE(m.analyze_button()->isVisible());
    // 40 PL a second: 2.5 s from empty to full, at 1/60 s frames.
    for (int i = 0; i < 60; ++i) m.advance(1.0 / 60);
    // Sixty frames of 1/60 s at 40 PL a second give 40, which also shows that open() started the
    // bar from zero. Ninety more add 60 and reach the target.
    EXPECT_NEAR(m.bar_now, 40.0, 1e-6);
    for (int i = 0; i < 90; ++i) m.advance(1.0 / 60);
    EXPECT_NEAR(m.bar_now, 100.0, 1e-6);
    m.advance(1.0);
    // A whole further second would add 40, so the exact match shows the bar stops at its target.
    EXPECT_EQ(m.bar_now, 100.0);
}

TEST(PromotionModal, LaysOutOverTheArtAndDrawsTheBar)
{
    QWidget screen;
    screen.resize(1672, 941);
    auto* m = new ranked::PromotionModal(&screen);
    m->resize(1672, 941);
    screen.show();
    // The spies must exist before the clicks, since they count only signals emitted after their
    // creation.
    QSignalSpy play(m, &ranked::PromotionModal::play_again), back(m, &ranked::PromotionModal::back_to_ranked);
    m->open({{"league_before", 0}, {"league_after", 1}, {"outcome", "win"}, {"pl_change", 12}, {"pl_after", 50}}, true);
    EXPECT_DOUBLE_EQ(m->k, 1.0);
    using A = ranked::PromotionArt;
    EXPECT_EQ(m->play_button()->geometry(), QRectF(A::PLAY).translated(430, (941 - A::HEIGHT) / 2.0).toRect());
    EXPECT_TRUE(m->analyze_button()->isVisible());
    EXPECT_GE(m->analyze_button()->y(), int(m->offset.y() + A::HEIGHT));
    m->play_button()->click();
    m->back_button()->click();
    EXPECT_EQ(play.count(), 1);
    EXPECT_EQ(back.count(), 1);
    // Set by hand to skip the animation. Half full puts the 25 % sample in the filled part and the
    // 75 % sample in the empty part.
    m->bar_now = 50;
    QImage img(m->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    // Leaving out the DrawChildren flag keeps child widgets out of the picture, so the samples see
    // only what the modal itself paints.
    m->render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QPointF inside = m->offset + QPointF(A::BAR.left() + A::BAR.width() * 0.25, A::BAR.center().y() + 10);
    const QPointF empty = m->offset + QPointF(A::BAR.left() + A::BAR.width() * 0.75, A::BAR.center().y() + 10);
    const QColor filled = img.pixelColor(inside.toPoint());
    EXPECT_GT(filled.red(), 150);  // gold
    EXPECT_LT(img.pixelColor(empty.toPoint()).red(), 60);
    // Portrait: the art fits the width and rises by 20 px.
    m->resize(600, 1000);
    // The modal is visible, so resize() delivers its event at once and k is already updated. The
    // art gets 600 - 8 = 592 px of width.
    EXPECT_NEAR(m->k, (600 - 8.0) / A::WIDTH, 1e-9);
}

// A missing file leaves every mode at its defaults, and an unknown mode has an empty title.
TEST(Progression, SummariesFromTheAccountAndTheOldFile)
{
    ranked::Progression p;
    p.load_local(QStringLiteral("/nonexistent/ranked_foundation.cfg"));
    EXPECT_EQ(ranked::Progression::title("blitz"), "Relâmpago");
    EXPECT_EQ(ranked::Progression::title("nenhum"), "");
    EXPECT_EQ(p.summary("blitz"),
              "3 min — Madeira · 0 / 100 PL\n0 vitórias · 0 derrotas · 0 empates\n0 partidas\nMaior liga: Madeira");
    QTemporaryDir dir;
    const QString path = dir.filePath("ranked_foundation.cfg");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The temporary stream is destroyed at the end of this statement, which flushes its text into
    // the file before close().
    QTextStream(&f) << "[rapid]\nleague=14\nlp=250\nhighest_league=3\nwins=-2\nlosses=4\n";
    f.close();
    p.load_local(path);
    const auto& s = p.standing("rapid");
    // Values from the file are forced into range: league 14 becomes 10, 250 PL becomes 100 and -2
    // wins become 0. The highest league may not lie below the current one, so the stored 3 is
    // raised to 10.
    EXPECT_EQ(s.league, 10);
    EXPECT_EQ(s.lp, 100);
    EXPECT_EQ(s.highest_league, 10);
    EXPECT_EQ(s.wins, 0);
    EXPECT_EQ(s.losses, 4);
    // The server's standing wins, read from its own keys.
    p.load_account({{"ranked_10min", QVariantMap{{"league", 2}, {"pl", 47}, {"highest_league", 3},
                                                 {"wins", 5}, {"losses", 1}, {"draws", 2}, {"matches", 8}}}});
    // The account key ranked_10min feeds the mode called normal here. The number of matches is its
    // own field, and the words stay plural even for one loss.
    EXPECT_EQ(p.summary("normal"),
              "10 min — Bronze · 47 / 100 PL\n5 vitórias · 1 derrotas · 2 empates\n8 partidas\nMaior liga: Prata");
    EXPECT_EQ(p.standing("rapid").league, 10);  // untouched by a map without it
}

// The variable is read on each call, so a change takes effect at once. Text that is not a number,
// such as abc, gives the default of 2.2 s, while a negative number is passed through unchanged.
TEST(EndPause, TheEnvironmentSetsThePause)
{
    const struct {
        const char* value;
        double secs;
    } cases[] = {{"0", 0.0}, {"1.5", 1.5}, {"abc", 2.2}, {"", 2.2}, {"-1", -1.0}};
    for (const auto& c : cases) {
        qputenv(ranked::EndPause::ENV, c.value);
        EXPECT_DOUBLE_EQ(ranked::EndPause::secs(), c.secs) << c.value;
    }
    // The environment belongs to the whole process, so the variable is removed to keep later tests
    // from inheriting the last value.
    qunsetenv(ranked::EndPause::ENV);
    EXPECT_DOUBLE_EQ(ranked::EndPause::secs(), 2.2);
}

}  // namespace
