/*
 * Judges an entry name by its text alone and returns the first fault met: root, drive letter,
 * backslash, then the segments from left to right.
 */
#include "entry_names.hpp"

namespace tessivar::package::detail {
namespace {

bool is_ascii_letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::optional<Fault> entry_name_fault(std::string_view name)
{
    if (name.starts_with('/'))
        return Fault::name_absolute;
    if (name.size() >= 2 && is_ascii_letter(name[0]) && name[1] == ':')
        return Fault::name_on_drive;
    if (name.find('\\') != std::string_view::npos)
        return Fault::name_backslash;
    // Only one final "/" is dropped: "a/" is checked as "a", but "a//" still ends in an empty
    // segment.
    const std::string_view segments = name.ends_with('/') ? name.substr(0, name.size() - 1) : name;
    for (std::size_t start = 0;;) {
        const std::size_t slash = segments.find('/', start);
        // On the last segment `slash` is npos, and substr cuts the huge count to what is left.
        const std::string_view segment = segments.substr(start, slash - start);
        if (segment == "." || segment == "..")
            return Fault::name_dot_segment;
        if (segment.empty())
            return Fault::name_empty_segment;
        if (slash == std::string_view::npos)
            return std::nullopt;
        start = slash + 1;
    }
}

}  // namespace tessivar::package::detail
