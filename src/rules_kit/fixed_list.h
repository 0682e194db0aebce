#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>

namespace rules_kit {

// A list of at most CAPACITY items held in place: hands, plays, decks and piles copy without
// touching the heap, so that simulated games and the bots' look-ahead copies stay cheap.
// Growing past the capacity is refused (push_back answers false; resize and insert stop at
// the capacity) rather than written out of bounds: an online mirror fills these lists from
// outside numbers.
template <class T, std::size_t CAPACITY>
class FixedList {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    FixedList() = default;
    FixedList(std::initializer_list<T> items) : FixedList(items.begin(), items.end()) {}
    template <class It>
    FixedList(It first, It last)
    {
        for (; first != last; ++first) {
            push_back(*first);
        }
    }
    FixedList(std::size_t n, const T& value) { insert(end(), n, value); }

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    static constexpr std::size_t capacity() { return CAPACITY; }
    T* begin() { return _items.data(); }
    T* end() { return _items.data() + _size; }
    const T* begin() const { return _items.data(); }
    const T* end() const { return _items.data() + _size; }
    std::reverse_iterator<T*> rbegin() { return std::reverse_iterator<T*>(end()); }
    std::reverse_iterator<T*> rend() { return std::reverse_iterator<T*>(begin()); }
    std::reverse_iterator<const T*> rbegin() const
    {
        return std::reverse_iterator<const T*>(end());
    }
    std::reverse_iterator<const T*> rend() const
    {
        return std::reverse_iterator<const T*>(begin());
    }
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
    void resize(std::size_t n)
    {
        n = std::min(n, CAPACITY);
        for (std::size_t i = _size; i < n; ++i) {
            _items[i] = T{};
        }
        _size = n;
    }
    void insert(T* at, std::size_t n, const T& value)
    {
        n = std::min(n, CAPACITY - _size);
        std::move_backward(at, end(), end() + n);
        std::fill(at, at + n, value);
        _size += n;
    }
    void erase(T* at)
    {
        if (at < begin() || at >= end()) {
            return;
        }
        std::move(at + 1, end(), at);
        --_size;
    }
    // Removes the item at index i, keeping the order of the others.
    void erase_at(std::size_t i)
    {
        if (i < _size) {
            erase(begin() + i);
        }
    }

    friend bool operator==(const FixedList& a, const FixedList& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    std::array<T, CAPACITY> _items{};
    std::size_t _size = 0;
};

}  // namespace rules_kit
