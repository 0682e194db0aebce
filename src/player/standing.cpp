/*
 * Turns the account's ranked map into a single standing and one unlock index, and announces a
 * change when those numbers move. An account change runs refresh(), which works out the index and
 * hands it with the map to _set(), where best() picks the entry to show. set_unlock_index() and
 * apply_ranked() also end in _set(), so the comparison before the signal sits in one place.
 */
#include "player/standing.h"

#include <algorithm>

#include "account/account_service.h"
#include "league/catalog.h"

namespace player {

namespace {

// A missing key or a value that is no number gives the fallback. The clamp runs on the double,
// before the cast, because converting an out-of-range double to int is undefined; fractions are
// cut, so 2.9 reads as 2.
int number(const QVariantMap& m, const char* key, int fallback)
{
    const QVariant v = m.value(QLatin1String(key));
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && v.isValid() ? int(std::clamp(d, -1e6, 1e6)) : fallback;
}

int league_index(int i)
{
    return std::clamp(i, 0, league::Catalog::COUNT - 1);
}

}  // namespace

Standing::Standing(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void Standing::setup(account::AccountService* account)
{
    // Dropping the old connection first keeps a second setup with the same account from refreshing
    // twice per change.
    if (_account) disconnect(_account, nullptr, this, nullptr);
    _account = account;
    if (account) connect(account, &account::AccountService::changed, this, &Standing::refresh);
    refresh();
}

void Standing::refresh()
{
    if (!_account) return;
    const bool profile = _account->has_profile();
    const QVariantMap ranked = profile ? _account->ranked() : QVariantMap();
    // The server's preview opens every league for the run.
    const int unlock = _account->leagues_preview() ? league::Catalog::COUNT - 1
                                                   : unlock_index(ranked);
    _set(unlock, ranked);
}

void Standing::set_unlock_index(int index)
{
    _set(index, _ranked);
}

void Standing::apply_ranked(const QVariantMap& ranked)
{
    _set(_unlock, ranked);
}

void Standing::_set(int unlock, const QVariantMap& ranked)
{
    // Stored ahead of the early return, so ranked() is current even when a weaker rhythm's points
    // moved and no signal follows.
    _ranked = ranked;
    const QVariantMap b = best(ranked);
    const int lg = b.isEmpty() ? 0 : b.value(QStringLiteral("league")).toInt();
    const int lp = b.isEmpty() ? 0 : b.value(QStringLiteral("pl")).toInt();
    const int highest = b.isEmpty() ? 0 : b.value(QStringLiteral("highest")).toInt();
    if (unlock == _unlock && lg == _league && lp == _lp && highest == _highest) return;
    _unlock = unlock;
    _league = lg;
    _lp = lp;
    _highest = highest;
    emit changed();
}

int Standing::highest_league() const
{
    // The review switch shows more but unlocks nothing, so it has no say here.
    return league_index(std::max(_unlock, _league));
}

QVariantMap Standing::best(const QVariant& ranked)
{
    if (ranked.typeId() != QMetaType::QVariantMap) return {};
    const QVariantMap map = ranked.toMap();
    QVariantMap out;
    // Clamped leagues start at 0, so -1 lets the first entry win even at league 0 with 0 points.
    int taken_league = -1;
    int taken_pl = -1;
    // QVariantMap keeps its keys sorted, which is the order the account hands in.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (it.value().typeId() != QMetaType::QVariantMap) continue;
        const QVariantMap s = it.value().toMap();
        const int lg = league_index(number(s, "league", 0));
        const int pl = std::clamp(number(s, "pl", 0), 0, 100);
        // With league 4 and 30 points kept, an entry at league 4 with 55 replaces it; another at 4
        // with 55 does not, since the comparison is strict.
        if (taken_league < 0 || lg > taken_league || (lg == taken_league && pl > taken_pl)) {
            taken_league = lg;
            taken_pl = pl;
            const int highest = std::clamp(number(s, "highest_league", lg), lg,
                                           league::Catalog::COUNT - 1);
            out = QVariantMap{{QStringLiteral("league"), lg},
                              {QStringLiteral("pl"), pl},
                              {QStringLiteral("mode"), it.key()},
                              {QStringLiteral("highest"), highest}};
        }
    }
    return out;
}

int Standing::unlock_index(const QVariantMap& ranked)
{
    // Each rhythm's highest league counts as at least the league it stands in now.
    int index = 0;
    for (const QVariant& v : ranked) {
        if (v.typeId() != QMetaType::QVariantMap) continue;
        const QVariantMap s = v.toMap();
        const int lg = league_index(number(s, "league", 0));
        // Entries {league 2, highest 5} and {league 4, highest 3} count as 5 and 4, so the index
        // is 5, although best() would pick the second entry.
        index = std::max(index, std::clamp(number(s, "highest_league", lg), lg,
                                           league::Catalog::COUNT - 1));
    }
    return index;
}

}  // namespace player
