#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QJsonArray>
#include <QTest>
#include <QScrollArea>
#include <QPushButton>
#include <QFrame>
#include "social/chat_input.h"
#include <functional>

#include "emote/emote_prefs.h"
#include "hub/main_hub.h"
#include "ranked/art_bg.h"
#include "ranked/board_skin.h"
#include "ranked/match_strips.h"
#include "ranked/player_plaque.h"
#include "ranked/ranked_ui.h"
#include "ranked/settings_panel.h"
#include "profile/player_portrait.h"
#include "ui_kit/outline_label.h"
#include "chess/rules.h"
#include "stage/match_clocks.h"
#include "stage/match_plaque.h"
#include "stage/match_settings_panel.h"
#include "ui_kit/art_button.h"
#include "ui_kit/picture_node.h"
#include "voice/voice_control.h"
#include "stage/sound_button.h"
#include "social/match_chat.h"
#include "stage_fixture.h"
#include "kept_picture.h"
#include "margin_labels.h"
#include "render_dump.h"
#include "ui_kit/hud_button.h"
#include "ui_kit/mode_sound.h"
#include "world/board_geometry.h"
#include "world/world.h"

namespace {

using stage::testing::StageTest;
using R = ranked::PcRegions;

// The state of every control the skin may touch, as one comparable text.
QString snapshot(stage::Stage& s)
{
    QStringList out;
    const QList<QWidget*> controls{s.home_button,        s.desk(),           s.desk()->person,
                                   s.desk()->voice,      s.desk()->mark,     s.desk()->gear,
                                   s.desk()->music,      s.desk()->fx,       s.desk()->fullscreen,
                                   s.desk()->analyze,    s.desk()->restart,  s.match_plaque,
                                   s.forest};
    for (QWidget* w : controls) {
        if (!w) continue;
        out << QStringLiteral("%1 parent=%2 hidden=%3 sheet=%4 font=%5 own_font=%6 art=%7 ghost=%8")
                   .arg(w->objectName(), w->parentWidget() ? w->parentWidget()->objectName() : "-")
                   .arg(w->isHidden())
                   .arg(w->styleSheet().size())
                   .arg(w->font().toString())
                   .arg(w->testAttribute(Qt::WA_SetFont))
                   .arg(w->property("art_src").isValid())
                   .arg(ranked::StyleRecord::read(w, "ghost").toBool());
    }
    world::World* b = s.game;
    out << QStringLiteral("board hide_status=%1 external=%2 pieces=%3")
               .arg(b->model().hide_status)
               .arg(b->model().external_settings)
               .arg(b->piece_override.size());
    return out.join('\n');
}

class BoardSkinStage : public StageTest {
protected:
    ranked::BoardSkin* skin() { return stage->board_skin; }
    void start_bot()
    {
        emit stage->hub->play_bot_requested("easy", "w");
        frames(3);
    }
};

TEST_F(BoardSkinStage, ABotGameIsPlayedOnTheTableAndLeavingRestoresThePlainScreen)
{
    start_bot();
    ASSERT_TRUE(skin()->on);
    EXPECT_EQ(skin()->kind, "pc");
    // The plain match screen, as the skin found it.
    skin()->restore();
    const QString plain = snapshot(*stage);
    EXPECT_FALSE(ranked::StyleRecord::read(stage->desk()->gear, "ghost").toBool());
    frames(2);  // the skin notices it is wanted again and asks for a layout pass
    ASSERT_TRUE(skin()->on);
    // Painted tools are moved over the picture: ghosted, still there to click.
    EXPECT_TRUE(ranked::StyleRecord::read(stage->desk()->gear, "ghost").toBool());
    EXPECT_EQ(stage->desk()->gear->geometry(), skin()->map(R::GEAR).toAlignedRect());
    EXPECT_TRUE(stage->desk()->restart->isHidden());
    EXPECT_TRUE(stage->match_plaque->isHidden());
    // The board's squares fill the painted board region exactly.
    const QRectF b = skin()->map(R::BOARD);
    const QPointF corner = stage->game->mapTo(stage.get(),
                                              stage->game->to_widget(world::ORIGIN).toPoint());
    EXPECT_NEAR(corner.x(), b.left(), 1.5);
    EXPECT_NEAR(corner.y(), b.top(), 1.5);
    EXPECT_TRUE(stage->game->model().hide_status);
    EXPECT_TRUE(stage->game->model().external_settings);

    // Resizes apply again at the new scale, the picture whole and centred, the record kept.
    const int entries = skin()->record().size();
    stage->resize(1600, 760);
    frames(2);
    EXPECT_TRUE(skin()->on);
    EXPECT_NEAR(skin()->k, std::min(1600 / R::W, 760 / R::H), 1e-9);
    EXPECT_NEAR(skin()->off.x() * 2 + R::W * skin()->k, 1600, 1e-6);
    EXPECT_EQ(skin()->record().size(), entries);
    stage->resize(1280, 720);
    frames(2);
    // Taken off again: exactly the plain screen.
    skin()->restore();
    const QStringList now = snapshot(*stage).split('\n'), was = plain.split('\n');
    ASSERT_EQ(now.size(), was.size());
    for (int i = 0; i < now.size(); ++i) EXPECT_EQ(now[i].toStdString(), was[i].toStdString());
    frames(2);
    ASSERT_TRUE(skin()->on);

    // Going home takes it off before the home's own controls are set.
    stage->open_home();
    frames(3);
    EXPECT_FALSE(skin()->on);
    EXPECT_FALSE(skin()->art_bg()->isVisible());
    EXPECT_FALSE(skin()->layer()->isVisible());
    EXPECT_TRUE(stage->home_button->isHidden());
    EXPECT_EQ(stage->desk()->gear->parentWidget(), stage->desk());
    EXPECT_FALSE(ranked::StyleRecord::read(stage->home_button, "ghost").toBool());
}

TEST_F(BoardSkinStage, TheTableRendersTheBoardInItsFrameTheClocksAndFilledMargins)
{
    stage->resize(2000, 900);  // wide: margins left and right
    frames(2);
    start_bot();
    ASSERT_TRUE(skin()->on);
    ASSERT_FALSE(skin()->art_bg()->picture().isNull()) << "the table picture is painted at build";
    const QImage shot = stage->grab().toImage();
    if (qEnvironmentVariableIsSet("VELDOR_SKIN_SHOT")) shot.save(qEnvironmentVariable("VELDOR_SKIN_SHOT"));
    // The margins are filled with scenery, not left at the clear colour.
    for (int y = 100; y < 900; y += 150) {
        EXPECT_NE(QColor(shot.pixel(5, y)), QColor(stage::Stage::CLEAR_COLOUR)) << y;
        EXPECT_NE(QColor(shot.pixel(1995, y)), QColor(stage::Stage::CLEAR_COLOUR)) << y;
    }
    // The board's squares inside the painted frame: light and dark squares differ.
    const QRectF b = skin()->map(R::BOARD);
    const double tile = b.width() / 8;
    const QColor a8(shot.pixel(int(b.left() + tile * 0.1), int(b.top() + tile * 0.1)));
    const QColor b8(shot.pixel(int(b.left() + tile * 1.1), int(b.top() + tile * 0.1)));
    EXPECT_GT(std::abs(a8.lightness() - b8.lightness()), 20);
    // The clock box shows the bot clock's bright digits over its dark plate.
    const QRect clock = skin()->map(R::down(R::CLOCK, true)).toAlignedRect();
    int bright = 0;
    for (int y = clock.top(); y < clock.bottom(); ++y)
        for (int x = clock.left(); x < clock.right(); ++x)
            if (QColor(shot.pixel(x, y)).lightness() > 200) ++bright;
    EXPECT_GT(bright, 40);
    EXPECT_TRUE(stage->match_clocks->bare);
}

TEST_F(BoardSkinStage, TheGearOpensTheSettingsCardAndItsRowsWork)
{
    start_bot();
    ASSERT_TRUE(skin()->on);
    ranked::SettingsPanel* panel = skin()->settings();
    stage->desk()->gear->click();
    frames(1);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_FALSE(stage->desk()->settings->isVisible());  // the stage's own card stays away
    // States: the microphone cannot be used against the computer.
    const struct {
        const char* id;
        bool enabled;
    } rows[] = {{"music", true}, {"fx", true}, {"mic", false}, {"emotes", true}};
    for (const auto& r : rows)
        EXPECT_EQ(skin()->setting_state(r.id).enabled, r.enabled) << r.id;
    EXPECT_FALSE(skin()->setting_state("nothing").enabled);
    // Hit-tests: each row's middle is that row, the gaps above the first row none.
    for (int i = 0; i < int(ranked::SettingsPanel::ROWS.size()); ++i)
        EXPECT_EQ(panel->row_at(panel->row_rect(i).center()), ranked::SettingsPanel::ROWS[i].id);
    EXPECT_EQ(panel->row_at(QPointF(5, 5)), "");
    // A click on the greyed microphone does nothing; the panel stays.
    QTest::mouseClick(panel, Qt::LeftButton, {}, panel->row_rect(2).center().toPoint());
    EXPECT_TRUE(panel->isVisible());
    // A click on "Música" leaves the music's mute state as it was.
    const bool muted = ui_kit::ModeSound::music_muted(stage->hub);
    QTest::mouseClick(panel, Qt::LeftButton, {}, panel->row_rect(0).center().toPoint());
    EXPECT_EQ(ui_kit::ModeSound::music_muted(stage->hub), muted);
    // Escape closes it and goes no further (no leave question).
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(panel, &esc);
    frames(1);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(stage->game->model().settings_open);
    EXPECT_FALSE(stage->modes().leave_confirmation_visible());
    // Reopened, a press on the board closes it.
    stage->desk()->gear->click();
    frames(1);
    ASSERT_TRUE(panel->isVisible());
    const QPoint on_board = stage->game->mapFrom(stage.get(), skin()->map(R::BOARD).center().toPoint());
    QTest::mousePress(stage->game, Qt::LeftButton, {}, on_board);
    QTest::mouseRelease(stage->game, Qt::LeftButton, {}, on_board);
    frames(1);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(stage->game->model().settings_open);
    // The gear toggles it once, not twice.
    stage->desk()->gear->click();
    frames(1);
    ASSERT_TRUE(panel->isVisible());
    const QPoint gear = stage->desk()->gear->rect().center();
    QTest::mouseClick(stage->desk()->gear, Qt::LeftButton, {}, gear);
    frames(1);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(BoardSkinStage, TheMoveListAndTheAfterGameButtonsOfABotGame)
{
    start_bot();
    ASSERT_TRUE(skin()->on);
    // The practice chat fills the box; folded, the box shows the move list.
    ASSERT_TRUE(stage->match_chat->local_mode);
    EXPECT_TRUE(!skin()->move_list() || skin()->move_list()->isHidden());
    stage->match_chat->set_minimized(true);
    frames(2);
    QLabel* list = skin()->move_list();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(list->text().contains("A partida começa com as BRANCAS."));
    EXPECT_EQ(skin()->after_button("again"), nullptr);  // made on first need
    stage->game->model().game_over = true;
    frames(1);
    ASSERT_NE(skin()->after_button("again"), nullptr);
    EXPECT_TRUE(skin()->after_button("again")->isVisible());
    EXPECT_TRUE(skin()->after_button("analyze")->isVisible());
    EXPECT_EQ(skin()->after_button("again")->text(), "JOGAR DE NOVO");
    skin()->after_button("again")->click();
    frames(2);
    EXPECT_FALSE(stage->game->model().game_over);
    EXPECT_FALSE(skin()->after_button("again")->isVisible());
}

TEST_F(BoardSkinStage, ThePhoneLayoutNeverShowsTheTable)
{
    args = {"--mobile-test"};
    make(args, {390, 844});
    emit stage->hub->play_bot_requested("easy", "w");
    frames(3);
    EXPECT_FALSE(skin()->wanted());
    EXPECT_FALSE(skin()->on);
}

}  // namespace

namespace {

// How many pixels of `area` differ between two shots of the stage.
int changed_pixels(const QImage& a, const QImage& b, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
}

TEST_F(BoardSkinStage, ABotGameShowsTheTablesOwnCardsAndNotTheOnlineStrips)
{
    start_bot();
    ASSERT_TRUE(skin()->on);
    ranked::MatchStrips* strips = stage->ranked_ui->match_hud();
    ASSERT_NE(strips, nullptr);
    EXPECT_TRUE(strips->top.bg->isHidden());
    EXPECT_TRUE(strips->bottom.bg->isHidden());
    ASSERT_EQ(skin()->bot_labels().size(), 4);
    EXPECT_TRUE(skin()->bot_labels()[0]->text().startsWith("BOT")) << skin()->bot_labels()[0]->text().toStdString();
    EXPECT_EQ(skin()->bot_labels()[3]->text(), "Você joga de Brancas");
    // Something that shows the strips again mid-game is undone on the next frame.
    strips->top.bg->show();
    frames(1);
    EXPECT_TRUE(strips->top.bg->isHidden());
    skin()->restore();
    EXPECT_FALSE(strips->top.bg->isHidden());
    EXPECT_FALSE(strips->bottom.bg->isHidden());
}

// The table's marks, the material rows and the bare clocks are drawn once and then copied:
// each must still be drawn again as soon as what it shows changes, and only then.
TEST_F(BoardSkinStage, CopiedDrawingsFollowWhatTheyShow)
{
    stage->resize(1672, 941);
    frames(2);
    start_bot();
    ASSERT_TRUE(skin()->on);
    world::BoardModel& b = stage->game->model();
    const struct {
        const char* what;
        QRectF region;
        std::function<void()> change;
    } cases[] = {
        {"music muted: the slash over the music icon", R::MUSIC,
         [this] { ui_kit::ModeSound::toggle_music(stage->hub); }},
        {"effects muted: the slash over the speaker", R::FX,
         [this] { ui_kit::ModeSound::toggle_effects(stage->hub); }},
        {"a black pawn taken: the player's material row", R::down(R::MATERIAL, true),
         [&b] { b.pieces.erase({0, 1}); }},
        {"a white pawn taken: the computer's material row", R::MATERIAL,
         [&b] { b.pieces.erase({0, 6}); }},
    };
    for (const auto& c : cases) {
        const QRect area = skin()->map(c.region).toAlignedRect();
        frames(1);
        const QImage before = stage->grab().toImage();
        frames(2);
        EXPECT_EQ(changed_pixels(before, stage->grab().toImage(), area), 0) << c.what << " (unchanged)";
        c.change();
        frames(1);
        EXPECT_GT(changed_pixels(before, stage->grab().toImage(), area), 20) << c.what;
    }

    // A bare clock: a new second redraws it, the same second copies the same picture.
    stage::MatchClocks* clocks = stage->match_clocks;
    ASSERT_TRUE(clocks->bare);
    qint64 ms = 125000;
    clocks->source = [&ms] {
        return std::optional<stage::MatchClocks::Reading>({{ms, true}, {60000, false}});
    };
    frames(1);
    const QRect top_clock = skin()->map(R::CLOCK).toAlignedRect();
    const QImage at_205 = stage->grab().toImage();
    ms -= 400;  // still 02:05
    frames(1);
    EXPECT_EQ(changed_pixels(at_205, stage->grab().toImage(), top_clock), 0);
    ms -= 1000;  // 02:04
    frames(1);
    const QImage at_204 = stage->grab().toImage();
    EXPECT_GT(changed_pixels(at_205, at_204, top_clock), 20);
    EXPECT_EQ(changed_pixels(at_205, at_204, skin()->map(R::down(R::CLOCK, true)).toAlignedRect()), 0);
}

}  // namespace

namespace {

// A ranked match found from the lobby, the server's opening position delivered.
void start_ranked(stage::Stage& s, stage::testing::FakeAccount* fake,
                  const std::function<void(int)>& frames, const char* you = "w")
{
    fake->profile = true;
    fake->nick = QStringLiteral("Ana");
    emit fake->changed();
    emit s.hub->ranked_requested();
    const auto deliver = [&](const QJsonObject& msg) {
        s.session->deliver(msg);
        frames(1);
    };
    deliver({{"type", "ranked_found"}, {"match_id", "m1"}, {"mode", "ranked_5min"}, {"you", you},
             {"opponent", QJsonObject{{"nickname", "Rival"}}}});
    chess::Rules rules;
    rules.reset();
    QJsonArray board;
    rules.board.for_each([&](chess::Cell c, chess::Piece p) {
        board.append(QJsonArray{c.x, c.y, QString::fromStdString(p.code())});
    });
    deliver({{"type", "ranked_state"},
             {"match_id", "m1"},
             {"status", "playing"},
             {"white", QJsonObject{{"nickname", "Ana"}, {"league", 3}, {"pl", 40}}},
             {"black", QJsonObject{{"nickname", "Rival"}, {"league", 5}, {"pl", 12}}},
             {"clock", QJsonObject{{"w_ms", 300000}, {"b_ms", 300000}, {"active", "w"}}},
             {"position", QJsonObject{{"board", board}, {"turn", "w"}, {"rights", "KQkq"},
                                      {"ep", QJsonArray{-1, -1}}, {"halfmove", 0}, {"ply", 0}}},
             {"in_check", false}});
    frames(2);
}

TEST_F(BoardSkinStage, AnOnlineMatchPutsThePlayersOnThePaintedCards)
{
    stage->resize(1672, 941);
    frames(2);
    start_ranked(*stage, fake, [this](int n) { frames(n); });
    ASSERT_EQ(stage->modes().mode(), "ranked");
    ASSERT_TRUE(skin()->on);
    ranked::MatchStrips* hud = stage->ranked_ui->match_hud();
    const QList<ui_kit::OutlineLabel*> subs = skin()->strip_subs();
    ASSERT_EQ(subs.size(), 2);
    const auto on_stage = [this](QWidget* w) {
        return QRect(w->mapTo(stage.get(), QPoint(0, 0)), w->size());
    };
    for (bool bottom : {false, true}) {
        SCOPED_TRACE(bottom ? "bottom card" : "top card");
        ranked::MatchStrips::Strip& strip = bottom ? hud->bottom : hud->top;
        // The painted card stands for the strip's plates.
        EXPECT_TRUE(strip.plaque->isHidden());
        EXPECT_TRUE(strip.front->isHidden());
        // Portrait in the painted frame (grown by 6 picture pixels), emblem in its socket.
        EXPECT_EQ(on_stage(strip.portrait),
                  skin()->map(R::down(R::AVATAR, bottom).adjusted(-6, -6, 6, 6)).toAlignedRect());
        EXPECT_EQ(on_stage(strip.emblem), skin()->map(R::down(R::EMBLEM, bottom)).toAlignedRect());
        EXPECT_TRUE(strip.emblem->isVisible()) << "ranked players show their league";
        // The name sits on the painted baseline, outlined 4 wide.
        const R::TextSpec line = R::down(R::NAME, bottom);
        const double baseline =
            on_stage(strip.name).top() + QFontMetricsF(strip.name->font()).ascent();
        EXPECT_NEAR(baseline, skin()->map(QRectF(line.x, line.baseline, 1, 1)).top(), 1.5);
        EXPECT_EQ(strip.name->outline_width(), 4);
        EXPECT_EQ(strip.name->text(), bottom ? "Você" : "Rival");
        // The subtitle is shown outlined, with the strip's own text.
        ui_kit::OutlineLabel* sub = subs[bottom ? 1 : 0];
        EXPECT_TRUE(sub->isVisible());
        EXPECT_FALSE(sub->text().isEmpty());
        EXPECT_EQ(sub->text(), strip.sub->text());
        EXPECT_EQ(sub->outline_width(), 3);
        EXPECT_EQ(sub->textFormat(), Qt::PlainText);
        EXPECT_TRUE(ranked::StyleRecord::read(strip.sub, "ghost").toBool());
    }
    // Drawn: the outlined subtitle has both its light letters and their dark edge.
    QImage sub_img(subs[0]->size(), QImage::Format_ARGB32_Premultiplied);
    sub_img.fill(Qt::transparent);
    subs[0]->render(&sub_img, QPoint(), QRegion(), QWidget::DrawChildren);
    int light = 0, dark = 0;
    for (int y = 0; y < sub_img.height(); ++y)
        for (int x = 0; x < sub_img.width(); ++x) {
            const QColor c = QColor::fromRgba(sub_img.pixel(x, y));
            if (c.alpha() < 60) continue;
            light += c.lightness() > 150;
            dark += c.lightness() < 40;
        }
    EXPECT_GT(light, 15);
    EXPECT_GT(dark, 15);

    // Taken off: the strips' own plates and looks come back.
    skin()->restore();
    for (ranked::MatchStrips::Strip* strip : {&hud->top, &hud->bottom}) {
        EXPECT_FALSE(strip->plaque->isHidden());
        EXPECT_EQ(strip->name->outline_width(), 3);
        EXPECT_FALSE(ranked::StyleRecord::read(strip->sub, "ghost").toBool());
        EXPECT_EQ(strip->portrait->parentWidget(), strip->bg);
    }
    EXPECT_FALSE(subs[0]->isVisible());
}

}  // namespace

namespace {

// The emotes row of the table's settings card switches emote display and the choice is kept
// on the device: still off after the program starts again.
TEST_F(BoardSkinStage, TheEmotesRowSwitchesEmotesAndTheChoiceOutlivesARestart)
{
    const QString file = platform::DataDir::file(QStringLiteral("emotes.cfg"));
    QFile::remove(file);
    emote::EmotePrefs::forget();
    start_bot();
    ASSERT_TRUE(skin()->on);
    ranked::SettingsPanel* panel = skin()->settings();
    stage->desk()->gear->click();
    frames(1);
    ASSERT_TRUE(panel->isVisible());
    int emotes = -1;
    for (int i = 0; i < int(ranked::SettingsPanel::ROWS.size()); ++i)
        if (ranked::SettingsPanel::ROWS[i].id == QLatin1String("emotes")) emotes = i;
    ASSERT_GE(emotes, 0);
    EXPECT_TRUE(skin()->setting_state("emotes").on) << "on by default";
    QTest::mouseClick(panel, Qt::LeftButton, {}, panel->row_rect(emotes).center().toPoint());
    EXPECT_FALSE(skin()->setting_state("emotes").on);
    EXPECT_TRUE(panel->isVisible()) << "a row press keeps the card open";
    ASSERT_TRUE(QFile::exists(file));

    make(args);  // the program again, reading the file afresh
    emote::EmotePrefs::forget();
    start_bot();
    ASSERT_TRUE(skin()->on);
    EXPECT_FALSE(skin()->setting_state("emotes").on);
    skin()->toggle_setting("emotes");
    EXPECT_TRUE(skin()->setting_state("emotes").on);
    QFile::remove(file);
}

}  // namespace

namespace {

// A press on the window at a control's centre: whatever lies on top takes it.
void click_at(stage::Stage& s, QWidget* w)
{
    QTest::mouseClick(s.windowHandle(), Qt::LeftButton, {}, w->mapTo(&s, w->rect().center()));
    QCoreApplication::processEvents();
}

// The chat's controls as one comparable text: whatever the table changes and must give back.
QString chat_snapshot(social::MatchChat& c)
{
    QStringList out;
    for (QWidget* w : QList<QWidget*>{c.panel, c.title, c.emote_button, c.mute_button, c.report_button,
                                      c.minimize_button, c.scroll, c.emote_row, c.status, c.input,
                                      c.send_button, c.restore_button}) {
        out << QStringLiteral("%1 parent=%2 hidden=%3 sheet=%4 own_font=%5 ghost=%6 placeholder=%7")
                   .arg(w->objectName(), w->parentWidget() ? w->parentWidget()->objectName() : "-")
                   .arg(w->isHidden())
                   .arg(qHash(w->styleSheet()))
                   .arg(w->testAttribute(Qt::WA_SetFont))
                   .arg(ranked::StyleRecord::read(w, "ghost").toBool())
                   .arg(w->palette().color(QPalette::PlaceholderText).name(QColor::HexArgb));
    }
    return out.join('\n');
}

TEST_F(BoardSkinStage, TheChatSitsInThePaintedBoxAndFoldsIntoTheMoveList)
{
    start_bot();
    ASSERT_TRUE(skin()->on);
    social::MatchChat* chat = stage->match_chat;
    ASSERT_TRUE(chat->local_mode);
    const auto on_stage = [this](QWidget* w) { return QRect(w->mapTo(stage.get(), QPoint(0, 0)), w->size()); };
    // Every control on the place the picture shows it; the painted buttons ghosted.
    struct Place {
        QWidget* control;
        QRectF region;
    } places[] = {{chat->panel, R::CHAT},          {chat->scroll, R::LIST},
                  {chat->input, R::INPUT},         {chat->send_button, R::SEND},
                  {chat->minimize_button, R::MIN}, {chat->mute_button, R::MUTE},
                  {chat->emote_button, R::EMOTES}};
    for (const Place& p : places) {
        SCOPED_TRACE(p.control->objectName().toStdString());
        EXPECT_EQ(on_stage(p.control), skin()->map(p.region).toAlignedRect());
        EXPECT_TRUE(p.control->isVisible());
    }
    EXPECT_TRUE(ranked::StyleRecord::read(chat->send_button, "ghost").toBool());
    EXPECT_FALSE(chat->report_button->isVisible());  // nobody to report in a bot game
    // The greeting is drawn in the painted well: light letters over the dark picture.
    frames(3);
    const QImage shot = stage->grab().toImage();
    const QRect list = skin()->map(R::LIST).toAlignedRect();
    int light = 0;
    for (int y = list.top(); y < list.bottom(); y += 2)
        for (int x = list.left(); x < list.right(); x += 2) light += QColor(shot.pixel(x, y)).lightness() > 170;
    EXPECT_GT(light, 40);

    // Folded: the box shows the move list and the restore button at its top right.
    const QString plain_chat = [&] {
        skin()->restore();
        const QString s = chat_snapshot(*chat);
        frames(2);
        return s;
    }();
    ASSERT_TRUE(skin()->on);
    click_at(*stage, chat->minimize_button);
    frames(2);
    EXPECT_FALSE(chat->panel->isVisible());
    EXPECT_FALSE(chat->input->isVisible());
    ASSERT_TRUE(chat->restore_button->isVisible());
    EXPECT_EQ(on_stage(chat->restore_button), skin()->map(R::RESTORE).toAlignedRect());
    ASSERT_TRUE(skin()->move_list());
    EXPECT_TRUE(skin()->move_list()->isVisible());
    click_at(*stage, chat->restore_button);
    frames(2);
    EXPECT_TRUE(chat->panel->isVisible());
    EXPECT_TRUE(chat->input->isVisible());
    EXPECT_FALSE(chat->restore_button->isVisible());
    EXPECT_FALSE(skin()->move_list()->isVisible());
    // Taken off after all that: the chat exactly as the plain screen has it.
    skin()->restore();
    const QStringList now = chat_snapshot(*chat).split('\n'), was = plain_chat.split('\n');
    ASSERT_EQ(now.size(), was.size());
    for (int i = 0; i < now.size(); ++i) EXPECT_EQ(now[i].toStdString(), was[i].toStdString());
    EXPECT_EQ(chat->input->parentWidget(), chat->panel);
}

TEST_F(BoardSkinStage, AnOnlineMatchsFoldedChatLightsUpForAnUnreadLine)
{
    stage->resize(1672, 941);
    frames(2);
    start_ranked(*stage, fake, [this](int n) { frames(n); });
    ASSERT_TRUE(skin()->on);
    social::MatchChat* chat = stage->match_chat;
    ASSERT_TRUE(chat->active());
    EXPECT_FALSE(chat->local_mode);
    EXPECT_TRUE(chat->report_button->isVisible());
    EXPECT_EQ(QRect(chat->report_button->mapTo(stage.get(), QPoint(0, 0)), chat->report_button->size()),
              skin()->map(R::REPORT).toAlignedRect());
    // Mute and report never share their place, whatever their captions.
    EXPECT_FALSE(chat->mute_button->geometry().intersects(chat->report_button->geometry()));
    chat->set_minimized(true);
    frames(2);
    ASSERT_TRUE(chat->restore_button->isVisible());
    stage->session->deliver({{"type", "chat_msg"}, {"from_color", "b"}, {"nickname", "Rival"}, {"text", "oi"}});
    frames(1);
    EXPECT_EQ(chat->unread(), 1);
    EXPECT_EQ(chat->restore_button->text(), "CHAT (1)");
    EXPECT_TRUE(chat->restore_button->styleSheet().contains("#ffd54a"));
    chat->set_minimized(false);
    frames(2);
    EXPECT_EQ(chat->unread(), 0);
    EXPECT_TRUE(chat->panel->isVisible());
}

}  // namespace

namespace {

// The table's letters and digits are the board's: playing Black online they read h to a from
// the left and 1 to 8 from the top. Each side's board in its frame matches its kept picture.
TEST_F(BoardSkinStage, TheFrameLettersTurnWithTheBoardOfEachSide)
{
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_STAGE_REFERENCES), QSize(408, 408)};
    std::vector<stage::testing::MarginLabels> sides;
    for (int black = 0; black < 2; ++black) {
        stage->resize(1672, 941);
        frames(2);
        start_ranked(*stage, fake, [this](int n) { frames(n); }, black ? "b" : "w");
        ASSERT_EQ(stage->modes().mode(), "ranked");
        ASSERT_EQ(stage->game->board_flipped(), bool(black));
        const QImage shot =
            test_render::grab(stage.get(), black ? "table_black" : "table_white");
        const QRect frame = skin()->map(R::BOARD_FRAME).toAlignedRect();
        EXPECT_TRUE(kept.matches(shot.copy(frame), black ? QStringLiteral("table_frame_black")
                                                          : QStringLiteral("table_frame_white")));
        sides.push_back({shot, stage.get(), stage->game});
        stage->modes().confirm_navigation();
        stage->open_home();
        frames(2);
    }
    stage::testing::expect_turned(sides[0], sides[1]);
}

}  // namespace
