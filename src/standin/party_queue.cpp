/*
 * Holds one waiting list per game: groups join at the tail and leave either by account or as a
 * table. A player is found by walking the lists, since no index by account is kept. Both ways out
 * erase a list they empty, so games() names only games with someone waiting.
 */
#include "standin/party_queue.h"

namespace standin {

namespace {

constexpr int SEATS = 4;

}  // namespace

void PartyQueue::add(const QString& game, const Group& group)
{
    _queues[game].append(group);
}

std::optional<std::pair<QString, PartyQueue::Group>> PartyQueue::remove(const QString& user_id)
{
    for (auto it = _queues.begin(); it != _queues.end(); ++it) {
        for (qsizetype i = 0; i < it->size(); ++i) {
            const Group& g = (*it)[i];
            for (const Member& m : g.members) {
                if (m.user_id != user_id) continue;
                // takeAt and erase make the loop's references and iterator unusable, so the search
                // ends here with the copied key and group.
                std::pair<QString, Group> out{it.key(), it->takeAt(i)};
                if (it->isEmpty()) _queues.erase(it);
                return out;
            }
        }
    }
    return std::nullopt;
}

QString PartyQueue::game_of(const QString& user_id) const
{
    for (auto it = _queues.cbegin(); it != _queues.cend(); ++it)
        for (const Group& g : *it)
            for (const Member& m : g.members)
                if (m.user_id == user_id) return it.key();
    return {};
}

int PartyQueue::waiting(const QString& game) const
{
    int n = 0;
    for (const Group& g : groups(game)) n += int(g.members.size());
    return n;
}

QList<PartyQueue::Group> PartyQueue::groups(const QString& game) const
{
    return _queues.value(game);
}

QList<PartyQueue::Group> PartyQueue::take_table(const QString& game, qint64 now, qint64 fill_ms)
{
    const auto found = _queues.find(game);
    if (found == _queues.end() || found->isEmpty()) return {};
    QList<Group>& q = *found;
    // Oldest first, each group that still fits.
    QList<qsizetype> picked;
    int seated = 0;
    // Groups of 2, 1, 2, 1 give indexes 0, 1 and 3: the second pair would make five.
    for (qsizetype i = 0; i < q.size() && seated < SEATS; ++i) {
        const int size = int(q[i].members.size());
        if (seated + size > SEATS) continue;
        picked.append(i);
        seated += size;
    }
    if (seated < SEATS && now - q.first().since < fill_ms) return {};
    QList<Group> out;
    // Taking the highest index first keeps the lower ones valid, and prepending restores the queue
    // order.
    for (qsizetype k = picked.size(); k-- > 0;) out.prepend(q.takeAt(picked[k]));
    if (q.isEmpty()) _queues.erase(found);
    return out;
}

}  // namespace standin
