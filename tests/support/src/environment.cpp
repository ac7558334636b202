#include <support/environment.hpp>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace support {

namespace {

#ifdef _WIN32
// A path's conversions between UTF-8 and UTF-16 serve any text.
std::wstring wide_of(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

std::optional<std::string> read(const std::string& name)
{
    const wchar_t* value = _wgetenv(wide_of(name).c_str());
    if (!value)
        return std::nullopt;
    const std::u8string text = std::filesystem::path(value).u8string();
    return std::string(text.begin(), text.end());
}

// Windows has no variable set to nothing: an empty value removes it.
bool put(const std::string& name, const std::optional<std::string>& value)
{
    return _wputenv_s(wide_of(name).c_str(), value ? wide_of(*value).c_str() : L"") == 0;
}
#else
std::optional<std::string> read(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

bool put(const std::string& name, const std::optional<std::string>& value)
{
    return (value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str())) == 0;
}
#endif

}  // namespace

EnvironmentSetting::EnvironmentSetting(const char* name, const char* value) : name_(name), earlier_(read(name_))
{
    if (!put(name_, value ? std::optional<std::string>(value) : std::nullopt))
        throw std::runtime_error("cannot set the environment variable " + name_);
}

// Putting back a value the variable held a moment ago does not fail.
EnvironmentSetting::~EnvironmentSetting()
{
    put(name_, earlier_);
}

}  // namespace support
