#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include "chess/rules.h"
#include "hub/main_hub.h"
#include "ranked/ranked_ui.h"
#include "stage_fixture.h"

namespace stage::testing {

// The server's first state of a casual match against `rival` with Ana as White, five minutes
// each.
inline QJsonObject opening_state(const QString& match_id, const QJsonObject& rival)
{
    QJsonArray board;
    chess::Rules rules;
    rules.board.for_each([&](chess::Cell c, chess::Piece p) {
        board.append(QJsonArray{c.x, c.y, QString::fromStdString(p.code())});
    });
    return {{"type", "casual_state"},
            {"match_id", match_id},
            {"status", "playing"},
            {"white", QJsonObject{{"nickname", "Ana"}}},
            {"black", rival},
            {"clock", QJsonObject{{"w_ms", 300000}, {"b_ms", 300000}, {"active", "w"}}},
            {"position", QJsonObject{{"board", board},
                                     {"turn", "w"},
                                     {"rights", QString::fromStdString(rules.rights)},
                                     {"ep", QJsonArray{-1, -1}},
                                     {"halfmove", 0},
                                     {"ply", 0}}},
            {"in_check", false}};
}

// A stage at a window size with a casual match against "Rival" (avatar "archer") under way,
// fed by hand-written server messages; the player has White.
class OnlineMatchStageTest : public StageTest {
protected:
    void deliver(const QJsonObject& msg)
    {
        stage->session->deliver(msg);
        frames();
    }
    // `computer`: the server's own computer sits across, as it does when no person comes.
    void start_match(QSize window, const QString& id = QStringLiteral("p1"), bool computer = false)
    {
        make(args, window);
        fake->profile = true;
        fake->nick = QStringLiteral("Ana");
        emit fake->changed();
        emit stage->hub->ranked_requested();
        emit stage->ranked_ui->switch_requested(QStringLiteral("casual"));
        ASSERT_EQ(stage->modes().mode(), "casual_lobby");
        QJsonObject rival{{"nickname", "Rival"}, {"avatar_id", "archer"}};
        if (computer) rival.insert(QStringLiteral("ai"), true);
        deliver({{"type", "casual_found"}, {"match_id", id}, {"mode", "casual_5min"},
                 {"you", "w"}, {"opponent", rival}});
        deliver(opening_state(id, rival));
        frames(3);
    }
};

}  // namespace stage::testing
