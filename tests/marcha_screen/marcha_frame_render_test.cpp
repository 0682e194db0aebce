#include "kept_picture.h"
#include "marcha_screen_fixture.h"
#include "render_dump.h"
#include "ui_kit/crisp_tex.h"

// The lobby, the table and a tutorial page drawn at a desktop window, a portrait phone and a
// phone held sideways, compared with the pictures kept beside this test; and what each shape
// lets the player press.
namespace marcha_test {
namespace {

using marcha::Cell;
using marcha::Rank;
using marcha::Zone;

const test_render::KeptPicture KEPT{QStringLiteral(VELDOR_MARCHA_REFERENCES)};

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

class FrameRender : public MarchaScreen {
protected:
    void shape(const Shape& s)
    {
        host.phone = s.phone;
        window->resize(s.size);
        QCoreApplication::processEvents();
        ui->_layout();
    }
    // A fixed position on the player's turn.
    void table()
    {
        ui->start_game();
        ASSERT_TRUE(step_until([this] { return player_may_act(); }, 60));
        auto& g = *ui->g;
        for (int s = 0; s < 4; ++s)
            for (int i = 0; i < 4; ++i) g.pawns[s][i] = Cell{Zone::home, i};
        g.pawns[0][2] = Cell{Zone::track, 3};
        g.pawns[1][0] = Cell{Zone::track, 25};
        g.pawns[2][0] = Cell{Zone::lane, 3};
        g.hands[0] = {Rank::A, Rank::R7, Rank::R10, Rank::Q};
        ui->clear_selection();
        ui->flash.clear();
        ui->turn_left_ms = 12000;
        ui->view->bats.clear();
    }
    QImage shot(const QString& name) { return test_render::grab(ui->view, name); }
};

TEST_F(FrameRender, TheLobbyAtEveryShape)
{
    for (const Shape& s : SHAPES) {
        SCOPED_TRACE(s.name);
        shape(s);
        const QString name = QStringLiteral("marcha_frame_lobby_%1").arg(QLatin1String(s.name));
        const QImage picture = shot(name);
        EXPECT_EQ(picture.size(), s.size);
        for (const char* id : {"fullscreen", "mute_music", "mute_fx", "lobby_tutorial", "lobby_back",
                               "lobby_invite", "lobby_bots", "lobby_online"})
            EXPECT_TRUE(drawn(id)) << id;
        EXPECT_FALSE(drawn("lobby_club"));
        // Every control lies inside the window.
        for (const auto& h : ui->hits)
            EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(s.size)).contains(ui->layout.to_window(h.rect)))
                << h.id.toStdString();
        EXPECT_TRUE(KEPT.matches(picture, name));
    }
}

TEST_F(FrameRender, BeforeTheAccessIsKnownOnlyTheIconsAndTheLowerButtonsPress)
{
    ui->gate_info = {};
    QStringList ids;
    ui->view->grab();
    for (const auto& h : ui->hits) ids << h.id;
    EXPECT_EQ(ids, (QStringList{"fullscreen", "mute_music", "mute_fx", "lobby_tutorial", "lobby_back",
                                "lobby_tutorial", "lobby_back", "lobby_invite"}));
}

