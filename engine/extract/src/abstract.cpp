/*
 * Builds the abstract from the text of one div: the text nodes are joined with line feeds, trimmed
 * and split into lines, unwanted lines are dropped, and the rest is put together again. The lines
 * are views into the joined string, which therefore has to outlive them.
 */
#include "engine/extract/abstract_claim.hpp"

#include <algorithm>
#include <vector>

#include "extraction_texts.hpp"
#include "engine/extract/html/document.hpp"
#include "engine/core/text.hpp"
#include "engine/core/utf8.hpp"

namespace morlain {
namespace {

// Gives at least one line, even for empty text, so a caller may use back(). "a\n\nb" gives "a", ""
// and "b".
std::vector<std::string_view> split_lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string_view::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    lines.push_back(text.substr(at));
    return lines;
}

}  // namespace

std::string abstract_of(const html::Document& page)
{
    const auto block = page.find_first(
        "div", [](const html::Element& div) { return div.has_class(texts::abstract_class); });
    if (!block)
        return {};

    const std::string content = block->joined_text("\n");
    std::vector<std::string_view> lines = split_lines(utf8::trim_unicode_space(content));

    // A wholly English last line beside lines that are not is the English
    // version of the abstract above it (so there are two lines at least).
    const bool some_line_not_english =
        std::any_of(lines.begin(), lines.end(), [](std::string_view line) { return !is_english_only(line); });
    if (some_line_not_english && is_english_only(lines.back()))
        lines.pop_back();

    std::string abstract;
    for (std::string_view line : lines) {
        // A marker anywhere in a line drops the whole line.
        if (contains(line, texts::abstract_not_available) || contains(line, texts::abstract_of_corresponding))
            continue;
        abstract += line;
        abstract += '\n';
    }
    // When nothing but line feeds is left, or nothing at all, the search gives npos and the text
    // is cleared.
    const std::size_t kept = abstract.find_last_not_of('\n');
    abstract.erase(kept == std::string::npos ? 0 : kept + 1);
    return std::string(utf8::trim_unicode_space(abstract));
}

}  // namespace morlain
