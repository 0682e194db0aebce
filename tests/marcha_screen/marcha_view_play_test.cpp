#include <QTest>

#include "marcha/ai.h"
#include "marcha/move_key.h"
#include "marcha_screen_fixture.h"

// A whole match against the bots played only by clicks on the table view, in window pixels:
// the cards, the choice box, the pawns on the board, the divisions of the 7 and the play
// button, to the result panel and back to the lobby.
namespace marcha_test {
namespace {

using marcha::Move;
using marcha::MoveKind;
using marcha::PawnRef;

class ViewPlay : public MarchaScreen {
protected:
    void SetUp() override
    {
        MarchaScreen::SetUp();
        window->resize(1920, 1080);
        QCoreApplication::processEvents();
    }
    bool click(const QString& id)
    {
        ui->view->grab();
        for (auto it = ui->hits.crbegin(); it != ui->hits.crend(); ++it) {
            if (it->id == id) {
                QTest::mouseClick(ui->view, Qt::LeftButton, {}, ui->layout.to_window(it->rect.center()).toPoint());
                return true;
            }
        }
        return false;
    }
    void tap(PawnRef p)
    {
        ui->view->grab();
        const QRectF b = ui->layout.board_rect();
        const auto at = ui->pawn_point(p.seat, p.pawn);
        const QPointF d = b.topLeft() + QPointF(at.x, at.y) * (b.width() / 1600);
        QTest::mouseClick(ui->view, Qt::LeftButton, {}, ui->layout.to_window(d).toPoint());
    }
    bool done() const { return !ui->my_turn() || ui->busy; }
    // The player's move `m` by clicks; false when they did not make it.
    bool drive(const Move& m)
    {
        if (m.kind == MoveKind::discard_all) return click("discard_all") && done();
        if (!click(QStringLiteral("card_%1").arg(m.card))) return false;
        if (ui->choice_open) {
            QString option = "move";
            if (m.kind == MoveKind::exit) option = "exit";
            else if (m.kind == MoveKind::burn) option = "burn";
            else if (m.rank == marcha::Rank::A) option = m.steps == 11 ? "move11" : "move1";
            if (!click("choice_" + option)) return false;
        }
        if (done()) return true;
        // A card that needs pieces goes on the table first.
        if (ui->awaiting_play() && !click("play")) return false;
        if (done()) return true;
        switch (m.kind) {
        case MoveKind::exit:
        case MoveKind::move:
        case MoveKind::back: tap(m.pawn); break;
        case MoveKind::swap:
            tap(m.pawn);
            if (!done()) tap(m.target);
            break;
        case MoveKind::split:
            tap(m.parts[0].pawn);
            if (!done() && ui->split_options().size() > 1) click(QStringLiteral("split_%1").arg(m.parts[0].steps));
            if (!done() && m.parts.size() == 2) tap(m.parts[1].pawn);
            break;
        default: break;
        }
        if (done()) return true;
        if (!ui->pending || !marcha::same_move(*ui->pending, m)) return false;
        for (int i = 0; i < 2 && !done(); ++i) click("play");
        return done();
    }
};

TEST_F(ViewPlay, AMatchAgainstTheBotsIsPlayedToItsResultByClicksAlone)
{
    ASSERT_TRUE(click("lobby_bots"));
    ASSERT_EQ(ui->mode, "game");
    int turns = 0, missed = 0;
    while (ui->mode == "game") {
        ASSERT_TRUE(step_until([this] { return player_may_act() || ui->mode != "game"; }, 120));
        if (ui->mode != "game") break;
        const auto m = marcha::Ai::choose(*ui->g, 0);
        ASSERT_TRUE(m);
        if (!drive(*m)) {
            ++missed;
            ADD_FAILURE() << "the clicks did not make " << marcha::move_key(*m);
            ui->clear_selection();
            ui->pending = *m;
            ui->confirm();
        }
        ASSERT_LT(++turns, 2000);
    }
    EXPECT_EQ(missed, 0);
    ASSERT_EQ(ui->mode, "over");
    host.dismiss_result();
    step(0.6);
    ASSERT_TRUE(click("over_again"));
    EXPECT_EQ(ui->mode, "lobby");
    EXPECT_EQ(host.history.size(), 1);
}

}  // namespace
}  // namespace marcha_test
