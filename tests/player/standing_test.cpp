// The ranked standing: the account's map reduced to one standing and the unlock index, and
// the highest league the look rules read following the account's ranked map.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "look_account.h"
#include "player/standing.h"

namespace {

// Checks how an account's map of rhythms becomes one standing, first through static functions fed
// literal maps, then through an object set up on an account. Both tests are tables that use one
// helper for a rhythm's entry. The first table's cases are independent. The second runs in order
// over one account and one standing, so each step starts from what the step before it left, and
// the signal counts at the end depend on that order.
QVariantMap standing(int league, int pl, int highest = -1)
{
    QVariantMap m{{"league", league}, {"pl", pl}};
    // A negative highest leaves the key out, so standing(3, 40) stands for an entry with no
    // "highest_league", and the expected highest of 3 has to come from the league itself.
    if (highest >= 0) m.insert("highest_league", highest);
    return m;
}

TEST(Standing, TheBestRhythmByLeagueThenPoints)
{
    const struct {
        const char* name;
        // Held as a QVariant, not a map, so that a case can pass plain text.
        QVariant ranked;
        QVariantMap best;
        int unlock;
    } cases[] = {
        {"nothing", QVariantMap(), {}, 0},
        {"not a map", QVariant(QStringLiteral("x")), {}, 0},
        {"no map entries", QVariantMap{{"ranked_3min", 5}}, {}, 0},
        {"tie keeps the first", QVariantMap{{"ranked_10min", standing(3, 40)}, {"ranked_5min", standing(3, 40)}},
         {{"league", 3}, {"pl", 40}, {"mode", "ranked_10min"}, {"highest", 3}}, 3},
        {"league before points", QVariantMap{{"ranked_3min", standing(2, 90)}, {"ranked_5min", standing(3, 0)}},
         {{"league", 3}, {"pl", 0}, {"mode", "ranked_5min"}, {"highest", 3}}, 3},
        {"out of range", QVariantMap{{"ranked_3min", standing(14, 250)}},
         {{"league", 10}, {"pl", 100}, {"mode", "ranked_3min"}, {"highest", 10}}, 10},
        // The shown highest is the chosen rhythm's; the unlock index is over every rhythm.
        {"highest of the chosen", QVariantMap{{"ranked_10min", standing(3, 10, 3)}, {"ranked_3min", standing(2, 50, 5)}},
         {{"league", 3}, {"pl", 10}, {"mode", "ranked_10min"}, {"highest", 3}}, 5},
        {"highest below league", QVariantMap{{"ranked_3min", standing(4, 0, 1)}},
         {{"league", 4}, {"pl", 0}, {"mode", "ranked_3min"}, {"highest", 4}}, 4},
        {"missing numbers", QVariantMap{{"ranked_3min", QVariantMap()}},
         {{"league", 0}, {"pl", 0}, {"mode", "ranked_3min"}, {"highest", 0}}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(player::Standing::best(c.ranked), c.best) << c.name;
        // toMap() on a variant holding text gives an empty map, so the "not a map" case reaches
        // unlock_index as if there were no rhythms and expects 0.
        EXPECT_EQ(player::Standing::unlock_index(c.ranked.toMap()), c.unlock) << c.name;
    }
}


// An account whose ranked map and preview switch the test sets, as its state would.
class RankedAccount : public test_support::LookAccount {
public:
    // Only stores the map and emits nothing; the test decides when the standing hears of it.
    void set_ranked(const QVariantMap& ranked) { _ranked = ranked; }
    void set_preview(bool on) { _leagues_preview = on; }
};

TEST(Standing, TheHighestLeagueFollowsTheAccountsRankedMap)
{
    // Declared before the standing that is given its address, so it is destroyed after it.
    RankedAccount account;
    player::Standing s;
    s.setup(&account);
    QSignalSpy changed(&s, &player::Standing::changed);
    const struct {
        const char* name;
        bool profile;
        QVariantMap ranked;
        bool preview;
        int league, lp, unlock, highest_league;
    } steps[] = {
        {"no profile: nothing counts", false, {{"ranked_3min", standing(5, 10, 6)}}, false,
         0, 0, 0, 0},
        {"the best rhythm and the greatest highest league", true,
         {{"ranked_3min", standing(2, 50, 5)}, {"ranked_10min", standing(3, 10, 3)}}, false,
         3, 10, 5, 5},
        {"a fall keeps the highest league reached", true, {{"ranked_3min", standing(1, 0, 5)}},
         false, 1, 0, 5, 5},
        {"a league stood in above a stale highest counts", true,
         {{"ranked_3min", standing(6, 30, 2)}}, false, 6, 30, 6, 6},
        {"the server's preview opens every league", true, {{"ranked_3min", standing(1, 0)}},
         true, 1, 0, 10, 10},
        {"signing out takes it all away", false, {{"ranked_3min", standing(6, 30, 6)}}, false,
         0, 0, 0, 0},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.name);
        account.profile = st.profile;
        account.set_ranked(st.ranked);
        account.set_preview(st.preview);
        // Emitted once, after all three inputs are in place, so a step is read whole and not half
        // set.
        emit account.changed();
        EXPECT_EQ(s.league(), st.league);
        EXPECT_EQ(s.lp(), st.lp);
        EXPECT_EQ(s.unlock_index(), st.unlock);
        EXPECT_EQ(s.highest_league(), st.highest_league);
    }
    // The fall from league 3 to 1 counts although the highest league stays at 5, because the
    // league and points moved.
    EXPECT_EQ(changed.count(), 5);  // the first step changed nothing
    // A match result changes the map without a change signal; a refresh reads it.
    account.profile = true;
    account.set_ranked({{"ranked_5min", standing(7, 80, 7)}});
    s.refresh();
    EXPECT_EQ(s.highest_league(), 7);
    EXPECT_EQ(changed.count(), 6);
    // The map is the same as at the refresh before, so the count has to stay at 6.
    s.refresh();
    EXPECT_EQ(changed.count(), 6);
}

}  // namespace
