/*
 * Plays the server's side of casual and ranked matches and checks what arrives in the match
 * record, the history and the screens on desktop and phone. The fixture keeps a chess position of
 * its own: found() announces a match from its lobby, play() makes a legal move on that position,
 * and state() turns it into a full message that deliver() passes to the session before running
 * frames. found() comes before the moves, since it resets the position and sets the family and
 * match id used in the state messages. Tests that need another window size call make() before
 * found().
 */
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>

#include "analysis/analysis_ui.h"
#include "analysis/match_history.h"
#include "analysis/match_recorder.h"
#include "chess/notation.h"
#include "cosmetics/theme_manager.h"
#include "hub/main_hub.h"
#include "ranked/draw_rematch_ui.h"
#include "ranked/match_hud.h"
#include "ranked/mobile_hud_art.h"
#include "ranked/mobile_hud_layout.h"
#include "ranked/mobile_match_hud.h"
#include "ranked/mobile_ranked_art.h"
#include "ranked/online_art_panel.h"
#include "profile/player_portrait.h"
#include "ui_kit/outline_label.h"
#include "ranked/promotion_modal.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "paint_spy.h"
#include "stage/phone_bar.h"
#include "stage_fixture.h"
#include "world/board_geometry.h"
#include "world/world.h"

// Online matches on a whole stage, fed by hand-written server messages: how a match that the
// server drops ends its record, the promotion modal's way to the analysis, and the draw
// controls on phones.
namespace stage::testing {
namespace {

class OnlineStageTest : public StageTest {
protected:
    chess::Rules rules;  // the server's position
    QString kind = QStringLiteral("casual");
    QString id = QStringLiteral("m1");
    // Empty until the first play() and cleared by found(), so a new match's first state carries no
    // last_move.
    std::optional<chess::Move> last;

