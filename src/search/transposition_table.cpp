#include "search/transposition_table.h"

#include <cstdlib>
#include <cstring>

namespace search {

void TranspositionTable::Free::operator()(Slot* p) const
{
    std::free(p);
}

TranspositionTable::TranspositionTable()
{
    // calloc hands out zero pages lazily: a fresh object that never searches deep stays cheap.
    _slots.reset(static_cast<Slot*>(std::calloc(CAPACITY, sizeof(Slot))));
}

void TranspositionTable::clear()
{
    // Slots of older generations read as empty; only a wrapped counter needs a real wipe.
    if (++_generation == 0) {
        if (_slots) std::memset(static_cast<void*>(_slots.get()), 0, sizeof(Slot) * CAPACITY);
        _generation = 1;
    }
    _size = 0;
}

const TranspositionTable::Slot* TranspositionTable::probe(std::uint64_t key) const
{
    if (!_slots) return nullptr;  // the table could not be allocated: search without it
    std::uint32_t i = static_cast<std::uint32_t>(key) & (CAPACITY - 1);
    while (true) {
        const Slot& slot = _slots[i];
        if (slot.generation != _generation) return nullptr;
        if (slot.key == key) return &slot;
        i = (i + 1) & (CAPACITY - 1);
    }
}

void TranspositionTable::store(std::uint64_t key, int depth, int bound, int score,
                               std::uint32_t move)
{
    if (!_slots) return;
    if (_size > MAX_ENTRIES) clear();
    std::uint32_t i = static_cast<std::uint32_t>(key) & (CAPACITY - 1);
    while (true) {
        Slot& slot = _slots[i];
        if (slot.generation != _generation) {
            slot.generation = _generation;
            slot.key = key;
            ++_size;
            break;
        }
        if (slot.key == key) break;
        i = (i + 1) & (CAPACITY - 1);
    }
    Slot& slot = _slots[i];
    slot.depth = static_cast<std::int16_t>(depth);
    slot.bound = static_cast<std::int8_t>(bound);
    slot.score = score;
    slot.move = move;
}

}  // namespace search
