/*
 * Drives the room menu and the in-room HUD through their widgets, found by object name, while a
 * session talks to the fixture's server. Clicks go in through the buttons, and results are read
 * back from label texts, visibility, geometry and a grabbed picture. Changes that stay inside the
 * program are checked right after the call, while those that need an answer from the server are
 * awaited with qWaitFor.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

#include "render_dump.h"
#include "profile/player_portrait.h"
#include "profile/title_tag.h"
#include "rooms/room_player_card.h"
#include "rooms/room_screens.h"
#include "session_fixture.h"

namespace {

using namespace rooms_test;

// The own look as the home hub gives it.
class FakeLooks : public profile::PortraitHub {
public:
    // Left writable so that a test can change the look and then ask the screens to read it again.
    QString title = QStringLiteral("estrategista");
    QImage avatar_texture(const QString& = {}) const override
    {
        // One flat colour fills the picture, so a single pixel taken from the drawn portrait is
        // enough to recognise it.
        QImage img(64, 64, QImage::Format_RGB32);
        img.fill(QColor(40, 160, 90));
        return img;
    }
    // The map is ignored, so a portrait gets the same picture whichever of the two calls it uses.
    QImage avatar_texture_for(const QVariantMap&) const override { return avatar_texture(); }
    QString current_badge() const override { return QStringLiteral("club_a"); }
    QString current_title() const override { return title; }
    QString current_frame() const override { return QStringLiteral("club"); }
};

class RoomScreensTest : public SessionFixture {};

TEST_F(RoomScreensTest, MenuCreatesAndJoinsAndTheHudFollowsTheRoom)
{
    QWidget window;
    window.resize(1280, 800);
    auto white = player("white");
    rooms::RoomScreens screens(&window);
    screens.setup(white->session.get());
    window.show();
    white->session->open_online_menu();
    EXPECT_TRUE(screens.menu()->isVisible());
    EXPECT_FALSE(screens.hud()->isVisible());
    EXPECT_EQ(find<QLabel>(screens, "RoomInfo")->text(),
              text("Crie uma sala ou entre com o código de um amigo."));
    EXPECT_FALSE(find<QPushButton>(screens, "RoomReconnectButton")->isVisible());
    // Desktop: centred, at most 850 wide.
    const QRect menu = find<QScrollArea>(screens, "RoomMenuScroll")->geometry();
    EXPECT_EQ(menu.width(), 850);
    // The window is 1280 wide, so 430 are left over and the menu starts at x = 215.
    EXPECT_EQ(menu.x(), (1280 - 850) / 2);
    EXPECT_GE(menu.height(), 460);

    // Five characters: the info line says so and nothing connects.
    find<QLineEdit>(screens, "RoomCodeField")->setText("ABC23");
    find<QPushButton>(screens, "RoomJoinButton")->click();
    EXPECT_EQ(find<QLabel>(screens, "RoomInfo")->text(), text("Digite os 6 caracteres do código."));
    EXPECT_FALSE(white->session->online_mode);

    // The spy starts after the join click above, so the count of 2 below covers just the create
    // tab and the create button.
    QSignalSpy cue(&screens, &rooms::RoomScreens::ui_cue_requested);
    find<QPushButton>(screens, "RoomCreateTabButton")->click();
    EXPECT_FALSE(find<QFrame>(screens, "RoomJoinTab")->isVisible());
    find<QPushButton>(screens, "RoomCreateButton")->click();
    EXPECT_EQ(cue.count(), 2);
    // The room exists once the server has answered, so the HUD has to be awaited; the menu must be
    // gone by the same moment.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screens.hud()->isVisible(); }, 10000));
    EXPECT_FALSE(screens.menu()->isVisible());
    EXPECT_EQ(screens.hud()->pos(), QPoint(18, 18));
    EXPECT_EQ(screens.hud()->width(), 385);
    // The label is looked up once and read again after Black joins, which works because the HUD
    // updates the same widget.
    auto* summary = find<QLabel>(screens, "RoomSummary");
    EXPECT_EQ(summary->textFormat(), Qt::PlainText);
    EXPECT_EQ(summary->text(), QStringLiteral("Sala %1 • Brancas\n").arg(white->session->room) +
                                   text("Aguardando jogador. Compartilhe o código."));
    // With one player there is nobody to ask for a rematch. The button becoming enabled is used
    // further down as the sign that the second player has arrived.
    EXPECT_FALSE(find<QPushButton>(screens, "RoomRematchButton")->isEnabled());
    find<QPushButton>(screens, "RoomCopyButton")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), white->session->room);
    test_render::grab(&window, "rooms_hud_waiting");

    auto black = player("black");
    black->session->join_room(white->session->room);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return find<QPushButton>(screens, "RoomRematchButton")->isEnabled(); }, 10000));
    EXPECT_TRUE(summary->text().endsWith(text("Seu turno.")));
    // The signal is emitted during the click itself, so it is counted without a wait.
    QSignalSpy home(&screens, &rooms::RoomScreens::return_home_requested);
    find<QPushButton>(screens, "RoomExitButton")->click();
    EXPECT_EQ(home.count(), 1);
}

TEST_F(RoomScreensTest, ServerTextsShowAsPlainText)
{
    QWidget window;
    window.resize(800, 600);
    auto p = player("p");
    rooms::RoomScreens screens(&window);
    screens.setup(p->session.get());
    window.show();
    p->session->open_online_menu();
    // Written straight into the session to stand in for a server's text; the signal makes the
    // screens read it, and the label is already up to date when emit returns.
    p->session->info = QStringLiteral("<img src=x><b>oi</b>");
    emit p->session->view_changed();
    auto* info = find<QLabel>(screens, "RoomInfo");
    // The format check matters most here: text() gives back the same raw string in either mode,
    // but a QLabel left on automatic detection would render this as markup.
    EXPECT_EQ(info->textFormat(), Qt::PlainText);
    EXPECT_EQ(info->text(), QStringLiteral("<img src=x><b>oi</b>"));
    test_render::grab(&window, "rooms_menu");
}

TEST_F(RoomScreensTest, TheMenuAndTheHudShowThePlayerAsTheFriendWillSeeThem)
{
    QWidget window;
    window.resize(1280, 800);
    auto white = player("white");
    rooms::RoomScreens screens(&window);
    screens.setup(white->session.get());
    // Without a source the cards stay hidden.
    white->session->open_online_menu();
    window.show();
    // The menu is open and the window is shown, so the card is hidden for want of a source and not
    // because a parent is hidden.
    EXPECT_FALSE(screens.menu_player()->isVisible());

    FakeLooks looks;
    QString name = QStringLiteral("Rainha_<b>1</b>");
    // The function captures the name by reference, so a later change to the variable is what the
    // next refresh reads.
    screens.set_player_source(&looks, [&] { return name; });
    rooms::RoomPlayerCard* card = screens.menu_player();
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->name_label()->text(), name);
    EXPECT_EQ(card->name_label()->textFormat(), Qt::PlainText);
    EXPECT_EQ(card->portrait()->info.value("frame").toString(), "club");
    EXPECT_EQ(card->portrait()->info.value("badge").toString(), "club_a");
    // The look supplies the title in lower case, and the tag holds it in capitals.
    EXPECT_EQ(card->title_tag()->text, "ESTRATEGISTA");
    const QImage shot = test_render::grab(&window, QStringLiteral("room_menu_player"));
    // The middle of the portrait is converted to window coordinates, because the grabbed picture
    // is of the whole window.
    const QPoint centre = card->portrait()->mapTo(&window, card->portrait()->rect().center());
    EXPECT_EQ(shot.pixelColor(centre), QColor(40, 160, 90));

    // A changed look and name reach both cards.
    looks.title.clear();
    // Both changes are made before the one refresh, which therefore has to fetch the name and the
    // look again.
    name = QStringLiteral("Rei_2");
    screens.refresh_player();
    EXPECT_EQ(card->name_label()->text(), "Rei_2");
    EXPECT_TRUE(card->title_tag()->text.isEmpty());
    // The menu is the screen in use here, so this shows that the HUD's card is refreshed even
    // while it is not the one on view.
    EXPECT_EQ(screens.hud_player()->name_label()->text(), "Rei_2");
}

}  // namespace
