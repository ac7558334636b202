#include <toolkit/platform/utf8_path.hpp>

namespace tessivar {

std::filesystem::path path_from_utf8(std::string_view text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string utf8_of(const std::filesystem::path& path)
{
    // A path put together from "C:/…" and parts appended on Windows holds both separators.
    std::filesystem::path shown = path;
    const std::u8string text = shown.make_preferred().u8string();
    return std::string(text.begin(), text.end());
}

std::string generic_utf8_of(const std::filesystem::path& path)
{
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace tessivar
