/*
 * Answers ranking requests with the top rows of a board and, for a player with a profile, their
 * own record. Chess boards are built from the standings, the others from the party records. _built
 * turns either source into one sorted list and keeps it per board id; board copies the rows from
 * there and adds the part that depends on the asking player. The kept result is shared by all
 * players, so nothing personal may go into it.
 */
#include "standin/leaderboard_service.h"

#include <algorithm>
#include <optional>

#include "standin/party_records.h"
#include "standin/standings.h"
#include "standin/store.h"

namespace standin {

namespace lb = protocol::leaderboard;

namespace {

struct Entry {
    QString user_id;
    int wins = 0;
    int losses = 0;
    int draws = 0;
    std::optional<int> league;
    int pl = 0;

    int games() const { return wins + losses + draws; }
    double rate() const { return lb::rate_of(wins, losses, draws); }
};

bool before(const Entry& a, const Entry& b)
{
    // Compared on the doubled score over games, in whole numbers, so equal rates stay equal.
    const qint64 left = qint64(2 * a.wins + a.draws) * b.games();
    const qint64 right = qint64(2 * b.wins + b.draws) * a.games();
    if (left != right) return left > right;
    if (a.games() != b.games()) return a.games() > b.games();
    if (a.wins != b.wins) return a.wins > b.wins;
    return a.user_id < b.user_id;
}

}  // namespace

LeaderboardService::LeaderboardService(Standings& standings, PartyRecords& records, Store& store)
    : _standings(standings), _records(records), _store(store)
{
}

QList<QLatin1StringView> LeaderboardService::prefixes() const
{
    return {lb::PREFIX};
}

bool LeaderboardService::answer(const Call& call)
{
    if (call.type != lb::GET) return false;
    const QString asked = lb::read_ask(call.message);
    if (!lb::known_board(asked)) {
        lb::Board refused;
        // Cut to 32 characters, so the reply does not echo a name of unbounded length.
        refused.board = asked.left(32);
        refused.error = QString(lb::UNKNOWN_BOARD);
        call.reply(lb::write(refused));
        return true;
    }
    call.reply(lb::write(board(asked, call.has_profile() ? call.link.user_id : QString())));
    return true;
}

const LeaderboardService::Built& LeaderboardService::_built(const QString& id)
{
    const bool chess = lb::chess_board(id);
    const quint64 revision = chess ? _standings.revision() : _records.revision();
    const auto kept = _boards.constFind(id);
    // Reused only while both the source's revision and _profiles are unchanged; rows carry
    // nicknames, so results alone do not decide whether they are current.
    if (kept != _boards.constEnd() && kept->revision == revision && kept->profiles == _profiles)
        return *kept;
    ++_builds;
    QList<Entry> entries;
    if (chess) {
        for (const auto& [uid, s] : _standings.all(id)) {
            Entry e{uid, s.wins, s.losses, s.draws, s.league, s.pl};
            entries.append(e);
        }
    } else {
        const auto places = _records.all(id);
        for (auto it = places.begin(); it != places.end(); ++it) {
            Entry e;
            e.user_id = it.key();
            e.wins = it.value()[0];
            // Index 0 counts as wins and every later place as a loss: counts of 4, 2, 1, 3 give 4
            // wins and 6 losses. Draws stay 0 and the league stays unset.
            for (std::size_t i = 1; i < it.value().size(); ++i) e.losses += it.value()[i];
            entries.append(e);
        }
    }
    Built b;
    b.revision = revision;
    b.profiles = _profiles;
    QList<Entry> placed;
    for (const Entry& e : entries) {
        // Records are kept for everyone, even below MIN_MATCHES, so board can tell a player how
        // many games are missing.
        b.records.insert(e.user_id, Record{e.wins, e.losses, e.draws});
        if (e.games() >= MIN_MATCHES) placed.append(e);
    }
    std::sort(placed.begin(), placed.end(), before);
    int pos = 0;
    for (const Entry& e : placed) {
        const auto profile = _store.profile(e.user_id);
        if (!profile) continue;  // an account without a profile has no name to show
        // Counted after the profile check, so a skipped account leaves no gap in the positions.
        ++pos;
        if (pos > ROWS_MAX) break;
        lb::Row r;
        r.pos = pos;
        r.user_id = e.user_id;
        r.nickname = profile->nickname;
        r.league = e.league;
        r.pl = e.league ? e.pl : 0;
        r.wins = e.wins;
        r.losses = e.losses;
        r.draws = e.draws;
        r.rate = e.rate();
        b.rows.append(r);
    }
    // The reference points into _boards and holds only until the next insert, so callers should
    // copy what they need.
    return *_boards.insert(id, std::move(b));
}

lb::Board LeaderboardService::board(const QString& id, const QString& user_id)
{
    const Built& built = _built(id);
    lb::Board b;
    b.board = id;
    b.available = true;
    b.min_matches = MIN_MATCHES;
    b.rows = built.rows;
    if (!user_id.isEmpty()) {
        lb::Me me;
        if (const auto mine = built.records.constFind(user_id); mine != built.records.constEnd()) {
            me.wins = mine->wins;
            me.losses = mine->losses;
            me.draws = mine->draws;
            me.rate = lb::rate_of(mine->wins, mine->losses, mine->draws);
            // Stops at 0 once the minimum is reached.
            me.missing = std::max(0, MIN_MATCHES - (mine->wins + mine->losses + mine->draws));
        } else {
            me.missing = MIN_MATCHES;
        }
        // The position keeps its default when the player is not among the rows: too few games, or
        // ranked beyond ROWS_MAX.
        for (const lb::Row& r : b.rows)
            if (r.user_id == user_id) me.pos = r.pos;
        b.me = me;
    }
    return b;
}

}  // namespace standin
