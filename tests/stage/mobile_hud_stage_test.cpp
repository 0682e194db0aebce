#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include "chess/rules.h"
#include "hub/main_hub.h"
#include "stage/game_result_overlay.h"
#include "stage/match_end.h"
#include "stage/phone_bar.h"
#include "platform/asset_locator.h"
#include "ranked/mobile_hud_art.h"
#include "ranked/mobile_hud_button.h"
#include "ranked/mobile_hud_layout.h"
#include "ranked/mobile_match_hud.h"
#include "social/match_chat.h"
#include "social/chat_input.h"
#include "social/chat_reactions.h"
#include "ranked/mobile_hud_picture.h"
#include "stage_fixture.h"
#include "ui_kit/hud_button.h"
#include "ui_kit/picture_node.h"
#include "world/board_geometry.h"
#include "world/world.h"
#include "kept_picture.h"
#include "profile/player_portrait.h"
#include "ranked/match_strips.h"
#include "ranked/ranked_ui.h"
#include "render_dump.h"

namespace {

using stage::testing::StageTest;

class MobileHudStage : public StageTest {
protected:
    ranked::MobileMatchHud* hud() { return client->mobile_hud; }
    // A signed-in Ana asks for a ranked match on the phone and the server pairs her as White.
    void phone_ranked_found()
    {
        make({"--mobile-test"}, {390, 844});
        fake->profile = true;
        fake->nick = QStringLiteral("Ana");
        emit fake->changed();
        emit stage->hub->ranked_requested();
        frames(1);
        client->session->deliver({{"type", "ranked_found"}, {"match_id", "m1"}, {"mode", "ranked_5min"},
                                 {"you", "w"}, {"opponent", QJsonObject{{"nickname", "Rival"}}}});
        frames(1);
    }
    // The first state of that match: the starting position, White's clock running.
    void opening_state(const QJsonObject& white, const QJsonObject& black)
    {
        chess::Rules rules;
        rules.reset();
        QJsonArray board;
        rules.board.for_each([&](chess::Cell c, chess::Piece p) {
            board.append(QJsonArray{c.x, c.y, QString::fromStdString(p.code())});
        });
        client->session->deliver(
            {{"type", "ranked_state"}, {"match_id", "m1"}, {"status", "playing"},
             {"white", white}, {"black", black},
             {"clock", QJsonObject{{"w_ms", 300000}, {"b_ms", 300000}, {"active", "w"}}},
             {"position", QJsonObject{{"board", board}, {"turn", "w"}, {"rights", "KQkq"},
                                      {"ep", QJsonArray{-1, -1}}, {"halfmove", 0}, {"ply", 0}}},
             {"in_check", false}});
        frames(3);
    }
};

TEST_F(MobileHudStage, ABotGameInPortraitThenLandscapeThenHome)
{
    make({"--mobile-test"}, {390, 844});
    emit stage->hub->play_bot_requested("easy", "w");
    frames(3);
    ASSERT_TRUE(hud()->on);
    EXPECT_EQ(hud()->orient, "p");
    EXPECT_TRUE(stage->mobile_hud_on());
    // The stage's own phone controls step aside; the HUD's navigation shows.
    EXPECT_FALSE(stage->phone_bar()->isVisible());
    EXPECT_FALSE(stage->home_button->isVisible());
    for (const char* id : {"home", "actions", "chat"}) {
        ASSERT_NE(hud()->nav_button(id), nullptr);
        EXPECT_TRUE(hud()->nav_button(id)->isVisible()) << id;
        EXPECT_GE(hud()->nav_button(id)->height(), ranked::MobileMatchHud::NAV_MIN_TOUCH) << id;
    }
    EXPECT_EQ(hud()->nav_button("chat")->findChild<QLabel*>("Caption")->text(), "LANCES");
    EXPECT_TRUE(hud()->header()->isVisible());
    EXPECT_EQ(hud()->header()->text(), "TREINO CONTRA O COMPUTADOR");
    EXPECT_TRUE(hud()->moves_line()->isVisible());
    EXPECT_TRUE(hud()->moves_line()->text().contains("a partida começa com as BRANCAS"));
    // The board fills the layout's board rectangle across.
    const QRectF b = hud()->portrait_layout().board;
    const QPointF corner =
        stage->game->mapTo(stage, stage->game->to_widget(world::ORIGIN).toPoint());
    EXPECT_NEAR(corner.x(), b.left(), 1.5);

    // The actions panel: the tiles of a bot game.
    hud()->nav_button("actions")->click();
    frames(1);
    ASSERT_TRUE(hud()->actions_open());
    const QStringList tiles = hud()->shown_tiles();
    EXPECT_TRUE(tiles.contains("resign"));
    EXPECT_TRUE(tiles.contains("music"));
    EXPECT_FALSE(tiles.contains("draw"));
    EXPECT_FALSE(tiles.contains("mic"));
    EXPECT_TRUE(hud()->tile("resign")->isVisible());
    EXPECT_FALSE(hud()->tile("draw")->isVisible());
    EXPECT_EQ(hud()->tile("resign")->findChild<QLabel*>("Caption")->text(), "Desistir");
    hud()->nav_button("actions")->click();
    EXPECT_FALSE(hud()->actions_open());
    // The moves sheet opens from the third button and closes on a press.
    hud()->nav_button("chat")->click();
    EXPECT_TRUE(hud()->sheet()->isVisible());
    qobject_cast<QPushButton*>(hud()->sheet())->click();
    EXPECT_FALSE(hud()->sheet()->isVisible());

    // Rotated: laid out again in landscape without a restore between.
    const int entries = hud()->record().size();
    stage->resize(844, 390);
    frames(3);
    ASSERT_TRUE(hud()->on);
    EXPECT_EQ(hud()->orient, "l");
    EXPECT_EQ(hud()->record().size(), entries);
    EXPECT_FALSE(hud()->nav_button("home")->isVisible());
    EXPECT_TRUE(hud()->corner_button("back")->isVisible());
    EXPECT_TRUE(hud()->corner_button("tab")->isVisible());
    EXPECT_FALSE(hud()->header()->isVisible());

    // Home: every recorded look is back.
    stage->open_home();
    frames(3);
    EXPECT_FALSE(hud()->on);
    EXPECT_FALSE(hud()->art()->isVisible());
    EXPECT_FALSE(stage->game->model().hide_status);
    EXPECT_FALSE(stage->phone_bar()->isVisible());
}

// The top-left corner of a drawing against the same corner of its art: a nine-slice keeps it
// pixel for pixel, a stretched picture does not.
double corner_difference(QWidget* w, const QString& art, int side)
{
    QImage drawn(w->size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    w->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    drawn = drawn.convertToFormat(QImage::Format_ARGB32);
    const QImage source = QImage(platform::AssetLocator().path(art)).convertToFormat(QImage::Format_ARGB32);
    if (drawn.isNull() || source.isNull()) return 1e9;
    double sum = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const QRgb a = drawn.pixel(x, y), b = source.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                   std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
        }
    return sum / (side * side * 4);
}

TEST_F(MobileHudStage, FramesKeepTheirCornersWhileTheyStretch)
{
    make({"--mobile-test"}, {844, 390});
    emit stage->hub->play_bot_requested("easy", "w");
    frames(3);
    ASSERT_TRUE(hud()->on);
    ASSERT_EQ(hud()->orient, "l");
    // Landscape plates: the nine-slice card only.
    auto* card = stage->findChild<ranked::HudPicture*>("PlateCard_top");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->is_nine());
    EXPECT_TRUE(card->isVisible());
    EXPECT_FALSE(stage->findChild<QWidget*>("PlateFlat_top")->isVisible());
    EXPECT_LT(corner_difference(card, "ranked/art/mob_hud_card_clean.png", 14), 6);

