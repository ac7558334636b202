#pragma once
// The kind of the toolkit's error that an action throws, and kinds shown by name in a failed
// expectation.

#include <toolkit/errors/error.hpp>

#include <exception>
#include <optional>
#include <ostream>

namespace tessivar {

// Shows `kind` by its name in a failed expectation.
inline void PrintTo(ErrorKind kind, std::ostream* out) { *out << error_kind_name(kind); }

}  // namespace tessivar

namespace support {

// The kind of the tessivar::Error `error` holds; none when it holds nothing or another exception.
inline std::optional<tessivar::ErrorKind> kind_of(const std::exception_ptr& error)
{
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const tessivar::Error& thrown) {
        return thrown.kind();
    } catch (...) {
        return std::nullopt;
    }
}

// The kind of the tessivar::Error `action` throws; none when it throws nothing or another exception.
template <typename Action>
std::optional<tessivar::ErrorKind> kind_thrown(Action&& action)
{
    try {
        action();
    } catch (...) {
        return kind_of(std::current_exception());
    }
    return std::nullopt;
}

}  // namespace support
