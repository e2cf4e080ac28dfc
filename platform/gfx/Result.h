#pragma once

#include "base/Assert.h"
#include "gfx/Error.h"

#include <utility>
#include <variant>

namespace gfx {

// Either a value or the Error that kept it from being made. Used for what can
// really fail at run time: a font that is not installed, a malformed image, a
// file that cannot be written.
template<typename T>
class [[nodiscard]] Result {
public:
    Result(T value)
        : m_state(std::move(value)) { }
    Result(Error error)
        : m_state(std::move(error)) { }

    bool hasValue() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return hasValue(); }

    T& value() &
    {
        NAVKIT_ASSERT(hasValue());
        return std::get<T>(m_state);
    }
    T const& value() const&
    {
        NAVKIT_ASSERT(hasValue());
        return std::get<T>(m_state);
    }
    T&& value() &&
    {
        NAVKIT_ASSERT(hasValue());
        return std::get<T>(std::move(m_state));
    }
    Error const& error() const
    {
        NAVKIT_ASSERT(!hasValue());
        return std::get<Error>(m_state);
    }

private:
    std::variant<T, Error> m_state;
};

template<>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error)
        : m_error(std::move(error)), m_failed(true) { }

    bool hasValue() const { return !m_failed; }
    explicit operator bool() const { return hasValue(); }
    Error const& error() const
    {
        NAVKIT_ASSERT(m_failed);
        return m_error;
    }

private:
    Error m_error;
    bool m_failed { false };
};

}
