#include <QLabel>

#include "hub/main_hub.h"
#include "kept_picture.h"
#include "profile/player_portrait.h"
#include "ranked/match_strips.h"
#include "ranked/ranked_ui.h"
#include "render_dump.h"
#include "online_match_start.h"

// The online match's two player plates on a whole stage at 1920 x 1080: each shows its
// player's picture, as the found card does.
namespace stage::testing {
namespace {

using OnlinePlatesTest = OnlineMatchStageTest;

// The share of the portrait's inner square that is not its empty backdrop.
double painted_share(const QImage& shot, const QRect& r)
{
    const QRect inner = r.adjusted(r.width() / 5, r.height() / 5, -r.width() / 5, -r.height() / 5);
    int painted = 0, all = 0;
    for (int y = inner.top(); y <= inner.bottom(); y += 2)
        for (int x = inner.left(); x <= inner.right(); x += 2) {
            const QColor c = shot.pixelColor(x, y);
            const QColor bg(profile::PlayerPortrait::BG);
            if (std::abs(c.red() - bg.red()) + std::abs(c.green() - bg.green()) +
                    std::abs(c.blue() - bg.blue()) > 40)
                ++painted;
            ++all;
        }
    return all ? double(painted) / all : 0.0;
}

TEST_F(OnlinePlatesTest, BothPlatesShowTheirPlayersPicture)
{
    start_match({1920, 1080});
    ASSERT_EQ(stage->modes().mode(), "casual");
    ranked::MatchStrips* strips = stage->casual_ui->match_strips();
    ASSERT_NE(strips, nullptr);
    const QImage shot = test_render::grab(stage.get(), QStringLiteral("online_plates_1920"));
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_STAGE_REFERENCES), QSize(480, 160)};
    for (ranked::MatchStrips::Strip* s : {&strips->top, &strips->bottom}) {
        ASSERT_TRUE(s->bg->isVisible());
        EXPECT_FALSE(s->portrait->picture().isNull()) << s->bg->objectName().toStdString();
        const QRect on_stage(s->portrait->mapTo(stage.get(), QPoint()), s->portrait->size());
        EXPECT_GT(painted_share(shot, on_stage), 0.3) << s->bg->objectName().toStdString();
        const QRect plate(s->bg->mapTo(stage.get(), QPoint()), s->bg->size());
        EXPECT_TRUE(kept.matches(shot.copy(plate), QStringLiteral("online_plate_") +
                                                       s->bg->objectName().toLower()));
    }
    // The opponent's plate shows the opponent's own avatar, not the default one.
    auto* hub = static_cast<profile::PortraitHub*>(stage->hub);
    EXPECT_EQ(strips->top.portrait->picture(), hub->avatar_texture(QStringLiteral("archer")));
}

}  // namespace
}  // namespace stage::testing
