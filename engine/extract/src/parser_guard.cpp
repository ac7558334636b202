#include "parser_guard.hpp"

#include <toolkit/platform/ascii.hpp>

#include <algorithm>
#include <optional>
#include <utility>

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

// Where the first svg or math start tag begins, in any case; npos when there is none.
std::size_t first_foreign_tag(std::string_view html)
{
    for (std::size_t at = html.find('<'); at != none; at = html.find('<', at + 1)) {
        const std::string_view tag = html.substr(at);
        if (tessivar::ascii_starts_with_ignore_case(tag, "<svg") || tessivar::ascii_starts_with_ignore_case(tag, "<math"))
            return at;
    }
    return none;
}

// `html` with its CDATA openers after its first table, which begins at `table`, renamed; none
// when it has none there.
std::optional<std::string> cdata_openers_renamed(std::string_view html, std::size_t table)
{
    const std::size_t first = table == none ? none : html.find(cdata_opener, table);
    if (first == none)
        return std::nullopt;
    std::string safe;
    safe.reserve(html.size() + 16);
    std::size_t copied = 0;
    for (std::size_t at = first; at != none; at = html.find(cdata_opener, at + 1)) {
        safe.append(html.substr(copied, at + 2 - copied));  // up to and with "<!"
        safe.push_back('X');
        copied = at + 2;
    }
    safe.append(html.substr(copied));
    return safe;
}

// `html` with its select tags after both its first table, which begins at `table`, and its first
// svg or math renamed; none when it has none there.
std::optional<std::string> foreign_selects_renamed(std::string_view html, std::size_t table)
{
    const std::size_t foreign = table == none ? none : first_foreign_tag(html);
    if (foreign == none)
        return std::nullopt;
    std::optional<std::string> safe;
    std::size_t copied = 0;
    for (std::size_t at = html.find('<', std::max(table, foreign)); at != none; at = html.find('<', at + 1)) {
        const std::size_t name = at + (at + 1 < html.size() && html[at + 1] == '/' ? 2 : 1);
        if (!whole_name_at(html, name, "select"))
            continue;
        if (!safe)
            safe.emplace().reserve(html.size() + 64);
        safe->append(html.substr(copied, name - copied));
        safe->append(renamed_prefix);
        copied = name;
    }
    if (safe)
        safe->append(html.substr(copied));
    return safe;
}

}  // namespace

std::string without_cdata_sections(std::string_view html)
{
    std::optional<std::string> safe = cdata_openers_renamed(html, first_tag(html, "<table"));
    return safe ? std::move(*safe) : std::string(html);
}

std::string without_foreign_selects(std::string_view html)
{
    std::optional<std::string> safe = foreign_selects_renamed(html, first_tag(html, "<table"));
    return safe ? std::move(*safe) : std::string(html);
}

// One copy of the page when neither rewrite applies, as on every GPSS page. The first table is
// sought once: renaming CDATA openers changes only what follows it.
std::string parser_safe(std::string_view html)
{
    const std::size_t table = first_tag(html, "<table");
    std::optional<std::string> without_cdata = cdata_openers_renamed(html, table);
    const std::string_view source = without_cdata ? std::string_view(*without_cdata) : html;
    if (std::optional<std::string> safe = foreign_selects_renamed(source, table))
        return std::move(*safe);
    return without_cdata ? std::move(*without_cdata) : std::string(html);
}

}  // namespace morlain::html::detail
