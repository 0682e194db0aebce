// The personalisation page's universe and piece-set lists on the whole stage: a tile picked by
// a click and confirmed dresses the stage's board, a locked one says how to open it and
// changes nothing, and a chosen piece set stays under the next universe.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "cosmetics/theme_manager.h"
#include "hub/main_hub.h"
#include "premium/personalize_ui.h"
#include "premium/premium_hub.h"
#include "monetization/entitlements.h"
#include "render_dump.h"
#include "stage_fixture.h"
#include "ui_kit/confirm_box.h"
#include "world/world.h"

namespace stage::testing {
namespace {

// Works the personalisation page the way a player would and checks three things against each
// other: the tiles' state labels, the theme manager's fields and the board's rendered pixels.
// Tiles are found by object name; a click goes through the stage's window, and a pick adds the
// answer to the confirmation that follows. The page has to be opened from the hub, with a few
// frames run, before any tile can be found. Membership is set through the client's entitlements,
// which decide whether the club universe can be chosen.
class StageUniverse : public StageTest {
protected:
    void SetUp() override
    {
        // Cleared before the stage starts, because pick() needs a confirmation that stays open
        // until its button is pressed.
        qunsetenv(ui_kit::ConfirmBox::AUTO_CONFIRM_ENV);
        StageTest::SetUp();
    }
    ::premium::PremiumHub* premium() { return stage->hub->premium_hub(); }
    ::premium::OptionTile* tile(const char* name)
    {
        return premium() ? premium()->column()->findChild<::premium::OptionTile*>(QString::fromLatin1(name))
                         : nullptr;
    }
    // A tile that is not there gives "<missing>", so the comparison fails with readable text
    // instead of a null dereference.
    QString state(const char* name)
    {
        ::premium::OptionTile* t = tile(name);
        return t ? t->state_label()->text() : QStringLiteral("<missing>");
    }
    // A click on the window where the tile shows, scrolled into view first.
    void click(const char* name)
    {
        ::premium::OptionTile* t = tile(name);
        // A fatal assertion returns from this helper only; the calling test goes on.
        ASSERT_NE(t, nullptr) << name;
        premium()->scroll()->ensureWidgetVisible(t);
        // Pending scroll and layout events run first, since the point computed next serves both
        // the cover check and the click.
        QApplication::processEvents();
        const QPoint at = t->mapTo(stage, t->rect().center());
        // childAt gives the deepest widget at the point, often a label inside the tile, so a
        // descendant of the tile is accepted too.
        QWidget* under = stage->childAt(at);
        ASSERT_TRUE(under == t || t->isAncestorOf(under))
            << name << " is covered by "
            << (under ? under->objectName().toStdString() + " " + under->metaObject()->className()
                      : "nothing");
        // Sent to the window and not to the tile, so Qt's own delivery decides who receives it.
        QTest::mouseClick(stage->windowHandle(), Qt::LeftButton, {}, at);
        frames(2);
    }
    ui_kit::ConfirmBox* confirm()
    {
        // An answered box can still be a child of the stage while it fades, so only a visible,
        // unanswered one counts; null means that no question is waiting.
        for (auto* box : stage->findChildren<ui_kit::ConfirmBox*>())
            if (!box->answered_already() && box->isVisible()) return box;
        return nullptr;
    }
    void pick(const char* name)
    {
        click(name);
        ui_kit::ConfirmBox* box = confirm();
        ASSERT_NE(box, nullptr) << name;
        box->yes_button()->click();
        // The box fades away before the page takes presses again.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            // Each poll runs a frame itself, so the fade moves on while the test waits. No dim at
            // all counts as gone.
            frames(1);
            for (QWidget* dim : stage->findChildren<QWidget*>(QStringLiteral("ConfirmDim")))
                if (dim->isVisible()) return false;
            return true;
        }, 3000)) << "the confirmation never went";
    }
    QImage board()
    {
        QImage image(stage->game->size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels; the same black ground under each render lets two
        // boards be compared with ==.
        image.fill(Qt::black);
        stage->game->render(&image);
        return image;
    }
};

