/*
 * Turns a player's JSON record into numbers and texts, with missing or wrongly typed parts read as
 * empty objects or 0. The choice of the best rhythm goes through rhythm_of and ranked_of, so a
 * record without ranked data ends as -1.
 */
#include "social/friends_profile_stats.h"

#include <algorithm>

#include "league/catalog.h"

namespace social {

int FriendsProfileStats::clamp_league(int index)
{
    return std::clamp(index, 0, league::Catalog::COUNT - 1);
}

QString FriendsProfileStats::league_name(int index)
{
    return league::Catalog::NAMES[size_t(clamp_league(index))].toString();
}

QString FriendsProfileStats::league_id(int index)
{
    return league::Catalog::IDS[size_t(clamp_league(index))].toString();
}

QJsonObject FriendsProfileStats::ranked_of(const QJsonObject& profile)
{
    const QJsonValue v = profile.value(QStringLiteral("ranked"));
    return v.isObject() ? v.toObject() : QJsonObject();
}

QJsonObject FriendsProfileStats::rhythm_of(const QJsonObject& profile, int rhythm)
{
    // `rhythm` must be a valid index of RHYTHMS, 0 to 3; unlike a league index it is not clamped
    // here.
    const QJsonValue v = ranked_of(profile).value(QLatin1String(RHYTHMS[size_t(rhythm)].id));
    return v.isObject() ? v.toObject() : QJsonObject();
}

int FriendsProfileStats::matches(const QJsonObject& stats)
{
    return stats.value(QStringLiteral("matches")).toInt();
}

int FriendsProfileStats::best_rhythm(const QJsonObject& profile)
{
    int best = -1;
    long long best_value = 0;
    for (int i = 0; i < int(RHYTHMS.size()); ++i) {
        const QJsonObject stats = rhythm_of(profile, i);
        if (matches(stats) <= 0) continue;
        // League 3 with 40 PL gives 3040 and beats league 2 with 900 PL at 2900; the league
        // outweighs the PL only while PL stays below 1000.
        const long long value =
            clamp_league(stats.value(QStringLiteral("league")).toInt()) * 1000LL +
            stats.value(QStringLiteral("pl")).toInt();
        if (best < 0 || value > best_value) {
            best = i;
            best_value = value;
        }
    }
    return best;
}

int FriendsProfileStats::percent(int wins, int count)
{
    if (count <= 0) return 0;
    // Whole numbers only, so 12.5 is 13 without a floating point doubt: floor(x + 1/2).
    if (wins < 0) return -percent(-wins, count);
    // 1 win in 8 gives (200 + 8) / 16 = 13. The division truncates toward zero, which is why
    // negative wins are mirrored above.
    const long long rounded = (200LL * wins + count) / (2LL * count);
    return int(rounded);
}

QString FriendsProfileStats::record_text(const QJsonObject& stats)
{
    return QStringLiteral("%1V · %2D · %3E")
        .arg(stats.value(QStringLiteral("wins")).toInt())
        .arg(stats.value(QStringLiteral("losses")).toInt())
        .arg(stats.value(QStringLiteral("draws")).toInt());
}

}  // namespace social
