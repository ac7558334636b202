#pragma once
// The two settings, read from the environment: where Parvendo keeps its files,
// and which GPSS server it asks. Every install path is the root plus a fixed
// relative path.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace channel {

// The settings' variables, and their defaults as a user reads them.
inline constexpr const char* home_variable = "PARVENDO_HOME";
inline constexpr const char* origin_variable = "PARVENDO_GPSS_ORIGIN";
#ifdef _WIN32
inline constexpr const char* default_install_root_text = "C:/tessivar/Parvendo/";
#else
inline constexpr const char* default_install_root_text = "$HOME/tessivar/Parvendo/";
#endif
inline constexpr const char* default_gpss_origin = "https://tiponet.tipo.gov.tw";

// PARVENDO_HOME, or C:/tessivar/Parvendo/ on Windows and $HOME/tessivar/Parvendo/ elsewhere.
inline std::filesystem::path install_root()
{
    if (const char* home = std::getenv(home_variable); home && *home)
        return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(home)));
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
    std::string origin = default_gpss_origin;
    if (const char* value = std::getenv(origin_variable); value && *value)
        origin = value;
    while (!origin.empty() && origin.back() == '/')
        origin.pop_back();
    return origin;
}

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
