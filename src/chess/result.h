#pragma once

#include <optional>
#include <string>
#include <utility>

namespace chess {

// A value or the reason there is none. Failures are values in this code base: callers test
// `ok()` and show or log `error()`; nothing throws.
template <class T>
class Result {
public:
    Result(T value) : _value(std::move(value)) {}
    static Result failure(std::string error)
    {
        Result r;
        r._error = std::move(error);
        return r;
    }

    bool ok() const { return _value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *_value; }
    T& value() & { return *_value; }
    T&& value() && { return std::move(*_value); }
    const T* operator->() const { return &*_value; }
    T* operator->() { return &*_value; }
    const T& operator*() const& { return *_value; }
    const std::string& error() const { return _error; }

private:
    Result() = default;
    std::optional<T> _value;
    std::string _error;
};

}  // namespace chess