    // Frames run after the message, so the checks that follow see screens that have already
    // reacted to it.
    void deliver(const QJsonObject& msg)
    {
        stage->session->deliver(msg);
        frames();
    }
    // Starts a match as White against Rival, from the initial position even when an earlier match
    // was played. The profile and nickname are set before changed() is emitted, so listeners find
    // a player who is ready for online play.
    void found(const QString& family, const QString& match_id)
    {
        kind = family;
        id = match_id;
        rules.reset();
        last.reset();
        fake->profile = true;
        fake->nick = QStringLiteral("Ana");
        emit fake->changed();
        // Matches are found from the family's lobby.
        emit stage->hub->ranked_requested();
        // The hub's request leads to the ranked lobby, so a casual match needs this one further
        // switch. The ASSERT below catches a wrong lobby before any match message is sent.
        if (kind == QLatin1String("casual")) emit stage->ranked_ui->switch_requested(kind);
        ASSERT_EQ(stage->modes().mode(), kind + "_lobby");
        deliver({{"type", kind + "_found"}, {"match_id", id}, {"mode", kind + "_5min"},
                 {"you", "w"}, {"opponent", QJsonObject{{"nickname", "Rival"}}}});
        // The found message holds no position; this first state supplies the board, the clocks and
        // the turn.
        state();
    }
    // Sends the complete position each time, not just the change. The offer names the side that
    // proposed a draw, "w" or "b", and is empty when there is none. With draw_min_ply at 2, one
    // move by each side is enough to reach the limit.
    void state(const QString& offer = {}, const QString& status = QStringLiteral("playing"))
    {
        QJsonArray board;
        rules.board.for_each([&](chess::Cell c, chess::Piece p) {
            board.append(QJsonArray{c.x, c.y, QString::fromStdString(p.code())});
        });
        QJsonObject msg{
            {"type", kind + "_state"},
            {"match_id", id},
            {"status", status},
            {"white", QJsonObject{{"nickname", "Ana"}}},
            {"black", QJsonObject{{"nickname", "Rival"}}},
            {"draw_offer", offer},
            {"draw_min_ply", 2},
            {"clock", QJsonObject{{"w_ms", 300000}, {"b_ms", 300000}, {"active", "w"}}},
            {"position",
             QJsonObject{{"board", board},
                         {"turn", QString(QChar(rules.turn))},
                         {"rights", QString::fromStdString(rules.rights)},
                         {"ep", QJsonArray{rules.ep.x, rules.ep.y}},
                         {"halfmove", rules.halfmove},
                         {"ply", rules.ply}}},
            {"in_check", false}};
        // The captured piece is always empty, which suits the quiet moves e2e4 and e7e5 played
        // here. A test with a capture would have to fill it in.
        if (last)
            msg.insert("last_move", QJsonObject{{"from", QJsonArray{last->from.x, last->from.y}},
                                                {"to", QJsonArray{last->to.x, last->to.y}},
                                                {"captured", ""}});
        deliver(msg);
    }
    // Looks the move up among the legal ones and applies the generated move, which is why
    // apply_unchecked() is enough. Only the two squares are compared, so for a promotion the first
    // generated piece would be taken.
    void play(const char* uci)
    {
        const auto wanted = chess::Notation::uci_to_move(uci);
        ASSERT_TRUE(wanted);
        for (const chess::Move& m : rules.legal_moves()) {
            if (m.from != wanted->from || m.to != wanted->to) continue;
            rules.apply_unchecked(m, true);
            last = m;
            state();
            return;
        }
        // Reached when no legal move joins the two squares. The position is then unchanged and no
        // state is sent.
        FAIL() << uci;
    }
};

TEST_F(OnlineStageTest, AMatchTheServerDropsIsKeptAsAbandoned)
{
    found(QStringLiteral("casual"), QStringLiteral("m1"));
    ASSERT_EQ(stage->modes().mode(), "casual");
    // The match HUD is on screen, not only marked shown inside a hidden layer.
    EXPECT_TRUE(stage->casual_ui->hud->isVisible());
    play("e2e4");
    play("e7e5");
    // Held from before the match ends: the same record must turn finished below, rather than being
    // replaced by another.
    const auto record = stage->recorder->current();
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->finished);
    // The server says it has no match under this id any more. No result comes with it, so the
    // controller marks the outcome as unknown and the record ends as abandoned, with both moves
    // kept.
    deliver({{"type", "casual_idle"}, {"match_id", "m1"}});
    EXPECT_TRUE(stage->casual->last_result.value("unknown").toBool());
    EXPECT_TRUE(record->finished);
    EXPECT_EQ(record->result, "abandon");
    EXPECT_EQ(record->moves, (QStringList{"e2e4", "e7e5"}));
    const QJsonArray& history = stage->match_history->entries();
    ASSERT_FALSE(history.isEmpty());
    EXPECT_EQ(history.first().toObject().value("result").toString(), "abandon");
    EXPECT_EQ(history.first().toObject().value("match_id").toString(), "m1");
}

TEST_F(OnlineStageTest, ThePromotionModalLeadsToTheAnalysisOfTheMatch)
{
    found(QStringLiteral("ranked"), QStringLiteral("m2"));
    play("e2e4");
    play("e7e5");
    // The numbers agree with each other: 95 plus 20 is 115, which is 15 points into the next
    // league when a league spans 100. The promoted flag goes with the step from league 0 to 1.
    deliver({{"type", "ranked_result"}, {"match_id", "m2"}, {"mode", "ranked_5min"},
             {"outcome", "win"}, {"reason", "resign"}, {"reason_text", "Desistência"},
             {"pl_before", 95}, {"pl_after", 15}, {"pl_change", 20}, {"league_before", 0},
             {"league_after", 1}, {"promoted", true}, {"saved", true},
             {"stats", QJsonObject{{"league", 1}, {"pl", 15}, {"matches", 1}, {"wins", 1}}}});
    frames(2);
    ranked::PromotionModal* modal = stage->ranked_ui->match_hud()->promotion();
    ASSERT_TRUE(modal->isVisible());
    // The analysis needs a closed record, so the result message must have finished it by the time
    // the modal offers the button.
    ASSERT_TRUE(stage->recorder->current()->finished);
    ASSERT_TRUE(modal->analyze_button()->isVisible());
    modal->analyze_button()->click();
    frames();
    ASSERT_NE(stage->analysis_ui, nullptr);
    EXPECT_TRUE(stage->analysis_ui->isVisible());
    // The id and the two moves show that the analysis was given this match and not an empty or
    // older record.
    EXPECT_EQ(stage->analysis_ui->record.match_id, "m2");
    EXPECT_EQ(stage->analysis_ui->record.moves.size(), 2);
    // The promotion waits under the analysis; closing the analysis comes back to it.
    stage->analysis_ui->close();
    frames();
    EXPECT_TRUE(modal->isVisible());
    EXPECT_EQ(stage->modes().mode(), "ranked");
}

// No move is played before the result, so there is nothing to analyse, yet the promotion must
// still be shown. The message also omits the statistics and the reason, which the modal has to do
// without.
TEST_F(OnlineStageTest, AGameTooShortToAnalyseOpensTheModalWithoutTheButton)
{
    found(QStringLiteral("ranked"), QStringLiteral("m3"));
    deliver({{"type", "ranked_result"}, {"match_id", "m3"}, {"mode", "ranked_5min"},
             {"outcome", "win"}, {"pl_after", 5}, {"league_before", 0}, {"league_after", 1},
             {"promoted", true}});
    frames(2);
    ranked::PromotionModal* modal = stage->ranked_ui->match_hud()->promotion();
    ASSERT_TRUE(modal->isVisible());
    EXPECT_FALSE(modal->analyze_button()->isVisible());
}

TEST_F(OnlineStageTest, PhonesOfferTheDrawFromTheActionBarAndTheBannerFollowsTheBoard)
{
    make({"--mobile-test"}, {390, 844});
    ASSERT_TRUE(stage->mobile_layout.active());
    found(QStringLiteral("casual"), QStringLiteral("m4"));
    // Two plies meet the draw_min_ply of 2 sent by state(), so the draw can be offered from here
    // on.
    play("e2e4");
    play("e7e5");
    frames(2);
    ranked::DrawRematchUi* draw = stage->casual_ui->match_hud()->draw();
    EXPECT_TRUE(draw->mobile);
    EXPECT_FALSE(draw->draw_button()->isVisible());
    // The phone match HUD stands in for the action bar: its draw tile offers the draw.
    ASSERT_TRUE(stage->mobile_hud_on());
    EXPECT_FALSE(stage->phone_bar()->draw->isVisible());
    stage->mobile_hud->open_actions();
    QPushButton* offer = stage->mobile_hud->tile(QStringLiteral("draw"));
    ASSERT_TRUE(offer->isVisible());
    EXPECT_EQ(offer->findChild<QLabel*>(QStringLiteral("Caption"))->text(), "Oferecer\nempate");
    // The link is up so that the offer can go out, and the list is emptied so that whatever it
    // holds after the click was sent by the click.
    fake->link = true;
    fake->sent.clear();
    offer->click();
    ASSERT_FALSE(fake->sent.isEmpty());
    EXPECT_EQ(fake->sent.last().value("type").toString(), "casual_draw_offer");
    EXPECT_EQ(fake->sent.last().value("match_id").toString(), "m4");
    // The server repeats the player's own offer. Only this answer is checked for the tile's new
    // caption and the toast, not the click itself.
    state("w");
    stage->mobile_hud->open_actions();
    EXPECT_EQ(offer->findChild<QLabel*>(QStringLiteral("Caption"))->text(), "Empate\noferecido");
    stage->mobile_hud->close_actions();
    EXPECT_TRUE(draw->toast()->isVisible());

    // The opponent's offer: the banner lies on the board node, wherever the layout put it.
    state("b");
    frames();
    ASSERT_TRUE(draw->banner()->isVisible());
    world::World* game = stage->game;
    // The corner opposite the origin, eight tiles along both axes. Mapping the two corners gives
    // the board's rectangle as it really lies on screen.
    const QPointF far(world::ORIGIN_X + 8 * world::TILE, world::ORIGIN_Y + 8 * world::TILE);
    // The board and the draw controls are separate widgets, so a point goes up to the stage, their
    // common ancestor, and down again. Both mapTo and mapFrom need that ancestor.
    const auto here = [&](QPointF p) { return draw->mapFrom(stage.get(), game->mapTo(stage.get(), p)); };
    const QRectF board(here(game->to_widget(world::ORIGIN)), here(game->to_widget(far)));
    EXPECT_NEAR(draw->board.left(), board.left(), 0.5);
    EXPECT_NEAR(draw->board.width(), board.width(), 0.5);
    const QRect banner = draw->banner()->geometry();
    EXPECT_NEAR(banner.center().x(), board.center().x(), 2);
    EXPECT_NEAR(banner.center().y(), board.top() + board.height() * 0.3, 2);
    // The banner takes 94 % of the board's width, up to 640. A board 366 wide gives 344.04, cut to
    // 344, so on this phone the cap plays no part.
    EXPECT_EQ(banner.width(), int(std::min(640.0, board.width() * 0.94)));
}

TEST_F(OnlineStageTest, PhonesOpenThePaintedLobbyPageFromTheHomeAndItsBackLeadsHome)
{
    make({"--mobile-test"}, {390, 844});
    ASSERT_TRUE(stage->mobile_layout.active());
    emit stage->hub->play_online_requested();
    ASSERT_EQ(stage->modes().mode(), "casual_lobby");
    ranked::MobileRankedArt* page = stage->casual_ui->mobile_art();
    ASSERT_TRUE(page->isVisible());
    EXPECT_FALSE(stage->casual_ui->art_panel()->isVisible());
    // The stage hands the page the phone art and the home pages' scenery.
    EXPECT_TRUE(page->scenery_loaded());
    auto* top = page->panel()->findChild<QWidget*>(QStringLiteral("Band_rk_top_casual"));
    ASSERT_TRUE(top);
    EXPECT_GT(top->height(), 100);
    // It lies within the phone's safe area.
    const QRectF safe = stage->casual_ui->stage.safe_rect();
    // The panel may begin up to 8 pixels above the safe area's top, but no higher.
    EXPECT_GE(page->panel()->y(), int(safe.top() - 8));
    ASSERT_TRUE(page->hit(QStringLiteral("VOLTAR")));
    page->hit(QStringLiteral("VOLTAR"))->click();
    frames();
    EXPECT_EQ(stage->modes().mode(), "home");
    EXPECT_FALSE(page->isVisible());
}

// The lobby and the search screen are laid out on every frame; at rest they are not drawn
// again whole, or every frame would repaint the window under them.
TEST_F(OnlineStageTest, TheLobbyAndTheSearchAtRestDrawAgainOnlyWhatMoves)
{
    make({}, {1280, 720});
    emit stage->hub->play_online_requested();
    ASSERT_EQ(stage->modes().mode(), "casual_lobby");
    frames(30);
    // Gives the painted area over ten frames as a share of the widget's own area. A single full
    // repaint already makes it 1, so the limit of 0.25 allows small moving parts and nothing more.
    // The widget must have settled first, hence the 30 frames before each use.
    const auto at_rest = [&](QWidget* w) {
        test_support::PaintSpy spy;
        w->installEventFilter(&spy);
        frames(10);
        w->removeEventFilter(&spy);
        return double(spy.area()) / (double(w->width()) * w->height());
    };
    QWidget* panel = stage->casual_ui->art_panel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_LT(at_rest(panel), 0.25);
    // Something the panel shows still redraws it.
    stage->casual_ui->notice->setText(QStringLiteral("Servidor indisponível"));
    // The opposite check, without which a panel that never repaints would pass. setText only
    // schedules the painting, so a spy installed afterwards still sees it, and the painted region
    // must span the whole panel.
    test_support::PaintSpy spy;
    panel->installEventFilter(&spy);
    frames(2);
    panel->removeEventFilter(&spy);
    EXPECT_EQ(spy.painted.boundingRect(), panel->rect());

    // The controller's signal is emitted directly, so the search screen opens without a server
    // message.
    emit stage->casual->queued({});
    ASSERT_EQ(stage->casual_ui->screen, "searching");
    frames(30);  // past the fade
    QWidget* veil = stage->casual_ui->findChild<QWidget*>(QStringLiteral("Veil"));
    ASSERT_TRUE(veil && veil->isVisible());
    EXPECT_LT(at_rest(veil), 0.25);
}

TEST_F(OnlineStageTest, ThePhoneHudSkinsTheStripsAndShowsTheLinkNoticeOnTheBoard)
{
    make({"--mobile-test"}, {390, 844});
    QLabel* link = stage->casual_ui->match_hud()->link_label();
    // Taken before the match HUD restyles the label, to compare with after going home.
    const QString plain_style = link->styleSheet();
    found(QStringLiteral("casual"), QStringLiteral("m5"));
    play("e2e4");
    frames(2);
    ASSERT_TRUE(stage->mobile_hud_on());
    ranked::MobileMatchHud* hud = stage->mobile_hud;
    // The strips' texts sit on the plates, outlined, inside the plate rectangles.
    ranked::MatchHud::Strip& me = stage->casual_ui->match_hud()->bottom;
    const ranked::MobileHudLayout::Plate& plate = hud->portrait_layout().bottom;
    EXPECT_EQ(me.name->parentWidget()->objectName(), "MobileMatchPlates");
    // Widgets lie on whole pixels while the plate is fractional, so the expected geometry is the
    // smallest whole rectangle that encloses it.
    EXPECT_EQ(me.name->geometry(), plate.name.toAlignedRect());
    EXPECT_EQ(me.name->outline_width(), 4);
    EXPECT_TRUE(me.sub->isVisible());
    EXPECT_TRUE(plate.card.contains(QRectF(me.sub->geometry())));
    EXPECT_TRUE(plate.card.contains(QRectF(me.portrait->geometry()).center()));
    // The plate's font size is rounded but never taken below 9: 7.4 would allow 9 and 10.6 would
    // allow 11. The text may be smaller than that, not larger.
    EXPECT_LE(me.sub->font().pixelSize(), std::max(9, int(std::lround(plate.sub_font))));

    // A problem notice: a box centred on the board, 82 % of its width.
    EXPECT_FALSE(link->isVisible());
    fake->profile = false;  // the link is down, so the notice stays
    stage->casual_ui->match_hud()->set_link_text(QStringLiteral("Conexão instável. Tentando reconectar..."));
    frames(1);
    ASSERT_TRUE(link->isVisible());
    const QRectF board = hud->portrait_layout().board;
    // The label's position is converted to the stage's coordinates, in which the layout gives the
    // board. Centres of whole-pixel rectangles can be off by up to a pixel, hence the tolerance of
    // 1.5.
    const QRect box = QRect(link->mapTo(stage.get(), QPoint(0, 0)), link->size());
    EXPECT_NEAR(box.width(), 0.82 * board.width(), 1.5);
    EXPECT_NEAR(box.center().x(), board.center().x(), 1.5);
    EXPECT_NEAR(box.center().y(), board.center().y(), 1.5);
    EXPECT_GT(box.height(), QFontMetrics(link->font()).height() + 20);  // the margins around it
    EXPECT_TRUE(link->wordWrap());
    // The profile returns before the text is cleared, so no link problem is left that could keep
    // the notice up.
    fake->profile = true;
    stage->casual_ui->match_hud()->set_link_text({});
    frames(1);
    EXPECT_FALSE(link->isVisible());

    // Home: the strips and the link line are theirs again.
    stage->open_home();
    frames(3);
    EXPECT_FALSE(stage->mobile_hud_on());
    EXPECT_EQ(link->styleSheet(), plain_style);
    // The labels must have left the plates; otherwise the desktop strips would stay without their
    // texts.
    EXPECT_NE(me.name->parentWidget()->objectName(), "MobileMatchPlates");
}

TEST_F(OnlineStageTest, UnderAnotherThemeThePhoneHudKeepsTheThemesLookAroundItsBoard)
{
    make({"--mobile-test"}, {390, 844});
    cosmetics::ThemeManager& tm = *stage->theme_manager;
    tm.review_all = true;  // every theme open, nothing saved
    // Applied before the match is found, so the HUD opens with the theme already in force.
    ASSERT_TRUE(tm.apply_theme("iron", false));
    found(QStringLiteral("casual"), QStringLiteral("m6"));
    frames(2);
    ASSERT_TRUE(stage->mobile_hud_on());
    ranked::MobileMatchHud* hud = stage->mobile_hud;
    EXPECT_FALSE(hud->wood);
    EXPECT_FALSE(hud->art()->isVisible());          // no painted wood behind
    EXPECT_TRUE(stage->game->piece_override.isEmpty());  // the theme's own pieces
    // The theme's arena is fitted around the board where the HUD put it.
    auto* arena = stage->findChild<QWidget*>(QStringLiteral("IronArena"));
    ASSERT_NE(arena, nullptr);
    ASSERT_TRUE(arena->isVisible());
    const QRectF board = hud->portrait_layout().board;
    // The scale is the board's width on screen divided by its width in world units, and the centre
    // comes from the HUD's layout, not from the stage's usual one.
    const cosmetics::ThemeTarget::BoardView view{QSizeF(stage->size()), board.width() / world::BOARD, true,
                                                 board.center()};
    // The expected place comes from the theme manager's own calculation. What is tested is
    // therefore that the arena follows the HUD's board, not whether the formula itself is right.
    const auto placed = cosmetics::ThemeManager::backdrop_placement(
        "iron", QSizeF(tm.backdrop_art()->size()), view);
    EXPECT_NEAR(arena->geometry().center().x(), placed.centre.x(), 1.5);
    EXPECT_NEAR(arena->geometry().center().y(), placed.centre.y(), 1.5);
}

}  // namespace
}  // namespace stage::testing
