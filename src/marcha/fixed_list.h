#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>

namespace marcha {

// A list of at most CAPACITY items held in place: hands, the deck and the discard pile copy
// without touching the heap, so that the bots' look-ahead copies of a game stay cheap. A
// push past the capacity is refused (false) rather than written out of bounds: an online
// mirror fills these lists from outside numbers.
template <class T, std::size_t CAPACITY>
class FixedList {
public:
    using value_type = T;

    FixedList() = default;
    FixedList(std::initializer_list<T> items)
    {
        for (const T& item : items) {
            push_back(item);
        }
    }

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    static constexpr std::size_t capacity() { return CAPACITY; }
    T* begin() { return _items.data(); }
    T* end() { return _items.data() + _size; }
    const T* begin() const { return _items.data(); }
    const T* end() const { return _items.data() + _size; }
    T& operator[](std::size_t i) { return _items[i]; }
    const T& operator[](std::size_t i) const { return _items[i]; }
    T& back() { return _items[_size - 1]; }
    const T& back() const { return _items[_size - 1]; }

    void clear() { _size = 0; }
    bool push_back(const T& value)
    {
        if (_size >= CAPACITY) {
            return false;
        }
        _items[_size++] = value;
        return true;
    }
    void pop_back()
    {
        if (_size > 0) {
            --_size;
        }
    }
    // Removes the item at index i, keeping the order of the others.
    void erase_at(std::size_t i)
    {
        if (i >= _size) {
            return;
        }
        std::move(begin() + i + 1, end(), begin() + i);
        --_size;
    }

    friend bool operator==(const FixedList& a, const FixedList& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    std::array<T, CAPACITY> _items{};
    std::size_t _size = 0;
};

}  // namespace marcha
