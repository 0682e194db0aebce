// Emote banners on the wood table, end to end: a bot game's practice chat sends an emote, its
// banner shows beside the player's card on the table, and switching emotes off on the table's settings card
// takes it away and keeps new ones from showing.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QTest>
#include <QtMath>
#include <cmath>

#include "emote/emote_fx.h"
#include "emote/emote_prefs.h"
#include "hub/main_hub.h"
#include "ranked/board_skin.h"
#include "render_dump.h"
#include "social/chat_reactions.h"
#include "social/emote_banner.h"
#include "social/match_chat.h"
#include "stage_fixture.h"

namespace {

using stage::testing::StageTest;

// Any shade of the gold, from its deep bevel to its highlights.
bool is_gold(QRgb c)
{
    return qRed(c) > 120 && qGreen(c) > 70 && qRed(c) > qBlue(c) + 50;
}

class EmoteReactionsStage : public StageTest {
protected:
    void SetUp() override
    {
        QFile::remove(platform::DataDir::file(QString::fromLatin1(emote::EmotePrefs::FILE_NAME)));
        emote::EmotePrefs::forget();
        StageTest::SetUp();
    }
    void TearDown() override
    {
        StageTest::TearDown();
        QFile::remove(platform::DataDir::file(QString::fromLatin1(emote::EmotePrefs::FILE_NAME)));
        emote::EmotePrefs::forget();
    }
    social::EmoteBanner* banner(const char* name)
    {
        social::ChatReactions* r = client->match_chat->reactions();
        return r ? qobject_cast<social::EmoteBanner*>(r->item(QString::fromLatin1(name))) : nullptr;
    }
};

TEST_F(EmoteReactionsStage, AnEmoteShowsItsBannerBesideTheCardUntilEmotesAreSwitchedOff)
{
    stage->resize(1672, 941);
    emit stage->hub->play_bot_requested("easy", "w");
    frames(3);
    ASSERT_TRUE(client->board_skin->on);
    ASSERT_TRUE(client->match_chat->active());

    client->match_chat->send_emote(QStringLiteral("emote_ola"));
    frames(2);
    social::EmoteBanner* b = banner("EmoteBubble_me");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->phrase(), "OLÁ!");
    ASSERT_NE(b->icon(), nullptr);
    EXPECT_EQ(b->icon()->emote_id, "emote_ola");
    // It comes in over a few frames, then stands fully drawn.
    ASSERT_TRUE(QTest::qWaitFor([&] { return b->opacity() >= 1.0 && b->scale() == 1.0; }, 5000));
    const double played = b->icon()->elapsed;
    frames(6);
    EXPECT_GT(b->icon()->elapsed, played) << "its icon moves with the frame clock";

    // On screen, whole.
    const QRect at(b->mapTo(stage, QPoint(0, 0)), b->size());
    EXPECT_TRUE(QRect(QPoint(0, 0), stage->size()).contains(at));
    {
        const auto cards = client->board_skin->bot_portraits();
        ASSERT_EQ(cards.size(), 2);
        const QRect mine(cards[1]->mapTo(stage, QPoint(0, 0)), cards[1]->size());
        const QRect theirs(cards[0]->mapTo(stage, QPoint(0, 0)), cards[0]->size());
        // Beside the player's own card on the table, level with its top; never over the
        // computer's.
        const bool right = at.left() == mine.left() + mine.width() + 6;
        const bool left = at.left() + at.width() == mine.left() - 6;
        EXPECT_TRUE(right || left) << at.x() << " beside " << mine.x() << "+" << mine.width();
        EXPECT_NEAR(at.top(), mine.top() + 0.04 * mine.height(), 1.0);
        EXPECT_FALSE(at.intersects(theirs));
    }

    // Drawn on the table: the gold ring of the medal and the gold phrase on the plate.
    const QImage shot = test_render::grab(stage, "emote_banner_on_table").convertToFormat(QImage::Format_RGB32);
    const double u = b->unit();
    const QPointF medal = QPointF(at.topLeft()) + QPointF(129, 119) * u;
    int ring = 0, round = 0;
    for (int deg = 0; deg < 360; deg += 5, ++round) {
        const double a = qDegreesToRadians(double(deg) + 2.5);  // between the beads
        ring += is_gold(shot.pixel((medal + QPointF(std::cos(a), std::sin(a)) * 62.5 * u).toPoint()));
    }
    EXPECT_GT(ring, round * 3 / 4) << "the medal's gold ring";
    int gold = 0;
    const QRect plate = QRectF(224 * u, 64 * u, 344 * u, 100 * u).toRect().translated(at.topLeft());
    for (int y = plate.top(); y <= plate.bottom(); ++y)
        for (int x = plate.left(); x <= plate.right(); ++x) gold += is_gold(shot.pixel(x, y));
    EXPECT_GT(gold, 50) << "the phrase";

    // Off from the table's settings card: the banner goes, new emotes show none, the choice is
    // kept.
    client->board_skin->toggle_setting(QStringLiteral("emotes"));
    frames(2);
    EXPECT_FALSE(emote::EmotePrefs::enabled());
    EXPECT_EQ(banner("EmoteBubble_me"), nullptr);
    client->match_chat->send_emote(QStringLiteral("emote_ola"));
    frames(2);
    EXPECT_EQ(banner("EmoteBubble_me"), nullptr);
    emote::EmotePrefs::forget();
    EXPECT_FALSE(emote::EmotePrefs::enabled());
    // On again: banners come back.
    client->board_skin->toggle_setting(QStringLiteral("emotes"));
    client->match_chat->send_emote(QStringLiteral("emote_ola"));
    frames(2);
    EXPECT_NE(banner("EmoteBubble_me"), nullptr);
}

}  // namespace
