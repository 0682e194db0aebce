// The table view's layouts, hits and zoom groups, its hand and its texts, as tables.
#include <QJsonArray>
#include <QTest>
#include <cmath>

#include "xeque/xeque_layouts.h"
#include "xeque/xeque_view_texts.h"
#include "xeque_screen_fixture.h"

namespace xeque_test {
namespace {

// --- which layout a window gets ---

struct ChoiceCase {
    // Becomes the last part of the test's name, so it must be unique in its suite and hold just
    // letters, digits or underscores.
    const char* name;
    QSize window;
    bool phone;
    const char* layout;
    double wide_extra;
    double tall_extra;
};

// XequeScreen already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LayoutChoice : public XequeScreen, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LayoutChoice, FollowsTheWindowAndThePhoneLayout)
{
    const ChoiceCase c = GetParam();
    // Set before make, which opens the screen: the layout is read straight after it, with no later
    // step that would choose again.
    host.phone = c.phone;
    make(c.window);
    EXPECT_EQ(ui->layout.name, c.layout);
    EXPECT_NEAR(ui->layout.wide_extra, c.wide_extra, 0.01);
    EXPECT_NEAR(ui->layout.tall_extra, c.tall_extra, 0.01);
}

// The cases sit on both sides of each limit. A height of exactly 1.15 times the width is still
// desktop. At 1080 wide the plain portrait table is 1920 high, so 1943 leaves 23 spare units,
// which are ignored, and 1944 leaves 24, which are used. A phone of 2400 by 900 has 450 units more
// than the 1950 of the landscape table.
INSTANTIATE_TEST_SUITE_P(
    Windows, LayoutChoice,
    ::testing::Values(ChoiceCase{"Desktop", {1920, 1080}, false, "desktop", 0, 0},
                      ChoiceCase{"ExactlyTallIsNotPortrait", {1000, 1150}, false, "desktop", 0, 0},
                      ChoiceCase{"Portrait", {1080, 1920}, false, "portrait", 0, 0},
                      ChoiceCase{"TallBy23DoesNotStretch", {1080, 1943}, false, "portrait", 0, 0},
                      ChoiceCase{"TallBy24Stretches", {1080, 1944}, false, "portrait", 0, 24},
                      ChoiceCase{"PhoneWideIsLandscape", {1950, 1000}, true, "landscape", 0, 0},
                      ChoiceCase{"WideWithoutPhoneIsDesktop", {1950, 1000}, false, "desktop", 0, 0},
                      ChoiceCase{"WiderPhoneSpreads", {2400, 900}, true, "landscape", 450, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the stretched tables ---

TEST(XequeLayouts, TallPhonesMoveEachRowByItsShare)
{
    // The plain table is the yardstick: most expectations are shifts from it, so moving a control
    // in the plain layout does not break them.
    const xeque::LayoutTable plain = xeque::plain_layout("portrait");
    const xeque::LayoutTable t = xeque::stretch_tall(plain, 200);
    // dt = min(44, 110), dm = 80, dp = 124.
    EXPECT_EQ(t.plates[1].centre, plain.plates[1].centre + QPointF(0, 44));
    // The middle of the table, with its board, turn sign, mate line and scene, moves together by
    // 80 of the 200 extra units. The player's own hand and plate move by 124, which opens the gap
    // between the rows.
    EXPECT_EQ(t.board, plain.board.translated(0, 80));
    EXPECT_EQ(t.turn, plain.turn.translated(0, 80));
    EXPECT_EQ(t.mate_line.at, plain.mate_line.at + QPointF(0, 80));
    EXPECT_EQ(t.hand.at, plain.hand.at + QPointF(0, 124));
    EXPECT_EQ(t.plates[0].rect, plain.plates[0].rect.translated(0, 124));
    EXPECT_EQ(t.scene_offset, plain.scene_offset + QPointF(0, 80));
    EXPECT_DOUBLE_EQ(t.hand.size, plain.hand.size) << "scales do not change";
    // The replaced values.
    EXPECT_EQ(t.music, QRectF(14, 58, 112, 112));
    EXPECT_EQ(t.voice_ear, QRectF(14 + 600, 58, 112, 112));
    // The field is a plain rectangle, so a button that is not wanted is parked far outside the
    // design, where no press on the table can reach it.
    EXPECT_EQ(t.full, QRectF(-900, -900, 1, 1)) << "no fullscreen button on tall phones";
    EXPECT_EQ(t.mesa, QRectF(738, 49, 332, 165));
    // 2120 is the plain height of 1920 plus the extra 200, so the play button and the xeque
    // control keep their distance from the stretched foot.
    EXPECT_EQ(t.play, QRectF(360, 2120 - 190, 704, 150));
    ASSERT_TRUE(t.xeque.has_value());
    EXPECT_EQ(t.xeque->at, QPointF(180, 2120 - 115));
    EXPECT_DOUBLE_EQ(t.xeque->size, 1.12);
    // A very tall phone moves the top row by at most 110.
    EXPECT_EQ(xeque::stretch_tall(plain, 1000).mesa.top(), 115);
}

TEST(XequeLayouts, WidePhonesKeepTheLeftColumnCentreTheMiddleAndPushTheRight)
{
    const xeque::LayoutTable plain = xeque::plain_layout("landscape");
    const xeque::LayoutTable t = xeque::spread_wide(plain, 300);
    // Of the 300 extra units the left column takes none, the middle half and the right column all.
    // Plates 1 and 2 belong to the middle, so they move by 150.
    EXPECT_EQ(t.mesa, plain.mesa) << "left column";
    EXPECT_EQ(t.plates[0].rect, plain.plates[0].rect);
    EXPECT_EQ(t.board, plain.board.translated(150, 0)) << "middle";
    EXPECT_EQ(t.plates[2].rect, plain.plates[2].rect.translated(150, 0));
    EXPECT_EQ(t.plates[1].centre, plain.plates[1].centre + QPointF(150, 0));
    EXPECT_EQ(t.hand.at, plain.hand.at + QPointF(150, 0));
    EXPECT_EQ(t.meter, plain.meter.translated(300, 0)) << "right column";
    EXPECT_EQ(t.menu, plain.menu.translated(300, 0));
    EXPECT_EQ(t.xeque->at, plain.xeque->at + QPointF(300, 0));
    EXPECT_EQ(t.scene_offset, plain.scene_offset + QPointF(150, 0));
    EXPECT_FALSE(t.como.has_value());
    // Below one unit the plain table serves.
    EXPECT_EQ(xeque::layout_for("landscape", 0.5, 0).board, plain.board);
}

TEST(XequeLayouts, OneStretchedTableIsKept)
{
    // builds() counts the tables made, not the calls: the second identical request leaves it at 1,
    // and the two different ones that follow bring it to 3.
    xeque::LayoutCache cache;
    cache.get("portrait", 0, 100);
    cache.get("portrait", 0, 100);
    EXPECT_EQ(cache.builds(), 1);
    cache.get("portrait", 0, 120);
    cache.get("landscape", 120, 0);
    EXPECT_EQ(cache.builds(), 3) << "a new extra, or the same under another layout, builds anew";
}

// --- hits at each layout ---

struct HitCase {
    const char* name;
    QSize window;
    bool phone;
    // Whether the fullscreen button is expected among the hits; the tall portrait table parks it
    // outside the design.
    bool fullscreen;
};

class HitsAt : public XequeScreen, public ::testing::WithParamInterface<HitCase> {
protected:
    // Tries seeds 1 to 79 until one brings the player's first turn with last_holder(0) false, and
    // leaves that match running for the test. It returns nothing because FAIL() can be used only
    // in a void function.
    void to_turn(QSize window)
    {
        make(window);
        for (std::uint64_t seed = 1; seed < 80; ++seed) {
            if (start_to_player_turn(seed) && !ui->g->last_holder(0)) return;
            // Leaves the unsuitable match and opens the screen again, so the next seed starts from
            // an open screen, as after make.
            ui->quit_match();
            ui->open();
        }
        FAIL() << "no seed gave the turn";
    }
};

TEST_P(HitsAt, ThePlayersTurnRegistersEveryControlInDrawingOrder)
{
    const HitCase c = GetParam();
    // Has to come before to_turn, which makes the window and so settles the layout.
    host.phone = c.phone;
    to_turn(c.window);
    // The hits belong to the last drawing, so the view is painted before they are read.
    paint();
    const QStringList got = ids();
    // The order is part of the check: a press is looked for from the end of the list, so where two
    // controls overlap the one drawn later gets it.
    QStringList want = {"seat_0"};
    // The pile and the other plates, then the right column, then the hand.
    want << "seat_1" << "seat_2" << "seat_3";
    // Which bots have played before the player's first turn depends on the seed, so the challenge
    // is expected just when the rules allow it.
    if (ui->can_human_challenge()) want << "xeque";
    // No card has been chosen here, so the play control registers as play_empty.
    want << "play_empty" << "help" << "menu" << "mute_music" << "mute_fx";
    if (c.fullscreen) want << "fullscreen";
    // The hand comes last and therefore wins over whatever it covers.
    for (std::size_t i = 0; i < ui->g->private_hand(0).size(); ++i) want << QStringLiteral("card_%1").arg(i);
    EXPECT_EQ(got, want);
    // Every hit lies inside the design space.
    const QRectF design(QPointF(0, 0), ui->layout.design);
    // The centre is the point that the fixture's press uses; a rectangle's edge is not held to the
    // design space.
    for (const auto& h : ui->hits) {
        EXPECT_TRUE(design.contains(h.rect.center())) << h.id.toStdString();
    }
}

// The two longest windows reach the changed tables: 2340 is 420 units above the plain portrait
// height and 2400 is 450 units beyond the plain landscape width.
INSTANTIATE_TEST_SUITE_P(Layouts, HitsAt,
                         ::testing::Values(HitCase{"Desktop", {1920, 1080}, false, true},
                                           HitCase{"Portrait", {1080, 1920}, true, true},
                                           HitCase{"TallPortrait", {1080, 2340}, true, false},
                                           HitCase{"Landscape", {1950, 900}, true, true},
                                           HitCase{"WideLandscape", {2400, 900}, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// In wide landscape the side columns are drawn 3 % larger, and their hits are where they are
// drawn; a press there lands on the control.
TEST_F(XequeScreen, ZoomedSideColumnsHitWhereTheyAreDrawn)
{
    // The phone layout and the spare width are both needed, since without the phone setting a wide
    // window gets the desktop table.
    host.phone = true;
    make({2400, 900});
    ui->seed_override = 3;
    ui->start_game();
    ASSERT_TRUE(step_until([this] { return player_may_act(); }, 120));
    paint();
    EXPECT_DOUBLE_EQ(ui->view->side_zoom(), 1.03);
    const xeque::LayoutTable& t = ui->view->L();
    // The fixed point of the right column's zoom: ten units in from the right edge, at half of the
    // 900 units of height.
    const QPointF right(ui->layout.design.width() - 10, 450);
    const QRectF menu = ui->view->L().menu;
    // Each corner moves away from the fixed point by 3 %: one that lies 100 units to its left is
    // drawn 103 to its left. The size grows by the same factor.
    const QRectF want(right + (menu.topLeft() - right) * 1.03, menu.size() * 1.03);
    const auto hit = std::find_if(ui->hits.begin(), ui->hits.end(), [](const auto& h) { return h.id == u"menu"; });
    ASSERT_NE(hit, ui->hits.end());
    EXPECT_NEAR(hit->rect.left(), want.left(), 1e-6);
    EXPECT_NEAR(hit->rect.top(), want.top(), 1e-6);
    EXPECT_NEAR(hit->rect.width(), want.width(), 1e-6);
    // The left column has a fixed point of its own, near the left edge, so the two columns do not
    // push each other.
    const QPointF left(20, 450);
    const QRectF plate = t.plates[0].rect;
    const auto seat = std::find_if(ui->hits.begin(), ui->hits.end(), [](const auto& h) { return h.id == u"seat_0"; });
    ASSERT_NE(seat, ui->hits.end());
    EXPECT_NEAR(seat->rect.left(), (left + (plate.topLeft() - left) * 1.03).x(), 1e-6);
    // A click at the drawn menu button opens the menu.
    QTest::mouseClick(ui->view, Qt::LeftButton, {}, ui->hit_screen_rect("menu").center());
    EXPECT_TRUE(ui->menu_open);
}

// A press where nothing is drawn is taken but does nothing; over the menu only its buttons
// answer.
TEST_F(XequeScreen, PressesOutsideControlsAndUnderTheMenuDoNothing)
{
    make();
    ui->seed_override = 5;
    ui->start_game();
    ASSERT_TRUE(step_until([this] { return player_may_act(); }, 120));
    paint();
    // Counted beforehand, so cues from starting the match do not matter, just whether the click
    // adds one.
    const int cues = int(host.calls.count("cue:ui"));
    QTest::mouseClick(ui->view, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(ui->pressed_id.isEmpty());
    EXPECT_EQ(host.calls.count("cue:ui"), cues);
    ui->menu_open = true;
    // Setting menu_open alone leaves the old hits in place; the drawing replaces them. With the
    // menu up the table's controls are not registered at all, so a press cannot reach them through
    // it.
    paint();
    EXPECT_EQ(ids(), (QStringList{"menu_continue", "menu_tutorial", "menu_quit"}));
}

// --- the hand ---

struct HandCase {
    const char* name;
    QSize window;
    // The number of cards asked of hand_layout, which need not be the number the player holds;
    // this is how a single card is tested on the first turn.
    int n;
    bool zoomed;
};

class HandLayout : public XequeScreen, public ::testing::WithParamInterface<HandCase> {};

TEST_P(HandLayout, ARowAboutTheCentreWithTheOuterCardsLower)
{
    const HandCase c = GetParam();
    host.phone = true;
    make(c.window);
    ui->seed_override = 1;
    ui->start_game();
    ASSERT_TRUE(step_until([this] { return player_may_act(); }, 120));
    // The zoom grows over a quarter second of drawings on the live turn.
    for (int i = 0; i < (c.zoomed ? 40 : 0); ++i) {
        step(0.02);
        paint();
    }
    // Chosen cards are raised, so the row is first measured with none chosen.
    ui->selected.clear();
    const bool portrait = ui->layout.name == u"portrait";
    const double z = ui->view->hand_zoom();
    EXPECT_DOUBLE_EQ(z, c.zoomed ? 1.0 : 0.0);
    const auto cards = ui->view->hand_layout(c.n);
    ASSERT_EQ(int(cards.size()), c.n);
    const xeque::Anchor hand = ui->view->L().hand;
    // Fully zoomed, the hand is 1.75 times its plain size in portrait and 1.2 times in landscape;
    // z = 0 leaves hand.size as it is.
    const double scale = hand.size * (1 + ((portrait ? 1.75 : 1.2) - 1) * z);
    const double cw = 720 * scale;
    // The distance between centres shrinks from 0.737 to 0.70 of a card's width as the hand grows,
    // so neighbours overlap a little more and the row gains less width than its cards.
    const double step = cw * (0.737 - 0.037 * z);
    const QPointF base = hand.at - QPointF(0, (portrait ? 95 : 12) * z);
    for (int i = 0; i < c.n; ++i) {
        // The distance from the middle in cards: -2 to 2 for five, 0 for one. An even count would
        // give halves, with no card in the middle.
        const double off = i - (c.n - 1) / 2.0;
        EXPECT_NEAR(cards[std::size_t(i)].c.x(), base.x() + off * step, 1e-6) << "the spacing limit never binds";
        // y grows downwards, so an outer card of five lies 2 * 0.03 = 0.06 of a card's width below
        // the middle one.
        EXPECT_NEAR(cards[std::size_t(i)].c.y(), base.y() + std::abs(off) * cw * 0.03, 1e-6);
        EXPECT_DOUBLE_EQ(cards[std::size_t(i)].sc, 2 * scale);
        EXPECT_DOUBLE_EQ(cards[std::size_t(i)].rot, 0);
    }
    // A chosen card stands higher.
    ui->selected = {0};
    // cards was taken before the choice, so the difference is the lift alone: 0.15 of a card's
    // width.
    EXPECT_NEAR(ui->view->hand_layout(c.n)[0].c.y(), cards[0].c.y() - 0.15 * cw, 1e-6);
    ui->selected.clear();
}

// The hand of one shows that a lone card stands on the centre; the zoomed cases repeat five cards
// to check size, spacing and lift together.
INSTANTIATE_TEST_SUITE_P(Layouts, HandLayout,
                         ::testing::Values(HandCase{"PortraitOne", {1080, 1920}, 1, false},
                                           HandCase{"PortraitFive", {1080, 1920}, 5, false},
                                           HandCase{"PortraitFiveZoomed", {1080, 1920}, 5, true},
                                           HandCase{"LandscapeFive", {1950, 900}, 5, false},
                                           HandCase{"LandscapeFiveZoomed", {1950, 900}, 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Wide, the hand raised for the player's turn leaves the side seats' plates (their clock rows,
// chips and card counts) and the pile in sight, a chosen card too.
TEST_F(XequeScreen, TheRaisedHandLeavesTheSidePlatesAndThePileInSight)
{
    host.phone = true;
    make({1950, 900});
    ASSERT_TRUE(start_to_player_turn(1));
    // As in the hand's own test, the frames must be painted for the zoom to grow to its end.
    for (int i = 0; i < 40; ++i) {
        step(0.02);
        paint();
    }
    // The rest means something just with the hand fully raised, so the test stops here otherwise.
    ASSERT_DOUBLE_EQ(ui->view->hand_zoom(), 1.0);
    const xeque::Anchor pile = ui->view->L().pile;
    // No card, then the first and the last: the two ends of the row are nearest to the side
    // plates.
    for (const QList<int>& chosen : {QList<int>{}, QList<int>{0}, QList<int>{4}}) {
        SCOPED_TRACE(chosen.isEmpty() ? -1 : chosen[0]);
        ui->selected = chosen;
        // The choice moves a card, and its hit follows with the next drawing.
        paint();
        QRectF seat1, seat3;
        for (const auto& h : ui->hits) {
            if (h.id == u"seat_1") seat1 = h.rect;
            if (h.id == u"seat_3") seat3 = h.rect;
        }
        // An empty rectangle intersects nothing, so a plate that was not found would let the
        // checks below pass.
        ASSERT_FALSE(seat1.isEmpty());
        ASSERT_FALSE(seat3.isEmpty());
        int cards = 0;
        for (const auto& h : ui->hits) {
            if (!h.id.startsWith(u"card_")) continue;
            ++cards;
            SCOPED_TRACE(h.id.toStdString());
            EXPECT_FALSE(h.rect.intersects(seat1));
            EXPECT_FALSE(h.rect.intersects(seat3));
            EXPECT_GT(h.rect.top(), pile.at.y() + 120) << "over the pile";
            EXPECT_LE(h.rect.bottom(), ui->view->L().hand.at.y() + 160) << "off the screen's foot";
        }
        // Makes sure the loop met the whole hand; with no card hits at all the checks inside would
        // never run.
        EXPECT_EQ(cards, 5);
    }
}

// Upright, the last play's bubble keeps off the round's line and the target's panel above the
// plates.
TEST_F(XequeScreen, UprightTheBubbleLeavesTheRoundAndTheTargetsPanel)
{
    host.phone = true;
    make({1080, 1920});
    ui->start_online(start_msg("r1", snapshot(1)));
    step(7.6);
    // The round's line in the portrait table's units. It is written out here, so it has to follow
    // if that line is moved.
    const QRectF round(20, 116, 220, 42);
    for (const int seat : {1, 2, 3}) {
        SCOPED_TRACE(seat);
        // The turn passes to the next of the three other seats: 2 after 1, 3 after 2 and 1 after
        // 3. It never comes to the player, so each step shows another player's bubble.
        ui->on_party_message(event("play", snapshot(seat % 3 + 1),
                                   {{"play", QJsonObject{{"seat", seat}, {"count", 2}}}}));
        paint();
        const QRectF bubble = ui->view->bubble_box();
        // Without a bubble both checks below would pass for nothing.
        ASSERT_FALSE(bubble.isEmpty());
        EXPECT_FALSE(bubble.intersects(round));
        EXPECT_FALSE(bubble.intersects(ui->view->L().mesa));
    }
}

// --- texts ---

xeque::Cards cards(std::initializer_list<xeque::Card> list)
{
    // Filled one by one to keep the order given, since the caption names the kinds in the order of
    // the cards.
    xeque::Cards out;
    for (xeque::Card c : list) out.push_back(c);
    return out;
}

struct CaptionCase {
    const char* name;
    xeque::Cards played;
    xeque::Card target;
    bool truthful;
    // What the caption lists after TINHA; it stays empty for a true play, whose caption names no
    // cards.
    xeque::Cards false_cards;
    const char* text;
};

class RevealCaption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(RevealCaption, ReadsWhatWasSaidAndWhatWasThere)
{
    const CaptionCase c = GetParam();
    // The resolution is filled in by hand, without a match, so each case rests on these four
    // fields.
    xeque::Resolution r;
    r.cards = c.played;
    r.target = c.target;
    r.truthful = c.truthful;
    r.false_cards = c.false_cards;
    EXPECT_EQ(xeque::reveal_caption(r).text(), QString::fromUtf8(c.text));
}

using xeque::Card;
// The number said is that of the cards played, and the kind is the target's: three cards on rei
// read "3 REIS". Cards of one kind are counted together at the place where the first stands, so
// cavalo, rei, cavalo gives "2 CAVALOS E 1 REI". A peao counts as true under any target, even
// alone.
INSTANTIATE_TEST_SUITE_P(
    Plays, RevealCaption,
    ::testing::Values(
        CaptionCase{"BluffOfTwoKinds", cards({Card::rainha, Card::cavalo, Card::cavalo}), Card::rei, false,
                    cards({Card::rainha, Card::cavalo, Card::cavalo}), "DISSE 3 REIS · TINHA 1 RAINHA E 2 CAVALOS"},
        CaptionCase{"KindsInFirstOrder", cards({Card::cavalo, Card::rei, Card::cavalo}), Card::rainha, false,
                    cards({Card::cavalo, Card::rei, Card::cavalo}), "DISSE 3 RAINHAS · TINHA 2 CAVALOS E 1 REI"},
        CaptionCase{"TrueWithJoker", cards({Card::rainha, Card::peao}), Card::rainha, true, {},
                    "DISSE 2 RAINHAS · ERA VERDADE"},
        CaptionCase{"OneCardBluff", cards({Card::peao}), Card::cavalo, true, {}, "DISSE 1 CAVALO · ERA VERDADE"},
        CaptionCase{"OneFalse", cards({Card::rei}), Card::cavalo, false, cards({Card::rei}),
                    "DISSE 1 CAVALO · TINHA 1 REI"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XequeTexts, SafeAndMateLines)
{
    // The chance is given as a fraction and shown in per cent, 0.3 as 30%; at 1.0 the words for
    // certainty take its place. Names are put in capitals.
    EXPECT_EQ(xeque::safe_line("Bia", 0.3), "BIA ESCAPOU · PRÓXIMO ACIONAMENTO: 30% DE XEQUE-MATE");
    EXPECT_EQ(xeque::safe_line("Bia", 1.0), "BIA ESCAPOU · PRÓXIMO ACIONAMENTO: XEQUE-MATE CERTO");
    // The flag tells why the clock went off: true for a player caught bluffing, false for one who
    // challenged a true play.
    EXPECT_EQ(xeque::mate_line("Caio", true), "CAIO BLEFOU, O RELÓGIO DISPAROU · ELIMINADO");
    EXPECT_EQ(xeque::mate_line("Caio", false), "CAIO DEU XEQUE À TOA, O RELÓGIO DISPAROU · ELIMINADO");
    EXPECT_EQ(xeque::declared(2, Card::rainha), "2 RAINHAS");
    EXPECT_EQ(xeque::declared(1, Card::peao), "1 PEÃO COROADO");
}

// --- fitting text ---

TEST_F(XequeScreen, FittingNeverGoesBelowNineNorAboveTheAskedSize)
{
    make();
    xeque::ViewDraw& d = ui->view->draw();
    const QString text = QStringLiteral("UM NOME MUITO COMPRIDO PARA CABER");
    EXPECT_DOUBLE_EQ(d.fit(text, "ui", 9, 1), 9) << "nine or less is never changed";
    EXPECT_DOUBLE_EQ(d.fit(text, "ui", 7, 1), 7);
    EXPECT_DOUBLE_EQ(d.fit(text, "ui", 40, 2), 9) << "held at nine even where it still overflows";
    EXPECT_DOUBLE_EQ(d.fit(text, "ui", 40, 100000), 40);
    // The result must fit while one unit more would not, which pins it to within a unit of the
    // largest size that fits.
    const double s = d.fit(text, "ui", 40, 300);
    EXPECT_LT(s, 40);
    EXPECT_LE(d.tw(text, "ui", s), 300);
    EXPECT_GT(d.tw(text, "ui", s + 1), 300);
    // Six hundred different texts, so that the cache gets far more entries than it may keep; it
    // may stand one above its limit at the moment it is read.
    for (int i = 0; i < 600; ++i) d.fit(QString::number(i), "ui", 30, 5);
    EXPECT_LE(d.fit_cached(), xeque::FIT_CACHE_MAX + 1);
}

TEST(XequeDraw, RingAndGlowTexturesHaveTheirShape)
{
    const QImage ring = xeque::ViewDraw::ring_texture(100, 40, 3);
    // Two pixels to the unit and three clear pixels on each side: (100 + 3) * 2 + 6 = 212 wide and
    // (40 + 3) * 2 + 6 = 92 high.
    EXPECT_EQ(ring.size(), QSize(int(std::ceil(103 * 2.0)) + 6, int(std::ceil(43 * 2.0)) + 6));
    EXPECT_EQ(qAlpha(ring.pixel(1, 1)), 0) << "transparent border";
    // x = 4 is just past the three clear pixels, inside the left bar, which is 3 * 2 = 6 pixels
    // thick.
    EXPECT_EQ(qAlpha(ring.pixel(4, ring.height() / 2)), 255) << "a side bar";
    EXPECT_EQ(qAlpha(ring.pixel(ring.width() / 2, ring.height() / 2)), 0) << "clear inside";
    const QImage glow = xeque::ViewDraw::glow_texture();
    EXPECT_EQ(glow.size(), QSize(128, 128));
    // Along the middle row the alpha is 0 at the outer edge, above 200 at x = 33 and 0 again at
    // the centre, so the glow surrounds a rectangle without tinting it.
    EXPECT_EQ(qAlpha(glow.pixel(64, 64)), 0) << "clear over the rectangle";
    EXPECT_GT(qAlpha(glow.pixel(33, 64)), 200) << "strongest at the rectangle's edge";
    EXPECT_EQ(qAlpha(glow.pixel(0, 64)), 0) << "gone at the spread";
}

}  // namespace
}  // namespace xeque_test

namespace xeque_test {
namespace {

// A touch acts once: taken as a touch where the platform leaves touches alone, and only
// through the emulated left button where the platform turns touches into mouse events.
TEST_F(XequeScreen, ATouchActsOnceEitherWay)
{
    host.phone = true;
    make({1080, 1920});
    ui->seed_override = 3;
    ui->start_game();
    ASSERT_TRUE(step_until([this] { return player_may_act(); }, 120));
    QPointingDevice* touch = QTest::createTouchDevice();
    // The attribute belongs to the whole application, so its value is kept and put back at the end
    // for the tests that follow.
    const bool synth = QCoreApplication::testAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents);
    for (const bool emulated : {false, true}) {
        SCOPED_TRACE(emulated);
        QCoreApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, emulated);
        // The second round needs a closed menu again, and a new drawing, because the open menu had
        // replaced the table's hits.
        ui->menu_open = false;
        paint();
        const QPoint at = ui->hit_screen_rect("menu").center();
        const int clicks = int(host.calls.count("cue:ui"));
        // The sequence returned by touchEvent sends its points when it is destroyed, at the end of
        // the statement, so press and release arrive as two events.
        QTest::touchEvent(ui->view, touch).press(0, at, ui->view);
        QTest::touchEvent(ui->view, touch).release(0, at, ui->view);
        // Lets any mouse events made from the touch arrive first. The click below is sent just
        // when they did not open the menu, as a second one would spoil the count.
        QCoreApplication::processEvents();
        // The platform's own left-button events for the same touch, where it makes them.
        if (emulated && !ui->menu_open) QTest::mouseClick(ui->view, Qt::LeftButton, {}, at);
        EXPECT_TRUE(ui->menu_open);
        EXPECT_EQ(host.calls.count("cue:ui"), clicks + 1) << "one press, not two";
        EXPECT_TRUE(ui->pressed_id.isEmpty()) << "the lift ends the pressed look";
    }
    QCoreApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, synth);
}

}  // namespace
}  // namespace xeque_test
