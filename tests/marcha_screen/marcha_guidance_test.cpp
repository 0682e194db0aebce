#include <QJsonArray>
#include <QTest>

#include "kept_picture.h"
#include "marcha/marcha_view_marks.h"
#include "marcha_screen_fixture.h"
#include "render_dump.h"
#include "ui_kit/crisp_tex.h"

// What a new player meets at the table, played by quick clicks on the window: the line that
// says what to tap once a card is chosen and the marks on what may be tapped, the 7's
// divisions beside the board, the question before leaving, the player's own seat, the chat's
// box on a phone held upright, the turn clock past a minute, and the lobby's access line and
// button labels at every window shape. Pictures are of the whole window.
namespace marcha_test {
namespace {

using marcha::Cell;
using marcha::PawnRef;
using marcha::Rank;
using marcha::Zone;

const test_render::KeptPicture KEPT{QStringLiteral(VELDOR_MARCHA_REFERENCES)};
const test_render::KeptPicture KEPT_TALL{QStringLiteral(VELDOR_MARCHA_REFERENCES), QSize(270, 480)};

struct Shape {
    const char* name;
    QSize size;
    bool phone;
};
const Shape SHAPES[] = {
    {"desktop", {1920, 1080}, false},
    {"portrait", {1080, 1920}, true},
    {"wide", {2400, 1080}, true},
};

struct Placed {
    PawnRef pawn;
    Cell cell;
};

class Guidance : public MarchaScreen {
protected:
    void SetUp() override
    {
        MarchaScreen::SetUp();
        shape(SHAPES[0]);
    }
    void shape(const Shape& s)
    {
        host.phone = s.phone;
        window->resize(s.size);
        QCoreApplication::processEvents();
        ui->_layout();
    }
    void start()
    {
        ui->start_game();
        ASSERT_TRUE(step_until([this] { return player_may_act(); }, 60));
    }
    // The player's turn with the given pawns out (the others home) and hand.
    void table(const std::vector<Placed>& placed, const std::vector<Rank>& hand)
    {
        auto& g = *ui->g;
        for (int s = 0; s < 4; ++s)
            for (int i = 0; i < 4; ++i) g.pawns[s][i] = Cell{Zone::home, i};
        for (const Placed& p : placed) g.pawns[p.pawn.seat][p.pawn.pawn] = p.cell;
        g.hands[0].clear();
        for (Rank r : hand) g.hands[0].push_back(r);
        g.round_no = 1;
        ui->pile = {{Rank::R9, false}, {Rank::K, false}};
        ui->clear_selection();
        ui->flash.clear();
        ui->turn_left_ms = 12000;
        ui->view->bats.clear();
        ui->view->bat_next = 1000;
    }
    // A quick click: the pointer moves there and presses at once.
    void click_window(QPoint at)
    {
        QTest::mouseMove(ui->view, at);
        QTest::mouseClick(ui->view, Qt::LeftButton, {}, at);
    }
    bool click(const QString& id)
    {
        ui->view->grab();
        for (auto it = ui->hits.crbegin(); it != ui->hits.crend(); ++it) {
            if (it->id == id) {
                click_window(ui->layout.to_window(it->rect.center()).toPoint());
                return true;
            }
        }
        return false;
    }
    QPointF on_board(PawnRef p) const
    {
        const QRectF b = ui->layout.board_rect();
        const auto at = ui->pawn_point(p.seat, p.pawn);
        return b.topLeft() + QPointF(at.x, at.y) * (b.width() / 1600);
    }
    void tap(PawnRef p)
    {
        ui->view->grab();
        click_window(ui->layout.to_window(on_board(p)).toPoint());
    }
    QRectF hit_on_window(const QString& id)
    {
        ui->view->grab();
        for (const auto& h : ui->hits)
            if (h.id == id) return ui->layout.to_window(h.rect);
        return {};
    }
    bool offered(PawnRef p) const
    {
        const auto c = ui->candidate_pawns();
        return std::find(c.begin(), c.end(), p) != c.end();
    }
    // The whole window as the screen shows it, at one phase of every pulse.
    QImage shot(const QString& name)
    {
        ui->view->bats.clear();
        const double was = ui->t;
        ui->t = 20;
        ui->view->repaint();
        const QImage picture = test_render::grab(window.get(), name);
        ui->t = was;
        return picture;
    }
};

// Once a card is chosen the table always says what to tap next, and each step of the usual
// cards gets there by clicks alone.
TEST_F(Guidance, EveryStepAfterACardSaysWhatToTapNext)
{
    start();
    const std::vector<Placed> two_out = {{{0, 0}, {Zone::track, 3}}, {{0, 1}, {Zone::track, 30}}};

    // An Ace, "ANDAR 11 CASAS": the card goes to the table, the two pawns are offered.
    table(two_out, {Rank::A, Rank::R2, Rank::J, Rank::R4});
    EXPECT_EQ(ui->tap_hint(), "");
    ASSERT_TRUE(click("card_0"));
    ASSERT_TRUE(ui->choice_open);
    EXPECT_EQ(ui->tap_hint(), "");  // the box itself asks
    ASSERT_TRUE(click("choice_move11"));
    ASSERT_TRUE(ui->card_played);
    EXPECT_EQ(ui->tap_hint(), "Toque no peão que vai andar.");
    EXPECT_TRUE(offered({0, 0}) && offered({0, 1}));
    EXPECT_TRUE(KEPT.matches(shot("marcha_hint_ace_desktop"), "marcha_hint_ace_desktop"));
    tap({0, 1});
    EXPECT_TRUE(ui->busy);  // played
    EXPECT_EQ(ui->tap_hint(), "");
    ASSERT_TRUE(step_until([this] { return player_may_act(); }, 60));

    // A 2 with two pawns out: first the play button, then the pawn.
    table(two_out, {Rank::R2, Rank::J});
    ASSERT_TRUE(click("card_0"));
    EXPECT_EQ(ui->tap_hint(), "Toque em JOGAR CARTA e depois no peão.");
    ASSERT_TRUE(click("play"));
    EXPECT_EQ(ui->tap_hint(), "Toque no peão que vai andar.");

    // The Jack: the own pawn, then the rival it changes places with, marked apart.
    table({{{0, 0}, {Zone::track, 3}}, {{1, 0}, {Zone::track, 30}}, {{3, 0}, {Zone::track, 50}}},
          {Rank::J, Rank::R2});
    ASSERT_TRUE(click("card_0"));
    EXPECT_EQ(ui->tap_hint(), "Toque em JOGAR CARTA e depois no peão.");
    ASSERT_TRUE(click("play"));
    EXPECT_EQ(ui->tap_hint(), "Toque no seu peão que vai trocar de lugar.");
    tap({0, 0});
    ASSERT_EQ(ui->sel_pawn, (PawnRef{0, 0}));
    EXPECT_EQ(ui->tap_hint(), "Toque no peão que troca de lugar com o seu.");
    EXPECT_TRUE(offered({1, 0}) && offered({3, 0}));
    EXPECT_TRUE(KEPT.matches(shot("marcha_hint_jack_desktop"), "marcha_hint_jack_desktop"));
    tap({3, 0});
    EXPECT_TRUE(ui->busy);
    ASSERT_TRUE(step_until([this] { return player_may_act(); }, 60));

    // Other cards, each with the line its first click leaves.
    struct Case {
        const char* what;
        std::vector<Placed> placed;
        std::vector<Rank> hand;
        const char* hint;
    } cases[] = {
        {"a 4 with two pawns", two_out, {Rank::R4, Rank::R2}, "Toque em JOGAR CARTA e depois no peão."},
        {"a Q with one pawn", {{{0, 0}, {Zone::track, 3}}}, {Rank::Q, Rank::R2}, "Toque em JOGAR CARTA."},
        {"no move at all", {}, {Rank::R9, Rank::R8}, "Toque em DESCARTAR CARTA."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table(c.placed, c.hand);
        ASSERT_TRUE(click("card_0"));
        EXPECT_EQ(ui->tap_hint(), QString::fromUtf8(c.hint));
    }
    table(two_out, {Rank::R4, Rank::R2});
    ASSERT_TRUE(click("card_0"));
    ASSERT_TRUE(click("play"));
    EXPECT_EQ(ui->tap_hint(), "Toque no peão que vai recuar.");
    // Nothing is said off the player's turn.
    ui->g->turn = 1;
    EXPECT_EQ(ui->tap_hint(), "");
}

// The 7 with two pawns out: its divisions stand beside the board, each a finger wide, at
// every shape; after one is taken the line asks for the second pawn while the first part
// stays drawn on the board.
TEST_F(Guidance, TheSevensDivisionsStandBesideTheBoardAndAskForTheSecondPawn)
{
    start();
    for (const Shape& s : SHAPES) {
        SCOPED_TRACE(s.name);
        shape(s);
        table({{{0, 0}, {Zone::track, 3}}, {{0, 1}, {Zone::track, 30}}}, {Rank::R7, Rank::R2});
        ASSERT_TRUE(click("card_0"));
        ASSERT_TRUE(click("play"));
        EXPECT_EQ(ui->tap_hint(), "Toque no peão que vai andar.");
        const QString hint = QStringLiteral("marcha_hint_pawn_%1").arg(QLatin1String(s.name));
        EXPECT_TRUE((s.size.height() > s.size.width() ? KEPT_TALL : KEPT).matches(shot(hint), hint));
        tap({0, 0});
        ASSERT_EQ(ui->split_options().size(), 7u);
        EXPECT_EQ(ui->tap_hint(), "Escolha como dividir o 7.");
        const QRectF board = ui->layout.to_window(ui->layout.board_rect());
        for (const char* id : {"split_7", "split_6", "split_5", "split_4", "split_3", "split_2", "split_1", "cancel"}) {
            const QRectF r = hit_on_window(id);
            ASSERT_FALSE(r.isEmpty()) << id;
            EXPECT_GE(r.width(), 80) << id;
            EXPECT_GE(r.height(), 56) << id;
            if (!s.phone) EXPECT_GE(r.left(), board.right()) << id;  // beside the board
        }
        ASSERT_TRUE(click("split_4"));
        EXPECT_EQ(ui->split_first, 4);
        EXPECT_EQ(ui->tap_hint(), "Toque no segundo peão: ele anda 3.");
        EXPECT_TRUE(offered({0, 1}));
        // The first pawn's four cells stay drawn.
        const auto preview = marcha::board_marks::preview_for(*ui, [this](PawnRef r) {
            const auto q = ui->pawn_point(r.seat, r.pawn);
            return QPointF(q.x, q.y);
        });
        EXPECT_EQ(preview.dots.size(), 3u);
        EXPECT_EQ(preview.destinations.size(), 1u);
        const QString name = QStringLiteral("marcha_split_second_%1").arg(QLatin1String(s.name));
        const QImage picture = shot(name);
        EXPECT_TRUE((s.size.height() > s.size.width() ? KEPT_TALL : KEPT).matches(picture, name));
        tap({0, 1});
        EXPECT_TRUE(ui->busy);  // the split plays
        ASSERT_TRUE(step_until([this] { return player_may_act(); }, 60));
    }
}

// A played card flies from the hand to the pile through one copy of its face: a copy at each
// frame's size would be resampled anew on every frame of the flight.
TEST_F(Guidance, ACardsFlightDrawsOneCopyOfItsFace)
{
    for (const Shape& s : {SHAPES[0], SHAPES[1]}) {
        SCOPED_TRACE(s.name);
        shape(s);
        start();
        table({{{0, 0}, {Zone::track, 3}}}, {Rank::Q, Rank::R2});
        ASSERT_TRUE(click("card_0"));
        ASSERT_TRUE(click("play"));
        ASSERT_FALSE(ui->flies.empty());
        step(0.05);
        ui->view->repaint();
        const int copies = ui_kit::CrispTex::count();
        int frames = 0;
        while (!ui->flies.empty()) {
            step(1.0 / 60, 1.0 / 60);
            ui->view->repaint();
            ++frames;
        }
        EXPECT_GT(frames, 20);
        // At most the card's copy at the pile's size, once it has landed.
        EXPECT_LE(ui_kit::CrispTex::count(), copies + 1);
        ASSERT_TRUE(step_until([this] { return player_may_act(); }, 60));
        ui->press("menu_quit");
        ui->press("quit_yes");
    }
}

// "SAIR DA PARTIDA" asks first; the clock stands still while it asks.
TEST_F(Guidance, LeavingTheMatchAsksFirst)
{
    start();
    table({{{0, 0}, {Zone::track, 3}}}, {Rank::R2, Rank::R9});
    ASSERT_TRUE(click("menu"));
    ASSERT_TRUE(click("menu_quit"));
    EXPECT_TRUE(ui->confirm_quit);
    EXPECT_FALSE(ui->menu_open);
    EXPECT_EQ(ui->mode, "game");
    EXPECT_TRUE(host.history.isEmpty());
    EXPECT_TRUE(KEPT.matches(shot("marcha_quit_box_desktop"), "marcha_quit_box_desktop"));
    step(0.05);
    const int left = ui->turn_left_ms;
    step(5.0);
    EXPECT_NEAR(ui->turn_left_ms, left, 60);
    EXPECT_TRUE(host.chat.blocked);
    // CONTINUAR goes back to the match; so does Escape.
    ASSERT_TRUE(click("quit_no"));
    EXPECT_FALSE(ui->confirm_quit);
    EXPECT_EQ(ui->mode, "game");
    ASSERT_TRUE(click("menu"));
    ASSERT_TRUE(click("menu_quit"));
    EXPECT_TRUE(ui->on_escape());
    EXPECT_FALSE(ui->confirm_quit);
    EXPECT_EQ(ui->mode, "game");
    // SAIR leaves, recorded as an abandon.
    ASSERT_TRUE(click("menu"));
    ASSERT_TRUE(click("menu_quit"));
    ASSERT_TRUE(click("quit_yes"));
    EXPECT_EQ(ui->mode, "lobby");
    ASSERT_EQ(host.history.size(), 1);
    EXPECT_EQ(host.history[0]["result"].toString(), "abandon");
}

// The lower right box of the desktop table is the player's: their picture and name.
TEST_F(Guidance, ThePlayersOwnBoxShowsTheirPictureAndName)
{
    host.own_picture = QImage(64, 64, QImage::Format_RGB32);
    host.own_picture.fill(QColor(20, 200, 220));
    start();
    table({}, {Rank::R2, Rank::R9});
    const QImage picture = shot("marcha_own_seat_desktop");
    const marcha::TableLayout& lay = ui->layout;
    const marcha::TableLayout::Seat d = lay.r57_seat(0);
    const QPoint face = lay.to_window(lay.rr(d.av)).center().toPoint();
    EXPECT_EQ(QColor(picture.pixel(face)), QColor(20, 200, 220));
    // The name field carries light letters.
    const QRect field = lay.to_window(lay.rr(QRectF(d.x, d.base - 22, 120, 26))).toAlignedRect();
    int light = 0;
    for (int y = field.top(); y <= field.bottom(); ++y)
        for (int x = field.left(); x <= field.right(); ++x) light += qGray(picture.pixel(x, y)) > 180;
    EXPECT_GT(light, 40);
    EXPECT_TRUE(KEPT.matches(picture, "marcha_own_seat_desktop"));
}

// On a phone held upright the chat's button is a framed box like the voice boxes beside it:
// the table draws it and the chat's own button lies transparent over it.
TEST_F(Guidance, APortraitPhoneFramesTheChatButton)
{
    shape(SHAPES[1]);
    start();
    table({}, {Rank::R2, Rank::R9});
    host.chat.unread_lines = 2;
    step(0.05);
    EXPECT_TRUE(host.chat.icon);
    EXPECT_EQ(host.chat.dock, ui->layout.to_window(ui->layout.chat_dock()).toAlignedRect());
    const QImage picture = shot("marcha_chat_box_portrait");
    // A gold frame along the box's edge.
    const QRect box = host.chat.dock;
    int gold = 0;
    for (int x = box.left() + 30; x < box.right() - 30; ++x) {
        const QColor c(picture.pixel(x, box.top() + 4));
        gold += c.red() > 190 && c.green() > 150 && c.blue() < 140;
    }
    EXPECT_GT(gold, (box.width() - 60) / 2);
    EXPECT_TRUE(KEPT_TALL.matches(picture, "marcha_chat_box_portrait"));
    // A line arriving on a still table shows on the box at the next frame.
    ui->view->bat_next = 1000;
    ui->view->grab();
    EXPECT_FALSE(ui->view->still_region().isEmpty());
    host.chat.unread_lines = 3;
    EXPECT_TRUE(ui->view->still_region().isEmpty());
    // The desktop keeps the chat's own button.
    shape(SHAPES[0]);
    step(0.05);
    EXPECT_FALSE(host.chat.icon);
}

// An online turn may run past a minute: minutes and seconds.
TEST_F(Guidance, TheTurnClockShowsMinutesAndSecondsAndNeverMoreThanATurn)
{
    EXPECT_EQ(marcha::board_marks::clock_text(106000), "1:46");
    EXPECT_EQ(marcha::board_marks::clock_text(12000), "0:12");
    EXPECT_EQ(marcha::board_marks::clock_text(59001), "1:00");
    EXPECT_EQ(marcha::board_marks::clock_text(0), "0:00");
    host.can_send = true;
    QJsonArray pawns;
    for (int s = 0; s < 4; ++s) {
        QJsonArray row;
        for (int i = 0; i < 4; ++i) row.append(QJsonObject{{"zone", "home"}, {"pos", i}});
        pawns.append(row);
    }
    const QJsonArray players = {QJsonObject{{"name", "Ana"}, {"user_id", "u0"}, {"bot", false}, {"connected", true}},
                                QJsonObject{{"name", "Beto"}, {"user_id", "u1"}, {"bot", true}},
                                QJsonObject{{"name", "Cris"}, {"user_id", "u2"}, {"bot", true}},
                                QJsonObject{{"name", "Duda"}, {"user_id", "u3"}, {"bot", true}}};
    ui->start_online({{"type", "party_start"},
                      {"game", "marcha"},
                      {"room_id", "mesa-9"},
                      {"players", players},
                      {"snapshot", QJsonObject{{"turn", 0},
                                               {"my_hand", QJsonArray{"9", "5"}},
                                               {"pawns", pawns},
                                               {"my_turn", true},
                                               {"turn_left_ms", 106000}}}});
    ASSERT_TRUE(ui->my_turn());
    step(0.05);
    // A server that claims more than a turn is shown a full turn at most, in minutes and seconds.
    EXPECT_EQ(marcha::board_marks::clock_text(ui->turn_left_ms), "0:15");
    const QImage picture = shot("marcha_clock_minutes_desktop");
    const QRect panel = ui->layout.to_window(ui->layout.rr(marcha::TableLayout::TURN_PANEL)).toAlignedRect();
    const test_render::KeptPicture crop{QStringLiteral(VELDOR_MARCHA_REFERENCES), panel.size() / 2};
    EXPECT_TRUE(crop.matches(picture.copy(panel), "marcha_clock_minutes_panel"));
}

// The lobby's access line reads at every shape, the note under it whole; the two play labels
// stand centred inside their painted faces; past today's free matches online play stays.
TEST_F(Guidance, TheLobbyReadsAtEveryShape)
{
    const auto rows_of = [](const QImage& img, const QRect& r, auto pred) {
        // The longest run of rows holding a pixel the predicate takes.
        int best = 0, run = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            bool any = false;
            for (int x = r.left(); x <= r.right() && !any; ++x) any = pred(QColor(img.pixel(x, y)));
            run = any ? run + 1 : 0;
            best = std::max(best, run);
        }
        return best;
    };
    const auto green = [](const QColor& c) { return c.green() > 170 && c.red() < 170 && c.blue() < 170; };
    const auto orange = [](const QColor& c) { return c.red() > 200 && c.green() > 110 && c.green() < 190 && c.blue() < 90; };
    const auto gold = [](const QColor& c) { return c.red() > 200 && c.green() > 160 && c.blue() < 140; };
    for (const Shape& s : SHAPES) {
        SCOPED_TRACE(s.name);
        shape(s);
        const marcha::TableLayout& lay = ui->layout;
        const QRect band = lay.to_window(lay.lr(QRectF(232, 458, 586, 94))).toAlignedRect();
        ui->gate_info = access->info();
        QImage picture = shot(QStringLiteral("marcha_lobby_free_%1").arg(QLatin1String(s.name)));
        EXPECT_GE(rows_of(picture, band, green), 13);  // "3 PARTIDAS GRÁTIS HOJE"
        // The labels centred in their faces, clear of the frames.
        for (const auto& [id, art] : {std::pair{"lobby_bots", QRectF(489, 582, 267, 76)},
                                      std::pair{"lobby_online", QRectF(774, 582, 232, 76)}}) {
            SCOPED_TRACE(id);
            const QRectF face = lay.to_window(lay.lr(art));
            const double inset = 14 * face.width() / art.width();
            const int mid = int(face.center().y());
            int lo = INT_MAX, hi = INT_MIN;
            for (int y = mid - int(face.height() * 0.2); y <= mid + int(face.height() * 0.2); ++y)
                for (int x = int(face.left() + inset); x <= int(face.right() - inset); ++x)
                    if (gold(QColor(picture.pixel(x, y)))) {
                        lo = std::min(lo, x);
                        hi = std::max(hi, x);
                    }
            ASSERT_LT(lo, hi);
            EXPECT_NEAR((lo + hi) / 2.0, face.center().x(), face.width() * 0.03);
            EXPECT_GT(lo, face.left() + inset + 2);
            EXPECT_LT(hi, face.right() - inset - 2);
        }
        // Past the day's three: the reason and the note, each large enough, and online play.
        ui->gate_info.known = true;
        ui->gate_info.can_play = false;
        ui->gate_info.checking = false;
        ui->gate_info.label = QStringLiteral("PARTIDAS GRÁTIS DE HOJE JÁ USADAS");
        ui->gate_info.note =
            QStringLiteral("Volte amanhã para mais partidas grátis, ou assine o Club VELDOR para jogar sem limite.");
        const QString name = QStringLiteral("marcha_lobby_used_%1").arg(QLatin1String(s.name));
        picture = shot(name);
        EXPECT_GE(rows_of(picture, band, orange), 12);
        EXPECT_TRUE(drawn("lobby_club"));
        EXPECT_TRUE(drawn("lobby_online"));
        EXPECT_FALSE(drawn("lobby_bots"));
        EXPECT_TRUE((s.size.height() > s.size.width() ? KEPT_TALL : KEPT).matches(picture, name));
    }
    // JOGAR ONLINE still goes to the queue.
    EXPECT_TRUE(click("lobby_online"));
    EXPECT_TRUE(host.calls.contains("queue:marcha"));
}

}  // namespace
}  // namespace marcha_test
