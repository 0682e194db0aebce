#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "kept_picture.h"
#include "render_dump.h"
#include "rooms/room_screens.h"
#include "session_fixture.h"

// The room menu's two tabs at a 1360 x 1105 window: a notice the join tab's request left
// does not follow to the create tab.
namespace {

using namespace rooms_test;

class RoomMenuTabsTest : public SessionFixture {};

TEST_F(RoomMenuTabsTest, TheJoinTabsErrorStaysBehindAndASecondTryStillShowsIt)
{
    QWidget window;
    window.resize(1360, 1105);
    auto white = player("white");
    rooms::RoomScreens screens(&window);
    screens.setup(white->session.get());
    screens.resize(window.size());
    window.show();
    white->session->open_online_menu();
    const QString menu_line = text("Crie uma sala ou entre com o código de um amigo.");
    auto* info = find<QLabel>(screens, "RoomInfo");
    ASSERT_NE(info, nullptr);

    // An unknown code: the server's refusal shows under the join tab.
    find<QLineEdit>(screens, "RoomCodeField")->setText("ZZZZZZ");
    find<QPushButton>(screens, "RoomJoinButton")->click();
    const QString refused = text("Sala não encontrada ou expirada.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return info->text() == refused; }, 10000)) << info->text().toStdString();
    test_render::grab(&window, QStringLiteral("room_menu_join_refused"));

    // The create tab opens on the menu's own line.
    find<QPushButton>(screens, "RoomCreateTabButton")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(info->text(), menu_line);
    const QImage create = test_render::grab(&window, QStringLiteral("room_menu_create_tab"));
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_ROOMS_REFERENCES), QSize(340, 276)};
    EXPECT_TRUE(kept.matches(create, QStringLiteral("room_menu_create_tab_1360")));

    // Back on the join tab, a short code is refused again, and switching clears that too.
    find<QPushButton>(screens, "RoomJoinTabButton")->click();
    find<QLineEdit>(screens, "RoomCodeField")->setText("ABC");
    find<QPushButton>(screens, "RoomJoinButton")->click();
    EXPECT_EQ(info->text(), text("Digite os 6 caracteres do código."));
    find<QPushButton>(screens, "RoomJoinTabButton")->click();  // the tab already shown
    EXPECT_EQ(info->text(), text("Digite os 6 caracteres do código."));
    find<QPushButton>(screens, "RoomCreateTabButton")->click();
    EXPECT_EQ(info->text(), menu_line);
}

// A connection under way keeps its line whichever tab shows.
TEST_F(RoomMenuTabsTest, AConnectionUnderWayKeepsItsLine)
{
    QWidget window;
    window.resize(1360, 1105);
    auto white = player("white");
    rooms::RoomScreens screens(&window);
    screens.setup(white->session.get());
    window.show();
    white->session->open_online_menu();
    find<QPushButton>(screens, "RoomCreateTabButton")->click();
    find<QPushButton>(screens, "RoomCreateButton")->click();
    auto* info = find<QLabel>(screens, "RoomInfo");
    const QString line = info->text();
    ASSERT_TRUE(white->session->online_mode);
    find<QPushButton>(screens, "RoomJoinTabButton")->click();
    EXPECT_EQ(info->text(), line);
}

}  // namespace
