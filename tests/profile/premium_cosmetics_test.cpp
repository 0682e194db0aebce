/*
 * Pins the looks of titles and badges, and the contents of the crown store catalogue, to exact
 * ids, counts, colours and prices. A change to the catalogue's data or order therefore has to be
 * matched here.
 */
#include "profile/premium_cosmetics.h"

#include <gtest/gtest.h>

#include "economy/crown_store_catalog.h"

namespace {

using profile::PremiumCosmetics;

TEST(PremiumCosmetics, TheBadgeArtAndTheTitleColours)
{
    EXPECT_EQ(PremiumCosmetics::title_color(u"club"), QColor(0x5fe39a));
    EXPECT_EQ(PremiumCosmetics::title_color(u""), QColor(0xf6d27a));
    EXPECT_TRUE(PremiumCosmetics::badge_texture(u"").isNull());
    EXPECT_TRUE(PremiumCosmetics::badge_texture(u"nada").isNull());
    const QImage small = PremiumCosmetics::badge_texture(u"club_a");
    const QImage large = PremiumCosmetics::badge_texture(u"club_a", false);
    // The one-argument call gives the small badge; passing false asks for the larger picture.
    ASSERT_FALSE(small.isNull());
    EXPECT_GT(large.width(), small.width());
}

TEST(CrownStoreCatalog, KindsItemsAndEmotes)
{
    using economy::CrownStoreCatalog;
    EXPECT_TRUE(CrownStoreCatalog::of_kind(u"badge").isEmpty());
    const auto avatars = CrownStoreCatalog::of_kind(u"avatar");
    // An assert, because first() on an empty list is undefined.
    ASSERT_EQ(avatars.size(), 24);
    EXPECT_EQ(avatars.first().id, u"av_cavalo_dourado");
    EXPECT_EQ(CrownStoreCatalog::of_kind(u"title").size(), 10);
    EXPECT_EQ(CrownStoreCatalog::of_kind(u"emote").size(), 13);
    EXPECT_FALSE(CrownStoreCatalog::item(u"emote_quase").valid());
    EXPECT_FALSE(CrownStoreCatalog::item(u"emote_ola").valid());
    EXPECT_EQ(CrownStoreCatalog::item(u"m_noite_estrelada").price, 10000);
    EXPECT_EQ(CrownStoreCatalog::my_emotes({}).size(), 7);
    // Owning every store and pass emote gives 25: the 7 held with nothing owned, 13 from the
    // store, and so 5 from the pass if no id repeats. Index 7 is the entry right after the first
    // seven.
    QStringList all;
    for (const auto& i : CrownStoreCatalog::of_kind(u"emote")) all << i.id.toString();
    for (const auto& e : CrownStoreCatalog::PASS_EMOTES) all << e.id.toString();
    const auto mine = CrownStoreCatalog::my_emotes(all);
    ASSERT_EQ(mine.size(), 25);
    EXPECT_EQ(mine.at(7).id, "emote_uau");
    EXPECT_EQ(mine.at(8).text, QString::fromUtf8("Hmm… pensando"));
    EXPECT_EQ(mine.last().id, "emote_eu_vi");
}

}  // namespace
