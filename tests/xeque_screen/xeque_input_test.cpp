// The screen's controls, pressed where the plain view draws them.
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include "xeque_screen_fixture.h"

namespace xeque_test {
namespace {

// The helpers each build the screen through make before bringing it to a state, so a test can call
// one first, or call one again for a fresh screen. The state has to be reached before a control is
// pressed, because a control can be pressed only where it is drawn.
class Controls : public XequeScreen {
protected:
    // A bot match at the player's turn, with a play to challenge when `challenge`.
    void to_turn(bool challenge = false, QSize window = {1920, 1080})
    {
        make(window);
        // Whether the player gets a turn that fits depends on the deal, so seeds 1 to 79 are tried
        // in order and the first that meets the conditions is kept. The search is repeatable, but
        // a change in the rules or in the bots can move it to another seed.
        for (std::uint64_t seed = 1; seed < 80; ++seed) {
            // With challenge false, the last condition is met at once. With it true, a turn that
            // has no play to challenge is refused and the next seed is tried.
            if (start_to_player_turn(seed) && !ui->g->last_holder(0) &&
                (!challenge || ui->can_human_challenge())) {
                return;
            }
            // A refused seed leaves a match running. It is quit and the screen opened again, so
            // the next seed starts from the tutorial and not from the middle of a game.
            ui->quit_match();
            ui->open();
        }
        // FAIL returns from this helper alone, which is why the helper returns void. The test that
        // called it goes on, so more failures from its later checks can follow this message.
        FAIL() << "no seed gave the turn";
    }
    void to_online()
    {
        // The first argument of snapshot is the seat on turn, so this table waits for seat 1 and
        // not for the player, who is seat 0. A test that needs the player's own turn uses to_turn
        // or sends another snapshot.
        make();
        ui->start_online(start_msg("r1", snapshot(1)));
        step(7.6);
    }
    void to_over()
    {
        to_online();
        // Seat -1 means that no one is on turn. The values have to agree with each other: winner 2
        // is the one seat with a life left in lives, and finish_order holds the other three seats.
        ui->on_party_message(event("end", snapshot(-1, 3, {{"state", "MATCH_END"}, {"winner", 2},
                                                           {"finish_order", QJsonArray{0, 1, 3}},
                                                           {"lives", QJsonArray{0, 0, 1, 0}}})));
    }
};

// One row of the table below: setup brings the screen to a state, id names the control to press
// there, and check looks at what the press did to the screen and the host.
struct PressCase {
    const char* name;
    // It takes a Controls pointer because Press is declared further down and itself needs this
    // type. The setup functions and some checks cast the pointer back to Press.
    std::function<void(Controls*)> setup;
    QString id;
    std::function<void(Controls*, xeque::XequeUi*, FakeHost&)> check;
    // Whether the press must sound the interface cue once. The seat rows set it to false: they
    // open the player card, and there the cue must not sound.
    bool clicks = true;
};

// The helpers of the fixtures are protected, while the setups and checks of the rows are free
// functions and lambdas. This class makes public what they need, so a new row that needs another
// helper has to have it exposed here.
class Press : public Controls, public ::testing::WithParamInterface<PressCase> {
public:
    void setup_as(const PressCase& c) { c.setup(this); }
    using Controls::to_online;
    using Controls::to_over;
    using Controls::to_turn;
    void tutorial() { make(); }
    void paint_now() { paint(); }
    QStringList drawn() const { return ids(); }
    FakeHost& host_ref() { return host; }
};

TEST_P(Press, DoesWhatTheControlSays)
{
    const PressCase c = GetParam();
    setup_as(c);
    // Counted after the setup, since starting a match may have sounded cues of its own. The check
    // below looks at the difference: with 3 before the press and clicks true, 4 must be there
    // after it.
    const int clicks = int(host.calls.count("cue:ui"));
    // A control that is not drawn stops the test here, so check does not run on a screen that was
    // never pressed. The message lists the ids that were drawn, which shows which state the setup
    // really reached.
    ASSERT_TRUE(press(c.id)) << c.id.toStdString() << " is not drawn; drawn: "
                             << ids().join(' ').toStdString();
    EXPECT_EQ(host.calls.count("cue:ui") - clicks, c.clicks ? 1 : 0);
    c.check(this, ui, host);
}

void tutorial(Controls* f)
{
    // The cast holds because the pointer comes from a test of Press, which passes itself to the
    // setup. These functions cannot serve a plain Controls test.
    static_cast<Press*>(f)->tutorial();
}
void turn(Controls* f)
{
    static_cast<Press*>(f)->to_turn();
}
void turn_to_challenge(Controls* f)
{
    static_cast<Press*>(f)->to_turn(true);
}
void online(Controls* f)
{
    static_cast<Press*>(f)->to_online();
}
void online_voice(Controls* f)
{
    // The voice state is set before the table starts, so the screen finds the voice connected from
    // its first frame. With the host's default state the table offers voice_info instead, which
    // the VoiceInfo row presses.
    static_cast<Press*>(f)->host_ref().voice = {true, true, QStringLiteral("CONNECTED"), false, false, {}};
    static_cast<Press*>(f)->to_online();
}
void over(Controls* f)
{
    static_cast<Press*>(f)->to_over();
}

// The name of a row becomes part of the test's name, so it must be unique in this list and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Hits, Press,
    ::testing::Values(
        PressCase{"TutBots", tutorial, "tut_bots",
                  [](Controls*, xeque::XequeUi* ui, FakeHost& h) {
                      EXPECT_EQ(ui->mode, "game");
                      // Being in mode game does not tell a bot match from an online one, so both
                      // fields are checked. The row for playing again without a choice does the
                      // same.
                      EXPECT_FALSE(ui->online);
                      EXPECT_TRUE(h.calls.contains("track:xeque"));
                  }},
        PressCase{"TutOnline", tutorial, "tut_online",
                  [](Controls*, xeque::XequeUi* ui, FakeHost& h) {
                      EXPECT_TRUE(h.calls.contains("queue:xeque"));
                      EXPECT_EQ(ui->flash, "Indisponível.");
                  }},
        PressCase{"TutInvite", tutorial, "tut_invite",
                  [](Controls*, xeque::XequeUi* ui, FakeHost&) {
                      EXPECT_EQ(ui->flash, "Entre na sua conta para convidar amigos.");
                  }},
        PressCase{"TutBackCloses", tutorial, "tut_back",
                  [](Controls*, xeque::XequeUi* ui, FakeHost&) { EXPECT_FALSE(ui->is_open()); }},
        PressCase{"Menu", turn, "menu",
                  [](Controls* f, xeque::XequeUi* ui, FakeHost&) {
                      EXPECT_TRUE(ui->menu_open);
                      // The press only sets the flag. The ids belong to a drawing, so the menu has
                      // to be painted before its entries can be read.
                      static_cast<Press*>(f)->paint_now();
                      // The whole list is compared, in drawing order. It therefore also proves
                      // that no control of the table under the menu can still be pressed.
                      EXPECT_EQ(static_cast<Press*>(f)->drawn(),
                                (QStringList{"menu_continue", "menu_tutorial", "menu_quit"}));
                  }},
        PressCase{"Help", turn, "help",
                  [](Controls*, xeque::XequeUi* ui, FakeHost&) {
                      // This flag tells a tutorial opened during a match from one opened at its
                      // end, where the OverTutorial row expects false. After the first kind Escape
                      // goes back to the match.
                      EXPECT_TRUE(ui->tutorial_from_game);
                      EXPECT_EQ(ui->mode, "tutorial");
                  }},
        PressCase{"PlayEmpty", turn, "play_empty",
                  [](Controls*, xeque::XequeUi* ui, FakeHost&) {
                      // With no card chosen the play button is registered under an id of its own,
                      // and the press answers with a notice. Once a card is selected the id is
                      // play.
                      EXPECT_EQ(ui->flash, "Escolha de 1 a 3 cartas da sua mão.");
                  }},
        PressCase{"Card", turn, "card_1",
                  [](Controls*, xeque::XequeUi* ui, FakeHost&) {
                      EXPECT_EQ(ui->selected, QList<int>{1});
                  }},
        PressCase{"Xeque", turn_to_challenge, "xeque",
                  [](Controls*, xeque::XequeUi* ui, FakeHost&) {
                      EXPECT_EQ(ui->phase, "reveal");
                      // Seat 0 is the player, so the challenge is recorded as the player's own.
                      // The hint balloon goes away with it.
                      EXPECT_EQ(ui->xeque_caller, 0);
                      EXPECT_FALSE(ui->hint_on);
                  }},
        PressCase{"Fullscreen", turn, "fullscreen",
                  [](Controls*, xeque::XequeUi*, FakeHost& h) {
                      EXPECT_TRUE(h.calls.contains("fullscreen"));
                  }},
        PressCase{"Voice", online_voice, "voice",
                  [](Controls*, xeque::XequeUi*, FakeHost& h) {
                      EXPECT_TRUE(h.calls.contains("voice_press"));
                  }},
        PressCase{"VoiceEar", online_voice, "voice_ear",
                  [](Controls*, xeque::XequeUi*, FakeHost& h) {
                      EXPECT_TRUE(h.calls.contains("voice_ear"));
                  }},
        PressCase{"VoiceInfo", online, "voice_info",
                  [](Controls*, xeque::XequeUi* ui, FakeHost&) {
                      EXPECT_EQ(ui->flash,
                                "A voz funciona nas partidas online com outros jogadores.");
                  }},
        PressCase{"SeatOfABot", turn, "seat_1",
                  [](Controls*, xeque::XequeUi*, FakeHost& h) {
                      // A press asks the card to toggle, while the pointer passing over a seat
                      // asks for hover. The calls are compared as a whole list, so a hover sent
                      // along with the press would fail here.
                      EXPECT_EQ(h.card.calls, QStringList{"toggle:xeque_seat_1"});
                      EXPECT_EQ(h.card.last_info["name"].toString(), "Dama de Ferro");
                      EXPECT_EQ(h.card.last_info["mode"].toString(), "xeque");
                      EXPECT_EQ(h.card.last_info["mode_label"].toString(), "XEQUE");
                      EXPECT_EQ(h.card.last_info["subtitle"].toString(), "");
                      EXPECT_TRUE(h.card.last_info["bot"].toBool());
                  },
                  false},
        PressCase{"SeatOfAFriend", online, "seat_1",
                  [](Controls*, xeque::XequeUi*, FakeHost& h) {
                      EXPECT_EQ(h.card.last_info["subtitle"].toString(), "AMIGO");
                      EXPECT_EQ(h.card.last_info["user_id"].toString(), "u-bia");
                      EXPECT_EQ(h.card.last_info["badge"].toString(), "fundador");
                      EXPECT_EQ(h.card.last_info["name"].toString(), "Bia");
                      EXPECT_FALSE(h.card.last_info["bot"].toBool());
                  },
                  false},
        PressCase{"SeatOfThePlayer", turn, "seat_0",
                  [](Controls*, xeque::XequeUi*, FakeHost& h) {
                      EXPECT_EQ(h.card.last_info["subtitle"].toString(), "VOCÊ");
                      EXPECT_FALSE(h.card.last_info["bot"].toBool());
                      // In a bot match the player's seat carries no user id, though it is not a
                      // bot. Code that reads the card's info cannot take an empty id as the sign
                      // of a bot.
                      EXPECT_EQ(h.card.last_info["user_id"].toString(), "");
                  },
                  false},
        PressCase{"Again", over, "again",
                  [](Controls*, xeque::XequeUi*, FakeHost& h) {
                      EXPECT_TRUE(h.calls.contains("choice:xeque"));
                  }},
        PressCase{"AgainWithoutChoice",
                  [](Controls* f) {
                      static_cast<Press*>(f)->to_over();
                      // Cleared only after the match has ended, so the screen has to read the
                      // value late, when the end is drawn or pressed, and not keep one from the
                      // start of the match.
                      static_cast<Press*>(f)->host_ref().choice_available = false;
                  },
                  "again",
                  [](Controls*, xeque::XequeUi* ui, FakeHost& h) {
                      EXPECT_EQ(ui->mode, "game");
                      EXPECT_FALSE(ui->online);
                      // The new bot match must begin without telling the party that the player
                      // leaves. The loop also passes when nothing was sent.
                      for (const QJsonObject& m : h.sent) EXPECT_NE(m["type"].toString(), "party_leave");
                  }},
        PressCase{"OverTutorial", over, "over_tutorial",
                  [](Controls*, xeque::XequeUi* ui, FakeHost&) {
                      EXPECT_EQ(ui->mode, "tutorial");
                      EXPECT_FALSE(ui->tutorial_from_game);
                  }},
        PressCase{"OverMenu", over, "over_menu",
                  [](Controls*, xeque::XequeUi* ui, FakeHost& h) {
                      EXPECT_FALSE(ui->is_open());
                      // Closing from the end of an online match does tell the party, and that
                      // message must be the last one sent.
                      EXPECT_EQ(h.sent.last()["type"].toString(), "party_leave");
                      EXPECT_EQ(h.history.size(), 1) << "the end recorded it; closing adds nothing";
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// A fourth card changes nothing but still clicks; a selected card is let go.
TEST_F(Controls, FourthCardClicksButChangesNothing)
{
    to_turn();
    ASSERT_TRUE(press("card_0"));
    ASSERT_TRUE(press("card_3"));
    ASSERT_TRUE(press("card_2"));
    // The selection keeps the order of the clicks, 0, 3, 2, and is not sorted by place in the
    // hand. Taking 3 out further down leaves 0, 2.
    EXPECT_EQ(ui->selected, (QList<int>{0, 3, 2}));
    // Three cards are chosen, so the help line must quote the declaration for a count of three,
    // taken from the game itself and not written out here.
    EXPECT_EQ(ui->help_text()[0],
              "Você vai dizer: *" + QString::fromStdString(ui->g->declared_text(3)) + "*");
    const int clicks = int(host.calls.count("cue:ui"));
    ASSERT_TRUE(press("card_4"));
    EXPECT_EQ(ui->selected, (QList<int>{0, 3, 2}));
    EXPECT_EQ(host.calls.count("cue:ui"), clicks + 1);
    ASSERT_TRUE(press("card_3"));
    EXPECT_EQ(ui->selected, (QList<int>{0, 2}));
    // Read before the play, since the game changes the hand at once. Two cards are still selected,
    // so a hand of 5 would become 3.
    const std::size_t hand = ui->g->private_hand(0).size();
    ASSERT_TRUE(press("play"));
    EXPECT_EQ(ui->g->private_hand(0).size(), hand - 2);
    EXPECT_EQ(ui->bubble.seat, 0);
    EXPECT_EQ(ui->bubble.count, 2);
    EXPECT_TRUE(ui->cues_played.contains("card_2"));
    // Either outcome is right out of turn: the card may not be there to press, or the press may
    // find it and select nothing. Only a press that leaves a selection fails.
    EXPECT_FALSE(press("card_0") && !ui->selected.isEmpty()) << "no toggling out of turn";
}

// The menu, its confirmation and the quit; Escape closes them in order.
TEST_F(Controls, MenuConfirmationAndEscapeOrder)
{
    to_turn();
    ASSERT_TRUE(press("menu"));
    ASSERT_TRUE(press("menu_quit"));
    EXPECT_TRUE(ui->confirm_quit);
    EXPECT_FALSE(ui->menu_open);
    ASSERT_TRUE(press("quit_no"));
    EXPECT_FALSE(ui->confirm_quit);
    ASSERT_TRUE(press("menu"));
    ASSERT_TRUE(press("menu_continue"));
    EXPECT_FALSE(ui->menu_open);

    // The controls do not bring both flags up together, since menu_quit closes the menu as it
    // opens the confirmation. They are set by hand to fix the order: the first Escape takes the
    // confirmation, the second the menu.
    ui->confirm_quit = true;
    ui->menu_open = true;
    EXPECT_TRUE(ui->on_escape());
    EXPECT_FALSE(ui->confirm_quit);
    EXPECT_TRUE(ui->menu_open);
    EXPECT_TRUE(ui->on_escape());
    EXPECT_FALSE(ui->menu_open);
    EXPECT_TRUE(ui->on_escape());
    EXPECT_TRUE(ui->menu_open) << "during a match Escape opens the menu";
    // The menu opened by the last Escape is put away by hand, so that help can be pressed on the
    // plain table.
    ui->menu_open = false;
    ASSERT_TRUE(press("help"));
    EXPECT_TRUE(ui->on_escape());
    EXPECT_EQ(ui->mode, "game");
    ui->quit_match();
    ui->open();
    // The spy records signals only from its creation on, so it is made after the quit and the
    // reopening. Only the closing by Escape is then counted.
    QSignalSpy closed(ui, &party::PartyScreen::closed);
    EXPECT_TRUE(ui->on_escape());
    EXPECT_EQ(closed.size(), 1) << "on the tutorial Escape closes the screen";
}

// The player card opens on hover only during a match.
TEST_F(Controls, SeatHoverOpensTheCardOnlyDuringAMatch)
{
    make();
    paint();
    // On the tutorial the pointer is taken over each control drawn there, and none of them may
    // reach the player card.
    for (const auto& h : ui->hits) ui->on_hover(h.rect.center());
    EXPECT_TRUE(host.card.calls.isEmpty());
    ui->close_screen();
    to_turn();
    // The list is compared whole below, so calls left from reaching the turn would break the
    // comparison.
    host.card.calls.clear();
    paint();
    QRectF seat2;
    for (const auto& h : ui->hits)
        if (h.id == "seat_2") seat2 = h.rect;
    ASSERT_FALSE(seat2.isEmpty());
    ui->on_hover(seat2.center());
    paint();
    // A second move inside the same seat, with a painting between, must not ask for the card
    // again. The card is told when the pointer changes seat, not at each move.
    ui->on_hover(seat2.center() + QPointF(2, 2));
    EXPECT_EQ(host.card.calls, QStringList{"hover:xeque_seat_2"});
    EXPECT_EQ(ui->hover_id, "seat_2");
    paint();
    // A point outside the view lies on no control, so the seat's hover ends with one unhover and
    // the stored id is emptied.
    ui->on_hover(QPointF(-50, -50));
    EXPECT_EQ(host.card.calls, (QStringList{"hover:xeque_seat_2", "unhover:xeque_seat_2"}));
    EXPECT_TRUE(ui->hover_id.isEmpty());
}

// The chat is blocked over the menu and outside a match, and docked while a match shows.
TEST_F(Controls, ChatBlockedOutsideTheMatchAndDockedDuringIt)
{
    make();
    // The block is brought up to date as the clock runs, so a short step comes before the check,
    // here and again after the menu opens.
    step(0.02);
    EXPECT_TRUE(host.chat.blocked);
    to_turn();
    paint();
    EXPECT_FALSE(host.chat.blocked);
    EXPECT_FALSE(host.chat.dock.isEmpty());
    ASSERT_TRUE(press("menu"));
    step(0.02);
    EXPECT_TRUE(host.chat.blocked);
}

// A table left through the menu unbinds the chat, which forgets its dock; the next table
// docks it again where the last one had it.
TEST_F(Controls, TheNextTableDocksTheChatAgain)
{
    to_online();
    paint();
    // The window keeps its size through the whole test, so the second table must give exactly this
    // rectangle. The empty dock in between shows that the later one was set anew and not left
    // over.
    const QRect docked = host.chat.dock;
    ASSERT_FALSE(docked.isEmpty());
    ASSERT_TRUE(press("menu"));
    ASSERT_TRUE(press("menu_quit"));
    ASSERT_TRUE(press("quit_yes"));
    EXPECT_TRUE(host.chat.dock.isEmpty());
    ui->start_online(start_msg("r2", snapshot(1)));
    step(7.6);
    paint();
    EXPECT_EQ(host.chat.dock, docked);
}

// Upright, the table draws the chat's button as the right half of its play row, with the unread
// count, and the chat's own lies invisible over it; elsewhere the chat draws its own button in
// the dock. The table registers no hit for it: the chat's button takes the press.
TEST_F(Controls, TheChatButtonIsTheTablesArtOnlyUpright)
{
    // Two windows lie on their side and one stands upright. Only the upright one expects the
    // table's own art for the button.
    struct Case {
        QSize window;
        bool art;
    } cases[] = {{{1920, 1080}, false}, {{1280, 720}, false}, {{390, 844}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.width());
        to_turn(false, c.window);
        host.chat.unread_count = 2;
        paint();
        paint();
        EXPECT_FALSE(host.chat.dock.isEmpty());
        EXPECT_EQ(host.chat.icon, c.art);
        EXPECT_EQ(ui->view->chat_split(), c.art);
        for (const auto& h : ui->hits) EXPECT_FALSE(h.id.contains(u"chat"));
        const QRectF half = ui->view->chat_rect();
        // The view draws in its own units; times the scale k and plus the origin they become
        // window pixels. The dock is whole pixels rounded outward: an edge pair at 10.3 and 20.6
        // becomes 10 and 21, so the dock covers the whole drawn half.
        const QRectF on_window(ui->layout.origin + half.topLeft() * ui->layout.k, half.size() * ui->layout.k);
        EXPECT_EQ(on_window.toAlignedRect(), host.chat.dock);
        if (c.art) {
            // The play button took the left half.
            const auto play = std::find_if(ui->hits.begin(), ui->hits.end(),
                                           [](const auto& h) { return h.id.startsWith(u"play"); });
            // Nothing is selected, so the button goes by its empty id, and the search matches the
            // start of the name to accept either one. This check must stop the test when none is
            // found, because the iterator is read next.
            ASSERT_NE(play, ui->hits.end());
            EXPECT_EQ(play->rect, ui->view->split_rects().first);
            const QString dir = QCoreApplication::applicationDirPath();
            EXPECT_TRUE(ui->view->grab().toImage().save(QDir(dir).filePath("xeque_view_portrait_chat.png")));
        }
    }
}

// A press on the voice leave badge, which lies over the voice button, leaves the voice.
TEST_F(Controls, TheLeaveBadgeWinsOverTheVoiceButton)
{
    host.voice = {true, true, QStringLiteral("CONNECTED"), false, false, {}};
    to_online();
    paint();
    // Gives an empty rectangle for an id that was not drawn, which the two checks below turn into
    // a clear failure before any point is computed from it.
    const auto find = [this](const char* id) {
        for (const auto& h : ui->hits)
            if (h.id == QLatin1String(id)) return h.rect;
        return QRectF();
    };
    const QRectF voice = find("voice"), badge = find("voice_off");
    ASSERT_FALSE(badge.isEmpty());
    ASSERT_TRUE(voice.intersects(badge));
    // The point has to lie in both rectangles. Pressed anywhere else on the badge, the test would
    // not show which of the two controls wins.
    const QPointF on_both = voice.intersected(badge).center();
    ui->on_press(on_both);
    EXPECT_TRUE(host.calls.contains("voice_leave:user"));
    EXPECT_FALSE(host.calls.contains("voice_press"));
}

// The plain view, drawn for a person to look at.
TEST_F(Controls, RendersTheTableAndTheResult)
{
    // A turn with a play to challenge is asked for, because human_challenge is called further
    // down.
    to_turn(true);
    ASSERT_TRUE(press("card_0"));
    ui->_flash(QStringLiteral("Uma mensagem de teste para a linha de avisos."));
    const QString dir = QCoreApplication::applicationDirPath();
    QImage table = ui->view->grab().toImage();
    EXPECT_TRUE(table.save(QDir(dir).filePath("xeque_view_table.png")));
    ui->human_challenge();
    step(1.2);
    EXPECT_TRUE(ui->view->grab().toImage().save(QDir(dir).filePath("xeque_view_reveal.png")));
    ui->close_screen();
    to_over();
    step(1.0);
    EXPECT_TRUE(ui->view->grab().toImage().save(QDir(dir).filePath("xeque_view_over.png")));
    // Something besides the felt was drawn.
    EXPECT_NE(table.pixel(table.width() / 2, int(table.height() * 0.85)),
              table.pixel(5, table.height() / 2));
}

}  // namespace
}  // namespace xeque_test

namespace xeque_test {
namespace {

// The window decides how the status is worded, so each row pairs a size with the text expected for
// the same declared play.
struct DeclaredCase {
    const char* name;
    QSize window;
    QString status;
};

class Declared : public XequeScreen, public ::testing::WithParamInterface<DeclaredCase> {};

// A seat that declared two queens: the phone's portrait reads the count, the others the
// declaration.
TEST_P(Declared, SeatStatusReadsTheDeclaration)
{
    const DeclaredCase c = GetParam();
    make(c.window);
    ui->start_online(start_msg("r1", snapshot(1)));
    step(7.6);
    // The snapshot already gives the turn to seat 2, while the play tells what seat 1 has just put
    // down. That is why seat 1 reads its declaration and seat 2 reads as thinking.
    ui->on_party_message(event("play", snapshot(2), {{"play", QJsonObject{{"seat", 1}, {"count", 2}}}}));
    EXPECT_EQ(ui->seat_status(1).text, c.status);
    EXPECT_EQ(ui->seat_status(1).id, "declarou");
    EXPECT_EQ(ui->seat_status(2).text, "PENSANDO...");
    // The waiting text is shortened by shape as well: 1080 by 1920 is taller than wide and reads
    // AGUARDE, while 1920 by 1080 reads AGUARDANDO.
    EXPECT_EQ(ui->seat_status(0).text,
              c.window.height() > c.window.width() ? "AGUARDE" : "AGUARDANDO");
}

INSTANTIATE_TEST_SUITE_P(Layouts, Declared,
                         ::testing::Values(DeclaredCase{"Desktop", {1920, 1080}, "DISSE: 2 RAINHAS"},
                                           DeclaredCase{"Portrait", {1080, 1920}, "JOGOU 2"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The clock's picture and chance follow the slots left; a seat out reads ELIMINADO and one
// with two slots or fewer EM RISCO.
TEST_F(XequeScreen, ClockLooksAndRiskFollowTheSlotsLeft)
{
    make();
    // The four seats have 6, 5, 3 and 1 slots left, one for each picture of the clock, and each
    // has a life, so no seat reads as out yet.
    ui->start_online(start_msg("r1", snapshot(0, 1, {{"clock_left", QJsonArray{6, 5, 3, 1}},
                                                     {"lives", QJsonArray{1, 1, 1, 1}}})));
    EXPECT_EQ(ui->clock_visual(0), "neutro");
    EXPECT_EQ(ui->clock_visual(1), "pulsando");
    EXPECT_EQ(ui->clock_visual(2), "perigo");
    EXPECT_EQ(ui->clock_visual(3), "quase");
    // No seat at all, as when no one is on turn, falls back to the calm picture.
    EXPECT_EQ(ui->clock_visual(-1), "neutro");
    // The chance is not one over the slots left, which would give about 0.17 with six. With a
    // single slot left it is certain.
    EXPECT_DOUBLE_EQ(ui->clock_next_chance(0), 0.12);
    EXPECT_DOUBLE_EQ(ui->clock_next_chance(3), 1.0);
    EXPECT_EQ(ui->seat_status(3).text, "EM RISCO");
    // Only the lives matter for being out: seat 2 had three slots left and was not at risk, and
    // reads ELIMINADO as soon as its life is 0.
    ui->on_party_message(event("presence", snapshot(0, 1, {{"lives", QJsonArray{1, 1, 0, 1}}})));
    EXPECT_EQ(ui->seat_status(2).text, "ELIMINADO");
    EXPECT_EQ(ui->seat_status(0).text, "SUA VEZ");
    // A shake that has almost died away counts as none, so the table comes to rest exactly in
    // place. A strong one moves it.
    ui->shake_amp = 0.05;
    EXPECT_EQ(ui->shake_offset(), QPointF());
    ui->shake_amp = 10;
    EXPECT_NE(ui->shake_offset(), QPointF());
    ui->close_screen();
    EXPECT_EQ(ui->seat_status(1).text, "AGUARDANDO") << "no match";
    EXPECT_EQ(ui->clock_used(1), 0);
}

}  // namespace
}  // namespace xeque_test

namespace xeque_test {
namespace {

// The pointer and the keyboard as the window delivers them: a click where a control is
// drawn, and Escape.
TEST_F(XequeScreen, ClicksAndEscapeThroughTheWindow)
{
    make();
    paint();
    const QRect bots = ui->hit_screen_rect("tut_bots");
    ASSERT_FALSE(bots.isEmpty());
    // QTest takes the position in the coordinates of the widget that receives the click, here the
    // view. The hit rectangle is therefore used in the view's pixels and not in drawing units.
    QTest::mouseClick(ui->view, Qt::LeftButton, {}, bots.center());
    EXPECT_EQ(ui->mode, "game");
    QTest::keyClick(ui->view, Qt::Key_Escape);
    EXPECT_TRUE(ui->menu_open);
    QTest::keyClick(ui->view, Qt::Key_Escape);
    EXPECT_FALSE(ui->menu_open);
    ui->quit_match();
    ui->open();
    QSignalSpy closed(ui, &party::PartyScreen::closed);
    QTest::keyClick(ui->view, Qt::Key_Escape);
    EXPECT_EQ(closed.size(), 1);
    EXPECT_FALSE(ui->is_open());
}

// A quick click moves the pointer onto a control and presses it before the next painting:
// after a frame or a hover change not yet painted, the press finds what the screen shows.
TEST_F(XequeScreen, AQuickClickAfterAFrameOrAPointerMoveFindsWhatIsShown)
{
    make();
    paint();
    const QRect bots = ui->hit_screen_rect("tut_bots");
    ASSERT_FALSE(bots.isEmpty());
    host.clock.step(1.0 / 60);  // a frame, not yet painted
    QTest::mouseMove(ui->view, bots.center());
    QTest::mousePress(ui->view, Qt::LeftButton, {}, bots.center());
    QTest::mouseRelease(ui->view, Qt::LeftButton, {}, bots.center());
    EXPECT_EQ(ui->mode, "game");

    // Two cards of the hand clicked one after the other, nothing painted between.
    ASSERT_TRUE(step_until([this] { return player_may_act(); }, 120));
    paint();
    // Both places are read before the first click and used as they are for the second. The first
    // click may change what is drawn, but the player still aims at the cards last shown.
    const QRect first = ui->hit_screen_rect("card_0"), second = ui->hit_screen_rect("card_2");
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    host.clock.step(1.0 / 60);
    for (const QRect& card : {first, second}) {
        QTest::mouseMove(ui->view, card.center());
        QTest::mousePress(ui->view, Qt::LeftButton, {}, card.center());
        QTest::mouseRelease(ui->view, Qt::LeftButton, {}, card.center());
    }
    // Had the first click or the unpainted frame thrown away the controls, the second press would
    // find nothing and the selection would stay at 0 alone.
    EXPECT_EQ(ui->selected, (QList<int>{0, 2}));
}

}  // namespace
}  // namespace xeque_test
