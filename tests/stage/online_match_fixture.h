#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <algorithm>
#include <optional>

#include "account/account_ui.h"
#include "chess/notation.h"
#include "ranked/ranked_controller.h"
#include "stage/stage.h"
#include "standin/match_engine.h"
#include "standin_stage_fixture.h"
#include "world/world.h"

namespace stage::testing {

// The stage against a stand-in whose computer opens with its f and g pawns, whichever side it
// plays, so either colour of ours has a mate within three moves; moves are clicks on the board.
class OnlineMatchTest : public StandinStageTest {
protected:
    void SetUp() override
    {
        end_pause = "0";
        tune_matches = [](standin::MatchEngine::Settings& e) {
            e.ai_pick = [](const chess::Rules& r) -> std::optional<chess::Move> {
                const bool white = r.turn == chess::WHITE;
                for (const char* uci : {white ? "f2f3" : "f7f6", white ? "g2g4" : "g7g5"}) {
                    const auto m = chess::Notation::uci_to_move(uci);
                    if (m && r.copy_position().play(*m)) return m;
                }
                const auto all = r.legal_moves();
                if (all.empty()) return std::nullopt;
                return all.front();
            };
        };
        StandinStageTest::SetUp();
    }

    // The sign-in overlay that greets a player without an account, closed to play as a guest.
    void close_sign_in()
    {
        if (client->account_ui->isVisible()) QTest::keyClick(stage->windowHandle(), Qt::Key_Escape);
        frames_until([&] { return !client->account_ui->isVisible(); }, 3000);
        if (client->account_ui->isVisible()) client->account_ui->hide_ui();
    }

    // Clicks far enough apart in time never count as a double click.
    void click_cell(chess::Cell cell)
    {
        world::World* w = stage->game;
        const QPoint at = w->mapTo(stage, w->to_widget(w->model().square_center(cell)).toPoint());
        QTest::mouseClick(stage->windowHandle(), Qt::LeftButton, {}, at, 600);
        QCoreApplication::processEvents();
    }
    // One move of the player's, given as UCI text, made by clicking its two cells; true once
    // the server's next state holds it.
    bool play(ranked::RankedController* c, const char* uci)
    {
        if (!frames_until([c] { return c->can_interact(); })) {
            ADD_FAILURE() << "never our turn before " << uci << ": status " << c->status.toStdString();
            return false;
        }
        const auto move = chess::Notation::uci_to_move(uci);
        if (!move) return false;
        const auto targets = c->legal_from(move->from);
        if (std::find(targets.begin(), targets.end(), move->to) == targets.end()) {
            ADD_FAILURE() << uci << " is not legal here";
            return false;
        }
        world::BoardModel& b = stage->game->model();
        const int ply = c->rules.ply;
        click_cell(move->from);
        if (!frames_until([&] { return b.selected == move->from; }, 3000)) {
            ADD_FAILURE() << "the piece on " << uci << " was not picked up";
            return false;
        }
        click_cell(move->to);
        return frames_until([c, ply] { return c->rules.ply > ply; });
    }
    // The shortest mate there is against that computer for our colour.
    static std::vector<const char*> mate_line(const ranked::RankedController* c)
    {
        return c->human_color == 'w' ? std::vector<const char*>{"e2e4", "d2d4", "d1h5"}
                                     : std::vector<const char*>{"e7e5", "d8h4"};
    }
};

}  // namespace stage::testing