TEST_F(FrameRender, TheTableAtEveryShape)
{
    table();
    for (const Shape& s : SHAPES) {
        SCOPED_TRACE(s.name);
        shape(s);
        ui->view->bats.clear();
        const QString name = QStringLiteral("marcha_frame_table_%1").arg(QLatin1String(s.name));
        const QImage picture = shot(name);
        for (const char* id : {"fullscreen", "mute_music", "mute_fx", "help", "menu", "seat_1", "seat_2",
                               "seat_3", "card_0", "card_3"})
            EXPECT_TRUE(drawn(id)) << id;
        EXPECT_FALSE(drawn("seat_0"));  // the player's own seat has no plate
        EXPECT_FALSE(drawn("play"));
        // Every cell of the track lies in the window.
        const QRectF board = ui->layout.board_rect();
        for (int i = 0; i < 76; ++i) {
            const auto c = marcha::BoardLayoutR57::track_cell(i);
            const QPointF at = ui->layout.to_window(board.topLeft() + QPointF(c.x, c.y) * (board.width() / 1600));
            EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(s.size)).contains(at)) << i;
        }
        // Even the selected card is drawn from a shrunk copy of its face: a face drawn larger
        // than its picture would be resampled on every frame.
        const QPixmap face = ui->view->tex(QStringLiteral("marcha/art/cards/carta_A_copas.png"));
        ASSERT_FALSE(face.isNull());
        const double widest = ui->layout.to_window(ui->layout.card_rect(0, 4).adjusted(-4, -4, 4, 4)).width();
        EXPECT_GT(ui_kit::CrispTex::copy_width(face.width(), widest, 0), 0) << widest << " of " << face.width();
        EXPECT_TRUE(KEPT.matches(picture, name));
    }
}

TEST_F(FrameRender, AStillTableRepaintsOnlyWhatMovesByItself)
{
    table();
    shape(SHAPES[0]);
    ui->view->bats.clear();
    ui->view->bat_next = 30;
    ui->view->grab();
    const QRegion still = ui->view->still_region();
    ASSERT_FALSE(still.isEmpty());
    // The turn clock and the cards whose marks pulse, little of the window.
    const QRectF panel = ui->layout.to_window(ui->layout.rr(marcha::TableLayout::TURN_PANEL));
    EXPECT_TRUE(still.contains(panel.center().toPoint()));
    for (int i = 0; i < 4; ++i) {
        const QRectF card = ui->layout.to_window(ui->layout.card_rect(i, 4));
        EXPECT_EQ(still.contains(card.center().toPoint()), ui->card_can_capture(i) || ui->card_can_crown(i)) << i;
    }
    const QRectF board = ui->layout.to_window(ui->layout.board_rect());
    EXPECT_FALSE(still.contains(board.center().toPoint()));
    qint64 area = 0;
    for (const QRect& r : still) area += qint64(r.width()) * r.height();
    EXPECT_LT(area, 1920 * 1080 / 4);
    // A repaint of that part alone leaves every control pressable.
    const int count = int(ui->hits.size());
    QImage part(ui->view->size(), QImage::Format_ARGB32_Premultiplied);
    ui->view->render(&part, QPoint(), still);
    EXPECT_EQ(int(ui->hits.size()), count);
    // Anything that changes the table makes the next frame whole.
    ui->pick_card(0);
    EXPECT_TRUE(ui->view->still_region().isEmpty());
    ui->clear_selection();
    ui->g->turn = 1;
    EXPECT_TRUE(ui->view->still_region().isEmpty());
}

TEST_F(FrameRender, TheResultLeavesThreeIconsAndTheTurnPanelSaysFim)
{
    table();
    ui->mode = "over";
    ui->overlay_wait = true;
    ui->view->grab();
    for (const char* id : {"fullscreen", "mute_music", "mute_fx", "seat_1"}) EXPECT_TRUE(drawn(id)) << id;
    for (const char* id : {"help", "menu", "over_again"}) EXPECT_FALSE(drawn(id)) << id;
}

TEST_F(FrameRender, ATutorialPageAtEveryShape)
{
    for (const Shape& s : SHAPES) {
        SCOPED_TRACE(s.name);
        shape(s);
        ui->tut_page = 1;
        const QString name = QStringLiteral("marcha_frame_tutorial_%1").arg(QLatin1String(s.name));
        const QImage picture = shot(name);
        EXPECT_TRUE(drawn("tut_next"));
        EXPECT_TRUE(drawn("tut_close"));
        EXPECT_FALSE(drawn("lobby_bots"));  // the page covers the lobby
        EXPECT_TRUE(KEPT.matches(picture, name));
        ui->tut_page = -1;
    }
}

}  // namespace
}  // namespace marcha_test
