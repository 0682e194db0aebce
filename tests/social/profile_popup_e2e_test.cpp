// The player card through the whole program against a real stand-in: two signed-in players
// meet in a casual game, one rests the pointer on the other's plate, and the card shows what
// the server keeps of that player in casual games; its button then asks for friendship.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

#include "account/account_service.h"
#include "account/account_ui.h"
#include "hub/main_hub.h"
#include "online/session.h"
#include "protocol/matches.h"
#include "ranked/match_strips.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "ui_kit/outline_label.h"
#include "social/player_card_state.h"
#include "social/player_card_view.h"
#include "social/profile_popup.h"
#include "stage/stage.h"
#include "standin/social_store.h"
#include "standin/standin_server.h"
#include "standin_stage_fixture.h"

namespace {

using CardState = social::PlayerCardState::State;

class ProfilePopupE2E : public stage::testing::StandinStageTest {
protected:
    void SetUp() override
    {
        window = {1600, 900};
        // Nobody is paired with the computer: the two players meet each other.
        tune_matches = [](standin::MatchEngine::Settings& s) { s.ai_wait_ms = 600000; };
        StandinStageTest::SetUp();
    }
    void TearDown() override
    {
        rival.reset();
        rival_session.reset();
        StandinStageTest::TearDown();
    }

    std::unique_ptr<online::Session> rival_session;
    std::unique_ptr<account::AccountService> rival;
};

TEST_F(ProfilePopupE2E, RestingOnTheOpponentsPlateShowsTheirCasualScoreAndAsksForFriendship)
{
    // The player, through the stage's own account.
    if (stage->account_ui->isVisible()) stage->account_ui->hide_ui();
    stage->account->sign_up(QStringLiteral("ana.cartao@exemplo.com"), QStringLiteral("senha-forte-1"),
                            QStringLiteral("Ana_Cartao"));
    ASSERT_TRUE(frames_until([&] { return stage->account->has_profile(); }));
    if (stage->account_ui->isVisible()) stage->account_ui->hide_ui();
    // The opponent, another program's account on the same server.
    rival_session = std::make_unique<online::Session>();
    rival = std::make_unique<account::AccountService>();
    rival->setup(test_support::standin_account_options(*server), &stage->clock, rival_session.get());
    rival->sign_up(QStringLiteral("bia.cartao@exemplo.com"), QStringLiteral("senha-forte-2"),
                   QStringLiteral("Bia_Cartao"));
    ASSERT_TRUE(frames_until([&] { return rival->has_profile(); }));
    const QString bia = rival->user_id();
    // What the server keeps of her casual games: one of each.
    auto& graph = server->game().social().graph();
    for (const char* outcome : {"win", "loss", "draw"})
        ASSERT_TRUE(graph.add_result(bia, QStringLiteral("casual"), QString::fromLatin1(outcome)));

    // Both queue for the same casual rhythm.
    ASSERT_TRUE(rival->send_server(protocol::matches::write(
        protocol::matches::Queue{QStringLiteral("casual"), QStringLiteral("casual_5min")})));
    ranked::RankedController* c = stage->casual;
    emit stage->hub->play_online_requested();
    ASSERT_TRUE(frames_until([&] { return stage->modes().mode() == QLatin1String("casual_lobby"); }, 3000));
    ASSERT_TRUE(frames_until([&] {
        QPushButton* q = stage->casual_ui->button(QStringLiteral("Queue_casual_5min"));
        return q && q->isEnabled();
    }));
    stage->casual_ui->button(QStringLiteral("Queue_casual_5min"))->click();
    ASSERT_TRUE(frames_until([&] { return c->in_match() && c->status == QLatin1String("playing"); }));
    ASSERT_TRUE(frames_until([&] { return stage->casual_ui->screen.isEmpty(); }));

    // The pointer comes to rest on the opponent's plate, on their name, as the window hands it
    // on past everything the table lays over the plate.
    ranked::MatchStrips* strips = stage->casual_ui->match_strips();
    const QString mine = QString(QChar::fromLatin1(c->human_color));
    ranked::MatchStrips::Strip& theirs = strips->top.color == mine ? strips->bottom : strips->top;
    ASSERT_TRUE(theirs.bg->isVisible());
    ASSERT_TRUE(theirs.name && theirs.name->isVisible());
    QTest::mouseMove(stage->windowHandle(), theirs.name->mapTo(stage.get(), theirs.name->rect().center()));
    social::ProfilePopup* popup = stage->profile_popup;
    ASSERT_TRUE(frames_until([&] { return popup->is_open(); }, 3000));
    EXPECT_EQ(popup->state().key(), QStringLiteral("chess_") + theirs.color);
    EXPECT_EQ(popup->state().score_title(), "PLACAR · CASUAL · RÁPIDA");
    ASSERT_TRUE(frames_until([&] { return popup->state().state() == CardState::Ready; }, 8000));
    EXPECT_EQ(popup->state().name(), "Bia_Cartao");
    const auto score = popup->state().score();
    ASSERT_TRUE(score);
    EXPECT_EQ(social::PlayerCardState::percent_line(*score),
              "33% de vitória · 33% de derrota · 1 empate");
    EXPECT_EQ(popup->state().button_label(), "ADICIONAR AMIGO");

    // The pointer moves onto the card and presses its button.
    social::PlayerCardView* view = popup->view();
    QEnterEvent onto(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QCoreApplication::sendEvent(view, &onto);
    const QPoint at = view->mapTo(stage.get(), view->button_rect().center());
    ASSERT_EQ(stage->childAt(at), view);
    QTest::mouseClick(stage->windowHandle(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(frames_until([&] { return popup->state().button_label() == QLatin1String("PEDIDO ENVIADO"); },
                             8000));
    EXPECT_EQ(popup->state().notice(), "Pedido de amizade enviado!");
    EXPECT_TRUE(popup->is_open());
    EXPECT_EQ(graph.relation(stage->account->user_id(), bia), standin::SocialStore::Relation::Sent);
}

}  // namespace
