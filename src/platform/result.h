#pragma once
// The one error style of a fallible call outside a guarded step: it returns a `Result`, the
// value or the message that says why not. std::expected is C++23 and g++ 12 has none; this is
// the small part of it we use, so a later switch is a rename. Exceptions are left to what a
// guarded step catches (a script step that fails ends with a warning) and to a reader's own
// inside, where they never cross its boundary.
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace tb {

struct Error {
    std::string message;
};

template <class T> class [[nodiscard]] Result {
public:
    Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    Result(Error e) : v_(std::in_place_index<1>, std::move(e)) {}
    explicit operator bool() const { return v_.index() == 0; }
    T& operator*() { return std::get<0>(v_); }
    const T& operator*() const { return std::get<0>(v_); }
    T* operator->() { return &std::get<0>(v_); }
    const T* operator->() const { return &std::get<0>(v_); }
    const std::string& error() const { return std::get<1>(v_).message; }

private:
    std::variant<T, Error> v_;
};

/// A call that gives nothing back but may fail.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error e) : e_(std::move(e)) {}
    explicit operator bool() const { return !e_; }
    const std::string& error() const { return e_->message; }

private:
    std::optional<Error> e_;
};
using Status = Result<void>;

}  // namespace tb
