// The creator-code panel against the real stand-in: the code cleaned before it leaves, the
// refusals, the link with its gift and end date, the renewal, and its picture.
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "crowns_fixture.h"
#include "kept_picture.h"
#include "player/creator_link.h"
#include "premium/creator_ui.h"
#include "premium/crowns_ui.h"
#include "premium/reward_toast.h"
#include "standin/creator_service.h"

namespace {

using premium::CreatorUi;

// Cleaning drops whatever is not a plain letter or digit, raises the case and then checks the
// length: " lia-10 " becomes LIA10. "a-b" shrinks to two characters and the 21 letters are one too
// many, so both come back empty. The accented letter is dropped, not turned into A.
TEST(CreatorTexts, CodesAreCleanedAndDatesCut)
{
    const std::pair<const char*, const char*> codes[] = {
        {" lia-10 ", "LIA10"}, {"b e t o", "BETO"}, {"a-b", ""}, {"", ""},
        {"abcdefghijklmnopqrstu", ""}, {"ÁGUA12", "GUA12"},
    };
    for (const auto& [raw, clean] : codes)
        EXPECT_EQ(player::CreatorLink::clean(QString::fromUtf8(raw)), QString::fromLatin1(clean)) << raw;
    // Day and month are cut from the text, and a time after the date changes nothing. Without a
    // day there is nothing to show, so the result is empty.
    EXPECT_EQ(CreatorUi::end_date(QStringLiteral("2027-03-07")), QStringLiteral("07/03"));
    EXPECT_EQ(CreatorUi::end_date(QStringLiteral("2031-03-07T12:00:00Z")), QStringLiteral("07/03"));
    EXPECT_EQ(CreatorUi::end_date(QStringLiteral("2027-03")), QString());
}

// Adds shortcuts to the creator panel. The panel is fetched from the doors on each use instead of
// being kept.
class CreatorPanel : public crowns_testing::CrownsPanels {
protected:
    CreatorUi* panel() { return doors().creator_panel(); }
    // Gives an empty string when the label is absent, which is how a panel without a link reads.
    QString current() const
    {
        auto* l = doors_const()->creator_panel()->info()->findChild<QLabel*>(QStringLiteral("CreatorCurrent"));
        return l ? l->text() : QString();
    }
    // The fixture's doors() is not const, so current() needs this way in.
    premium::CrownsDoors* doors_const() const { return &hub::crowns_doors(*hub); }
    // Goes through the field and the button as a player would, so cleaning and the refusal on the
    // spot are part of what is tested.
    void send(const QString& typed)
    {
        panel()->field()->setText(typed);
        panel()->go()->click();
    }
};

TEST_F(CreatorPanel, ACodeLinksWithItsGiftOnceAndRenews)
{
    // The code has to exist at the server before it is sent, otherwise it would be refused like
    // "ninguem".
    ASSERT_TRUE(server->game().creators().add_creator(QStringLiteral("LIA10"), QStringLiteral("Lia")));
    sign_up();
    doors().open_panel();
    door(doors().panel()->content(), "CrownsOpenCreator")->click();
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(panel()->is_open());
    // The creator state arrives from the server some frames later. The line about supporting
    // nobody is read after it is in.
    ASSERT_TRUE(frames_until([&] { return !player->creator.state().isEmpty(); }));
    QApplication::processEvents();
    EXPECT_TRUE(texts(panel()->info()).contains(QStringLiteral("Você ainda não apoia nenhum criador.")));

    // Refused on the spot; refused by the server.
    send(QStringLiteral("a-b"));
    // "a-b" cleans to nothing, so the refusal is there right after the click, with no waiting text
    // and no frames run.
    EXPECT_EQ(panel()->message(), QStringLiteral("Digite o código (3 a 20 letras ou números)."));
    send(QStringLiteral("ninguem"));
    EXPECT_EQ(panel()->message(), QStringLiteral("Conferindo…"));
    ASSERT_TRUE(frames_until([&] { return panel()->message() != QStringLiteral("Conferindo…"); }));
    // Only the presence of a refusal is checked, since its wording is not fixed here.
    EXPECT_FALSE(panel()->message().isEmpty());

    // Typed loosely, sent clean: linked with the first gift.
    send(QStringLiteral(" lia-10 "));
    // The wait is for the final text, because the waiting message comes first. The check then
    // stops at "Ganhou ", leaving the size of the gift open.
    ASSERT_TRUE(frames_until([&] { return panel()->message().startsWith(QStringLiteral("Pronto!")); }));
    EXPECT_TRUE(panel()->message().startsWith(QStringLiteral("Pronto! Você está apoiando Lia. Ganhou ")))
        << panel()->message().toStdString();
    EXPECT_TRUE(panel()->field()->text().isEmpty());
    EXPECT_EQ(current(), QStringLiteral("VOCÊ APOIA: LIA (LIA10)"));

    // Entered again: renewed, no second gift.
    send(QStringLiteral("LIA10"));
    ASSERT_TRUE(frames_until([&] { return panel()->message() != QStringLiteral("Conferindo…"); }));
    // Compared whole, unlike the first time: an added "Ganhou" part would mean a second gift.
    EXPECT_EQ(panel()->message(), QStringLiteral("Pronto! Você está apoiando Lia."));

    // The back button leads to the crowns panel it came from; reopening clears the message.
    panel()->close_button()->click();
    EXPECT_TRUE(doors().panel()->is_open());
    doors().open_creator();
    EXPECT_TRUE(panel()->message().isEmpty());
}

TEST_F(CreatorPanel, TheGiftsToastLeavesThePagesLinesInSight)
{
    ASSERT_TRUE(server->game().creators().add_creator(QStringLiteral("LIA10"), QStringLiteral("Lia")));
    sign_up();
    // A wide window, a smaller one and a tall one, since the places of the panel and the toast
    // depend on the window.
    for (const QSize window : {QSize(1672, 941), QSize(1280, 720), QSize(540, 900)}) {
        SCOPED_TRACE(window.width());
        resize(window.width(), window.height());
        doors().open_creator();
        ASSERT_TRUE(frames_until([&] { return !player->creator.state().isEmpty(); }));
        for (int i = 0; i < 5; ++i) clock.step(0.02);
        wallet->receive(QJsonObject{{"type", "crowns_reward"}, {"gained", 100},
                                    {"lines", QJsonArray{"Código de criador: Lia"}}});
        // The toast fades in over 0.2 s, so by now it stands at full strength.
        clock.step(0.3);
        QApplication::processEvents();
        premium::RewardToast* toast = doors().toast();
        ASSERT_TRUE(toast && toast->isVisible());
        // Taken in global coordinates, as the labels are below, so the two can be compared
        // whatever widgets they sit in.
        const QRect shown(toast->panel()->mapToGlobal(QPoint()), toast->panel()->size());
        for (QLabel* l : panel()->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(panel()) || l->text().isEmpty()) continue;
            // Only what the scroll area lets show.
            const QRect seen = l->visibleRegion().boundingRect();
            if (seen.isEmpty()) continue;
            // The visible part is given in the label's own coordinates, so its corner is mapped
            // from there and not from the label's origin.
            const QRect line(l->mapToGlobal(seen.topLeft()), seen.size());
            EXPECT_FALSE(shown.intersects(line)) << "the toast covers \"" << l->text().toStdString() << "\"";
        }
        grab(QStringLiteral("creator_toast_%1").arg(window.width()));
        // Longer than the whole life of a toast (0.2 + 4.2 + 0.5 = 4.9 s), so the next window size
        // starts without one.
        clock.step(6.0);
        panel()->close();
    }
}

TEST_F(CreatorPanel, ItLooksAsKept)
{
    ASSERT_TRUE(server->game().creators().add_creator(QStringLiteral("LIA10"), QStringLiteral("Lia")));
    sign_up();
    doors().open_creator();
    // The server's own answer has to come first. Arriving later it could replace the fixed link
    // fed in below.
    ASSERT_TRUE(frames_until([&] { return !player->creator.state().isEmpty(); }));
    // A fixed link, so the date does not move.
    player->creator.receive(QJsonObject{{"type", "creator_state"}, {"available", true},
                                        {"linked", QJsonObject{{"name", "Lia"}, {"code", "LIA10"},
                                                               {"expires_at", "2027-03-07"}}},
                                        {"just_linked", "Lia"}, {"gift", 100}});
    // Fifteen steps of 0.02 s move the clock 0.3 s in small frames before the picture is taken.
    for (int i = 0; i < 15; ++i) clock.step(0.02);
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_CROWNS_REFERENCES), {480, 270}};
    EXPECT_TRUE(kept.matches(grab(QStringLiteral("creator_wide")), QStringLiteral("creator_wide")));
}

}  // namespace
