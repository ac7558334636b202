#include "nesting_guard.hpp"

#include <toolkit/platform/ascii.hpp>

#include <algorithm>
#include <array>
#include <string>

namespace morlain::html::detail {
namespace {

// Elements that never stay open, or whose end tag a page may leave out and the parser supplies.
constexpr std::array<std::string_view, 33> never_counted = {
    "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source", "track",
    "wbr", "keygen", "basefont", "bgsound", "frame", "image",
    "p", "li", "dt", "dd", "td", "th", "tr", "tbody", "thead", "tfoot", "option", "optgroup", "colgroup", "html"};

// Elements whose contents are text up to their own end tag.
constexpr std::array<std::string_view, 7> raw_text = {"script", "style", "textarea", "title", "xmp", "noembed",
                                                      "iframe"};

bool name_character(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == ':';
}

bool listed(std::string_view name, auto& names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Where the tag opened at `at` ends (the position after its '>'), skipping quoted attribute values.
std::size_t tag_end(std::string_view html, std::size_t at)
{
    char quote = 0;
    for (std::size_t i = at; i < html.size(); ++i) {
        const char c = html[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return html.size();
}

}  // namespace

TagCounts count_tags(std::string_view html, TagCounts caps)
{
    std::size_t depth = 0;
    TagCounts counts;
    std::size_t at = html.find('<');
    while (at != std::string_view::npos && counts.deepest <= caps.deepest && counts.elements <= caps.elements) {
        if (html.substr(at, 4) == "<!--") {
            const std::size_t close = html.find("-->", at + 4);
            at = close == std::string_view::npos ? close : html.find('<', close + 3);
            continue;
        }
        const bool closing = at + 1 < html.size() && html[at + 1] == '/';
        std::size_t name_start = at + (closing ? 2 : 1);
        std::size_t name_end = name_start;
        while (name_end < html.size() && name_character(html[name_end]))
            ++name_end;
        if (name_end == name_start) {  // "<" that opens no tag
            at = html.find('<', at + 1);
            continue;
        }
        const std::string name = tessivar::ascii_lower(html.substr(name_start, name_end - name_start));
        const std::size_t end = tag_end(html, name_end);
        const bool self_closing = end >= 2 && html[end - 2] == '/';
        if (!closing)
            ++counts.elements;
        if (closing) {
            if (!listed(name, never_counted) && depth > 0)
                --depth;
        } else if (listed(name, raw_text)) {
            // Its contents are text: go on after its end tag, in any case.
            std::size_t search = end;
            std::size_t found = std::string_view::npos;
            while ((search = html.find("</", search)) != std::string_view::npos) {
                if (tessivar::ascii_starts_with_ignore_case(html.substr(search + 2), name)) {
                    found = search;
                    break;
                }
                search += 2;
            }
            at = found == std::string_view::npos ? found : html.find('<', found + 2);
            continue;
        } else if (!self_closing && !listed(name, never_counted)) {
            counts.deepest = std::max(counts.deepest, ++depth);
        }
        at = html.find('<', end);
    }
    return counts;
}

}  // namespace morlain::html::detail
