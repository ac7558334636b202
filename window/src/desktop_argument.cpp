/*
 * Spells a path as UTF-8 text, through a toolkit helper on Windows and by trimming trailing
 * separators elsewhere.
 */
#include "desktop_argument.hpp"

#include <toolkit/platform/utf8_path.hpp>
#ifdef _WIN32
#include <toolkit/platform/windows_command_line.hpp>
#endif

namespace gui {

std::string desktop_argument(std::filesystem::path path)
{
#ifdef _WIN32
    return tessivar::windows_path_text(tessivar::utf8_of(path));
#else
    std::string text = tessivar::utf8_of(path.make_preferred());
    const std::string root_name = tessivar::utf8_of(path.root_path());
    // Stopping at the root's length keeps "/" whole, while "/tmp//" loses both final slashes and
    // becomes "/tmp".
    while (text.size() > root_name.size() && (text.back() == '/' || text.back() == '\\'))
        text.pop_back();
    return text;
#endif
}

}  // namespace gui