    hud()->corner_button("tab")->click();
    frames(1);
    ASSERT_TRUE(hud()->actions_open());
    QWidget* tile = hud()->tile("resign")->findChild<QWidget*>("TileArt");
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(tile->width(), 180);  // drawn at another size than the art
    EXPECT_LT(corner_difference(tile, "ranked/art/mob_hud_tile.png", 16), 6);
    QWidget* panel = hud()->panel()->findChild<QWidget*>("PanelArt");
    ASSERT_NE(qobject_cast<ranked::HudPicture*>(panel), nullptr);
    EXPECT_EQ(qobject_cast<ranked::HudPicture*>(panel)->nine(), QMargins(60, 90, 60, 40));
    EXPECT_LT(corner_difference(panel, "ranked/art/mob_hud_panel.png", 40), 6);
}

TEST_F(MobileHudStage, ThePanelClosesByItselfAndGlowsItsButton)
{
    make({"--mobile-test"}, {390, 844});
    emit stage->hub->play_bot_requested("easy", "w");
    frames(3);
    ASSERT_TRUE(hud()->on);
    QPushButton* actions = hud()->nav_button("actions");
    auto* glow = qobject_cast<ranked::TintEffect*>(actions->findChild<QWidget*>("Icon")->graphicsEffect());
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->white());
    actions->click();
    frames(1);
    ASSERT_TRUE(hud()->actions_open());
    EXPECT_DOUBLE_EQ(glow->r(), 1.3);
    EXPECT_DOUBLE_EQ(glow->g(), 1.2);

    // A pending promotion closes it.
    world::BoardModel& b = stage->game->model();
    b.promotion_pending = true;
    frames(1);
    EXPECT_FALSE(hud()->actions_open());
    EXPECT_TRUE(glow->white());
    b.promotion_pending = false;

    // The game ending closes a panel opened during it; one opened after the end stays, and
    // offers a new game.
    actions->click();
    frames(1);
    ASSERT_TRUE(hud()->actions_open());
    b.game_over = true;
    frames(1);
    EXPECT_FALSE(hud()->actions_open());
    if (auto* overlay = stage->match_end()->result_overlay()) overlay->hide();  // dismissed
    actions->click();
    frames(2);
    EXPECT_TRUE(hud()->actions_open());
    EXPECT_EQ(hud()->tile("resign")->findChild<QLabel*>("Caption")->text(), "Jogar de novo");
}

