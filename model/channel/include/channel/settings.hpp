#pragma once
// The two settings, read from the environment: where Parvendo keeps its files,
// and which GPSS server it asks. Every install path is the root plus a fixed
// relative path.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace channel {

// PARVENDO_HOME, or C:/tessivar/Parvendo/ on Windows and $HOME/tessivar/Parvendo/ elsewhere.
inline std::filesystem::path install_root()
{
    if (const char* home = std::getenv("PARVENDO_HOME"); home && *home)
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
    std::string origin = "https://tiponet.tipo.gov.tw";
    if (const char* value = std::getenv("PARVENDO_GPSS_ORIGIN"); value && *value)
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
