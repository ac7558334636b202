#include "engine/extract/applicants.hpp"

#include "extraction_texts.hpp"

#include <string_view>
#include <vector>

namespace morlain {
namespace {

constexpr std::string_view ascii_white_space = " \t\n\r\f\v";

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(ascii_white_space);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(ascii_white_space) + 1 - first);
}

bool is_applicant_label(const html::Element& cell)
{
    return trimmed(cell.concatenated_text()) == texts::applicant_word;
}

}  // namespace

std::optional<std::string> applicants_of(const html::Document& page)
{
    const std::vector<html::Element> labels = page.find_all("td", is_applicant_label);
    if (labels.empty())
        return std::nullopt;
    const std::optional<html::Element> value = labels.back().next_element_sibling();
    if (!value)
        return std::nullopt;
    std::string applicants;
    for (const std::string& node : value->text_nodes()) {
        const std::string_view applicant = trimmed(node);
        if (applicant.empty())
            continue;
        if (!applicants.empty())
            applicants += applicant_separator;
        applicants += applicant;
    }
    if (applicants.empty())
        return std::nullopt;
    return applicants;
}

}  // namespace morlain
