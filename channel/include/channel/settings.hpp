#pragma once
// The settings, read from the environment: where Parvendo keeps its files,
// which GPSS server it asks, and how often and after how long a request that
// failed for a passing reason is made again, and through which proxy. Every
// install path is the root plus a fixed relative path.

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace channel {

// The settings' variables, and their defaults as a user reads them.
inline constexpr const char* home_variable = "PARVENDO_HOME";
inline constexpr const char* origin_variable = "PARVENDO_GPSS_ORIGIN";
inline constexpr const char* retries_variable = "PARVENDO_RETRIES";
inline constexpr const char* retry_delay_variable = "PARVENDO_RETRY_DELAY_MS";
inline constexpr const char* proxy_variable = "PARVENDO_PROXY";
#ifdef _WIN32
inline constexpr const char* default_install_root_text = "C:/tessivar/Parvendo/";
#else
inline constexpr const char* default_install_root_text = "$HOME/tessivar/Parvendo/";
#endif
inline constexpr const char* default_gpss_origin = "https://tiponet.tipo.gov.tw";
inline constexpr int default_retries = 2;
inline constexpr std::chrono::milliseconds default_retry_delay{1000};
// PARVENDO_PROXY's value for no proxy at all (any case).
inline constexpr const char* no_proxy_value = "none";

// The text of the variable `name` (ASCII) in UTF-8, "" when it is unset. Windows keeps the
// environment in UTF-16 and gives its narrow copy in the ANSI code page, so it is read wide there.
inline std::string environment_text(const char* name)
{
#ifdef _WIN32
    const std::wstring wide_name(name, name + std::strlen(name));
    const wchar_t* value = _wgetenv(wide_name.c_str());
    if (!value)
        return {};
    const std::u8string text = std::filesystem::path(value).u8string();  // the path's conversion serves any text
    return std::string(text.begin(), text.end());
#else
    const char* value = std::getenv(name);
    return value ? value : "";
#endif
}

// The whole number 0 or above that the variable `name` holds, or `fallback` when it is unset or
// holds anything else.
inline int whole_number_setting(const char* name, int fallback)
{
    const std::string value = environment_text(name);
    if (value.empty())
        return fallback;
    const char* end = value.data() + value.size();
    int number = 0;
    const auto [stop, error] = std::from_chars(value.data(), end, number);
    return error == std::errc{} && stop == end && number >= 0 ? number : fallback;
}

// PARVENDO_HOME, or C:/tessivar/Parvendo/ on Windows and $HOME/tessivar/Parvendo/ elsewhere.
inline std::filesystem::path install_root()
{
    if (const std::string home = environment_text(home_variable); !home.empty())
        return std::filesystem::path(std::u8string(home.begin(), home.end()));
#ifdef _WIN32
    return std::filesystem::path(u8"C:/tessivar/Parvendo/");
#else
    const char* user_home = std::getenv("HOME");
    std::filesystem::path base = user_home && *user_home ? user_home : "/tmp";
    return base / "tessivar" / "Parvendo" / "";
#endif
}

// PARVENDO_GPSS_ORIGIN (scheme, host and optional port, no trailing slash), or TIPO's GPSS host.
inline std::string gpss_origin()
{
    std::string origin = environment_text(origin_variable);
    if (origin.empty())
        origin = default_gpss_origin;
    while (!origin.empty() && origin.back() == '/')
        origin.pop_back();
    return origin;
}

// PARVENDO_RETRIES: attempts after the first at a request that failed for a passing reason; 0 makes
// each request once.
inline int retries() { return whole_number_setting(retries_variable, default_retries); }

// PARVENDO_RETRY_DELAY_MS: the wait before the first retry; each later wait is twice the one before.
inline std::chrono::milliseconds retry_delay()
{
    const int fallback = static_cast<int>(default_retry_delay.count());
    return std::chrono::milliseconds(whole_number_setting(retry_delay_variable, fallback));
}

// PARVENDO_PROXY: the proxy every GPSS request goes through ("http://proxy.example:8080"), whatever
// the environment's other variables or the system's settings say; no_proxy_value for none at all;
// "" when unset (or set empty), which leaves it to HTTPS_PROXY, HTTP_PROXY and NO_PROXY, and on
// Windows to the system's proxy settings.
inline std::string proxy() { return environment_text(proxy_variable); }

// Paths below an install root.
inline std::filesystem::path patent_data_folder(const std::filesystem::path& root) { return root / u8"專利數據"; }
inline std::filesystem::path specification_collection_folder(const std::filesystem::path& root)
{
    return root / u8"專利檢索公開說明書";
}
inline std::filesystem::path default_list_path(const std::filesystem::path& root)
{
    return root / u8"檢索專利公開號.xlsx";
}

// The shipped resource folder's name, beside the engine's and the window's own files.
inline constexpr const char8_t* resource_folder_name = u8"格式範本";

}  // namespace channel
