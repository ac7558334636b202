#include "parser_guard.hpp"

#include <toolkit/platform/ascii.hpp>

#include <algorithm>

namespace morlain::html::detail {
namespace {

constexpr std::size_t none = std::string_view::npos;
constexpr std::string_view cdata_opener = "<![CDATA[";
constexpr std::string_view renamed_prefix = "x-";

// Where the first tag that starts with `opener` ("<table", "<svg") begins, in any case; npos when there is none.
std::size_t first_tag(std::string_view html, std::string_view opener)
{
    for (std::size_t at = html.find('<'); at != none; at = html.find('<', at + 1))
        if (tessivar::ascii_starts_with_ignore_case(html.substr(at), opener))
            return at;
    return none;
}

// True when `name` at `at` is a whole tag name: what follows it cannot continue a name.
bool whole_name_at(std::string_view html, std::size_t at, std::string_view name)
{
    if (!tessivar::ascii_starts_with_ignore_case(html.substr(at), name))
        return false;
    const std::size_t after = at + name.size();
    if (after == html.size())
        return true;
    const char c = html[after];
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '/' || c == '>';
}

}  // namespace

std::string without_cdata_sections(std::string_view html)
{
    const std::size_t table = first_tag(html, "<table");
    if (table == none)
        return std::string(html);
    std::string safe;
    safe.reserve(html.size());
    std::size_t copied = 0;
    for (std::size_t at = html.find(cdata_opener, table); at != none; at = html.find(cdata_opener, at + 1)) {
        safe.append(html.substr(copied, at + 2 - copied));  // up to and with "<!"
        safe.push_back('X');
        copied = at + 2;
    }
    safe.append(html.substr(copied));
    return safe;
}

std::string without_foreign_selects(std::string_view html)
{
    const std::size_t table = first_tag(html, "<table");
    const std::size_t foreign = std::min(first_tag(html, "<svg"), first_tag(html, "<math"));
    if (table == none || foreign == none)
        return std::string(html);
    std::string safe;
    safe.reserve(html.size());
    std::size_t copied = 0;
    for (std::size_t at = html.find('<', std::max(table, foreign)); at != none; at = html.find('<', at + 1)) {
        const std::size_t name = at + (at + 1 < html.size() && html[at + 1] == '/' ? 2 : 1);
        if (!whole_name_at(html, name, "select"))
            continue;
        safe.append(html.substr(copied, name - copied));
        safe.append(renamed_prefix);
        copied = name;
    }
    safe.append(html.substr(copied));
    return safe;
}

std::string parser_safe(std::string_view html) { return without_foreign_selects(without_cdata_sections(html)); }

}  // namespace morlain::html::detail
