#pragma once

#include <QString>
#include <utility>
#include <variant>

namespace varnhold {

// Why something could not be done, in plain words for the user ("数据库文件已损坏。"), without the
// "错误：" that the status line puts before it when it shows the reason.
struct Failure {
    QString reason;
};

inline Failure Fail(QString reason) { return Failure{std::move(reason)}; }

// What a routine gives back: its value, or the reason it has none. Every routine of the
// program that can fail answers this way, so a caller tells "nothing found" from "could not
// look" by asking, and passes a failure on with `return result.Error();`.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool Ok() const { return state_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    // The value; only to be asked for when Ok().
    const T& Value() const& { return std::get<0>(state_); }
    T& Value() & { return std::get<0>(state_); }
    T&& Value() && { return std::get<0>(std::move(state_)); }
    const T& operator*() const& { return Value(); }
    T& operator*() & { return Value(); }
    const T* operator->() const { return &Value(); }
    T* operator->() { return &Value(); }
    // The value, or `fallback` when there is none: for callers that treat a failure as nothing.
    T ValueOr(T fallback) const& { return Ok() ? Value() : std::move(fallback); }
    T ValueOr(T fallback) && { return Ok() ? std::move(*this).Value() : std::move(fallback); }

    // The failure; only to be asked for when !Ok().
    const Failure& Error() const { return std::get<1>(state_); }
    // Why there is no value; empty when there is one.
    QString Reason() const { return Ok() ? QString() : Error().reason; }

private:
    std::variant<T, Failure> state_;
};

// A routine that gives back nothing but whether it was done.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed_(true), failure_(std::move(failure)) {}

    bool Ok() const { return !failed_; }
    explicit operator bool() const { return Ok(); }
    const Failure& Error() const { return failure_; }
    QString Reason() const { return failure_.reason; }

private:
    bool failed_ = false;
    Failure failure_;
};

// Pages have a Status() of their own (the status line); they name this Result<void>.
using Status = Result<void>;

// The answer of a routine that was done.
inline Status Done() { return Status(); }

}  // namespace varnhold
