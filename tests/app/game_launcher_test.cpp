#include "app/game_launcher.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "bot/bot_ladder.h"
#include "bot/bot_progress.h"

namespace app {
namespace {

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        progress.set_file_path(dir.filePath(QStringLiteral("bot_progress.cfg")));
        progress.set_clock([] { return qint64(1700000000); });
        progress.setup(nullptr);
        launcher.set_progress(&progress);
    }

    QTemporaryDir dir;
    bot::BotProgress progress;
    GameLauncher launcher;
};

TEST_F(LauncherTest, OffersTheFourDifficultiesTheElevenBotsAndTheLocalGame)
{
    const char* labels[][2] = {
        {"easy", "FÁCIL"}, {"medium", "MÉDIO"}, {"hard", "DIFÍCIL"}, {"expert", "EXPERT"}};
    for (const auto& [id, label] : labels) {
        QPushButton* b = launcher.button(QString::fromLatin1(id));
        ASSERT_NE(b, nullptr) << id;
        EXPECT_EQ(b->text(), QString::fromUtf8(label));
        EXPECT_TRUE(b->isEnabled());
    }
    const QStringList ids = bot::BotLadder::ids();
    ASSERT_EQ(ids.size(), 11);
    for (const QString& id : ids) ASSERT_NE(launcher.button(id), nullptr) << id.toStdString();
    EXPECT_EQ(launcher.button(QStringLiteral("grande_mestre"))->objectName(),
              QStringLiteral("LadderGrandeMestre"));
    ASSERT_NE(launcher.button(QStringLiteral("local")), nullptr);
    EXPECT_EQ(launcher.button(QStringLiteral("nothing")), nullptr);
}

TEST_F(LauncherTest, OnlyUnlockedBotsStartAndABeatenBotOpensTheNext)
{
    QPushButton* first = launcher.button(QStringLiteral("madeira"));
    QPushButton* second = launcher.button(QStringLiteral("ferro"));
    EXPECT_TRUE(first->isEnabled());
    EXPECT_TRUE(first->text().endsWith(QString::fromUtf8("DISPONÍVEL")));
    EXPECT_TRUE(first->text().startsWith(QStringLiteral("BOT MADEIRA\n")));
    EXPECT_FALSE(second->isEnabled());
    EXPECT_TRUE(second->text().endsWith(QStringLiteral("BLOQUEADO")));

    QSignalSpy play(&launcher, &GameLauncher::play_bot_requested);
    second->click();  // disabled: nothing
    EXPECT_EQ(play.count(), 0);

    launcher.hide_hub();
    EXPECT_FALSE(launcher.is_home_visible());
    progress.report_victory(QStringLiteral("madeira"), QStringLiteral("w"), {});
    launcher.open_home();
    EXPECT_TRUE(launcher.is_home_visible());
    EXPECT_TRUE(first->text().endsWith(QString::fromUtf8("VENCIDO ✓")));
    EXPECT_TRUE(second->isEnabled()) << "the launcher follows the progress";
    EXPECT_FALSE(launcher.button(QStringLiteral("bronze"))->isEnabled());
    second->click();
    ASSERT_EQ(play.count(), 1);
    EXPECT_EQ(play.at(0).at(0).toString(), QStringLiteral("ferro"));
}

TEST_F(LauncherTest, RequestsCarryTheChosenSide)
{
    QSignalSpy play(&launcher, &GameLauncher::play_bot_requested);
    QSignalSpy local(&launcher, &GameLauncher::play_local_requested);
    QSignalSpy quit(&launcher, &GameLauncher::quit_requested);
    EXPECT_EQ(launcher.side(), QStringLiteral("w"));
    launcher.button(QStringLiteral("hard"))->click();
    launcher.findChild<QRadioButton*>(QStringLiteral("SidePretas"))->click();
    launcher.button(QStringLiteral("madeira"))->click();
    launcher.set_side(QStringLiteral("random"));
    launcher.button(QStringLiteral("easy"))->click();
    ASSERT_EQ(play.count(), 3);
    EXPECT_EQ(play.at(0), (QVariantList{QStringLiteral("hard"), QStringLiteral("w")}));
    EXPECT_EQ(play.at(1), (QVariantList{QStringLiteral("madeira"), QStringLiteral("b")}));
    EXPECT_EQ(play.at(2), (QVariantList{QStringLiteral("easy"), QStringLiteral("random")}));
    launcher.button(QStringLiteral("local"))->click();
    launcher.findChild<QPushButton*>(QStringLiteral("QuitButton"))->click();
    EXPECT_EQ(local.count(), 1);
    EXPECT_EQ(quit.count(), 1);
}

TEST(Launcher, WithoutProgressOnlyTheFirstBotIsOpen)
{
    GameLauncher launcher;
    EXPECT_TRUE(launcher.button(QStringLiteral("madeira"))->isEnabled());
    EXPECT_FALSE(launcher.button(QStringLiteral("challenger"))->isEnabled());
}

}  // namespace
}  // namespace app
