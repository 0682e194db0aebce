// The player card over a casual match on the whole stage: the pointer rests on the
// opponent's plate, the card opens beside it and asks the server, and the reply fills it.
// Kept as pictures at 1920 x 1080 and at the phone layout: loading, ready with the score,
// and a computer opponent.
#include <QEnterEvent>
#include <QJsonArray>
#include <QJsonObject>

#include "chess/rules.h"
#include "hub/main_hub.h"
#include "kept_picture.h"
#include "online_match_start.h"
#include "ranked/match_strips.h"
#include "ranked/ranked_ui.h"
#include "ui_kit/outline_label.h"
#include "render_dump.h"
#include "social/player_card_state.h"
#include "social/player_card_view.h"
#include "social/profile_popup.h"
#include "stage_fixture.h"

namespace stage::testing {
namespace {

using CardState = social::PlayerCardState::State;

// The fake account's id, which the fake itself never sets.
struct UserIdOf : FakeAccount {
    static QString account::AccountService::*member() { return &UserIdOf::_user_id; }
};

class ProfilePopupStage : public StageTest {
protected:
    void deliver(const QJsonObject& msg)
    {
        stage->session->deliver(msg);
        frames();
    }
    // A casual match against `rival`; the player has White, so the opponent's plate is on top.
    void start_match(QSize window, const QJsonObject& rival)
    {
        make(args, window);
        fake->profile = true;
        fake->link = true;
        fake->nick = QStringLiteral("Ana");
        emit fake->changed();
        emit stage->hub->ranked_requested();
        emit stage->ranked_ui->switch_requested(QStringLiteral("casual"));
        ASSERT_EQ(stage->modes().mode(), "casual_lobby");
        deliver({{"type", "casual_found"}, {"match_id", "m1"}, {"mode", "casual_5min"},
                 {"you", "w"}, {"opponent", rival}});
        deliver(stage::testing::opening_state(QStringLiteral("m1"), rival));
        frames(3);
    }
    QWidget* opponent_plate() const { return stage->casual_ui->match_strips()->top.bg; }
    // The pointer comes to rest on the plate, as the window tells it.
    void rest_on(QWidget* plate, double seconds)
    {
        QEnterEvent e(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QCoreApplication::sendEvent(plate, &e);
        frames(int(seconds * 60) + 1);
    }
    QList<QJsonObject> sent(const QString& type) const
    {
        QList<QJsonObject> out;
        for (const QJsonObject& m : fake->sent)
            if (m.value("type").toString() == type) out << m;
        return out;
    }
    void keep(const QString& name, QSize wide_size)
    {
        const QImage shot = test_render::grab(stage.get(), QStringLiteral("player_card_") + name);
        const bool phone = wide_size.height() > wide_size.width();
        const test_render::KeptPicture whole{QStringLiteral(VELDOR_SOCIAL_REFERENCES),
                                             phone ? QSize(195, 422) : QSize(480, 270)};
        EXPECT_TRUE(whole.matches(shot, QStringLiteral("player_card_stage_") + name));
        // The card alone, near its own size, where its lines can be read.
        const QRect card(stage->profile_popup->view()->mapTo(stage.get(), QPoint()),
                         stage->profile_popup->view()->size());
        const test_render::KeptPicture near{QStringLiteral(VELDOR_SOCIAL_REFERENCES), QSize(360, 258),
                                            40, 0.02};
        EXPECT_TRUE(near.matches(shot.copy(card), QStringLiteral("player_card_") + name));
    }
};

const QJsonObject RIVAL{{"user_id", "u-rival"}, {"nickname", "Rival"}, {"avatar_id", "archer"},
                        {"badge", "fundador"},  {"title", "estrategista"}, {"frame", "liga"}};

TEST_F(ProfilePopupStage, RestingOnTheOpponentsPlateOpensTheCardWithTheServersScore)
{
    struct Row {
        const char* name;
        QStringList args;
        QSize size;
    };
    const Row rows[] = {{"wide", {}, {1920, 1080}}, {"phone", {"--mobile-test"}, {390, 844}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        args = row.args;
        start_match(row.size, RIVAL);
        ASSERT_EQ(stage->modes().mode(), "casual");
        QWidget* plate = opponent_plate();
        ASSERT_TRUE(plate && plate->isVisible());
        social::ProfilePopup* popup = stage->profile_popup;
        rest_on(plate, 0.1);
        EXPECT_FALSE(popup->is_open());
        EXPECT_TRUE(sent("social_card").isEmpty());
        frames(12);
        ASSERT_TRUE(popup->is_open());
        ASSERT_EQ(sent("social_card").size(), 1);
        EXPECT_EQ(sent("social_card")[0],
                  (QJsonObject{{"type", "social_card"}, {"user_id", "u-rival"}, {"mode", "casual"}}));
        EXPECT_EQ(popup->state().key(), "chess_b");
        EXPECT_EQ(popup->state().state(), CardState::Loading);
        // Beside the plate, inside the window.
        const QRect card = popup->card_rect();
        EXPECT_TRUE(QRect(QPoint(), stage->size()).adjusted(8, 8, -8, -8).contains(card))
            << card.x() << "," << card.y() << " " << card.width() << "x" << card.height();
        keep(QStringLiteral("loading_") + row.name, row.size);

        deliver({{"type", "social_card"},
                 {"user_id", "u-rival"},
                 {"missing", false},
                 {"card", QJsonObject{{"nickname", "Rival"},
                                      {"relation", "none"},
                                      {"stats_ready", true},
                                      {"stats", QJsonObject{{"wins", 7}, {"losses", 3}, {"draws", 2}}},
                                      {"badge", "fundador"},
                                      {"title", "estrategista"},
                                      {"frame", "liga"}}}});
        ASSERT_EQ(popup->state().state(), CardState::Ready);
        EXPECT_EQ(popup->state().subtitle(), "ESTRATEGISTA · PRETAS");
        EXPECT_EQ(popup->state().button_label(), "ADICIONAR AMIGO");
        keep(QStringLiteral("ready_") + row.name, row.size);
        // Going home takes the plate away, and the card with it.
        stage->open_home();
        frames(30);
        EXPECT_FALSE(popup->is_open());
    }
}

TEST_F(ProfilePopupStage, AComputerOpponentShowsTheBotCardAndAsksNothing)
{
    struct Row {
        const char* name;
        QStringList args;
        QSize size;
    };
    const Row rows[] = {{"wide", {}, {1920, 1080}}, {"phone", {"--mobile-test"}, {390, 844}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        args = row.args;
        QJsonObject bot = RIVAL;
        bot.insert("nickname", "Sentinela");
        bot.insert("ai", true);
        start_match(row.size, bot);
        // A tap opens it at once.
        QWidget* plate = opponent_plate();
        QTest::mouseClick(plate, Qt::LeftButton, {}, QPoint(10, 10));
        frames(2);
        social::ProfilePopup* popup = stage->profile_popup;
        ASSERT_TRUE(popup->is_open());
        EXPECT_EQ(popup->state().state(), CardState::Bot);
        EXPECT_TRUE(sent("social_card").isEmpty());
        EXPECT_EQ(popup->state().subtitle(), "BOT DO VELDOR · PRETAS");
        keep(QStringLiteral("bot_") + row.name, row.size);
        // Escape closes it before anything under it.
        QTest::keyClick(stage->windowHandle(), Qt::Key_Escape);
        frames(2);
        EXPECT_FALSE(popup->is_open());
        EXPECT_EQ(stage->modes().mode(), "casual");
    }
}

// On a phone the game against the computer has plates of its own; a tap on the computer's
// opens the bot card.
TEST_F(ProfilePopupStage, OnAPhoneATapOnTheComputersPlateOpensTheBotCard)
{
    args = {"--mobile-test"};
    make(args, {390, 844});
    fake->profile = true;
    fake->link = true;
    emit fake->changed();
    emit stage->hub->play_bot_requested("easy", "w");
    frames(10);
    ASSERT_EQ(stage->modes().mode(), "bot");
    auto* theirs = stage->findChild<QWidget*>(QStringLiteral("BotPlateHit_0"));
    ASSERT_TRUE(theirs && theirs->isVisible());
    const QPoint at = theirs->mapTo(stage.get(), theirs->rect().center());
    ASSERT_EQ(stage->childAt(at), theirs);
    QTest::mouseClick(stage->windowHandle(), Qt::LeftButton, {}, at);
    frames(2);
    social::ProfilePopup* popup = stage->profile_popup;
    ASSERT_TRUE(popup->is_open());
    EXPECT_EQ(popup->state().state(), CardState::Bot);
    EXPECT_EQ(popup->state().name(), "BOT FÁCIL");
    EXPECT_TRUE(sent("social_card").isEmpty());
    EXPECT_TRUE(QRect(QPoint(), stage->size()).contains(popup->card_rect()));
}

}  // namespace
}  // namespace stage::testing

namespace stage::testing {
namespace {

// A game against the computer is played on the painted table, whose cards open the player
// card too: the computer's the bot card, the player's own the question for the bot games' score.
TEST_F(ProfilePopupStage, AGameAgainstTheComputerOpensTheCardOnBothPlates)
{
    make(args, {1920, 1080});
    fake->profile = true;
    fake->link = true;
    fake->*UserIdOf::member() = QStringLiteral("u-ana");
    emit fake->changed();
    emit stage->hub->play_bot_requested("easy", "w");
    frames(10);
    ASSERT_EQ(stage->modes().mode(), "bot");
    auto* theirs = stage->findChild<QWidget*>(QStringLiteral("BotCardHit_0"));
    auto* mine = stage->findChild<QWidget*>(QStringLiteral("BotCardHit_1"));
    ASSERT_TRUE(theirs && mine);
    ASSERT_TRUE(theirs->isVisible() && mine->isVisible());
    social::ProfilePopup* popup = stage->profile_popup;
    // Resting on the computer's card.
    QEnterEvent e(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QCoreApplication::sendEvent(theirs, &e);
    frames(15);
    ASSERT_TRUE(popup->is_open());
    EXPECT_EQ(popup->state().key(), "chess_b");
    EXPECT_EQ(popup->state().state(), CardState::Bot);
    EXPECT_EQ(popup->state().name(), "BOT FÁCIL");
    EXPECT_TRUE(sent("social_card").isEmpty());
    // Beside the card it came from, on the window.
    EXPECT_TRUE(QRect(QPoint(), stage->size()).contains(popup->card_rect()));
    EXPECT_FALSE(popup->card_rect().intersects(QRect(theirs->mapTo(stage.get(), QPoint()), theirs->size())));
    keep(QStringLiteral("bot_table_wide"), {1920, 1080});
    // A press on the player's own card switches to it and asks for the score of bot games.
    const QPoint at = mine->mapTo(stage.get(), mine->rect().center());
    QTest::mouseClick(stage->windowHandle(), Qt::LeftButton, {}, at);
    frames(2);
    EXPECT_EQ(popup->state().key(), "chess_w");
    EXPECT_EQ(popup->state().name(), "Você");
    ASSERT_EQ(sent("social_card").size(), 1);
    EXPECT_EQ(sent("social_card")[0],
              (QJsonObject{{"type", "social_card"}, {"user_id", "u-ana"}, {"mode", "bot"}}));
    EXPECT_EQ(popup->state().state(), CardState::Loading);
    // Home: the table's cards go, and the card with them.
    stage->open_home();
    frames(30);
    EXPECT_FALSE(popup->is_open());
}

}  // namespace
}  // namespace stage::testing

namespace stage::testing {
namespace {

// The opponent's plate of a casual or ranked match on the painted desktop table, as the window
// hands the pointer on: resting on any part of it (its name, its portrait, the rest of the
// plate) opens the card, and a quick click opens it at once.
TEST_F(ProfilePopupStage, ThePointerOnTheOpponentsPlateOpensTheCardThroughTheWindow)
{
    start_match({1920, 1080}, RIVAL);
    ASSERT_EQ(stage->modes().mode(), "casual");
    ranked::MatchStrips* strips = stage->casual_ui->match_strips();
    QWidget* plate = strips->top.bg;
    ASSERT_TRUE(plate && plate->isVisible());
    social::ProfilePopup* popup = stage->profile_popup;
    const QPoint away = stage->rect().center();
    QTest::mouseMove(stage->windowHandle(), away);
    frames(2);
    struct Spot {
        const char* name;
        QWidget* widget;
    };
    const Spot spots[] = {{"plate", plate},
                          {"name", strips->top.name},
                          {"portrait", strips->top.portrait}};
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.name);
        ASSERT_TRUE(spot.widget && spot.widget->isVisible());
        const QPoint at = spot.widget->mapTo(stage.get(), spot.widget->rect().center());
        ASSERT_TRUE(QRect(plate->mapTo(stage.get(), QPoint()), plate->size()).contains(at));
        QTest::mouseMove(stage->windowHandle(), at);
        frames(20);
        ASSERT_TRUE(popup->is_open());
        EXPECT_EQ(popup->state().key(), "chess_b");
        EXPECT_EQ(popup->state().name(), "Rival");
        EXPECT_TRUE(popup->state().info().value("mode_label").toString().startsWith("CASUAL"));
        // Away from the plate and the card, it closes again.
        QTest::mouseMove(stage->windowHandle(), away);
        frames(40);
        EXPECT_FALSE(popup->is_open());
    }
    // A quick click: the pointer's move and the press together.
    const qsizetype asked = sent("social_card").size();
    EXPECT_EQ(asked, 3);  // once for each time the card opened
    const QPoint at = plate->mapTo(stage.get(), plate->rect().center());
    QTest::mouseMove(stage->windowHandle(), at);
    QTest::mouseClick(stage->windowHandle(), Qt::LeftButton, {}, at);
    frames(2);
    ASSERT_TRUE(popup->is_open());
    EXPECT_EQ(popup->state().key(), "chess_b");
    EXPECT_EQ(sent("social_card").size(), asked + 1);
    deliver({{"type", "social_card"},
             {"user_id", "u-rival"},
             {"missing", false},
             {"card", QJsonObject{{"nickname", "Rival"},
                                  {"relation", "none"},
                                  {"stats_ready", true},
                                  {"stats", QJsonObject{{"wins", 7}, {"losses", 3}, {"draws", 2}}},
                                  {"badge", "fundador"},
                                  {"title", "estrategista"},
                                  {"frame", "liga"}}}});
    EXPECT_EQ(popup->state().button_label(), "ADICIONAR AMIGO");
    keep(QStringLiteral("ready_table_wide"), {1920, 1080});
}

}  // namespace
}  // namespace stage::testing
