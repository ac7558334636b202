/*
 * Turns the system's last error into a std::error_code whose message is UTF-8 text. On Windows a
 * category of its own fetches and converts the text, while comparisons with portable conditions go
 * through the standard category; elsewhere errno goes with the generic category.
 */
#include "system_errors.hpp"

#include <cerrno>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tessivar::detail {

#ifdef _WIN32
namespace {

class WindowsErrors final : public std::error_category {
public:
    const char* name() const noexcept override { return "windows"; }

    std::string message(int code) const override
    {
        wchar_t* text = nullptr;
        // With ALLOCATE_BUFFER the system allocates the text and stores its address in `text`,
        // hence the cast and the LocalFree below. IGNORE_INSERTS leaves placeholders such as %1 as
        // they are, since no arguments are passed.
        const DWORD length = FormatMessageW(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
            static_cast<DWORD>(code), 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
        if (length == 0)
            return "error " + std::to_string(code);
        // The first call only measures. Given an explicit length, it counts no terminator, so the
        // string gets the exact size.
        const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
        std::string utf8(static_cast<std::size_t>(size), '\0');
        WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8.data(), size, nullptr, nullptr);
        LocalFree(text);
        while (!utf8.empty() && (utf8.back() == '\r' || utf8.back() == '\n' || utf8.back() == ' '))
            utf8.pop_back();
        return utf8;
    }

    // The same portable conditions as std::system_category, so a code still compares equal to std::errc.
    std::error_condition default_error_condition(int code) const noexcept override
    {
        return std::system_category().default_error_condition(code);
    }
};

}  // namespace

const std::error_category& system_errors()
{
    // Error categories compare by address, so every code must refer to this one object.
    static const WindowsErrors category;
    return category;
}

std::error_code last_system_error()
{
    const int code = static_cast<int>(GetLastError());
    return {code, system_errors()};
}

#else

const std::error_category& system_errors() { return std::generic_category(); }

std::error_code last_system_error()
{
    const int code = errno;
    return {code, system_errors()};
}

#endif

}  // namespace tessivar::detail
