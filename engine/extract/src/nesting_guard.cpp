#include "nesting_guard.hpp"

#include <toolkit/platform/ascii.hpp>

#include <algorithm>
#include <array>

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

// The longest name of either list: a longer tag name is in neither.
constexpr std::size_t longest_listed_name = 8;

constexpr bool names_fit(const auto& names)
{
    return std::all_of(names.begin(), names.end(),
                       [](std::string_view name) { return name.size() <= longest_listed_name; });
}
static_assert(names_fit(never_counted) && names_fit(raw_text));

// A tag name in lower case, held without allocating; empty when longer than any listed name.
class ListedForm {
public:
    explicit ListedForm(std::string_view name)
    {
        if (name.size() > longest_listed_name)
            return;
        std::transform(name.begin(), name.end(), lower_.begin(), [](char c) { return tessivar::ascii_lower(c); });
        size_ = name.size();
    }

    bool in(const auto& names) const
    {
        const std::string_view name(lower_.data(), size_);
        return size_ > 0 && std::find(names.begin(), names.end(), name) != names.end();
    }

private:
    std::array<char, longest_listed_name> lower_{};
    std::size_t size_ = 0;
};

// Where the tag opened at `at` ends (the position after its '>'), skipping quoted attribute values
// whole.
std::size_t tag_end(std::string_view html, std::size_t at)
{
    for (std::size_t i = at; i < html.size(); ++i) {
        const char c = html[i];
        if (c == '>')
            return i + 1;
        if (c == '"' || c == '\'') {
            i = html.find(c, i + 1);
            if (i == std::string_view::npos)
                return html.size();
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
        const std::string_view name = html.substr(name_start, name_end - name_start);
        const ListedForm listed(name);
        const std::size_t end = tag_end(html, name_end);
        const bool self_closing = end >= 2 && html[end - 2] == '/';
        if (!closing)
            ++counts.elements;
        if (closing) {
            if (!listed.in(never_counted) && depth > 0)
                --depth;
        } else if (listed.in(raw_text)) {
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
        } else if (!self_closing && !listed.in(never_counted)) {
            counts.deepest = std::max(counts.deepest, ++depth);
        }
        at = html.find('<', end);
    }
    return counts;
}

}  // namespace morlain::html::detail
