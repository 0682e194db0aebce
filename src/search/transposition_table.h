#pragma once

#include <cstdint>
#include <memory>

namespace search {

// The search's hash table: a fixed block of slots with open addressing and linear probing.
// Each slot carries the generation it was written in, so `clear` only bumps the generation
// (slots of older ones read as empty) and wipes memory only when the counter wraps. It holds
// at most MAX_ENTRIES positions per generation: a store beyond that starts a new one, which
// keeps probe chains short. If the block cannot be allocated, every probe misses and stores
// are dropped, and the search runs without a table.
class TranspositionTable {
public:
    struct Slot {
        std::uint64_t key;
        std::uint32_t generation;
        std::uint32_t move;
        std::int32_t score;
        std::int16_t depth;
        std::int8_t bound;
    };

    static constexpr std::uint32_t CAPACITY = 1u << 19;
    static constexpr std::uint32_t MAX_ENTRIES = 200000;

    TranspositionTable();

    // The slot of `key` in the current generation, or null.
    const Slot* probe(std::uint64_t key) const;
    void store(std::uint64_t key, int depth, int bound, int score, std::uint32_t move);
    void clear();
    // Positions stored in the current generation.
    std::uint32_t size() const { return _size; }

private:
    struct Free {
        void operator()(Slot* p) const;
    };
    std::unique_ptr<Slot[], Free> _slots;
    std::uint32_t _generation = 1;
    std::uint32_t _size = 0;
};

}  // namespace search
