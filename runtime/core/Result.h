#pragma once
// A value or the reason it could not be made. Fallible runtime calls return it instead of throwing.

#include <optional>
#include <string>
#include <utility>

namespace rt {

template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    static Result Failure(std::string error) { return Result(std::nullopt, std::move(error)); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    // Why the value is missing; empty when ok().
    const std::string& error() const { return error_; }

private:
    Result(std::nullopt_t, std::string error) : error_(std::move(error)) {}
    std::optional<T> value_;
    std::string error_;
};

// The outcome of a call that yields nothing but may fail.
class Status {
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