TEST_F(MobileHudStage, TheChatOpensFromItsButtonsAndTakesItsPlace)
{
    make({"--mobile-test"}, {390, 844});
    emit stage->hub->play_bot_requested("easy", "w");
    frames(3);
    ASSERT_TRUE(hud()->on);
    ASSERT_TRUE(client->match_chat->active());  // the bot game's local chat
    // Portrait bot game: the third button is the moves sheet, not the chat.
    hud()->nav_button("chat")->click();
    EXPECT_TRUE(hud()->sheet()->isVisible());
    EXPECT_FALSE(client->match_chat->mobile_open());
    hud()->nav_button("chat")->click();

    // Landscape: the chat corner button shows for the active chat and opens it in place.
    stage->resize(844, 390);
    frames(3);
    ASSERT_EQ(hud()->orient, "l");
    QPushButton* chat = hud()->corner_button("chat");
    EXPECT_TRUE(chat->isVisible());
    EXPECT_FALSE(chat->findChild<QLabel*>("Badge")->isVisible());  // no unread on phones
    hud()->corner_button("gear")->click();
    ASSERT_TRUE(hud()->actions_open());
    chat->click();
    frames(1);
    EXPECT_TRUE(client->match_chat->mobile_open());
    EXPECT_FALSE(hud()->actions_open());  // opening the chat closes the panel
    const QRectF safe =
        stage->mobile_layout.safe_rect(QRectF(QPointF(0, 0), QSizeF(stage->size())), stage->window());
    EXPECT_TRUE(client->match_chat->panel->isVisible());
    EXPECT_EQ(client->match_chat->panel->geometry(),
              ranked::MobileHudLayout::landscape_chat(hud()->landscape_layout(), safe).toAlignedRect());
    // Opening the panel closes the chat again.
    hud()->corner_button("gear")->click();
    frames(1);
    EXPECT_FALSE(client->match_chat->mobile_open());
    EXPECT_TRUE(hud()->actions_open());
}

}  // namespace

