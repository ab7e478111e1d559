#pragma once

#include <string>
#include <utility>
#include <variant>

namespace Engine::Nrbf {

// Why an operation failed: what went wrong and, for input, at which byte.
struct Error {
    std::string description;
};

// A value or the error that prevented it; nothing in the codec throws on bad input.
template <class T> class [[nodiscard]] Result {
public:
    Result(T value) : state(std::in_place_index<0>, std::move(value)) {}
    Result(Nrbf::Error error) : state(std::in_place_index<1>, std::move(error)) {}

    bool Ok() const { return state.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& Value() & { return std::get<0>(state); }
    const T& Value() const& { return std::get<0>(state); }
    T&& Value() && { return std::get<0>(std::move(state)); }
    T* operator->() { return &std::get<0>(state); }
    const T* operator->() const { return &std::get<0>(state); }
    T& operator*() & { return std::get<0>(state); }
    const T& operator*() const& { return std::get<0>(state); }

    const Nrbf::Error& Error() const { return std::get<1>(state); }
    const std::string& Description() const { return std::get<1>(state).description; }

private:
    std::variant<T, Nrbf::Error> state;
};

// Success or an error, for operations that produce nothing else.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Nrbf::Error error) : error(std::move(error)), failed(true) {}

    bool Ok() const { return !failed; }
    explicit operator bool() const { return Ok(); }
    const Nrbf::Error& Error() const { return error; }
    const std::string& Description() const { return error.description; }

private:
    Nrbf::Error error;
    bool failed = false;
};

using Status = Result<void>;

} // namespace Engine::Nrbf