TEST_F(StageUniverse, AClubMemberPicksTheClubUniverseAndItsPiecesDressTheBoard)
{
    cosmetics::ThemeManager* themes = client->theme_manager;
    world::World* w = stage->game;
    const QImage wood = board();
    // The copy shares its image data with the world's pictures, so it keeps their cache keys after
    // the world loads others.
    const QHash<QString, QImage> classic = w->piece_textures;
    client->entitlements->set_test_membership(false, true);
    stage->hub->open_premium(QStringLiteral("personalize"));
    frames(2);
    ASSERT_TRUE(premium() && premium()->is_open());
    ASSERT_NE(premium()->column()->findChild<QWidget*>(QStringLiteral("PersonalizeUniverses")),
              nullptr);
    for (const char* section : {"PersonalizeUniverses", "PersonalizePieceSets"}) {
        premium()->scroll()->ensureWidgetVisible(
            premium()->column()->findChild<QWidget*>(QString::fromLatin1(section)), 0, 0);
        test_render::grab(stage, QString::fromLatin1(section));
    }
    EXPECT_EQ(state("Universe_wood"), "EM USO");
    EXPECT_EQ(state("Universe_club"), "ESCOLHER");
    // No set has been chosen yet, so the pieces follow the universe.
    EXPECT_EQ(state("PieceSet_follow"), "EM USO");

    // Locked: the founder universe and a league's say why and change nothing.
    for (const char* locked : {"Universe_fundador", "Universe_gold", "PieceSet_iron"}) {
        SCOPED_TRACE(locked);
        EXPECT_EQ(state(locked), "BLOQUEADO");
        click(locked);
        // A locked tile takes the click but asks nothing: the modal with the explanation opens in
        // place of a confirmation.
        EXPECT_EQ(confirm(), nullptr);
        ASSERT_NE(premium()->modal(), nullptr);
        // Left open, the modal could cover the next tile, and click() fails on a covered one.
        premium()->close_modal();
        frames(1);
    }
    EXPECT_EQ(themes->active_theme, "wood");
    auto* hint = tile("Universe_gold")->findChild<QLabel*>(QStringLiteral("Hint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), "Liga do Ranked");
    EXPECT_TRUE(tile("Universe_gold")->hint().contains(QStringLiteral("Ouro")));

    pick("Universe_club");
    EXPECT_EQ(themes->active_theme, "club");
    EXPECT_EQ(w->visual_theme, "club");
    EXPECT_EQ(state("Universe_club"), "EM USO");
    EXPECT_EQ(state("Universe_wood"), "ESCOLHER");
    // Different cache keys show that the king's picture was replaced, not that its pixels differ;
    // the board comparison below looks at pixels.
    EXPECT_NE(w->piece_textures.value(QStringLiteral("wK")).cacheKey(),
              classic.value(QStringLiteral("wK")).cacheKey());
    premium()->close();
    frames(2);
    EXPECT_NE(board(), wood);

    // The club's pieces, chosen, stay when the player goes back to the wood universe.
    stage->hub->open_premium(QStringLiteral("personalize"));
    frames(2);
    pick("PieceSet_club");
    // The saved set is the player's own choice and the active one is what the board uses: with
    // club saved, wood as the universe still gives club pieces.
    EXPECT_EQ(themes->saved_piece_set, "club");
    EXPECT_EQ(state("PieceSet_club"), "EM USO");
    pick("Universe_wood");
    EXPECT_EQ(themes->active_theme, "wood");
    EXPECT_EQ(themes->active_piece_set, "club");
    EXPECT_EQ(themes->saved_piece_set, "club");
    EXPECT_EQ(state("PieceSet_follow").toStdString(), "ESCOLHER");
    // Following the universe again brings the classic set back under wood.
    pick("PieceSet_follow");
    EXPECT_EQ(themes->active_piece_set, "wood");
    // An empty saved set is how following the universe is stored, so the active set goes back to
    // wood.
    EXPECT_TRUE(themes->saved_piece_set.isEmpty());
    premium()->close();
    frames(2);
    // Equal to the picture taken at the start, so the round trip leaves nothing of the club on the
    // board.
    EXPECT_EQ(board(), wood);
}

TEST_F(StageUniverse, TheMembershipEndingTakesItsUniverseAwayAndTheListSaysSo)
{
    client->entitlements->set_test_membership(false, true);
    stage->hub->open_premium(QStringLiteral("personalize"));
    frames(2);
    pick("Universe_club");
    // Without the club universe in use here, finding wood after the membership ends would prove
    // nothing.
    ASSERT_EQ(client->theme_manager->active_theme, "club");
    client->entitlements->set_test_membership(false, false);
    frames(2);
    EXPECT_EQ(client->theme_manager->active_theme, "wood");
    // The list is rebuilt by hand, so the labels below show what a freshly built page says, not
    // that an open one refreshes itself.
    premium()->_rebuild();
    frames(1);
    EXPECT_EQ(state("Universe_club"), "BLOQUEADO");
    EXPECT_EQ(state("Universe_wood"), "EM USO");
}

}  // namespace
}  // namespace stage::testing
