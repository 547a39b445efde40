#pragma once
// A value or the reason it could not be made. Fallible runtime calls return it instead of throwing.
// Both types are [[nodiscard]]: a caller handles the outcome, or discards it explicitly with (void) and a
// comment saying why that is right. Reading the value of a failed Result is a checked error in every build
// type: it writes the stored error to stderr and aborts.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace rt {

namespace detail {

// Not compiled out by NDEBUG: a failed Result has no value to hand out, and going on would be undefined.
[[noreturn, gnu::cold, gnu::noinline]] inline void DieOnFailedValue(const std::string& error) {
    std::fprintf(stderr, "fatal: the value of a failed Result was read; its error: %s\n", error.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace detail

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    static Result Failure(std::string error) { return Result(std::nullopt, std::move(error)); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // The value; aborts with the error when there is none (see the top of this file).
    T& value() { return Checked(); }
    const T& value() const { return Checked(); }
    T* operator->() { return &Checked(); }
    const T* operator->() const { return &Checked(); }
    T& operator*() { return Checked(); }
    const T& operator*() const { return Checked(); }
    // Why the value is missing; empty when ok().
    const std::string& error() const { return error_; }

private:
    Result(std::nullopt_t, std::string error) : error_(error.empty() ? "unknown error" : std::move(error)) {}
    T& Checked() {
        if (!value_) detail::DieOnFailedValue(error_);
        return *value_;
    }
    const T& Checked() const {
        if (!value_) detail::DieOnFailedValue(error_);
        return *value_;
    }
    std::optional<T> value_;
    std::string error_;
};

// The outcome of a call that yields nothing but may fail.
class [[nodiscard]] Status {
public:
    static Status Ok() { return Status(); }
    static Status Failure(std::string error) { return Status(std::move(error)); }
    bool ok() const { return error_.empty(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    Status() = default;
    explicit Status(std::string error) : error_(error.empty() ? "unknown error" : std::move(error)) {}
    std::string error_;
};

}  // namespace rt