namespace {

TEST_F(MobileHudStage, AnOnlineMatchsChatButtonOpensTheSheetOverTheBoard)
{
    phone_ranked_found();
    opening_state(QJsonObject{{"nickname", "Ana"}},
                  QJsonObject{{"nickname", "Rival"}});
    ASSERT_EQ(stage->modes().mode(), "ranked");
    ASSERT_TRUE(hud()->on);
    social::MatchChat* chat = client->match_chat;
    ASSERT_TRUE(chat->active());
    EXPECT_FALSE(chat->panel->isVisible());  // the sheet starts closed
    // A line from the opponent meanwhile: a speech bubble, never a count.
    client->session->deliver({{"type", "chat_msg"}, {"match_id", "m1"}, {"from_color", "b"},
                               {"nickname", "Rival"}, {"text", "boa sorte"}});
    frames(1);
    EXPECT_EQ(chat->unread(), 0);
    EXPECT_TRUE(chat->reactions()->item("ChatBubble_opp"));
    // The navigation bar's chat button opens the sheet where the HUD puts it, on top.
    QPushButton* button = hud()->nav_button("chat");
    ASSERT_TRUE(button && button->isVisible());
    EXPECT_EQ(button->objectName(), "Hud_chat");
    // The chat knows the phone's chat buttons and takes the visible one as its anchor.
    EXPECT_EQ(chat->anchor(), button);
    {
        QWidget* at = stage->childAt(button->mapTo(stage, button->rect().center()));
        EXPECT_TRUE(at == button || button->isAncestorOf(at)) << (at ? at->objectName().toStdString() + " " + at->metaObject()->className() : "nothing");
    }
    QTest::mouseClick(stage->windowHandle(), Qt::LeftButton, {}, button->mapTo(stage, button->rect().center()));
    frames(2);
    ASSERT_TRUE(chat->mobile_open());
    ASSERT_TRUE(chat->panel->isVisible());
    const QRectF safe =
        stage->mobile_layout.safe_rect(QRectF(QPointF(0, 0), QSizeF(stage->size())), stage->window());
    EXPECT_EQ(chat->panel->geometry(),
              ranked::MobileHudLayout::portrait_chat(hud()->portrait_layout(), safe).toAlignedRect());
    QWidget* field = reinterpret_cast<QWidget*>(chat->input);
    QWidget* under = stage->childAt(field->mapTo(stage, field->rect().center()));
    EXPECT_TRUE(under == field || field->isAncestorOf(under))
        << (under ? under->objectName().toStdString() : "nothing");
    EXPECT_TRUE(chat->close_button->isVisible());
    EXPECT_FALSE(chat->minimize_button->isVisible());
    EXPECT_EQ(chat->lines(), QStringList{"Rival: boa sorte"});
    chat->close_button->click();
    frames(2);
    EXPECT_FALSE(chat->mobile_open());
    EXPECT_FALSE(chat->panel->isVisible());
}

}  // namespace

namespace {

// A ranked match on the phone: both players' portraits take the square gold frame (not their
// own round-cornered box) and get their own look back when the HUD steps down. The portrait
// screen is kept as a picture at the size it was reported at.
TEST_F(MobileHudStage, ARankedMatchFramesThePortraitsSquareInGoldUntilTheHudStepsDown)
{
    phone_ranked_found();
    ranked::MatchStrips* strips = client->ranked_ui->match_hud();
    ASSERT_NE(strips, nullptr);
    // The portrait's own box, as a portrait out of any skin has it.
    const profile::PlayerPortrait plain;
    const QString own = plain.background()->styleSheet();
    opening_state(QJsonObject{{"nickname", "Ana"}, {"league", 3}, {"pl", 40}},
                  QJsonObject{{"nickname", "Rival"}, {"league", 5}, {"pl", 12}});
    ASSERT_EQ(stage->modes().mode(), "ranked");
    ASSERT_TRUE(hud()->on);
    const QImage shot = test_render::grab(stage, "phone_ranked_hud_390x844");
    for (ranked::MatchStrips::Strip* s : {&strips->top, &strips->bottom}) {
        ASSERT_NE(s->portrait, nullptr);
        const QString style = s->portrait->background()->styleSheet();
        EXPECT_TRUE(style.contains(QStringLiteral("rgb(214, 168, 76)"))) << style.toStdString();
        EXPECT_NE(style, own);
        // The picture sits inside the gold border.
        EXPECT_GT(s->portrait->avatar_rect()->x(), 1);
    }
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_STAGE_REFERENCES), QSize(270, 585)};
    EXPECT_TRUE(kept.matches(shot, QStringLiteral("phone_ranked_hud_390x844")));

    hud()->restore();
    for (ranked::MatchStrips::Strip* s : {&strips->top, &strips->bottom}) {
        EXPECT_EQ(s->portrait->background()->styleSheet(), own);
        EXPECT_EQ(s->portrait->avatar_rect()->geometry(), s->portrait->rect());
    }
}

}  // namespace
